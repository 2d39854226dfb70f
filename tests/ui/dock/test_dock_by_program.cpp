// Toolbars docked and hidden by program: the areas grow and shrink by rows, the editor's text
// moves with them, and the area paints the docked bars with their grips.
#include <algorithm>

#include "dock_fixture.h"
#include "model/contrast.h"

namespace kestrel::test {
namespace {

struct AreaCase {
    const char* name;
    TToolbarDockArea& (DockTest::*area)();
    int oneRow;  // thickness with "File" docked
};
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class DockByProgram : public DockTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(DockByProgram, AreaGrowsByARowPerToolbarAndTheTextMoves) {
    const AreaCase& c = GetParam();
    TToolbarDockArea& area = (this->*c.area)();
    const RECT textBefore = TextRect();
    EXPECT_EQ(Thickness(area), 0) << "an empty area takes no room";

    tbm->DockToolbar("File", &area);
    tbToolbar& file = Bar("File");
    EXPECT_TRUE(file.Docked);
    EXPECT_EQ(file.DockArea, &area);
    EXPECT_FALSE(Win("File").Visible()) << "a docked toolbar's window is hidden";
    EXPECT_EQ(file.Vertical, area.Vertical());
    EXPECT_EQ(Thickness(area), c.oneRow);
    const RECT textOne = TextRect();
    // The text gives up the room on the area's side.
    switch (area.Align) {
        case TTBDAAlign::daTop: EXPECT_EQ(textOne.top, textBefore.top + c.oneRow); break;
        case TTBDAAlign::daBottom: EXPECT_EQ(textOne.bottom, textBefore.bottom - c.oneRow); break;
        case TTBDAAlign::daLeft: EXPECT_EQ(textOne.left, textBefore.left + c.oneRow); break;
        case TTBDAAlign::daRight: EXPECT_EQ(textOne.right, textBefore.right - c.oneRow); break;
    }

    tbm->DockToolbar("Formatting", &area);
    EXPECT_EQ(Thickness(area), 2 * c.oneRow) << "a second toolbar docked by program opens a new row";
    EXPECT_EQ(Bar("Formatting").DockRow, 1);

    tbm->HideToolbar("File");
    EXPECT_EQ(Thickness(area), c.oneRow);
    EXPECT_EQ(Bar("Formatting").DockRow, 0) << "the row left empty closes";
    tbm->HideToolbar("Formatting");
    EXPECT_EQ(Thickness(area), 0);
    EXPECT_TRUE(SameRect(TextRect(), textBefore)) << Describe(TextRect()) << " " << Describe(textBefore);
    EXPECT_FALSE(Bar("Formatting").Docked);
    EXPECT_EQ(Bar("Formatting").DockArea, nullptr);
}

const AreaCase kAreas[] = {{"Top", &DockTest::Top, 26},
                           {"Bottom", &DockTest::Bottom, 26},
                           {"Left", &DockTest::Left, 27},
                           {"Right", &DockTest::Right, 27}};
INSTANTIATE_TEST_SUITE_P(Areas, DockByProgram, ::testing::ValuesIn(kAreas),
                         [](const ::testing::TestParamInfo<AreaCase>& p) { return std::string(p.param.name); });

TEST_F(DockTest, MenuBarRowIs23Thick) {
    tbm->DockToolbar("Menu Bar", &Top());
    EXPECT_EQ(Top().Height(), 23);
    tbm->DockToolbar("File", &Top());
    EXPECT_EQ(Top().Height(), 23 + 26);
    EXPECT_EQ(Bar("Menu Bar").DockPos, 0);
}

// A bar docked in one area and then docked by program into another is in the second only.
TEST_F(DockTest, DockingIntoAnotherAreaLeavesTheFirst) {
    tbm->DockToolbar("File", &Top());
    tbm->DockToolbar("File", &Left());
    EXPECT_FALSE(Top().Holds(&Bar("File")));
    EXPECT_TRUE(Left().Holds(&Bar("File")));
    EXPECT_EQ(Top().Height(), 0);
    EXPECT_EQ(Left().Width(), 27);
    EXPECT_TRUE(Bar("File").Vertical);
}

// The area paints the bar where its DockRect says: the grip's raised bars and the frame, on the
// button face; the rest of the row is button face.
TEST_F(DockTest, AreaPaintsTheDockedBarWithItsGrip) {
    tbm->DockToolbar("File", &Top());
    Top().PaintNow();
    const Rect r = Bar("File").DockRect;
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.Height(), 26);
    EXPECT_EQ(r.Width(), Bar("File").Layouts->HorzLength) << "the painted length is the docked length";
    const Rendering image(Top().Handle());
    ASSERT_EQ(image.height, 26);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The grip: light and dark edges of the raised bars at x 3..8.
    int gripPixels = 0;
    for (int x = 3; x < 9; ++x) gripPixels += image.At(x, 12) != face;
    EXPECT_GE(gripPixels, 2);
    // Beyond the bar, the row is plain face.
    for (int x = r.right + 2; x < image.width; x += 7) EXPECT_EQ(image.At(x, 12), face) << x;
    // Some command pictures are drawn inside.
    int drawn = 0;
    for (int x = 16; x < r.right - 3; ++x) drawn += image.At(x, 13) != face;
    EXPECT_GT(drawn, 10);
}

// A bar longer than its area is cut at the area's end, framed there, with the chevron drawn where
// a command lies under its spot.
TEST_F(DockTest, BarLongerThanTheAreaIsCutWithTheChevron) {
    editor->SetBounds(300, 300, 260, 300);
    Settle();
    tbm->DockToolbar("Formatting", &Top());
    Top().PaintNow();
    const int W = Top().ClientWidth();
    const Rect r = Bar("Formatting").DockRect;
    ASSERT_GT(r.right, W) << "the bar should not fit";
    EXPECT_EQ(r.left, 0);
    const Rendering image(Top().Handle());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The chevron's glyph in the 15 x 15 box at the visible end: a double arrow on the button
    // face, every pixel of it readable there.
    int glyph = 0;
    int faint = 0;
    for (int y = 2; y < 16; ++y)
        for (int x = W - 16; x < W - 2; ++x) {
            const COLORREF c = image.At(x, y);
            if (c == face) continue;
            ++glyph;
            faint += ContrastRatio(c, face) < kReadableContrast;
        }
    EXPECT_GT(glyph, 6) << "no chevron at the cut";
    EXPECT_LT(glyph, 60) << "the chevron's box is not the button face";
    EXPECT_EQ(faint, 0) << "pixels of the chevron that cannot be read on the button face";
    // The frame closes the visible part: its right edge is drawn in the last column.
    EXPECT_NE(image.At(W - 1, 20), face);
    // The hit fields are the pointer's, not the chevron test's.
    EXPECT_EQ(Bar("Formatting").HitGroup, nullptr);
}

// The main menu bar's frame spans the whole length of the area.
TEST_F(DockTest, MainMenuFrameSpansTheArea) {
    tbm->DockToolbar("Menu Bar", &Top());
    Top().PaintNow();
    EXPECT_EQ(Bar("Menu Bar").DockRect.right, Top().ClientWidth());
}

// A toolbar asked to pop up while docked flashes in its area: a strong frame for a moment.
TEST_F(DockTest, DockedToolbarFlashesInItsArea) {
    tbm->DockToolbar("File", &Top());
    Top().PaintNow();
    const Rendering before(Top().Handle());
    EXPECT_EQ(tbm->PopupToolbar("File", false), nullptr) << "nothing pops up for a docked toolbar";
    EXPECT_TRUE(Win("File").Flashing);
    const Rendering flashing(Top().Handle());
    EXPECT_EQ(flashing.At(1, 12), RGB(0, 0, 0)) << "the frame is drawn strong while flashing";
    EXPECT_NE(before.At(1, 12), RGB(0, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return !Win("File").Flashing; }, 1000));
    const Rendering after(Top().Handle());
    EXPECT_EQ(after.At(1, 12), before.At(1, 12));
}

