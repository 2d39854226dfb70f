// A host's OnCommandSelected handler may free the toolbar windows (Revert, DestroyToolbarWindows):
// the code that fired the command notices and touches neither the freed window nor its record,
// whichever way the command was fired, and the program goes on working with the new windows.
#include <functional>

#include "pointer_fixture.h"
#include "toolbar/keyboard.h"
#include "toolbar/pointer.h"

namespace kestrel::test {
namespace {

struct FreeCase {
    const char* name;
    const char* toolbar;  // where the command is
    const char* caption;
    // Fires the command the way a user would; the test has made the toolbar visible.
    std::function<void(PointerTest&, TfrmTB&, POINT)> fire;
};

struct FreeParam {
    FreeCase how;
    bool recreate;  // the handler makes new windows (Revert) rather than only freeing them
};
void PrintTo(const FreeParam& p, std::ostream* os) { *os << p.how.name << (p.recreate ? " revert" : " free"); }

class FreedByHandler : public PointerTest, public ::testing::WithParamInterface<FreeParam> {
public:
    static void Click(TfrmTB& w, POINT p) { PointerTest::Click(w, p); }
    static void MoveTo(TfrmTB& w, POINT p) { PointerTest::Move(w, p); }
    static void PressAt(TfrmTB& w, POINT p) { PointerTest::Press(w, p); }
    static void ReleaseAt(TfrmTB& w, POINT p) { PointerTest::Release(w, p); }
    static POINT CentreOf(TfrmTB& w, const std::string& caption) { return PointerTest::Centre(w, caption); }
};

TEST_P(FreedByHandler, FiringStopsAndTheNewWindowsWork) {
    const FreeCase& c = GetParam().how;
    TfrmTB& w = Win(c.toolbar);
    if (!w.Toolbar()->Menu && !w.Visible()) {
        w.SetVisible(true);
        Settle();
    }
    int calls = 0;
    onFire = [&] {
        ++calls;
        if (GetParam().recreate) {
            tbm->Revert();
        } else {
            tbm->DestroyToolbarWindows();
        }
    };
    c.fire(*this, w, POINT{0, 0});
    Settle();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(fired[0].caption, c.caption);
    onFire = nullptr;
    fired.clear();
    ReleaseCapture();

    if (!GetParam().recreate) {
        for (const auto& t : tbm->Toolbars.Items) EXPECT_EQ(t->Window, nullptr) << t->Name;
        return;
    }
    // The windows made by the handler work as any others. (After keys, mouse moves are ignored
    // for a moment: the pointer comes later than that, as a hand's does.)
    TfrmTB& file = Win("File");
    EXPECT_TRUE(file.Visible());
    PumpFor(150);
    Park();
    Click(file, Centre(file, "&Print"));
    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(fired[0].caption, "&Print");
}

const FreeCase kFreeCases[] = {
    {"ButtonOnAToolbar", "File", "&Save",
     [](PointerTest&, TfrmTB& w, POINT) { FreedByHandler::Click(w, FreedByHandler::CentreOf(w, "&Save")); }},
    {"ToggleOnAToolbar", "Formatting", "Bold",
     [](PointerTest&, TfrmTB& w, POINT) {
         const POINT p = FreedByHandler::CentreOf(w, "Bold");
         FreedByHandler::MoveTo(w, p);
         FreedByHandler::PressAt(w, p);
     }},
    {"MenuItemReleased", "Menu Bar", "&New",
     [](PointerTest& test, TfrmTB& bar, POINT) {
         FreedByHandler::Click(bar, FreedByHandler::CentreOf(bar, "&File"));
         TfrmTB& menu = *kestrel::WindowOf(*ManagerOf(bar)->Toolbars.Find("File Menu"));
         ASSERT_TRUE(PumpUntil([&] { return menu.Visible(); }, 2000));
         const POINT p = FreedByHandler::CentreOf(menu, "&New");
         FreedByHandler::MoveTo(menu, p);
         FreedByHandler::MoveTo(menu, p);
         FreedByHandler::ReleaseAt(menu, p);
         (void)test;
     }},
    {"EnterOnAMenuItem", "Menu Bar", "&New",
     [](PointerTest&, TfrmTB& bar, POINT) {
         FreedByHandler::Click(bar, FreedByHandler::CentreOf(bar, "&File"));
         TfrmTB& menu = *kestrel::WindowOf(*ManagerOf(bar)->Toolbars.Find("File Menu"));
         ASSERT_TRUE(PumpUntil([&] { return menu.Visible(); }, 2000));
         const POINT p = FreedByHandler::CentreOf(menu, "&New");
         FreedByHandler::MoveTo(menu, p);
         FreedByHandler::MoveTo(menu, p);
         SendMessageA(menu.Handle(), WM_KEYDOWN, VK_RETURN, 1);
     }},
    {"ShortcutKey", "File", "&Save",
     [](PointerTest&, TfrmTB& w, POINT) {
         // Ctrl+S as the keyboard hook hands it over.
         SendKey(VK_CONTROL, false);
         SettleInput();
         ProcessShortcut(*w.Site(), 'S', 0, true);
         SendKey(VK_CONTROL, true);
     }},
};

std::vector<FreeParam> FreeParams() {
    std::vector<FreeParam> out;
    for (const FreeCase& c : kFreeCases)
        for (bool recreate : {true, false}) out.push_back({c, recreate});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Ways, FreedByHandler, ::testing::ValuesIn(FreeParams()),
                         [](const ::testing::TestParamInfo<FreeParam>& p) {
                             return std::string(p.param.how.name) + (p.param.recreate ? "Revert" : "Free");
                         });

using FireResult = PointerTest;

// FireCommand tells its caller that the window went, and runs no further handler for it.
TEST_F(FireResult, FireCommandReportsAWindowFreedByTheHandler) {
    TfrmTB& w = Win("File");
    int calls = 0;
    onFire = [&] {
        ++calls;
        tbm->DestroyToolbarWindows();
    };
    // Two catalogue commands share the identifier and caption: the second is not fired for a
    // window that is gone.
    tbCommand* save = CommandOf(*w.Toolbar(), "&Save");
    ASSERT_NE(save, nullptr);
    auto twin = std::make_unique<tbCommand>();
    twin->Command = save->Command;
    twin->Caption = save->Caption;
    tbm->Categories.Items.back()->Commands.push_back(std::move(twin));
    EXPECT_FALSE(FireCommand(w, "Save", "&Save"));
    EXPECT_EQ(calls, 1);
    tbm->Categories.Items.back()->Commands.pop_back();
}

TEST_F(FireResult, FireCommandGoesOnForAWindowThatStays) {
    TfrmTB& w = Win("File");
    EXPECT_TRUE(FireCommand(w, "Save", "&Save"));
    ASSERT_EQ(fired.size(), 1u);
}

}  // namespace
}  // namespace kestrel::test
