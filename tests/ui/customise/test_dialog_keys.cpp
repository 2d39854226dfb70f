// The customise dialog and the rename box by keyboard, through the real input as a user types:
// Tab and Shift+Tab through the controls, Ctrl+Tab and Ctrl+PageDown between the pages, the
// mnemonics of tabs, labels and buttons, Enter and Escape.
#include "customise_fixture.h"

#include <initializer_list>

namespace kestrel::test {
namespace {

class DialogKeysTest : public CustomiseTest {
protected:
    void SetUp() override {
        CustomiseTest::SetUp();
        SetForegroundWindow(dialog->Handle());
        SettleInput();
    }

    // A key typed with the modifiers held, into the system's input queue (a step of an input
    // script, handled by the loop that runs it).
    static void Keys(std::initializer_list<WORD> modifiers, WORD key) {
        for (WORD m : modifiers) SendKey(m, false);
        SendKey(key, false);
        SendKey(key, true);
        for (auto m = modifiers.end(); m != modifiers.begin();) SendKey(*--m, true);
    }
    static void Keys(WORD key) { Keys({}, key); }
    // The same, and handled.
    static void Type(std::initializer_list<WORD> modifiers, WORD key) {
        Keys(modifiers, key);
        SettleInput();
    }
    static void Type(WORD key) { Type({}, key); }

    HWND Tabs() { return FindWindowExA(dialog->pcTBE.Handle(), nullptr, "SysTabControl32", nullptr); }
    // A readable name of the focused window, for the failure messages.
    std::string FocusName() {
        const HWND focus = GetFocus();
        const std::pair<HWND, const char*> known[] = {
            {dialog->lbTBECats.Handle(), "categories"},  {dialog->lbTBECommands.Handle(), "commands"},
            {Tabs(), "tabs"},                              {dialog->btnClose.Handle(), "Close"},
            {dialog->lbTBEToolbars.Handle(), "toolbars"}, {dialog->btnTBETNew.Handle(), "New"},
            {dialog->btnTBETDel.Handle(), "Delete"},      {dialog->bTBETBRename.Handle(), "Rename"},
            {dialog->Handle(), "the dialog itself"},
        };
        for (const auto& k : known)
            if (k.first == focus) return k.second;
        return focus ? "another window" : "nothing";
    }
};

TEST_F(DialogKeysTest, OpensWithTheFirstControlFocused) {
    ASSERT_EQ(GetForegroundWindow(), dialog->Handle());
    EXPECT_EQ(FocusName(), "categories");
}

// Tab walks the tab stops of the shown page, then the tabs and Close, and round again; Shift+Tab
// walks back. The page's labels and the memo that only shows a text are passed over.
TEST_F(DialogKeysTest, TabAndShiftTabWalkTheControls) {
    struct Page {
        int index;
        std::vector<std::string> order;
    };
    const Page pages[] = {
        {0, {"categories", "commands", "tabs", "Close"}},
        {1, {"toolbars", "New", "Delete", "Rename", "tabs", "Close"}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE("page " + std::to_string(page.index));
        dialog->pcTBE.SetActivePage(page.index);
        // A toolbar that can be renamed.
        if (page.index == 1) SelectToolbar("File");
        SetFocus(dialog->btnClose.Handle());
        for (size_t round = 0; round < 2; ++round)
            for (const std::string& expected : page.order) {
                Type(VK_TAB);
                EXPECT_EQ(FocusName(), expected);
            }
        for (size_t i = page.order.size() - 1; i-- > 0;) {
            Type({VK_SHIFT}, VK_TAB);
            EXPECT_EQ(FocusName(), page.order[i]);
        }
    }
}

// Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and Ctrl+PageUp to the one
// before, round the ends; the focus goes to the first control of the page it lands on, and stays
// on the tabs when it was there.
TEST_F(DialogKeysTest, CtrlTabAndCtrlPageKeysTurnThePages) {
    struct Case {
        std::initializer_list<WORD> modifiers;
        WORD key;
        int page;
        const char* focus;
    };
    const Case cases[] = {
        {{VK_CONTROL}, VK_TAB, 1, "toolbars"},          {{VK_CONTROL}, VK_TAB, 0, "categories"},
        {{VK_CONTROL, VK_SHIFT}, VK_TAB, 1, "toolbars"}, {{VK_CONTROL}, VK_NEXT, 0, "categories"},
        {{VK_CONTROL}, VK_PRIOR, 1, "toolbars"},        {{VK_CONTROL}, VK_PRIOR, 0, "categories"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        Type(c.modifiers, c.key);
        EXPECT_EQ(dialog->pcTBE.ActivePageIndex(), c.page);
        EXPECT_TRUE(IsWindowVisible(dialog->pcTBE.Page(c.page).Handle()));
        EXPECT_EQ(FocusName(), c.focus);
    }
    SetFocus(Tabs());
    Type({VK_CONTROL}, VK_TAB);
    EXPECT_EQ(dialog->pcTBE.ActivePageIndex(), 1);
    EXPECT_EQ(FocusName(), "tabs");
}

// Alt with a tab's mnemonic opens its page; a label's mnemonic focuses the list after it; a
// button's presses it.
TEST_F(DialogKeysTest, AltMnemonicsOpenPagesFocusListsAndPressButtons) {
    struct Case {
        WORD letter;
        int page;
        const char* focus;
    };
    const Case cases[] = {
        {'B', 1, "toolbars"},  // "Tool&bars"
        {'C', 0, "categories"},  // "&Commands"
        {'D', 0, "commands"},  // "Comman&ds:"
        {'G', 0, "categories"},  // "Cate&gories:"
        {'A', 0, "categories"},  // "Toolb&ars:" lies on the hidden page
        {'B', 1, "toolbars"},
        {'N', 1, "New"},       // "&New..." is pressed, as a click on it
        {'A', 1, "toolbars"},  // "Toolb&ars:"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)));
        Type({VK_MENU}, c.letter);
        EXPECT_EQ(dialog->pcTBE.ActivePageIndex(), c.page);
        EXPECT_EQ(FocusName(), c.focus);
    }
    // Alt+N pressed "&New..." once.
    EXPECT_NE(Bar("New Toolbar"), nullptr);
    EXPECT_EQ(Bar("New Toolbar1"), nullptr);
    EXPECT_TRUE(errors.empty());
}

// Escape and Enter close the dialog (its "Close" is the cancel and the default button).
TEST_F(DialogKeysTest, EscapeAndEnterClose) {
    for (WORD key : {WORD(VK_ESCAPE), WORD(VK_RETURN)}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Escape" : "Enter");
        if (!IsWindowVisible(dialog->Handle())) {
            dialog = &OpenCustomiseDialog(*tbm);
            SetForegroundWindow(dialog->Handle());
            SettleInput();
        }
        ASSERT_EQ(GetForegroundWindow(), dialog->Handle());
        Type(key);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog->Handle()); }, 2000));
        for (const auto& t : tbm->Toolbars.Items) EXPECT_FALSE(t->Customising) << t->Name;
    }
}

