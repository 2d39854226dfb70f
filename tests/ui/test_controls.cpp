// The simple controls: panel and bevel painting, the label's text and mouse events, the status
// bar's simple text.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bevel.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/status_bar.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

// Builds small forms with one or a few controls and checks them from outside, by the pixels they
// paint, the messages they answer and the windows they own. Most tests set the properties first
// and then ask the form for its handle, which also makes the windows of its children. Painting is
// then read through Rendering or from the screen. Expected colours mostly come from GetSysColor,
// so the checks follow the system's colour scheme. The last test turns the order round and asks a
// nested control for its window first.
class ControlTest : public UiTest {};

// Adds each window it is called for to the vector<HWND> at `list` (a window enumeration callback,
// with the system's calling convention).
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    // The enumeration passes its parameter through unchanged, so the caller must have cast a
    // pointer to a vector that lives until the enumeration returns.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    // A false result would stop the enumeration at the first window.
    return TRUE;
}

// Corners and middle of a panel for each bevel setting.
TEST_F(ControlTest, PanelPaintsFaceAndBevels) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    struct Case {
        const char* name;
        BevelKind outer, inner;
        int borderWidth;
        COLORREF topLeft, bottomRight;  // the outer bevel
        COLORREF innerTopLeft;          // the pixel where an inner bevel starts
    };
    const Case cases[] = {
        {"no bevel", BevelKind::None, BevelKind::None, 0, face, face, face},
        {"raised", BevelKind::Raised, BevelKind::None, 0, light, shadow, face},
        {"lowered", BevelKind::Lowered, BevelKind::None, 0, shadow, light, face},
        {"raised outer, lowered inner", BevelKind::Raised, BevelKind::Lowered, 1, light, shadow, shadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so no setting carries over from the one before.
        TestForm form(200, 100);
        auto& panel = form.Create<Panel>(&form);
        panel.SetBounds(10, 10, 60, 40);
        panel.SetBevelOuter(c.outer);
        panel.SetBevelInner(c.inner);
        panel.SetBorderWidth(c.borderWidth);
        form.Handle();
        const Rendering r(panel.Handle());
        // The pixel positions below are fixed for a 60 by 40 panel: 59,39 is its last pixel.
        ASSERT_EQ(r.width, 60);
        ASSERT_EQ(r.height, 40);
        EXPECT_EQ(r.At(0, 0), c.topLeft);
        EXPECT_EQ(r.At(59, 39), c.bottomRight);
        EXPECT_EQ(r.At(30, 20), face);
        // An outer bevel takes one pixel and the border width follows. In the last case that is 1
        // + 1, so the inner bevel's shadow must start at 2,2. With neither, the position is 0,0
        // and shows the plain face.
        const int inner = (c.outer == BevelKind::None ? 0 : 1) + c.borderWidth;
        EXPECT_EQ(r.At(inner, inner), c.innerTopLeft);
    }
}

TEST_F(ControlTest, PanelCaptionIsDrawnInItsFont) {
    TestForm form(300, 60);
    auto& panel = form.Create<Panel>(&form);
    panel.SetBounds(0, 0, 300, 26);
    panel.SetBevelOuter(BevelKind::None);
    panel.SetAlignment(TextAlignment::Left);
    form.Handle();
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // Without a caption no pixel has the text colour, so those counted later come from the
    // caption.
    EXPECT_EQ(Rendering(panel.Handle()).Count(text), 0);

    std::string ticks;
    // Each bar follows a tab, so expanded tabs spread the bars over the panel and leave the first
    // stop empty.
    for (int i = 0; i < 10; ++i) ticks += "\t|";
    panel.SetCaption(ticks);
    const Rendering r(panel.Handle());
    // Tab-expanded bars: text pixels in the right half too, none in the first tab stop.
    int leftHalf = 0, rightHalf = 0, firstStop = 0;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            // Only exact matches count; a pixel blended with the background is passed over.
            if (r.At(x, y) != text) continue;
            (x < 150 ? leftHalf : rightHalf)++;
            // Without tab expansion, left-aligned text would begin near the left edge and leave
            // pixels here.
            if (x < 20) ++firstStop;
        }
    EXPECT_GT(leftHalf, 0);
    EXPECT_GT(rightHalf, 0);
    EXPECT_EQ(firstStop, 0);
}

