// The customise dialog as a whole and its Toolbars page, on the editor's manager in customise
// mode: what it lists and puts into customise mode, new, delete, rename, show and hide, reset,
// the ticked and empty boxes, and where it opens.
#include "customise_fixture.h"

#include "customise/stored_lengths.h"
#include "dock/dock_area.h"
#include "model/win/position_store.h"

namespace kestrel::test {
namespace {

class ToolbarsPageTest : public CustomiseTest {
protected:
    // Presses a button of the dialog as a click on it would.
    static void Press(platform::Button& button) { SendMessageA(button.Handle(), BM_CLICK, 0, 0); }

    // The right end of the name as a toolbar window draws it in its caption strip: the last
    // column of white (text) pixels left of the close box.
    static int NameDrawnTo(TfrmTB& window) {
        const Rendering image(window.Handle());
        const int closeBox = image.width - 4 - 19 + 6;
        int right = -1;
        for (int y = 6; y < 17; ++y)
            for (int x = 4; x < closeBox - 1; ++x)
                if (image.At(x, y) == RGB(255, 255, 255)) right = std::max(right, x);
        return right;
    }
    // Where the whole name ends when drawn from 6 pixels in with the window's font.
    static int NameEnd(TfrmTB& window) {
        const std::string name = window.Toolbar()->Name;
        platform::MemoryDC dc;
        platform::SelectGuard font(dc.get(), window.FontHandle());
        SIZE size{};
        GetTextExtentPoint32A(dc.get(), name.c_str(), static_cast<int>(name.size()), &size);
        return 6 + size.cx - 1;
    }

    // The colour in the middle of the box drawn in front of list item `index` (black when
    // ticked, white when empty), read from the list as it paints itself.
    COLORREF BoxMiddle(int index) {
        RECT item;
        SendMessageA(dialog->lbTBEToolbars.Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        const Rendering list(dialog->lbTBEToolbars.Handle());
        return list.At(item.left + 5, item.top + 5);
    }
};

TEST_F(ToolbarsPageTest, OpensAsTheToolbarsDialogOnTheCommandsPage) {
    EXPECT_EQ(dialog->Caption(), "Toolbars");
    EXPECT_EQ(dialog->ClientWidth(), 376);
    EXPECT_EQ(dialog->ClientHeight(), 316);
    EXPECT_TRUE(IsWindowVisible(dialog->Handle()));
    EXPECT_EQ(dialog->pcTBE.ActivePageIndex(), 0);
    EXPECT_EQ(dialog->pcTBE.Page(0).TabCaption(), "&Commands");
    EXPECT_EQ(dialog->pcTBE.Page(1).TabCaption(), "Tool&bars");
    EXPECT_EQ(ManagerProgram().CustomiseDialog.get(), dialog);
    EXPECT_EQ(dialog->EditManager, tbm);
    // Customise mode: rename offered, the designer's buttons not.
    EXPECT_TRUE(dialog->bTBETBRename.Visible());
    EXPECT_FALSE(dialog->bTBETBProperties.Visible());
    EXPECT_FALSE(dialog->bTBETBClear.Visible());
    EXPECT_FALSE(dialog->cbShowTips.Visible());
    EXPECT_FALSE(dialog->cbShowKeys.Visible());
}

// Toolbars with caption style 0 (drop-down menus) are neither listed nor customised; those the
// user cannot close are customised but not listed; every other toolbar is both.
TEST_F(ToolbarsPageTest, ListsAndCustomisesTheToolbarsTheUserWorksWith) {
    const std::vector<std::string> listed = Items(dialog->lbTBEToolbars);
    std::vector<std::string> expected;
    for (const auto& t : tbm->Toolbars.Items) {
        SCOPED_TRACE(t->Name);
        EXPECT_EQ(t->Customising, t->CaptionStyle != 0);
        if (t->CaptionStyle != 0 && !t->Unclosable) expected.push_back(t->Name);
    }
    EXPECT_EQ(listed, expected);
    ASSERT_NE(Bar("Menu Bar"), nullptr);
    EXPECT_TRUE(Bar("Menu Bar")->Unclosable);
    EXPECT_TRUE(Bar("Menu Bar")->Customising);
    EXPECT_EQ(IndexOf(dialog->lbTBEToolbars, "Menu Bar"), -1);
    ASSERT_NE(Bar("File Menu"), nullptr);
    EXPECT_EQ(Bar("File Menu")->CaptionStyle, 0);
    EXPECT_FALSE(Bar("File Menu")->Customising);
    EXPECT_EQ(IndexOf(dialog->lbTBEToolbars, "File Menu"), -1);
    EXPECT_GE(IndexOf(dialog->lbTBEToolbars, "File"), 0);

    // The first is selected; closing takes every toolbar out of customise mode.
    EXPECT_EQ(dialog->lbTBEToolbars.ItemIndex(), 0);
    ASSERT_NE(dialog->SelToolbar, nullptr);
    EXPECT_EQ(dialog->SelToolbar->Name, listed.front());
    dialog->Close();
    for (const auto& t : tbm->Toolbars.Items) EXPECT_FALSE(t->Customising) << t->Name;
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
}

// "New..." makes numbered toolbars, shown and listed with a ticked box: the first with its window
// at the centre of the screen, each next one beside the one before, none over another, each
// wide enough to show its whole name in its caption strip.
TEST_F(ToolbarsPageTest, NewMakesNumberedToolbarsBesideEachOtherShowingTheirNames) {
    dialog->pcTBE.SetActivePage(1);
    const std::vector<std::string> names = {"New Toolbar", "New Toolbar1", "New Toolbar2"};
    RECT before{};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Press(dialog->btnTBETNew);
        tbToolbar* t = Bar(name);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->Customising);
        EXPECT_TRUE(t->Visible);
        TfrmTB* window = WindowOf(*tbm, name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Owner(), tbm);  // customise mode: the edited manager owns it
        EXPECT_TRUE(IsWindowVisible(window->Handle()));
        RECT r;
        GetWindowRect(window->Handle(), &r);
        if (name == names.front()) {
            EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) / 2);
            EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) / 2);
        } else {
            EXPECT_EQ(r.top, before.top);
            EXPECT_GE(r.left, before.right);
            EXPECT_LE(r.left, before.right + 8);
        }
        before = r;
        EXPECT_EQ(window->Caption(), name);
        EXPECT_GE(NameDrawnTo(*window), NameEnd(*window) - 3);  // the side bearing of the last letter
        // Listed last, selected, with a ticked box.
        const int last = dialog->lbTBEToolbars.Count() - 1;
        EXPECT_EQ(dialog->lbTBEToolbars.Item(last), name);
        EXPECT_EQ(dialog->lbTBEToolbars.ItemIndex(), last);
        EXPECT_EQ(dialog->SelToolbar, t);
        EXPECT_EQ(BoxMiddle(last), RGB(0, 0, 0));
    }
    EXPECT_EQ(&tbm->Toolbars[tbm->Toolbars.Count() - 1], Bar("New Toolbar2"));
    EXPECT_TRUE(messages.shown.empty());
}

