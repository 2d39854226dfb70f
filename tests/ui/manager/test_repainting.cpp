// Host state pushed into the commands, and deferred repainting between BeginUpdate and EndUpdate.
#include "manager_fixture.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"

namespace kestrel::test {
namespace {

using ManagerRepainting = ManagerTest;

// True when the window has something waiting to be painted.
bool HasUpdate(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

// SW_SHOWNA shows the window without activating it. It has to be really visible, because Windows
// reports no update region for a hidden window and HasUpdate would then be false whatever the
// manager did.
void ShowQuietly(TfrmTB* window) {
    ASSERT_NE(window, nullptr);
    ShowWindow(window->Handle(), SW_SHOWNA);
    window->SetVisible(true);
    ShowWindow(window->Handle(), SW_SHOWNA);
}

// Empties the update regions, so that a later HasUpdate sees only what was invalidated after this
// call. The cast passes over toolbars whose Window is null or of another type.
void ValidateAll(demo::TMainForm& form) {
    for (const auto& t : form.tbm->Toolbars.Items)
        if (auto* w = dynamic_cast<TfrmTB*>(t->Window)) ValidateRect(w->Handle(), nullptr);
}

// The pointers are borrowed: the categories own the commands, so use the result only while the
// manager keeps them. An unknown identifier gives an empty vector.
std::vector<tbCommand*> CommandsNamed(TToolbarManager& tbm, const std::string& command) {
    std::vector<tbCommand*> found;
    for (const auto& category : tbm.Categories.Items)
        for (const auto& c : category->Commands)
            if (c->Command == command) found.push_back(c.get());
    return found;
}

// set goes through the manager by identifier, reset writes to one command directly. After reset,
// isSet must be false: for "Enabled", reset stores true, set passes false and isSet reads
// !Enabled.
struct FieldCase {
    const char* name;
    std::function<void(TToolbarManager&, const std::string&)> set;  // the value that differs from the default
    std::function<bool(const tbCommand&)> isSet;
    std::function<void(tbCommand&)> reset;  // back to the value that differs from the one set
};

class CommandState : public ManagerTest, public ::testing::WithParamInterface<FieldCase> {};

// "Italic" is given the identifier "Bold" too: both commands sit on "Formatting" and "Test 1".
TEST_P(CommandState, ActsOnEveryCommandOfThatIdentifierAndRepaintsOnlyOnChange) {
    const FieldCase& field = GetParam();
    auto form = MakeEditor("");
    TToolbarManager& tbm = *form->tbm;
    ASSERT_EQ(CommandsNamed(tbm, "Italic").size(), 1u);
    CommandsNamed(tbm, "Italic")[0]->Command = "Bold";
    const auto bold = CommandsNamed(tbm, "Bold");
    ASSERT_EQ(bold.size(), 2u);
    // The setters repaint only on a change, so a command that already had the tested value would
    // leave its toolbar with nothing to paint.
    for (tbCommand* c : bold) {
        field.reset(*c);
        ASSERT_FALSE(field.isSet(*c));
    }

    TfrmTB* formatting = WindowOf(tbm, "Formatting");
    TfrmTB* test1 = WindowOf(tbm, "Test 1");
    TfrmTB* helpMenu = WindowOf(tbm, "Help Menu");  // holds neither
    for (TfrmTB* w : {formatting, test1, helpMenu}) ShowQuietly(w);
    const int repaintsBefore = formatting->Repaints;

    // Showing the windows can itself leave areas to paint, which would be mistaken for the
    // setter's work.
    ValidateAll(*form);
    field.set(tbm, "Bold");
    for (const tbCommand* c : bold) EXPECT_TRUE(field.isSet(*c)) << c->Caption;
    EXPECT_TRUE(HasUpdate(formatting->Handle()));
    EXPECT_TRUE(HasUpdate(test1->Handle()));
    EXPECT_FALSE(HasUpdate(helpMenu->Handle()));
    // Only the commands' cells, not the whole window.
    RECT update{}, client{};
    // GetUpdateRect gives the bounding rectangle of the update region, so a smaller area proves
    // that part of the window was left out, even with several cells invalid.
    GetUpdateRect(formatting->Handle(), &update, FALSE);
    GetClientRect(formatting->Handle(), &client);
    EXPECT_LT((update.right - update.left) * (update.bottom - update.top),
              (client.right - client.left) * (client.bottom - client.top))
        << Describe(update) << " of " << Describe(client);
    EXPECT_EQ(formatting->Repaints, repaintsBefore);

    // The same value again changes nothing and repaints nothing.
    ValidateAll(*form);
    field.set(tbm, "Bold");
    for (const tbCommand* c : bold) EXPECT_TRUE(field.isSet(*c));
    EXPECT_FALSE(HasUpdate(formatting->Handle()));
    EXPECT_FALSE(HasUpdate(test1->Handle()));

    // An identifier nobody has.
    ValidateAll(*form);
    field.set(tbm, "NoSuchCommand");
    EXPECT_FALSE(HasUpdate(formatting->Handle()));
}

// The last argument turns each name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, CommandState,
    ::testing::Values(
        FieldCase{"Down", [](TToolbarManager& m, const std::string& id) { m.SetCommandDown(id, true); },
                  [](const tbCommand& c) { return c.Down; }, [](tbCommand& c) { c.Down = false; }},
        FieldCase{"Enabled", [](TToolbarManager& m, const std::string& id) { m.SetCommandEnabled(id, false); },
                  [](const tbCommand& c) { return !c.Enabled; }, [](tbCommand& c) { c.Enabled = true; }},
        FieldCase{"Text", [](TToolbarManager& m, const std::string& id) { m.SetCommandText(id, "Heavy"); },
                  [](const tbCommand& c) { return c.Text == "Heavy"; }, [](tbCommand& c) { c.Text = "Light"; }}),
    [](const ::testing::TestParamInfo<FieldCase>& param) { return std::string(param.param.name); });

// Four requests for one toolbar, three by object and one by name, leave a single "File" in
// PendingRefresh. Repaints stands still until EndUpdate takes UpdateCount from 1 to 0, then rises
// by one.
TEST_F(ManagerRepainting, RepaintsInsideOneUpdateAreQueuedOnceAndDoneAtTheEnd) {
    auto form = MakeEditor("");
    TToolbarManager& tbm = *form->tbm;
    TfrmTB* file = WindowOf(tbm, "File");
    ShowQuietly(file);
    tbToolbar& t = *tbm.Toolbars.Find("File");
    const int before = file->Repaints;

    tbm.BeginUpdate();
    EXPECT_EQ(tbm.UpdateCount, 1);
    for (int i = 0; i < 3; ++i) tbm.RepaintToolbar(t);
    tbm.RefreshToolbar("File");
    EXPECT_EQ(tbm.PendingRefresh, std::vector<std::string>{"File"});
    EXPECT_EQ(file->Repaints, before);
    tbm.EndUpdate();
    EXPECT_EQ(tbm.UpdateCount, 0);
    EXPECT_TRUE(tbm.PendingRefresh.empty());
    EXPECT_EQ(file->Repaints, before + 1);

    // Outside an update a repaint happens at once.
    tbm.RefreshToolbar("File");
    EXPECT_EQ(file->Repaints, before + 2);
}

// UpdateCount runs 1, 2, 1, 0. The second request for "File" neither adds an entry nor moves it
// behind "Menu Bar", and the inner EndUpdate leaves the queue alone. The outer one repaints each
// toolbar once.
TEST_F(ManagerRepainting, NestedUpdatesRepaintAtTheOutermostEndInQueueOrder) {
    auto form = MakeEditor("");
    TToolbarManager& tbm = *form->tbm;
    TfrmTB* file = WindowOf(tbm, "File");
    TfrmTB* menuBar = WindowOf(tbm, "Menu Bar");
    ShowQuietly(file);
    ShowQuietly(menuBar);
    const int fileBefore = file->Repaints, barBefore = menuBar->Repaints;

    tbm.BeginUpdate();
    tbm.RefreshToolbar("File");
    tbm.BeginUpdate();
    tbm.RefreshToolbar("Menu Bar");
    tbm.RefreshToolbar("File");
    tbm.EndUpdate();
    EXPECT_EQ(tbm.UpdateCount, 1);
    EXPECT_EQ(file->Repaints, fileBefore);
    EXPECT_EQ(menuBar->Repaints, barBefore);
    EXPECT_EQ(tbm.PendingRefresh, (std::vector<std::string>{"File", "Menu Bar"}));
    tbm.EndUpdate();
    EXPECT_EQ(tbm.UpdateCount, 0);
    EXPECT_EQ(file->Repaints, fileBefore + 1);
    EXPECT_EQ(menuBar->Repaints, barBefore + 1);
    EXPECT_TRUE(tbm.PendingRefresh.empty());
}

// The counter is not held at zero: a lone EndUpdate takes it from 0 to -1, and the empty queue
// stays empty.
TEST_F(ManagerRepainting, EndWithoutBeginGoesBelowZeroAndRepaintsNothing) {
    auto form = MakeEditor("");
    TToolbarManager& tbm = *form->tbm;
    TfrmTB* file = WindowOf(tbm, "File");
    ShowQuietly(file);
    const int before = file->Repaints;
    tbm.EndUpdate();
    EXPECT_EQ(tbm.UpdateCount, -1);
    EXPECT_EQ(file->Repaints, before);
    EXPECT_TRUE(tbm.PendingRefresh.empty());
}

// A menu item's state drawn beyond its caption (the shortcut text, the cascade arrow) changes
// with it: its whole row across the menu is repainted, and nothing of the other rows.
TEST_F(ManagerRepainting, MenuItemRepaintCoversItsWholeRow) {
    auto form = MakeEditor("");
    TToolbarManager& tbm = *form->tbm;
    const struct {
        const char* menu;
        const char* caption;    // the item whose state changes
        const char* neighbour;  // caption of another item of the same menu
    } cases[] = {{"File Menu", "&Save", "&New"}, {"Test Menu", "Test &1", "Test &2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        TfrmTB* menu = WindowOf(tbm, c.menu);
        ShowQuietly(menu);
        ValidateRect(menu->Handle(), nullptr);
        tbCommand* command = nullptr;
        tbCommand* neighbour = nullptr;
        for (const auto& g : *menu->Toolbar()->Groups)
            for (tbCommand* item : g->Items) {
                // The first match is kept for the command, the last for the neighbour. Either
                // stays null if its caption is missing, which the asserts below catch before the
                // pointers are used.
                if (item->Caption == c.caption && !command) command = item;
                if (item->Caption == c.neighbour) neighbour = item;
            }
        ASSERT_NE(command, nullptr);
        ASSERT_NE(neighbour, nullptr);
        menu->RepaintCommand(command);
        GdiTextMeasurer canvas(menu->CanvasDC());
        // Measured with the menu's own canvas, to match its layout. at(0) throws if the command
        // has no rectangle, which fails the test instead of reading past the end.
        const Rect row = CommandRects(*menu->Toolbar(), command, canvas).at(0);
        // GetUpdateRgn copies into a region that already exists, so an empty one is made first.
        platform::Region update(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(menu->Handle(), update.get(), FALSE);
        const int y = (row.top + row.bottom) / 2;
        // Four points at the row's mid height: just inside the command's rectangle, just right of
        // it, and two near the menu's right edge.
        for (int x : {row.left + 2, row.right + 1, menu->ClientWidth() - 12, menu->ClientWidth() - 2})
            EXPECT_TRUE(PtInRegion(update.get(), x, y)) << "x " << x << " of the row is not repainted";
        const Rect other = CommandRects(*menu->Toolbar(), neighbour, canvas).at(0);
        // One of the same x positions at the neighbour's mid height, so repainting the whole menu
        // would fail here.
        EXPECT_FALSE(PtInRegion(update.get(), menu->ClientWidth() - 12, (other.top + other.bottom) / 2))
            << "another row is repainted too";
        ValidateRect(menu->Handle(), nullptr);
        menu->Hide();
    }
}

// "Formatting" starts hidden and is not shown here. Neither naming it nor refreshing all toolbars
// raises its counter, and an unknown name is passed over without an exception.
TEST_F(ManagerRepainting, HiddenFloatingToolbarIsNotRepainted) {
    auto form = MakeEditor("");
    TToolbarManager& tbm = *form->tbm;
    TfrmTB* formatting = WindowOf(tbm, "Formatting");
    ASSERT_NE(formatting, nullptr);
    ASSERT_FALSE(formatting->Visible());
    const int before = formatting->Repaints;
    tbm.RefreshToolbar("Formatting");
    tbm.RefreshAllToolbars();
    tbm.RefreshToolbar("No such toolbar");
    EXPECT_EQ(formatting->Repaints, before);
}

}  // namespace
}  // namespace kestrel::test
