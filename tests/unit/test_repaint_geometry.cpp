// The rectangles a single-command repaint invalidates, worked out by hand for each kind of toolbar.
#include <gtest/gtest.h>

#include "layout_fixture.h"
#include "model/repaint_geometry.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::Groups;
using Rects = std::vector<Rect>;

TEST(CaptionHeight, ByStyleAndWhileCustomising) {
    struct Case {
        uint8_t style;
        bool customising;
        int height;
    };
    const Case cases[] = {{0, false, 4}, {1, false, 10}, {2, false, 19}, {0, true, 19}, {1, true, 19}, {2, true, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + (c.customising ? " customising" : ""));
        tbToolbar t;
        t.CaptionStyle = c.style;
        t.Customising = c.customising;
        EXPECT_EQ(CaptionHeight(t), c.height);
    }
}

// a and b: pictures without caption (22 on a bar, 19 + 4 + caption in a menu); e: an edit field
// 25 wide on a bar.
class CommandRectsTest : public ::testing::Test {
protected:
    CommandRectsTest()
        : a(make.Button("&A")),  // menu: 19 + 4 + (6 + 4) = 33
          b(make.Button("Bb")),  // menu: 19 + 4 + (12 + 4) = 39
          e(make.Edit(20, "C"))  // bar: 25; menu: 25 + 3 + (6 + 4) = 38
    {}

    void Build(std::vector<std::vector<tbCommand*>> groups, bool menu) {
        t.Groups = Groups(groups);
        t.Menu = menu;
        BuildLayouts(t, canvas);
    }

    test::LayoutCommands make;
    tbCommand& a;
    tbCommand& b;
    tbCommand& e;
    tbToolbar t;
    FixedTextMeasurer canvas;
};

TEST_F(CommandRectsTest, FloatingBarOneRow) {
    Build({{&a, &b}, {&e}}, false);
    t.CaptionStyle = 2;
    t.Layout = &(*t.Layouts)[0];
    // y = 19 + 2; x from 6; the second group starts 6 further on; rows 28 high.
    EXPECT_EQ(CommandRects(t, &a, canvas), (Rects{{6, 21, 29, 50}}));
    EXPECT_EQ(CommandRects(t, &b, canvas), (Rects{{28, 21, 51, 50}}));
    EXPECT_EQ(CommandRects(t, &e, canvas), (Rects{{56, 21, 82, 50}}));
}

TEST_F(CommandRectsTest, FloatingBarInTheCurrentCandidate) {
    Build({{&a, &b}, {&e}}, false);
    ASSERT_GE(t.Layouts->Count(), 2u);
    t.CaptionStyle = 1;
    t.Layout = &(*t.Layouts)[1];  // rows [a b] [e]
    ASSERT_EQ(test::RowCommands(*t.Layout), (std::vector<std::vector<const tbCommand*>>{{&a, &b}, {&e}}));
    // y = 10 + 2; the group that begins the second row takes no spacing.
    EXPECT_EQ(CommandRects(t, &b, canvas), (Rects{{28, 12, 51, 41}}));
    EXPECT_EQ(CommandRects(t, &e, canvas), (Rects{{6, 40, 32, 69}}));
}

TEST_F(CommandRectsTest, FloatingMenu) {
    Build({{&a, &b}, {&e}}, true);
    t.CaptionStyle = 0;
    t.Layout = &(*t.Layouts)[1];  // the drop-down
    // x from 3, y = 4 (no extra 2 for a menu); rows 19, then 29 at each group end.
    EXPECT_EQ(CommandRects(t, &a, canvas), (Rects{{3, 4, 37, 24}}));
    EXPECT_EQ(CommandRects(t, &b, canvas), (Rects{{3, 23, 43, 53}}));
    EXPECT_EQ(CommandRects(t, &e, canvas), (Rects{{3, 52, 42, 82}}));
}

TEST_F(CommandRectsTest, FloatingMenuWhileCustomising) {
    Build({{&a, &b}, {&e}}, true);
    t.CaptionStyle = 0;
    t.Customising = true;
    t.Layout = &(*t.Layouts)[1];
    EXPECT_EQ(CommandRects(t, &a, canvas), (Rects{{3, 19, 37, 39}}));
}

TEST_F(CommandRectsTest, DockedHorizontalUsesTheFirstCandidateOffsetByItsRect) {
    Build({{&a, &b}, {&e}}, false);
    t.Docked = true;
    t.DockRect = {100, 50, 300, 78};
    t.Layout = t.Layouts->Items.back().get();  // the narrowest candidate: not used when docked
    // x from 15, y = 1, whatever the current candidate.
    EXPECT_EQ(CommandRects(t, &a, canvas), (Rects{{115, 51, 138, 80}}));
    EXPECT_EQ(CommandRects(t, &b, canvas), (Rects{{137, 51, 160, 80}}));
    EXPECT_EQ(CommandRects(t, &e, canvas), (Rects{{165, 51, 191, 80}}));
}

TEST_F(CommandRectsTest, DockedVerticalSkipsEditFieldsAndSwapsAxes) {
    Build({{&a, &e, &b}, {&a}}, false);
    t.Docked = true;
    t.Vertical = true;
    t.DockRect = {100, 50, 128, 300};
    // Along the bar: a at 15, the edit field takes no room, b at 37, the second a at 59 + 6.
    // Across: (y, x, y + 28, x + w + 1).
    EXPECT_EQ(CommandRects(t, &a, canvas), (Rects{{101, 65, 129, 88}, {101, 115, 129, 138}}));
    EXPECT_EQ(CommandRects(t, &b, canvas), (Rects{{101, 87, 129, 110}}));
    EXPECT_TRUE(CommandRects(t, &e, canvas).empty());
    t.Vertical = false;
    // Horizontal, the edit field takes its 25: b at 15 + 22 + 25.
    EXPECT_EQ(CommandRects(t, &b, canvas), (Rects{{162, 51, 185, 80}}));
}

TEST_F(CommandRectsTest, EveryOccurrenceAndNoneWithoutALayout) {
    Build({{&a, &b, &a}, {&a}}, false);
    EXPECT_TRUE(CommandRects(t, &a, canvas).empty());  // floating without a current candidate
    t.Layout = &(*t.Layouts)[0];
    t.CaptionStyle = 2;
    EXPECT_EQ(CommandRects(t, &a, canvas), (Rects{{6, 21, 29, 50}, {50, 21, 73, 50}, {78, 21, 101, 50}}));
    EXPECT_TRUE(CommandRects(t, &e, canvas).empty());
    t.Docked = true;
    t.Layouts.reset();
    EXPECT_TRUE(CommandRects(t, &a, canvas).empty());
}

}  // namespace
}  // namespace kestrel