// A double click hides a shown toolbar and clears its box, shows it again and ticks the box;
// on a docked toolbar it takes the toolbar out of its dock area.
TEST_F(ToolbarsPageTest, DoubleClickShowsHidesAndUndocks) {
    dialog->pcTBE.SetActivePage(1);
    SelectToolbar("File");
    const int index = dialog->lbTBEToolbars.ItemIndex();
    TfrmTB* window = WindowOf(*tbm, "File");
    ASSERT_TRUE(window && IsWindowVisible(window->Handle()));
    EXPECT_EQ(BoxMiddle(index), RGB(0, 0, 0));

    dialog->lbTBEToolbarsDblClick();
    EXPECT_FALSE(IsWindowVisible(window->Handle()));
    EXPECT_FALSE(Bar("File")->Visible);
    EXPECT_EQ(BoxMiddle(index), RGB(255, 255, 255));

    dialog->lbTBEToolbarsDblClick();
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    EXPECT_TRUE(Bar("File")->Visible);
    EXPECT_EQ(BoxMiddle(index), RGB(0, 0, 0));

    tbm->DockToolbar("File", editor->daTop);
    ASSERT_TRUE(Bar("File")->Docked);
    ASSERT_TRUE(editor->daTop->Holds(Bar("File")));
    dialog->lbTBEToolbarsDblClick();
    EXPECT_FALSE(editor->daTop->Holds(Bar("File")));
    EXPECT_FALSE(Bar("File")->Docked);
    EXPECT_FALSE(Bar("File")->Visible);
}

