// The customise dialog's Commands page on the editor's manager: in designer mode new and deleted
// commands and categories, the uniqueness of captions, the property toolbars' fields (shortcut,
// edit width) and the button and edit-field states; in customise mode a catalogue that does not
// change.
#include "customise_fixture.h"

#include <algorithm>

#include "dialog_driver.h"
#include "model/shortcut.h"

namespace kestrel::test {
namespace {

class CommandsPageTest : public CustomiseTest {
protected:
    bool InDesignerMode() const override { return true; }

    // Every toolbar of the editor that shows `command`.
    std::vector<std::string> ToolbarsShowing(const tbCommand* command) {
        std::vector<std::string> names;
        for (const auto& t : tbm->Toolbars.Items)
            if (t->Contains(command)) names.push_back(t->Name);
        return names;
    }
    static bool AnyEmptyGroup(const tbToolbar& t) {
        if (!t.Groups) return false;
        for (const auto& g : *t.Groups)
            if (g->Items.empty()) return true;
        return false;
    }
};

// Ctrl+N typed while the dialog is the active window adds "New Command", then "New Command1",
// to the selected category: the dialog's own shortcut, not the editor's "New".
TEST_F(CommandsPageTest, CtrlNTwiceAddsNumberedCommands) {
    SelectCommand("Edit Menu");
    const size_t before = dialog->SelCategory->Count();
    SetForegroundWindow(dialog->Handle());
    SetFocus(dialog->lbTBECommands.Handle());
    SettleInput();
    ASSERT_EQ(GetForegroundWindow(), dialog->Handle());
    for (int i = 0; i < 2; ++i) {
        SendKey(VK_CONTROL, false);
        SendKey('N', false);
        SendKey('N', true);
        SendKey(VK_CONTROL, true);
        SettleInput();
    }
    ASSERT_EQ(dialog->SelCategory->Count(), before + 2);
    EXPECT_EQ(dialog->SelCategory->Commands[before]->Caption, "New Command");
    EXPECT_EQ(dialog->SelCategory->Commands[before + 1]->Caption, "New Command1");
    const std::vector<std::string> listed = Items(dialog->lbTBECommands);
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[listed.size() - 2], "New Command");
    EXPECT_EQ(listed.back(), "New Command1");
    // The new command is selected and shown in the property toolbar.
    EXPECT_EQ(dialog->SelCommand, dialog->SelCategory->Commands[before + 1].get());
    EXPECT_EQ(Property("CommandCaption").Text, "New Command1");
}

// A caption taken in the same category is refused; the same caption in another category is not.
TEST_F(CommandsPageTest, CaptionsAreUniqueWithinACategory) {
    SelectCommand("File Menu");
    Choose("Command Menu", "AddCommand");
    tbCommand* mine = dialog->SelCommand;
    ASSERT_NE(mine, nullptr);
    const std::string taken = dialog->SelCategory->Commands.front()->Caption;

    Type("CommandCaption", taken);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Sorry, there is already a command captioned \"" + taken + "\"");
    EXPECT_EQ(mine->Caption, "New Command");
    EXPECT_EQ(Property("CommandCaption").Text, "New Command");

    messages.shown.clear();
    const std::string elsewhere = tbm->Categories.Find("Edit Menu")->Commands.front()->Caption;
    Type("CommandCaption", elsewhere);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(mine->Caption, elsewhere);
    EXPECT_EQ(dialog->lbTBECommands.Item(dialog->lbTBECommands.ItemIndex()), elsewhere);
}