// WM_PAINT goes through the off-screen buffer to the same pixels as Paint.
TEST_F(ControlTest, PanelWmPaintMatchesPaint) {
    TestForm form(120, 80);
    auto& panel = form.Create<Panel>(&form);
    // Fills the 120 by 80 form, so 119,79 below is the panel's last pixel.
    panel.SetAlign(Align::Client);
    panel.SetBevelOuter(BevelKind::Lowered);
    form.Handle();
    ShowWithoutActivating(form);
    UpdateWindow(form.Handle());
    // RDW_UPDATENOW has WM_PAINT handled before the call returns, so the pixels can be read
    // straight away.
    RedrawWindow(panel.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Reads what is on the window itself, where Rendering would not show the result of WM_PAINT.
    WindowDC screen(panel.Handle());
    EXPECT_EQ(GetPixel(screen.get(), 0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(screen.get(), 119, 79), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetPixel(screen.get(), 60, 40), GetSysColor(COLOR_BTNFACE));
    // A nonzero answer tells the system that the background is dealt with, so it is not erased
    // separately before the paint.
    EXPECT_EQ(SendMessageA(panel.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen.get()), 0), 1);
}

// Two-pixel lines: the first row (or column) and the second for each shape and style.
TEST_F(ControlTest, BevelDrawsLines) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* name;
        BevelShape shape;
        BevelStyle style;
        // Points in the bevel's own coordinates: one on each of the two lines, and one between
        // them that must keep the face colour.
        POINT first, second, middle;
        COLORREF firstColour, secondColour;
    };
    // The bevel is 40 by 20, so a bottom line covers rows 18 and 19 and a right line columns 38
    // and 39. For a box the two points lie on opposite edges, rows 0 and 19. Lowered puts the
    // shadow at the first point and raised puts the highlight there.
    const Case cases[] = {
        {"top line lowered", BevelShape::TopLine, BevelStyle::Lowered, {20, 0}, {20, 1}, {20, 10}, shadow, light},
        {"top line raised", BevelShape::TopLine, BevelStyle::Raised, {20, 0}, {20, 1}, {20, 10}, light, shadow},
        {"bottom line lowered", BevelShape::BottomLine, BevelStyle::Lowered, {20, 18}, {20, 19}, {20, 10}, shadow,
         light},
        {"left line lowered", BevelShape::LeftLine, BevelStyle::Lowered, {0, 10}, {1, 10}, {20, 10}, shadow, light},
        {"box lowered", BevelShape::Box, BevelStyle::Lowered, {20, 0}, {20, 19}, {20, 10}, shadow, light},
        {"right line raised", BevelShape::RightLine, BevelStyle::Raised, {38, 10}, {39, 10}, {20, 10}, light,
         shadow},
        {"bottom line raised", BevelShape::BottomLine, BevelStyle::Raised, {20, 18}, {20, 19}, {20, 10}, light,
         shadow},
        {"box raised", BevelShape::Box, BevelStyle::Raised, {20, 0}, {20, 19}, {20, 10}, light, shadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form(100, 50);
        auto& bevel = form.Create<Bevel>(&form);
        bevel.SetBounds(4, 12, 40, 20);
        bevel.SetShape(c.shape);
        bevel.SetStyle(c.style);
        form.Handle();
        const Rendering r(bevel.Handle());
        EXPECT_EQ(r.At(c.first.x, c.first.y), c.firstColour);
        EXPECT_EQ(r.At(c.second.x, c.second.y), c.secondColour);
        EXPECT_EQ(r.At(c.middle.x, c.middle.y), face);
    }
}

