// The floating menu bar and its drop-down and cascading menus: opening by a click, switching by
// hovering along the bar, closing by a second click, firing an item, cascading after the timer,
// handing the tracking back and forth along the chain, and a press outside the chain.
#include <windows.h>

#include <commctrl.h>

#include "pointer_fixture.h"

namespace kestrel::test {
namespace {

class Menus : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        bar = &Win("Menu Bar");
        ASSERT_TRUE(bar->Visible());
        ASSERT_TRUE(bar->Toolbar()->MainMenu);
        ASSERT_EQ(bar->Toolbar()->CaptionStyle, 2);
    }

    // Clicks an item of the bar and waits for its menu.
    TfrmTB& Drop(const std::string& item, const std::string& menu) {
        Click(*bar, Centre(*bar, item));
        TfrmTB& m = Win(menu);
        if (!PumpUntil([&] { return m.Visible(); }, 2000)) ADD_FAILURE() << menu << " did not drop from " << item;
        return m;
    }
    // Hovers an item of a menu and waits for its sub-menu.
    TfrmTB& Cascade(TfrmTB& menu, const std::string& item, const std::string& sub) {
        // The first move into the menu may reach its parent, which hands the tracking over.
        UserMove(menu, Centre(menu, item));
        UserMove(menu, Centre(menu, item));
        TfrmTB& s = Win(sub);
        if (!PumpUntil([&] { return s.Visible(); }, 2000)) ADD_FAILURE() << sub << " did not cascade from " << item;
        return s;
    }
    // A place on the screen over none of the test's windows, in `w`'s client coordinates.
    static POINT Nowhere(TfrmTB& w) {
        POINT p{1200, 40};
        ScreenToClient(w.Handle(), &p);
        return p;
    }
    static POINT ScreenOfHit(TfrmTB& w) {
        POINT p{w.Toolbar()->HitPoint.x, w.Toolbar()->HitPoint.y};
        ClientToScreen(w.Handle(), &p);
        return p;
    }
    static RECT WindowRect(TfrmTB& w) {
        RECT r;
        GetWindowRect(w.Handle(), &r);
        return r;
    }

    TfrmTB* bar = nullptr;
};

struct DropCase {
    const char* item;
    const char* menu;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.item; }

class DropDown : public Menus, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropDown, ClickOpensTheItemsMenuBelowItAfterTheTimer) {
    const DropCase& c = GetParam();
    tbToolbar& t = *bar->Toolbar();
    TfrmTB& menu = Win(c.menu);
    ASSERT_FALSE(menu.Visible());
    const POINT p = Centre(*bar, c.item);
    Move(*bar, p);
    const auto hot = CellPixels(*bar, c.item);
    Press(*bar, p);
    // The press only arms the timer: the menu drops on its tick.
    EXPECT_FALSE(menu.Visible());
    EXPECT_TRUE(bar->SubPopupOpen);
    Release(*bar, p);
    ASSERT_TRUE(PumpUntil([&] { return menu.Visible(); }, 2000));
    EXPECT_TRUE(fired.empty()) << Describe(fired);

    EXPECT_EQ(menu.ParentPopup, bar);
    EXPECT_EQ(bar->SubPopup, &menu);
    EXPECT_TRUE(bar->SubPopupOpen);
    EXPECT_EQ(t.HotCommand, CommandOf(t, c.item));
    // Below the item: its left, 19 under its hit point.
    const POINT item = ScreenOfHit(*bar);
    const RECT r = WindowRect(menu);
    EXPECT_EQ(r.left, item.x);
    EXPECT_EQ(r.top, item.y + 19);
    // The item shows pressed while its menu is open.
    EXPECT_NE(CellPixels(*bar, c.item), hot);
    // A drop-down menu is transient and has no caption.
    EXPECT_LE(menu.Toolbar()->CaptionStyle, 1);
}

