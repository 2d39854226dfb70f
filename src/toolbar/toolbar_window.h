// TfrmTB: the borderless window that shows one toolbar, floating or as a popup menu.
#pragma once

#include <windows.h>

#include <optional>

#include "model/toolbar.h"
#include "platform/gdi.h"
#include "platform/form.h"

namespace kestrel {

class TToolbarManager;

class TfrmTB : public platform::Form, public ToolbarWindowLink {
public:
    // Takes the shared PendingToolbar as its own record; the owner is its manager.
    explicit TfrmTB(platform::Component* owner);
    ~TfrmTB() override;

    tbToolbar* Toolbar() const { return toolbar_; }
    TToolbarManager* Manager() const { return manager_; }
    TfrmTB* ParentPopup = nullptr;  // the popup this one dropped from, not owned
    bool Flashing = false;
    bool CloseHot = false;      // the close box is shown pushed in
    bool CloseArmed = false;    // the press began on the close box
    bool OverDragArea = false;  // the pointer is over the caption or tear-off strip
    bool SubPopupOpen = false;  // a sub-menu of this window is dropped down
    int Repaints = 0;  // whole-window repaints asked for, for inspection

    // Builds the candidates again, chooses one and fits the window to it.
    void Relayout();
    void Repaint();
    void RepaintCommand(const tbCommand* command);
    void Flash();
    void SetWindowRect(int x, int y, int widthChange, int heightChange);
    void MoveTo(int x, int y);
    void MoveTipAreaAway() {}

    // ToolbarWindowLink
    bool IsWindowVisible() const override { return Visible(); }
    Point WindowTopLeft() const override;
    int DockNumber() const override;

    // Renders the whole client area into `dc` (through the buffer).
    void Paint(HDC dc);

    // Space left and right of the layout, and above it.
    int BorderWidth() const;
    int TopOffset() const;
    // Turns a proposed window size into the size of the best candidate layout and makes that
    // layout the toolbar's own. The position is not used.
    void FitSize(int x, int y, int& width, int& height);
    // The candidate for a width (byWidth) or a height; none without candidates.
    tbLayout* ChooseLayout(int size, bool byWidth) const;

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The off-screen picture of the window; it only grows.
    class PaintBuffer {
    public:
        HDC Ensure(HDC compatibleWith, int width, int height);
        HDC dc() const { return dc_ ? dc_->get() : nullptr; }

    private:
        platform::Bitmap bitmap_;              // destroyed after the DC that holds it
        std::optional<platform::MemoryDC> dc_;
        int width_ = 0;
        int height_ = 0;
    };

    // Paints `region` of the client area into the buffer and copies it to `target`; `screen`
    // when `target` is the window's own paint DC.
    void PaintRegion(HDC target, const RECT& region, bool screen);

    PaintBuffer Buffer;
    bool fitted_ = false;  // the window has been fitted to a layout once
    tbToolbar* toolbar_;
    TToolbarManager* manager_;
};

}  // namespace kestrel