TEST_F(ControlTest, BevelLetsTheMouseThrough) {
    TestForm form(100, 50);
    auto& bevel = form.Create<Bevel>(&form);
    bevel.SetBounds(0, 0, 40, 2);
    form.Handle();
    // HTTRANSPARENT makes the system offer the mouse message to the window underneath in the same
    // thread.
    EXPECT_EQ(SendMessageA(bevel.Handle(), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

TEST_F(ControlTest, LabelSizesToItsTextAndPaintsItsColours) {
    TestForm form(200, 100);
    auto& label = form.Create<Label>(&form);
    // The size of 1 by 1 is wrong on purpose: the caption must replace it, while the position 5,6
    // has to stay.
    label.SetBounds(5, 6, 1, 1);
    label.SetCaption("Physical Memory");
    label.SetTextColor(RGB(255, 255, 255));
    label.SetColor(RGB(0, 0, 0));
    form.Handle();

    SIZE extent{};  // the canvas holds the label's font
    // 15 is the length of the text, which this function needs because it does not look for a
    // terminating zero.
    GetTextExtentPoint32A(label.CanvasDC(), "Physical Memory", 15, &extent);
    EXPECT_EQ(label.Width(), extent.cx);
    EXPECT_EQ(label.Height(), extent.cy);
    EXPECT_EQ(label.Bounds().left, 5);
    EXPECT_EQ(label.Bounds().top, 6);

    const Rendering r(label.Handle());
    // The limits are loose because the exact number of text pixels depends on the font: some
    // white, and more than half of the area black.
    EXPECT_GT(r.Count(RGB(255, 255, 255)), 10);
    EXPECT_GT(r.Count(RGB(0, 0, 0)), r.width * r.height / 2);

    const int wide = label.Width();
    label.SetCaption("Physical Memory and more");
    EXPECT_GT(label.Width(), wide);
    // With automatic sizing off, the one-letter caption set next must not shrink the label. Its
    // width therefore stays above `wide`, the width of the shorter first text.
    label.SetAutoSize(false);
    label.SetCaption("x");
    EXPECT_GT(label.Width(), wide);  // keeps its size
}

// Presses capture the mouse until the release; coordinates stay signed while captured.
TEST_F(ControlTest, LabelReportsMouseDownMoveAndUp) {
    struct Case {
        const char* name;
        UINT down, up;
        MouseButton button;
    };
    const Case cases[] = {
        {"left", WM_LBUTTONDOWN, WM_LBUTTONUP, MouseButton::Left},
        {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, MouseButton::Right},
        {"middle", WM_MBUTTONDOWN, WM_MBUTTONUP, MouseButton::Middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form(200, 60);
        auto& marker = form.Create<Label>(&form);
        // Turned off before the bounds are set, so that the text's size does not replace the 10 by
        // 9 given here.
        marker.SetAutoSize(false);
        marker.SetBounds(20, 2, 10, 9);
        // Events are kept as text, so one comparison covers their order, button and coordinates.
        std::vector<std::string> events;
        marker.OnMouseDown = [&](MouseButton b, int x, int y) {
            events.push_back("down " + std::to_string(static_cast<int>(b)) + " " + std::to_string(x) + "," +
                             std::to_string(y));
        };
        marker.OnMouseMove = [&](int x, int y) {
            events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        };
        marker.OnMouseUp = [&](MouseButton b, int x, int y) {
            events.push_back("up " + std::to_string(static_cast<int>(b)) + " " + std::to_string(x) + "," +
                             std::to_string(y));
        };
        form.Handle();
        HWND h = marker.Handle();
        // Sent and not posted, so the press has been handled by the time the capture is checked.
        SendMessageA(h, c.down, 0, MAKELPARAM(3, 4));
        EXPECT_EQ(GetCapture(), h);
        // As a WORD, -7 is 65529. Reading it back without its sign would report 65529 and not a
        // point left of the label, which is where a captured pointer can be.
        SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-7), 5));
        SendMessageA(h, c.up, 0, MAKELPARAM(static_cast<WORD>(-7), 5));
        // The release must give the capture up, or later mouse input would keep going to this
        // label.
        EXPECT_NE(GetCapture(), h);
        const std::string b = std::to_string(static_cast<int>(c.button));
        const std::vector<std::string> expected{"down " + b + " 3,4", "move -7,5", "up " + b + " -7,5"};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(ControlTest, StatusBarShowsSimpleText) {
    TestForm form(300, 200);
    auto& status = form.Create<StatusBar>(&form);
    // Set while there is no window yet, so the control has to keep the text and pass it on when
    // the window is made.
    status.SetSimpleText("before the window");
    form.Handle();
    HWND h = status.Handle();
    EXPECT_EQ(status.GetAlign(), Align::Bottom);
    EXPECT_NE(SendMessageA(h, SB_ISSIMPLE, 0, 0), 0);
    EXPECT_NE(GetWindowLongA(h, GWL_STYLE) & SBARS_SIZEGRIP, 0);

    const char* texts[] = {"before the window", "Ready", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The first text is not set again, so the first round checks what was given before the
        // window existed. The std::string makes this a comparison of characters, not of pointers.
        if (std::string(text) != "before the window") status.SetSimpleText(text);
        char buffer[256] = {};
        // SB_GETTEXTA is not told the size of the buffer, so the buffer must be larger than any
        // text used here.
        SendMessageA(h, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buffer));
        EXPECT_STREQ(buffer, text);
        EXPECT_EQ(status.SimpleText(), text);
    }
}

}  // namespace
// Asking a nested control for its window before its form has one makes exactly one window per
// control: the form's window, made on the way, makes its children's windows, and the control
// asked first must take that one rather than make a second, orphaned one.
TEST_F(ControlTest, WindowAskedBeforeTheFormsMakesOneWindowPerControl) {
    TestForm form(200, 150);
    auto& outer = form.Create<Panel>(&form);
    auto& inner = outer.Create<Panel>(&outer);
    auto& label = inner.Create<Label>(&inner);
    // The premise of the test: if the form already had a window, the label would not have to bring
    // it into being.
    ASSERT_FALSE(form.HandleAllocated());
    // Needs the windows of `inner`, `outer` and the form first. Making the form's window creates
    // those of its children, this label's included, before the call gets back to the label.
    HWND asked = label.Handle();
    // Asking again must give the same window and not make a new one.
    EXPECT_EQ(asked, label.Handle());
    EXPECT_EQ(GetParent(asked), inner.Handle());
    EXPECT_EQ(GetParent(inner.Handle()), outer.Handle());
    EXPECT_EQ(GetParent(outer.Handle()), form.Handle());
    std::vector<HWND> all;
    EnumChildWindows(form.Handle(), &CollectWindow, reinterpret_cast<LPARAM>(&all));
    // The enumeration covers all levels of descendants, so the three are the two panels and the
    // label. A duplicate left under any of them would raise the count.
    EXPECT_EQ(all.size(), 3u);
    // Every window answers to its own control: none is left painting for a control that moved on.
    ShowWithoutActivating(form);
    // Waits until no window has anything left to paint. One that never handles its paint message
    // keeps its update region, and the wait then runs into its limit and fails.
    EXPECT_TRUE(PumpUntil([&] {
        for (HWND w : all)
            if (GetUpdateRect(w, nullptr, FALSE)) return false;
        return true;
    }, 2000));
}

}  // namespace kestrel::test
