// The keys of open menus, checked against what native menus do under the same system: arrows
// along and across cascades, a second Alt or F10 leaving menu mode, shortcut keys while a menu
// has the keys, and one toggle rule for shortcuts, clicks and menus.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dock/dock_area.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "keyboard_fixture.h"

namespace kestrel::test {
namespace {

class MenuKeys : public Keyboard {
protected:
    tbCommand& Command(const std::string& id) {
        for (const auto& category : form->tbm->Categories.Items)
            for (const auto& c : category->Commands)
                if (c->Command == id) return *c;
        ADD_FAILURE() << "no command " << id;
        static tbCommand none;
        return none;
    }
    std::vector<std::string> ShownMenus() {
        std::vector<std::string> shown;
        for (const auto& t : form->tbm->Toolbars.Items)
            if (t->Window && WindowNamed(t->Name).Visible() && t->CaptionStyle != 2) shown.push_back(t->Name);
        return shown;
    }
    // Types each key of `keys` (a letter, or one of the named keys).
    void Keys(std::initializer_list<WORD> keys) {
        for (WORD k : keys) Type(k);
    }
};

// Right on an entry without a sub-menu of its own moves to the next menu of the bar from every
// level of a cascade, as native menus do; it never runs the entry.
TEST_F(MenuKeys, RightOnAnEntryWithoutSubMenuMovesAlongTheBarFromEveryLevel) {
    const bool wrapBefore = Command("WordWrap").Down;
    Type('T', {VK_MENU});
    ASSERT_TRUE(Shown("Test Menu"));
    Type(VK_RIGHT);  // "Test 1" has a sub-menu: it opens with its first entry hot
    ASSERT_TRUE(Shown("Test 1"));
    ASSERT_EQ(Hot("Test 1"), "Word wrap");
    Type(VK_RIGHT);
    EXPECT_TRUE(fired.empty()) << "Right ran " << (fired.empty() ? "" : fired[0].command);
    EXPECT_EQ(Command("WordWrap").Down, wrapBefore);
    EXPECT_EQ(Hot("Menu Bar"), "&Help");
    EXPECT_EQ(ShownMenus(), std::vector<std::string>{"Help Menu"});
    EXPECT_EQ(GetFocus(), WindowNamed("Help Menu").Handle()) << "the next menu takes the keys";
    EXPECT_EQ(Hot("Help Menu"), "&About...");
}

// Left goes back one level in a cascade and, in a menu dropped from the bar, to the bar's
// previous menu, whether or not the hot entry has a sub-menu.
TEST_F(MenuKeys, LeftClosesOneCascadeLevelOrMovesToThePreviousMenuOfTheBar) {
    Type('T', {VK_MENU});
    Type(VK_RIGHT);
    ASSERT_TRUE(Shown("Test 1"));
    Type(VK_LEFT);
    EXPECT_EQ(ShownMenus(), std::vector<std::string>{"Test Menu"});
    EXPECT_EQ(Hot("Test Menu"), "Test &1");
    EXPECT_EQ(GetFocus(), WindowNamed("Test Menu").Handle());
    Type(VK_LEFT);  // "Test 1" is hot and has a sub-menu: the bar moves on all the same
    EXPECT_EQ(Hot("Menu Bar"), "&Options");
    EXPECT_EQ(ShownMenus(), std::vector<std::string>{"View Menu"});
    EXPECT_TRUE(fired.empty());
}

// In a popup without a bar above it (the right-click popup) Right on an entry without a
// sub-menu does nothing.
TEST_F(MenuKeys, RightInAPopupOfItsOwnDoesNothing) {
    const bool boldBefore = Command("Bold").Down;
    ASSERT_NE(form->tbm->PopupToolbarAt("Test 1", 300, 200, 1, nullptr), nullptr);
    WindowNamed("Test 1").SetFocus();
    Settle();
    Keys({VK_DOWN, VK_DOWN});
    ASSERT_EQ(Hot("Test 1"), "Bold");
    Type(VK_RIGHT);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(Command("Bold").Down, boldBefore);
    EXPECT_TRUE(Shown("Test 1"));
    EXPECT_EQ(Hot("Test 1"), "Bold");
    Type(VK_ESCAPE);
    EXPECT_FALSE(Shown("Test 1"));
}

// A second Alt or F10 ends menu-bar mode, with or without a menu open, floating or docked: the
// keys go back to the text and the next character typed arrives there.
TEST_F(MenuKeys, ASecondAltOrF10EndsMenuModeAndTheNextCharacterArrives) {
    struct Case {
        const char* name;
        bool docked;
        std::vector<std::vector<WORD>> enter;  // each a key with its modifiers first
        WORD leave;
    } cases[] = {
        {"Alt, Alt", false, {{VK_MENU}}, VK_MENU},
        {"F10, F10", false, {{VK_F10}}, VK_F10},
        {"Alt, F10", false, {{VK_MENU}}, VK_F10},
        {"Alt+F, Alt", false, {{VK_MENU, 'F'}}, VK_MENU},
        {"Alt+T, Right, F10", false, {{VK_MENU, 'T'}, {VK_RIGHT}}, VK_F10},
        {"docked: Alt, Alt", true, {{VK_MENU}}, VK_MENU},
        {"docked: Alt+F, F10", true, {{VK_MENU, 'F'}}, VK_F10},
    };
    std::string typed;
    for (const Case& c : cases) {
        if (c.docked && !Bar().Docked) {
            form->tbm->DockToolbar("Menu Bar", form->daTop);
            Settle();
        }
        for (const std::vector<WORD>& keys : c.enter) {
            std::vector<WORD> modifiers(keys.begin(), keys.end() - 1);
            Type(keys.back(), modifiers);
        }
        ASSERT_NE(Bar().HotCommand, nullptr) << c.name << ": not in menu mode";
        Type(c.leave);
        EXPECT_EQ(Bar().HotCommand, nullptr) << c.name;
        EXPECT_TRUE(ShownMenus().empty()) << c.name << ": " << (ShownMenus().empty() ? "" : ShownMenus()[0]);
        EXPECT_EQ(GetFocus(), form->RichEdit1->Handle()) << c.name;
        Type('Q');
        typed += "q";
        EXPECT_EQ(form->RichEdit1->Text(), typed) << c.name << ": the next character was lost";
        // Alt alone starts menu mode again afterwards.
        Type(VK_MENU);
        EXPECT_EQ(Hot("Menu Bar"), "&File") << c.name;
        Type(VK_ESCAPE);
        ASSERT_EQ(GetFocus(), form->RichEdit1->Handle()) << c.name;
    }
    EXPECT_TRUE(fired.empty());
}

// While a menu has the keys a shortcut does nothing, as under native menus: no command fires,
// the menu stays as it was and the letter does not choose an entry.
TEST_F(MenuKeys, ShortcutsDoNothingWhileAMenuHasTheKeys) {
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* hotToolbar;
        const char* hot;
        WORD key;
    } cases[] = {
        {"File menu open, Ctrl+N", [&] { Type('F', {VK_MENU}); }, "File Menu", "&New", 'N'},
        {"File menu open, Ctrl+S", [&] { Type('F', {VK_MENU}); }, "File Menu", "&New", 'S'},
        {"menu bar hot, Ctrl+S", [&] { Type(VK_MENU); }, "Menu Bar", "&File", 'S'},
        {"popup open, Ctrl+S",
         [&] {
             form->tbm->PopupToolbarAt("Test Menu", 300, 200, 0, nullptr);
             WindowNamed("Test Menu").SetFocus();
             Type(VK_DOWN);
         },
         "Test Menu", "Test &1", 'S'},
    };
    for (const Case& c : cases) {
        c.open();
        const std::vector<std::string> menus = ShownMenus();
        ASSERT_EQ(Hot(c.hotToolbar), c.hot) << c.name;
        Type(c.key, {VK_CONTROL});
        EXPECT_TRUE(fired.empty()) << c.name << ": fired " << (fired.empty() ? "" : fired[0].command);
        EXPECT_EQ(ShownMenus(), menus) << c.name;
        EXPECT_EQ(Hot(c.hotToolbar), c.hot) << c.name;
        EXPECT_EQ(form->RichEdit1->Text(), "") << c.name;
        for (int i = 0; i < 3 && GetFocus() != form->RichEdit1->Handle(); ++i) Type(VK_ESCAPE);
        ASSERT_EQ(GetFocus(), form->RichEdit1->Handle()) << c.name;
        fired.clear();
    }
    // With the menus closed the shortcut works again.
    Type('S', {VK_CONTROL});
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].command, "Save");
}

