// The layout engine: command widths, the factor sequence, rows and the candidate set.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "layout_fixture.h"
#include "model/layout_engine.h"
#include "model/shortcut.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::Groups;
using test::LayoutCommands;
using test::RowCommands;
using test::Sizes;
using SizeList = std::vector<std::pair<int, int>>;

// FixedTextMeasurer counts 6 for a character, so the expected widths follow from the number of
// characters left once the ampersands are gone, plus a fixed 4 that even an empty caption gets.
TEST(CaptionText, WidthIgnoresAmpersandsAndAddsFour) {
    FixedTextMeasurer canvas;
    struct Case {
        const char* text;
        int width;
    };
    // A doubled ampersand is not kept as a literal one: "&&" loses both characters and measures
    // like the empty text. "a&b&c" keeps three letters, 18 + 4 = 22.
    const Case cases[] = {{"", 4}, {"&File", 4 * 6 + 4}, {"&&", 4}, {"a&b&c", 3 * 6 + 4}, {"Ctrl+N", 6 * 6 + 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CaptionTextWidth(canvas, c.text), c.width);
    }
    // Only ampersands go; the trailing dots are part of the caption and stay.
    EXPECT_EQ(StripAmpersands("Save &As....."), "Save As.....");
}

// Width adds up parts that depend on where the command is shown. On a bar a picture takes 22, in a
// menu 19; a caption brings a gap of 4 and its own text width; an arrow adds 11. An edit field
// takes its size plus 5, and 3 separate it from its caption. For the field of 25 with an arrow
// this gives 25 + 5 + 11 = 41.
TEST(CommandWidth, ByKindAndStyle) {
    LayoutCommands make;
    tbCommand& picture = make.Button("&Bold");  // "Bold": 24 + 4 = 28 of caption text
    tbCommand& pictureCaption = make.Button("Cu&t");  // "Cut": 18 + 4 = 22
    pictureCaption.ShowCaption = true;
    tbCommand& textOnly = make.Text("E&xit");  // "Exit": 28
    tbCommand& hidden = make.Text("X");        // "X": 10
    // Text commands start with their caption shown, as the 4 + 28 of textOnly needs, so it is
    // switched off here to get a command that has neither picture nor caption on a bar.
    hidden.ShowCaption = false;
    tbCommand& sizeField = make.Edit(25, "Size:");  // "Size:": 34
    sizeField.DDArrow = true;
    tbCommand& fontField = make.Edit(100, "Font:");
    fontField.ShowCaption = true;
    tbCommand& arrowButton = make.Button("A");
    arrowButton.DDArrow = true;
    struct Case {
        const char* name;
        const tbCommand* command;
        int bar, barDocked, menu, menuDocked;
    };
    // The third column ignores ShowCaption: a menu that is not docked shows the caption of every
    // command in this table, and keeps the 19 of the picture column even for a command without a
    // picture. Docked, the same menu goes by ShowCaption again, so "nothing shown" drops from 33
    // to 0.
    const Case cases[] = {
        {"picture without caption", &picture, 22, 22, 19 + 4 + 28, 19},
        {"picture with caption", &pictureCaption, 22 + 4 + 22, 22 + 4 + 22, 19 + 4 + 22, 19 + 4 + 22},
        {"caption only", &textOnly, 4 + 28, 4 + 28, 19 + 4 + 28, 4 + 28},
        {"nothing shown", &hidden, 0, 0, 19 + 4 + 10, 0},
        {"edit with arrow, no caption", &sizeField, 41, 41, 41 + 3 + 34, 41},
        {"edit with caption", &fontField, 105 + 3 + 34, 105 + 3 + 34, 105 + 3 + 34, 105 + 3 + 34},
        {"picture with arrow", &arrowButton, 33, 33, 19 + 4 + 10 + 11, 19 + 11},
    };
    FixedTextMeasurer canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument selects the menu and the third the docked form; the four calls
        // follow the order of the columns.
        EXPECT_EQ(c.command->Width(canvas, false, false), c.bar);
        EXPECT_EQ(c.command->Width(canvas, false, true), c.barDocked);
        EXPECT_EQ(c.command->Width(canvas, true, false), c.menu);
        EXPECT_EQ(c.command->Width(canvas, true, true), c.menuDocked);
    }
}

