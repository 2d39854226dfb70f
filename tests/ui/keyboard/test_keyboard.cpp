// Keyboard access through the real input path: keys are injected with SendInput into the
// foreground editor window, so that the thread's keyboard hook and the windows' key handling see
// them as they see a user's keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard_fixture.h"
#include "dialog_driver.h"
#include "toolbar/edit_field.h"
#include "toolbar/keyboard.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "toolbar/capture_window.h"

namespace kestrel::test {
namespace {

TEST_F(Keyboard, AltAloneAndF10MakeTheFirstBarItemHotWithoutOpeningIt) {
    struct Case {
        const char* name;
        WORD key;
    } cases[] = {{"Alt", VK_MENU}, {"F10", VK_F10}};
    for (const Case& c : cases) {
        Type(c.key);
        EXPECT_EQ(Hot("Menu Bar"), "&File") << c.name;
        EXPECT_FALSE(Shown("File Menu")) << c.name;
        Type(VK_ESCAPE);
        EXPECT_EQ(Bar().HotCommand, nullptr) << c.name;
        EXPECT_EQ(GetFocus(), form->RichEdit1->Handle()) << c.name << ": Escape gives the keys back to the text";
    }
    EXPECT_TRUE(fired.empty());
}

TEST_F(Keyboard, AltAndAMnemonicOpensItsMenuWithTheFirstItemHot) {
    struct Case {
        const char* name;
        WORD letter;
        const char* menu;
        const char* first;
    } cases[] = {{"Alt+F", 'F', "File Menu", "&New"}, {"Alt+E", 'E', "Edit Menu", "&Undo"}};
    for (const Case& c : cases) {
        Type(c.letter, {VK_MENU});
        EXPECT_TRUE(Shown(c.menu)) << c.name;
        EXPECT_EQ(Hot(c.menu), c.first) << c.name;
        Type(VK_ESCAPE);
        EXPECT_FALSE(Shown(c.menu)) << c.name;
        Type(VK_ESCAPE);
    }
}

TEST_F(Keyboard, ArrowsWalkTheMenuAndWrapAtBothEnds) {
    Type(VK_MENU);
    Type(VK_DOWN);  // opens the bar item's menu
    ASSERT_TRUE(Shown("File Menu"));
    struct Step {
        WORD key;
        const char* hot;
    } steps[] = {{VK_DOWN, "&Open..."}, {VK_DOWN, "&Save"}, {VK_UP, "&Open..."}, {VK_UP, "&New"},
                 {VK_UP, "E&xit"},      {VK_DOWN, "&New"}};
    for (const Step& s : steps) {
        Type(s.key);
        EXPECT_EQ(Hot("File Menu"), s.hot) << "after " << (s.key == VK_DOWN ? "Down" : "Up") << " to " << s.hot;
    }
    EXPECT_TRUE(fired.empty());
}

TEST_F(Keyboard, EscapeClosesOneLevelAtATime) {
    Type(VK_MENU);
    Type(VK_RETURN);
    ASSERT_TRUE(Shown("File Menu"));
    Type(VK_ESCAPE);
    EXPECT_FALSE(Shown("File Menu"));
    EXPECT_EQ(Hot("Menu Bar"), "&File") << "the bar item stays hot";
    EXPECT_NE(GetFocus(), form->RichEdit1->Handle());
    Type(VK_ESCAPE);
    EXPECT_EQ(Bar().HotCommand, nullptr);
    EXPECT_EQ(GetFocus(), form->RichEdit1->Handle());
}

TEST_F(Keyboard, LeftAndRightInAMenuMoveAlongTheBar) {
    Type('F', {VK_MENU});
    ASSERT_TRUE(Shown("File Menu"));
    Type(VK_RIGHT);
    EXPECT_FALSE(Shown("File Menu"));
    EXPECT_TRUE(Shown("Edit Menu"));
    EXPECT_EQ(Hot("Menu Bar"), "&Edit");
    Type(VK_LEFT);
    EXPECT_FALSE(Shown("Edit Menu"));
    EXPECT_TRUE(Shown("File Menu"));
    EXPECT_EQ(Hot("Menu Bar"), "&File");
}

TEST_F(Keyboard, EnterOnAMenuItemFiresItAndClosesTheMenus) {
    Type('F', {VK_MENU});
    Type(VK_DOWN);
    Type(VK_DOWN);
    ASSERT_EQ(Hot("File Menu"), "&Save");
    Type(VK_RETURN);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].category, "File Menu");
    EXPECT_EQ(fired[0].command, "Save");
    EXPECT_FALSE(Shown("File Menu"));
    EXPECT_EQ(GetFocus(), form->RichEdit1->Handle());
}

