// The customise dialog in designer mode (everything shown, the property toolbars on right clicks,
// Clear Toolbars, one change notification on close), and the dialog's ownership: freed with the
// manager it edits, and the application's handlers handed back whichever manager goes first.
#include "customise_fixture.h"

#include "dock/dock_area.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "toolbar/edit_field.h"

namespace kestrel::test {
namespace {

class DesignerModeTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        editor = MakeEditor("");
        tbm = editor->tbm;
        tbm->Categories.Find("Test Menu")->Hidden = true;
        auto made = std::make_unique<TfrmTBEdit>(nullptr);
        dialog = made.get();
        ManagerProgram().CustomiseDialog = std::move(made);
        dialog->Designer = [this] { ++notified; };
        dialog->StartEditing(tbm, &tbm->Categories, &tbm->Toolbars);
        dialog->Show();
        PumpFor(30);
    }
    void TearDown() override {
        ManagerProgram().CustomiseDialog.reset();
        editor.reset();
        PumpFor(20);
        ManagerTest::TearDown();
    }
    static int IndexOf(platform::ListBox& list, const std::string& text) {
        for (int i = 0; i < list.Count(); ++i)
            if (list.Item(i) == text) return i;
        return -1;
    }
    bool PropertyToolbarShown(const std::string& name) {
        TfrmTB* window = WindowOf(dialog->tbman, name);
        return window && IsWindowVisible(window->Handle());
    }

    std::unique_ptr<demo::TMainForm> editor;
    TToolbarManager* tbm = nullptr;
    TfrmTBEdit* dialog = nullptr;
    int notified = 0;
};

TEST_F(DesignerModeTest, ShowsEverythingAndTheDesignersButtons) {
    EXPECT_TRUE(dialog->DesignerMode());
    EXPECT_GE(IndexOf(dialog->lbTBECats, "Test Menu"), 0);  // hidden, still listed
    for (const auto& t : tbm->Toolbars.Items) {
        SCOPED_TRACE(t->Name);
        EXPECT_TRUE(t->Customising);
        EXPECT_EQ(IndexOf(dialog->lbTBEToolbars, t->Name) >= 0, !t->Unclosable);
    }
    EXPECT_GE(IndexOf(dialog->lbTBEToolbars, "File Menu"), 0);  // caption style 0, listed here
    EXPECT_TRUE(dialog->bTBETBProperties.Visible());
    EXPECT_TRUE(dialog->bTBETBClear.Visible());
    EXPECT_FALSE(dialog->bTBETBRename.Visible());
    EXPECT_FALSE(dialog->btnTBETReset.Visible());
}

// Right clicks on the lists pop up the property toolbars; hiding the dialog hides them again.
TEST_F(DesignerModeTest, RightClicksPopUpThePropertyToolbars) {
    EXPECT_FALSE(PropertyToolbarShown("Category Properties"));
    dialog->lbTBECatsMouseUp(platform::MouseButton::Left);
    EXPECT_FALSE(PropertyToolbarShown("Category Properties"));
    dialog->lbTBECatsMouseUp(platform::MouseButton::Right);
    EXPECT_TRUE(PropertyToolbarShown("Category Properties"));
    dialog->lbTBECommandsMouseUp(platform::MouseButton::Right);
    EXPECT_TRUE(PropertyToolbarShown("Command Properties"));
    dialog->bTBETBPropertiesClick();
    EXPECT_TRUE(PropertyToolbarShown("Toolbar Properties"));
    dialog->Close();
    for (const char* name : {"Category Properties", "Command Properties", "Toolbar Properties"})
        EXPECT_FALSE(PropertyToolbarShown(name)) << name;
}

