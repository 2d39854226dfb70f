// The faces of single commands drawn with DrawCommand and DrawPicture into bitmaps of the test's
// own, checked pixel by pixel.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/contrast.h"
#include "model/shortcut.h"
#include "toolbar/command_face.h"
#include "toolbar_fixture.h"

namespace kestrel::test {
namespace {

constexpr int kL = 10;           // every cell starts here
constexpr int kT = 10;
constexpr int kMenuRight = 230;  // the right end of a popup menu's cells
constexpr int kCanvasWidth = 260;
constexpr int kCanvasHeight = 170;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

COLORREF Sys(int index) { return GetSysColor(index); }

using PixelSet = std::set<std::pair<int, int>>;

// --- Test pictures ---------------------------------------------------------------------------

// Every pixel of a test picture names its own place, so a read-back tells which source pixel
// landed where: red = x, green = y, blue 80h. The bottom-left pixel and the pixel (5, 5) of each
// half carry the key colour, which no other pixel has.
constexpr Rgb kKey = 0xFF00FF;
Rgb Coord(int x, int y) { return (static_cast<Rgb>(x) << 16) | (static_cast<Rgb>(y) << 8) | 0x80; }

TBm CoordPicture(int width, int height) {
    std::vector<Rgb> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(Coord(x, y));
    auto set = [&](int x, int y) {
        if (x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = kKey;
    };
    set(0, height - 1);
    set(5, 5);
    if (width == 2 * height) set(height + 5, 5);
    return TBm::FromPixels(width, height, std::move(pixels));
}

// --- Painting into a canvas ------------------------------------------------------------------

// A face-coloured canvas with a font selected.
struct Painted {
    explicit Painted(HFONT font) : select(canvas.dc(), font) {}
    COLORREF At(int x, int y) const { return canvas.At(x, y); }
    HDC dc() const { return canvas.dc(); }

    // The points of `r` whose colour passes `test`.
    PixelSet Where(const RECT& r, const std::function<bool(COLORREF)>& test) const {
        PixelSet out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (test(At(x, y))) out.insert({x, y});
        return out;
    }
    PixelSet Of(const RECT& r, COLORREF colour) const {
        return Where(r, [colour](COLORREF c) { return c == colour; });
    }
    PixelSet All(COLORREF colour) const { return Of(RECT{0, 0, canvas.w, canvas.h}, colour); }
    bool SameAs(const Painted& other) const {
        for (int y = 0; y < canvas.h; ++y)
            for (int x = 0; x < canvas.w; ++x)
                if (At(x, y) != other.At(x, y)) return false;
        return true;
    }

    Canvas canvas{kCanvasWidth, kCanvasHeight};
    platform::SelectGuard select;
};

PixelSet Shifted(const PixelSet& set, int dx, int dy) {
    PixelSet out;
    for (const auto& p : set) out.insert({p.first + dx, p.second + dy});
    return out;
}

RECT Bounds(const PixelSet& set) {
    RECT r{1 << 20, 1 << 20, -1, -1};
    for (const auto& p : set) {
        r.left = std::min<LONG>(r.left, p.first);
        r.top = std::min<LONG>(r.top, p.second);
        r.right = std::max<LONG>(r.right, p.first + 1);
        r.bottom = std::max<LONG>(r.bottom, p.second + 1);
    }
    return r;
}

int ButtonSize(const tbToolbar& t) { return t.Menu || t.MainMenu ? 19 : 22; }
bool IsPopup(const tbToolbar& t) { return t.Menu && !t.Docked; }

class FaceTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        // A bitmap font: no smoothing, so every text pixel is exactly the colour drawn.
        font_.reset(CreateFontA(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "MS Sans Serif"));
        ASSERT_TRUE(font_);
    }

    HFONT Font() const { return font_.get(); }

    // The cell the toolbar walk gives a command at (kL, kT), measured with the canvas font.
    static RECT CellOf(const tbToolbar& t, const tbCommand& c, HDC dc) {
        GdiTextMeasurer measurer(dc);
        const int w = c.Width(measurer, t.Menu, t.Docked);
        RECT cell = t.Vertical ? RECT{kL, kT, kL + 28, kT + w} : RECT{kL, kT, kL + w, kT + 28};
        if (t.Menu || t.MainMenu) (t.Vertical ? cell.right : cell.bottom) -= 5;
        if (IsPopup(t)) cell.right = kMenuRight;
        return cell;
    }

    // `c` drawn in its cell at (kL, kT) of a fresh canvas.
    std::unique_ptr<Painted> Draw(const tbToolbar& t, const tbCommand& c, DrawState state, RECT* cellOut = nullptr) {
        auto painted = std::make_unique<Painted>(Font());
        const RECT cell = CellOf(t, c, painted->dc());
        DrawCommand(t, painted->dc(), c, cell, state, ButtonSize(t));
        if (cellOut) *cellOut = cell;
        return painted;
    }

    // A reference canvas with `draw` done on it, for comparing with what DrawCommand made.
    std::unique_ptr<Painted> Reference(const std::function<void(HDC)>& draw) {
        auto painted = std::make_unique<Painted>(Font());
        draw(painted->dc());
        return painted;
    }

    // The colour DrawFrame gives the point `p` of a frame around `r`, drawn on the face colour.
    COLORREF FrameColour(const RECT& r, bool sunken, POINT p) {
        return Reference([&](HDC dc) { DrawFrame(dc, r, 1, sunken); })->At(p.x, p.y);
    }

