// A dock area whose size changes, because the editor is resized or a neighbouring area grows or
// shrinks, shows on the screen what a whole paint draws: no frame lines, chevrons or cut bars of
// its old size stay behind.
#include <functional>

#include "dock_fixture.h"

namespace kestrel::test {
namespace {

// What the window shows on the screen now: its client area copied from its own device context.
std::vector<COLORREF> OnScreen(HWND window, int width, int height) {
    std::vector<COLORREF> out;
    platform::MemoryDC memory;
    void* bits = nullptr;
    platform::Bitmap bitmap = platform::CreateDib32(memory.get(), width, height, &bits);
    if (!bitmap || !bits) return out;
    {
        platform::SelectGuard select(memory.get(), bitmap.get());
        platform::WindowDC screen(window);
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY);
        GdiFlush();
    }
    const auto* p = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i) out.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    return out;
}

struct ResizeCase {
    const char* name;
    TToolbarDockArea& (DockTest::*area)();
    int width, height;  // of the editor before the change
    std::function<void(demo::TMainForm&, TToolbarManager&, DockTest&)> change;
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class AreaResize : public DockTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(AreaResize, ShowsAWholePaintAfterTheChange) {
    const ResizeCase& c = GetParam();
    TToolbarDockArea& area = (this->*c.area)();
    editor->SetBounds(300, 300, c.width, c.height);
    Settle();
    tbm->DockToolbar("Formatting", &area);
    area.PaintNow();
    Settle();
    const int before = area.Paints;
    c.change(*editor, *tbm, *this);
    Settle();
    area.PaintNow();
    const Rendering whole(area.Handle());
    ASSERT_GT(whole.width, 0);
    const std::vector<COLORREF> shown = OnScreen(area.Handle(), whole.width, whole.height);
    ASSERT_EQ(shown.size(), static_cast<size_t>(whole.width) * whole.height);
    int stale = 0;
    POINT first{-1, -1};
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x)
            if (shown[static_cast<size_t>(y) * whole.width + x] != whole.At(x, y) && stale++ == 0) first = POINT{x, y};
    EXPECT_EQ(stale, 0) << "pixels left from before the change, the first at " << first.x << "," << first.y << " ("
                        << area.Paints - before << " paints since)";
}

const ResizeCase kResizeCases[] = {
    {"TopWidened", &DockTest::Top, 260, 300,
     [](demo::TMainForm& e, TToolbarManager&, DockTest&) { e.SetBounds(300, 300, 700, 300); }},
    {"TopNarrowed", &DockTest::Top, 700, 300,
     [](demo::TMainForm& e, TToolbarManager&, DockTest&) { e.SetBounds(300, 300, 260, 300); }},
    {"LeftMadeLower", &DockTest::Left, 640, 560,
     [](demo::TMainForm& e, TToolbarManager&, DockTest&) { e.SetBounds(300, 300, 640, 240); }},
    {"LeftShortenedByTheTopArea", &DockTest::Left, 640, 300,
     [](demo::TMainForm&, TToolbarManager& m, DockTest& t) { m.DockToolbar("Edit Menu", &t.Top()); }},
};
INSTANTIATE_TEST_SUITE_P(Cases, AreaResize, ::testing::ValuesIn(kResizeCases),
                         [](const ::testing::TestParamInfo<ResizeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kestrel::test
