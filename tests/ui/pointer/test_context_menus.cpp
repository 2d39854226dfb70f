// The right-click menus: the Toolbars menu lists the user's toolbars and shows or hides them, the
// Command menu begins and ends a group at a command while customising; each runs on a manager of
// its own that takes over nothing and goes when the next menu is opened.
#include "dock/dock_area.h"
#include "manager/context_menus.h"
#include "pointer_fixture.h"

namespace kestrel::test {
namespace {

class ContextMenus : public PointerTest {
protected:
    // A right click on a command of a floating toolbar; the menu that opens, or none.
    TfrmTB* RightClick(TfrmTB& w, const std::string& caption) {
        const POINT p = Centre(w, caption);
        Move(w, p);
        SendMessageA(w.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, At(p));
        SendMessageA(w.Handle(), WM_RBUTTONUP, 0, At(p));
        Settle();
        return Menu();
    }
    // The open context menu's window, or none.
    TfrmTB* Menu() const {
        TToolbarManager* context = tbm->ContextManager();
        if (!context || context->Toolbars.Count() == 0) return nullptr;
        TfrmTB* w = kestrel::WindowOf(context->Toolbars[0]);
        return w && w->Visible() ? w : nullptr;
    }
    // The menu's items as "caption" or "caption*" when ticked, a "|" between groups.
    static std::vector<std::string> Items(TfrmTB& menu) {
        std::vector<std::string> items;
        for (const auto& g : *menu.Toolbar()->Groups) {
            if (!items.empty()) items.push_back("|");
            for (tbCommand* c : g->Items) items.push_back(c->Caption + (c->Down ? "*" : ""));
        }
        return items;
    }
    // Chooses an item of the open menu as a user does.
    void Choose(TfrmTB& menu, const std::string& caption) {
        const POINT p = Centre(menu, caption);
        UserMove(menu, p);
        UserMove(menu, p);
        UserPress(menu, p);
        UserRelease(menu, p);
        Settle();
        // A toggle keeps its menu open; the user then clicks elsewhere.
        if (menu.Visible()) menu.Hide();
        Park();
    }
    static std::vector<std::vector<std::string>> GroupsOf(const tbToolbar& t) {
        std::vector<std::vector<std::string>> out;
        for (const auto& g : *t.Groups) {
            out.emplace_back();
            for (tbCommand* c : g->Items) out.back().push_back(c->Caption);
        }
        return out;
    }
};

TEST_F(ContextMenus, ToolbarsMenuListsTheClosableToolbarsTicksTheShownOnesAndOffersCustomise) {
    ASSERT_TRUE(tbm->AllowEdit);
    TfrmTB* menu = RightClick(Win("File"), "&Save");
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> expected{"Edit Menu", "Formatting", "Test 1", "Test 2", "File*", "|", "Customise..."};
    EXPECT_EQ(Items(*menu), expected);
    EXPECT_TRUE(menu->Toolbar()->Menu);
    EXPECT_TRUE(menu->Toolbar()->IsContextMenu);
    menu->Hide();

    // Without AllowEdit there is no second group; a docked toolbar counts as shown.
    tbm->AllowEdit = false;
    tbm->DockToolbar("Formatting", editor->daTop);
    menu = RightClick(Win("File"), "&Save");
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> withoutEdit{"Edit Menu", "Formatting*", "Test 1", "Test 2", "File*"};
    EXPECT_EQ(Items(*menu), withoutEdit);
    menu->Hide();
}

TEST_F(ContextMenus, ChoosingAToolbarShowsOrHidesItAndUndocksADockedOne) {
    tbm->DockToolbar("Formatting", editor->daTop);
    ASSERT_EQ(editor->daTop->Height(), 26);
    TfrmTB* menu = RightClick(Win("File"), "&Save");
    ASSERT_NE(menu, nullptr);
    Choose(*menu, "Formatting");
    EXPECT_FALSE(Bar("Formatting").Docked);
    EXPECT_FALSE(Win("Formatting").Visible());
    EXPECT_FALSE(Bar("Formatting").Visible);
    EXPECT_EQ(editor->daTop->Height(), 0);

    menu = RightClick(Win("File"), "&Save");
    ASSERT_NE(menu, nullptr);
    Choose(*menu, "Formatting");
    EXPECT_TRUE(Win("Formatting").Visible()) << "chosen again it floats";
    EXPECT_FALSE(Bar("Formatting").Docked);
    EXPECT_TRUE(Bar("Formatting").Visible);

    menu = RightClick(Win("File"), "&Save");
    ASSERT_NE(menu, nullptr);
    Choose(*menu, "File");
    EXPECT_FALSE(Win("File").Visible()) << "a toolbar hides itself from its own menu";
}

// A toolbar shown from the Toolbars menu, whose entries keep it open, opens below the menu: an
// open menu stays above every other window.
TEST_F(ContextMenus, AToolbarShownFromTheMenuOpensBelowIt) {
    TfrmTB* menu = RightClick(Win("File"), "&Save");
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(Win("Test 1").Visible());
    const POINT p = Centre(*menu, "Test 1");
    UserMove(*menu, p);
    UserMove(*menu, p);
    UserPress(*menu, p);
    UserRelease(*menu, p);
    Settle();
    ASSERT_TRUE(Win("Test 1").Visible());
    ASSERT_TRUE(menu->Visible()) << "a toggle entry keeps its menu open";
    bool below = false;
    for (HWND w = GetWindow(menu->Handle(), GW_HWNDNEXT); w && !below; w = GetWindow(w, GW_HWNDNEXT))
        below = w == Win("Test 1").Handle();
    EXPECT_TRUE(below) << "the shown toolbar lies above the open menu";
    menu->Hide();
    Park();
}

TEST_F(ContextMenus, AnEntryWhoseToolbarIsGoneDoesNothing) {
    Tnothing nothing;
    nothing.tbmgr = tbm;
    const auto before = GroupsOf(Bar("File"));
    nothing.CmdSel(nullptr, "All", "Visible No Such Toolbar", "No Such Toolbar", true);
    nothing.CmdSel(nullptr, "All", "Visible", "", true);
    nothing.CmdSel(nullptr, "All", "NewGroup", "Begin new group", true);  // no toolbar to act on
    EXPECT_TRUE(Win("File").Visible());
    EXPECT_EQ(GroupsOf(Bar("File")), before);
}

TEST_F(ContextMenus, CommandMenuBeginsAndEndsAGroupWhileCustomising) {
    TfrmTB& w = Win("Test 2");
    w.SetVisible(true);
    Settle();
    tbToolbar& t = *w.Toolbar();
    t.Customising = true;
    using Groups = std::vector<std::vector<std::string>>;
    const Groups original{{"Font:", "Align Left", "Align Centre", "Align Right", "&Font..."}, {"&Undo", "&About..."}};
    ASSERT_EQ(GroupsOf(t), original);

    TfrmTB* menu = RightClick(w, "Align Centre");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Items(*menu), std::vector<std::string>{"Begin new group"});
    Choose(*menu, "Begin new group");
    const Groups split{{"Font:", "Align Left"}, {"Align Centre", "Align Right", "&Font..."}, {"&Undo", "&About..."}};
    EXPECT_EQ(GroupsOf(t), split);