// Renaming through the property toolbar renames the sub-menu references with it: the designer
// saves the catalogue.
TEST_F(DesignerModeTest, ToolbarNameFieldRenamesSubMenuReferences) {
    const int index = IndexOf(dialog->lbTBEToolbars, "Test 1");
    ASSERT_GE(index, 0);
    dialog->lbTBEToolbars.SetItemIndex(index);
    dialog->lbTBEToolbarsClick();
    dialog->tbmanEditChanged("ToolbarName", "Test 1", "Tests One");
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_NE(tbm->Toolbars.Find("Tests One"), nullptr);
    int references = 0;
    for (const auto& c : tbm->Categories.Items)
        for (const auto& m : c->Commands) {
            EXPECT_NE(m->SubToolbar, "Test 1");
            references += m->SubToolbar == "Tests One";
        }
    EXPECT_EQ(references, 1);
    EXPECT_EQ(dialog->lbTBEToolbars.Item(index), "Tests One");
    // A name in use, an empty or blank name are refused and the field shows the old one again.
    struct Refused {
        std::string typed, message;
    };
    const Refused refused[] = {
        {"File", "Sorry, this toolbar name is already in use..."},
        {"", "Sorry, a toolbar needs a name..."},
        {"   ", "Sorry, a toolbar needs a name..."},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE("\"" + r.typed + "\"");
        messages.shown.clear();
        dialog->tbmanEditChanged("ToolbarName", "Tests One", r.typed);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], r.message);
        EXPECT_NE(tbm->Toolbars.Find("Tests One"), nullptr);
        EXPECT_EQ(dialog->lbTBEToolbars.Item(index), "Tests One");
        for (const auto& c : dialog->tbman.Categories.Items)
            for (const auto& m : c->Commands) {
                if (m->Command == "ToolbarName") {
                    EXPECT_EQ(m->Text, "Tests One");
                }
            }
    }
}

// Clear Toolbars asks first; No leaves every toolbar, its window and the list as they were.
TEST_F(DesignerModeTest, ClearToolbarsAsksFirst) {
    const size_t count = tbm->Toolbars.Count();
    const int listed = dialog->lbTBEToolbars.Count();
    DialogDriver driver{{IDNO}};
    dialog->bTBETBClearClick();
    EXPECT_EQ(driver.Failure(), "");
    ASSERT_EQ(driver.Seen().size(), 1u) << "no question before every toolbar is deleted";
    EXPECT_EQ(driver.Seen()[0].caption, "Toolbars");
    EXPECT_EQ(driver.Seen()[0].text, "Are you sure you want to delete every toolbar (" + std::to_string(count) + ")?");
    EXPECT_EQ(tbm->Toolbars.Count(), count);
    EXPECT_EQ(dialog->lbTBEToolbars.Count(), listed);
    for (const auto& t : tbm->Toolbars.Items) EXPECT_NE(t->Window, nullptr) << t->Name;
}

