// Toolbars at other screen scales: the painted geometry at 96, 120, 144 and 192 DPI, and a
// window that is told its DPI changed.
#include "toolbar_fixture.h"
#include "platform/dpi.h"

#include "model/dock_rows.h"
#include "toolbar/command_face.h"

namespace kestrel::test {
namespace {

class DockedAtScale : public ToolbarTest, public ::testing::WithParamInterface<int> {};

// A docked bar of two groups {Alpha} {Bravo}: the grip, the separator (its lines a whole number
// of pixels wide), the cells and the bar's frame all sit at their 96-DPI places scaled.
TEST_P(DockedAtScale, GripSeparatorAndEdgesAtScaledPlaces) {
    const Scale px(GetParam());
    tbCommand& a = Command("Alpha");
    tbCommand& b = Command("Bravo");
    tbToolbar& t = Toolbar("Scaled", {{&a}, {&b}});
    t.Docked = true;
    t.Px = px;
    Canvas canvas(600, 200);
    platform::SelectGuard font(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    GdiTextMeasurer measurer(canvas.dc(), Scale());  // the painter gives it the toolbar's scale
    BuildLayouts(t, measurer);
    t.Layout = &(*t.Layouts)[0];
    const int wa = a.Width(measurer, false, true);
    const int wb = b.Width(measurer, false, true);
    int width = -1;
    int height = -1;
    PaintToolbar(t, canvas.dc(), RECT{0, 0, 600, 200}, RECT{0, 0, 0, 0}, DockedButtonSize(t), nullptr, measurer,
                 ToolbarPaintState{}, width, height);

    const int line = px(1);
    const int first = px(15) + 1;  // the first cell, one pixel past the grip's room
    const int separator = first + wa + px(2);
    EXPECT_EQ(width, first + wa + px(6) + wb + px(3));
    EXPECT_EQ(height, px(26));
    EXPECT_EQ(t.DockRect, (Rect{0, 0, width, px(26)}));
    const int y = px(10);
    for (int i = 0; i < line; ++i) {
        EXPECT_EQ(canvas.At(separator + i, y), Shadow()) << "shadow line, pixel " << i;
        EXPECT_EQ(canvas.At(separator + line + i, y), Highlight()) << "light line, pixel " << i;
    }
    EXPECT_NE(canvas.At(separator - 1, y), Shadow());
    EXPECT_NE(canvas.At(separator + 2 * line, y), Highlight());
    // The grip's first bar starts px(3) in.
    EXPECT_NE(canvas.At(px(3), px(3) + 2), Face()) << "grip's edge";
    EXPECT_EQ(canvas.At(px(3) - 1, px(3) + 2), Face());
    // The frame's edge runs along the bottom, the face above it.
    EXPECT_NE(canvas.At(width / 2, px(26) - 1), Face()) << "frame's bottom edge";
    EXPECT_EQ(canvas.At(width / 2, px(26)), Face());
}

INSTANTIATE_TEST_SUITE_P(Dpi, DockedAtScale, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& dpi) { return std::to_string(dpi.param); });

class PictureAtScale : public ToolbarTest, public ::testing::WithParamInterface<int> {};

// A 16 x 16 picture (columns red and blue by turns, its bottom-left pixel the key colour) drawn in
// a 40-pixel box: at the scale's size, centred; at 200 % each pixel doubled and nothing blurred.
TEST_P(PictureAtScale, SixteenPixelPictureScaledCrispByWholeMultiples) {
    const Scale px(GetParam());
    const Rgb red = 0xFF0000, blue = 0x0000FF, key = 0x00FF00;
    std::vector<Rgb> pixels(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) pixels[static_cast<size_t>(y) * 32 + x] = x % 2 == 0 ? red : blue;
    pixels[15 * 32] = key;
    const TBm picture = TBm::FromPixels(32, 16, pixels);
    Canvas canvas(40, 40);
    DrawPicture(picture, canvas.dc(), RECT{0, 0, 40, 40}, true, Face(), 22, px);
    const int side = px(16);
    const int left = (40 - side) / 2;
    EXPECT_EQ(canvas.At(left - 1, 20), Face());
    EXPECT_EQ(canvas.At(left + side, 20), Face());
    EXPECT_NE(canvas.At(left, left), Face());
    EXPECT_NE(canvas.At(left + side - 1, left + side - 1), Face());
    if (side % 16 != 0) return;  // the rest of the way is smooth: no exact colours to check
    const int k = side / 16;
    int other = 0;
    for (int y = left; y < left + side; ++y)
        for (int x = left; x < left + side; ++x) {
            const int column = (x - left) / k;
            const bool keyPixel = column == 0 && (y - left) / k == 15;
            const COLORREF want = keyPixel ? Face() : column % 2 == 0 ? RGB(0xFF, 0, 0) : RGB(0, 0, 0xFF);
            if (canvas.At(x, y) != want) ++other;
        }
    EXPECT_EQ(other, 0) << "pixels not of the picture's own colours at " << side;
}

INSTANTIATE_TEST_SUITE_P(Dpi, PictureAtScale, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& dpi) { return std::to_string(dpi.param); });

// The glyphs are drawn by whole multiples: at 192 DPI every pixel of the check mark, the arrows
// and the chevron becomes a 2 x 2 block, and nothing else is drawn; below 192 they stay as they are.
class GlyphScale : public ToolbarTest {};

TEST_F(GlyphScale, GlyphsDoubleCrispAt192) {
    struct Glyph {
        const char* name;
        void (*draw)(HDC, Scale);
    };
    const Glyph glyphs[] = {
        {"check", [](HDC dc, Scale px) { DrawCheck(dc, 10, 60, 10, px); }},
        {"menu arrow", [](HDC dc, Scale px) { DrawMenuArrow(dc, 10, false, 60, 10, px); }},
        {"drop arrow", [](HDC dc, Scale px) { DrawDropArrow(dc, 10, 60, 10, px); }},
        {"chevron", [](HDC dc, Scale px) { DrawChevronRight(dc, 10, 10, RGB(0, 0, 0), px); }},
    };
    const auto inked = [&](const Canvas& c) {
        std::vector<POINT> out;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (c.At(x, y) != Face()) out.push_back(POINT{x, y});
        return out;
    };
    for (const Glyph& g : glyphs) {
        SCOPED_TRACE(g.name);
        Canvas at96(100, 100), at144(100, 100), at192(100, 100);
        g.draw(at96.dc(), Scale(96));
        g.draw(at144.dc(), Scale(144));
        g.draw(at192.dc(), Scale(192));
        const std::vector<POINT> small = inked(at96);
        const std::vector<POINT> large = inked(at192);
        ASSERT_FALSE(small.empty());
        EXPECT_EQ(inked(at144).size(), small.size());
        EXPECT_EQ(large.size(), 4 * small.size());
        // Each 2 x 2 block of the large one has one colour (no smoothing).
        int mixed = 0;
        for (const POINT& p : large) {
            const COLORREF c = at192.At(p.x, p.y);
            const int x0 = p.x - ((p.x & 1) != (large.front().x & 1) ? 1 : 0);
            const int y0 = p.y - ((p.y & 1) != (large.front().y & 1) ? 1 : 0);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (at192.At(x0 + dx, y0 + dy) != c) ++mixed;
        }
        EXPECT_EQ(mixed, 0);
    }
}

class ToolbarDpiChange : public ToolbarTest {};

// WM_DPICHANGED to a floating bar: laid out again at the new scale with the same rows, the font
// with it, and moved to the suggested place; the same as a bar made at that scale.
TEST_F(ToolbarDpiChange, FloatingBarTakesTheNewScaleAndTheSuggestedPlace) {
    tbCommand& a = Command("Alpha");
    tbCommand& b = Command("Bravo");
    tbCommand& c = Command("Charlie");
    tbToolbar& t = Toolbar("Changing", {{&a, &b}, {&c}});
    t.Px = Scale(96);
    TfrmTB& w = Window(t);
    ASSERT_NE(t.Layout, nullptr);
    ASSERT_NE(w.Handle(), nullptr);
    const int width96 = w.Width();
    const int height96 = w.Height();
    const size_t rows = t.Layout->Rows().size();

    tbToolbar& reference = Toolbar("Changing", {{&a, &b}, {&c}});
    reference.Px = Scale(192);
    TfrmTB& made = Window(reference);
    ASSERT_NE(reference.Layout, nullptr);

    RECT suggested{140, 150, 140 + 2 * width96, 150 + 2 * height96};
    SendMessageA(w.Handle(), platform::kDpiChanged, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(t.Px.Dpi(), 192);
    EXPECT_EQ(w.GetFont().Height, 30);
    ASSERT_NE(t.Layout, nullptr);
    EXPECT_EQ(t.Layout->Rows().size(), rows);
    EXPECT_EQ(w.Width(), made.Width());
    EXPECT_EQ(w.Height(), made.Height());
    EXPECT_GT(w.Width(), width96 * 3 / 2);
    EXPECT_GT(w.Height(), height96 * 3 / 2);
    RECT placed{};
    GetWindowRect(w.Handle(), &placed);
    EXPECT_EQ(placed.left, 140);
    EXPECT_EQ(placed.top, 150);
    EXPECT_EQ(t.Left, 140);
    EXPECT_EQ(t.Top, 150);

    // And back: the 96-DPI size again.
    SendMessageA(w.Handle(), platform::kDpiChanged, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(w.Width(), width96);
    EXPECT_EQ(w.Height(), height96);
}

// The floating layout kept in a saved arrangement is its 96-DPI size: a bar saved at 96 DPI with
// its commands in rows comes back in the same rows at 144 DPI.
TEST_F(ToolbarDpiChange, LayoutSavedAt96ComesBackInTheSameRowsAt144) {
    std::vector<tbCommand*> first, second;
    for (const char* name : {"One", "Two", "Three", "Four"}) first.push_back(&Command(name));
    for (const char* name : {"Five", "Six", "Seven"}) second.push_back(&Command(name));
    tbToolbar& saved = Toolbar("Saved", {first, second});
    saved.Px = Scale(96);
    Window(saved);
    ASSERT_GE(saved.Layouts->Count(), 3u);
    const tbLayout& chosen = (*saved.Layouts)[2];
    const size_t rows = chosen.Rows().size();
    ASSERT_GT(rows, 1u);

    tbToolbar& restored = Toolbar("Saved", {first, second});
    restored.Px = Scale(144);
    restored.FloatingLayoutWidth = saved.Px.Unscale(chosen.Width);
    restored.FloatingLayoutHeight = saved.Px.Unscale(chosen.Height);
    Window(restored);
    ASSERT_NE(restored.Layout, nullptr);
    EXPECT_EQ(restored.Layout->Rows().size(), rows);
}

}  // namespace
}  // namespace kestrel::test
