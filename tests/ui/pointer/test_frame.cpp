// The frame of floating toolbar windows under the pointer: the tear-off strip of a drop-down
// menu, the close box, removing a command, and the narrowest size.
#include "model/layout_engine.h"
#include "pointer_fixture.h"

namespace kestrel::test {
namespace {

// Sends mouse messages straight to toolbar windows and compares their state and screen rectangles
// before and after. A press on a strip, edge or caption can pass the mouse to the shared capture
// window, so the later moves and the release go there and not to the toolbar. Sent messages are
// handled before the call returns, so results are read at once; opening a menu may take longer and
// is pumped for. The removal and sizing tests call the window's own methods instead, after the hit
// or a width has been set up.
class Frame : public PointerTest {
protected:
    // Ends a move or resize that a press started through the capture window.
    void EndTracking() {
        // Does nothing unless the capture window exists and holds the capture, so a test may call
        // it without knowing whether its press started a move.
        if (TfrmMouse* capture = CaptureWindow(); capture && GetCapture() == capture->Handle())
            SendMessageA(capture->Handle(), WM_LBUTTONUP, 0, 0);
    }
    static RECT WindowRect(TfrmTB& w) {
        RECT r;
        GetWindowRect(w.Handle(), &r);
        return r;
    }
};

// --- Tear-off strip ------------------------------------------------------------------------

enum class Source { Bar, Cascade, Alone };

// One press on the strip of a menu. dx and dy are only signs or zero; the distance comes from the
// system's drag size, so the cases hold whatever that size is.
struct TearCase {
    const char* name;
    Source source;  // dropped from the menu bar, cascaded from a drop-down menu, or on its own
    int dx, dy;     // the direction of the move after the press
    int beyond;     // how far past the drag threshold it goes (0: exactly to it)
    bool moves;     // a move is queued at all (else the release follows the press at once)
    bool tears;
};
void PrintTo(const TearCase& c, std::ostream* os) { *os << c.name; }

class TearOff : public Frame, public ::testing::WithParamInterface<TearCase> {};

// Opens the menu in one of three ways, presses on its strip and checks either that nothing changed
// or that the menu became a floating window that follows the pointer.
TEST_P(TearOff, OnlyADragBeyondTheThresholdTearsTheMenuOff) {
    const TearCase& c = GetParam();
    TfrmTB& bar = Win("Menu Bar");
    // The window of a menu exists before it is shown, so the reference can be taken here and the
    // wait for it to become visible comes later.
    TfrmTB& menu = Win(c.source == Source::Cascade ? "Test 1" : "Edit Menu");
    TfrmTB* parent = nullptr;  // the menu it dropped from
    if (c.source == Source::Bar) {
        Click(bar, Centre(bar, "&Edit"));
        parent = &bar;
    } else if (c.source == Source::Cascade) {
        Click(bar, Centre(bar, "&Test"));
        parent = &Win("Test Menu");
        ASSERT_TRUE(PumpUntil([&] { return parent->Visible(); }, 2000));
        // Moved twice because the first move only makes the bar hand the capture over to the menu;
        // the second one reaches the item and opens the cascade.
        UserMove(*parent, Centre(*parent, "Test &1"));
        UserMove(*parent, Centre(*parent, "Test &1"));
    } else {
        // Opened without a parent, so parent stays null and the ParentPopup check below expects
        // null as well.
        ASSERT_NE(tbm->PopupToolbarAt("Edit Menu", 600, 300, 1, nullptr), nullptr);
    }
    ASSERT_TRUE(PumpUntil([&] { return menu.Visible(); }, 2000));
    ASSERT_EQ(menu.ParentPopup, parent);
    tbToolbar& t = *menu.Toolbar();
    // Style 1 is the tear-off strip and style 2, checked after the drag, the full caption.
    ASSERT_EQ(t.CaptionStyle, 1);
    const int heightBefore = menu.Height();

    // Over the strip: nothing hot, the pointer is over the drag area.
    const POINT strip{menu.Width() / 2, 5};
    UserMove(menu, strip);
    UserMove(menu, strip);
    ASSERT_EQ(t.HotCommand, nullptr);
    ASSERT_TRUE(menu.OverDragArea);

    // Drag detection reads the queue: what follows the press is queued before it.
    const int cx = GetSystemMetrics(SM_CXDRAG);
    const int cy = GetSystemMetrics(SM_CYDRAG);
    // With a drag size of 4 by 4, dx = dy = 1 and beyond = 0 give the strip point plus (4, 4),
    // which must not tear. dx = 1, dy = 0 and beyond = 1 give plus (5, 0), which must.
    const POINT moved{strip.x + c.dx * (cx + c.beyond), strip.y + c.dy * (cy + c.beyond)};
    if (c.moves) PostMessageA(menu.Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(moved));
    // A move that stays within the threshold decides nothing, so the release has to be waiting
    // behind it to end the detection. A tearing case gets no release here, because its drag is
    // carried on below.
    if (!c.tears) PostMessageA(menu.Handle(), WM_LBUTTONUP, 0, At(c.moves ? moved : strip));
    // Sent, not posted: the window procedure runs directly, ahead of the messages already queued,
    // and the detection inside it then finds them in order.
    SendMessageA(menu.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(strip));

    EXPECT_TRUE(menu.Visible());
    if (!c.tears) {
        EXPECT_EQ(t.CaptionStyle, 1);
        EXPECT_EQ(menu.ParentPopup, parent);
        if (parent) {
            EXPECT_EQ(parent->SubPopup, &menu);
            EXPECT_TRUE(parent->Visible());
        }
        // No move may have been started by a plain click, or the next pointer message would go to
        // the capture window.
        EXPECT_NE(GetCapture(), CaptureWindow()->Handle());
        EXPECT_EQ(menu.Height(), heightBefore);
        return;
    }
    EXPECT_EQ(t.CaptionStyle, 2);
    EXPECT_EQ(menu.ParentPopup, nullptr);
    // Holds for each source: a bar that opened the chain must forget it, even when the torn menu
    // was two levels down.
    EXPECT_EQ(bar.SubPopup, nullptr);
    EXPECT_FALSE(bar.SubPopupOpen);
    // The transient menus it hung from closed with it; the bar stays.
    if (c.source == Source::Cascade) {
        EXPECT_FALSE(parent->Visible());
        EXPECT_EQ(parent->SubPopup, nullptr);
    }
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(menu.Height(), heightBefore + 9) << "the strip became a caption";
    EXPECT_TRUE(t.Moving);

    // The drag goes on as a move of the window through the capture window.
    ASSERT_EQ(GetCapture(), CaptureWindow()->Handle());
    // Measured after the tear, so the nine pixels gained in height and any shift made by the tear
    // itself stay out of the comparison.
    const RECT before = WindowRect(menu);
    POINT cursor;
    GetCursorPos(&cursor);
    // The real cursor and the message are given the same point, so the result is the same
    // whichever of the two the move code reads. The message needs it in client coordinates of the
    // capture window.
    SetCursorPos(cursor.x + 40, cursor.y + 25);
    POINT to{cursor.x + 40, cursor.y + 25};
    ScreenToClient(CaptureWindow()->Handle(), &to);
    SendMessageA(CaptureWindow()->Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(to));
    const RECT after = WindowRect(menu);
    EXPECT_EQ(after.left - before.left, 40) << Describe(before) << " " << Describe(after);
    EXPECT_EQ(after.top - before.top, 25) << Describe(before) << " " << Describe(after);
    SendMessageA(CaptureWindow()->Handle(), WM_LBUTTONUP, 0, At(to));
    EXPECT_NE(GetCapture(), CaptureWindow()->Handle());

    // Torn off, it no longer goes with the bar's menus.
    if (c.source != Source::Alone) {
        // The first click opens another menu of the bar and the second closes it. A menu still
        // linked to the bar would be closed along the way; a menu opened on its own never had that
        // link.
        Click(bar, Centre(bar, "&File"));
        ASSERT_TRUE(PumpUntil([&] { return Win("File Menu").Visible(); }, 2000));
        Click(bar, Centre(bar, "&File"));
        EXPECT_FALSE(Win("File Menu").Visible());
        EXPECT_TRUE(menu.Visible());
    }
}

const TearCase kTears[] = {
    {"PlainClick", Source::Bar, 0, 0, 0, false, false},
    {"MoveToTheThreshold", Source::Bar, 1, 1, 0, true, false},
    {"SidewaysPastTheThreshold", Source::Bar, 1, 0, 1, true, true},
    {"DownPastTheThreshold", Source::Bar, 0, 1, 1, true, true},
    {"CascadedPlainClick", Source::Cascade, 0, 0, 0, false, false},
    {"CascadedPastTheThreshold", Source::Cascade, 0, -1, 1, true, true},
    {"OnItsOwnPlainClick", Source::Alone, 0, 0, 0, false, false},
    {"OnItsOwnPastTheThreshold", Source::Alone, -1, 0, 1, true, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, TearOff, ::testing::ValuesIn(kTears),
                         [](const ::testing::TestParamInfo<TearCase>& p) { return std::string(p.param.name); });

// --- Edges ---------------------------------------------------------------------------------

enum class Edge { Left, Right, Top, Bottom };

struct EdgeCase {
    const char* name;
    Edge edge;
    int dy;  // the drag after the press; sideways drags go to the next narrower candidate
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class Edges : public Frame, public ::testing::WithParamInterface<EdgeCase> {};

// Starts from the widest layout, drags one edge and checks that the window snaps to another layout
// while the edge across from it stays where it was.
TEST_P(Edges, PressStartsAResizeThatKeepsTheOppositeEdge) {
    const EdgeCase& c = GetParam();
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    // The widest layout, so that there is room to snap either way.
    int width = 100000;
    int height = 0;
    // The width goes in as a proposal and comes back fitted, together with the height. The call
    // also selects t.Layout, so the bounds must be applied from these same variables.
    w.FitSize(0, 0, width, height);
    w.ApplyBounds(300, 300, width, height);
    ASSERT_EQ(t.Layout, &(*t.Layouts)[0]);
    const int W = w.Width();
    const int H = w.Height();
    // A point just inside the middle of the edge, away from the corners, where two edges would
    // compete for the press.
    const POINT at = c.edge == Edge::Left    ? POINT{1, H / 2}
                     : c.edge == Edge::Right ? POINT{W - 2, H / 2}
                     : c.edge == Edge::Top   ? POINT{W / 2, 1}
                                             : POINT{W / 2, H - 2};
    Move(w, at);
    EXPECT_EQ(t.HotCommand, nullptr);
    const bool horizontal = c.edge == Edge::Left || c.edge == Edge::Right;
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, horizontal ? IDC_SIZEWE : IDC_SIZENS));
    const RECT before = WindowRect(w);
    const tbLayout* layoutBefore = t.Layout;

    Press(w, at);
    TfrmMouse* capture = CaptureWindow();
    ASSERT_EQ(GetCapture(), capture->Handle());
    // True for the right and bottom edges, where the left or top one is the fixed side.
    EXPECT_EQ(capture->SizeFromFar, c.edge == Edge::Right || c.edge == Edge::Bottom);
    EXPECT_EQ(capture->Tracked(), &w);
    // A resize and a move share the capture window; this flag tells them apart.
    EXPECT_FALSE(t.Moving);

    // Sideways: far enough to reach the next narrower candidate.
    ASSERT_GT(t.Layouts->Count(), 1u);
    // Negative, as the target is narrower: a window 200 wide and a candidate that needs 170 with
    // its border give 170 - 2 - 200 = -32. The right edge moves by -32, the left edge by +32, and
    // both narrow the window. The top and bottom edges get no sideways movement.
    const int narrower = w.BorderWidth() + (*t.Layouts)[1].Width - 2 - W;
    const int dx = c.edge == Edge::Right ? narrower : c.edge == Edge::Left ? -narrower : 0;
    POINT cursor;
    GetCursorPos(&cursor);
    POINT to{cursor.x + dx, cursor.y + c.dy};
    SetCursorPos(to.x, to.y);
    ScreenToClient(capture->Handle(), &to);
    SendMessageA(capture->Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(to));
    SendMessageA(capture->Handle(), WM_LBUTTONUP, 0, At(to));
    EXPECT_NE(GetCapture(), capture->Handle());

    const RECT after = WindowRect(w);
    EXPECT_NE(t.Layout, layoutBefore) << "no other layout";
    // Only the sideways drags are aimed at a particular candidate. For the vertical ones it is
    // enough that the layout changed and the window grew taller.
    if (horizontal) {
        EXPECT_EQ(t.Layout, &(*t.Layouts)[1]);
    }
    // The size comes from the chosen layout and not from the pointer, so the two spare pixels of
    // the drag must not show up here.
    EXPECT_EQ(after.right - after.left, w.BorderWidth() + t.Layout->Width);
    EXPECT_EQ(after.bottom - after.top, w.TopOffset() + t.Layout->Height);
    switch (c.edge) {
        case Edge::Left: EXPECT_EQ(after.right, before.right); break;
        case Edge::Right: EXPECT_EQ(after.left, before.left); break;
        case Edge::Top: EXPECT_EQ(after.bottom, before.bottom); break;
        case Edge::Bottom: EXPECT_EQ(after.top, before.top); break;
    }
    if (horizontal) {
        EXPECT_LT(after.right - after.left, before.right - before.left);
    } else {
        EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
    }
    EXPECT_TRUE(fired.empty()) << Describe(fired);
}

// Both vertical drags enlarge the window: 40 down at the bottom edge, 40 up at the top edge.
const EdgeCase kEdges[] = {{"RightEdgeToTheLeft", Edge::Right, 0},
                           {"LeftEdgeToTheRight", Edge::Left, 0},
                           {"BottomEdgeDown", Edge::Bottom, 40},
                           {"TopEdgeUp", Edge::Top, -40}};
INSTANTIATE_TEST_SUITE_P(Cases, Edges, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<EdgeCase>& p) { return std::string(p.param.name); });

// --- Close box -----------------------------------------------------------------------------

struct CloseBoxCase {
    const char* name;
    const char* toolbar;
    bool customising;
    bool releaseInside;
    bool reacts;  // the close box arms at the press
    bool hides;
};
void PrintTo(const CloseBoxCase& c, std::ostream* os) { *os << c.name; }

class CloseBox : public Frame, public ::testing::WithParamInterface<CloseBoxCase> {};

// Presses in the box, moves off it and back where the box reacts, then releases inside or outside.
// Only a release inside, after a press that armed it, hides the window.
TEST_P(CloseBox, PressAndReleaseInsideHideTheWindow) {
    const CloseBoxCase& c = GetParam();
    TfrmTB& w = Win(c.toolbar);
    tbToolbar& t = *w.Toolbar();
    t.Customising = c.customising;
    ASSERT_TRUE(w.Visible());
    const int W = w.Width();
    // For a window 100 wide the box spans x 85 to 94 and y 6 to 17, so (90, 11) is inside it and
    // (70, 11) is on the caption to its left.
    const POINT inside{W - 10, 11};
    const POINT outside{W - 30, 11};

    Move(w, inside);
    Press(w, inside);
    EXPECT_EQ(w.CloseArmed, c.reacts);
    EXPECT_EQ(w.CloseHot, c.reacts);
    if (c.reacts) {
        const RECT box{W - 15, 6, W - 6, 17};
        // The tip area is larger than the box: for a width of 100 it runs from (84, 6) to (94,
        // 28).
        const RECT carrier{box.left - 1, box.top, box.right, box.top + 22};
        EXPECT_TRUE(SameRect(w.TipArea(), carrier)) << Describe(w.TipArea());
        EXPECT_EQ(w.TipHint(), "");
        // Off the box and back: only whether it shows pushed changes.
        Move(w, outside, MK_LBUTTON);
        EXPECT_TRUE(w.CloseArmed);
        EXPECT_FALSE(w.CloseHot);
        EXPECT_EQ(t.HotCommand, nullptr);
        Move(w, inside, MK_LBUTTON);
        EXPECT_TRUE(w.CloseHot);
    } else {
        // The press fell on the caption: it started a move, which its release ends.
        EndTracking();
    }
    Release(w, c.releaseInside ? inside : outside);
    // Needed again after the release, so that no case leaves the capture window tracking; without
    // a move in progress it has no effect.
    EndTracking();
    t.Customising = false;

    EXPECT_EQ(w.Visible(), !c.hides);
    EXPECT_FALSE(w.CloseArmed);
    EXPECT_FALSE(w.CloseHot);
    if (c.hides) {
        EXPECT_NE(GetCapture(), w.Handle());
    }
    EXPECT_TRUE(fired.empty()) << Describe(fired);
}

// The menu bar comes twice: in normal use a press at its box counts as a press on the caption,
// while with customising on the box arms and hides it.
const CloseBoxCase kCloseBoxes[] = {
    {"ReleaseInside", "File", false, true, true, true},
    {"ReleaseOutside", "File", false, false, true, false},
    {"UnclosableBar", "Menu Bar", false, true, false, false},
    {"UnclosableWhileCustomising", "Menu Bar", true, true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, CloseBox, ::testing::ValuesIn(kCloseBoxes),
                         [](const ::testing::TestParamInfo<CloseBoxCase>& p) { return std::string(p.param.name); });

// --- Removing a command and the narrowest size ----------------------------------------------

struct DelCase {
    const char* name;
    const char* caption;                  // the command under the pointer, removed
    std::vector<std::vector<const char*>> groups;  // the "File" toolbar afterwards
};
void PrintTo(const DelCase& c, std::ostream* os) { *os << c.name; }

class Del : public Frame, public ::testing::WithParamInterface<DelCase> {};

// Del takes no argument: it works on the hit group and index that the pointer move stored, so the
// move has to come first and is checked through the hot command.
TEST_P(Del, RemovesTheCommandAtTheHitAndAnEmptiedGroup) {
    const DelCase& c = GetParam();
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    const int widthBefore = w.Width();
    Move(w, Centre(w, c.caption));
    ASSERT_EQ(t.HotCommand, CommandOf(t, c.caption));
    w.Del();

    std::vector<std::vector<std::string>> got;
    for (const auto& g : *t.Groups) {
        got.emplace_back();
        for (tbCommand* command : g->Items) got.back().push_back(command->Caption);
    }
    std::vector<std::vector<std::string>> want;
    // Turned into strings so that the comparison goes by text; the character pointers would be
    // compared by address.
    for (const auto& g : c.groups) want.emplace_back(g.begin(), g.end());
    EXPECT_EQ(got, want);
    EXPECT_LT(w.Width(), widthBefore) << "not laid out again";
    EXPECT_TRUE(messages.shown.empty());
    // The catalogue keeps the command.
    bool inCatalogue = false;
    // The categories own the commands and a toolbar's groups only point to them, so a removal must
    // leave the command itself alive.
    for (const auto& category : tbm->Categories.Items)
        for (const auto& command : category->Commands) inCatalogue |= command->Caption == c.caption;
    EXPECT_TRUE(inCatalogue);
}

// The toolbar starts with three groups. Taking "&New" leaves three, while taking "Save &As.....",
// alone in its group, leaves two, with no empty group between them.
const DelCase kDels[] = {
    {"FirstOfAGroup", "&New", {{"&Open...", "&Save"}, {"Save &As....."}, {"&Print"}}},
    {"LastOfAGroup", "&Save", {{"&New", "&Open..."}, {"Save &As....."}, {"&Print"}}},
    {"OnlyOneInAGroup", "Save &As.....", {{"&New", "&Open...", "&Save"}, {"&Print"}}},
    {"LastGroup", "&Print", {{"&New", "&Open...", "&Save"}, {"Save &As....."}}},
};
INSTANTIATE_TEST_SUITE_P(Cases, Del, ::testing::ValuesIn(kDels),
                         [](const ::testing::TestParamInfo<DelCase>& p) { return std::string(p.param.name); });

TEST_F(Frame, DelWithAGroupNotOnTheToolbarChangesNothing) {
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    tbGroup foreign;
    // The hit is set by hand, since no pointer position could yield a group that is not among
    // t.Groups. An index of 0 alone must not make Del remove anything.
    t.HitGroup = &foreign;
    t.HitIndex = 0;
    const size_t groups = t.Groups->size();
    const int width = w.Width();
    w.Del();
    EXPECT_EQ(t.Groups->size(), groups);
    EXPECT_EQ(w.Width(), width);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Frame, FitSizeBelowTheNarrowestLayoutGivesTheNarrowest) {
    for (const char* name : {"File", "Formatting", "Menu Bar"}) {
        SCOPED_TRACE(name);
        TfrmTB& w = Win(name);
        tbToolbar& t = *w.Toolbar();
        ASSERT_TRUE(t.Layouts && t.Layouts->Count() > 1);
        // Candidates are ordered from widest to narrowest, so the last one is the lower limit.
        const tbLayout& narrowest = (*t.Layouts)[t.Layouts->Count() - 1];
        // Negative and zero widths can come from dragging an edge past its opposite. The last
        // value depends on the layout: a narrowest width of 60 gives 74.
        for (int proposed : {-50, 0, 1, 15 + narrowest.Width - 1}) {
            int width = proposed;
            int height = 0;
            w.FitSize(0, 0, width, height);
            EXPECT_EQ(t.Layout, &narrowest) << proposed;
            // The result has a floor of 30: a border of 12 and a layout of 10 would make 22, and
            // 30 is expected.
            EXPECT_EQ(width, std::max(30, w.BorderWidth() + narrowest.Width)) << proposed;
            EXPECT_EQ(height, w.TopOffset() + narrowest.Height) << proposed;
        }
        // The width of a window fitted to any candidate maps back to that candidate.
        for (size_t i = 0; i < t.Layouts->Count(); ++i) {
            // Without this round trip a window could change its layout when it is fitted again at
            // the size it already has. It also requires that no two candidates have the same
            // width.
            int width = w.BorderWidth() + (*t.Layouts)[i].Width;
            int height = 0;
            w.FitSize(0, 0, width, height);
            EXPECT_EQ(t.Layout, &(*t.Layouts)[i]) << "candidate " << i;
        }
    }
}

}  // namespace
}  // namespace kestrel::test