TEST(CommandWidth, MeasuringFailureIsShownAndTheArrowStillCounts) {
    LayoutCommands make;
    tbCommand& c = make.Button("Cu&t");
    c.ShowCaption = true;
    c.DDArrow = true;
    test::CapturedDiagnostics diag;
    test::FailingMeasurer canvas;
    // The failed text counts as 0, without the 4 that a measured caption includes, while the gap
    // of 4 before it stays. With a working measurer the sum would be 22 + 4 + 22 + 11 = 59.
    EXPECT_EQ(c.Width(canvas, false, false), 22 + 4 + 11);
    // The whole list is compared, so a second message for the same call would fail too.
    EXPECT_EQ(diag.messages.shown, std::vector<std::string>{"Error getting text width"});
}

// The factor sequence, as tenths, from 1.0 to 9.0.
std::vector<int> ExpectedTenths() {
    // At 1 the sequence goes from 1.3 straight to 1.9, so there is no 14 here.
    std::vector<int> t = {10, 11, 12, 13, 19};
    // From 2 to 7 there is one more step, x.4, before the jump to x.9.
    for (int whole = 2; whole <= 7; ++whole)
        for (int tenth : {0, 1, 2, 3, 4, 9}) t.push_back(whole * 10 + tenth);
    for (int tenth : {0, 1, 2, 3, 9}) t.push_back(80 + tenth);
    t.push_back(90);
    return t;
}

TEST(LayoutFactor, StepsThroughTheThirtyTwoBitSequence) {
    const std::vector<int> tenths = ExpectedTenths();
    float factor = 1.0f;
    for (size_t i = 0; i < tenths.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + ", expected " + std::to_string(tenths[i] / 10.0));
        // Rounding to tenths tells which step of the sequence was reached; the exact comparison
        // further down then pins the stored 32-bit value. Both stop the test on failure, because a
        // wrong factor would put all later steps off as well.
        ASSERT_EQ(std::lround(static_cast<double>(factor) * 10), tenths[i]);
        // The last entry has no successor, and the expression below reads tenths[i + 1].
        if (i + 1 == tenths.size()) break;
        // The value the next step must store: a jump to x.9 from the whole part, otherwise the
        // stored value plus 0.1, each worked out in double precision and rounded to 32 bits.
        const float expected = tenths[i + 1] % 10 == 9 ? static_cast<float>(std::trunc(static_cast<double>(factor)) + 0.9)
                                                       : static_cast<float>(static_cast<double>(factor) + 0.1);
        const float next = StepFactor(factor);
        ASSERT_EQ(next, expected);
        factor = next;
    }
}

TEST(LayoutFactor, RoundingDecidesWhereTheJumpsAre) {
    // The stored x.3 lies above x.3 at 1 and from 8 on (and jumps), below it from 2 to 7 (and
    // steps on to x.4).
    std::vector<float> stored;
    float factor = 1.0f;
    // The limit lies beyond 9.0 so that all the values at 8, including the jump to 8.9, are
    // collected before the loop ends.
    while (factor < 9.5f) {
        stored.push_back(factor);
        factor = StepFactor(factor);
    }
    // Looks up the stored factor close to a decimal value. Neighbours are about 0.1 apart, so a
    // tolerance of 0.01 can match one at most. The float is widened to double and not rounded,
    // since the tests below depend on which side of the decimal value it lies.
    auto storedNear = [&](double value) {
        for (float f : stored)
            if (std::fabs(static_cast<double>(f) - value) < 0.01) return static_cast<double>(f);
        return -1.0;
    };
    EXPECT_GT(storedNear(1.3), 1.3);
    for (int whole = 2; whole <= 7; ++whole) EXPECT_LT(storedNear(whole + 0.3), whole + 0.3) << whole;
    EXPECT_GT(storedNear(8.3), 8.3);
    // The result -1.0 means that the sequence has no such value: 1.4 and 8.4 are jumped over,
    // while 7.4 exists.
    EXPECT_EQ(storedNear(1.4), -1.0);
    EXPECT_EQ(storedNear(8.4), -1.0);
    EXPECT_GT(storedNear(7.4), 0.0);
}

