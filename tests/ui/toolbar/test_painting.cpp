// Toolbar windows and docked toolbars painted into bitmaps of the test's own.
#include <algorithm>

#include "toolbar_fixture.h"

namespace kestrel::test {
namespace {

using ToolbarPainting = ToolbarTest;

bool SamePixels(const Rendering& a, const Rendering& b) { return a.pixels == b.pixels; }

// --- Menu cells and separator lines --------------------------------------------------------

struct MenuCellCase {
    const char* name;
    int item;    // 0, 1 or 2
    int offset;  // of its cell's top from the first cell's
};

class MenuCells : public ToolbarTest, public ::testing::WithParamInterface<MenuCellCase> {};

// A popup menu of two groups (two items, then one) without caption strip: its first cell's top is
// the caption height plus one.
TEST_P(MenuCells, ItemsSitAtTheirOffsetsAndTheGroupLineBetween) {
    const MenuCellCase& c = GetParam();
    tbCommand* items[] = {&Command("One"), &Command("Two"), &Command("Three")};
    tbToolbar& t = Toolbar("Menu", {{items[0], items[1]}, {items[2]}});
    t.Menu = true;
    t.CaptionStyle = 0;
    TfrmTB& w = Window(t);
    const int first = CaptionHeight(t) + 1;
    const int left = 3 + 1;
    const Rendering plain(w.Handle());
    ASSERT_GT(plain.height, first + 48 + 19);

    // The separator line between the groups, shadow then highlight, across the window.
    for (int x : {10, plain.width / 2, plain.width - 10}) {
        EXPECT_EQ(plain.At(x, first + 42), Shadow()) << x;
        EXPECT_EQ(plain.At(x, first + 43), Highlight()) << x;
        EXPECT_NE(plain.At(x, first + 41), Shadow()) << x;
        EXPECT_NE(plain.At(x, first + 44), Highlight()) << x;
    }

    // A command is hot only when the hit point is within one pixel of its cell's left-top, so the
    // painting changes for the exact offset and not for two pixels either side.
    t.HotCommand = items[c.item];
    const int y = first + c.offset;
    t.HitPoint = {left, y};
    const Rendering hot(w.Handle());
    EXPECT_FALSE(SamePixels(plain, hot)) << "not hot at its offset";
    for (int dy : {-2, 2}) {
        t.HitPoint = {left, y + dy};
        const Rendering off(w.Handle());
        EXPECT_TRUE(SamePixels(plain, off)) << "hot two pixels off, " << dy;
    }
}

// In a menu the shortcut column stands clear of the captions: along the widest item, the caption
// and its shortcut are apart by more than the spaces between words.
TEST_F(ToolbarPainting, TheShortcutColumnKeepsAGapFromTheCaptions) {
    tbCommand& wide = Command("A rather wide caption");
    wide.Shortcut = 0x4000 | 'N';  // Ctrl+N
    tbCommand& narrow = Command("Up");
    narrow.Shortcut = 0x4000 | 0x2000 | 'W';  // Ctrl+Shift+W, wider than Ctrl+N
    tbToolbar& t = Toolbar("Menu", {{&wide, &narrow}});
    t.Menu = true;
    t.CaptionStyle = 0;
    TfrmTB& w = Window(t);
    w.Relayout();
    const Rendering r(w.Handle());
    const int top = CaptionHeight(t) + 1;
    // The columns of the first item that hold text.
    std::vector<bool> ink(static_cast<size_t>(r.width), false);
    for (int y = top + 3; y < top + 16; ++y)
        for (int x = 4; x < r.width - 4; ++x)
            if (r.At(x, y) == RGB(0, 0, 0)) ink[static_cast<size_t>(x)] = true;
    int first = -1, last = -1, widestGap = 0, run = 0;
    for (int x = 0; x < r.width; ++x) {
        if (!ink[static_cast<size_t>(x)]) {
            ++run;
            continue;
        }
        if (first < 0) first = x;
        else widestGap = std::max(widestGap, run);
        last = x;
        run = 0;
    }
    ASSERT_GT(last, first) << "no text in the item";
    EXPECT_GE(widestGap, 12) << "the shortcut almost touches the caption";
}

const MenuCellCase kMenuCells[] = {{"First", 0, 0}, {"Second", 1, 19}, {"AfterGroupLine", 2, 48}};
INSTANTIATE_TEST_SUITE_P(Cases, MenuCells, ::testing::ValuesIn(kMenuCells),
                         [](const ::testing::TestParamInfo<MenuCellCase>& param) { return std::string(param.param.name); });

// --- Frame ---------------------------------------------------------------------------------

struct FrameCase {
    const char* name;
    bool flashing;
    bool customising;
    bool blackBand;
};

class WindowFrame : public ToolbarTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(WindowFrame, BlackBandOnlyWhileFlashingOrCustomising) {
    const FrameCase& c = GetParam();
    tbToolbar& t = Toolbar("Frame", {{&Command("Alpha"), &Command("Beta")}});
    t.Customising = c.customising;
    TfrmTB& w = Window(t);
    w.Flashing = c.flashing;
    const Rendering r(w.Handle());
    const COLORREF black = RGB(0, 0, 0);
    const int W = r.width;
    const int H = r.height;
    for (int i = 0; i < 3; ++i) {
        for (const POINT& p : {POINT{i, H / 2}, POINT{W / 2, i}, POINT{W - 1 - i, H / 2}, POINT{W / 2, H - 1 - i}}) {
            const bool mustBeBlack = c.blackBand || (p.x == W - 1 || p.y == H - 1);  // the plain frame's outer edge
            EXPECT_EQ(r.At(p.x, p.y) == black, mustBeBlack) << p.x << "," << p.y;
        }
    }
    EXPECT_NE(r.At(3, H / 2), black);
}

const FrameCase kFrames[] = {{"Plain", false, false, false},
                             {"Flashing", true, false, true},
                             {"Customising", false, true, true},
                             {"FlashingWhileCustomising", true, true, true}};
INSTANTIATE_TEST_SUITE_P(Cases, WindowFrame, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

// --- Separators ----------------------------------------------------------------------------

struct SeparatorCase {
    const char* name;
    bool docked;
    bool vertical;
};

class Separators : public ToolbarTest, public ::testing::WithParamInterface<SeparatorCase> {};

// Two groups of one command each: a separator stands between them on a docked toolbar, but never
// right after the grip; a floating toolbar whose groups start rows has none.
TEST_P(Separators, OnlyBetweenGroupsOnALine) {
    const SeparatorCase& c = GetParam();
    tbCommand& a = Command("Alpha");
    tbCommand& b = Command("Bravo");
    tbToolbar& t = Toolbar("Seps", {{&a}, {&b}});
    t.Docked = c.docked;
    t.Vertical = c.vertical;
    Canvas canvas(400, 400);
    platform::SelectGuard font(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    GdiTextMeasurer measurer(canvas.dc());
    BuildLayouts(t, measurer);
    ASSERT_GT(t.Layouts->Count(), 0u);
    // Floating: the narrowest candidate, one group to a row.
    t.Layout = &(*t.Layouts)[c.docked ? 0 : t.Layouts->Count() - 1];
    if (!c.docked) {
        ASSERT_EQ(t.Layout->Rows().size(), 2u);
    }
    const int wa = a.Width(measurer, false, c.docked);
    const int wb = b.Width(measurer, false, c.docked);
    const RECT origin = c.docked ? RECT{0, 0, 0, 0} : RECT{6, 6, 390, 390};
    const RECT region{0, 0, 400, 400};
    int width = -1;
    int height = -1;
    PaintToolbar(t, canvas.dc(), region, origin, 22, nullptr, measurer, ToolbarPaintState{}, width, height);

    if (!c.docked) {
        // No slot at either row start: the size is that of the last row's command alone.
        EXPECT_EQ(width, origin.left + 1 + wb + 3);
        EXPECT_NE(canvas.At(origin.left + 3, origin.top + 10), Shadow());
        EXPECT_NE(canvas.At(origin.left + 3, origin.top + 1 + 28 + 10), Shadow());
        // The rows end groups: a line between them.
        EXPECT_EQ(canvas.At(200, origin.top + 1 + 24), Shadow());
        EXPECT_EQ(canvas.At(200, origin.top + 1 + 25), Highlight());
    } else if (!c.vertical) {
        EXPECT_EQ(width, 16 + wa + 6 + wb + 3);
        EXPECT_NE(canvas.At(18, 10), Shadow()) << "separator after the grip";
        EXPECT_EQ(canvas.At(16 + wa + 2, 10), Shadow());
        EXPECT_EQ(canvas.At(16 + wa + 3, 10), Highlight());
    } else {
        EXPECT_EQ(height, 16 + wa + 6 + wb + 6);
        EXPECT_NE(canvas.At(12, 18), Shadow()) << "separator after the grip";
        EXPECT_EQ(canvas.At(12, 16 + wa + 2), Shadow());
        EXPECT_EQ(canvas.At(12, 16 + wa + 3), Highlight());
    }
}

const SeparatorCase kSeparators[] = {
    {"DockedHorizontal", true, false}, {"DockedVertical", true, true}, {"FloatingRows", false, false}};
INSTANTIATE_TEST_SUITE_P(Cases, Separators, ::testing::ValuesIn(kSeparators),
                         [](const ::testing::TestParamInfo<SeparatorCase>& param) { return std::string(param.param.name); });

// --- Close box -----------------------------------------------------------------------------

TEST_F(ToolbarPainting, CloseBoxIsPushedOnlyWhileCloseHot) {
    tbToolbar& t = Toolbar("Closable", {{&Command("Alpha"), &Command("Beta")}});
    TfrmTB& w = Window(t);
    const Rendering up(w.Handle());
    w.CloseArmed = true;  // armed alone does not push it
    const Rendering armed(w.Handle());
    w.CloseHot = true;
    const Rendering pushed(w.Handle());
    w.CloseHot = false;
    w.CloseArmed = false;
    const Rendering upAgain(w.Handle());

    EXPECT_TRUE(SamePixels(up, armed));
    EXPECT_TRUE(SamePixels(up, upAgain));
    const int W = up.width;
    const RECT box{W - 17, 6, W - 6, 17};
    int inside = 0;
    for (int y = 0; y < up.height; ++y)
        for (int x = 0; x < W; ++x) {
            const POINT p{x, y};
            const bool differs = up.At(x, y) != pushed.At(x, y);
            if (PtInRect(&box, p))
                inside += differs;
            else
                EXPECT_FALSE(differs) << x << "," << y;
        }
    EXPECT_GT(inside, 0);
}

TEST_F(ToolbarPainting, UnclosableHasNoCloseBox) {
    tbToolbar& t = Toolbar("Fixed", {{&Command("Alpha")}});
    t.Unclosable = true;
    TfrmTB& w = Window(t);
    const Rendering up(w.Handle());
    w.CloseHot = true;
    const Rendering hot(w.Handle());
    EXPECT_TRUE(SamePixels(up, hot));
}

// --- Caption strip -------------------------------------------------------------------------

struct StripCase {
    const char* name;
    int captionStyle;
    bool overDragArea;
    bool customising;
    int colour;  // system colour index at the strip's left end; -1: no strip (face)
};

class CaptionStrip : public ToolbarTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(CaptionStrip, ColourFollowsStyleAndPointer) {
    const StripCase& c = GetParam();
    tbToolbar& t = Toolbar("", {{&Command("Alpha"), &Command("Beta")}});  // no name: the strip shows bare
    t.CaptionStyle = static_cast<uint8_t>(c.captionStyle);
    t.Customising = c.customising;
    TfrmTB& w = Window(t);
    w.OverDragArea = c.overDragArea;
    const Rendering r(w.Handle());
    const int t0 = CaptionHeight(t);
    ASSERT_GT(t0, 5);
    const COLORREF expected = c.colour < 0 ? Face() : GetSysColor(c.colour);
    EXPECT_EQ(r.At(5, 5), expected);
    EXPECT_EQ(r.At(4, t0 - 1), expected);
}

const StripCase kStrips[] = {
    {"TearOff", 1, false, false, COLOR_INACTIVECAPTION},
    {"TearOffUnderPointer", 1, true, false, COLOR_ACTIVECAPTION},
    {"Caption", 2, false, false, COLOR_ACTIVECAPTION},
    {"CaptionUnderPointer", 2, true, false, COLOR_ACTIVECAPTION},
    {"CustomisingBare", 0, false, true, COLOR_ACTIVECAPTION},
};
INSTANTIATE_TEST_SUITE_P(Cases, CaptionStrip, ::testing::ValuesIn(kStrips),
                         [](const ::testing::TestParamInfo<StripCase>& param) { return std::string(param.param.name); });

// The name of a toolbar narrower than its name is cut with an ellipsis, as the system cuts texts.
TEST_F(ToolbarPainting, ANameWiderThanTheCaptionEndsInAnEllipsis) {
    tbToolbar& t = Toolbar("A name much wider than the bar", {{&Command("Alpha")}});
    t.CaptionStyle = 2;
    TfrmTB& w = Window(t);
    w.Relayout();
    const Rendering r(w.Handle());
    const int top = CaptionHeight(t);
    const RECT box{6, 4, r.width - 4 - top, top};
    // The same name drawn by the system into the same box with the window's font.
    platform::MemoryDC dc;
    void* bits = nullptr;
    platform::Bitmap bitmap = platform::CreateDib32(dc.get(), r.width, r.height, &bits);
    ASSERT_TRUE(bitmap && bits);
    platform::SelectGuard select(dc.get(), bitmap.get());
    platform::SelectGuard font(dc.get(), w.FontHandle());
    SIZE extent{};
    GetTextExtentPoint32A(dc.get(), t.Name.c_str(), static_cast<int>(t.Name.size()), &extent);
    ASSERT_GT(extent.cx, box.right - box.left) << "the name should not fit";
    FillRect(dc.get(), &box, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetBkColor(dc.get(), GetSysColor(COLOR_ACTIVECAPTION));
    SetTextColor(dc.get(), RGB(0xFF, 0xFF, 0xFF));
    RECT text = box;
    DrawTextA(dc.get(), t.Name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    int differ = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const DWORD v = p[static_cast<size_t>(y) * r.width + x];
            differ += r.At(x, y) != RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        }
    EXPECT_EQ(differ, 0) << "the caption is not the name cut with an ellipsis";
}

// A repaint below the caption strip brings the strip on the screen up to date too, at once: a
// tear-off strip that lit up under the pointer shows it after any repaint, with nothing left to
// paint afterwards.
TEST_F(ToolbarPainting, PaintBelowTheStripBringsTheStripUpToDate) {
    tbToolbar& t = Toolbar("Strip", {{&Command("Alpha"), &Command("Beta")}});
    t.Menu = true;
    t.CaptionStyle = 1;
    TfrmTB& w = Window(t);
    w.Relayout();
    ShowWindow(w.Handle(), SW_SHOWNA);
    UpdateWindow(w.Handle());
    const int top = CaptionHeight(t);
    RECT client;
    GetClientRect(w.Handle(), &client);
    auto stripOnScreen = [&] {
        platform::WindowDC dc(w.Handle());
        return GetPixel(dc.get(), client.right / 2, top / 2 + 2);
    };
    EXPECT_EQ(stripOnScreen(), GetSysColor(COLOR_INACTIVECAPTION));
    struct Case {
        const char* name;
        bool over;
        COLORREF strip;
    } cases[] = {{"lit", true, GetSysColor(COLOR_ACTIVECAPTION)}, {"dark again", false, GetSysColor(COLOR_INACTIVECAPTION)}};
    for (const Case& c : cases) {
        w.OverDragArea = c.over;  // changed without repainting the strip
        RECT below{0, top + 2, client.right, client.bottom};
        InvalidateRect(w.Handle(), &below, FALSE);
        UpdateWindow(w.Handle());  // paints once, synchronously
        EXPECT_EQ(stripOnScreen(), c.strip) << c.name;
        RECT pending{0, 0, 0, 0};
        EXPECT_FALSE(GetUpdateRect(w.Handle(), &pending, FALSE)) << c.name;
    }
    ShowWindow(w.Handle(), SW_HIDE);
}

// --- Window size ---------------------------------------------------------------------------

struct FitCase {
    const char* name;
    bool menu;
    bool mainMenu;
    int captionStyle;
    bool tiny;  // one command without caption or picture
};

class FitSizeTable : public ToolbarTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitSizeTable, BorderPlusLayoutAtLeastThirty) {
    const FitCase& c = GetParam();
    tbCommand& a = Command(c.tiny ? "" : "Alpha wide caption");
    a.ShowCaption = !c.tiny;
    tbToolbar& t = Toolbar("Fit", {{&a}, {&Command("Beta")}});
    if (c.tiny) t.Groups->pop_back();
    t.Menu = c.menu;
    t.MainMenu = c.mainMenu;
    t.CaptionStyle = static_cast<uint8_t>(c.captionStyle);
    TfrmTB& w = Window(t);
    ASSERT_NE(t.Layout, nullptr);
    const int border = c.menu ? 9 : 14;
    const int top = CaptionHeight(t) + (c.menu ? 0 : c.mainMenu ? -1 : 5);
    EXPECT_EQ(w.BorderWidth(), border);
    EXPECT_EQ(w.TopOffset(), top);
    if (c.menu) {
        EXPECT_EQ(t.Layout, &(*t.Layouts)[1]);
    }
    if (c.tiny) {
        ASSERT_LT(border + t.Layout->Width, 30) << "case does not reach the minimum";
    }
    const int expected = std::max(30, border + t.Layout->Width);
    EXPECT_EQ(w.Width(), expected);
    EXPECT_EQ(w.Height(), top + t.Layout->Height);

    for (int proposed : {0, 1, 29, 30, 45}) {
        int width = proposed;
        int height = 0;
        w.FitSize(0, 0, width, height);
        EXPECT_GE(width, 30) << proposed;
        EXPECT_EQ(width, std::max(30, border + t.Layout->Width)) << proposed;
        EXPECT_EQ(height, top + t.Layout->Height) << proposed;
    }
}

const FitCase kFits[] = {{"Toolbar", false, false, 2, false},  {"TinyToolbar", false, false, 0, true},
                         {"Menu", true, false, 1, false},      {"MainMenu", false, true, 2, false},
                         {"TinyMainMenu", false, true, 0, true}};
INSTANTIATE_TEST_SUITE_P(Cases, FitSizeTable, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kestrel::test

namespace kestrel::test {
namespace {

// The cascade arrow of a menu item shows the whole arrow of the system's glyph, whatever spare
// columns the glyph has: as many ink pixels land on the canvas as the glyph holds.
TEST_F(ToolbarPainting, CascadeArrowShowsTheWholeGlyph) {
    HBITMAP glyph = Drawing().MenuArrowGlyph.get();
    ASSERT_NE(glyph, nullptr);
    BITMAP b{};
    GetObjectA(glyph, sizeof b, &b);
    int inGlyph = 0;
    {
        platform::MemoryDC dc(nullptr);
        platform::SelectGuard select(dc.get(), glyph);
        for (int y = 0; y < b.bmHeight; ++y)
            for (int x = 0; x < b.bmWidth; ++x)
                if (GetPixel(dc.get(), x, y) == RGB(0, 0, 0)) ++inGlyph;
    }
    ASSERT_GT(inGlyph, 0);
    Canvas canvas(40, 40);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    platform::SelectGuard brush(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DrawMenuArrow(canvas.dc(), 10, false, 19, 5);
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (canvas.At(x, y) == RGB(0, 0, 0)) ++drawn;
    EXPECT_EQ(drawn, inGlyph);
}

}  // namespace
}  // namespace kestrel::test
