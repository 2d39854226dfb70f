// TfrmTB: the borderless window that shows one toolbar, floating or as a popup menu.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "model/toolbar.h"
#include "platform/gdi.h"
#include "platform/hint_tool.h"
#include "platform/paint_buffer.h"
#include "platform/form.h"
#include "platform/timer.h"

namespace kestrel {

class ToolbarFamily;
class ToolbarSite;
struct MouseMessage;

class TfrmTB : public platform::Form, public ToolbarWindowLink {
public:
    // The window that shows `toolbar`, one of `family`'s windows; `site` (the manager that makes
    // it) gets its commands and keys; without one nothing fires.
    TfrmTB(platform::Component* owner, tbToolbar& toolbar, ToolbarFamily& family, ToolbarSite* site);
    ~TfrmTB() override;

    tbToolbar* Toolbar() const { return toolbar_; }
    ToolbarSite* Site() const { return site_; }
    ToolbarFamily& Family() const { return family_; }

    // The popup chain; neither pointer is owned.
    TfrmTB* ParentPopup = nullptr;  // the window this popup dropped from
    TfrmTB* SubPopup = nullptr;     // the popup dropped from this window
    bool SubPopupOpen = false;      // a sub-popup was opened and stays open while the pointer travels
    bool Flashing = false;
    bool CloseHot = false;      // the close box is shown pushed in
    bool CloseArmed = false;    // the press began on the close box
    bool OverDragArea = false;  // the pointer is over the caption or tear-off strip
    bool KeyboardPress = false;     // the press being handled is keyboard navigation's
    bool SubPopupFromKeys = false;  // the sub-popup about to open was asked for from the keyboard
    HWND KeysCameFrom = nullptr;    // where the keys were before this popup took them; not owned
    bool HiddenWhileInactive = false;  // hidden only while another program is active
    bool KeyboardCues = false;         // opened from the keyboard: its mnemonics are underlined
    int Repaints = 0;  // whole-window repaints asked for, for inspection

    // Copies taken when the right button is released, for the right-click menus.
    tbToolbar* ContextToolbar = nullptr;
    tbCommand* ContextCommand = nullptr;
    Point ContextPoint;
    tbGroup* ContextGroup = nullptr;
    int ContextIndex = 0;

    platform::Timer& timMouseNoMove;  // owned as a component: opens the hot command's sub-toolbar
    platform::Timer& timerFlash;      // owned as a component: ends a flash
    platform::Timer& timCaretKill;    // owned as a component: removes a drag's insertion caret once the pointer left

    // Builds the candidates again, chooses one and fits the window to it.
    void Relayout();
    // The window is now drawn at `dpi`: font, candidates and size are made again at that scale,
    // the candidate in use kept (the same rows). A floating window moves to the top-left of
    // `suggested` when given (the system's rectangle for the new scale); a docked one leaves the
    // placing to its dock area.
    void DpiChanged(int dpi, const RECT* suggested);
    void Repaint();
    // Repaints the dock area of a docked toolbar, else the window.
    void RepaintWindowOrArea();
    void RepaintCommand(const tbCommand* command);
    void Flash();
    void SetWindowRect(int x, int y, int widthChange, int heightChange);
    void MoveTo(int x, int y);
    // Sets the window's rectangle and remembers it on the record.
    void ApplyBounds(int left, int top, int width, int height);

    // The hint carrier: the hot command's rectangle (client coordinates) and hint. A rectangle
    // of -1 values or all zero moves it out of the way.
    // Moves the hint carrier to `rect` (the hot command) with its hint; the places it leaves and
    // lands on are repainted, at once on the window with `paintNow`, else through the system.
    void SetTipArea(const RECT& rect, const std::string& hint, bool paintNow = false);
    void MoveTipAreaAway() { SetTipArea(RECT{-1, -1, -1, -1}, ""); }
    const RECT& TipArea() const { return tipArea_; }
    const std::string& TipHint() const { return tipHint_; }
    std::string HintAt(POINT client) const override;
    // Brings the hint popup up to date with the tip area; it shows nothing while a menu dropped
    // from this window is open.
    void UpdateTooltip();
    HWND HintPopup() const { return hintTool_.Popup(); }  // none before the first hint; for inspection

