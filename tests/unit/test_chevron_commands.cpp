// The commands a dock area cuts off a docked toolbar, which its chevron offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout_fixture.h"
#include "model/chevron_commands.h"
#include "model/layout_engine.h"

namespace kestrel {
namespace {

// The cut commands by caption, a "|" between groups.
std::vector<std::string> Captions(const std::vector<CutGroup>& cut) {
    std::vector<std::string> out;
    for (const CutGroup& g : cut) {
        if (!out.empty()) out.push_back("|");
        for (const tbCommand* c : g.commands) out.push_back(c->Caption);
    }
    return out;
}

TEST(ChevronCommands, ThoseEndingPastTheChevronsStartInGroups) {
    // Docked: 22-pixel buttons in groups {1, 2} {3} after the grip: [16, 38) [38, 60), the
    // separator, [66, 88).
    FixedTextMeasurer canvas;
    test::LayoutCommands make;
    tbToolbar t;
    t.Groups = test::Groups({{&make.Button("1"), &make.Button("2")}, {&make.Button("3")}});
    BuildLayouts(t, canvas);
    t.Layout = &(*t.Layouts)[0];  // as the toolbar's window chose it
    t.Docked = true;
    struct Case {
        int limit;
        std::vector<std::string> cut;
    };
    const Case cases[] = {
        {88, {}},
        {87, {"3"}},
        {60, {"3"}},
        {59, {"2", "|", "3"}},
        {37, {"1", "2", "|", "3"}},
        {0, {"1", "2", "|", "3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Captions(CommandsPastTheCut(t, canvas, c.limit)), c.cut) << c.limit;
}

TEST(ChevronCommands, AVerticalBarListsNoEditFields) {
    FixedTextMeasurer canvas;
    test::LayoutCommands make;
    tbToolbar t;
    t.Groups = test::Groups({{&make.Edit(40, "Field"), &make.Button("1")}, {&make.Button("2")}});
    BuildLayouts(t, canvas);
    t.Layout = &(*t.Layouts)[0];  // as the toolbar's window chose it
    t.Docked = true;
    EXPECT_EQ(Captions(CommandsPastTheCut(t, canvas, 0)), (std::vector<std::string>{"Field", "1", "|", "2"}));
    t.Vertical = true;
    EXPECT_EQ(Captions(CommandsPastTheCut(t, canvas, 0)), (std::vector<std::string>{"1", "|", "2"}));
    // Without the field the vertical bar's cells are [16, 38), the separator, [44, 66).
    EXPECT_EQ(Captions(CommandsPastTheCut(t, canvas, 43)), (std::vector<std::string>{"2"}));
}

TEST(ChevronCommands, NoneWithoutALayout) {
    FixedTextMeasurer canvas;
    tbToolbar t;
    EXPECT_TRUE(CommandsPastTheCut(t, canvas, 0).empty());
}

}  // namespace
}  // namespace kestrel
