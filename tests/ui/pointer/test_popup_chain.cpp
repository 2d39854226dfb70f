// Popups driven through the system's real input: opened, used, closed and opened again, and a
// press outside an open chain of menus in every place where it lines up with a popup's frame.
// The editor fills the screen behind the (topmost) toolbars and is the active window, so that a
// press outside the chain lands on its text as a user's would.
#include <richedit.h>

#include <algorithm>
#include <functional>

#include "pointer_fixture.h"

namespace kestrel::test {
namespace {

class PopupChain : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        bar = &Win("Menu Bar");
        editor->SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        std::string text;
        for (int i = 0; i < 60; ++i) text += "Line " + std::to_string(i) + " of a long text to click into\r\n";
        editor->RichEdit1->SetText(text);
        ShowWithoutActivating(*editor);
        SetForegroundWindow(editor->Handle());
        Settle();
        RealMove(POINT{5, 5});
    }
    void TearDown() override {
        SendMouse(MOUSEEVENTF_LEFTUP);
        Settle();
        PointerTest::TearDown();
    }

    static RECT WindowRect(TfrmTB& w) {
        RECT r;
        GetWindowRect(w.Handle(), &r);
        return r;
    }
    POINT ScreenCentre(TfrmTB& w, const std::string& caption) { return ToScreen(w, Centre(w, caption)); }
    // Glides from where the pointer is onto a command of a popup: first straight across into the
    // popup, as a hand leaves a menu item for its sub-menu without crossing the items below it.
    void GlideInto(TfrmTB& popup, const std::string& caption) {
        POINT from;
        GetCursorPos(&from);
        const RECT r = WindowRect(popup);
        POINT entry{from.x, std::min(std::max(from.y, r.top + 3), r.bottom - 3)};
        if (from.x < r.left) entry.x = r.left + 8;
        else if (from.x >= r.right) entry.x = r.right - 8;
        RealGlide(from, entry, 8);
        RealGlide(entry, ScreenCentre(popup, caption), 8);
    }

    // Clicks an item of the bar and waits for its menu.
    TfrmTB& Drop(const std::string& item, const std::string& menu) {
        RealGlide(POINT{5, 5}, ScreenCentre(*bar, item), 4);
        RealClick();
        TfrmTB& m = Win(menu);
        if (!PumpUntil([&] { return m.Visible(); }, 2000)) ADD_FAILURE() << menu << " did not drop from " << item;
        return m;
    }
    // Glides from where the pointer is onto an item of a menu and waits for its sub-popup.
    TfrmTB& Cascade(TfrmTB& menu, const std::string& item, const std::string& sub) {
        POINT from;
        GetCursorPos(&from);
        RealGlide(from, ScreenCentre(menu, item), 8);
        TfrmTB& s = Win(sub);
        if (!PumpUntil([&] { return s.Visible(); }, 2000)) ADD_FAILURE() << sub << " did not cascade from " << item;
        return s;
    }

    // The character of the text under a screen point.
    int CharAt(POINT screen) {
        HWND text = editor->RichEdit1->Handle();
        ScreenToClient(text, &screen);
        POINTL p{screen.x, screen.y};
        return static_cast<int>(SendMessageA(text, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&p)));
    }

    TfrmTB* bar = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Every kind of popup, opened, used and closed three times over: it stays open while the pointer
// travels into it and works every time.

struct ReopenCase {
    const char* name;
    // Opens the popup (the pointer then rests on what opened it) and returns it.
    std::function<TfrmTB&(PopupChain&)> open;
    const char* item;  // a command of the popup that the pointer then rests on
};
void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

class Reopen : public PopupChain, public ::testing::WithParamInterface<ReopenCase> {
public:
    TfrmTB& DropFor(const std::string& item, const std::string& menu) { return Drop(item, menu); }
    TfrmTB& CascadeFor(TfrmTB& menu, const std::string& item, const std::string& sub) {
        return Cascade(menu, item, sub);
    }
    TToolbarManager& Manager() { return *tbm; }
};