std::vector<HWND>& ShownWindows() {
    static std::vector<HWND> shown;
    return shown;
}

// A call-window-procedure hook that notes the windows told they are being shown.
LRESULT CALLBACK NoteShown(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->message == WM_SHOWWINDOW && m->wParam) ShownWindows().push_back(m->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// An arrangement with docked toolbars brings them back docked, each in a row of its own, and
// none shows as a floating window on the way.
TEST_F(DockTest, StoredArrangementBringsToolbarsBackDocked) {
    const std::string path = temp.File("save.tb");
    tbm->DockToolbar("File", &Top());
    tbm->DockToolbar("Formatting", &Top());
    tbm->DockToolbar("Test 2", &Left());
    // Formatting joins File's row.
    Top().MoveToolbar(&Bar("Formatting"), Point{Bar("File").DockRect.right + 5, 18});
    ASSERT_EQ(Bar("Formatting").DockRow, 0);
    tbm->Toolbars.SaveToFile(path);

    // Every window shown while the editor loads, as the system tells its window procedures.
    std::vector<HWND>& shown = ShownWindows();
    shown.clear();
    struct Hook {
        HHOOK h;
        ~Hook() { UnhookWindowsHookEx(h); }
    } hook{SetWindowsHookExA(WH_CALLWNDPROC, &NoteShown, nullptr, GetCurrentThreadId())};
    ASSERT_NE(hook.h, nullptr);
    auto again = MakeEditor(path);
    for (const char* name : {"File", "Formatting", "Test 2"}) {
        tbToolbar* t = again->tbm->Toolbars.Find(name);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->Docked) << name;
        TfrmTB* w = kestrel::WindowOf(*t);
        EXPECT_FALSE(w->Visible()) << name;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), w->Handle()), 0) << name << " was shown floating first";
    }
    EXPECT_GT(std::count(shown.begin(), shown.end(), kestrel::WindowOf(*again->tbm->Toolbars.Find("Menu Bar"))->Handle()), 0)
        << "the watch sees the floating toolbars shown";
    EXPECT_EQ(again->daTop->DockedToolbars.size(), 2u);
    EXPECT_EQ(again->daTop->Height(), 52) << "after a restart every docked toolbar has a row of its own";
    EXPECT_EQ(again->ToolbarDockArea4->Width(), 27);
}

}  // namespace
}  // namespace kestrel::test