// Deleting a command takes it off every toolbar, drops the groups left empty and leaves no
// toolbar pointing at it.
TEST_F(CommandsPageTest, DeleteCommandRemovesItFromEveryToolbar) {
    // A command alone in its group on a listed toolbar.
    tbToolbar* bar = nullptr;
    tbCommand* victim = nullptr;
    for (const auto& t : tbm->Toolbars.Items) {
        if (!t->Groups || !t->Customising) continue;
        for (const auto& g : *t->Groups)
            if (g->Items.size() == 1 && !victim) {
                bar = t.get();
                victim = g->Items[0];
            }
    }
    ASSERT_NE(victim, nullptr);
    const size_t groupsBefore = bar->Groups->size();
    std::string category;
    for (const auto& c : tbm->Categories.Items)
        for (const auto& m : c->Commands)
            if (m.get() == victim) category = c->Name;
    SelectCommand(category, victim->Caption);
    ASSERT_EQ(dialog->SelCommand, victim);
    bar->HotCommand = victim;
    bar->PressedCommand = victim;
    const std::string caption = victim->Caption;

    Choose("Command Menu", "CommandDel");
    EXPECT_TRUE(messages.shown.empty());
    for (const auto& t : tbm->Toolbars.Items) {
        SCOPED_TRACE(t->Name);
        EXPECT_FALSE(AnyEmptyGroup(*t));
        EXPECT_NE(t->HotCommand, victim);
        EXPECT_NE(t->PressedCommand, victim);
        EXPECT_NE(t->EditCommand, victim);
    }
    EXPECT_EQ(bar->Groups->size(), groupsBefore - 1);
    EXPECT_EQ(IndexOf(dialog->lbTBECommands, caption), -1);
    for (const auto& m : tbm->Categories.Find(category)->Commands) EXPECT_NE(m->Caption, caption);
    // The toolbar still paints (no freed command reached).
    PumpFor(50);
    EXPECT_TRUE(errors.empty());
}

// Deleting a category asks first; "No" keeps it, "Yes" deletes it with its commands.
TEST_F(CommandsPageTest, DeleteCategoryAsksFirst) {
    SelectCommand("Formatting");
    const tbCommand* shown = tbm->Categories.Find("Formatting")->Commands.front().get();
    ASSERT_FALSE(ToolbarsShowing(shown).empty());
    {
        DialogDriver driver{{IDNO}};
        Choose("Category Menu", "CategoryDel");
        EXPECT_EQ(driver.Failure(), "");
        ASSERT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(driver.Seen()[0].caption, "Toolbars");
        EXPECT_EQ(driver.Seen()[0].text, "Are you sure you want to delete category Formatting");
    }
    EXPECT_NE(tbm->Categories.Find("Formatting"), nullptr);
    EXPECT_GE(IndexOf(dialog->lbTBECats, "Formatting"), 0);
    {
        DialogDriver driver{{IDYES}};
        Choose("Category Menu", "CategoryDel");
        EXPECT_EQ(driver.Failure(), "");
        EXPECT_EQ(driver.Seen().size(), 1u);
    }
    EXPECT_EQ(tbm->Categories.Find("Formatting"), nullptr);
    EXPECT_EQ(IndexOf(dialog->lbTBECats, "Formatting"), -1);
    for (const auto& t : tbm->Toolbars.Items) EXPECT_FALSE(AnyEmptyGroup(*t)) << t->Name;
    PumpFor(50);
}

TEST_F(CommandsPageTest, NewCategoriesAreNumbered) {
    Choose("Category Menu", "AddCategory");
    Choose("Category Menu", "AddCategory");
    EXPECT_NE(tbm->Categories.Find("New Category"), nullptr);
    EXPECT_NE(tbm->Categories.Find("New Category1"), nullptr);
    EXPECT_EQ(dialog->lbTBECats.Item(dialog->lbTBECats.ItemIndex()), "New Category1");
    EXPECT_EQ(dialog->SelCategory, tbm->Categories.Find("New Category1"));
}

// The shortcut field takes the platform's texts; what it cannot read is no shortcut.
TEST_F(CommandsPageTest, ShortcutFieldTakesThePlatformsTexts) {
    SelectCommand("Edit Menu");
    Choose("Command Menu", "AddCommand");
    tbCommand* c = dialog->SelCommand;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Property("Shortcut").Text, "(None)");
    struct Case {
        std::string typed, shown;
    };
    const Case cases[] = {
        {"Ctrl+Q", "Ctrl+Q"},
        {"Shift+F5", "Shift+F5"},
        {"junk", "(None)"},
        {"Ctrl+Alt+Del", "Ctrl+Alt+Del"},
        {"", "(None)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        Type("Shortcut", k.typed);
        EXPECT_EQ(c->Shortcut, TextToShortcut(k.typed));
        EXPECT_EQ(Property("Shortcut").Text, k.shown);
    }
    Type("Shortcut", "Ctrl+Q");
    EXPECT_NE(c->Shortcut, 0);
    EXPECT_EQ(ShortcutToText(c->Shortcut), "Ctrl+Q");
    // The drop-down of the field offers the standard texts.
    platform::StringList offered;
    dialog->tbmanDropdown("Shortcut", offered);
    EXPECT_GT(offered.Count(), 0);
    EXPECT_GE(offered.IndexOf("Ctrl+Q"), 0);
}