    // Builds the toolbar's candidate layouts measured in the test font: the shortcut column.
    void Lay(tbToolbar& t) {
        Painted p(Font());
        GdiTextMeasurer measurer(p.dc());
        BuildLayouts(t, measurer);
    }

    // A command alone in a toolbar of its own.
    tbToolbar& Single(tbCommand& c) { return Toolbar("T", {{&c}}); }

private:
    platform::Font font_;
};

// --- Pictures on buttons ---------------------------------------------------------------------

struct PictureCase {
    const char* name;
    int pictureWidth;  // 16: one image; 32: a two-image strip 16 high
    bool mainMenu;     // a 19-pixel button, else 22
    DrawState state;
    bool customising;
    int offset;     // of the picture's top-left from the cell's left-top
    int half;       // left of the half shown: 0 normal, 16 disabled
    int keyColour;  // the system colour the transparent pixels show
};

class PictureFaces : public FaceTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureFaces, PictureLandsAtItsOffsetWithTheKeyShowingTheBackground) {
    const PictureCase& c = GetParam();
    tbCommand& command = Command("Pic");
    command.ShowCaption = false;
    command.bmap = CoordPicture(c.pictureWidth, 16);
    tbToolbar& t = Single(command);
    t.MainMenu = c.mainMenu;
    t.Customising = c.customising;
    const auto p = Draw(t, command, c.state);
    const int x0 = kL + c.offset;
    const int y0 = kT + c.offset;

    EXPECT_EQ(p->At(x0, y0), ColorRefFromRgb(Coord(c.half, 0))) << "top-left";
    EXPECT_EQ(p->At(x0 + 1, y0 + 1), ColorRefFromRgb(Coord(c.half + 1, 1)));
    EXPECT_EQ(p->At(x0 + 15, y0 + 15), ColorRefFromRgb(Coord(c.half + 15, 15))) << "bottom-right";
    EXPECT_EQ(p->At(x0 + 15, y0), ColorRefFromRgb(Coord(c.half + 15, 0))) << "top-right";
    // The picture's bottom-left colour shows the background, in whichever half is drawn; the
    // disabled half's own bottom-left pixel has another colour and is drawn as it is.
    const COLORREF bottomLeft = c.half == 0 ? Sys(c.keyColour) : ColorRefFromRgb(Coord(c.half, 15));
    EXPECT_EQ(p->At(x0, y0 + 15), bottomLeft) << "bottom-left";
    EXPECT_EQ(p->At(x0 + 5, y0 + 5), Sys(c.keyColour)) << "inner keyed pixel";
    EXPECT_TRUE(p->All(ColorRefFromRgb(kKey)).empty()) << "key colour drawn as it is";
    // Nothing of the picture left of or above it.
    EXPECT_NE(p->At(x0 - 1, y0 + 1), ColorRefFromRgb(Coord(c.half, 1)));
    EXPECT_NE(p->At(x0 + 1, y0 - 1), ColorRefFromRgb(Coord(c.half + 1, 0)));
}

const PictureCase kPictureCases[] = {
    {"OneImageOn22", 16, false, 0, false, 4, 0, COLOR_BTNFACE},
    {"OneImageOn19", 16, true, 0, false, 2, 0, COLOR_BTNFACE},
    {"OneImagePressed", 16, false, dsDown, false, 5, 0, COLOR_3DLIGHT},
    {"StripOn22", 32, false, 0, false, 3, 0, COLOR_BTNFACE},
    {"StripOn19", 32, true, 0, false, 1, 0, COLOR_BTNFACE},
    {"StripHot", 32, false, dsHot, false, 3, 0, COLOR_BTNFACE},
    {"StripPressed", 32, false, dsDown, false, 4, 0, COLOR_3DLIGHT},
    {"StripHotAndPressed", 32, false, dsHot | dsDown, false, 4, 0, COLOR_BTNFACE},
    {"StripHotWhileCustomising", 32, false, dsHot, true, 3, 0, COLOR_HIGHLIGHT},
    {"StripDisabled", 32, false, dsDisabled, false, 3, 16, COLOR_BTNFACE},
    {"StripDisabledToggleDown", 32, false, dsDown | dsDisabled, false, 4, 16, COLOR_3DLIGHT},
};
INSTANTIATE_TEST_SUITE_P(Cases, PictureFaces, ::testing::ValuesIn(kPictureCases), CaseName<PictureCase>);

// --- DrawPicture on its own (as a list box draws it) -----------------------------------------

struct Probe {
    int x, y;    // canvas point
    int px, py;  // the picture pixel expected there; -1: untouched (face); -2: keyed (background)
};

struct DrawPictureCase {
    const char* name;
    int width, height;
    bool enabled;
    std::vector<Probe> probes;
};

class DrawPictureBoxes : public FaceTest, public ::testing::WithParamInterface<DrawPictureCase> {};

// The box is (20, 20, 40, 40) and the button size 22 in every case.
TEST_P(DrawPictureBoxes, SourceWindowAndBackground) {
    const DrawPictureCase& c = GetParam();
    const COLORREF background = RGB(1, 2, 3);
    Painted p(Font());
    const HGDIOBJ brushBefore = GetCurrentObject(p.dc(), OBJ_BRUSH);
    DrawPicture(CoordPicture(c.width, c.height), p.dc(), RECT{20, 20, 40, 40}, c.enabled, background, 22);
    EXPECT_EQ(GetCurrentObject(p.dc(), OBJ_BRUSH), brushBefore) << "brush not restored";
    for (const Probe& probe : c.probes) {
        const COLORREF expected = probe.px == -1   ? Face()
                                  : probe.px == -2 ? background
                                                   : ColorRefFromRgb(Coord(probe.px, probe.py));
        EXPECT_EQ(p.At(probe.x, probe.y), expected) << "at " << probe.x << "," << probe.y;
    }
    // Outside the box nothing changes.
    for (const POINT& q : {POINT{19, 30}, POINT{40, 30}, POINT{30, 19}, POINT{30, 40}})
        EXPECT_EQ(p.At(q.x, q.y), Face()) << q.x << "," << q.y;
}