// A toggle command's shortcut toggles it as a click or its menu entry does, and the handler is
// told the new state; a disabled command ignores its shortcut, which reaches nothing else.
TEST_F(MenuKeys, ShortcutsFollowTheToggleRuleAndDisabledCommandsIgnoreThem) {
    tbCommand& bold = Command("Bold");
    bold.Shortcut = 0x4000 | 'B';
    form->tbm->SetCommandDown("Bold", false);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool down;
    } steps[] = {
        {"Ctrl+B", [&] { Type('B', {VK_CONTROL}); }, true},
        {"Ctrl+B again", [&] { Type('B', {VK_CONTROL}); }, false},
        {"the menu entry", [&] { Keys({VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}); }, true},
        {"Ctrl+B after the menu", [&] { Type('B', {VK_CONTROL}); }, false},
    };
    for (const Step& s : steps) {
        fired.clear();
        if (std::string(s.name) == "the menu entry") {
            form->tbm->PopupToolbarAt("Test 1", 300, 200, 1, nullptr);
            WindowNamed("Test 1").SetFocus();
            Settle();
        }
        s.act();
        ASSERT_EQ(fired.size(), 1u) << s.name;
        EXPECT_EQ(fired[0].command, "Bold") << s.name;
        EXPECT_EQ(fired[0].value, s.down) << s.name << ": the handler was told another state";
        EXPECT_EQ(bold.Down, s.down) << s.name;
    }
    fired.clear();
    form->tbm->SetCommandEnabled("Save", false);
    form->tbm->SetCommandEnabled("Bold", false);
    Type('S', {VK_CONTROL});
    Type('B', {VK_CONTROL});
    EXPECT_TRUE(fired.empty()) << "fired " << (fired.empty() ? "" : fired[0].command);
    EXPECT_FALSE(bold.Down) << "a disabled toggle changed";
    EXPECT_EQ(form->RichEdit1->Text(), "");
    form->tbm->SetCommandEnabled("Save", true);
    Type('S', {VK_CONTROL});
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].command, "Save");
}