// Delete asks first: No keeps the toolbar; Yes takes it off the list, the screen and the manager.
TEST_F(ToolbarsPageTest, DeleteAsksFirst) {
    for (bool docked : {false, true}) {
        SCOPED_TRACE(docked ? "docked" : "floating");
        Press(dialog->btnTBETNew);
        ASSERT_NE(Bar("New Toolbar"), nullptr);
        if (docked) tbm->DockToolbar("New Toolbar", editor->daTop);
        const size_t before = tbm->Toolbars.Count();
        HWND window = WindowOf(*tbm, "New Toolbar")->Handle();
        SelectToolbar("New Toolbar");
        {
            DialogDriver driver{{IDNO}};
            Press(dialog->btnTBETDel);
            EXPECT_EQ(driver.Failure(), "");
            ASSERT_EQ(driver.Seen().size(), 1u);
            EXPECT_EQ(driver.Seen()[0].caption, "Toolbars");
            EXPECT_EQ(driver.Seen()[0].text, "Are you sure you want to delete the toolbar \"New Toolbar\"?");
        }
        EXPECT_NE(Bar("New Toolbar"), nullptr);
        EXPECT_EQ(tbm->Toolbars.Count(), before);
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ(dialog->lbTBEToolbars.Item(dialog->lbTBEToolbars.ItemIndex()), "New Toolbar");
        {
            DialogDriver driver{{IDYES}};
            Press(dialog->btnTBETDel);
            EXPECT_EQ(driver.Failure(), "");
            EXPECT_EQ(driver.Seen().size(), 1u);
        }
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(Bar("New Toolbar"), nullptr);
        EXPECT_EQ(tbm->Toolbars.Count(), before - 1);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(IndexOf(dialog->lbTBEToolbars, "New Toolbar"), -1);
        EXPECT_TRUE(editor->daTop->DockedToolbars.empty() ||
                    std::none_of(editor->daTop->DockedToolbars.begin(), editor->daTop->DockedToolbars.end(),
                                 [&](const tbToolbar* t) { return t->Name == "New Toolbar"; }));
        // The first item is selected again.
        EXPECT_EQ(dialog->lbTBEToolbars.ItemIndex(), 0);
    }
}