// Clear Toolbars frees the windows and dock entries before the records: nothing is left pointing
// at a freed record, and the list is empty.
TEST_F(DesignerModeTest, ClearToolbarsFreesWindowsAndDockEntriesFirst) {
    tbm->DockToolbar("File", editor->daTop);
    ASSERT_FALSE(editor->daTop->DockedToolbars.empty());
    DialogDriver driver{{IDYES}};
    dialog->bTBETBClearClick();
    EXPECT_EQ(driver.Failure(), "");
    EXPECT_EQ(driver.Answered(), 1u);
    EXPECT_EQ(tbm->Toolbars.Count(), 0u);
    EXPECT_EQ(dialog->lbTBEToolbars.Count(), 0);
    EXPECT_EQ(dialog->SelToolbar, nullptr);
    for (TToolbarDockArea* area : {editor->daTop, editor->ToolbarDockArea1, editor->ToolbarDockArea2,
                                   editor->ToolbarDockArea4})
        EXPECT_TRUE(area->DockedToolbars.empty());
    // The editor repaints and resizes its areas without reaching a freed record.
    editor->SetBounds(100, 100, 500, 400);
    RedrawWindow(editor->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(30);
    EXPECT_TRUE(errors.empty());
}

// Closing calls the designer once and frees the toolbars' windows; the records stay.
TEST_F(DesignerModeTest, CloseNotifiesOnceAndFreesTheWindows) {
    const size_t count = tbm->Toolbars.Count();
    dialog->Close();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(tbm->Toolbars.Count(), count);
    for (const auto& t : tbm->Toolbars.Items) EXPECT_EQ(t->Window, nullptr) << t->Name;
    ManagerProgram().CustomiseDialog.reset();
    EXPECT_EQ(notified, 1);
}

// A property toolbar's command, by identifier.
tbCommand* PropertyCommand(TToolbarManager& tbman, const std::string& identifier) {
    for (const auto& category : tbman.Categories.Items)
        for (const auto& c : category->Commands)
            if (c->Command == identifier) return c.get();
    return nullptr;
}

// The middle of a list item, on the screen.
POINT ItemPoint(platform::ListBox& list, int index) {
    const RECT r = list.ItemRect(index);
    POINT p{r.left + 30, (r.top + r.bottom) / 2};
    ClientToScreen(list.Handle(), &p);
    return p;
}

std::string WindowClassAt(POINT p) {
    char name[64] = {};
    GetClassNameA(WindowFromPoint(p), name, sizeof name);
    return name;
}

// A click on a command in the list shows that command in "Command Properties" at once: the drag
// detection that follows the press takes the release with which the list would report it.
TEST_F(DesignerModeTest, ClickedCommandIsTheOneShown) {
    const int category = IndexOf(dialog->lbTBECats, "Edit Menu");
    ASSERT_GE(category, 0);
    dialog->lbTBECats.SetItemIndex(category);
    dialog->lbTBECatsClick();
    // The edited toolbars float where their records say, which may be over the list.
    for (const auto& t : tbm->Toolbars.Items)
        if (TfrmTB* window = kestrel::WindowOf(*t)) window->Hide();
    SetForegroundWindow(dialog->Handle());
    SettleInput();
    tbCommand* caption = PropertyCommand(dialog->tbman, "CommandCaption");
    ASSERT_NE(caption, nullptr);
    for (int item : {2, 3, 1, 4}) {
        const std::string want = dialog->lbTBECommands.Item(item);
        SCOPED_TRACE(want);
        const POINT p = ItemPoint(dialog->lbTBECommands, item);
        RealMove(p);
        ASSERT_TRUE(PumpUntil([&] { return WindowFromPoint(p) == dialog->lbTBECommands.Handle(); }))
            << "something lies over the list: " << WindowClassAt(p);
        RealClick(true);  // queued together: the press's drag detection then sees the release
        ASSERT_TRUE(PumpUntil([&] { return dialog->lbTBECommands.ItemIndex() == item; }));
        ASSERT_NE(dialog->SelCommand, nullptr);
        EXPECT_EQ(dialog->SelCommand->Caption, want);
        EXPECT_EQ(caption->Text, want) << "the property toolbar shows another command";
    }
}

// The property toolbars open at the pointer, but never beyond the work area: a right click near
// the screen's bottom right corner shows them whole.
TEST_F(DesignerModeTest, PropertyToolbarsOpenOnTheWorkArea) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"Category Properties", [this] { dialog->lbTBECatsMouseUp(platform::MouseButton::Right); }},
        {"Command Properties", [this] { dialog->lbTBECommandsMouseUp(platform::MouseButton::Right); }},
        {"Toolbar Properties", [this] { dialog->bTBETBPropertiesClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (POINT at : {POINT{work.left + 200, work.top + 100}, POINT{work.right - 3, work.bottom - 3}}) {
            SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
            SetCursorPos(at.x, at.y);
            c.open();
            SettleInput();
            TfrmTB* window = WindowOf(dialog->tbman, c.name);
            ASSERT_TRUE(window && IsWindowVisible(window->Handle()));
            RECT r{};
            GetWindowRect(window->Handle(), &r);
            EXPECT_GE(r.left, work.left);
            EXPECT_GE(r.top, work.top);
            EXPECT_LE(r.right, work.right);
            EXPECT_LE(r.bottom, work.bottom);
            // Away from the edges it opens where the pointer is, as before.
            if (at.x < work.right - 600) {
                EXPECT_LE(std::abs(r.left - at.x) + std::abs(r.top - at.y), 2);
            }
            window->Hide();
            window->Toolbar()->Visible = false;
        }
    }
}