// The edit width takes whole numbers of pixels; anything else puts the old width back.
TEST_F(CommandsPageTest, EditWidthTakesWholeNumbersOnly) {
    SelectCommand("Edit Menu");
    Choose("Command Menu", "AddCommand");
    tbCommand* c = dialog->SelCommand;
    Choose("Command Menu", "CommandEdit", true);
    ASSERT_TRUE(c->Edit);
    const int start = c->EditWidth;
    struct Case {
        std::string typed;
        int width;
    };
    const Case cases[] = {{"abc", start}, {"120", 120}, {"12x", 120}, {"-5", 120}, {"99999", 120}, {"0", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        Type("CommandEditWidth", k.typed);
        EXPECT_EQ(c->EditWidth, k.width);
        EXPECT_EQ(Property("CommandEditWidth").Text, std::to_string(k.width));
    }
}

// Switching a command between button and edit field enables what applies to each.
TEST_F(CommandsPageTest, ButtonAndEditEnableTheirProperties) {
    SelectCommand("Edit Menu");
    Choose("Command Menu", "AddCommand");
    tbCommand* c = dialog->SelCommand;
    const std::vector<std::string> buttonOnly = {"CommandToggle", "CommandBitmap", "CommandGroupName",
                                                 "CommandSubToolbar", "Shortcut"};
    const std::vector<std::string> editOnly = {"CommandDDSelect", "CommandEditWidth", "ReadOnly"};
    const std::vector<std::string> both = {"CommandShowCaption", "CommandDDArrow"};
    for (bool edit : {true, false, true}) {
        SCOPED_TRACE(edit ? "edit field" : "button");
        Choose("Command Menu", edit ? "CommandEdit" : "CommandButton", true);
        EXPECT_EQ(c->Edit, edit);
        EXPECT_EQ(Property("CommandEdit").Down, edit);
        EXPECT_EQ(Property("CommandButton").Down, !edit);
        for (const std::string& p : buttonOnly) EXPECT_EQ(Property(p).Enabled, !edit) << p;
        for (const std::string& p : editOnly) EXPECT_EQ(Property(p).Enabled, edit) << p;
        for (const std::string& p : both) EXPECT_TRUE(Property(p).Enabled) << p;
    }
    // Choosing the kind already chosen (its toggle released) keeps it.
    Choose("Command Menu", "CommandEdit", false);
    EXPECT_TRUE(c->Edit);
    EXPECT_TRUE(Property("CommandEdit").Down);
}

// In customise mode the catalogue cannot be changed: the running program saves only the toolbars'
// arrangement, so a command made, deleted or changed here would be lost at the next start. The
// property commands are disabled, their shortcut keys and the commands themselves do nothing.
class CustomiseModeCatalogueTest : public CommandsPageTest {
protected:
    bool InDesignerMode() const override { return false; }

    // Everything of the catalogue that the dialog could change, in its stored form.
    std::string Catalogue() {
        std::string all;
        for (const auto& category : tbm->Categories.Items) {
            all += category->Name + (category->Hidden ? " hidden:" : ":");
            for (const auto& c : category->Commands)
                all += " [" + c->Caption + "|" + c->Command + "|" + c->Hint + "|" + c->GroupName + "|" + c->SubToolbar +
                       "|" + std::to_string(c->Shortcut) + "|" + std::to_string(c->EditWidth) + "|" +
                       std::to_string(c->Edit) + std::to_string(c->Toggle) + std::to_string(c->ShowCaption) +
                       std::to_string(c->DDArrow) + std::to_string(c->DDSelect) + std::to_string(c->ReadOnly) + "]";
            all += "\n";
        }
        return all;
    }
};

TEST_F(CustomiseModeCatalogueTest, ShortcutKeysOfThePropertyCommandsDoNothing) {
    ASSERT_FALSE(dialog->DesignerMode());
    SelectCommand("Edit Menu", tbm->Categories.Find("Edit Menu")->Commands.front()->Caption);
    const std::string before = Catalogue();
    const std::vector<std::string> listed = Items(dialog->lbTBECommands);
    SetForegroundWindow(dialog->Handle());
    SetFocus(dialog->lbTBECommands.Handle());
    SettleInput();
    ASSERT_EQ(GetForegroundWindow(), dialog->Handle());
    for (WORD key : {WORD('N'), WORD('B'), WORD('E'), WORD('T'), WORD('N')}) {
        SCOPED_TRACE(std::string("Ctrl+") + static_cast<char>(key));
        SendKey(VK_CONTROL, false);
        SendKey(key, false);
        SendKey(key, true);
        SendKey(VK_CONTROL, true);
        SettleInput();
        EXPECT_EQ(Catalogue(), before);
        EXPECT_EQ(Items(dialog->lbTBECommands), listed);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CustomiseModeCatalogueTest, PropertyCommandsAndFieldsChangeNothing) {
    SelectCommand("Formatting", tbm->Categories.Find("Formatting")->Commands.front()->Caption);
    ASSERT_NE(dialog->SelCommand, nullptr);
    for (const auto& category : dialog->tbman.Categories.Items) {
        if (category->Name != "Category Menu" && category->Name != "Command Menu") continue;
        for (const auto& c : category->Commands) EXPECT_FALSE(c->Enabled) << c->Command;
    }
    const std::string before = Catalogue();
    const std::vector<std::string> cats = Items(dialog->lbTBECats);
    const std::vector<std::string> commands = Items(dialog->lbTBECommands);
    for (const char* command : {"AddCommand", "CommandDel", "CommandButton", "CommandEdit", "CommandToggle",
                                "CommandDDSelect", "CommandShowCaption", "CommandDDArrow", "ReadOnly"}) {
        SCOPED_TRACE(command);
        Choose("Command Menu", command, true);
        EXPECT_EQ(Catalogue(), before);
    }
    for (const char* command : {"AddCategory", "CategoryHidden"}) {
        SCOPED_TRACE(command);
        Choose("Category Menu", command, true);
        EXPECT_EQ(Catalogue(), before);
    }
    {
        DialogDriver driver{};  // no question is asked
        Choose("Category Menu", "CategoryDel");
        EXPECT_EQ(driver.Failure(), "");
    }
    for (const char* field : {"CommandCaption", "CommandCommand", "Hint", "Shortcut", "CommandGroupName",
                              "CommandSubToolbar", "CommandEditWidth", "CategoryName"}) {
        SCOPED_TRACE(field);
        Type(field, "12");
        EXPECT_EQ(Catalogue(), before);
    }
    EXPECT_EQ(Items(dialog->lbTBECats), cats);
    EXPECT_EQ(Items(dialog->lbTBECommands), commands);
    EXPECT_TRUE(messages.shown.empty());
}

// "Selected command:" describes the command selected in the list: its caption as the toolbars
// show it with its shortcut key, its hint, and what it opens or how wide its field is.
class SelectedCommandTest : public CustomiseTest {};

TEST_F(SelectedCommandTest, DescribesTheSelectedCommand) {
    struct Case {
        std::string category, caption, text;
    };
    const Case cases[] = {
        {"File Menu", "&New", "New    Ctrl+N"},
        {"File Menu", "Save &As.....", "Save As....."},
        {"Menu Bar", "&File", "File\r\nFile Commands\r\nOpens the menu \"File Menu\""},
        {"Formatting", "Font:", "Font:\r\nFont Name\r\nAn edit field " +
                                    std::to_string(tbm->Categories.Find("Formatting")->Commands.front()->EditWidth) +
                                    " pixels wide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        SelectCommand(c.category, c.caption);
        EXPECT_EQ(dialog->mTBESelCmd.Text(), c.text);
    }
    // Nothing selected: nothing said.
    dialog->lbTBECommands.SetItemIndex(-1);
    dialog->lbTBECommandsClick();
    EXPECT_EQ(dialog->mTBESelCmd.Text(), "");
}

}  // namespace
}  // namespace kestrel::test
