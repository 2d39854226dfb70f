// Rectangles kept inside an area (windows kept on the work area).
#include <gtest/gtest.h>

#include "model/geometry.h"

namespace kestrel {

// Failures show the rectangles by their edges.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

TEST(MovedInside, TheLeastMoveThatPutsTheRectangleInside) {
    const Rect area{0, 0, 1280, 1000};
    struct Case {
        const char* name;
        Rect r;
        Rect want;
    };
    const Case cases[] = {
        {"inside", {100, 100, 300, 400}, {100, 100, 300, 400}},
        {"on the edges", {0, 0, 1280, 1000}, {0, 0, 1280, 1000}},
        {"past the right", {1200, 100, 1400, 400}, {1080, 100, 1280, 400}},
        {"past the bottom", {100, 900, 300, 1200}, {100, 700, 300, 1000}},
        {"past the bottom right corner", {1277, 997, 1477, 1297}, {1080, 700, 1280, 1000}},
        {"past the left and top", {-50, -20, 150, 180}, {0, 0, 200, 200}},
        {"wider and taller than the area", {500, 600, 2000, 1800}, {0, 0, 1500, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MovedInside(c.r, area), c.want);
    }
    // An area that does not begin at the origin (a second monitor, a task bar on the left).
    EXPECT_EQ(MovedInside(Rect{1900, 50, 2100, 250}, Rect{1280, 40, 2560, 1064}), (Rect{1900, 50, 2100, 250}));
    EXPECT_EQ(MovedInside(Rect{1200, 10, 1400, 210}, Rect{1280, 40, 2560, 1064}), (Rect{1280, 40, 1480, 240}));
}

}  // namespace
}  // namespace kestrel
