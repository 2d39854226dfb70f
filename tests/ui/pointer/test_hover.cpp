// Hot tracking on the floating "File" toolbar: the command under the pointer becomes hot, the
// hint carrier lies over it with its hint, the window holds the capture while the pointer is over
// it and gives it up when the pointer leaves.
#include "pointer_fixture.h"

#include <commctrl.h>

namespace kestrel::test {
namespace {

using Hover = PointerTest;

struct HoverCase {
    const char* name;
    const char* caption;  // on the "File" toolbar
    const char* hint;     // given to the command by the test
};
void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.name; }

class HoverOver : public PointerTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverOver, MakesTheCommandHotWithItsTipAreaAndTheCapture) {
    const HoverCase& c = GetParam();
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    tbCommand* command = CommandOf(t, c.caption);
    ASSERT_NE(command, nullptr);
    command->Hint = c.hint;
    const RECT cell = Cell(w, c.caption);
    const POINT p = Centre(w, c.caption);

    Move(w, p);
    EXPECT_EQ(t.HotCommand, command);
    EXPECT_EQ(t.HitPoint.x, cell.left + 1);
    EXPECT_EQ(t.HitPoint.y, cell.top + 1);
    EXPECT_TRUE(t.MouseInside);
    EXPECT_TRUE(t.Captured);
    EXPECT_EQ(GetCapture(), w.Handle());
    // The carrier: one pixel left of the command, 22 high from the row's top + 1.
    GdiTextMeasurer canvas(w.CanvasDC());
    const int width = command->Width(canvas, false, false);
    const RECT expected{cell.left, cell.top + 1, cell.left + 1 + width, cell.top + 1 + 22};
    EXPECT_TRUE(SameRect(w.TipArea(), expected)) << Describe(w.TipArea()) << " want " << Describe(expected);
    EXPECT_EQ(w.TipHint(), c.hint);
    POINT inside = p;
    EXPECT_EQ(w.HintAt(inside), c.hint);
}

const HoverCase kHoverCases[] = {
    {"FirstPicture", "&New", "Start a new document"},
    {"MiddlePicture", "&Open...", "Open a document"},
    {"CaptionAfterSeparator", "Save &As.....", "Save under another name"},
    {"LastGroup", "&Print", "Print the document"},
};
INSTANTIATE_TEST_SUITE_P(Cases, HoverOver, ::testing::ValuesIn(kHoverCases),
                         [](const ::testing::TestParamInfo<HoverCase>& p) { return std::string(p.param.name); });

TEST_F(Hover, ApplicationHintFollowsAMoveDispatchedByTheMessageLoop) {
    TfrmTB& w = Win("File");
    tbCommand* open = CommandOf(*w.Toolbar(), "&Open...");
    tbCommand* print = CommandOf(*w.Toolbar(), "&Print");
    ASSERT_TRUE(open && print);
    open->Hint = "Open a document";
    print->Hint = "Print the document";
    std::vector<std::string> raised;
    Application::Instance().OnHint = [&](void*) { raised.push_back(Application::Instance().Hint()); };

    // One move per place, posted with the cursor there, the way the system delivers them; the
    // pointer comes to rest there, so no other move follows.
    const struct {
        const char* caption;
        const char* hint;
    } places[] = {{"&Open...", "Open a document"}, {"&Print", "Print the document"}, {"&Open...", "Open a document"}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.caption);
        const POINT p = Centre(w, place.caption);
        CursorQuietly(w, p);
        PostMessageA(w.Handle(), WM_MOUSEMOVE, 0, At(p));
        Settle();
        EXPECT_EQ(w.Toolbar()->HotCommand, CommandOf(*w.Toolbar(), place.caption));
        EXPECT_EQ(Application::Instance().Hint(), place.hint);
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back(), place.hint);
    }
    // Off the toolbar there is no hint any more.
    const POINT off{-40, 10};
    CursorQuietly(w, off);
    PostMessageA(w.Handle(), WM_MOUSEMOVE, 0, At(off));
    Settle();
    EXPECT_EQ(Application::Instance().Hint(), "");
}

BOOL CALLBACK CollectShownTip(HWND window, LPARAM out) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
    return TRUE;
}

