// Lengths at other screen scales: the one rounding rule, and the layout engine, hit test, repaint
// rectangles and dock rows at 96, 120, 144 and 192 DPI.
#include <gtest/gtest.h>

#include "layout_fixture.h"
#include "model/dock_rows.h"
#include "model/hit_test.h"
#include "model/layout_engine.h"
#include "model/repaint_geometry.h"
#include "model/scale.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::Groups;
using test::LayoutCommands;
using test::RowCommands;

TEST(Scale, RoundsAsMulDivDoes) {
    struct Case {
        int length, dpi, scaled;
    };
    // MulDiv rounds halves away from zero.
    const Case cases[] = {{1, 96, 1},     {1, 120, 1},  {1, 144, 2},  {1, 192, 2},   {22, 120, 28}, {22, 144, 33},
                          {22, 192, 44},  {5, 120, 6},  {6, 120, 8},  {19, 144, 29}, {-3, 144, -5}, {-1, 120, -1},
                          {0, 192, 0},    {999, 144, 1499}, {15, 120, 19}, {28, 168, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " at " + std::to_string(c.dpi));
        EXPECT_EQ(Scale(c.dpi)(c.length), c.scaled);
    }
    // A DPI of zero or below falls back to 96, where lengths stay as they are.
    EXPECT_EQ(Scale(0).Dpi(), 96);
    EXPECT_EQ(Scale(-5).Dpi(), 96);
    EXPECT_EQ(Scale(144).Unscale(33), 22);
    EXPECT_EQ(Scale(120).Unscale(Scale(120)(100)), 100);
}

// Two groups {A, B} {C} of picture buttons: widths, gaps and rows at every scale keep the
// arrangement of 96 DPI, each length scaled by the one rule.
class AtScale : public ::testing::TestWithParam<int> {
protected:
    // Members initialise in declaration order, so make has to stand before the references bound to
    // the buttons it builds.
    LayoutCommands make;
    tbCommand& a = make.Button("A");
    tbCommand& b = make.Button("B");
    tbCommand& c = make.Button("C");
    Scale px{GetParam()};
    tbToolbar bar;
    FixedTextMeasurer canvas;

    void SetUp() override {
        bar.Name = "Bar";
        bar.Groups = Groups({{&a, &b}, {&c}});
        // The scale goes in before BuildLayouts, which measures with it and hands it on to the
        // canvas. Layout points into the built list, so it can only be set afterwards.
        bar.Px = px;
        BuildLayouts(bar, canvas);
        bar.Layout = &(*bar.Layouts)[0];
    }
};

TEST_P(AtScale, LayoutCandidatesScaleEveryLength) {
    EXPECT_EQ(canvas.Lengths(), px) << "the measurer takes the toolbar's scale";
    EXPECT_EQ(a.Width(canvas, false, false), px(22));
    // The 6 is the caption's width as the measurer reports it, so it is not scaled again.
    EXPECT_EQ(a.Width(canvas, true, false), px(19) + px(4) + 6 + px(4)) << "menu item: picture, gap, caption";
    const tbLayouts& layouts = *bar.Layouts;
    ASSERT_EQ(layouts.Count(), 3u) << "one, two and three rows, as at 96 DPI";
    // Each length is rounded before it is added. At 120 DPI three buttons and a gap make 3 * 28 +
    // 8 = 92, whereas scaling the sum of 72 would give 90.
    const int button = px(22);
    const int gap = px(6);
    const int row = px(28);
    EXPECT_EQ(layouts[0].Width, 3 * button + gap);
    EXPECT_EQ(layouts[0].Height, row - px(4));
    EXPECT_EQ(RowCommands(layouts[0]), (std::vector<std::vector<const tbCommand*>>{{&a, &b, &c}}));
    EXPECT_EQ(layouts[2].Width, button);
    EXPECT_EQ(layouts[2].Height, 3 * row - px(4));
    EXPECT_EQ(layouts.HorzLength, 3 * button + gap + px(19));
}

TEST_P(AtScale, HitTestAndRepaintRectanglesMatchTheScaledCells) {
    // Floating with a caption: rows start below the caption (19) and 2 more, cells from x 6.
    const int top = px(19) + px(2);
    const int cLeft = px(6) + 2 * px(22) + px(6);
    struct Probe {
        int x, y;
        const tbCommand* command;
    };
    const Probe probes[] = {{px(6) + 1, top + 2, &a},
                            {px(6) + px(22) + 1, top + 2, &b},
                            {cLeft + px(22) - 1, top + px(24), &c},
                            {cLeft - 1, top + 2, nullptr},  // the separator
                            {px(6) - 1, top + 2, nullptr}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        Point at{p.x, p.y};
        EXPECT_EQ(CommandFromPoint(bar, canvas, at, false), p.command);
    }
    const std::vector<Rect> rects = CommandRects(bar, &c, canvas);
    ASSERT_EQ(rects.size(), 1u);
    // The extra 1 on the right and bottom stays one pixel at every scale. At 120 DPI the rectangle
    // is {72, 27, 101, 63}.
    EXPECT_EQ(rects[0], (Rect{cLeft, top, cLeft + px(22) + 1, top + px(28) + 1}));
    EXPECT_EQ(CaptionHeight(bar), px(19));
}

TEST_P(AtScale, DockRowsAreAsThickAsTheScaledBars) {
    EXPECT_EQ(RowThickness(bar, false), px(26));
    EXPECT_EQ(RowThickness(bar, true), px(27));
    EXPECT_EQ(DockedButtonSize(bar), px(22));
    // Set last, because it changes both the row thickness and the button size checked above.
    bar.MainMenu = true;
    EXPECT_EQ(RowThickness(bar, false), px(23));
    EXPECT_EQ(DockedButtonSize(bar), px(19));
}

// 120 DPI is the case where 22 and 6 both land on halves. The generator puts the DPI itself in
// each test's name instead of an index.
INSTANTIATE_TEST_SUITE_P(Dpi, AtScale, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& dpi) { return std::to_string(dpi.param); });

}  // namespace
}  // namespace kestrel