TEST(LayoutFactor, LayoutDividesByTheStoredFactorAndStepsIt) {
    // sum = 6 + 41 + 18 = 65; 65 / 1.3 would be 50 and let the second field join the row (half of
    // its 18 fits in 9), but the stored 1.3 is a little larger and gives 49.
    LayoutCommands make;
    // Edit fields give freely chosen widths: 36 + 5 = 41 here and 13 + 5 = 18 below.
    tbCommand& wide = make.Edit(36);
    tbCommand& narrow = make.Edit(13);
    auto groups = Groups({{&wide, &narrow}});
    FixedTextMeasurer canvas;
    // Three steps lead from 1.0 over 1.1 and 1.2 to the stored 1.3. Writing 1.3f instead could
    // miss the rounding that the steps build up, on which this test rests.
    float factor = StepFactor(StepFactor(StepFactor(1.0f)));
    tbLayout layout;
    ASSERT_TRUE(layout.Layout(canvas, *groups, factor, false, false, false));
    // With a row width of 49 the second field has 8 left, and 2 * 8 = 16 is less than its 18, so
    // it begins a new row.
    EXPECT_EQ(RowCommands(layout), (std::vector<std::vector<const tbCommand*>>{{&wide}, {&narrow}}));
    // Layout takes the factor by reference and leaves it one step further on, ready for the next
    // candidate. From 1.3 that step is the jump to 1.9.
    EXPECT_EQ(factor, StepFactor(StepFactor(StepFactor(StepFactor(1.0f)))));
    EXPECT_EQ(std::lround(static_cast<double>(factor) * 10), 19);
}

TEST(LayoutRow, ACommandJoinsWhenHalfOfItFits) {
    LayoutCommands make;
    tbCommand& a = make.Edit(5);   // 10 wide
    tbCommand& b = make.Edit(5);   // 10 wide
    tbCommand& c = make.Edit(15);  // 20 wide, begins the second group: 26 inside a row
    auto groups = Groups({{&a, &b}, {&c}});
    FixedTextMeasurer canvas;
    const CommandWidths widths = MeasureCommands(canvas, *groups, false, false);
    struct Case {
        int rowWidth;
        int placed;  // commands in the first row
        int width;
    };
    // A command joins if twice the room left is at least its width, which includes the 6 of group
    // spacing when it begins a group inside the row. A row can therefore end up wider than it was
    // asked to be: with 15 it becomes 20, with 33 it becomes 46.
    const Case cases[] = {
        {15, 2, 20},  // b: 2 * (15 - 10) = 10 >= 10
        {14, 1, 10},  // b: 8 < 10
        {33, 3, 46},  // c: 2 * (33 - 20) = 26 >= 26
        {32, 2, 20},  // c: 24 < 26
        {1, 1, 10},   // the first command always takes the row
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.rowWidth);
        int commandIndex = 0, groupIndex = 0;
        // The constructor fills the row starting from commandIndex and groupIndex and moves both
        // to the first command not placed, so rows are made by passing the same two variables
        // again.
        tbLayoutRow row(widths, false, cs.rowWidth, commandIndex, groupIndex, *groups);
        EXPECT_EQ(static_cast<int>(row.Segs.size()), cs.placed);
        EXPECT_EQ(row.Width, cs.width);
        // A segment holds a single command here: a and b belong to one group but still make two
        // segments.
        for (const tbGroupSeg& seg : row.Segs) EXPECT_EQ(seg.Start, seg.End);
        // Placing a alone stays in group 0. With b the first group is used up and the index is 1;
        // with c it is 2, one past the last group.
        const int expectedGroup = cs.placed >= 2 ? (cs.placed == 3 ? 2 : 1) : 0;
        EXPECT_EQ(groupIndex, expectedGroup);
        // The command index counts within the current group, so it is 1 after a alone and returns
        // to 0 whenever a group is finished.
        EXPECT_EQ(commandIndex, cs.placed == 1 ? 1 : 0);
    }
}

TEST(LayoutRow, MenuRowsHoldOneCommandWithoutGroupSpacing) {
    LayoutCommands make;
    tbCommand& a = make.Edit(5);
    tbCommand& b = make.Edit(5);
    auto groups = Groups({{&a}, {&b}});
    FixedTextMeasurer canvas;
    const CommandWidths widths = MeasureCommands(canvas, *groups, true, false);
    int commandIndex = 0, groupIndex = 0;
    // A width of 1000 would hold both commands, so it is the menu flag that ends the row after the
    // first.
    tbLayoutRow first(widths, true, 1000, commandIndex, groupIndex, *groups);
    EXPECT_EQ(first.Segs.size(), 1u);
    EXPECT_EQ(groupIndex, 1);
    tbLayoutRow second(widths, true, 1000, commandIndex, groupIndex, *groups);
    ASSERT_EQ(second.Segs.size(), 1u);
    // The second row begins a new group, yet its width is that of the command alone, without the 6
    // added between groups on a bar.
    EXPECT_EQ(second.Width, b.Width(canvas, true, false));
    EXPECT_EQ(groupIndex, 2);
}

