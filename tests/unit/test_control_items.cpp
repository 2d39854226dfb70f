// The main menu bar's window-control items.
#include <gtest/gtest.h>

#include "model/toolbar.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Stands in for the real painter: it notes the buttons asked for, in order, and gives each a
// picture of its own colour, so that a test can tell from an item's picture which button it was
// painted for.
class RecordingPainter final : public CaptionButtonPainter {
public:
    std::vector<CaptionButton> painted;
    TBm Paint(CaptionButton button) override {
        painted.push_back(button);
        // The colour follows from the button's value: 0 gives 0x100000, 1 gives 0x200000 and 2
        // gives 0x300000. Adding 1 keeps the first from being black.
        return test::SolidPicture(16, 16, 0x100000u * (static_cast<Rgb>(button) + 1));
    }
};

// Three ordinary commands in a category, and a toolbar that starts without groups. A test lays out
// groups with SetGroups, calls SetControlItems and compares the outcome through Ids.
class ControlItems : public ::testing::Test {
protected:
    ControlItems() {
        tbCategory& cat = cats.Add("Menu Bar");
        for (const char* caption : {"&File", "&Edit", "&Help"}) {
            tbCommand& c = cat.Add();
            c.Caption = caption;
            // Skips the "&", so the caption "&File" gives the command "File".
            c.Command = caption + 1;
            // The address is kept while further commands are added, so Add must leave earlier
            // commands where they are.
            items.push_back(&c);
        }
        icon = test::SolidPicture(16, 16, 0x00FF00);
    }

    // Replaces all groups. The groups get pointers to the commands, not copies, so the commands
    // must outlive their use in the toolbar.
    void SetGroups(std::vector<std::vector<tbCommand*>> groups) {
        toolbar.Groups = std::make_unique<tbGroups>();
        for (auto& g : groups) {
            toolbar.Groups->push_back(std::make_unique<tbGroup>());
            toolbar.Groups->back()->Items = g;
        }
    }

    // The command names group by group, which makes a failed comparison readable. The toolbar must
    // have its groups by then.
    std::vector<std::vector<std::string>> Ids() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& g : *toolbar.Groups) {
            out.emplace_back();
            for (const tbCommand* c : g->Items) out.back().push_back(c->Command);
        }
        return out;
    }

    // Declared first and so destroyed last, after the toolbar and the list that point to its
    // commands.
    tbCategories cats;
    std::vector<tbCommand*> items;
    tbToolbar toolbar;
    TBm icon;
    RecordingPainter painter;
};

TEST_F(ControlItems, NoGroupsGetOneEmptyGroupEvenWithNothingRequested) {
    SetControlItems(toolbar, false, false, false, false, icon, nullptr);
    ASSERT_TRUE(toolbar.Groups);
    ASSERT_EQ(toolbar.Groups->size(), 1u);
    EXPECT_EQ((*toolbar.Groups)[0]->Count(), 0u);

    // The other way of having no groups: the list exists but is empty, where the fixture's toolbar
    // had no list at all.
    tbToolbar empty;
    empty.Groups = std::make_unique<tbGroups>();
    SetControlItems(empty, false, false, false, false, icon, nullptr);
    EXPECT_EQ(empty.Groups->size(), 1u);
}

TEST_F(ControlItems, EveryItemInItsPlaceAndOrder) {
    SetGroups({{items[0], items[1]}, {items[2]}});
    SetControlItems(toolbar, true, true, true, true, icon, &painter);
    EXPECT_EQ(Ids(), (std::vector<std::vector<std::string>>{{"CM_Control Menu", "File", "Edit"},
                                                            {"Help", "MM_Minimize", "MM_Maximize", "MM_Close"}}));
    // The control menu isn't painted, as it takes the icon. This check has to come before the loop
    // below, whose own calls to Paint add to the list.
    EXPECT_EQ(painter.painted,
              (std::vector<CaptionButton>{CaptionButton::Minimize, CaptionButton::Maximize, CaptionButton::Close}));
    const tbCommand& control = *(*toolbar.Groups)[0]->Items[0];
    EXPECT_EQ(control.SubToolbar, "Control Menu");
    EXPECT_EQ(control.bmap, icon);
    const tbGroup& last = *(*toolbar.Groups)[1];
    // Item 0 is "Help", so the buttons are items 1 to 3 and i - 1 gives their values 0 to 2.
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(last[i]->Command);
        EXPECT_EQ(last[i]->SubToolbar, "");
        EXPECT_EQ(last[i]->bmap, painter.Paint(static_cast<CaptionButton>(i - 1)));
    }
    for (const tbCommand* c : std::vector<const tbCommand*>{&control, last[1], last[2], last[3]}) {
        SCOPED_TRACE(c->Command);
        EXPECT_EQ(c->Caption, "");
        EXPECT_EQ(c->Category, nullptr);
        EXPECT_FALSE(c->Edit);
        EXPECT_FALSE(c->DDArrow);
        EXPECT_FALSE(c->DDSelect);
        EXPECT_FALSE(c->ShowCaption);
        EXPECT_FALSE(c->HotTrack);
        EXPECT_FALSE(c->Toggle);
    }
}

