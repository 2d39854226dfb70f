// The font name and size fields: what typing into them does to the text and what they show
// afterwards, and the values their drop-down lists offer.
#include "editor_fixture.h"
#include "platform/edit.h"
#include "platform/list_box.h"
#include "platform/string_list.h"
#include "toolbar/drop_down_window.h"
#include "toolbar/edit_field.h"

namespace kestrel::test {
namespace {

using FontFields = EditorTest;

// The manager raises OnEditChanged when a field's text was changed; the editor's handler is
// reached through that event.
void TypeInto(TToolbarManager& tbm, const std::string& command, const std::string& text) {
    ASSERT_TRUE(tbm.OnEditChanged);
    tbm.OnEditChanged(&tbm, "Formatting", command, StateOf(tbm, command).text, text);
}

TEST_F(FontFields, SizeFieldTakesWholeNumbersAndOtherwiseTen) {
    const struct {
        const char* typed;
        int size;           // of the selection afterwards
        const char* shown;  // in the field afterwards
    } cases[] = {
        {"abc", 10, "10"}, {"14", 14, "14"}, {"", 10, "10"},    {"12.5", 10, "10"}, {" 9", 9, "9"},
        {"72", 72, "72"},  {"+16", 16, "16"}, {"16pt", 10, "10"}, {"8", 8, "8"},     {"1e2", 10, "10"},
    };
    Document("sized words", "Arial", 11);
    for (const auto& c : cases) {
        Select(0, 5);
        TypeInto(*tbm, "FontSize", c.typed);
        EXPECT_EQ(edit->SelAttributes().Size, c.size) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(StateOf(*tbm, "FontSize").text, c.shown) << "typed \"" << c.typed << "\"";
        // Only the selection changes.
        Select(6, 5);
        EXPECT_EQ(edit->SelAttributes().Size, 11) << "typed \"" << c.typed << "\"";
    }
}

// Sizes the control does not take: the field shows what the text really has, and nothing
// breaks on the way.
TEST_F(FontFields, SizeFieldShowsWhatTheControlAccepted) {
    const char* const typed[] = {"0", "-3", "2147483647", "-2147483648", "99999", "2147483648"};
    Document("sized words", "Arial", 11);
    for (const char* t : typed) {
        Select(0, 5);
        TypeInto(*tbm, "FontSize", t);
        EXPECT_EQ(StateOf(*tbm, "FontSize").text, std::to_string(edit->SelAttributes().Size)) << "typed " << t;
    }
}

TEST_F(FontFields, NameFieldShowsTheFaceTheTextReallyHas) {
    const std::string longName = "An Exceedingly Long Face Name That Goes On";  // 42 characters
    const struct {
        std::string typed;
        std::string face;  // of the selection afterwards, also shown in the field
    } cases[] = {
        {"Times New Roman", "Times New Roman"},
        {"Courier New", "Courier New"},
        {"No Such Face 123", "No Such Face 123"},  // the control keeps the name it was given
        {longName, longName.substr(0, 31)},
        {"Arial", "Arial"},
    };
    Document("named words", "Arial", 10);
    for (const auto& c : cases) {
        Select(0, 5);
        TypeInto(*tbm, "FontName", c.typed);
        EXPECT_EQ(edit->SelAttributes().Name, c.face) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(StateOf(*tbm, "FontName").text, edit->SelAttributes().Name) << "typed \"" << c.typed << "\"";
        Select(6, 5);
        EXPECT_EQ(edit->SelAttributes().Name, "Arial") << "typed \"" << c.typed << "\": only the selection";
    }
}

TEST_F(FontFields, OtherFieldsAreIgnored) {
    Document("quiet", "Arial", 10);
    Select(0, 5);
    const std::string before = edit->StreamOut(platform::TextFormat::RichText);
    const auto states = AllStates(*tbm);
    for (const char* command : {"fontsize", "FontSize ", "Bold", "Font", ""}) {
        tbm->OnEditChanged(tbm, "Formatting", command, "", "20");
        EXPECT_EQ(edit->StreamOut(platform::TextFormat::RichText), before) << command;
        EXPECT_EQ(AllStates(*tbm), states) << command;
    }
}

TEST_F(FontFields, LoadedPushesTheEditorsInitialState) {
    // A new editor: the manager's load and the window's start have both pushed their state.
    EXPECT_TRUE(StateOf(*tbm, "WordWrap").down);
    EXPECT_FALSE(StateOf(*tbm, "ReadOnly").down);
    EXPECT_EQ(StateOf(*tbm, "FontName").text, "Comic Sans MS");
    EXPECT_EQ(StateOf(*tbm, "FontSize").text, "8");

    tbm->SetCommandDown("WordWrap", false);
    tbm->SetCommandDown("ReadOnly", true);
    tbm->SetCommandText("FontName", "other");
    tbm->SetCommandText("FontSize", "other");
    ASSERT_TRUE(tbm->OnLoaded);
    tbm->OnLoaded(tbm);
    EXPECT_TRUE(StateOf(*tbm, "WordWrap").down);
    EXPECT_FALSE(StateOf(*tbm, "ReadOnly").down);
    EXPECT_EQ(StateOf(*tbm, "FontName").text, "Comic Sans MS");
    EXPECT_EQ(StateOf(*tbm, "FontSize").text, "8");
}

TEST_F(FontFields, SizeListOffersOneToFifty) {
    const struct {
        const char* name;
        std::vector<std::string> already;  // in the list the manager passes
    } cases[] = {{"an empty list", {}}, {"a list with entries", {"x", "y"}}};
    for (const auto& c : cases) {
        platform::StringList list;
        for (const auto& s : c.already) list.Add(s);
        ASSERT_TRUE(tbm->OnDropdown);
        tbm->OnDropdown(tbm, "Formatting", "FontSize", list);
        std::vector<std::string> expected = c.already;
        for (int i = 1; i <= 50; ++i) expected.push_back(std::to_string(i));
        EXPECT_EQ(list.Strings(), expected) << c.name;
    }
}

TEST_F(FontFields, NameListOffersTheSortedScreenFonts) {
    ASSERT_GT(editor->FontNames.Count(), 0);
    platform::StringList list;
    list.Add("left over");
    tbm->OnDropdown(tbm, "Formatting", "FontName", list);
    EXPECT_EQ(list.Strings(), editor->FontNames.Strings()) << "the list is replaced by the font names";
    for (int i = 1; i < list.Count(); ++i)
        EXPECT_LE(platform::CompareTextUserLocale(list[i - 1], list[i]), 0) << list[i - 1] << " before " << list[i];
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Wingdings"})
        EXPECT_GE(list.IndexOf(face), 0) << face << " is offered";
    // Once each, though the system reports a face once per character set it covers.
    for (int i = 1; i < list.Count(); ++i) EXPECT_NE(list[i - 1], list[i]) << list[i] << " is offered twice";
    // A copy: changing the offered list leaves the editor's own alone.
    const int count = editor->FontNames.Count();
    list.Clear();
    EXPECT_EQ(editor->FontNames.Count(), count);
}

TEST_F(FontFields, OtherListsAreLeftAsPassed) {
    for (const char* command : {"Bold", "fontsize", "FontName ", ""}) {
        platform::StringList list;
        list.Add("kept");
        tbm->OnDropdown(tbm, "Formatting", command, list);
        EXPECT_EQ(list.Strings(), std::vector<std::string>{"kept"}) << command;
    }
}

// The size field on the Formatting toolbar, typed into and closed with Enter as a user does.
TEST_F(FontFields, TypingIntoTheToolbarsSizeField) {
    TfrmTB* window = WindowOf(*tbm, "Formatting");
    ASSERT_NE(window, nullptr);
    ShowWithoutActivating(*window);
    window->SetVisible(true);
    tbCommand* size = nullptr;
    for (const auto& g : *window->Toolbar()->Groups)
        for (tbCommand* c : g->Items)
            if (c && c->Command == "FontSize") size = c;
    ASSERT_NE(size, nullptr);

    const struct {
        const char* typed;
        int size;
        const char* shown;
    } cases[] = {{"abc", 10, "10"}, {"24", 24, "24"}, {"x1", 10, "10"}};
    Document("field words", "Arial", 12);
    for (const auto& c : cases) {
        Select(0, 5);
        OpenEditor(*window, *size, nullptr);
        ASSERT_TRUE(EditorVisible(*window->Toolbar())) << c.typed;
        HWND ed = EditorOf(*window).Handle();
        SendMessageA(ed, EM_SETSEL, 0, -1);
        for (const char* ch = c.typed; *ch; ++ch) PostMessageA(ed, WM_CHAR, static_cast<unsigned char>(*ch), 1);
        PostMessageA(ed, WM_KEYDOWN, VK_RETURN, 1);
        PumpUntil([&] { return !EditorVisible(*window->Toolbar()); }, 2000);
        EXPECT_FALSE(EditorVisible(*window->Toolbar())) << c.typed;
        EXPECT_EQ(edit->SelAttributes().Size, c.size) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(StateOf(*tbm, "FontSize").text, c.shown) << "typed \"" << c.typed << "\"";
    }
}

// The size list on the Formatting toolbar shows the values the editor offers.
TEST_F(FontFields, TheToolbarsSizeListShowsOneToFifty) {
    TfrmTB* window = WindowOf(*tbm, "Formatting");
    ASSERT_NE(window, nullptr);
    ShowWithoutActivating(*window);
    window->SetVisible(true);
    tbToolbar& bar = *window->Toolbar();
    for (const auto& g : *bar.Groups)
        for (tbCommand* c : g->Items)
            if (c && c->Command == "FontSize") bar.HotCommand = c;
    ASSERT_NE(bar.HotCommand, nullptr);
    OpenDropDown(*window, 100, 100, 60, bar);
    TfrmDD* list = DropDownWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(DropDownVisible());
    std::vector<std::string> shown;
    for (int i = 0; i < list->lb.Count(); ++i) shown.push_back(list->lb.Item(i));
    list->Hide();
    bar.HotCommand = nullptr;
    ReleaseCapture();
    std::vector<std::string> expected;
    for (int i = 1; i <= 50; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace kestrel::test