// The hint of the command the pointer rests on pops up by the window's side after the usual
// delay, and goes when the pointer leaves the toolbar.
TEST_F(Hover, HintPopsUpWhenThePointerRests) {
    TfrmTB& w = Win("File");
    tbCommand* print = CommandOf(*w.Toolbar(), "&Print");
    ASSERT_NE(print, nullptr);
    print->Hint = "Print the document";
    const POINT p = Centre(w, "&Print");
    Move(w, p);
    // The popups of this thread that show a hint now.
    auto shownTips = [] {
        std::vector<HWND> tips;
        EnumThreadWindows(GetCurrentThreadId(), &CollectShownTip, reinterpret_cast<LPARAM>(&tips));
        return tips;
    };
    std::vector<HWND> tips;
    ASSERT_TRUE(PumpUntil(
        [&] {
            tips = shownTips();
            return !tips.empty();
        },
        3000))
        << "no hint popped up";
    char text[128] = {};
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = w.Handle();
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageA(tips[0], TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "Print the document");

    Move(w, POINT{-80, -80});
    EXPECT_TRUE(PumpUntil([&] { return shownTips().empty(); }, 3000)) << "the hint stayed";
}

TEST_F(Hover, MovingOffTheToolbarGivesTheCaptureUp) {
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    ASSERT_EQ(t.CaptionStyle, 2);
    Move(w, Centre(w, "&Save"));
    ASSERT_EQ(GetCapture(), w.Handle());
    ASSERT_NE(t.HotCommand, nullptr);

    // Off every window: the window still gets this move through its capture.
    const POINT away{-60, w.Height() + 60};
    Move(w, away);
    EXPECT_NE(GetCapture(), w.Handle());
    EXPECT_FALSE(t.Captured);
    EXPECT_FALSE(t.MouseInside);
    EXPECT_EQ(t.HotCommand, nullptr);
    EXPECT_TRUE(IsRectEmpty(&w.TipArea())) << Describe(w.TipArea());
    EXPECT_EQ(w.TipHint(), "");
}

TEST_F(Hover, MovingBetweenCommandsMovesTheHotCommandAndKeepsTheCapture) {
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    const char* captions[] = {"&New", "&Open...", "&Save", "Save &As.....", "&Print", "&Save"};
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        Move(w, Centre(w, caption));
        EXPECT_EQ(t.HotCommand, CommandOf(t, caption));
        EXPECT_EQ(GetCapture(), w.Handle());
    }
    // Over the caption bar nothing is hot, the capture stays.
    Move(w, POINT{w.Width() / 3, 10});
    EXPECT_EQ(t.HotCommand, nullptr);
    EXPECT_EQ(GetCapture(), w.Handle());
    EXPECT_TRUE(w.OverDragArea);
}

// Right after keyboard navigation the resting pointer must not choose another command: moves are
// ignored until the pause's one tick.
TEST_F(Hover, MovesAreIgnoredDuringThePauseAfterKeyboardNavigation) {
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    IgnoreMouseMoves();
    ASSERT_TRUE(IgnoringMouseMoves());
    const POINT p = Centre(w, "&Save");
    SendMessageA(w.Handle(), WM_MOUSEMOVE, 0, At(p));
    EXPECT_EQ(t.HotCommand, nullptr);
    EXPECT_NE(GetCapture(), w.Handle());
    EXPECT_TRUE(PumpUntil([] { return !IgnoringMouseMoves(); }, 1000)) << "the pause did not end";
    Move(w, p);
    EXPECT_EQ(t.HotCommand, CommandOf(t, "&Save"));
}

TEST_F(Hover, HotCommandIsDrawnRaisedAndADisabledOneNever) {
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    const RECT cell = Cell(w, "&Open...");
    auto pixels = [&] {
        const Rendering r(w.Handle());
        std::vector<COLORREF> out;
        for (int y = cell.top; y < cell.bottom && y < r.height; ++y)
            for (int x = cell.left; x < cell.right && x < r.width; ++x) out.push_back(r.At(x, y));
        return out;
    };
    const auto plain = pixels();
    Move(w, Centre(w, "&Open..."));
    EXPECT_NE(pixels(), plain) << "the hot command looks as before";
    Move(w, POINT{-60, -60});
    EXPECT_EQ(pixels(), plain);

    tbm->SetCommandEnabled("Open", false);
    const auto disabled = pixels();
    EXPECT_NE(disabled, plain);
    Move(w, Centre(w, "&Open..."));
    ASSERT_EQ(t.HitPoint.x, cell.left + 1);
    EXPECT_EQ(pixels(), disabled) << "a disabled command was drawn hot";
}

}  // namespace
}  // namespace kestrel::test