// The rename box: Tab goes from the name to OK, Cancel and back without typing into the name;
// Alt+T (its label "&Toolbar:") comes back to the name; Enter renames with what was typed,
// Escape cancels.
TEST_F(DialogKeysTest, RenameBoxByKeyboard) {
    Type({VK_CONTROL}, VK_TAB);
    ASSERT_EQ(FocusName(), "toolbars");
    SelectToolbar("File");
    const std::string old = dialog->SelToolbar->Name;
    TdlgRenToolbar& box = *dialog->RenameForm;
    std::vector<HWND> focus;
    std::string typed;
    const auto note = [&] { focus.push_back(GetFocus()); };
    {
        InputScript script({
            [] {},  // the box is shown
            note,
            [] { Keys(VK_TAB); }, note, [] { Keys(VK_TAB); }, note, [] { Keys(VK_TAB); }, note,
            [] { Keys({VK_SHIFT}, VK_TAB); }, note,
            [] { Keys({VK_MENU}, 'T'); }, note,
            [] {
                for (WORD k : {WORD('M'), WORD('I'), WORD('N'), WORD('E')}) Keys(k);
            },
            [&] { typed = box.edt.Text(); },
            [] { Keys(VK_RETURN); },
        });
        Type({VK_MENU}, 'R');
        EXPECT_TRUE(PumpUntil([&] { return script.Done() && !box.Modal(); }, 10000));
    }
    const std::vector<HWND> expected = {box.edt.Handle(),     box.Button1.Handle(), box.Button2.Handle(),
                                        box.edt.Handle(),     box.Button2.Handle(), box.edt.Handle()};
    EXPECT_EQ(focus, expected);
    EXPECT_EQ(typed, "mine");  // typed over the selected old name, no tab characters in it
    EXPECT_EQ(Bar(old), nullptr);
    EXPECT_NE(Bar("mine"), nullptr);

    // Escape cancels.
    {
        InputScript script({[] {}, [] { Keys('X'); }, [] { Keys(VK_ESCAPE); }});
        SetFocus(dialog->bTBETBRename.Handle());
        Type(VK_SPACE);
        EXPECT_TRUE(PumpUntil([&] { return script.Done() && !box.Modal(); }, 10000));
    }
    EXPECT_NE(Bar("mine"), nullptr);
    EXPECT_EQ(Bar("x"), nullptr);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

}  // namespace
}  // namespace kestrel::test