// The right-click menus opened from the keyboard (the context-menu key, Shift+F10) at the caret or
// the focused bar, their first entry hot; every popup takes the arrows, Enter and Escape like any
// menu, and Escape gives the keys back where they were.
class ContextKeys : public MenuKeys {
protected:
    // The open Toolbars menu of the context manager, or none.
    TfrmTB* ToolbarsMenu() const {
        TToolbarManager* context = form->tbm->ContextManager();
        if (!context || context->Toolbars.Count() == 0) return nullptr;
        TfrmTB* w = kestrel::WindowOf(context->Toolbars[0]);
        return w && w->Visible() ? w : nullptr;
    }
    static std::string HotOf(TfrmTB* w) {
        const tbCommand* hot = w ? w->Toolbar()->HotCommand : nullptr;
        return hot ? hot->Caption : "(none)";
    }
};

TEST_F(ContextKeys, TheContextMenuKeysOpenTheTextsPopupBelowTheCaretWithTheKeys) {
    form->RichEdit1->SetText("one two");
    form->RichEdit1->SetSelStart(3);
    Settle();
    POINT caret{0, 0};
    GetCaretPos(&caret);
    ClientToScreen(form->RichEdit1->Handle(), &caret);
    struct Case {
        const char* name;
        WORD key;
        std::vector<WORD> modifiers;
    } cases[] = {{"Shift+F10", VK_F10, {VK_SHIFT}}, {"the context-menu key", VK_APPS, {}}};
    for (const Case& c : cases) {
        Type(c.key, c.modifiers);
        ASSERT_TRUE(Shown("Test 1")) << c.name;
        RECT r;
        GetWindowRect(WindowNamed("Test 1").Handle(), &r);
        EXPECT_EQ(r.left, caret.x) << c.name;
        EXPECT_GT(r.top, caret.y) << c.name << ": it covers the caret's line";
        EXPECT_LT(r.top, caret.y + 40) << c.name;
        EXPECT_EQ(GetFocus(), WindowNamed("Test 1").Handle()) << c.name;
        EXPECT_EQ(Hot("Test 1"), "Word wrap") << c.name;
        EXPECT_EQ(Bar().HotCommand, nullptr) << c.name << ": menu mode began too";
        Type(VK_DOWN);
        EXPECT_EQ(Hot("Test 1"), "Bold") << c.name;
        Type(VK_UP);
        EXPECT_EQ(Hot("Test 1"), "Word wrap") << c.name;
        Type(VK_ESCAPE);
        EXPECT_FALSE(Shown("Test 1")) << c.name;
        EXPECT_EQ(GetFocus(), form->RichEdit1->Handle()) << c.name;
    }
    EXPECT_EQ(form->RichEdit1->Text(), "one two");
    EXPECT_TRUE(fired.empty());
}

TEST_F(ContextKeys, APopupOpenedByThePointerTakesTheKeysToo) {
    form->tbm->PopupToolbar("Test 1", true);
    Settle();
    ASSERT_TRUE(Shown("Test 1"));
    EXPECT_EQ(GetFocus(), WindowNamed("Test 1").Handle());
    EXPECT_EQ(Hot("Test 1"), "(none)") << "the pointer's popup starts with nothing hot";
    Keys({VK_DOWN, VK_DOWN});
    EXPECT_EQ(Hot("Test 1"), "Bold");
    Type(VK_RETURN);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].command, "Bold");
    EXPECT_TRUE(Shown("Test 1")) << "a toggle keeps its menu open";
    Type(VK_ESCAPE);
    EXPECT_FALSE(Shown("Test 1"));
    EXPECT_EQ(GetFocus(), form->RichEdit1->Handle());
    EXPECT_EQ(form->RichEdit1->Text(), "");
}