TEST(LayoutCandidates, ThreeButtonsWorkedExample) {
    LayoutCommands make;
    tbCommand& a = make.Button();
    tbCommand& b = make.Button();
    tbCommand& c = make.Button();
    auto groups = Groups({{&a, &b, &c}});
    FixedTextMeasurer canvas;
    const tbLayouts layouts(canvas, *groups, false, false);
    // The widths are divided down from 6 + 3 * 22 = 72. A second button needs a row width of 33
    // and a third 55. Factor 1.3 still gives 55 and one row; 1.9 gives 37, so two and one; 2.2
    // gives 32, so one button a row. Factors that change nothing add no candidate.
    EXPECT_EQ(Sizes(layouts), (SizeList{{66, 24}, {44, 52}, {22, 80}}));
    EXPECT_EQ(RowCommands(layouts[0]), (std::vector<std::vector<const tbCommand*>>{{&a, &b, &c}}));
    EXPECT_EQ(RowCommands(layouts[1]), (std::vector<std::vector<const tbCommand*>>{{&a, &b}, {&c}}));
    EXPECT_EQ(RowCommands(layouts[2]), (std::vector<std::vector<const tbCommand*>>{{&a}, {&b}, {&c}}));
    // A row counts 28, and the total is 4 less than the sum of the rows: three rows give 84 - 4 =
    // 80.
    for (size_t i = 0; i < layouts.Count(); ++i)
        for (const tbLayoutRow& row : layouts[i].Rows()) EXPECT_EQ(row.Height, 28);
    // The lengths come from the widths of the commands in one row, 66, plus 19 horizontally and 22
    // vertically.
    EXPECT_EQ(layouts.HorzLength, 85);
    EXPECT_EQ(layouts.VertLength, 88);
}

TEST(LayoutCandidates, EqualHeightReplacesTheEarlierCandidate) {
    // Four buttons: factor 1.3 gives rows of 3 + 1 (66 x 52), factor 1.9 rows of 2 + 2 (44 x 52),
    // which takes its place.
    LayoutCommands make;
    std::vector<tbCommand*> buttons;
    // The addresses are kept while more commands are made, so LayoutCommands must not move the
    // ones it has already handed out.
    for (int i = 0; i < 4; ++i) buttons.push_back(&make.Button());
    auto groups = Groups({buttons});
    FixedTextMeasurer canvas;
    const tbLayouts layouts(canvas, *groups, false, false);
    // The sum is 6 + 88 = 94. The 66 x 52 candidate is gone from the list, since the narrower one
    // of equal height took its place. Factor 2.4 gives 39 and still two buttons a row; 2.9 gives
    // 32, too little for a second button, hence four rows: 4 * 28 - 4 = 108.
    EXPECT_EQ(Sizes(layouts), (SizeList{{88, 24}, {44, 52}, {22, 108}}));
    EXPECT_EQ(layouts.HorzLength, 88 + 19);
    EXPECT_EQ(layouts.VertLength, 88 + 22);
}

TEST(LayoutCandidates, GroupsAddSpacingAndNeighboursDifferInHeight) {
    // [22 22] [22]: sum 78, one row 22 + 22 + (6 + 22) = 72 wide.
    LayoutCommands make;
    tbCommand& a = make.Button();
    tbCommand& b = make.Button();
    tbCommand& c = make.Button();
    auto groups = Groups({{&a, &b}, {&c}});
    FixedTextMeasurer canvas;
    const tbLayouts layouts(canvas, *groups, false, false);
    // At factor 1.9 the row width is 78 / 1.9 = 41, which takes the first two buttons and leaves
    // the third for a row of its own.
    EXPECT_EQ(Sizes(layouts), (SizeList{{72, 24}, {44, 52}, {22, 80}}));
    // A group that begins a row takes no spacing.
    EXPECT_EQ(layouts[1].Rows()[1].Width, 22);
    for (size_t i = 1; i < layouts.Count(); ++i) {
        EXPECT_LT(layouts[i].Width, layouts[i - 1].Width);
        EXPECT_NE(layouts[i].Height, layouts[i - 1].Height);
    }
}

TEST(LayoutCandidates, EmptyGroupListGivesOneEmptyCandidate) {
    tbGroups none;
    FixedTextMeasurer canvas;
    const tbLayouts layouts(canvas, none, false, false);
    // The height 21 does not follow from rows, of which there are none. Since there is still one
    // candidate, index 0 can be read even for a toolbar without commands.
    EXPECT_EQ(Sizes(layouts), (SizeList{{0, 21}}));
    EXPECT_TRUE(layouts[0].Rows().empty());
    EXPECT_EQ(layouts.HorzLength, 19);
    EXPECT_EQ(layouts.VertLength, 22);
}

