// Controls: a component with a window. Our own window classes dispatch through one static window
// procedure; native controls (rich edit, status bar, ...) are wrapped and get their notifications
// from the parent.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/gdi.h"

namespace kestrel::platform {

enum class Align { None, Top, Bottom, Left, Right, Client };

// Where a drag passing over a control is (see platform/drag_drop.h).
enum class DragState { Enter, Leave, Move };

// A font description; controls make their HFONT from it.
struct FontSpec {
    std::string Name = "MS Sans Serif";
    int Size = 8;     // points
    int Height = 0;   // when not 0: the cell height in pixels instead of Size
    bool operator==(const FontSpec& o) const { return Name == o.Name && Size == o.Size && Height == o.Height; }
};

class Control : public Component {
public:
    Control(Component* owner, Control* parent);
    ~Control() override;

    // The window, created on first use (the parent's first); creating it also creates the
    // windows of the child controls that exist at that moment.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    Control* Parent() const { return parent_; }
    // Moves the control to another parent (or none); its window, when made, moves along and
    // keeps its bounds, now in the new parent's client coordinates.
    void SetParent(Control* parent);

    Align GetAlign() const { return align_; }
    void SetAlign(Align align);
    RECT Bounds() const { return bounds_; }  // in the parent's client coordinates (screen for top level)
    void SetBounds(int left, int top, int width, int height);
    int Width() const { return bounds_.right - bounds_.left; }
    int Height() const { return bounds_.bottom - bounds_.top; }
    // The client area's size: the window's when made, else the bounds'.
    int ClientWidth() const;
    int ClientHeight() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // A disabled control takes no input and is drawn greyed.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Focused() const;
    void SetFocus();
    void Invalidate();

    const FontSpec& GetFont() const { return font_; }
    void SetFont(const FontSpec& font);
    HFONT FontHandle() const;  // made when first asked for
    // A memory DC with this control's font selected, for measuring text.
    HDC CanvasDC();

    std::string Hint;  // shown in the status bar through the application's hint
    // The hint for a point of the client area; a control with parts that have hints of their own
    // answers per part.
    virtual std::string HintAt(POINT /*client*/) const { return Hint; }

    // Lays the aligned children out in the client area (top, bottom, left, right, then client).
    void Realign();

    // Drag and drop of controls (platform/drag_drop.h). A drag over this control asks OnDragOver
    // whether the control would take `source` at (x, y), its client coordinates; a release over
    // it after a yes calls OnDragDrop there. Without OnDragOver every drag is refused.
    std::function<void(Control& source, int x, int y, DragState state, bool& accept)> OnDragOver;
    std::function<void(Control& source, int x, int y)> OnDragDrop;

    // The control of ours whose window `window` is, or none.
    static Control* FromHandle(HWND window);

protected:
    // Creates the window; overridden by each kind. The default creates our own window class.
    virtual void CreateHandle();
    // Takes the font as SetFont does, but makes it only with the window, the drawing surface or
    // when asked for: a control that may never be shown costs no font until then.
    void SetFontLater(const FontSpec& font);
    // Called once the new window has its font, before the windows of the children are made.
    virtual void HandleCreated() {}
    // Our own window classes: one message per line to named handlers in subclasses.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Notifications that a native child control sends its parent arrive at the child.
    virtual void OnCommandNotify(WORD /*code*/) {}
    virtual LRESULT OnNotify(NMHDR* /*header*/) { return 0; }
    // An owner-drawn native child is to draw an item; true when it was drawn.
    virtual bool OnDrawOwnerItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
    // A native child asks its parent for its background brush (WM_CTLCOLOR...); none: the
    // system's own.
    virtual HBRUSH OnControlColor(HDC /*dc*/) { return nullptr; }
    // The window's size changed: from WM_SIZE for our own classes, after SetBounds for native
    // controls (whose WM_SIZE goes to the system's procedure).
    virtual void Resized() {}

    // For CreateHandle of our own classes.
    void CreateOwnWindow(const char* className, UINT classStyle, DWORD style, DWORD exStyle, HWND parentOrOwner);
    // For CreateHandle of native controls: creates the window of `className` as our child.
    void CreateNativeWindow(const char* className, DWORD style, DWORD exStyle);
    virtual HWND ParentHandleForChildren() { return Handle(); }
    // Replaces the window by a new one made as the first was (style, bounds, font, the children
    // moved over), in the same place among its siblings and with the focus when the old one had
    // it; the old window is destroyed. For a control made by CreateNativeWindow whose content
    // is cheaper to drop with its window than to clear.
    void RecreateHandle();
    // The window our window is a child of: the parent control's window for children, or none.
    HWND ParentWindow() { return parent_ ? parent_->ParentHandleForChildren() : nullptr; }

    HWND handle_ = nullptr;
    RECT bounds_{0, 0, 100, 100};

private:
    friend class Form;
    static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ApplyFont();
    void ChildRemoved(Control* child);

    Control* parent_;
    std::vector<Control*> children_;  // not owned; creation order
    Align align_ = Align::None;
    bool visible_ = true;
    bool enabled_ = true;
    bool ownClass_ = false;
    bool aligning_ = false;  // Realign is placing the children
    FontSpec font_;
    GdiObject<HFONT> hfont_;
    std::unique_ptr<MemoryDC> canvas_;  // made on first use; goes before the font it holds
};

// Points from the font size in pixels of the screen, and back.
int PointsToPixels(int points);

}  // namespace kestrel::platform