    // Now the command begins its group: the item is ticked, and choosing it ends the group.
    menu = RightClick(w, "Align Centre");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Items(*menu), std::vector<std::string>{"Begin new group*"});
    Choose(*menu, "Begin new group");
    EXPECT_EQ(GroupsOf(t), original);

    // The toolbar's very first command has no menu.
    EXPECT_EQ(RightClick(w, "Font:"), nullptr);
    t.Customising = false;
}

TEST_F(ContextMenus, NearTheBottomRightCornerTheMenuOpensAboveAndLeftOfThePointer) {
    TfrmTB& file = Win("File");
    const int sw = GetSystemMetrics(SM_CXSCREEN);
    const int sh = GetSystemMetrics(SM_CYSCREEN);
    RECT r;
    GetWindowRect(file.Handle(), &r);
    file.MoveTo(sw - (r.right - r.left) - 2, sh - (r.bottom - r.top) - 2);
    Settle();
    const POINT p = ToScreen(file, Centre(file, "&Print"));
    TfrmTB* menu = RightClick(file, "&Print");
    ASSERT_NE(menu, nullptr);
    RECT m;
    GetWindowRect(menu->Handle(), &m);
    EXPECT_EQ(m.right, p.x) << "left of the pointer";
    EXPECT_EQ(m.bottom, p.y) << "above the pointer";
    menu->Hide();
}

// Every right click builds a new menu manager and frees the one before: none of them hooks the
// keyboard or the owner window, or joins the manager list.
TEST_F(ContextMenus, ManyRightClicksLeaveOneMenuManagerAndNoHooks) {
    HWND host = editor->Handle();
    const LONG_PTR ownerProc = GetWindowLongPtrA(host, GWLP_WNDPROC);
    const size_t listed = ManagerProgram().ManagerList->size();
    const int managers = ManagerProgram().ManagerCount;
    TfrmTB& file = Win("File");
    for (int i = 0; i < 50; ++i) {
        TfrmTB* menu = RightClick(file, i % 2 ? "&Save" : "&New");
        ASSERT_NE(menu, nullptr) << "click " << i;
        menu->Hide();
    }
    TToolbarManager* context = tbm->ContextManager();
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(context->HooksInstalled());
    EXPECT_FALSE(context->KeyHookInstalled());
    EXPECT_EQ(GetWindowLongPtrA(host, GWLP_WNDPROC), ownerProc);
    EXPECT_EQ(ManagerProgram().ManagerList->size(), listed);
    EXPECT_EQ(ManagerProgram().ManagerCount, managers);
    int menuManagers = 0;
    for (size_t i = 0; i < file.ComponentCount(); ++i)
        menuManagers += dynamic_cast<TToolbarManager*>(file.ComponentAt(i)) != nullptr;
    EXPECT_EQ(menuManagers, 1) << "the earlier menus' managers live on";
}

}  // namespace
}  // namespace kestrel::test