// A name refused in a property toolbar's field, typed and ended with Enter or Tab as a user does:
// the message stays up until it is answered (it was shown from inside the keyboard hook, whose
// key then closed it at once), and the field shows the old name again.
TEST_F(DesignerModeTest, RefusedNameTypedInAFieldShowsItsMessage) {
    struct Case {
        const char* toolbar;
        const char* field;
        std::string existing;
        std::string message;
        WORD key;
    };
    const Case cases[] = {
        {"Category Properties", "CategoryName", "Formatting", "Sorry, there is already a category named \"Formatting\"",
         VK_RETURN},
        {"Category Properties", "CategoryName", "Help Menu", "Sorry, there is already a category named \"Help Menu\"",
         VK_TAB},
        {"Toolbar Properties", "ToolbarName", "File", "Sorry, this toolbar name is already in use...", VK_RETURN},
        {"Command Properties", "CommandCaption", "&Copy", "Sorry, there is already a command captioned \"&Copy\"",
         VK_RETURN},
    };
    // Shown as a real box: the recording sink would hide what the key does to it.
    struct BoxMessages final : MessageSink {
        void Show(const std::string& text) override { platform::ShowMessage(text); }
    } boxes;
    ScopedMessageSink shown(boxes);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.existing);
        dialog->lbTBECats.SetItemIndex(IndexOf(dialog->lbTBECats, "Edit Menu"));
        dialog->lbTBECatsClick();
        dialog->lbTBECommands.SetItemIndex(IndexOf(dialog->lbTBECommands, "Cu&t"));
        dialog->lbTBECommandsClick();
        dialog->lbTBEToolbars.SetItemIndex(IndexOf(dialog->lbTBEToolbars, "Formatting"));
        dialog->lbTBEToolbarsClick();
        SetForegroundWindow(dialog->Handle());
        SetCursorPos(300, 200);
        SettleInput();
        for (const char* other : {"Category Properties", "Command Properties", "Toolbar Properties"}) {
            TfrmTB* shownBefore = WindowOf(dialog->tbman, other);
            if (!shownBefore) continue;
            shownBefore->Hide();
            shownBefore->Toolbar()->Visible = false;
        }
        TfrmTB* window = WindowOf(dialog->tbman, c.toolbar);
        ASSERT_NE(window, nullptr);
        {
            const std::string name = c.toolbar;
            if (name == "Category Properties") dialog->lbTBECatsMouseUp(platform::MouseButton::Right);
            else if (name == "Command Properties") dialog->lbTBECommandsMouseUp(platform::MouseButton::Right);
            else dialog->bTBETBPropertiesClick();
            SettleInput();
        }
        ASSERT_TRUE(IsWindowVisible(window->Handle()));
        tbCommand* field = PropertyCommand(dialog->tbman, c.field);
        ASSERT_NE(field, nullptr);
        const std::string before = field->Text;
        GdiTextMeasurer canvas(window->CanvasDC());
        const std::vector<Rect> rects = CommandRects(*window->Toolbar(), field, canvas);
        ASSERT_FALSE(rects.empty());
        POINT p{rects[0].right - 8, (rects[0].top + rects[0].bottom) / 2};
        ClientToScreen(window->Handle(), &p);
        RealMove(p);
        RealClick(true);
        ASSERT_EQ(window->Toolbar()->EditCommand, field) << "the field did not open";
        SetWindowTextA(EditorOf(*window).Handle(), c.existing.c_str());
        DialogDriver driver{{IDOK}};
        SendKey(c.key, false);
        SendKey(c.key, true);
        ASSERT_TRUE(PumpUntil([&] { return driver.Answered() == 1 || !driver.Failure().empty(); }, 3000))
            << "no message stayed up to be answered";
        SettleInput();
        EXPECT_EQ(driver.Failure(), "");
        ASSERT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(driver.Seen()[0].text, c.message);
        EXPECT_EQ(field->Text, before);
        EXPECT_EQ(window->Toolbar()->EditCommand, nullptr);
    }
    EXPECT_NE(tbm->Categories.Find("Edit Menu"), nullptr);
    EXPECT_NE(tbm->Toolbars.Find("Formatting"), nullptr);
}