    // Forgets the hot command, clears the tip area, repaints, gives up the capture of a
    // toolbar and restores the cursor.
    void ClearHot(bool keepHot = false);
    // Gives the focus back to the host form and its main focus control; `evenForMainMenu` lets a
    // main menu bar (which otherwise keeps the focus) give it back too.
    // Gives the keys back to the host form (its main control) where they are not; `knownFocus`
    // is the focus when the caller has just read it. True when the focus was moved.
    bool ReturnFocus(bool evenForMainMenu = false, std::optional<HWND> knownFocus = std::nullopt);
    // Runs `move` for a pointer move after handing the focus back; the capture it is given was
    // read together with the focus (none when the focus moved meanwhile).
    template <typename Move>
    void MoveWithInputState(const MouseMessage& m, Move move) {
        GUITHREADINFO input{};
        input.cbSize = sizeof input;
        // Focus and capture in one trip to the system: a move needs both.
        const bool known = GetGUIThreadInfo(GetCurrentThreadId(), &input) != FALSE;
        bool moved = false;
        if (!toolbar_->Customising) moved = ReturnFocus(false, known ? std::optional<HWND>(input.hwndFocus) : std::nullopt);
        move(m, known && !moved ? std::optional<HWND>(input.hwndCapture) : std::nullopt);
    }
    // Repaints the toolbar, or queues it while its site defers repaints.
    void RefreshOrQueue();
    // Hides the sub-popup and forgets it; keys in it come up to this window (or its dock area).
    void CloseSubPopup();
    // True when this window or a popup below it has the keys.
    bool ChainHasKeys() const;
    // Gives the keys back to where they were before this window took them, else to the host form
    // and its main focus control; nothing while another program is active.
    void GiveKeysBack();
    // Removes the command at HitGroup/HitIndex from the toolbar.
    void Del();
    // True once the window has begun to go away.
    bool Destroying() const { return destroying_; }

    // The pointer shape over the client area; the screen cursor follows at once.
    void SetCursorShape(LPCSTR shape);
    // Takes or gives up the mouse capture for this window.
    void CaptureMouse();
    void ReleaseMouse();

    // ToolbarWindowLink
    // Shown as the arrangement has it: a window hidden only while another program is active counts.
    bool IsWindowVisible() const override { return Visible() || HiddenWhileInactive; }
    Point WindowTopLeft() const override;
    int DockNumber() const override;

    // Renders the whole client area into `dc` (through the buffer).
    void Paint(HDC dc);

    // Space left and right of the layout, and above it.
    int BorderWidth() const;
    int TopOffset() const;
    // Lays the toolbar out and fits the window to it, unless that was done before (a toolbar
    // hidden from the start is laid out when its window is first made or its size first matters).
    void EnsureLaidOut();
    bool LaidOut() const { return fitted_; }
    // Turns a proposed window size into the size of the best candidate layout and makes that
    // layout the toolbar's own. The position is not used.
    void FitSize(int x, int y, int& width, int& height);
    // The same for a proposed height: the layout is chosen by height.
    void FitHeight(int& width, int& height);
    // The narrowest the window is made: 30 pixels, and for a toolbar without commands whose
    // caption strip shows its name, enough for the name beside the close box.
    int MinimumWidth();
    // The width the first fit starts from: that of the layout the toolbar was saved with when its
    // candidates still hold one of that size, else wide enough for the widest.
    int FirstFitWidth() const;
    // The candidate for a width (byWidth) or a height; none without candidates.
    tbLayout* ChooseLayout(int size, bool byWidth) const;

    // The close box in client coordinates, when the window shows one.
    std::optional<RECT> CloseBox() const;

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Paints `region` of the client area into the buffer and copies it to `target`; `screen`
    // when `target` is the window's own paint DC.
    // What a paint draws on: a device context clipped to the region (a window's picture), the
    // one of a paint (clipped to the update region; the caption strip is brought up to date on
    // the window as well) or the whole window.
    enum class PaintTarget { Region, UpdateRegion, Window };
    void PaintRegion(HDC target, const RECT& region, PaintTarget kind);

    // Handlers.
    void FormShow();
    void FormHide();
    void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void RightDown(const MouseMessage& m);
    void RightUp();
    // The right-click menu of the toolbar, for its hot command: at the pointer, or asked for from
    // the keyboard at `keys` (screen coordinates).
    void ContextMenu(const POINT* keys);
    bool SystemCommand(WPARAM command);
    // Brings the application's hint up to date when the pointer rests over this window.
    void UpdateApplicationHint();

    platform::PaintBuffer Buffer;  // the off-screen picture of the window
    bool fitted_ = false;  // the window has been fitted to a layout once
    bool destroying_ = false;
    tbToolbar* toolbar_;
    ToolbarFamily& family_;  // not owned; outlives the window
    ToolbarSite* site_;      // not owned; none for a window of no manager
    RECT tipArea_{-1, -1, -1, -1};
    std::string tipHint_;
    platform::HintTool hintTool_;  // the hint popup over the tip area
    LPCSTR cursorShape_ = IDC_ARROW;
};

// The window that shows a toolbar; none before the windows are made.
inline TfrmTB* WindowOf(const tbToolbar& toolbar) { return dynamic_cast<TfrmTB*>(toolbar.Window); }

}  // namespace kestrel
