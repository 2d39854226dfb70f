// The chevron of a docked toolbar that its area cuts: a click drops down a menu of the commands
// that do not fit, which run from it as from the toolbar, toggles included.
#include <windows.h>

#include <string>
#include <vector>

#include "dock_fixture.h"
#include "model/chevron_commands.h"
#include "toolbar/pointer.h"

namespace kestrel::test {
namespace {

struct ChevronCase {
    const char* name;
    const char* bar;
    TToolbarDockArea& (DockTest::*area)();
    int width, height;  // of the editor
    const char* choose;  // an entry of the menu, chosen with the pointer
};
void PrintTo(const ChevronCase& c, std::ostream* os) { *os << c.name; }

class ChevronMenu : public DockTest, public ::testing::WithParamInterface<ChevronCase> {
protected:
    void SetUp() override {
        DockTest::SetUp();
        Activate();
    }
    // The open chevron menu: a visible menu window of the manager whose record is not one of
    // its toolbars; none when there is none.
    struct Found {
        TToolbarManager* manager;
        TfrmTB* menu;
    };
    static BOOL CALLBACK FindMenu(HWND w, LPARAM p) {
        auto& f = *reinterpret_cast<Found*>(p);
        auto* window = dynamic_cast<TfrmTB*>(platform::Control::FromHandle(w));
        if (!window || !IsWindowVisible(w) || ManagerOf(*window) != f.manager || !window->Toolbar()->Menu) return TRUE;
        for (const auto& t : f.manager->Toolbars.Items)
            if (t.get() == window->Toolbar()) return TRUE;
        f.menu = window;
        return FALSE;
    }
    TfrmTB* OpenMenu() {
        Found found{tbm, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), FindMenu, reinterpret_cast<LPARAM>(&found));
        return found.menu;
    }
    static std::vector<std::string> Entries(const tbToolbar& t) {
        std::vector<std::string> out;
        for (const auto& g : *t.Groups) {
            if (!out.empty()) out.push_back("|");
            for (const tbCommand* c : g->Items) out.push_back(c->Caption);
        }
        return out;
    }
    static std::vector<std::string> Entries(const std::vector<CutGroup>& cut) {
        std::vector<std::string> out;
        for (const CutGroup& g : cut) {
            if (!out.empty()) out.push_back("|");
            for (const tbCommand* c : g.commands) out.push_back(c->Caption);
        }
        return out;
    }
};

TEST_P(ChevronMenu, DropsTheCommandsThatDoNotFitAndRunsThem) {
    const ChevronCase& c = GetParam();
    TToolbarDockArea& area = (this->*c.area)();
    editor->SetBounds(300, 300, c.width, c.height);
    Settle();
    tbm->DockToolbar(c.bar, &area);
    area.PaintNow();
    tbToolbar& bar = Bar(c.bar);
    const Rect r = bar.DockRect;
    const int visible = area.Vertical() ? area.ClientHeight() - r.top : area.ClientWidth() - r.left;
    ASSERT_GT(area.Vertical() ? r.Height() : r.Width(), visible) << "the bar should be cut";
    // The chevron lies in the last 17 pixels before the cut.
    const POINT onChevron = area.Vertical() ? POINT{r.left + r.Width() / 2, r.top + visible - 8}
                                            : POINT{r.left + visible - 8, r.top + r.Height() / 2};
    const std::optional<TToolbarDockArea::Chevron> chevron = area.ChevronAt(onChevron);
    ASSERT_TRUE(chevron.has_value()) << "no chevron at the cut";
    GdiTextMeasurer canvas(area.CanvasDC());
    const int start = area.Vertical() ? chevron->strip.top - r.top : chevron->strip.left - r.left;
    const std::vector<std::string> cut = Entries(CommandsPastTheCut(bar, canvas, start));
    ASSERT_FALSE(cut.empty());

    RealMove(AreaToScreen(area, onChevron));
    EXPECT_EQ(bar.HotCommand, nullptr) << "a command under the chevron is hot";
    EXPECT_EQ(area.TipArea(), (Rect{0, 0, 0, 0})) << "the hint of a command under the chevron";
    RealClick();
    ASSERT_TRUE(PumpUntil([&] { return OpenMenu() != nullptr; }, 2000)) << "the chevron opened no menu";
    TfrmTB& menu = *OpenMenu();
    EXPECT_EQ(Entries(*menu.Toolbar()), cut);
    // It drops at the chevron: below it in a horizontal area, beside it in a vertical one.
    RECT m;
    GetWindowRect(menu.Handle(), &m);
    const POINT corner = AreaToScreen(area, area.Vertical() ? POINT{chevron->strip.right, chevron->strip.top}
                                                            : POINT{chevron->strip.left, chevron->strip.bottom});
    EXPECT_EQ(m.left, corner.x);
    EXPECT_EQ(m.top, corner.y);
    EXPECT_TRUE(fired.empty()) << "a command fired from the chevron itself";

    // An entry chosen with the pointer runs its command as the toolbar would.
    tbCommand* command = nullptr;
    for (const auto& g : *menu.Toolbar()->Groups)
        for (tbCommand* k : g->Items)
            if (k->Caption == c.choose) command = k;
    ASSERT_NE(command, nullptr) << c.choose << " is not in the menu";
    const bool downBefore = command->Down;
    GdiTextMeasurer menuCanvas(menu.CanvasDC());
    const std::vector<Rect> cells = CommandRects(*menu.Toolbar(), command, menuCanvas);
    ASSERT_FALSE(cells.empty());
    POINT entry{cells[0].left + 30, (cells[0].top + cells[0].bottom) / 2};
    ClientToScreen(menu.Handle(), &entry);
    RealMove(entry);
    RealMove(entry);
    RealClick();
    ASSERT_TRUE(PumpUntil([&] { return !fired.empty(); }, 2000)) << "choosing " << c.choose << " fired nothing";
    EXPECT_EQ(fired, std::vector<std::string>{command->Command});
    if (command->Toggle)
        EXPECT_NE(command->Down, downBefore) << "a toggle chosen from the chevron menu is not toggled";
    else
        EXPECT_FALSE(menu.Visible()) << "the menu stays open after its command ran";
    menu.Hide();
    // The menu is no toolbar of the manager: not listed, not saved.
    for (const auto& t : tbm->Toolbars.Items) EXPECT_NE(t.get(), menu.Toolbar());
}

const ChevronCase kChevronCases[] = {
    {"TopFormatting", "Formatting", &DockTest::Top, 300, 300, "Align Right"},
    {"RightTest2", "Test 2", &DockTest::Right, 640, 240, "&Undo"},
    {"TopTest1Toggle", "Test 1", &DockTest::Top, 150, 300, "Underline"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ChevronMenu, ::testing::ValuesIn(kChevronCases),
                         [](const ::testing::TestParamInfo<ChevronCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kestrel::test
