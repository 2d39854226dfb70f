/*
 * Moves and resizes toolbar windows under the mouse capture, and restarts or queries the program's
 * mouse pause. StartTracking records the pointer and the window's rectangle, each mouse move
 * derives new bounds from that record, and EndTracking finishes when the button is released or the
 * capture is lost.
 */
#include "toolbar/capture_window.h"

#include <windowsx.h>

#include "platform/timer.h"
#include "toolbar/program_state.h"
#include "toolbar/toolbar_window.h"
#include "toolbar/window_moving.h"

namespace kestrel {

void IgnoreMouseMoves() {
    if (platform::Timer* pause = ToolbarProgram().MousePause.get()) {
        // Switching off first restarts the countdown; SetEnabled(true) alone returns early on an
        // enabled timer.
        pause->SetEnabled(false);
        pause->SetEnabled(true);
    }
}

bool IgnoringMouseMoves() {
    const platform::Timer* pause = ToolbarProgram().MousePause.get();
    return pause && pause->Enabled();
}

TfrmMouse::TfrmMouse(platform::Component* owner) : Form(owner) {
    Name = "frmMouse";
    Border = platform::BorderStyle::None;
    ToolWindow = true;
    NoActivate = true;
    SetVisible(false);
    // The window is made when it first takes the pointer.
}

TfrmMouse::~TfrmMouse() = default;

void TfrmMouse::CreateHandle() {
    CreateOwnWindow("KestrelCapture", 0, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, nullptr);
}

void TfrmMouse::StartTracking(TfrmTB& window, int hitCode, POINT screen) {
    tracked_ = &window;
    hitCode_ = hitCode;
    start_ = screen;
    GetWindowRect(window.Handle(), &startRect_);
    SetCapture(Handle());
}

void TfrmMouse::Forget(const TfrmTB* window) {
    if (tracked_ != window) return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: EndTracking then finds
    // no window and leaves the departing one alone.
    tracked_ = nullptr;
    if (HandleAllocated() && GetCapture() == handle_) ReleaseCapture();
}

void TfrmMouse::FormMouseMove(POINT screen) {
    if (!tracked_) return;
    // Offsets count from the start of the drag, not from the last move, so sizes adjusted by the
    // layout add up no error. A pointer going from x 100 to 130 puts a right edge of 300 at 330.
    const int dx = screen.x - start_.x;
    const int dy = screen.y - start_.y;
    RECT r = startRect_;
    switch (hitCode_) {
        case HTCAPTION: OffsetRect(&r, dx, dy); break;
        case HTLEFT: r.left += dx; break;
        case HTRIGHT: r.right += dx; break;
        case HTTOP: r.top += dy; break;
        case HTBOTTOM: r.bottom += dy; break;
        default: return;
    }
    if (hitCode_ == HTCAPTION) {
        tracked_->MoveTo(r.left, r.top);
        return;
    }
    // The window takes the size of the candidate layout that fits the proposal; the edge that
    // does not follow the pointer stays where it was.
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    if (hitCode_ == HTTOP || hitCode_ == HTBOTTOM) {
        // Height decides: find the layout by height and take its width.
        tracked_->FitHeight(width, height);
    } else {
        tracked_->FitSize(r.left, r.top, width, height);
    }
    // For a window from x 100 to 300 whose layout takes width 180, left stays 100 when sizing from
    // the far edge; otherwise it becomes 120 and the right edge stays at 300.
    const int left = SizeFromFar ? startRect_.left : startRect_.right - width;
    const int top = SizeFromFar ? startRect_.top : startRect_.bottom - height;
    tracked_->ApplyBounds(left, top, width, height);
}

void TfrmMouse::EndTracking() {
    // Copied and cleared first, because ReleaseCapture comes back here through WM_CAPTURECHANGED;
    // that inner call finds null and returns, so EndMove runs once for the drag.
    TfrmTB* window = tracked_;
    tracked_ = nullptr;
    if (HandleAllocated() && GetCapture() == handle_) ReleaseCapture();
    if (!window) return;
    EndMove(*window);
    window->SetCursorShape(IDC_ARROW);
    window->ReturnFocus();
}

LRESULT TfrmMouse::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE: {
            // Under capture the pointer may be left of or above this window, so the coordinates
            // must be read as signed.
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(handle_, &p);
            FormMouseMove(p);
            return 0;
        }
        case WM_LBUTTONUP:
            EndTracking();
            return 0;
        // lParam names the window gaining the capture.
        case WM_CAPTURECHANGED:
            // The drag ends where it is (Escape, another window taking the mouse).
            if (reinterpret_cast<HWND>(lParam) != handle_) EndTracking();
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
    }
    return Form::WndProc(message, wParam, lParam);
}

}  // namespace kestrel