const DrawPictureCase kDrawPictureCases[] = {
    {"StripCentredInTheBox", 32, 16, true, {{22, 22, 0, 0}, {37, 37, 15, 15}, {21, 22, -1, 0}, {38, 37, -1, 0},
                                            {22, 37, -2, 0}, {27, 27, -2, 0}}},
    {"StripDisabledHalf", 32, 16, false, {{22, 22, 16, 0}, {37, 37, 31, 15}, {22, 37, 16, 15}, {27, 27, -2, 0}}},
    {"StripLargerThanTheBoxShowsItsCentre", 64, 32, true, {{20, 20, 6, 6}, {39, 39, 25, 25}, {39, 20, 25, 6}}},
    {"OneImageSmallerThanTheWindow", 10, 10, true,
     {{26, 26, 0, 0}, {35, 34, 9, 8}, {25, 26, -1, 0}, {36, 36, -1, 0}, {26, 35, -2, 0}}},
    {"OneImageLargerThanTheWindow", 32, 24, true, {{20, 20, 5, 1}, {39, 39, 24, 20}}},
};
INSTANTIATE_TEST_SUITE_P(Cases, DrawPictureBoxes, ::testing::ValuesIn(kDrawPictureCases), CaseName<DrawPictureCase>);

// One picture drawn on one background after another: each draw shows its own background where
// the key is, and the picture's pixels stay as they are.
TEST_F(FaceTest, OnePictureOnChangingBackgrounds) {
    const TBm picture = CoordPicture(32, 16);
    Painted p(Font());
    for (const COLORREF background : {RGB(1, 2, 3), RGB(200, 100, 50), RGB(1, 2, 3), Sys(COLOR_HIGHLIGHT)}) {
        DrawPicture(picture, p.dc(), RECT{20, 20, 40, 40}, true, background, 22);
        EXPECT_EQ(p.At(22, 37), background) << "bottom-left keyed pixel";
        EXPECT_EQ(p.At(27, 27), background) << "inner keyed pixel";
        EXPECT_EQ(p.At(22, 22), ColorRefFromRgb(Coord(0, 0)));
        EXPECT_EQ(p.At(37, 37), ColorRefFromRgb(Coord(15, 15)));
    }
}

// --- Hot tracking ----------------------------------------------------------------------------

struct HotTrackCase {
    const char* name;
    DrawState state;  // includes dsHot
};

class HotTracking : public FaceTest, public ::testing::WithParamInterface<HotTrackCase> {};

// A command without HotTrack looks as if it were not hot; with HotTrack the hot state shows.
TEST_P(HotTracking, WithoutHotTrackNeverRaised) {
    const HotTrackCase& c = GetParam();
    tbCommand& command = Command("Tracked");
    command.bmap = CoordPicture(32, 16);
    tbToolbar& t = Single(command);
    const auto notHot = Draw(t, command, c.state & ~dsHot);
    const auto hotTracked = Draw(t, command, c.state);
    command.HotTrack = false;
    const auto untracked = Draw(t, command, c.state);
    EXPECT_TRUE(untracked->SameAs(*notHot)) << "drawn hot without HotTrack";
    EXPECT_FALSE(hotTracked->SameAs(*notHot)) << "hot state does not show at all";
}

const HotTrackCase kHotTrackCases[] = {{"Hot", dsHot}, {"HotAndPressed", dsHot | dsDown}};
INSTANTIATE_TEST_SUITE_P(Cases, HotTracking, ::testing::ValuesIn(kHotTrackCases), CaseName<HotTrackCase>);

// --- Checked popup-menu items ----------------------------------------------------------------

struct CheckCase {
    const char* name;
    DrawState state;  // includes dsDown
    bool picture;
    COLORREF around;  // no picture: the square's inside around the mark; picture: its keyed pixels
    COLORREF mark;    // no picture: the check mark's colour
};

class CheckedMenuItems : public FaceTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckedMenuItems, SunkenSquareWithMarkOrPictureAndTextInPlace) {
    const CheckCase& c = GetParam();
    tbCommand& command = Command("Checked item");
    if (c.picture) command.bmap = CoordPicture(32, 16);
    tbToolbar& t = Single(command);
    t.Menu = true;
    const int s = ButtonSize(t);
    RECT cell;
    const auto p = Draw(t, command, c.state, &cell);
    const auto unchecked = Draw(t, command, c.state & ~dsDown);

    // The sunken square (kL, kT, kL + s, kT + s).
    const RECT square{kL, kT, kL + s, kT + s};
    for (const POINT& edge : {POINT{kL, kT + s / 2}, POINT{kL + s / 2, kT}, POINT{kL + s - 1, kT + s / 2},
                              POINT{kL + s / 2, kT + s - 1}})
        EXPECT_EQ(p->At(edge.x, edge.y), FrameColour(square, true, edge)) << "edge " << edge.x << "," << edge.y;