// A click on a toolbar's box shows or hides it (a click on its name only selects it), and so
// does Space on the selected toolbar: the ways a keyboard or a single click reach, besides the
// double click on the name.
TEST_F(ToolbarsPageTest, ClickOnTheBoxAndSpaceShowAndHide) {
    dialog->pcTBE.SetActivePage(1);
    HWND list = dialog->lbTBEToolbars.Handle();
    const int index = IndexOf(dialog->lbTBEToolbars, "File");
    ASSERT_GE(index, 0);
    HWND window = WindowOf(*tbm, "File")->Handle();
    ASSERT_TRUE(IsWindowVisible(window));
    const RECT item = dialog->lbTBEToolbars.ItemRect(index);
    const auto click = [&](int x, bool twice = false) {
        const LPARAM at = MAKELPARAM(x, (item.top + item.bottom) / 2);
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(list, WM_LBUTTONUP, 0, at);
        if (twice) {
            SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            SendMessageA(list, WM_LBUTTONUP, 0, at);
        }
        SettleInput();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    const Step steps[] = {
        {"a click on the name selects only", [&] { click(item.left + 40); }, true},
        {"a click on the box hides", [&] { click(item.left + 5); }, false},
        {"a click on the box shows again", [&] { click(item.left + 5); }, true},
        {"a double click on the box hides and shows", [&] { click(item.left + 5, true); }, true},
        {"a double click on the name hides", [&] { click(item.left + 40, true); }, false},
        {"Space shows",
         [&] {
             SetForegroundWindow(dialog->Handle());
             SetFocus(list);
             SettleInput();
             SendKey(VK_SPACE, false);
             SendKey(VK_SPACE, true);
             SettleInput();
         },
         true},
        {"Space hides",
         [&] {
             SendKey(VK_SPACE, false);
             SendKey(VK_SPACE, true);
             SettleInput();
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(dialog->lbTBEToolbars.ItemIndex(), index);
        EXPECT_EQ(IsWindowVisible(window) != FALSE, step.shown);
        EXPECT_EQ(Bar("File")->Visible, step.shown);
        EXPECT_EQ(BoxMiddle(index), step.shown ? RGB(0, 0, 0) : RGB(255, 255, 255));
    }
}

// Rename is not offered for a toolbar that a command opens as its sub-menu: the running program
// keeps that name in its own data.
TEST_F(ToolbarsPageTest, RenameIsDisabledForASubMenu) {
    for (const auto& [name, allowed] : {std::pair<const char*, bool>{"Test 1", false}, {"File", true}, {"Test 2", false}}) {
        SCOPED_TRACE(name);
        SelectToolbar(name);
        EXPECT_EQ(IsWindowEnabled(dialog->bTBETBRename.Handle()) != FALSE, allowed);
    }
}

class RenameTest : public ToolbarsPageTest {
protected:
    // Presses Rename with the rename box answered by `answer` (OK with `text`, or Cancel).
    void Rename(const std::string& text, bool ok = true) {
        ASSERT_NE(dialog->RenameForm, nullptr);
        TdlgRenToolbar& box = *dialog->RenameForm;
        WhileModal answer(box, [&] {
            seenLabel = box.lbl.Caption();
            seenText = box.edt.Text();
            box.edt.SetText(text);
            SendMessageA((ok ? box.Button1 : box.Button2).Handle(), BM_CLICK, 0, 0);
        });
        Press(dialog->bTBETBRename);
        EXPECT_TRUE(answer.Ran());
    }
    std::string seenLabel, seenText;
};

TEST_F(RenameTest, RenamesTheToolbarItsListItemAndItsWindow) {
    Press(dialog->btnTBETNew);
    SelectToolbar("New Toolbar");
    Rename("Mine");
    EXPECT_EQ(seenLabel, "&Toolbar:");
    EXPECT_EQ(seenText, "New Toolbar");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Bar("New Toolbar"), nullptr);
    ASSERT_NE(Bar("Mine"), nullptr);
    EXPECT_GE(IndexOf(dialog->lbTBEToolbars, "Mine"), 0);
    EXPECT_EQ(WindowOf(*tbm, "Mine")->Caption(), "Mine");
}

TEST_F(RenameTest, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        std::string toolbar, newName;
        bool ok;
        std::string message;  // empty: nothing said
    };
    const Case cases[] = {
        {"the name of another toolbar", "File", "Formatting", true, "Sorry, this toolbar name is already in use..."},
        {"the name of another toolbar with blanks around it", "File", "  Formatting ", true,
         "Sorry, this toolbar name is already in use..."},
        {"an empty name", "File", "", true, "Sorry, a toolbar needs a name..."},
        {"a blank name", "File", "   ", true, "Sorry, a toolbar needs a name..."},
        {"the same name", "File", "File", true, ""},
        {"cancelled", "File", "Other", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        const std::vector<std::string> listBefore = Items(dialog->lbTBEToolbars);
        const std::vector<uint8_t> before = Records(*tbm);
        SelectToolbar(c.toolbar);
        Rename(c.newName, c.ok);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0], c.message);
        }
        EXPECT_EQ(Records(*tbm), before);
        EXPECT_EQ(Items(dialog->lbTBEToolbars), listBefore);
    }
}

// Escape in the rename box cancels it.
TEST_F(RenameTest, EscapeCancels) {
    SelectToolbar("File");
    TdlgRenToolbar& box = *dialog->RenameForm;
    WhileModal answer(box, [&] {
        box.edt.SetText("Other");
        box.DialogKey(VK_ESCAPE);
    });
    Press(dialog->bTBETBRename);
    EXPECT_TRUE(answer.Ran());
    EXPECT_NE(Bar("File"), nullptr);
    EXPECT_EQ(Bar("Other"), nullptr);
}

class ResetTest : public ToolbarsPageTest, public ::testing::WithParamInterface<bool> {
protected:
    void BeforeLoad(demo::TMainForm& form) override { form.tbm->AllowRevert = GetParam(); }
};