// The dialog goes with the manager it edits; the shared holder forgets it.
TEST(CustomiseOwnershipTest, DialogIsFreedWithTheManagerItEdits) {
    RecordingMessages messages;
    ScopedMessageSink guard(messages);
    auto editor = std::make_unique<demo::TMainForm>(nullptr);
    editor->tbm->AutoSaveFile = "";
    editor->FinishCreate();
    OpenCustomiseDialog(*editor->tbm);
    ASSERT_NE(ManagerProgram().CustomiseDialog, nullptr);
    editor.reset();
    EXPECT_EQ(ManagerProgram().CustomiseDialog, nullptr);
    EXPECT_EQ(ManagerProgram().CustomiseEditManager, nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

// Each manager passes the application's handlers on to what it found when it took them; freed
// in any order, the chain stays whole and ends at the program's own handlers.
class AppHandlersTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        auto& app = Application::Instance();
        app.OnActivate = [this](void*) { ++activations; };
        app.OnDeactivate = [this](void*) { ++deactivations; };
    }
    void TearDown() override {
        Application::Instance().OnActivate = nullptr;
        Application::Instance().OnDeactivate = nullptr;
        ManagerTest::TearDown();
    }
    // Raises both events; true when each reached the program's handlers. (Toolbars shown again on
    // activation may activate the program once more, so more than one arrival is fine. The
    // editor puts its own hint handler in place, so the hint chain is not the program's here.)
    // Every manager still living gets them on the way.
    bool ChainReachesTheProgram(std::initializer_list<demo::TMainForm*> living = {}) {
        auto& app = Application::Instance();
        const int a = activations, d = deactivations;
        if (app.OnDeactivate) app.OnDeactivate(nullptr);
        bool all = deactivations > d;
        for (demo::TMainForm* editor : living)
            if (editor && editor->tbm->AppActive) all = false;
        if (app.OnActivate) app.OnActivate(nullptr);
        for (demo::TMainForm* editor : living)
            if (editor && !editor->tbm->AppActive) all = false;
        return all && activations > a;
    }
    int activations = 0, deactivations = 0;
};

TEST_F(AppHandlersTest, HandedBackWhicheverGoesFirst) {
    enum class Order { DialogFirst, LaterEditorFirst, EditedEditorFirst };
    for (Order order : {Order::DialogFirst, Order::LaterEditorFirst, Order::EditedEditorFirst}) {
        SCOPED_TRACE(static_cast<int>(order));
        auto first = MakeEditor("");
        OpenCustomiseDialog(*first->tbm);
        auto second = MakeEditor("");
        EXPECT_TRUE(ChainReachesTheProgram({first.get(), second.get()}));
        switch (order) {
            case Order::DialogFirst:
                ManagerProgram().CustomiseDialog.reset();
                EXPECT_TRUE(ChainReachesTheProgram({first.get(), second.get()}));
                second.reset();
                break;
            case Order::LaterEditorFirst:
                second.reset();
                EXPECT_TRUE(ChainReachesTheProgram({first.get()}));
                ManagerProgram().CustomiseDialog.reset();
                break;
            case Order::EditedEditorFirst:
                first.reset();  // takes the dialog with it
                EXPECT_EQ(ManagerProgram().CustomiseDialog, nullptr);
                EXPECT_TRUE(ChainReachesTheProgram({second.get()}));
                second.reset();
                break;
        }
        EXPECT_TRUE(ChainReachesTheProgram({first.get()}));
        first.reset();
        EXPECT_TRUE(ChainReachesTheProgram());
        EXPECT_TRUE(ManagerProgram().AppEventTakers.empty());
    }
}

}  // namespace
}  // namespace kestrel::test

namespace kestrel::test {
namespace {

// Toolbars whose windows the dialog made itself (a designer's records without windows) are
// repainted by the dialog's refresh too: no manager owns those windows.
TEST_F(DesignerModeTest, RefreshRepaintsTheWindowsTheDialogMade) {
    ManagerProgram().CustomiseDialog.reset();
    tbm->DestroyToolbarWindows();
    auto made = std::make_unique<TfrmTBEdit>(nullptr);
    dialog = made.get();
    ManagerProgram().CustomiseDialog = std::move(made);
    dialog->Designer = [this] { ++notified; };
    dialog->StartEditing(tbm, &tbm->Categories, &tbm->Toolbars);
    auto* window = dynamic_cast<TfrmTB*>(tbm->Toolbars.Find("File")->Window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Owner(), dialog);
    const int before = window->Repaints;
    dialog->RefreshEditedToolbars();
    EXPECT_GT(window->Repaints, before);
    dialog->Close();
    EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace kestrel::test