TEST(LayoutCandidates, EmptyGroupsTakeNoRoomAndMakeNoRow) {
    LayoutCommands make;
    tbCommand& a = make.Button();
    tbCommand& b = make.Button();
    FixedTextMeasurer canvas;
    auto plain = Groups({{&a}, {&b}});
    // Empty groups stand first, twice in a row between the others, and last, so that skipping them
    // is tested wherever a row can begin, go on or end.
    auto withEmpties = Groups({{}, {&a}, {}, {}, {&b}, {}});
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu" : "bar");
        const tbLayouts expected(canvas, *plain, menu, false);
        const tbLayouts got(canvas, *withEmpties, menu, false);
        EXPECT_EQ(Sizes(got), Sizes(expected));
        EXPECT_EQ(got.HorzLength, expected.HorzLength);
        EXPECT_EQ(got.VertLength, expected.VertLength);
        for (size_t i = 0; i < got.Count(); ++i) {
            EXPECT_EQ(RowCommands(got[i]), RowCommands(expected[i]));
            for (const tbLayoutRow& row : got[i].Rows()) {
                EXPECT_FALSE(row.Segs.empty());
                // An empty group must not leave a segment behind, as such a segment would have no
                // command to point at.
                for (const tbGroupSeg& seg : row.Segs) EXPECT_GT(seg.Group->Count(), 0u);
            }
        }
    }
    // Groups that are all empty count as no groups at all and give the same 0 x 21 candidate.
    auto onlyEmpty = Groups({{}, {}});
    const tbLayouts empty(canvas, *onlyEmpty, false, false);
    EXPECT_EQ(Sizes(empty), (SizeList{{0, 21}}));
}