// Reset is offered only when the edited manager keeps a copy to go back to; it brings the
// toolbars back as they were when the program started, listed and in customise mode again.
TEST_P(ResetTest, OfferedOnlyWithAllowRevert) {
    EXPECT_EQ(dialog->btnTBETReset.Visible(), GetParam());
    if (!GetParam()) return;
    Press(dialog->btnTBETNew);
    ASSERT_NE(Bar("New Toolbar"), nullptr);
    Press(dialog->btnTBETReset);
    EXPECT_EQ(Bar("New Toolbar"), nullptr);
    EXPECT_EQ(IndexOf(dialog->lbTBEToolbars, "New Toolbar"), -1);
    EXPECT_GE(IndexOf(dialog->lbTBEToolbars, "File"), 0);
    ASSERT_NE(Bar("File"), nullptr);
    EXPECT_TRUE(Bar("File")->Customising);
    EXPECT_NE(WindowOf(*tbm, "File"), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}
INSTANTIATE_TEST_SUITE_P(AllowRevert, ResetTest, ::testing::Bool());

// Without a revert copy, Revert makes the windows again from the records as they are: a docked
// toolbar comes back in the dock area it was in.
TEST_F(ToolbarsPageTest, RevertWithoutACopyKeepsDockedToolbarsInTheirAreas) {
    ASSERT_FALSE(tbm->AllowRevert);
    tbm->DockToolbar("File", editor->ToolbarDockArea4);
    ASSERT_TRUE(editor->ToolbarDockArea4->Holds(Bar("File")));
    tbm->Revert();
    ASSERT_NE(Bar("File"), nullptr);
    EXPECT_TRUE(Bar("File")->Docked);
    EXPECT_TRUE(editor->ToolbarDockArea4->Holds(Bar("File")));
    EXPECT_TRUE(messages.shown.empty());
}

// The dialog opens where it was when it was closed, also when made again.
TEST_F(ToolbarsPageTest, ReopensWhereItWasClosed) {
    dialog->SetBounds(123, 87, dialog->Width(), dialog->Height());
    dialog->Close();
    EXPECT_EQ(ReadWindowPosition(kCustomisePositionName).x, 123);
    EXPECT_EQ(ReadWindowPosition(kCustomisePositionName).y, 87);
    dialog = &OpenCustomiseDialog(*tbm);
    PumpFor(20);
    RECT r;
    GetWindowRect(dialog->Handle(), &r);
    EXPECT_EQ(r.left, 123);
    EXPECT_EQ(r.top, 87);
    // Opening again freed the first dialog: one at a time.
    EXPECT_EQ(ManagerProgram().CustomiseDialog.get(), dialog);
}

// Moved by the user with its caption, the dialog keeps that place at once (also should the
// program end with it open) and reopens there, also when made again.
TEST_F(ToolbarsPageTest, MovedByItsCaptionItReopensThere) {
    dialog->SetBounds(100, 120, dialog->Width(), dialog->Height());
    SetForegroundWindow(dialog->Handle());
    SettleInput();
    RECT r;
    GetWindowRect(dialog->Handle(), &r);
    const POINT grip{r.left + 60, r.top + 10};
    ASSERT_EQ(SendMessageA(dialog->Handle(), WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTCAPTION);
    RealMove(grip);
    std::vector<std::function<void()>> steps;
    for (int i = 1; i <= 8; ++i) steps.push_back([grip, i] { SendMouse(MOUSEEVENTF_MOVE, POINT{grip.x + 20 * i, grip.y + 10 * i}); });
    steps.push_back([] {});
    steps.push_back([] { SendMouse(MOUSEEVENTF_LEFTUP); });
    {
        InputScript script(std::move(steps));
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        EXPECT_TRUE(PumpUntil([&] { return script.Done(); }, 10000));
        SettleInput();
    }
    RECT moved;
    GetWindowRect(dialog->Handle(), &moved);
    ASSERT_EQ(moved.left, 100 + 160);
    ASSERT_EQ(moved.top, 120 + 80);
    // Kept at the end of the move.
    EXPECT_EQ(ReadWindowPosition(kCustomisePositionName).x, moved.left);
    EXPECT_EQ(ReadWindowPosition(kCustomisePositionName).y, moved.top);
    // Closed and opened again: where it was left.
    dialog->Close();
    dialog = &OpenCustomiseDialog(*tbm);
    PumpFor(20);
    GetWindowRect(dialog->Handle(), &r);
    EXPECT_EQ(r.left, moved.left);
    EXPECT_EQ(r.top, moved.top);
}

// A stored place off the desktop (a screen that is gone) opens the dialog on the desktop.
TEST_F(ToolbarsPageTest, OpensOnTheDesktopWhateverWasStored) {
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int w = dialog->Width(), h = dialog->Height();
    struct Case {
        Point stored;
        Point opened;
    };
    const Case cases[] = {
        {{5000, 4000}, {work.right - w, work.bottom - h}},
        {{-3000, 50}, {work.left, 50}},
        {{40, -200}, {40, work.top}},
        {{120, 90}, {120, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.x) + ", " + std::to_string(c.stored.y));
        WriteWindowPosition(kCustomisePositionName, c.stored);
        dialog = &OpenCustomiseDialog(*tbm);
        PumpFor(20);
        RECT r;
        GetWindowRect(dialog->Handle(), &r);
        EXPECT_EQ(r.left, c.opened.x);
        EXPECT_EQ(r.top, c.opened.y);
    }
}

}  // namespace
}  // namespace kestrel::test

