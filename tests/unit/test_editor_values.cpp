// The editor's number texts: the font-size field's whole-number rule, the size drop-down values
// and the about box's memory figures.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "demo/editor_values.h"

namespace kestrel::test {
namespace {

using demo::FontSizeFromText;

// Each test runs a table or a whole list through one of the editor's text helpers and compares the
// results exactly. FontSizeFromText turns text into a number, while the other three turn numbers
// into text. The tests share no state and need no order, and a failing row is reported with its
// input while the remaining rows still run.
TEST(FontSizeFromText, WholeNumbersAreTakenAndEverythingElseIsTen) {
    const struct {
        const char* text;
        // 2147483648 is one above INT_MAX and gives 10, so a value out of range is neither wrapped
        // nor clamped.
        int size;
    } cases[] = {
        {"12", 12},          {"8", 8},          {"0", 0},           {"007", 7},
        {" 14", 14},         {"   9", 9},        {"+8", 8},          {"-3", -3},
        {"abc", 10},         {"", 10},          {" ", 10},          {"-", 10},
        {"+", 10},           {"14 ", 10},        {"12.5", 10},       {"1e3", 10},
        {"12abc", 10},       {"abc12", 10},      {"\t5", 10},        {"1 2", 10},
        {"--4", 10},         {"$10", 10},        {"0x10", 10},       {"2147483647", INT_MAX},
        {"2147483648", 10},  {"-2147483648", INT_MIN},               {"-2147483649", 10},
        {"99999999999999999999999", 10},
    };
    for (const auto& c : cases) EXPECT_EQ(FontSizeFromText(c.text), c.size) << "text \"" << c.text << "\"";
}

TEST(FontSizeChoices, AreOneToFiftyAscending) {
    const std::vector<std::string> sizes = demo::FontSizeChoices();
    // The loop below runs over the list's own size, so an empty list would pass without this
    // check.
    ASSERT_EQ(sizes.size(), 50u);
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], std::to_string(i + 1)) << "entry " << i;
}

TEST(KilobytesText, GroupsThousandsWithTheGivenSeparator) {
    const struct {
        uint64_t value;
        const char* separator;
        // The \xA0 row splits its literal because a hex escape takes in every hex digit that
        // follows: 345 would become part of it.
        const char* text;
    } cases[] = {
        {65536, ",", "65,536 KB"},
        {1, ",", "1 KB"},
        {999, ",", "999 KB"},
        {1000, ",", "1,000 KB"},
        {12345, ",", "12,345 KB"},
        {123456, ",", "123,456 KB"},
        {1234567, ",", "1,234,567 KB"},
        {4194303, ",", "4,194,303 KB"},
        {24683584, ",", "24,683,584 KB"},
        {1234567, ".", "1.234.567 KB"},
        {100000, "'", "100'000 KB"},
        {12345, "\xA0", "12\xA0" "345 KB"},
        {1234567, "", "1234567 KB"},
        {UINT64_MAX, ",", "18,446,744,073,709,551,615 KB"},
        // The pattern writes no digit for zero.
        {0, ",", " KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(demo::KilobytesText(c.value, c.separator), c.text)
            << c.value << " with separator \"" << c.separator << "\"";
}

TEST(PercentText, IsTheNumberABlankAndAPercentSign) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{42, "42 %"}, {0, "0 %"}, {100, "100 %"}, {7, "7 %"}, {-1, "-1 %"}, {INT_MAX, "2147483647 %"}};
    // Values are not held to 0 to 100: -1 and INT_MAX come out as written.
    for (const auto& c : cases) EXPECT_EQ(demo::PercentText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kestrel::test