    if (!c.picture) {
        const RECT inside{kL + 1, kT + 1, kL + s - 1, kT + s - 1};
        const PixelSet mark = p->Of(inside, c.mark);
        const PixelSet around = p->Of(inside, c.around);
        EXPECT_GE(mark.size(), 5u) << "no check mark";
        // An enabled item's mark can be read on its square.
        if (!(c.state & dsDisabled)) {
            EXPECT_GE(ContrastRatio(c.mark, c.around), kReadableContrast);
        }
        EXPECT_GE(around.size(), 50u);
        EXPECT_EQ(mark.size() + around.size(), static_cast<size_t>((s - 2) * (s - 2))) << "other colours inside";
        // The mark sits in the middle of the square.
        const RECT b = Bounds(mark);
        EXPECT_GT(b.left, kL + 2);
        EXPECT_LT(b.right, kL + s - 2);
    } else {
        // In the square moved in by one: (kL + 1, kT + 1) plus the centring offset 1.
        EXPECT_EQ(p->At(kL + 2, kT + 2), ColorRefFromRgb(Coord(0, 0)));
        EXPECT_EQ(p->At(kL + 17, kT + 17), ColorRefFromRgb(Coord(15, 15)));
        EXPECT_EQ(p->At(kL + 2, kT + 17), c.around) << "keyed pixel";
        EXPECT_EQ(p->At(kL + 7, kT + 7), c.around) << "keyed pixel";
    }

    // The caption does not move when the item is checked.
    const RECT text{kL + s + 1, kT, cell.right, kT + s};
    EXPECT_GT(p->Where(text, [&](COLORREF x) { return x != p->At(cell.right - 1, kT + 1); }).size(), 10u)
        << "no caption";
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x)
            ASSERT_EQ(p->At(x, y), unchecked->At(x, y)) << "caption moved at " << x << "," << y;
}

const CheckCase kCheckCases[] = {
    {"Checked", dsDown, false, Sys(COLOR_3DLIGHT), kBlack},
    {"CheckedHot", dsDown | dsHot, false, Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT)},
    {"CheckedDisabled", dsDown | dsDisabled, false, Sys(COLOR_3DLIGHT), Sys(COLOR_BTNFACE)},
    {"CheckedWithPicture", dsDown, true, Sys(COLOR_3DLIGHT), kBlack},
    {"CheckedHotWithPicture", dsDown | dsHot, true, Sys(COLOR_BTNFACE), kBlack},
};
INSTANTIATE_TEST_SUITE_P(Cases, CheckedMenuItems, ::testing::ValuesIn(kCheckCases), CaseName<CheckCase>);

// --- Hot popup-menu item ---------------------------------------------------------------------

TEST_F(FaceTest, HotMenuItemIsAHighlightBarWithWhiteText) {
    tbCommand& command = Command("Open");
    command.Shortcut = kShortcutCtrl | 'O';
    tbToolbar& t = Single(command);
    t.Menu = true;
    Lay(t);
    const int s = ButtonSize(t);
    const auto p = Draw(t, command, dsHot);
    const COLORREF bar = Sys(COLOR_HIGHLIGHT);
    for (const POINT& q : {POINT{kL, kT}, POINT{kL + s + 2, kT + 1}, POINT{kMenuRight - 1, kT}, POINT{kMenuRight - 1, kT + s - 1}})
        EXPECT_EQ(p->At(q.x, q.y), bar) << q.x << "," << q.y;
    EXPECT_NE(p->At(kL + 5, kT + s), bar) << "bar higher than the button";
    EXPECT_NE(p->At(kMenuRight, kT + 5), bar) << "bar past the cell";
    const RECT item{kL, kT, kMenuRight, kT + s};
    const PixelSet white = p->Of(item, kWhite);
    EXPECT_GE(white.size(), 20u);
    EXPECT_EQ(white.size() + p->Of(item, bar).size(), static_cast<size_t>((kMenuRight - kL) * s))
        << "other colours than white text on the bar";
    // Caption and shortcut both: white to the left and to the right of the middle.
    EXPECT_LT(Bounds(white).left, kL + 60);
    EXPECT_GT(Bounds(white).right, kMenuRight - 40);
}

// --- Shortcut column -------------------------------------------------------------------------

struct ShortcutCase {
    const char* name;
    DrawState second;  // state of the item with the long caption
    bool layouts;      // the toolbar has its candidate layouts (the column width)
};

class ShortcutColumn : public FaceTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutColumn, StartsAtTheSameXForEveryItem) {
    const ShortcutCase& c = GetParam();
    tbCommand& shortItem = Command("A");
    tbCommand& longItem = Command("A much longer caption");
    tbCommand& widest = Command("Other");
    shortItem.Shortcut = longItem.Shortcut = kShortcutCtrl | 'N';
    widest.Shortcut = kShortcutCtrl | kShortcutShift | VK_F12;
    tbToolbar& t = Toolbar("Menu", {{&shortItem, &longItem, &widest}});
    t.Menu = true;
    int column = 0;
    if (c.layouts) {
        Lay(t);
        column = t.Layouts->ShortcutWidth;
        Painted p(Font());
        GdiTextMeasurer measurer(p.dc());
        ASSERT_GT(column, CaptionTextWidth(measurer, "Ctrl+N")) << "the widest shortcut sets the column";
    }
    const auto first = Draw(t, shortItem, 0);
    const auto second = Draw(t, longItem, c.second);
    const COLORREF ink = c.second & dsHot ? kWhite : c.second & dsDisabled ? Drawing().ShadowColour : kBlack;