TEST_F(ControlItems, OnlyTheRequestedButtonsInTheirOrder) {
    SetGroups({{items[0]}});
    // The four flags stand for the control menu, minimize, maximize and close, in that order.
    SetControlItems(toolbar, false, false, true, true, icon, &painter);
    EXPECT_EQ(Ids(), (std::vector<std::vector<std::string>>{{"File", "MM_Maximize", "MM_Close"}}));
    // The groups aren't set up again, so this also shows that the buttons of the previous call are
    // gone.
    SetControlItems(toolbar, false, true, false, false, icon, &painter);
    EXPECT_EQ(Ids(), (std::vector<std::vector<std::string>>{{"File", "MM_Minimize"}}));
}

TEST_F(ControlItems, RepeatedCallsReplaceTheOldItems) {
    SetGroups({{items[0]}, {items[1]}});
    // Three calls must leave four control items, not twelve.
    for (int i = 0; i < 3; ++i) SetControlItems(toolbar, true, true, true, true, icon, &painter);
    EXPECT_EQ(Ids(), (std::vector<std::vector<std::string>>{{"CM_Control Menu", "File"},
                                                            {"Edit", "MM_Minimize", "MM_Maximize", "MM_Close"}}));
    EXPECT_EQ(toolbar.ControlItems.size(), 4u);
    SetControlItems(toolbar, false, false, false, false, icon, nullptr);
    EXPECT_EQ(Ids(), (std::vector<std::vector<std::string>>{{"File"}, {"Edit"}}));
    EXPECT_TRUE(toolbar.ControlItems.empty());
}

TEST_F(ControlItems, StoredItemsAreRemovedFromTheFirstAndLastGroupOnly) {
    tbCategory& stored = cats.Add("Stored");
    auto add = [&](const char* id) {
        tbCommand& c = stored.Add();
        c.Command = id;
        return &c;
    };
    // The names probe the matching: "MM_Anything" goes because it begins with "MM_", while "MM"
    // lacks the underscore and stays. "CM_Control Menu2" stays as well, so sharing the beginning
    // of the control menu's name isn't enough.
    tbCommand* control = add("CM_Control Menu");
    tbCommand* close = add("MM_Close");
    tbCommand* other = add("MM_Anything");
    tbCommand* notQuite = add("MM");
    tbCommand* longer = add("CM_Control Menu2");
    SetGroups({{control, items[0], control, longer, close},  // the first group: only CM_ items go
               {control, close},                             // a middle group: untouched
               {control, items[1], close, notQuite, other}});  // the last group: only MM_ items go
    SetControlItems(toolbar, false, false, false, false, icon, nullptr);
    EXPECT_EQ(Ids(), (std::vector<std::vector<std::string>>{{"File", "CM_Control Menu2", "MM_Close"},
                                                            {"CM_Control Menu", "MM_Close"},
                                                            {"CM_Control Menu", "Edit", "MM"}}));
    // Catalogue commands are only taken off the toolbar, never freed.
    EXPECT_EQ(stored.Count(), 5u);
    EXPECT_EQ(stored[0].Command, "CM_Control Menu");
}

TEST_F(ControlItems, SingleGroupTakesBothEnds) {
    // The one group is both first and last, so it takes the control menu in front and the buttons
    // at its end.
    SetGroups({{items[0], items[1]}});
    SetControlItems(toolbar, true, false, false, true, icon, &painter);
    EXPECT_EQ(Ids(), (std::vector<std::vector<std::string>>{{"CM_Control Menu", "File", "Edit", "MM_Close"}}));
}

TEST_F(ControlItems, WithoutPainterTheButtonsStillCome) {
    SetGroups({{items[0]}});
    SetControlItems(toolbar, false, true, true, true, icon, nullptr);
    // Stops the test if the count is wrong, as the next check reads item 3.
    ASSERT_EQ((*toolbar.Groups)[0]->Count(), 4u);
    EXPECT_EQ((*(*toolbar.Groups)[0])[3]->Command, "MM_Close");
}

}  // namespace
}  // namespace kestrel
