/*
 * Wraps the system list box: public methods become LB_ messages, and the list's notifications and
 * raw messages come back as callbacks. The border and owner-draw options are read in CreateHandle,
 * so they must be set before the window is made. NativeWndProc offers keys and the copy message to
 * the callbacks first, but lets the list handle mouse buttons before reporting them.
 */
#include "platform/list_box.h"

#include <vector>

#include "platform/wide_text.h"
#include "platform/api_error.h"

namespace kestrel::platform {

ListBox::ListBox(Component* owner, Control* parent) : NativeControl(owner, parent) { bounds_ = RECT{0, 0, 120, 97}; }

void ListBox::CreateHandle() {
    // LBS_HASSTRINGS makes an owner-drawn list store its texts, as Add and Item need; without it
    // the list would keep only a pointer to a buffer that is gone once Add returns.
    // LBS_NOINTEGRALHEIGHT stops the system from trimming the control to whole items.
    CreateSubclassed("LISTBOX",
                     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS | (BorderVisible ? WS_BORDER : 0) |
                         (OwnerDraw ? LBS_OWNERDRAWFIXED | LBS_HASSTRINGS : 0),
                     0);
}

// After the font: a font set later would give a plain list its own height again.
void ListBox::HandleCreated() {
    if (ItemHeightOnCreate > 0) SetItemHeight(ItemHeightOnCreate);
}

bool ListBox::OnDrawOwnerItem(const DRAWITEMSTRUCT& item) {
    // An empty list can still ask for its focus to be drawn, with itemID -1; no item index exists
    // to pass on then.
    if (!OnDrawItem || item.itemID == static_cast<UINT>(-1)) return false;
    OnDrawItem(static_cast<int>(item.itemID), item.hDC, item.rcItem, (item.itemState & ODS_SELECTED) != 0);
    return true;
}

HBRUSH ListBox::OnControlColor(HDC dc) {
    if (Color == CLR_INVALID) return nullptr;
    if (!background_) background_.reset(CreateSolidBrush(Color));
    SetBkColor(dc, Color);
    // The system only borrows the brush and paints with it after this returns, so the member must
    // keep it alive.
    return background_.get();
}

void ListBox::Clear() { SendMessageW(Handle(), LB_RESETCONTENT, 0, 0); }

int ListBox::Add(const std::string& text) {
    const std::wstring wide = Widen(text);
    // The style has no LBS_SORT, so texts are appended: the third Add after a Clear returns 2.
    const LRESULT index = SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    if (index == LB_ERR || index == LB_ERRSPACE) throw LastApiFailure("LB_ADDSTRING");
    return static_cast<int>(index);
}

int ListBox::Count() { return static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0)); }

std::string ListBox::Item(int index) {
    HWND h = Handle();
    const LRESULT length = SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR || length < 0) return {};
    // The reported length leaves out the terminator that LB_GETTEXT also writes: "abc" reports 3
    // and needs 4 characters.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    if (got == LB_ERR || got < 0) return {};
    // LB_GETTEXTLEN may report more than the text holds, so the count of characters actually
    // copied sets the length.
    return Narrow(std::wstring_view(text.data(), static_cast<size_t>(got)));
}

int ListBox::ItemIndex() {
    const LRESULT index = SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

// LB_SETCURSEL sends no LBN_SELCHANGE, which is why OnClick stays quiet. With -1 it returns LB_ERR
// even though the selection was cleared.
void ListBox::SetItemIndex(int index) { SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void ListBox::SetItemHeight(int height) { SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0)); }

int ListBox::ItemHeight() { return static_cast<int>(SendMessageW(Handle(), LB_GETITEMHEIGHT, 0, 0)); }

RECT ListBox::ItemRect(int index) {
    RECT r{0, 0, 0, 0};
    if (SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return RECT{0, 0, 0, 0};
    return r;
}

void ListBox::OnCommandNotify(WORD code) {
    // The list sends these codes because CreateHandle sets LBS_NOTIFY.
    if (code == LBN_SELCHANGE && OnClick) OnClick();
    if (code == LBN_DBLCLK && OnDblClick) OnDblClick();
}

LRESULT ListBox::NativeWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    MouseButton button;
    switch (message) {
        case WM_KEYDOWN:
            // A key the handler takes never reaches the list, so a taken arrow key does not move
            // the selection.
            if (OnKeyDown && OnKeyDown(wParam)) return 0;
            break;
        case WM_COPY:
            if (OnCopy && OnCopy()) return 0;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:  // the second press of a double click is a press too
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: {
            // The list goes first so that, after a left press on an item, ItemIndex already names
            // that item when the handler runs. The list's own result is still what gets returned.
            const LRESULT result = CallNative(message, wParam, lParam);
            if (OnMouseDown && ButtonOfMessage(message, button)) OnMouseDown(button, MouseX(lParam), MouseY(lParam));
            return result;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            const LRESULT result = CallNative(message, wParam, lParam);
            if (OnMouseUp && ButtonOfMessage(message, button)) OnMouseUp(button, MouseX(lParam), MouseY(lParam));
            return result;
        }
    }
    return CallNative(message, wParam, lParam);
}

}  // namespace kestrel::platform
