// The ruler's arithmetic: rounding with ties to even, the markers' places for a paragraph's
// indents, the indents a dropped marker stands for, and the text's margins.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "demo/ruler_geometry.h"

namespace kestrel::test {
namespace {

using namespace demo;

// Checks the ruler's arithmetic with tables of inputs and expected results, from the rounding rule
// up to the placing and dragging of markers. Points turn into pixels at 4 for 3, MarkerPositions
// turns indents into the markers' left edges, and the three functions ending in IndentAt go the
// other way, from a marker's place to an indent. The round-trip test joins both directions. The
// functions get plain integers and no setup, so the tests share no state.
TEST(RoundHalfEven, RoundsToNearestAndTiesToEven) {
    const struct {
        int64_t numerator, denominator, rounded;
    } cases[] = {
        {0, 5, 0},  {1, 3, 0},   {2, 3, 1},   {4, 3, 1},   {5, 3, 2},   {-1, 3, 0},  {-2, 3, -1},
        {1, 2, 0},  {3, 2, 2},   {5, 2, 2},   {7, 2, 4},   {-1, 2, 0},  {-3, 2, -2}, {-5, 2, -2},
        {9, 4, 2},  {10, 4, 2},  {11, 4, 3},  {6, 4, 2},   {14, 4, 4},  {-6, 4, -2}, {-10, 4, -2},
        {-11, 4, -3}, {-9, 4, -2}, {12, 4, 3}, {-12, 4, -3},
    };
    // A tie is a remainder of half the denominator, whatever that is: 10/4 is 2.5 and gives 2,
    // 14/4 is 3.5 and gives 4. Negative ties mirror the positive ones, so -6/4 gives -2.
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.numerator, c.denominator), c.rounded) << c.numerator << "/" << c.denominator;
}