    const int start = kMenuRight - column - 3;
    const int s = ButtonSize(t);
    const RECT shortcutArea{start, kT, kMenuRight, kT + s};
    const PixelSet a = first->Of(shortcutArea, kBlack);
    const PixelSet b = second->Of(shortcutArea, ink);
    ASSERT_GE(a.size(), 3u) << "no shortcut text";
    EXPECT_EQ(a, b) << "shortcut text placed differently";
    EXPECT_LE(Bounds(a).left, start + 2) << "the text does not start at the column";
    // Left of the column only the captions.
    const RECT gap{kL + 150, kT, start, kT + s};
    EXPECT_TRUE(first->Of(gap, kBlack).empty());
    EXPECT_TRUE(second->Of(gap, ink).empty());
}

const ShortcutCase kShortcutCases[] = {
    {"Plain", 0, true},
    {"HotItem", dsHot, true},
    {"DisabledItem", dsDisabled, true},
    {"NoLayouts", 0, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ShortcutColumn, ::testing::ValuesIn(kShortcutCases), CaseName<ShortcutCase>);

// --- Disabled captions -----------------------------------------------------------------------

struct EmbossCase {
    const char* name;
    bool menu;      // a popup menu item with a shortcut
    bool vertical;  // a toolbar docked at the left or right
    int dx;         // where the light copy lies from the shadow copy, across
};

class EmbossedCaptions : public FaceTest, public ::testing::WithParamInterface<EmbossCase> {};

// Every light pixel has a shadow pixel one up and one back; nothing is drawn black.
TEST_P(EmbossedCaptions, LightCopyUnderShadowCopy) {
    const EmbossCase& c = GetParam();
    tbCommand& command = Command("Disabled");
    tbToolbar& t = Single(command);
    t.Menu = c.menu;
    t.Vertical = c.vertical;
    t.Docked = c.vertical;
    if (c.menu) {
        command.Shortcut = kShortcutCtrl | 'D';
        Lay(t);
    }
    RECT cell;
    const auto p = Draw(t, command, dsDisabled, &cell);
    const PixelSet shadow = p->All(Drawing().ShadowColour);
    const PixelSet light = p->All(Drawing().LightColour);
    ASSERT_GE(shadow.size(), 10u);
    ASSERT_GE(light.size(), 5u);
    for (const auto& q : light)
        ASSERT_TRUE(shadow.count({q.first - c.dx, q.second - 1})) << "light pixel without shadow at " << q.first << ","
                                                                  << q.second;
    EXPECT_TRUE(p->All(kBlack).empty());
    if (c.menu) {
        // The shortcut is embossed too.
        const int right = cell.right;
        const RECT shortcutArea{right - 60, cell.top, right, cell.bottom};
        EXPECT_FALSE(p->Of(shortcutArea, Drawing().LightColour).empty()) << "shortcut not embossed";
    }
    if (c.vertical) {
        const RECT b = Bounds(shadow);
        EXPECT_GT(b.bottom - b.top, 2 * (b.right - b.left)) << "caption does not run downwards";
    }
}

const EmbossCase kEmbossCases[] = {
    {"ToolbarButton", false, false, 1},
    {"MenuItemWithShortcut", true, false, 1},
    {"VerticalToolbar", false, true, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, EmbossedCaptions, ::testing::ValuesIn(kEmbossCases), CaseName<EmbossCase>);

// --- Pressed buttons -------------------------------------------------------------------------

TEST_F(FaceTest, PressedButtonMovesItsCaptionDownAndRight) {
    tbCommand& command = Command("Press");
    tbToolbar& t = Single(command);
    RECT cell;
    const auto up = Draw(t, command, 0, &cell);
    const auto down = Draw(t, command, dsDown);
    const PixelSet upInk = up->Of(cell, kBlack);
    ASSERT_GE(upInk.size(), 10u);
    EXPECT_EQ(down->Of(cell, kBlack), Shifted(upInk, 1, 1));
}

// --- Captions and accelerators ---------------------------------------------------------------

struct CaptionPairCase {
    const char* name;
    bool vertical;
    const char* a;
    const char* b;
    bool same;  // the two captions are drawn alike
};

class CaptionPairs : public FaceTest, public ::testing::WithParamInterface<CaptionPairCase> {};

TEST_P(CaptionPairs, AcceleratorsShowOnlyOnHorizontalToolbars) {
    const CaptionPairCase& c = GetParam();
    tbCommand& first = Command(c.a);
    tbCommand& second = Command(c.b);
    tbToolbar& t = Toolbar("T", {{&first, &second}});
    t.Vertical = c.vertical;
    t.Docked = c.vertical;
    const auto pa = Draw(t, first, 0);
    const auto pb = Draw(t, second, 0);
    const RECT all{0, 0, kCanvasWidth, kCanvasHeight};
    const auto ink = [](COLORREF x) { return x != GetSysColor(COLOR_BTNFACE); };
    EXPECT_GE(pa->Where(all, ink).size(), 10u);
    EXPECT_GE(pb->Where(all, ink).size(), 10u);
    EXPECT_EQ(pa->SameAs(*pb), c.same);
}

const CaptionPairCase kCaptionPairs[] = {
    {"HorizontalUnderlinesAccelerator", false, "Fi&le", "File", false},
    {"HorizontalDoubleAmpersandShowsOne", false, "A&&B", "AB", false},
    {"VerticalHidesAccelerator", true, "Fi&le", "File", true},
    {"VerticalDoubleAmpersandShowsNothing", true, "A&&B", "AB", true},
};
INSTANTIATE_TEST_SUITE_P(Cases, CaptionPairs, ::testing::ValuesIn(kCaptionPairs), CaseName<CaptionPairCase>);

struct DirectionCase {
    const char* name;
    bool vertical;
};

class CaptionDirection : public FaceTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(CaptionDirection, RunsAlongTheToolbar) {
    const DirectionCase& c = GetParam();
    tbCommand& command = Command("A long caption");
    tbToolbar& t = Single(command);
    t.Vertical = c.vertical;
    t.Docked = c.vertical;
    RECT cell;
    const auto p = Draw(t, command, 0, &cell);
    const RECT b = Bounds(p->Where(RECT{0, 0, kCanvasWidth, kCanvasHeight},
                                   [](COLORREF x) { return x != GetSysColor(COLOR_BTNFACE); }));
    const int across = c.vertical ? b.right - b.left : b.bottom - b.top;
    const int along = c.vertical ? b.bottom - b.top : b.right - b.left;
    EXPECT_GT(along, 3 * across);
    // It starts inside the cell and stays within it across. Along, a vertical caption may run
    // past the cell's end: the turned font can be another face, wider than the one measured.
    EXPECT_GE(b.left, cell.left);
    EXPECT_GE(b.top, cell.top);
    EXPECT_LE(c.vertical ? b.right : b.bottom, c.vertical ? cell.right : cell.bottom);
    EXPECT_LT(c.vertical ? b.top : b.left, (c.vertical ? cell.top : cell.left) + 8) << "starts late";
}

const DirectionCase kDirections[] = {{"Horizontal", false}, {"Vertical", true}};
INSTANTIATE_TEST_SUITE_P(Cases, CaptionDirection, ::testing::ValuesIn(kDirections), CaseName<DirectionCase>);

// --- Drop-down arrows ------------------------------------------------------------------------

struct DropArrowCase {
    const char* name;
    bool picture;
    bool caption;
    DrawState state;
    int inset;  // the arrow's left from the cell's right end
};

class DropArrows : public FaceTest, public ::testing::WithParamInterface<DropArrowCase> {};

TEST_P(DropArrows, SitAtTheCellsRightEnd) {
    const DropArrowCase& c = GetParam();
    tbCommand& command = Command("Drop");
    command.DDArrow = true;
    command.ShowCaption = c.caption;
    if (c.picture) command.bmap = CoordPicture(32, 16);
    tbToolbar& t = Single(command);
    const int s = ButtonSize(t);
    RECT cell;
    const auto p = Draw(t, command, c.state, &cell);
    const int top = kT + 1 + ((c.state & dsDown) ? 1 : 0);
    const auto reference = Reference([&](HDC dc) {
        platform::SelectGuard brush(dc, GetSysColorBrush(COLOR_BTNFACE));
        DrawDropArrow(dc, cell.right - c.inset - 2, s, top);
    });
    const RECT area{cell.right - 12, kT, cell.right, kT + s};
    const PixelSet expected = reference->Of(area, kBlack);
    ASSERT_GE(expected.size(), 3u) << "no arrow glyph";
    EXPECT_EQ(p->Of(area, kBlack), expected);
}

const DropArrowCase kDropArrows[] = {
    {"PictureOnly", true, false, 0, 10},
    {"PictureAndCaption", true, true, 0, 10},
    {"CaptionOnly", false, true, 0, 9},
    {"Bare", false, false, 0, 9},
    {"PictureOnlyPressed", true, false, dsDown, 9},
    {"CaptionOnlyHot", false, true, dsHot, 9},
};
INSTANTIATE_TEST_SUITE_P(Cases, DropArrows, ::testing::ValuesIn(kDropArrows), CaseName<DropArrowCase>);

struct MenuArrowCase {
    const char* name;
    bool vertical;  // else a popup menu item
    bool menu;
    DrawState state;
    bool visible;  // the glyph's source rectangle is not empty (see below)
    std::function<void(HDC, const RECT& cell)> expected;  // drawn on the face colour
};

class MenuArrows : public FaceTest, public ::testing::WithParamInterface<MenuArrowCase> {};

// A command with an empty caption, so that the arrow (and a hot bar) is all there is.
TEST_P(MenuArrows, CascadeArrowAtItsPlace) {
    const MenuArrowCase& c = GetParam();
    tbCommand& command = Command("");
    command.DDArrow = true;
    command.ShowCaption = false;
    tbToolbar& t = Single(command);
    t.Menu = c.menu;
    t.Vertical = c.vertical;
    t.Docked = c.vertical;
    RECT cell;
    const auto p = Draw(t, command, c.state, &cell);
    const auto reference = Reference([&](HDC dc) { c.expected(dc, cell); });
    if (c.visible) {
        EXPECT_GE(reference->Where(RECT{0, 0, kCanvasWidth, kCanvasHeight},
                                   [](COLORREF x) { return x != GetSysColor(COLOR_BTNFACE); })
                      .size(),
                  3u)
            << "no arrow glyph";
    }
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x)
            ASSERT_EQ(p->At(x, y), reference->At(x, y)) << "at " << x << "," << y;
}

// The arrow in the colours of the drop-down part: `text` on `back`, the brush `back`.
void Arrow(HDC dc, COLORREF text, COLORREF back, const std::function<void()>& draw) {
    platform::Brush brush(CreateSolidBrush(back));
    platform::SelectGuard select(dc, brush.get());
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    draw();
}

const MenuArrowCase kMenuArrows[] = {
    {"MenuItem", false, true, 0, true,
     [](HDC dc, const RECT& cell) {
         Arrow(dc, kBlack, Sys(COLOR_BTNFACE), [&] { DrawMenuArrow(dc, cell.right - 13, false, 19, cell.top); });
     }},
    {"HotMenuItem", false, true, dsHot, true,
     [](HDC dc, const RECT& cell) {
         RECT bar{cell.left, cell.top, cell.right, cell.top + 19};
         FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
         Arrow(dc, kWhite, Sys(COLOR_HIGHLIGHT), [&] { DrawMenuArrow(dc, cell.right - 13, false, 19, cell.top); });
     }},
    {"DisabledMenuItem", false, true, dsDisabled, true,
     [](HDC dc, const RECT& cell) {
         Arrow(dc, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE),
               [&] { DrawMenuArrow(dc, cell.right - 13, false, 19, cell.top); });
     }},
    // Vertical: the text box ends at the image box's top (cell top + 1) plus the width. The
    // mirrored source (3, 0, W - 4, H - 4) is empty for a cascade glyph only 7 pixels wide (as
    // Wine's is): then these cases show only that nothing else is drawn.
    {"VerticalButton", true, false, 0, false,
     [](HDC dc, const RECT& cell) {
         Arrow(dc, kBlack, Sys(COLOR_BTNFACE),
               [&] { DrawMenuArrow(dc, cell.left + 5, true, 22, cell.top + 1 + (cell.bottom - cell.top) - 19); });
     }},
    {"VerticalMenu", true, true, 0, false,
     [](HDC dc, const RECT& cell) {
         Arrow(dc, kBlack, Sys(COLOR_BTNFACE),
               [&] { DrawMenuArrow(dc, cell.left + 3, true, 19, cell.top + 1 + (cell.bottom - cell.top) - 19); });
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, MenuArrows, ::testing::ValuesIn(kMenuArrows), CaseName<MenuArrowCase>);

// --- Edit commands ---------------------------------------------------------------------------

struct EditCase {
    const char* name;
    DrawState state;
    bool caption;
    bool ddArrow;
    bool frame;         // the sunken frame around the box
    int boxColour;      // system colour of the box
    bool text;          // its text is shown
};

class EditBoxes : public FaceTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditBoxes, FlatUntilHot) {
    const EditCase& c = GetParam();
    tbCommand& command = Command("Size");
    command.Edit = true;
    command.EditWidth = 60;
    command.Text = "Hello";
    command.ShowCaption = c.caption;
    command.DDArrow = c.ddArrow;
    tbToolbar& t = Single(command);
    const auto p = Draw(t, command, c.state);
    int cw = 0;
    if (c.caption) {
        GdiTextMeasurer measurer(p->dc());
        cw = CaptionTextWidth(measurer, "Size") + 6;
    }
    // On a 22-pixel toolbar the box is (kL + cw + 1, kT + 3) and 16 high.
    const RECT box{kL + cw + 1, kT + 3, kL + cw + 1 + 60 - 2, kT + 3 + 16};
    const COLORREF boxColour = Sys(c.boxColour);
    const PixelSet plain = p->Of(box, boxColour);
    const PixelSet black = p->Of(box, kBlack);
    EXPECT_EQ(plain.size() + black.size(), static_cast<size_t>(58 * 16)) << "other colours in the box";
    EXPECT_EQ(!black.empty(), c.text) << "text";

    // The frame lies 2 pixels outside the box.
    const RECT frame{box.left - 2, box.top - 2, box.right + (c.ddArrow ? 13 : 2), box.bottom + 2};
    for (const POINT& q : {POINT{frame.left, kT + 10}, POINT{frame.left + 10, frame.bottom - 1}}) {
        const COLORREF expected = c.frame ? FrameColour(frame, true, q) : Face();
        EXPECT_EQ(p->At(q.x, q.y), expected) << "frame at " << q.x << "," << q.y;
    }

    if (c.ddArrow) {
        const RECT arrow{box.right, box.top, box.right + 11, box.bottom};
        const bool disabled = (c.state & dsDisabled) != 0;
        const bool hot = (c.state & dsHot) != 0;
        EXPECT_EQ(p->Of(arrow, kBlack).empty(), disabled) << "arrow glyph";
        // Flat: a white strip on its left; hot: a raised button around it.
        const POINT strip{arrow.left + 1, arrow.top + 8};
        EXPECT_EQ(p->At(strip.x, strip.y) == kWhite, !disabled && !hot);
        const RECT button{frame.right - 11, frame.top + 2, frame.right - 2, frame.bottom - 2};
        const POINT edge{button.left, button.top + 8};
        if (hot) {
            EXPECT_EQ(p->At(edge.x, edge.y), FrameColour(button, false, edge)) << "raised arrow button";
        }
        if (disabled) {
            EXPECT_EQ(p->At(strip.x, strip.y), Face()) << "arrow part of a disabled box";
        }
    }
}

const EditCase kEditCases[] = {
    {"Flat", 0, true, false, false, COLOR_BTNHIGHLIGHT, true},
    {"FlatWithoutCaption", 0, false, false, false, COLOR_BTNHIGHLIGHT, true},
    {"Hot", dsHot, true, false, true, COLOR_BTNHIGHLIGHT, true},
    {"HotWithoutCaption", dsHot, false, false, true, COLOR_BTNHIGHLIGHT, true},
    {"Disabled", dsDisabled, true, false, false, COLOR_3DLIGHT, false},
    {"FlatWithArrow", 0, true, true, false, COLOR_BTNHIGHLIGHT, true},
    {"HotWithArrow", dsHot, true, true, true, COLOR_BTNHIGHLIGHT, true},
    {"DisabledWithArrow", dsDisabled, true, true, false, COLOR_3DLIGHT, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditBoxes, ::testing::ValuesIn(kEditCases), CaseName<EditCase>);

// --- Fonts and device context state ----------------------------------------------------------

TEST_F(FaceTest, UsesTheWindowsFontWhenTheToolbarHasAWindow) {
    tbCommand& command = Command("Window font");
    tbToolbar& shown = Toolbar("Shown", {{&command}});
    tbToolbar& bare = Toolbar("Bare", {{&command}});
    TfrmTB& window = Window(shown);
    ASSERT_NE(window.FontHandle(), nullptr);
    const HGDIOBJ other = GetStockObject(ANSI_FIXED_FONT);

    // The window's toolbar drawn on a DC holding another font.
    Painted withWindow(Font());
    {
        platform::SelectGuard font(withWindow.dc(), other);
        const RECT cell{kL, kT, kL + 200, kT + 28};
        DrawCommand(shown, withWindow.dc(), command, cell, 0, 22);
        EXPECT_EQ(GetCurrentObject(withWindow.dc(), OBJ_FONT), other) << "font not restored";
    }
    // The same without a window, once on the window's font and once on the other.
    Painted onWindowFont(window.FontHandle());
    DrawCommand(bare, onWindowFont.dc(), command, RECT{kL, kT, kL + 200, kT + 28}, 0, 22);
    Painted onOther(Font());
    {
        platform::SelectGuard font(onOther.dc(), other);
        DrawCommand(bare, onOther.dc(), command, RECT{kL, kT, kL + 200, kT + 28}, 0, 22);
    }
    EXPECT_TRUE(withWindow.SameAs(onWindowFont));
    EXPECT_FALSE(withWindow.SameAs(onOther));
}

struct RestoreCase {
    const char* name;
    std::function<void(tbToolbar&, tbCommand&)> arrange;
    DrawState state;
};

class DcRestored : public FaceTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(DcRestored, SelectionsAndColoursAsBefore) {
    const RestoreCase& c = GetParam();
    tbCommand& command = Command("Restore");
    tbToolbar& t = Single(command);
    c.arrange(t, command);
    Painted p(Font());
    const HDC dc = p.dc();
    platform::SelectGuard brush(dc, GetStockObject(GRAY_BRUSH));
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    const RECT cell = CellOf(t, command, dc);
    DrawCommand(t, dc, command, cell, c.state, ButtonSize(t));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(GRAY_BRUSH));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
}

const RestoreCase kRestoreCases[] = {
    {"HotPicture", [](tbToolbar&, tbCommand& c) { c.bmap = CoordPicture(32, 16); }, dsHot},
    {"CheckedMenuItem", [](tbToolbar& t, tbCommand&) { t.Menu = true; }, dsDown},
    {"DisabledMenuItemWithShortcut",
     [](tbToolbar& t, tbCommand& c) {
         t.Menu = true;
         c.Shortcut = kShortcutCtrl | 'R';
     },
     dsDisabled},
    {"VerticalCaption",
     [](tbToolbar& t, tbCommand&) {
         t.Vertical = true;
         t.Docked = true;
     },
     0},
    {"DropDownButton", [](tbToolbar&, tbCommand& c) { c.DDArrow = true; }, dsDown},
    {"HotEditWithArrow",
     [](tbToolbar&, tbCommand& c) {
         c.Edit = true;
         c.DDArrow = true;
         c.Text = "Text";
     },
     dsHot},
};
INSTANTIATE_TEST_SUITE_P(Cases, DcRestored, ::testing::ValuesIn(kRestoreCases), CaseName<RestoreCase>);

// --- Through the toolbar walk ----------------------------------------------------------------

struct UnderPointerCase {
    const char* name;
    bool enabled;
    bool changes;  // the face differs from that without a hot command
};

class UnderPointer : public FaceTest, public ::testing::WithParamInterface<UnderPointerCase> {};

// The first cell of a floating toolbar painted from (6, 6) starts at (7, 7).
TEST_P(UnderPointer, DisabledCommandIsNeverDrawnHot) {
    const UnderPointerCase& c = GetParam();
    tbCommand& command = Command("Under");
    command.bmap = CoordPicture(32, 16);
    command.Enabled = c.enabled;
    tbToolbar& t = Single(command);
    auto paint = [&](tbCommand* hot) {
        auto p = std::make_unique<Painted>(Font());
        GdiTextMeasurer measurer(p->dc());
        BuildLayouts(t, measurer);
        t.Layout = &(*t.Layouts)[0];
        t.HotCommand = hot;
        t.HitPoint = {7, 7};
        int width = 0;
        int height = 0;
        PaintToolbar(t, p->dc(), RECT{0, 0, kCanvasWidth, kCanvasHeight}, RECT{6, 6, 250, 160}, 22, nullptr, measurer,
                     ToolbarPaintState{}, width, height);
        return p;
    };
    const auto idle = paint(nullptr);
    const auto underPointer = paint(&command);
    EXPECT_EQ(!idle->SameAs(*underPointer), c.changes);
    // The disabled half is what shows while disabled.
    EXPECT_EQ(underPointer->At(7 + 3, 7 + 3), ColorRefFromRgb(Coord(c.enabled ? 0 : 16, 0)));
}

const UnderPointerCase kUnderPointer[] = {{"Enabled", true, true}, {"Disabled", false, false}};
INSTANTIATE_TEST_SUITE_P(Cases, UnderPointer, ::testing::ValuesIn(kUnderPointer), CaseName<UnderPointerCase>);

}  // namespace
}  // namespace kestrel::test
