/*
 * Converts between numbers and display text for the font-size field and the about box. The
 * functions keep no state, and bad input to the size parser gives a fallback value rather than an
 * error.
 */
#include "demo/editor_values.h"

#include <cstdio>
#include <limits>

namespace kestrel::demo {

int FontSizeFromText(const std::string& text) {
    const int kFallback = 10;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return kFallback;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9') return kFallback;
        value = value * 10 + (ch - '0');
        // One more than the largest int is let through so that "-2147483648" can still be negated
        // into range. Without a minus sign that value is refused below. Stopping here also keeps
        // long input from overflowing.
        if (value > int64_t{std::numeric_limits<int>::max()} + 1) return kFallback;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return kFallback;
    return static_cast<int>(value);
}

std::vector<std::string> FontSizeChoices() {
    std::vector<std::string> sizes;
    for (int size = 1; size <= 50; ++size) sizes.push_back(std::to_string(size));
    return sizes;
}

std::string KilobytesText(uint64_t value, const std::string& separator) {
    std::string digits = value == 0 ? std::string() : std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: 1234567 is split
        // with 6 and with 3 left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped + " KB";
}

std::string PercentText(int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d %%", value);
    return text;
}

}  // namespace kestrel::demo