TEST(RulerUnits, PointsToPixelsAndBack) {
    const struct {
        int points, pixels;
    } toPixels[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {6, 8}, {18, 24}, {36, 48}, {72, 96},
                    {-1, -1}, {-2, -3}, {-36, -48}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    // One point is 4/3 pixel: 2 points are 2.67 pixels and become 3. At the ends of int the
    // product no longer fits, and the result stays at the limit instead of wrapping.
    for (const auto& c : toPixels) EXPECT_EQ(PointsToRulerPixels(c.points), c.pixels) << c.points << " points";

    const struct {
        int pixels, points;
    } toPoints[] = {
        {0, 0}, {1, 1}, {3, 2}, {4, 3}, {48, 36},
        // x 0.75 lands on a half: the even neighbour wins.
        {2, 2}, {6, 4}, {10, 8}, {14, 10}, {-2, -2}, {-6, -4}, {-10, -8},
    };
    for (const auto& c : toPoints) EXPECT_EQ(RulerPixelsToPoints(c.pixels), c.points) << c.pixels << " pixels";
}

TEST(MarkerPositions, FollowTheParagraphsIndents) {
    const struct {
        const char* name;
        int first, left, right, width;
        MarkerLefts at;
    } cases[] = {
        {"all indents 0", 0, 0, 0, 600, {2, 2, 586}},
        {"all indents 0, narrow ruler", 0, 0, 0, 100, {2, 2, 86}},
        {"first indent 36", 36, 0, 0, 600, {50, 50, 586}},
        {"hanging: first 36, others back to 18", 36, -18, 0, 600, {50, 26, 586}},
        {"first 1 point is 1 pixel", 1, 0, 0, 600, {3, 3, 586}},
        {"first 2 points are 3 pixels", 2, 0, 0, 600, {5, 5, 586}},
        {"left indent alone", 0, 72, 0, 600, {2, 98, 586}},
        {"right indent 12", 0, 0, 12, 600, {2, 2, 570}},
        {"right indent 1", 0, 0, 1, 600, {2, 2, 585}},
        {"negative right indent", 0, 0, -6, 600, {2, 2, 594}},
        {"negative first indent", -3, 3, 0, 600, {-2, 2, 586}},
    };
    for (const auto& c : cases) {
        // The left marker stands at the sum of both indents, since the left indent counts from the
        // first: 36 and -18 make 18 points, 24 pixels, plus 2 gives 26. The right marker counts
        // back from the width: 600 - 14 - 16 = 570 for 12 points.
        const MarkerLefts m = MarkerPositions(c.first, c.left, c.right, c.width);
        EXPECT_EQ(m.first, c.at.first) << c.name;
        EXPECT_EQ(m.left, c.at.left) << c.name;
        EXPECT_EQ(m.right, c.at.right) << c.name;
    }
}

TEST(MarkerDrop, StandsForTheIndentAtTheMarkersTip) {
    const struct {
        const char* name;
        int markerLeft, tip;
        int first;
    } firstCases[] = {
        {"at the margin", 2, 4, 0},
        {"36 points", 50, 4, 36},
        {"read 5 in: one pixel further", 2, 5, 1},
        {"a half point goes to the even 2", 4, 4, 2},
        {"a half point goes to the even 4", 8, 4, 4},
        {"left of the margin", -2, 4, -3},
    };
    // The rows fit markerLeft + tip - 6 pixels turned into points: 50 + 4 - 6 = 48 pixels, 36
    // points. For 8 the sum is 6 pixels, 4.5 points, which goes to 4.
    for (const auto& c : firstCases) EXPECT_EQ(FirstIndentAt(c.markerLeft, c.tip), c.first) << c.name;

    const struct {
        const char* name;
        int markerLeft, tip, firstIndent;
        int left;
    } leftCases[] = {
        {"under the first line", 50, 4, 36, 0},
        {"18 points right of the margin, first at 36", 26, 4, 36, -18},
        {"72 points, first at 0", 98, 4, 0, 72},
        {"half point to even", 4, 4, 0, 2},
    };
    // The marker gives the sum of both indents, so the first indent is taken off after the
    // conversion: 26 + 4 - 6 = 24 pixels are 18 points, and 18 - 36 = -18.
    for (const auto& c : leftCases) EXPECT_EQ(LeftIndentAt(c.markerLeft, c.tip, c.firstIndent), c.left) << c.name;

    const struct {
        const char* name;
        int width, markerLeft, tip;
        int right;
    } rightCases[] = {
        {"at the margin", 600, 586, 4, 0},
        {"12 points in", 600, 570, 4, 12},
        {"narrow ruler, at the margin", 100, 86, 4, 0},
        {"read 2 in: a half point, to the even", 600, 586, 2, -2},
        {"dragged past the right edge", 600, 620, 4, -26},
    };
    // Past the right edge the indent turns negative without being clamped: marker 620 lies 34
    // pixels beyond 586, which is -25.5 points, a tie that goes to -26.
    for (const auto& c : rightCases) EXPECT_EQ(RightIndentAt(c.width, c.markerLeft, c.tip), c.right) << c.name;
}

// A marker read at its tip and dropped where it was placed gives the indent back, so a click on
// a marker changes nothing and the markers snap to where they were dropped.
TEST(MarkerDrop, RoundTripsThroughThePlacedMarkers) {
    const int width = 640;
    for (int first = -40; first <= 200; ++first) {
        for (int left : {-40, -1, 0, 1, 17, 50}) {
            for (int right : {-5, 0, 1, 2, 3, 30}) {
                const MarkerLefts m = MarkerPositions(first, left, right, width);
                const std::string name = "indents " + std::to_string(first) + "/" + std::to_string(left) + "/" +
                                         std::to_string(right);
                // Rounding to pixels is off by at most 1/3 pixel, which is 1/4 point on the way
                // back, too little to reach another whole point. So each indent must return
                // exactly, not nearly.
                ASSERT_EQ(FirstIndentAt(m.first, kMarkerTip), first) << name;
                ASSERT_EQ(LeftIndentAt(m.left, kMarkerTip, first), left) << name;
                ASSERT_EQ(RightIndentAt(width, m.right, kMarkerTip), right) << name;
            }
        }
    }
}

TEST(MarkerDrag, MarkerMiddleFollowsThePointer) {
    const struct {
        int width, grab;
    } grabs[] = {{10, 5}, {11, 5}, {9, 4}, {4, 2}, {1, 0}, {0, 0}};
    // Half the width, rounded down: 11 gives 5 and 1 gives 0.
    for (const auto& g : grabs) EXPECT_EQ(MarkerGrab(g.width), g.grab) << "width " << g.width;

    const struct {
        int left, x, grab, moved;
    } moves[] = {{2, 5, 5, 2}, {2, 0, 5, -3}, {2, 9, 5, 6}, {100, -40, 5, 55}, {0, 300, 2, 298}};
    // The x is relative to the marker, so the new left is left + x - grab: 2 + 9 - 5 = 6. Results
    // below zero are kept.
    for (const auto& m : moves)
        EXPECT_EQ(DraggedLeft(m.left, m.x, m.grab), m.moved) << m.left << " + " << m.x << " - " << m.grab;
}

TEST(InsetEditRect, KeepsSixPixelsOnEitherSide) {
    const struct {
        int width, height;
        EditRect rect;
    } cases[] = {{400, 200, {6, 0, 394, 200}}, {12, 5, {6, 0, 6, 5}}, {0, 0, {6, 0, -6, 0}}, {1000, 1, {6, 0, 994, 1}}};
    for (const auto& c : cases) {
        // The right edge is width - 6 with no lower limit: width 12 gives an empty rectangle, and
        // width 0 a right edge of -6, left of the left edge.
        const EditRect r = InsetEditRectFor(c.width, c.height);
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(r.left, c.rect.left) << name;
        EXPECT_EQ(r.top, c.rect.top) << name;
        EXPECT_EQ(r.right, c.rect.right) << name;
        EXPECT_EQ(r.bottom, c.rect.bottom) << name;
    }
}

}  // namespace
}  // namespace kestrel::test
