// Windows restored from stored positions stay where they are while a grip of them is inside the
// work area, and are moved the least distance into it otherwise.
#include <gtest/gtest.h>

#include "model/placement.h"

namespace kestrel {
namespace {

TEST(ReachablePlace, MovesOnlyWindowsOutOfReach) {
    const Rect work{0, 0, 1024, 740};  // a screen less its task bar
    const struct {
        const char* name;
        Rect window;
        Rect expected;
    } cases[] = {
        {"Inside", {100, 100, 300, 150}, {100, 100, 300, 150}},
        {"PartlyOutRightWithAGripInside", {1000, 100, 1200, 150}, {1000, 100, 1200, 150}},
        {"PartlyOutAboveWithAGripInside", {100, -30, 300, 20}, {100, -30, 300, 20}},
        {"SmallWindowWhollyInsideAtTheEdge", {1014, 730, 1024, 740}, {1014, 730, 1024, 740}},
        {"FarOffTheDesktop", {100000, 100000, 100200, 100050}, {824, 690, 1024, 740}},
        {"LeftOfTheDesktop", {-500, 200, -300, 250}, {0, 200, 200, 250}},
        {"AboveTheDesktop", {300, -400, 500, -350}, {300, 0, 500, 50}},
        {"UnderTheTaskBar", {300, 745, 500, 795}, {300, 690, 500, 740}},
        {"LessThanAGripShowsRight", {1014, 100, 1214, 150}, {824, 100, 1024, 150}},
        {"LessThanAGripShowsBelow", {100, 730, 300, 780}, {100, 690, 300, 740}},
        {"LargerThanTheWorkArea", {5000, 5000, 7000, 6000}, {0, 0, 2000, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect got = ReachablePlace(c.window, work);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
    }
    // A work area that does not start at the origin (a second screen to the left).
    const Rect second{-1280, 0, 0, 1024};
    EXPECT_TRUE(ReachablePlace({-900, 300, -700, 350}, second) == (Rect{-900, 300, -700, 350}));
    EXPECT_TRUE(ReachablePlace({-3000, 300, -2800, 350}, second) == (Rect{-1280, 300, -1080, 350}));
}

// Windows brought into reach together (all stored far off the desktop end up in one corner) are
// moved apart, up or down towards the middle of the work area, as long as there is room.
TEST(ClearOf, WindowsBroughtTogetherDoNotCoverEachOther) {
    const Rect work{0, 0, 1024, 740};
    const Rect bar{824, 690, 1024, 740};  // the first one, in the bottom right corner
    const struct {
        const char* name;
        Rect window;
        std::vector<Rect> taken;
        Rect expected;
    } cases[] = {
        {"NothingTaken", {820, 692, 1024, 740}, {}, {820, 692, 1024, 740}},
        {"NoOverlap", {100, 100, 300, 150}, {bar}, {100, 100, 300, 150}},
        {"AboveTheOneInTheLowerCorner", {820, 692, 1024, 740}, {bar}, {820, 642, 1024, 690}},
        {"AboveTwo", {820, 692, 1024, 740}, {bar, {824, 640, 1024, 690}}, {820, 592, 1024, 640}},
        {"BelowTheOneInTheUpperCorner", {0, 0, 200, 40}, {{0, 0, 190, 30}}, {0, 30, 200, 70}},
        {"NoRoomLeft", {0, 0, 100, 400}, {{0, 0, 100, 400}}, {0, 0, 100, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect got = ClearOf(c.window, c.taken, work);
        EXPECT_TRUE(got == c.expected) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
}

}  // namespace
}  // namespace kestrel