TEST(LayoutCandidates, MainMenuRowsAreTallerAndMarkGroupEnds) {
    LayoutCommands make;
    tbCommand& a = make.Button();
    tbCommand& b = make.Button();
    FixedTextMeasurer canvas;
    struct Case {
        const char* name;
        std::vector<std::vector<tbCommand*>> groups;
        SizeList sizes;
    };
    // A main menu row is 23 tall and gets 10 more if a group ends in it. The 10 is added once a
    // row: in "two groups" the single row ends both and is still 33 - 4 = 29 tall.
    const Case cases[] = {
        // one row that ends its group: 23 + 10 - 4; two rows: 23 (not a group end) + 33 - 4
        {"one group", {{&a, &b}}, {{44, 29}, {22, 52}}},
        // every row ends a group: 33 + 33 - 4
        {"two groups", {{&a}, {&b}}, {{50, 29}, {22, 62}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto groups = Groups(c.groups);
        const tbLayouts layouts(canvas, *groups, false, true);
        EXPECT_EQ(Sizes(layouts), c.sizes);
    }
}

TEST(LayoutCandidates, MenuHasADockedBarAndADropDownWithShortcutColumn) {
    LayoutCommands make;
    tbCommand& newCmd = make.Button("&New");  // menu: 19 + 4 + 22 = 45
    // The modifier and the key share one value; its name "Ctrl+N" has six characters, which gives
    // the 40 checked below.
    newCmd.Shortcut = kShortcutCtrl | 'N';
    tbCommand& exitCmd = make.Text("E&xit");  // menu: 19 + 4 + 28 = 51; bar: 4 + 28 = 32
    auto groups = Groups({{&newCmd}, {&exitCmd}});
    FixedTextMeasurer canvas;
    const tbLayouts layouts(canvas, *groups, true, false);
    ASSERT_EQ(layouts.Count(), 2u);
    const int shortcut = CaptionTextWidth(canvas, "Ctrl+N");
    EXPECT_EQ(shortcut, 40);
    EXPECT_EQ(layouts.ShortcutWidth, shortcut);
    // A: as a bar, 22 + (6 + 32) in one row.
    EXPECT_EQ(layouts[0].Width, 60);
    EXPECT_EQ(layouts[0].Height, 24);
    // B: one command a row, each ending its group (19 + 10), plus the shortcut column and its gap.
    EXPECT_EQ(RowCommands(layouts[1]), (std::vector<std::vector<const tbCommand*>>{{&newCmd}, {&exitCmd}}));
    // The widest row sets the column of commands, 51 rather than 45, and the shortcut column is
    // added once for the whole candidate, not to the rows.
    EXPECT_EQ(layouts[1].Width, 51 + shortcut + kShortcutGap);
    EXPECT_EQ(layouts[1].Height, 29 + 29 - 4);
    // A menu adds 7 and 10 to the length of its docked row, where a bar adds 19 and 22.
    EXPECT_EQ(layouts.HorzLength, 60 + 7);
    EXPECT_EQ(layouts.VertLength, 60 + 10);
}

TEST(LayoutCandidates, MenuRowsSeparateOnlyAtGroupEnds) {
    LayoutCommands make;
    tbCommand& a = make.Text("a");
    tbCommand& b = make.Text("b");
    tbCommand& c = make.Text("c");
    auto groups = Groups({{&a, &b}, {&c}});
    FixedTextMeasurer canvas;
    const tbLayouts layouts(canvas, *groups, true, false);
    ASSERT_EQ(layouts.Count(), 2u);
    ASSERT_EQ(layouts[1].Rows().size(), 3u);
    // Row 0 holds a, which is not the last of its group, so it lacks the 10 for a separator that
    // the other two rows have.
    EXPECT_EQ(layouts[1].Rows()[0].Height, 19);
    EXPECT_EQ(layouts[1].Rows()[1].Height, 29);
    EXPECT_EQ(layouts[1].Rows()[2].Height, 29);
    EXPECT_EQ(layouts[1].Height, 19 + 29 + 29 - 4);
    EXPECT_EQ(layouts.ShortcutWidth, 4);  // no shortcuts: the width of an empty key name
}

TEST(LayoutCandidates, EditFieldExampleOnABarAndInAMenu) {
    LayoutCommands make;
    tbCommand& size = make.Edit(25, "Size:");
    size.DDArrow = true;
    auto groups = Groups({{&size}});
    FixedTextMeasurer canvas;
    const int sizeText = canvas.TextWidth("Size:");
    const tbLayouts bar(canvas, *groups, false, false);
    EXPECT_EQ(Sizes(bar), (SizeList{{41, 24}}));
    EXPECT_EQ(bar.HorzLength, 41 + 19);
    EXPECT_EQ(bar.VertLength, 41 - 41 + 22);  // edit fields are not shown docked vertically
    const tbLayouts menu(canvas, *groups, true, false);
    ASSERT_EQ(menu.Count(), 2u);
    EXPECT_EQ(menu[0].Width, 41);
    // TextWidth is the bare 30 of "Size:", so the 4 that belongs to a caption is added by hand: 41
    // + 3 + 30 + 4 = 78. Neither a shortcut column nor its gap is part of it.
    EXPECT_EQ(menu[1].Width, 41 + 3 + sizeText + 4);
    EXPECT_EQ(menu.ShortcutWidth, 0);  // an edit command has no shortcut column
    EXPECT_EQ(menu.HorzLength, 41 + 7);
    EXPECT_EQ(menu.VertLength, 41 - 41 + 10);
}

TEST(LayoutCandidates, MeasuringFailuresAreShownAndLayingOutGoesOn) {
    LayoutCommands make;
    tbCommand& a = make.Text("One");
    tbCommand& b = make.Button("Two");
    auto groups = Groups({{&a, &b}});
    test::CapturedDiagnostics diag;
    test::FailingMeasurer canvas;
    const tbLayouts layouts(canvas, *groups, false, false);
    ASSERT_GE(layouts.Count(), 1u);
    // The captions count as 0: the text command keeps only its gap of 4 and the button its picture
    // of 22.
    EXPECT_EQ(layouts[0].Width, 4 + 22);
    // The number of messages is left open, as it depends on how often the texts are measured; only
    // their wording is checked.
    EXPECT_FALSE(diag.messages.shown.empty());
    for (const std::string& m : diag.messages.shown) EXPECT_EQ(m, "Error getting text width");
}

TEST(BuildLayouts, ReplacesTheCandidatesAndForgetsTheCurrentOne) {
    LayoutCommands make;
    tbCommand& a = make.Button();
    tbToolbar t;
    FixedTextMeasurer canvas;
    BuildLayouts(t, canvas);
    // The toolbar had no groups, and BuildLayouts gives it an empty list, from which the single
    // empty candidate comes.
    ASSERT_TRUE(t.Groups);
    ASSERT_TRUE(t.Layouts);
    EXPECT_EQ(Sizes(*t.Layouts), (SizeList{{0, 21}}));
    // Layout points into the candidates owned by the toolbar. Building replaces them, so the
    // pointer has to be cleared or it would refer to a candidate that is gone.
    t.Layout = &(*t.Layouts)[0];
    t.Groups = Groups({{&a}});
    BuildLayouts(t, canvas);
    EXPECT_EQ(t.Layout, nullptr);
    EXPECT_EQ(Sizes(*t.Layouts), (SizeList{{22, 24}}));
    t.Menu = true;
    BuildLayouts(t, canvas);
    // The Menu flag is read when building: the same groups now give the docked bar and the
    // drop-down.
    EXPECT_EQ(t.Layouts->Count(), 2u);
}

// Building with widths measured once must give exactly what measuring anew for every candidate
// gives: every candidate, row and segment, and the lengths.
void ExpectSameLayouts(const tbLayouts& got, const tbLayouts& want) {
    EXPECT_EQ(got.HorzLength, want.HorzLength);
    EXPECT_EQ(got.VertLength, want.VertLength);
    EXPECT_EQ(got.ShortcutWidth, want.ShortcutWidth);
    // Equal sizes also mean equal counts, which the indexing below needs. A failed ASSERT leaves
    // only this helper, so a caller that loops has to ask HasFatalFailure itself.
    ASSERT_EQ(Sizes(got), Sizes(want));
    for (size_t i = 0; i < got.Count(); ++i) {
        // Rows() fills the rows of a candidate that has not been asked before, so a check of
        // unfilled rows must run ahead of this function.
        ASSERT_EQ(got[i].Rows().size(), want[i].Rows().size());
        for (size_t r = 0; r < got[i].Rows().size(); ++r) {
            const tbLayoutRow& g = got[i].Rows()[r];
            const tbLayoutRow& w = want[i].Rows()[r];
            EXPECT_EQ(g.Width, w.Width);
            EXPECT_EQ(g.Height, w.Height);
            ASSERT_EQ(g.Segs.size(), w.Segs.size());
            for (size_t s = 0; s < g.Segs.size(); ++s) {
                // Groups are compared by address, so both sets must have been built from the same
                // group list.
                EXPECT_EQ(g.Segs[s].Group, w.Segs[s].Group);
                EXPECT_EQ(g.Segs[s].Start, w.Segs[s].Start);
                EXPECT_EQ(g.Segs[s].End, w.Segs[s].End);
            }
        }
    }
}

// Visiting a candidate's rows gives the rows `want` holds, whether `got` has filled its rows yet
// or not (and visiting does not fill them).
void ExpectRowsVisitedAsHeld(const tbLayouts& got, const tbLayouts& want) {
    ASSERT_EQ(got.Count(), want.Count());
    for (size_t i = 0; i < got.Count(); ++i) {
        size_t r = 0;
        // A failed ASSERT in here ends only the call for the current row; the visit goes on with
        // the next. The bound on r catches rows too many, and the comparison after the visit
        // catches rows missing.
        got[i].ForEachRow([&](const tbGroupSeg* segs, size_t count, int width, int height) {
            ASSERT_LT(r, want[i].Rows().size());
            const tbLayoutRow& w = want[i].Rows()[r++];
            EXPECT_EQ(width, w.Width);
            EXPECT_EQ(height, w.Height);
            ASSERT_EQ(count, w.Segs.size());
            for (size_t s = 0; s < count; ++s) {
                EXPECT_EQ(segs[s].Group, w.Segs[s].Group);
                EXPECT_EQ(segs[s].Start, w.Segs[s].Start);
                EXPECT_EQ(segs[s].End, w.Segs[s].End);
            }
        });
        EXPECT_EQ(r, want[i].Rows().size()) << "candidate " << i;
    }
}

// A candidate's rows are filled when first asked for; they must be the rows of the commands and
// widths as measured, even when the groups and captions have changed since (until the candidates
// are built again, they describe the toolbar as it was).
TEST(LayoutCandidates, RowsFilledLaterAreThoseOfTheCommandsAsMeasured) {
    LayoutCommands make;
    tbCommand& a = make.Text("aaaa");
    tbCommand& b = make.Button();
    tbCommand& c = make.Button();
    tbCommand& d = make.Text("dd");
    const auto groups = Groups({{&a, &b}, {&c, &d}});
    FixedTextMeasurer canvas;
    // Measuring per candidate provides the reference, and both sets are built before anything
    // changes.
    const tbLayouts eager(canvas, *groups, false, false, MeasureMode::PerCandidate);
    const tbLayouts later(canvas, *groups, false, false);
    (*groups)[0]->Items.push_back(&d);
    (*groups)[1]->Items.erase((*groups)[1]->Items.begin());
    // The groups have been altered too, so rows worked out from the live commands would now differ
    // in segments and widths.
    a.Caption = "a much longer caption";
    ExpectSameLayouts(later, eager);
}

TEST(LayoutCandidates, MeasuringOnceMatchesMeasuringPerCandidate) {
    // The fixed seed makes the rounds the same in every run, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 random(20240611);
    LayoutCommands make;
    FixedTextMeasurer canvas;
    for (int round = 0; round < 660; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::vector<tbCommand*>> chosen;
        // Rounds 200 to 239 make long toolbars: hundreds of candidates, most of them skipped. Half
        // of those have no command of width 0. Rounds 240 to 259 have edit fields of a width
        // below zero, which rows are measured another way for. The last rounds make short
        // toolbars of narrow edit fields among many commands of width 0, so that rows begin with
        // those and row widths meet the commands' widths exactly.
        const bool large = round >= 200 && round < 240;
        const bool noneEmpty = large && round % 2 == 0;
        const bool negative = round >= 240 && round < 260;
        const bool sparse = round >= 260;
        if (sparse) {
            const int groupCount = 1 + static_cast<int>(random() % 4);
            for (int g = 0; g < groupCount; ++g) {
                chosen.emplace_back();
                const int n = 1 + static_cast<int>(random() % 8);
                for (int i = 0; i < n; ++i) {
                    // With the caption off, a text command is 0 wide on a bar, and an edit field
                    // of 0 to 19 is 5 to 24 wide.
                    tbCommand& c = random() % 2 ? make.Edit(static_cast<int>(random() % 20)) : make.Text("t");
                    c.ShowCaption = false;
                    chosen.back().push_back(&c);
                }
            }
            auto groups = Groups(chosen);
            const tbLayouts once(canvas, *groups, false, false, MeasureMode::Once);
            const tbLayouts each(canvas, *groups, false, false, MeasureMode::PerCandidate);
            // This comes before ExpectSameLayouts because that one fills the rows, and visiting is
            // to be tested on candidates whose rows are still open.
            ExpectRowsVisitedAsHeld(once, each);
            ExpectSameLayouts(once, each);
            // Without this return, a fatal failure in a helper would be followed by those of the
            // remaining rounds.
            if (HasFatalFailure()) return;
            continue;
        }
        const int groupCount = static_cast<int>(random() % (large ? 16 : 5));
        for (int g = 0; g < groupCount; ++g) {
            chosen.emplace_back();
            const int n = static_cast<int>(random() % (large ? 13 : 7));  // empty groups too
            for (int i = 0; i < n; ++i) {
                tbCommand* c = nullptr;
                switch (random() % 3) {
                    case 0: c = &make.Button(std::string(random() % 9, 'x')); break;
                    case 1:
                        // In the negative rounds the size runs from -60 to 59, so widths below
                        // zero and ordinary ones are mixed in one toolbar.
                        c = &make.Edit(static_cast<int>(random() % 120) - (negative ? 60 : 0),
                                       std::string(random() % 6, 'e'));
                        break;
                    default: c = &make.Text(std::string(1 + random() % 12, 't')); break;
                }
                // A shown caption gives any of the three kinds a width, which is how noneEmpty
                // keeps commands of width 0 out. The random number is drawn first either way.
                c->ShowCaption = random() % 2 == 0 || noneEmpty;
                c->DDArrow = random() % 4 == 0;
                c->Shortcut = random() % 3 == 0 ? static_cast<uint16_t>(kShortcutCtrl | ('A' + random() % 26)) : 0;
                chosen.back().push_back(c);
            }
        }
        auto groups = Groups(chosen);
        const bool menu = random() % 4 == 0;
        // A toolbar is made a menu or a main menu, not both.
        const bool mainMenu = !menu && random() % 3 == 0;
        const tbLayouts once(canvas, *groups, menu, mainMenu, MeasureMode::Once);
        const tbLayouts each(canvas, *groups, menu, mainMenu, MeasureMode::PerCandidate);
        ExpectRowsVisitedAsHeld(once, each);  // rows not filled yet
        ExpectSameLayouts(once, each);
        ExpectRowsVisitedAsHeld(once, each);  // rows filled
        if (HasFatalFailure()) return;
        // Widest first, each narrower than the one before and of another height.
        for (size_t i = 1; i < once.Count(); ++i) {
            // The two candidates of a menu are a docked bar and a drop-down, not steps of one
            // sequence, so neither width nor height has an order there.
            if (menu) break;
            EXPECT_LT(once[i].Width, once[i - 1].Width);
            EXPECT_NE(once[i].Height, once[i - 1].Height);
        }
    }
}

}  // namespace
}  // namespace kestrel