TEST_F(Keyboard, ALetterInAnOpenMenuChoosesItsItem) {
    Type('F', {VK_MENU});
    Type('X');  // E&xit
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].command, "Exit");
    EXPECT_FALSE(Shown("File Menu"));
}

TEST_F(Keyboard, ShortcutFiresOncePerKeyPressAndAgainOnAutoRepeatNeverOnKeyUp) {
    Key(VK_CONTROL, false);
    Key('S', false);
    Settle();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].command, "Save");
    Key('S', false);  // the auto-repeat of the held key
    Settle();
    EXPECT_EQ(fired.size(), 2u);
    Key('S', true);
    Key(VK_CONTROL, true);
    Settle();
    EXPECT_EQ(fired.size(), 2u) << "the key going up fires nothing";
    for (const Fired& f : fired) EXPECT_EQ(f.command, "Save");
    EXPECT_EQ(form->RichEdit1->Text(), "") << "a handled shortcut never reaches the text";
}

// A command fired by its shortcut that fails is reported as the same failure from a menu is;
// the key is still taken.
TEST_F(Keyboard, FailureOfAShortcutsCommandIsReportedAndTheKeyTaken) {
    form->tbm->OnCommandSelected = [](void*, const std::string&, const std::string&, const std::string&, bool) {
        throw std::runtime_error("Cannot write file \"C:\\full.rtf\"");
    };
    Type('S', {VK_CONTROL});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot write file \"C:\\full.rtf\"");
    errors.clear();
    EXPECT_EQ(form->RichEdit1->Text(), "") << "the key reached the text";
}

// After a close the user cancelled, the keys work as before: shortcuts, Alt+letter.
TEST_F(Keyboard, KeysStillWorkAfterACancelledClose) {
    form->RichEdit1->SetText("Unsaved words");
    form->RichEdit1->SetModified(true);
    {
        DialogDriver driver{{IDCANCEL}};
        SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(driver.Failure(), "");
        EXPECT_EQ(driver.Seen().size(), 1u);
    }
    ASSERT_TRUE(IsWindowVisible(form->Handle()));
    SetForegroundWindow(form->Handle());
    form->RichEdit1->SetFocus();
    Settle();
    Type('S', {VK_CONTROL});
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].command, "Save");
    Type('F', {VK_MENU});
    EXPECT_TRUE(Shown("File Menu"));
    Type(VK_ESCAPE);
    Type(VK_ESCAPE);
}