// The Toolbars menu from the keyboard on the main menu bar, floating and docked: it opens below
// the hot bar item, its toggles keep it open, Escape closes it and the keys are back on the bar.
TEST_F(ContextKeys, TheToolbarsMenuOpensFromTheKeyboardOnTheBarAndEscapeClosesIt) {
    for (const bool docked : {false, true}) {
        const char* name = docked ? "docked" : "floating";
        if (docked) {
            form->tbm->DockToolbar("Menu Bar", form->daTop);
            Settle();
        }
        Type(VK_MENU);
        ASSERT_EQ(Hot("Menu Bar"), "&File") << name;
        const HWND barKeys = GetFocus();
        // Below the hot item: its cell's bottom-left corner on the screen.
        GdiTextMeasurer canvas(WindowNamed("Menu Bar").CanvasDC());
        const std::vector<Rect> cells = CommandRects(Bar(), Bar().HotCommand, canvas);
        ASSERT_FALSE(cells.empty()) << name;
        POINT below{cells[0].left, cells[0].bottom};
        ClientToScreen(docked ? form->daTop->Handle() : WindowNamed("Menu Bar").Handle(), &below);
        Type(VK_F10, {VK_SHIFT});
        TfrmTB* menu = ToolbarsMenu();
        ASSERT_NE(menu, nullptr) << name;
        RECT r;
        GetWindowRect(menu->Handle(), &r);
        EXPECT_EQ(r.left, below.x) << name;
        EXPECT_EQ(r.top, below.y) << name;
        EXPECT_EQ(GetFocus(), menu->Handle()) << name;
        EXPECT_EQ(HotOf(menu), "Edit Menu") << name;
        Type(VK_DOWN);
        ASSERT_EQ(HotOf(menu), "Formatting") << name;
        const bool before = WindowNamed("Formatting").Visible() || form->tbm->Toolbars.Find("Formatting")->Docked;
        Type(VK_RETURN);
        EXPECT_NE(WindowNamed("Formatting").Visible(), before) << name << ": Enter did not toggle the toolbar";
        EXPECT_EQ(ToolbarsMenu(), menu) << name << ": a toggle keeps the menu open";
        Type(VK_ESCAPE);
        EXPECT_EQ(ToolbarsMenu(), nullptr) << name;
        EXPECT_EQ(GetFocus(), barKeys) << name << ": the keys went elsewhere";
        EXPECT_EQ(Hot("Menu Bar"), "&File") << name;
        Type(VK_ESCAPE);
        EXPECT_EQ(GetFocus(), form->RichEdit1->Handle()) << name;
    }
}

TEST_F(ContextKeys, TheToolbarsMenuOpenedByThePointerClosesWithEscape) {
    TfrmTB& file = WindowNamed("File");
    const POINT p{40, CaptionHeight(*file.Toolbar()) + 12};
    SendMessageA(file.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    SendMessageA(file.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(file.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    Settle();
    TfrmTB* menu = ToolbarsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetFocus(), menu->Handle());
    Type(VK_DOWN);
    EXPECT_EQ(HotOf(menu), "Edit Menu");
    Type(VK_ESCAPE);
    EXPECT_EQ(ToolbarsMenu(), nullptr);
    EXPECT_EQ(GetFocus(), form->RichEdit1->Handle());
}

}  // namespace
}  // namespace kestrel::test

namespace kestrel::test {
namespace {

// Alt with a letter of another script: the owner's window is wide, so the character arrives as
// typed ("Ф" on a Russian layout) and opens the menu whose caption marks it, in either case.
TEST_F(MenuKeys, AltWithACyrillicLetterOpensTheMenuWhoseCaptionMarksIt) {
    tbCommand* file = nullptr;
    for (const auto& g : *Bar().Groups)
        for (tbCommand* c : g->Items)
            if (c->Caption == "&File") file = c;
    ASSERT_NE(file, nullptr);
    file->Caption = "&Файл";
    for (wchar_t typed : {L'ф', L'Ф'}) {
        SendMessageW(form->Handle(), WM_SYSCHAR, typed, 1 << 29);
        Settle();
        EXPECT_EQ(Hot("Menu Bar"), "&Файл") << static_cast<int>(typed);
        EXPECT_FALSE(ShownMenus().empty()) << static_cast<int>(typed);
        Type(VK_ESCAPE);
        Type(VK_ESCAPE);
        Settle();
    }
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace kestrel::test
