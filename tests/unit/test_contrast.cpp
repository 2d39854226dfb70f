// Contrast of two colours and the choice of a readable mark colour.
#include <gtest/gtest.h>

#include "model/contrast.h"

namespace kestrel {
namespace {

TEST(Contrast, RatiosOfKnownPairs) {
    struct Case {
        uint32_t a, b;
        double ratio;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0x000000, 21.0}, {0x808080, 0x808080, 1.0},
        {0xFFFFFF, 0xF5F5F5, 1.09},  // white on a light button face
        {0x000000, 0xC0C0C0, 11.54},  // black on silver
        {0x0000FF, 0xFFFFFF, 4.0},   // red on white (0x00BBGGRR)
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.05) << std::hex << c.a << " on " << c.b;
}

TEST(Contrast, ReadableOnKeepsAReadableColourAndElseTakesBlackOrWhite) {
    struct Case {
        const char* name;
        uint32_t preferred, background, chosen;
    };
    const Case cases[] = {
        {"black on a light face stays", 0x000000, 0xF5F5F5, 0x000000},
        {"white on a light face becomes black", 0xFFFFFF, 0xF5F5F5, 0x000000},
        {"black on a dark face becomes white", 0x000000, 0x202020, 0xFFFFFF},
        {"yellow on black stays", 0x00FFFF, 0x000000, 0x00FFFF},
        {"grey on grey becomes black", 0x909090, 0xA0A0A0, 0x000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadableOn(c.preferred, c.background), c.chosen) << c.name;
        EXPECT_GE(ContrastRatio(ReadableOn(c.preferred, c.background), c.background), kReadableContrast) << c.name;
    }
}

}  // namespace
}  // namespace kestrel