// Enter on an edit field opens its editor, and the key's release leaves it open.
TEST_F(Keyboard, EnterOnAnEditFieldOpensItsEditorWhichStaysOpen) {
    TfrmTB& window = WindowNamed("Formatting");
    tbToolbar& toolbar = *window.Toolbar();
    window.SetVisible(true);
    Settle();
    // "Size:" made hot as a move over it would, then the keys go to the toolbar.
    tbCommand* size = nullptr;
    for (const auto& g : *toolbar.Groups)
        for (tbCommand* c : g->Items)
            if (c->Caption == "Size:") size = c;
    ASSERT_NE(size, nullptr);
    GdiTextMeasurer canvas(window.CanvasDC());
    const std::vector<Rect> cells = CommandRects(toolbar, size, canvas);
    ASSERT_FALSE(cells.empty());
    const POINT p{cells[0].left + 5, cells[0].top + 10};
    SendMessageA(window.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    ASSERT_EQ(toolbar.HotCommand, size);
    window.SetFocus();
    Settle();
    Key(VK_RETURN, false);
    Settle();
    EXPECT_TRUE(EditorVisible(toolbar)) << "Enter did not open the editor";
    Key(VK_RETURN, true);
    Settle();
    EXPECT_TRUE(EditorVisible(toolbar)) << "the release of Enter closed the editor";
    EXPECT_EQ(toolbar.EditCommand, size);
    // A second Enter stores the text and closes it.
    Type(VK_RETURN);
    EXPECT_FALSE(EditorVisible(toolbar));
}

// Menus opened from the keyboard close all together on a click outside them, which reaches the
// text: the pointer's last state in a menu it never entered does not count.
TEST_F(Keyboard, AClickOutsideMenusOpenedFromTheKeyboardClosesThemAll) {
    form->RichEdit1->SetText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine");
    Type('T', {VK_MENU});
    ASSERT_TRUE(Shown("Test Menu"));
    Type('1');
    ASSERT_TRUE(Shown("Test 1"));
    RECT r;
    GetWindowRect(WindowNamed("Test 1").Handle(), &r);
    const POINT inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    RealGlide(POINT{inside.x, r.top + 12}, inside, 8);
    RECT text;
    GetWindowRect(form->RichEdit1->Handle(), &text);
    const POINT target{r.right - 2, text.bottom - 40};
    ASSERT_EQ(WindowFromPoint(target), form->RichEdit1->Handle());
    RealGlide(inside, target, 8);
    RealClick();
    Settle();
    EXPECT_FALSE(Shown("Test 1"));
    EXPECT_FALSE(Shown("Test Menu"));
    EXPECT_EQ(Bar().HotCommand, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_GT(form->RichEdit1->SelStart(), 0) << "the click did not reach the text";
    EXPECT_EQ(form->RichEdit1->SelLength(), 0);
}

// A menu opened from the keyboard takes the keys even when the program was too busy to open it
// before the short pause of ignored mouse moves ran out.
TEST_F(Keyboard, MenuOpenedFromTheKeyboardTakesTheKeysWhenTheProgramIsSlow) {
    TfrmTB& bar = WindowNamed("Menu Bar");
    bar.SetFocus();
    GdiTextMeasurer canvas(bar.CanvasDC());
    ASSERT_TRUE(KeyNavigate(Bar(), canvas, 19, 'F', nullptr));
    // Busy: the pause of ignored mouse moves ends before the menu's opening timer is handled.
    ToolbarProgram().MousePause->SetEnabled(false);
    Settle();
    ASSERT_TRUE(Shown("File Menu"));
    EXPECT_EQ(GetFocus(), WindowNamed("File Menu").Handle()) << "the menu did not take the keys";
    Type('X');
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].command, "Exit");
    EXPECT_EQ(form->RichEdit1->Text(), "") << "the letter went into the text";
}

TEST_F(Keyboard, KeyWithoutShortcutReachesTheText) {
    Type('Q');
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(form->RichEdit1->Text(), "q");
}

TEST_F(Keyboard, TabOnAFloatingToolbarMovesToTheNextCommandAndWraps) {
    TfrmTB& window = WindowNamed("File");
    tbToolbar& toolbar = *window.Toolbar();
    // Start on the toolbar's first command, as a click would leave it.
    SendMessageA(window.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(9, CaptionHeight(toolbar) + 12));
    ASSERT_NE(toolbar.HotCommand, nullptr);
    std::vector<std::string> seen{toolbar.HotCommand->Caption};
    window.SetFocus();
    for (int i = 0; i < 6; ++i) {
        Type(VK_TAB);
        ASSERT_NE(toolbar.HotCommand, nullptr) << "after Tab " << i + 1;
        seen.push_back(toolbar.HotCommand->Caption);
    }
    const std::vector<std::string> expected{"&New", "&Open...", "&Save", "Save &As.....", "&Print", "&New", "&Open..."};
    EXPECT_EQ(seen, expected);
    Type(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(toolbar.HotCommand->Caption, "&New") << "Shift+Tab moves back";
}

TEST_F(Keyboard, KeysWhileAToolbarWindowIsForegroundReachItsManager) {
    TfrmTB& window = WindowNamed("File");
    SetForegroundWindow(window.Handle());
    window.SetFocus();
    Settle();
    ASSERT_EQ(GetForegroundWindow(), window.Handle());
    Type('N', {VK_CONTROL});
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].command, "New");
}

TEST_F(Keyboard, ActivationHidesAndShowsExactlyTheCaptionedFloatingToolbars) {
    std::vector<std::string> before;
    for (const auto& t : form->tbm->Toolbars.Items)
        if (t->Window && dynamic_cast<TfrmTB*>(t->Window)->Visible()) before.push_back(t->Name);
    ASSERT_FALSE(before.empty());
    SendMessageA(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    for (const auto& t : form->tbm->Toolbars.Items) {
        if (t->Window) {
            EXPECT_FALSE(dynamic_cast<TfrmTB*>(t->Window)->Visible()) << t->Name;
        }
    }
    SendMessageA(form->Handle(), WM_ACTIVATEAPP, TRUE, 0);
    std::vector<std::string> after;
    for (const auto& t : form->tbm->Toolbars.Items)
        if (t->Window && dynamic_cast<TfrmTB*>(t->Window)->Visible()) after.push_back(t->Name);
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace kestrel::test
