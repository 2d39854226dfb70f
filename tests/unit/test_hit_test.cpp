// The hit test: which command of a toolbar lies under a point, and what it reports besides.
#include <gtest/gtest.h>

#include "layout_fixture.h"
#include "model/hit_test.h"
#include "model/layout_engine.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::Groups;
using test::LayoutCommands;
using test::RowCommands;

// Three toolbars over the same kinds of command, each in the form the hit test reads:
//  - a floating bar with a caption (style 2): groups {A, B} {C} of 22-pixel buttons in one row
//    28 high starting at y 21 (caption 19 + 2) and x 6: A [6,28) B [28,50) separator [50,56)
//    C [56,78); the narrowest candidate (three rows) is kept aside for the docked case;
//  - the same bar docked: the first candidate whatever Layout says, rows from y 1 and x 15:
//    A [15,37) B [37,59) separator [59,65) C [65,87); as a vertical bar its edit field is
//    skipped;
//  - a drop-down menu (style 0) of groups {One, Two} {Three}: items 19 + 4 + 18 + 4 = 45 wide
//    from x 3 in rows from y 4 (caption 4 + 0): One [4,23) Two [23,52) (it ends its group, so
//    its row has 10 more for the separator line) Three [52,81).
enum class Kind { Bar, Docked, VerticalDocked, Menu };

struct HitCase {
    const char* name;
    Kind kind;
    int x, y;
    bool acceptNearest;
    const char* command;  // caption of the expected command; none when nullptr
    int px, py;           // the point afterwards (only with a command)
    bool beyond;          // HitBeyond afterwards
    int group, index;     // HitGroup (as index into Groups) and HitIndex (only with a command)
};

class HitTest : public ::testing::TestWithParam<HitCase> {
protected:
    void SetUp() override {
        const HitCase& c = GetParam();
        if (c.kind == Kind::Menu) {
            tbCommand* one = &make.Text("One");
            tbCommand* two = &make.Text("Two");
            tbCommand* three = &make.Text("Thr");  // as wide as the others
            toolbar.Groups = Groups({{one, two}, {three}});
            toolbar.Menu = true;
            toolbar.CaptionStyle = 0;
            BuildLayouts(toolbar, canvas);
            toolbar.Layout = &(*toolbar.Layouts)[1];
            return;
        }
        std::vector<tbCommand*> first;
        if (c.kind == Kind::VerticalDocked) {
            // Not shown on a vertical bar, so not counted by its hit test either.
            first.push_back(&make.Edit(40, "Field"));
        }
        first.push_back(&make.Button("A"));
        first.push_back(&make.Button("B"));
        toolbar.Groups = Groups({first, {&make.Button("C")}});
        toolbar.CaptionStyle = 2;
        BuildLayouts(toolbar, canvas);
        ASSERT_GE(toolbar.Layouts->Count(), 2u);
        ASSERT_EQ((*toolbar.Layouts)[0].Rows().size(), 1u);
        if (c.kind == Kind::Bar) {
            toolbar.Layout = &(*toolbar.Layouts)[0];
        } else {
            toolbar.Docked = true;
            toolbar.Vertical = c.kind == Kind::VerticalDocked;
            // A docked toolbar never reads Layout: it stays at the narrowest candidate here.
            toolbar.Layout = &(*toolbar.Layouts)[toolbar.Layouts->Count() - 1];
            ASSERT_GT(toolbar.Layout->Rows().size(), 1u);
        }
    }

    FixedTextMeasurer canvas;
    LayoutCommands make;
    tbToolbar toolbar;
};

TEST_P(HitTest, FindsTheCommandAndReportsWhereItIs) {
    const HitCase& c = GetParam();
    // Left over from an earlier hit test: each one starts afresh.
    toolbar.HitBeyond = !c.beyond;
    toolbar.HitGroup = nullptr;
    toolbar.HitIndex = -1;
    Point p{c.x, c.y};
    tbCommand* got = CommandFromPoint(toolbar, canvas, p, c.acceptNearest);
    EXPECT_EQ(toolbar.HitBeyond, c.beyond);
    if (!c.command) {
        EXPECT_EQ(got, nullptr) << "found " << got->Caption;
        return;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Caption, c.command);
    EXPECT_EQ(p.x, c.px);
    EXPECT_EQ(p.y, c.py);
    ASSERT_LT(static_cast<size_t>(c.group), toolbar.Groups->size());
    EXPECT_EQ(toolbar.HitGroup, (*toolbar.Groups)[static_cast<size_t>(c.group)].get());
    EXPECT_EQ(toolbar.HitIndex, c.index);
}