TEST_P(Reopen, PopupStaysUsableEveryTimeItOpens) {
    const ReopenCase& c = GetParam();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TfrmTB& popup = c.open(*this);
        ASSERT_TRUE(popup.Visible());
        GlideInto(popup, c.item);
        PumpFor(300);
        EXPECT_TRUE(popup.Visible()) << "vanished when the pointer came into it";
        EXPECT_EQ(GetCapture(), popup.Handle());
        EXPECT_EQ(popup.Toolbar()->HotCommand, CommandOf(*popup.Toolbar(), c.item));

        // A click on the text closes the whole chain.
        const RECT r = WindowRect(popup);
        RealMove(POINT{std::max(r.right, WindowRect(*bar).right) + 40, r.bottom + 60});
        RealClick();
        PumpFor(50);
        EXPECT_FALSE(popup.Visible());
        for (const auto& t : tbm->Toolbars.Items) {
            if (t->Menu && !t->MainMenu) {
                EXPECT_FALSE(kestrel::WindowOf(*t)->Visible()) << t->Name;
            }
        }
        EXPECT_EQ(bar->SubPopup, nullptr);
        RealMove(POINT{5, 5});
    }
    EXPECT_TRUE(fired.empty()) << Describe(fired);
}

const ReopenCase kReopen[] = {
    {"DropDownMenu", [](PopupChain& t) -> TfrmTB& { return static_cast<Reopen&>(t).DropFor("&File", "File Menu"); },
     "&Open..."},
    {"CascadedMenu",
     [](PopupChain& t) -> TfrmTB& {
         auto& r = static_cast<Reopen&>(t);
         return r.CascadeFor(r.DropFor("&Test", "Test Menu"), "Test &1", "Test 1");
     },
     "Bold"},
    {"CascadedToolbar",
     [](PopupChain& t) -> TfrmTB& {
         auto& r = static_cast<Reopen&>(t);
         return r.CascadeFor(r.DropFor("&Test", "Test Menu"), "Test &2", "Test 2");
     },
     "&Undo"},
    {"PopupAtThePointer",
     [](PopupChain& t) -> TfrmTB& {
         auto& r = static_cast<Reopen&>(t);
         RealMove(POINT{600, 300});
         r.Manager().PopupToolbar("Test 1", true);
         TfrmTB* w = kestrel::WindowOf(*r.Manager().Toolbars.Find("Test 1"));
         RealMove(POINT{590, 290});
         return *w;
     },
     "Italic"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, Reopen, ::testing::ValuesIn(kReopen),
                         [](const ::testing::TestParamInfo<ReopenCase>& p) { return std::string(p.param.name); });

// A menu item reaches the menu's right side: a click on its last pixels fires it like one on its
// caption (a menu has no sizing edges).
TEST_F(PopupChain, ClickOnTheLastPixelsOfAMenuItemFiresIt) {
    for (int fromRight : {1, 2, 3}) {
        SCOPED_TRACE("pixels from the right: " + std::to_string(fromRight));
        fired.clear();
        TfrmTB& menu = Drop("&File", "File Menu");
        GlideInto(menu, "&Open...");
        const RECT r = WindowRect(menu);
        RealMove(POINT{r.right - fromRight, ScreenCentre(menu, "&Open...").y});
        ASSERT_EQ(menu.Toolbar()->HotCommand, CommandOf(*menu.Toolbar(), "&Open..."));
        RealClick();
        EXPECT_FALSE(menu.Visible());
        ASSERT_EQ(fired.size(), 1u) << Describe(fired);
        EXPECT_EQ(fired[0].caption, "&Open...");
        RealMove(POINT{5, 5});
    }
}

// ---------------------------------------------------------------------------------------------
// A press outside an open chain closes the whole chain and reaches the window under the pointer
// as a whole click, also where it lines up with the edge bands, close box or strip of a popup.

struct Chain {
    RECT bar, menu, sub;  // screen rectangles; `sub` equals `menu` without a cascade
};

struct OutsideCase {
    const char* name;
    bool cascade;  // Test Menu with Test 1 cascaded from it, else the File Menu alone
    std::function<POINT(const Chain&)> where;
};

struct OutsideParam {
    OutsideCase place;
    bool quick;  // press and release reach the program together
};
void PrintTo(const OutsideParam& c, std::ostream* os) { *os << c.place.name << (c.quick ? " quick" : " slow"); }

class PressOutsideReal : public PopupChain, public ::testing::WithParamInterface<OutsideParam> {};

TEST_P(PressOutsideReal, ClosesTheChainAndTheWholeClickLandsOnTheText) {
    // The click of the case before lay at the same place: without the pause this one would be
    // the second click of a double click, which selects a word in the text.
    PumpFor(GetDoubleClickTime() + 50);
    const OutsideCase& c = GetParam().place;
    std::vector<TfrmTB*> chain{&Drop(c.cascade ? "&Test" : "&File", c.cascade ? "Test Menu" : "File Menu")};
    if (c.cascade) chain.push_back(&Cascade(*chain.back(), "Test &1", "Test 1"));
    TfrmTB& deepest = *chain.back();
    GlideInto(deepest, c.cascade ? "Bold" : "&New");
    ASSERT_EQ(GetCapture(), deepest.Handle());

    const Chain rects{WindowRect(*bar), WindowRect(*chain.front()), WindowRect(deepest)};
    const RECT barBefore = rects.bar;
    const POINT target = c.where(rects);
    ASSERT_EQ(WindowFromPoint(target), editor->RichEdit1->Handle()) << "the place is not over the text";
    RealGlide(ScreenCentre(deepest, c.cascade ? "Bold" : "&New"), target, 6);
    ASSERT_EQ(GetCapture(), deepest.Handle()) << "the deepest popup lost the capture outside";
    const int expected = CharAt(target);

    RealClick(GetParam().quick);
    PumpFor(50);
    for (TfrmTB* m : chain) EXPECT_FALSE(m->Visible()) << m->Toolbar()->Name;
    EXPECT_EQ(bar->SubPopup, nullptr);
    EXPECT_TRUE(SameRect(WindowRect(*bar), barBefore)) << "the press was taken for a frame press of the bar";
    EXPECT_NE(GetCapture(), CaptureWindow()->Handle());
    // The text got the press and its release: the caret sits where the click was, and the
    // pointer moving on selects nothing.
    EXPECT_EQ(editor->RichEdit1->SelStart(), expected);
    EXPECT_EQ(editor->RichEdit1->SelLength(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    RealGlide(target, POINT{target.x + 150, target.y + 80}, 6);
    EXPECT_EQ(editor->RichEdit1->SelLength(), 0) << "the text was drag-selected: it never got the release";
    EXPECT_TRUE(fired.empty()) << Describe(fired);
}

// Far below the menus, where only the text is.
int Below(const Chain& c) { return std::max(c.menu.bottom, c.sub.bottom) + 120; }

const OutsideCase kOutside[] = {
    {"InLineWithTheBarsRightEdge", false, [](const Chain& c) { return POINT{c.bar.right - 2, Below(c)}; }},
    {"InLineWithTheBarsLeftEdge", false, [](const Chain& c) { return POINT{c.bar.left + 1, Below(c)}; }},
    {"InLineWithTheMenusRightEdge", false, [](const Chain& c) { return POINT{c.menu.right - 2, Below(c)}; }},
    {"InLineWithTheMenusLeftEdge", false, [](const Chain& c) { return POINT{c.menu.left + 1, Below(c)}; }},
    {"InLineWithTheMenusBottomEdge", false, [](const Chain& c) { return POINT{c.bar.right + 200, c.menu.bottom - 2}; }},
    {"InLineWithTheMenusTopEdge", false, [](const Chain& c) { return POINT{c.bar.right + 200, c.menu.top + 1}; }},
    {"InLineWithTheBarsCloseBox", false, [](const Chain& c) { return POINT{c.bar.right - 10, Below(c)}; }},
    {"BelowTheMiddleOfTheCascade", true,
     [](const Chain& c) { return POINT{(c.sub.left + c.sub.right) / 2, Below(c)}; }},
    {"InLineWithTheCascadesRightEdge", true, [](const Chain& c) { return POINT{c.sub.right - 2, Below(c)}; }},
    {"InLineWithTheCascadesStrip", true, [](const Chain& c) { return POINT{c.sub.right + 150, c.sub.top + 5}; }},
    {"BesideTheCascadesBottomEdge", true, [](const Chain& c) { return POINT{c.sub.right + 150, c.sub.bottom - 2}; }},
};

std::vector<OutsideParam> OutsideParams() {
    std::vector<OutsideParam> out;
    for (const OutsideCase& c : kOutside)
        for (bool quick : {false, true}) out.push_back({c, quick});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Places, PressOutsideReal, ::testing::ValuesIn(OutsideParams()),
                         [](const ::testing::TestParamInfo<OutsideParam>& p) {
                             return std::string(p.param.place.name) + (p.param.quick ? "Quick" : "Slow");
                         });

}  // namespace
}  // namespace kestrel::test
