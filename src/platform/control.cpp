#include "platform/control.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/api_error.h"
#include "platform/application.h"
#include "platform/system_cursor.h"
#include "platform/wide_buffer.h"
#include "platform/wide_text.h"

namespace kestrel::platform {
namespace {

const wchar_t kControlProperty[] = L"Kestrel.Control";

std::runtime_error ApiError(const char* function) {
    return LastApiFailure(function);
}

}  // namespace

// A point is 1/72 inch, and MulDiv rounds to the nearest: at 96 pixels per inch 9 points give 12
// pixels, and 8 give 11.
int PointsToPixels(int points) {
    WindowDC screen(nullptr);
    return MulDiv(points, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
}

Control::Control(Component* owner, Control* parent) : Component(owner), parent_(parent) {
    if (parent_) {
        parent_->children_.push_back(this);
        // Copied once; Control::SetFont on the parent does not pass a later font on.
        font_ = parent_->font_;
    }
}

Control::~Control() {
    DestroyComponents();
    if (parent_) parent_->ChildRemoved(this);
    if (handle_) {
        HWND h = handle_;
        RemovePropW(h, kControlProperty);
        if (ownClass_) SetWindowLongPtrW(h, GWLP_USERDATA, 0);
        handle_ = nullptr;
        DestroyWindow(h);
    }
    // Children that outlive this control (owned by someone else) lost their windows with ours;
    // our own classes forget theirs at WM_NCDESTROY, native controls are told here.
    for (Control* child : children_) {
        child->parent_ = nullptr;
        if (child->handle_ && !IsWindow(child->handle_)) child->handle_ = nullptr;
    }
}

void Control::SetParent(Control* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->ChildRemoved(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (handle_) {
        HWND newParent = parent_ ? parent_->ParentHandleForChildren() : nullptr;
        if (!::SetParent(handle_, newParent)) throw ApiError("SetParent");
        // The stored bounds are applied again, now relative to the new parent.
        SetWindowPos(handle_, nullptr, bounds_.left, bounds_.top, Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Control::ChildRemoved(Control* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

HWND Control::Handle() {
    if (!handle_) {
        // The parent's window first: making it makes the windows of its children, this one
        // among them, and a second window made here would be left behind with no owner.
        if (parent_) parent_->ParentHandleForChildren();
        if (handle_) return handle_;
        CreateHandle();
        if (!handle_) throw ApiError("CreateWindowEx");
        SetPropW(handle_, kControlProperty, this);
        ApplyFont();
        if (!enabled_) EnableWindow(handle_, FALSE);
        HandleCreated();
        const std::vector<Control*> children = children_;
        for (Control* child : children) child->Handle();
        Realign();
    }
    return handle_;
}

void Control::RecreateHandle() {
    if (!handle_) return;
    const HWND old = handle_;
    const bool focused = GetFocus() == old;
    // From here on the old window is not ours: what it sends while it goes reaches nobody.
    RemovePropW(old, kControlProperty);
    if (ownClass_) SetWindowLongPtrW(old, GWLP_USERDATA, 0);
    handle_ = nullptr;
    Handle();
    for (Control* child : children_)
        if (child->handle_) ::SetParent(child->handle_, handle_);
    SetWindowPos(handle_, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (focused) ::SetFocus(handle_);
    DestroyWindow(old);
}

Control* Control::FromHandle(HWND window) {
    // Another program's window may carry a property of the same name: only ours are asked.
    DWORD process = 0;
    if (!window || !GetWindowThreadProcessId(window, &process) || process != GetCurrentProcessId()) return nullptr;
    return static_cast<Control*>(GetPropW(window, kControlProperty));
}

void Control::CreateHandle() {
    CreateOwnWindow("KestrelControl", 0, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible_ ? WS_VISIBLE : 0), 0,
                    ParentWindow());
}

void Control::CreateOwnWindow(const char* className, UINT classStyle, DWORD style, DWORD exStyle, HWND parentOrOwner) {
    static std::map<std::string, bool> registered;
    HINSTANCE instance = Application::Instance().Module;
    if (!registered[className]) {
        const std::wstring wideClass = Widen(className);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = classStyle;
        wc.lpfnWndProc = &Control::StaticWndProc;
        wc.hInstance = instance;
        wc.hCursor = SystemCursor(IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = wideClass.c_str();
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) throw ApiError("RegisterClassEx");
        registered[className] = true;
    }
    ownClass_ = true;
    HWND h = CreateWindowExW(exStyle, Widen(className).c_str(), Widen(Name).c_str(), style, bounds_.left, bounds_.top, Width(), Height(),
                             parentOrOwner, nullptr, instance, this);
    if (!h) throw ApiError("CreateWindowEx");
}

void Control::CreateNativeWindow(const char* className, DWORD style, DWORD exStyle) {
    HWND parent = ParentWindow();
    handle_ = CreateWindowExW(exStyle, Widen(className).c_str(), L"", style | WS_CHILD | (visible_ ? WS_VISIBLE : 0), bounds_.left,
                              bounds_.top, Width(), Height(), parent, nullptr, Application::Instance().Module, nullptr);
    if (!handle_) throw ApiError("CreateWindowEx");
}

LRESULT CALLBACK Control::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Control* self;
    if (message == WM_NCCREATE) {
        self = static_cast<Control*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    try {
        result = self->WndProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        Application::Instance().HandleException(&e);
    } catch (...) {
        Application::Instance().HandleException(nullptr);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        RemovePropW(window, kControlProperty);
        self->handle_ = nullptr;
    }
    return result;
}

LRESULT Control::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT Control::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
                child->OnCommandNotify(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_NOTIFY:
            if (Control* child = FromHandle(reinterpret_cast<NMHDR*>(lParam)->hwndFrom))
                return child->OnNotify(reinterpret_cast<NMHDR*>(lParam));
            break;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (Control* child = FromHandle(item->hwndItem))
                if (child->OnDrawOwnerItem(*item)) return TRUE;
            break;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
            if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam)))
                if (HBRUSH brush = child->OnControlColor(reinterpret_cast<HDC>(wParam)))
                    return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_SIZE:
            GetWindowRect(handle_, &bounds_);
            if (parent_ && (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD)) {
                MapWindowPoints(nullptr, parent_->handle_, reinterpret_cast<POINT*>(&bounds_), 2);
            }
            Realign();
            Resized();
            break;
    }
    return DefaultProc(message, wParam, lParam);
}

void Control::SetAlign(Align align) {
    align_ = align;
    if (parent_) parent_->Realign();
}

void Control::SetBounds(int left, int top, int width, int height) {
    // Must be worked out before the new bounds replace the old ones.
    const bool resized = width != Width() || height != Height();
    bounds_ = RECT{left, top, left + width, top + height};
    if (handle_) {
        SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        // The program's own classes reach Resized through WM_SIZE, which SetWindowPos causes; a
        // native control handles that message itself and is told here.
        if (resized && !ownClass_) Resized();
    } else {
        Realign();
    }
    // An aligned control that changes its own size moves its siblings (a dock area growing by a
    // row pushes the text aside); one laid out by its parent's Realign does not start another.
    if (resized && align_ != Align::None && parent_ && !parent_->aligning_) parent_->Realign();
}

// Before the window exists the full width stands in, with no allowance for borders.
int Control::ClientWidth() const {
    RECT r{0, 0, Width(), Height()};
    if (handle_) GetClientRect(handle_, &r);
    return r.right - r.left;
}

int Control::ClientHeight() const {
    RECT r{0, 0, Width(), Height()};
    if (handle_) GetClientRect(handle_, &r);
    return r.bottom - r.top;
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    // A window of its own (no parent to make it) is made when it is first shown.
    if (visible && !handle_ && !parent_) Handle();
    if (handle_) {
        // A window that must never take the activation is shown without activating it.
        const bool noActivate = (GetWindowLongPtrW(handle_, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
        ShowWindow(handle_, visible ? (noActivate ? SW_SHOWNA : SW_SHOW) : SW_HIDE);
    }
    if (parent_) parent_->Realign();
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (handle_) EnableWindow(handle_, enabled ? TRUE : FALSE);
}

bool Control::Focused() const { return handle_ && GetFocus() == handle_; }

// Goes through Handle, so the window is made if it does not exist yet.
void Control::SetFocus() { ::SetFocus(Handle()); }

void Control::Invalidate() {
    if (handle_) InvalidateRect(handle_, nullptr, FALSE);
}

void Control::SetFont(const FontSpec& font) {
    font_ = font;
    hfont_.reset();
    ApplyFont();
}

void Control::SetFontLater(const FontSpec& font) {
    font_ = font;
    hfont_.reset();
    if (handle_ || canvas_) ApplyFont();
}

HFONT Control::FontHandle() const {
    if (!hfont_) const_cast<Control*>(this)->ApplyFont();
    return hfont_.get();
}

void Control::ApplyFont() {
    if (!hfont_) {
        LOGFONTW lf{};
        lf.lfHeight = font_.Height ? font_.Height : -PointsToPixels(font_.Size);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        CopyToWide(font_.Name, lf.lfFaceName);
        hfont_.reset(CreateFontIndirectW(&lf));
    }
    if (canvas_) SelectObject(canvas_->get(), hfont_.get());
    if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(hfont_.get()), FALSE);
}

HDC Control::CanvasDC() {
    if (!canvas_) {
        canvas_ = std::make_unique<MemoryDC>();
        // Has to follow the assignment, since ApplyFont selects the font only into a canvas that
        // exists.
        ApplyFont();
    }
    return canvas_->get();
}

void Control::Realign() {
    if (!handle_) return;
    // Puts back the earlier value rather than false on leaving, so a nested Realign does not end
    // the outer one's mark, which SetBounds checks before it starts another layout.
    struct Aligning {
        bool& flag;
        bool was;
        ~Aligning() { flag = was; }
    } aligning{aligning_, aligning_};
    aligning_ = true;
    RECT area;
    GetClientRect(ParentHandleForChildren(), &area);
    static const Align kOrder[] = {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client};
    // Each kind cuts its slices off the area left by the kinds before it, in `children_` order. In
    // 200 x 100, a Top control 20 high gets 200 x 20, a Left one 50 wide then gets 50 x 80 at (0,
    // 20), and Client gets 150 x 80 at (50, 20).
    for (Align kind : kOrder) {
        for (Control* c : children_) {
            if (c->align_ != kind || !c->visible_) continue;
            const int w = c->Width(), h = c->Height();
            RECT r = area;
            switch (kind) {
                case Align::Top: r.bottom = r.top + h; area.top = r.bottom; break;
                case Align::Bottom: r.top = r.bottom - h; area.bottom = r.top; break;
                case Align::Left: r.right = r.left + w; area.left = r.right; break;
                case Align::Right: r.left = r.right - w; area.right = r.left; break;
                // Client takes the whole rest without reducing it, so several Client controls lie
                // over one another.
                default: break;
            }
            // Slices can use up more than there is: after a Left control 50 wide in an area of 30,
            // Client would run from 50 to 30 and gets width 0 instead.
            if (r.right < r.left) r.right = r.left;
            if (r.bottom < r.top) r.bottom = r.top;
            c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
    }
}

}  // namespace kestrel::platform