const DropCase kDrops[] = {{"&File", "File Menu"},
                           {"&Edit", "Edit Menu"},
                           {"&Options", "View Menu"},
                           {"&Test", "Test Menu"},
                           {"&Help", "Help Menu"}};
INSTANTIATE_TEST_SUITE_P(Cases, DropDown, ::testing::ValuesIn(kDrops),
                         [](const ::testing::TestParamInfo<DropCase>& p) {
                             std::string name;
                             for (char ch : std::string(p.param.menu))
                                 if (isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST_F(Menus, HoveringAlongTheBarSwitchesMenusWithoutClicking) {
    Drop("&File", "File Menu");
    const DropCase walk[] = {{"&Edit", "Edit Menu"}, {"&Options", "View Menu"}, {"&Test", "Test Menu"},
                             {"&Help", "Help Menu"}, {"&File", "File Menu"}};
    TfrmTB* open = &Win("File Menu");
    for (const DropCase& step : walk) {
        SCOPED_TRACE(step.item);
        UserMove(*bar, Centre(*bar, step.item));
        TfrmTB& next = Win(step.menu);
        ASSERT_TRUE(PumpUntil([&] { return next.Visible(); }, 2000));
        EXPECT_FALSE(open->Visible());
        EXPECT_EQ(bar->SubPopup, &next);
        EXPECT_EQ(next.ParentPopup, bar);
        open = &next;
    }
    EXPECT_TRUE(fired.empty()) << Describe(fired);
}

// A bar item's hint does not pop up over its open menu, nor over the menus the pointer opens by
// moving along the bar; without an open menu the item has its hint.
TEST_F(Menus, ABarItemsHintGivesWayToItsMenu) {
    auto tools = [this] {
        const HWND popup = bar->HintPopup();
        return popup ? static_cast<int>(SendMessageA(popup, TTM_GETTOOLCOUNT, 0, 0)) : 0;
    };
    UserMove(*bar, Centre(*bar, "&File"));
    UserMove(*bar, Centre(*bar, "&File"));
    ASSERT_EQ(bar->TipHint(), "File Commands");
    EXPECT_EQ(tools(), 1) << "the item has its hint";
    Drop("&File", "File Menu");
    EXPECT_EQ(tools(), 0) << "the hint would pop up over the open menu";
    UserMove(*bar, Centre(*bar, "&Edit"));
    ASSERT_TRUE(PumpUntil([&] { return Win("Edit Menu").Visible(); }, 2000));
    EXPECT_EQ(tools(), 0) << "the hint would pop up over the menu opened along the bar";
    EXPECT_FALSE(IsWindowVisible(bar->HintPopup()));
}

TEST_F(Menus, ClickingTheOpenItemAgainClosesItsMenu) {
    TfrmTB& menu = Drop("&File", "File Menu");
    Click(*bar, Centre(*bar, "&File"));
    EXPECT_FALSE(menu.Visible());
    EXPECT_EQ(bar->SubPopup, nullptr);
    EXPECT_FALSE(bar->SubPopupOpen);
    EXPECT_EQ(menu.ParentPopup, nullptr);
    PumpFor(250);
    EXPECT_FALSE(menu.Visible()) << "dropped again";
    // Without an open menu, hovering the bar opens nothing.
    UserMove(*bar, Centre(*bar, "&Edit"));
    PumpFor(250);
    EXPECT_FALSE(Win("Edit Menu").Visible());
    EXPECT_TRUE(fired.empty()) << Describe(fired);
}

TEST_F(Menus, BarItemStaysPressedWhileThePointerIsInsideItsMenu) {
    tbToolbar& t = *bar->Toolbar();
    tbCommand* file = CommandOf(t, "&File");
    TfrmTB& menu = Drop("&File", "File Menu");
    Settle();
    const auto pressed = CellPixels(*bar, "&File");
    const auto pressedOnScreen = ScreenPixels(*bar, "&File");

    // Straight down from the item into the menu, then along its items, as the system delivers
    // the moves.
    const POINT start = ToScreen(*bar, Centre(*bar, "&File"));
    const char* items[] = {"&New", "&Open...", "Save &As.....", "E&xit", "&New"};
    bool first = true;
    for (const char* item : items) {
        SCOPED_TRACE(item);
        POINT p = Centre(menu, item);
        if (first) {
            POINT s = ToScreen(menu, p);
            s.x = start.x;
            ScreenToClient(menu.Handle(), &s);
            p = s;
            first = false;
        }
        UserMove(menu, p);
        UserMove(menu, p);
        EXPECT_EQ(GetCapture(), menu.Handle());
        EXPECT_EQ(menu.Toolbar()->HotCommand, CommandOf(*menu.Toolbar(), item));
        EXPECT_EQ(t.HotCommand, file);
        EXPECT_TRUE(bar->SubPopupOpen);
        EXPECT_EQ(CellPixels(*bar, "&File"), pressed) << "not drawn pressed";
        EXPECT_EQ(ScreenPixels(*bar, "&File"), pressedOnScreen) << "not shown pressed";
    }
}

struct ShownCase {
    const char* name;
    bool activateHost;  // else the show message is sent as the system sends it
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ShownAgain : public Menus, public ::testing::WithParamInterface<ShownCase> {};

// The system tells windows that are shown already that they are shown (when the window that owns
// them becomes active): an open menu and its bar keep their chain.
TEST_P(ShownAgain, AnOpenMenuKeepsItsChain) {
    TfrmTB& menu = Drop("&File", "File Menu");
    Settle();
    const auto pressed = CellPixels(*bar, "&File");
    if (GetParam().activateHost) {
        SetFocus(editor->RichEdit1->Handle());
    } else {
        for (TfrmTB* w : {bar, &menu, &Win("File")}) SendMessageA(w->Handle(), WM_SHOWWINDOW, TRUE, 0);
    }
    Settle();
    EXPECT_TRUE(menu.Visible());
    EXPECT_EQ(bar->SubPopup, &menu);
    EXPECT_TRUE(bar->SubPopupOpen);
    EXPECT_EQ(menu.ParentPopup, bar);
    // Into the menu: its item on the bar stays lit and pressed.
    UserMove(menu, Centre(menu, "&Open..."));
    UserMove(menu, Centre(menu, "&Open..."));
    EXPECT_EQ(bar->Toolbar()->HotCommand, CommandOf(*bar->Toolbar(), "&File"));
    EXPECT_EQ(CellPixels(*bar, "&File"), pressed) << "the bar's item is no longer drawn pressed";
    // Back on the bar, the item closes its menu as before.
    UserMove(*bar, Centre(*bar, "&File"));
    Click(*bar, Centre(*bar, "&File"));
    EXPECT_FALSE(menu.Visible());
    EXPECT_EQ(bar->SubPopup, nullptr);
}

const ShownCase kShown[] = {{"ShowMessage", false}, {"HostActivated", true}};
INSTANTIATE_TEST_SUITE_P(Cases, ShownAgain, ::testing::ValuesIn(kShown),
                         [](const ::testing::TestParamInfo<ShownCase>& p) { return std::string(p.param.name); });

struct FireCase {
    const char* name;
    const char* barItem;
    std::vector<const char*> chain;  // the menus, then the sub-menus opened by hovering
    std::vector<const char*> via;    // the item of each menu but the last that opens the next
    const char* item;                // chosen in the last menu
    const char* category;
    const char* command;
};
void PrintTo(const FireCase& c, std::ostream* os) { *os << c.name; }

class ChooseItem : public Menus, public ::testing::WithParamInterface<FireCase> {};

TEST_P(ChooseItem, FiresOnceAfterTheWholeChainIsHidden) {
    const FireCase& c = GetParam();
    std::vector<TfrmTB*> chain{&Drop(c.barItem, c.chain[0])};
    for (size_t i = 0; i < c.via.size(); ++i) chain.push_back(&Cascade(*chain.back(), c.via[i], c.chain[i + 1]));
    TfrmTB& last = *chain.back();
    std::vector<bool> visibleAtFire;
    onFire = [&] {
        for (TfrmTB* m : chain) visibleAtFire.push_back(m->Visible());
    };

    const POINT p = Centre(last, c.item);
    UserMove(last, p);
    UserMove(last, p);
    ASSERT_EQ(last.Toolbar()->HotCommand, CommandOf(*last.Toolbar(), c.item));
    UserPress(last, p);
    EXPECT_TRUE(fired.empty()) << "a menu item fired at the press: " << Describe(fired);
    UserRelease(last, p);

    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(fired[0].category, c.category);
    EXPECT_EQ(fired[0].command, c.command);
    EXPECT_EQ(fired[0].caption, c.item);
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_FALSE(chain[i]->Visible()) << c.chain[i];
        ASSERT_LT(i, visibleAtFire.size());
        EXPECT_FALSE(visibleAtFire[i]) << c.chain[i] << " still open while the command fired";
        EXPECT_EQ(chain[i]->SubPopup, nullptr) << c.chain[i];
    }
    EXPECT_EQ(bar->SubPopup, nullptr);
    EXPECT_FALSE(bar->SubPopupOpen);
    EXPECT_TRUE(bar->Visible());
    for (TfrmTB* m : chain) EXPECT_NE(GetCapture(), m->Handle());
    PumpFor(100);
    EXPECT_EQ(fired.size(), 1u) << Describe(fired);
}

const FireCase kChoices[] = {
    {"FirstItem", "&File", {"File Menu"}, {}, "&New", "File Menu", "New"},
    {"ItemAfterASeparator", "&File", {"File Menu"}, {}, "&Print", "File Menu", "Print"},
    {"LastItem", "&File", {"File Menu"}, {}, "E&xit", "File Menu", "Exit"},
    {"MenuWithATearOffStrip", "&Edit", {"Edit Menu"}, {}, "&Undo", "Edit Menu", "Undo"},
    {"ThirdLevel", "&Test", {"Test Menu", "Test 1", "Help Menu"}, {"Test &1", "&Help"}, "&About...", "Help Menu",
     "HelpAbout"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ChooseItem, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<FireCase>& p) { return std::string(p.param.name); });

// A release over a disabled menu item fires nothing, and the menu stays open for another choice.
TEST_F(Menus, DisabledMenuItemIsNeverLitAndItsReleaseFiresNothing) {
    tbm->SetCommandEnabled("Print", false);
    TfrmTB& menu = Drop("&File", "File Menu");
    const POINT p = Centre(menu, "&Print");
    const auto plain = CellPixels(menu, "&Print");
    UserMove(menu, p);
    UserMove(menu, p);
    ASSERT_EQ(GetCapture(), menu.Handle());
    EXPECT_EQ(CellPixels(menu, "&Print"), plain) << "a disabled item was lit";
    UserPress(menu, p);
    UserRelease(menu, p);
    Settle();
    EXPECT_TRUE(fired.empty()) << Describe(fired);
    EXPECT_TRUE(menu.Visible());
    EXPECT_EQ(bar->SubPopup, &menu);
    // An enabled item next to it still works.
    const POINT q = Centre(menu, "E&xit");
    UserMove(menu, q);
    UserPress(menu, q);
    UserRelease(menu, q);
    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(fired[0].command, "Exit");
    EXPECT_FALSE(menu.Visible());
}

// The hint carrier of a drop-down menu item spans the menu to its right side.
TEST_F(Menus, MenuItemTipAreaReachesTheMenusRightSide) {
    TfrmTB& menu = Drop("&File", "File Menu");
    tbToolbar& t = *menu.Toolbar();
    for (const char* item : {"&New", "Save &As.....", "E&xit"}) {
        SCOPED_TRACE(item);
        CommandOf(t, item)->Hint = std::string("About ") + item;
        UserMove(menu, Centre(menu, item));
        UserMove(menu, Centre(menu, item));
        ASSERT_EQ(t.HotCommand, CommandOf(t, item));
        const RECT want{t.HitPoint.x - 1, t.HitPoint.y, menu.Width(), t.HitPoint.y + 22};
        EXPECT_TRUE(SameRect(menu.TipArea(), want)) << Describe(menu.TipArea()) << " want " << Describe(want);
        EXPECT_EQ(menu.TipHint(), std::string("About ") + item);
    }
}

// A toggle in a menu flips and fires at the press like a toggle button, and the menu stays.
TEST_F(Menus, ToggleMenuItemFiresAtThePressAndTheMenuStaysOpen) {
    TfrmTB& menu = Drop("&Options", "View Menu");
    tbCommand* wrap = CommandOf(*menu.Toolbar(), "Word wrap");
    ASSERT_TRUE(wrap && wrap->Toggle);
    const bool before = wrap->Down;
    const POINT p = Centre(menu, "Word wrap");
    UserMove(menu, p);
    UserMove(menu, p);
    UserPress(menu, p);
    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(fired[0].command, "WordWrap");
    EXPECT_EQ(fired[0].value, !before);
    EXPECT_EQ(wrap->Down, !before);
    UserRelease(menu, p);
    Settle();
    EXPECT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_TRUE(menu.Visible());
    EXPECT_EQ(menu.Toolbar()->HotCommand, wrap);
}

// Pressing an item with a sub-toolbar opens it without the resting delay; pressing it again
// closes it.
TEST_F(Menus, PressOnASubMenuItemOpensItAtOnceAndAgainClosesIt) {
    TfrmTB& menu = Drop("&Test", "Test Menu");
    TfrmTB& sub = Win("Test 2");
    // Its cell left of the drop-down arrow.
    const RECT cell = Cell(menu, "Test &2");
    const POINT p{cell.left + 12, cell.top + 10};
    UserMove(menu, p);
    UserMove(menu, p);
    UserPress(menu, p);
    EXPECT_TRUE(menu.SubPopupOpen);
    EXPECT_EQ(menu.timMouseNoMove.Interval(), 1u) << "the press does not open it at once";
    EXPECT_TRUE(menu.timMouseNoMove.Enabled());
    ASSERT_TRUE(PumpUntil([&] { return sub.Visible(); }, 2000));
    UserRelease(menu, p);
    EXPECT_TRUE(sub.Visible());
    EXPECT_EQ(menu.SubPopup, &sub);

    // The pointer has not moved since: the press and release reach the menu alone (a move would
    // start the resting timer of the item again).
    ASSERT_EQ(GetCapture(), menu.Handle());
    SendMessageA(menu.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    EXPECT_FALSE(sub.Visible());
    EXPECT_EQ(menu.SubPopup, nullptr);
    EXPECT_FALSE(menu.SubPopupOpen);
    SendMessageA(menu.Handle(), WM_LBUTTONUP, 0, At(p));
    EXPECT_FALSE(sub.Visible());
    EXPECT_TRUE(menu.Visible());
    EXPECT_TRUE(fired.empty()) << Describe(fired);
}

struct CascadeCase {
    const char* name;
    int barRight;   // the bar's right edge on the screen; 0: where the data puts it
    int barBottom;  // the bar's bottom edge; 0: where the data puts it
    bool left;      // the sub-menu opens to the left of its item
    bool up;        // it is shifted up to keep its bottom on the screen
};
void PrintTo(const CascadeCase& c, std::ostream* os) { *os << c.name; }

class CascadeTo : public Menus, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(CascadeTo, SubMenuOpensBesideItsItemAfterTheTimer) {
    const CascadeCase& c = GetParam();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (c.barRight || c.barBottom) {
        const RECT r = WindowRect(*bar);
        bar->MoveTo(c.barRight ? c.barRight - (r.right - r.left) : r.left,
                    c.barBottom ? c.barBottom - (r.bottom - r.top) : r.top);
    }
    TfrmTB& menu = Drop("&Test", "Test Menu");
    TfrmTB& sub = Win("Test 1");
    ASSERT_FALSE(sub.Visible());
    const int subWidth = sub.Width();
    const int subHeight = sub.Height();

    UserMove(menu, Centre(menu, "Test &1"));
    UserMove(menu, Centre(menu, "Test &1"));
    PumpFor(100);
    EXPECT_FALSE(sub.Visible()) << "opened before the timer's 200 ms";
    ASSERT_TRUE(PumpUntil([&] { return sub.Visible(); }, 2000));
    EXPECT_EQ(menu.SubPopup, &sub);
    EXPECT_TRUE(menu.SubPopupOpen);
    EXPECT_EQ(sub.ParentPopup, &menu);
    EXPECT_EQ(sub.Toolbar()->CaptionStyle, 1) << "a cascaded toolbar with a caption gets a tear-off strip";
    EXPECT_TRUE(Win("Test Menu").Visible());

    const POINT item = ScreenOfHit(menu);
    const RECT m = WindowRect(menu);
    const RECT s = WindowRect(sub);
    if (c.left) {
        EXPECT_EQ(s.left, item.x - subWidth);
        EXPECT_LT(s.right, m.right);
    } else {
        EXPECT_EQ(s.left, item.x + (m.right - m.left) - 7);
        EXPECT_GT(s.left, m.left + (m.right - m.left) / 2);
    }
    EXPECT_LE(s.right, screenWidth);
    if (c.up) {
        EXPECT_EQ(s.top, item.y - 2 - subHeight + 21);
        EXPECT_LE(s.bottom, screenHeight);
    } else {
        EXPECT_EQ(s.top, item.y - 2);
    }
}

const CascadeCase kCascades[] = {{"ToTheRight", 0, 0, false, false},
                                 {"ToTheLeftAtTheRightEdge", 1275, 0, true, false},
                                 {"UpAtTheBottom", 0, 1020, false, true},
                                 {"LeftAndUpInTheCorner", 1275, 1020, true, true}};
INSTANTIATE_TEST_SUITE_P(Cases, CascadeTo, ::testing::ValuesIn(kCascades),
                         [](const ::testing::TestParamInfo<CascadeCase>& p) { return std::string(p.param.name); });

TEST_F(Menus, TrackingPassesDownTheChainAndBackUp) {
    TfrmTB& menu = Drop("&Test", "Test Menu");
    TfrmTB& sub = Cascade(menu, "Test &1", "Test 1");
    tbCommand* owner = CommandOf(*menu.Toolbar(), "Test &1");
    const auto ownerHot = CellPixels(menu, "Test &1");

    // Into the sub-menu: it takes the capture and the tracking, its owner item stays lit.
    UserMove(sub, Centre(sub, "Bold"));
    UserMove(sub, Centre(sub, "Bold"));
    EXPECT_EQ(GetCapture(), sub.Handle());
    EXPECT_EQ(sub.Toolbar()->HotCommand, CommandOf(*sub.Toolbar(), "Bold"));
    EXPECT_EQ(menu.Toolbar()->HotCommand, owner);
    EXPECT_EQ(CellPixels(menu, "Test &1"), ownerHot);

    // Back over the menu's other item: the menu tracks again, the sub-menu closes and the other
    // item's sub-toolbar opens.
    UserMove(menu, Centre(menu, "Test &2"));
    EXPECT_EQ(GetCapture(), menu.Handle());
    EXPECT_EQ(menu.Toolbar()->HotCommand, CommandOf(*menu.Toolbar(), "Test &2"));
    EXPECT_FALSE(sub.Visible());
    TfrmTB& other = Win("Test 2");
    EXPECT_TRUE(PumpUntil([&] { return other.Visible(); }, 2000));
    EXPECT_EQ(menu.SubPopup, &other);
    EXPECT_TRUE(fired.empty()) << Describe(fired);
}

// From a cascaded menu straight onto another item of the bar: the bar takes the tracking over
// both menus and drops the other item's menu.
TEST_F(Menus, FromACascadeOntoTheBarSwitchesTheWholeChain) {
    TfrmTB& menu = Drop("&Test", "Test Menu");
    TfrmTB& sub = Cascade(menu, "Test &1", "Test 1");
    UserMove(sub, Centre(sub, "Bold"));
    UserMove(sub, Centre(sub, "Bold"));
    ASSERT_EQ(GetCapture(), sub.Handle());

    UserMove(*bar, Centre(*bar, "&Help"));
    EXPECT_EQ(bar->Toolbar()->HotCommand, CommandOf(*bar->Toolbar(), "&Help"));
    EXPECT_FALSE(menu.Visible());
    EXPECT_FALSE(sub.Visible());
    TfrmTB& help = Win("Help Menu");
    ASSERT_TRUE(PumpUntil([&] { return help.Visible(); }, 2000));
    EXPECT_EQ(bar->SubPopup, &help);
    EXPECT_EQ(help.ParentPopup, bar);
    EXPECT_TRUE(fired.empty()) << Describe(fired);
}

struct OutsideCase {
    const char* name;
    bool cascade;         // Test Menu with Test 1 open, else the File Menu alone
    const char* onto;     // caption of a "File" toolbar button the press lands on; none: nowhere
};
void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class PressOutside : public Menus, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(PressOutside, ClosesTheWholeChainAndThePressGoesOn) {
    const OutsideCase& c = GetParam();
    std::vector<TfrmTB*> chain;
    if (c.cascade) {
        chain.push_back(&Drop("&Test", "Test Menu"));
        chain.push_back(&Cascade(*chain.back(), "Test &1", "Test 1"));
    } else {
        chain.push_back(&Drop("&File", "File Menu"));
    }
    TfrmTB& deepest = *chain.back();
    const std::string firstItem = c.cascade ? "Word wrap" : "&New";
    UserMove(deepest, Centre(deepest, firstItem));
    UserMove(deepest, Centre(deepest, firstItem));
    ASSERT_EQ(GetCapture(), deepest.Handle());

    // The "File" toolbar away from every menu.
    TfrmTB& file = Win("File");
    file.MoveTo(700, 600);
    Settle();
    POINT target = c.onto ? ToScreen(file, Centre(file, c.onto)) : ToScreen(deepest, Nowhere(deepest));
    ScreenToClient(deepest.Handle(), &target);
    // Out there the deepest menu keeps the capture, so that it sees the press.
    UserMove(deepest, target);
    ASSERT_EQ(GetCapture(), deepest.Handle());
    UserPress(deepest, target);
    for (TfrmTB* m : chain) EXPECT_FALSE(m->Visible()) << m->Toolbar()->Name;
    EXPECT_EQ(bar->SubPopup, nullptr);
    EXPECT_FALSE(bar->SubPopupOpen);
    EXPECT_TRUE(bar->Visible());
    for (TfrmTB* m : chain) EXPECT_NE(GetCapture(), m->Handle());
    // The press was put back into the input: it reaches what lies under the pointer, and the
    // user's release completes a click there.
    Settle();
    ReleaseInjectedPress();
    if (c.onto) {
        ASSERT_EQ(fired.size(), 1u) << Describe(fired);
        EXPECT_EQ(fired[0].caption, c.onto);
    } else {
        EXPECT_TRUE(fired.empty()) << Describe(fired);
    }
}

const OutsideCase kOutside[] = {{"OneMenuNowhere", false, nullptr},
                                {"CascadeNowhere", true, nullptr},
                                {"OneMenuOntoAButton", false, "&Save"},
                                {"CascadeOntoAButton", true, "&Print"}};
INSTANTIATE_TEST_SUITE_P(Cases, PressOutside, ::testing::ValuesIn(kOutside),
                         [](const ::testing::TestParamInfo<OutsideCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kestrel::test
