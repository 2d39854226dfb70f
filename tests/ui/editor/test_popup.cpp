// The right mouse button over the text pops the "Test 1" toolbar up at the pointer, with its
// tear-off strip; the other buttons do not.
#include "editor_fixture.h"

namespace kestrel::test {
namespace {

using TextPopup = EditorTest;

TEST_F(TextPopup, OnlyTheRightButtonPopsUpTest1) {
    Document("some text to click on");
    ShowWithoutActivating(*editor);
    TfrmTB* test1 = WindowOf(*tbm, "Test 1");
    ASSERT_NE(test1, nullptr);
    // The left button is tried again after the right one, to show that an earlier popup does not
    // change what it does.
    const struct {
        const char* name;
        UINT down, up;
        WPARAM keys;
        bool pops;
    } cases[] = {{"left button", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, false},
                 {"middle button", WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, false},
                 {"right button", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, true},
                 {"left button again", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup from the right-button case would otherwise still be visible, or hold the
        // mouse, when the next case runs.
        test1->Hide();
        ReleaseCapture();
        POINT at{40, 12};
        POINT screen = at;
        // The messages carry client coordinates while the window's rectangle is in screen
        // coordinates. The real pointer is moved to the same spot, so both describe one position.
        ClientToScreen(edit->Handle(), &screen);
        SetCursorPos(screen.x, screen.y);
        SendMessageA(edit->Handle(), c.down, c.keys, MAKELPARAM(at.x, at.y));
        // The key state is 0 on release, because the button is no longer down by then.
        SendMessageA(edit->Handle(), c.up, 0, MAKELPARAM(at.x, at.y));
        PumpFor(50);
        EXPECT_EQ(IsWindowVisible(test1->Handle()) != FALSE, c.pops);
        if (c.pops) {
            EXPECT_EQ(test1->Toolbar()->CaptionStyle, 1) << "popped up with its tear-off strip";
            RECT r;
            GetWindowRect(test1->Handle(), &r);
            EXPECT_EQ(r.left, screen.x) << "at the pointer: " << Describe(r);
            EXPECT_EQ(r.top, screen.y) << "at the pointer: " << Describe(r);
        }
    }
    test1->Hide();
    ReleaseCapture();
    // Moves the pointer away from the spot that was clicked.
    SetCursorPos(1270, 1010);
}

}  // namespace
}  // namespace kestrel::test