namespace kestrel::test {
namespace {

// True when `upper` lies above `lower` among the top-level windows.
bool Above(HWND upper, HWND lower) {
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == upper) return true;
    return false;
}

// Opened from the editor, the dialog comes to the front and takes the activation, also where it
// overlaps the editor.
TEST_F(ToolbarsPageTest, OpensInFrontOfTheEditor) {
    dialog->SetBounds(200, 200, dialog->Width(), dialog->Height());
    dialog->Close();
    editor->SetBounds(100, 100, 640, 480);
    editor->Show();
    SetForegroundWindow(editor->Handle());
    SettleInput();
    ASSERT_EQ(GetForegroundWindow(), editor->Handle());
    dialog = &OpenCustomiseDialog(*tbm);
    SettleInput();
    PumpFor(100);
    EXPECT_EQ(GetForegroundWindow(), dialog->Handle());
    EXPECT_TRUE(Above(dialog->Handle(), editor->Handle()));
}

}  // namespace
}  // namespace kestrel::test

namespace kestrel::test {
namespace {

// Chosen from the Toolbars menu with the pointer, "Customise..." closes the menu and opens the
// dialog in front of the editor, active.
TEST_F(ToolbarsPageTest, ChosenFromTheToolbarsMenuTheDialogComesToTheFront) {
    dialog->SetBounds(300, 250, dialog->Width(), dialog->Height());
    dialog->Close();
    editor->SetBounds(200, 200, 640, 480);
    editor->MakeMain();
    editor->Show();
    SetForegroundWindow(editor->Handle());
    TfrmTB* file = WindowOf(*tbm, "File");
    file->MoveTo(900, 60);
    SettleInput();
    RECT r;
    GetWindowRect(file->Handle(), &r);
    RealMove(POINT{r.right - 20, r.bottom - 12});
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    SettleInput();
    TToolbarManager* context = tbm->ContextManager();
    ASSERT_NE(context, nullptr);
    TfrmTB* menu = kestrel::WindowOf(context->Toolbars[0]);
    ASSERT_TRUE(menu && menu->Visible());
    RECT m;
    GetWindowRect(menu->Handle(), &m);
    RealMove(POINT{m.left + 30, m.bottom - 12});
    RealMove(POINT{m.left + 31, m.bottom - 12});
    RealClick(true);
    PumpFor(200);
    dialog = dynamic_cast<TfrmTBEdit*>(ManagerProgram().CustomiseDialog.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog->Handle()));
    EXPECT_FALSE(IsWindowVisible(menu->Handle()));
    EXPECT_EQ(GetForegroundWindow(), dialog->Handle());
    EXPECT_TRUE(Above(dialog->Handle(), editor->Handle()));
}

}  // namespace
}  // namespace kestrel::test

namespace kestrel::test {
namespace {

// A name in any script: the toolbar, its list item and its window's title (read with the wide
// call, as a screen reader or the task list reads it) all carry it unchanged.
TEST_F(RenameTest, ANameInAnyScriptReachesTheWindowTitle) {
    const std::string name = "Инструменты 工具";
    Press(dialog->btnTBETNew);
    SelectToolbar("New Toolbar");
    Rename(name);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_NE(Bar(name), nullptr);
    EXPECT_GE(IndexOf(dialog->lbTBEToolbars, name), 0);
    TfrmTB* window = WindowOf(*tbm, name);
    ASSERT_NE(window, nullptr);
    wchar_t title[64] = {};
    GetWindowTextW(window->Handle(), title, 64);
    EXPECT_EQ(std::wstring(title), L"Инструменты 工具");
    EXPECT_EQ(window->Caption(), name);
}

// The longest name is counted in characters: 29 Cyrillic letters (58 bytes of UTF-8) are taken,
// a 30th is refused.
TEST_F(RenameTest, TheLongestNameCountsCharactersNotBytes) {
    std::string longest;
    for (size_t i = 0; i < kLongestToolbarName; ++i) longest += "Ж";
    Press(dialog->btnTBETNew);
    SelectToolbar("New Toolbar");
    Rename(longest);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_NE(Bar(longest), nullptr);
    SelectToolbar(longest);
    Rename(longest + "Ж");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], TooLongMessage("A toolbar name", kLongestToolbarName));
    EXPECT_NE(Bar(longest), nullptr);
}

}  // namespace
}  // namespace kestrel::test
