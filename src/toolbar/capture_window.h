// TfrmMouse: the hidden window that holds the mouse capture while a toolbar window of its family
// (toolbar/toolbar_family.h) is moved or resized; and the short pause, one for the program, in
// which mouse moves over toolbars are ignored after keyboard navigation.
#pragma once

#include <windows.h>

#include "platform/form.h"

namespace kestrel {

class TfrmTB;

class TfrmMouse : public platform::Form {
public:
    explicit TfrmMouse(platform::Component* owner);
    ~TfrmMouse() override;

    bool SizeFromFar = true;  // a resize moves the right or bottom edge (else the left or top)

    // Takes the capture and moves (HTCAPTION) or resizes (an edge hit code) `window` with the
    // pointer until the left button is released or the capture is lost.
    void StartTracking(TfrmTB& window, int hitCode, POINT screen);
    TfrmTB* Tracked() const { return tracked_; }
    // Forgets a window that is going away.
    void Forget(const TfrmTB* window);

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormMouseMove(POINT screen);
    void EndTracking();

    TfrmTB* tracked_ = nullptr;  // not owned
    int hitCode_ = HTNOWHERE;
    POINT start_{0, 0};   // the pointer when tracking began, screen
    RECT startRect_{};    // the window then, screen
};

// Starts the pause in which mouse moves over toolbars are ignored (after keyboard navigation),
// one 50 ms tick, and whether it runs; both do nothing before the first manager is made
// (toolbar/program_state.h).
void IgnoreMouseMoves();
bool IgnoringMouseMoves();

}  // namespace kestrel