const HitCase kHitCases[] = {
    // Floating bar.
    {"AboveTheFirstRow", Kind::Bar, 10, 21, false, nullptr, 0, 0, false, 0, 0},
    {"FirstRowStartsOnePixelBelowTheTopOffset", Kind::Bar, 10, 22, false, "A", 7, 22, false, 0, 0},
    {"LastPixelOfACommand", Kind::Bar, 27, 30, false, "A", 7, 22, false, 0, 0},
    {"RightEndBelongsToTheNextCommand", Kind::Bar, 28, 30, false, "B", 29, 22, false, 0, 1},
    {"SeparatorGap", Kind::Bar, 52, 30, false, nullptr, 0, 0, false, 0, 0},
    {"SeparatorGapNearest", Kind::Bar, 52, 30, true, "B", 29, 22, true, 0, 1},
    {"FirstCommandAfterTheSeparator", Kind::Bar, 56, 30, false, "C", 57, 22, false, 1, 0},
    {"LeftOfTheRowStart", Kind::Bar, 5, 30, false, nullptr, 0, 0, false, 0, 0},
    {"LeftOfTheRowStartNearest", Kind::Bar, 5, 30, true, nullptr, 0, 0, false, 0, 0},
    {"RowStart", Kind::Bar, 6, 30, false, "A", 7, 22, false, 0, 0},
    {"PastTheRowEnd", Kind::Bar, 80, 30, false, nullptr, 0, 0, false, 0, 0},
    {"PastTheRowEndNearest", Kind::Bar, 80, 30, true, "C", 57, 22, true, 1, 0},
    {"LowestPixelOfTheButtons", Kind::Bar, 10, 46, false, "A", 7, 22, false, 0, 0},
    {"GapUnderTheRow", Kind::Bar, 10, 47, false, nullptr, 0, 0, false, 0, 0},
    {"GapUnderTheRowNearest", Kind::Bar, 10, 47, true, "A", 7, 22, true, 0, 0},
    {"GapUnderTheRowNearestPastTheEnd", Kind::Bar, 90, 49, true, "C", 57, 22, true, 1, 0},
    {"BelowEveryRow", Kind::Bar, 10, 50, false, nullptr, 0, 0, true, 0, 0},
    {"BelowEveryRowNearest", Kind::Bar, 10, 50, true, nullptr, 0, 0, true, 0, 0},
    // Docked: the first candidate, the grip before the first command.
    {"DockedAboveTheRow", Kind::Docked, 20, 1, false, nullptr, 0, 0, false, 0, 0},
    {"DockedFirstRow", Kind::Docked, 20, 2, false, "A", 16, 2, false, 0, 0},
    {"DockedOnTheGrip", Kind::Docked, 14, 10, false, nullptr, 0, 0, false, 0, 0},
    {"DockedLeftEdgeIs15", Kind::Docked, 15, 10, false, "A", 16, 2, false, 0, 0},
    {"DockedUsesTheFirstCandidate", Kind::Docked, 66, 10, false, "C", 66, 2, false, 1, 0},
    {"DockedSeparatorNearestHasNoExtraPixel", Kind::Docked, 60, 10, true, "B", 37, 2, true, 0, 1},
    {"VerticalSkipsEditFields", Kind::VerticalDocked, 15, 10, false, "A", 16, 2, false, 0, 1},
    // Drop-down menu: nearest is on, as the menus ask for it.
    {"MenuAboveTheFirstRow", Kind::Menu, 10, 4, true, nullptr, 0, 0, false, 0, 0},
    {"MenuFirstRow", Kind::Menu, 10, 5, true, "One", 4, 5, false, 0, 0},
    {"MenuLeftOfTheItems", Kind::Menu, 2, 5, true, nullptr, 0, 0, false, 0, 0},
    {"MenuSecondRow", Kind::Menu, 10, 24, true, "Two", 4, 24, false, 0, 1},
    {"MenuSeparatorLineUnderAGroup", Kind::Menu, 10, 44, false, nullptr, 0, 0, false, 0, 0},
    {"MenuSeparatorLineUnderAGroupNearest", Kind::Menu, 10, 44, true, "Two", 4, 24, true, 0, 1},
    {"MenuPastTheItemNearestIsNotBeyond", Kind::Menu, 200, 5, true, "One", 4, 5, false, 0, 0},
    {"MenuAfterTheSeparatorLine", Kind::Menu, 10, 53, true, "Thr", 4, 53, false, 1, 0},
    {"MenuBelowEveryRow", Kind::Menu, 10, 82, true, nullptr, 0, 0, true, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, HitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& param) { return std::string(param.param.name); });

// The widths and rows the table is worked out from.
TEST(HitTestGeometry, TheToolbarsAreAsTheTableAssumes) {
    FixedTextMeasurer canvas;
    LayoutCommands make;
    tbCommand& a = make.Button("A");
    EXPECT_EQ(a.Width(canvas, false, false), 22);
    EXPECT_EQ(a.Width(canvas, false, true), 22);
    EXPECT_EQ(make.Text("One").Width(canvas, true, false), 45);
    tbToolbar menu;
    tbCommand* items[] = {&make.Text("One"), &make.Text("Two"), &make.Text("Thr")};
    menu.Groups = Groups({{items[0], items[1]}, {items[2]}});
    menu.Menu = true;
    BuildLayouts(menu, canvas);
    ASSERT_EQ(menu.Layouts->Count(), 2u);
    const tbLayout& column = (*menu.Layouts)[1];
    ASSERT_EQ(RowCommands(column).size(), 3u);
    EXPECT_EQ(column.Rows()[0].Height, 19);
    EXPECT_EQ(column.Rows()[1].Height, 29);
    EXPECT_EQ(column.Rows()[2].Height, 29);
}

}  // namespace
}  // namespace kestrel
