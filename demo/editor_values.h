// The editor's conversions between numbers and the texts its fields and about box show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::demo {

// The size typed into the font-size field: a whole number (leading blanks and a sign allowed,
// nothing after the digits); anything else, including a number outside the int range, is 10.
int FontSizeFromText(const std::string& text);

// The values the font-size drop-down offers: "1" to "50", ascending.
std::vector<std::string> FontSizeChoices();

// `value` grouped by thousands with `separator` and followed by " KB", as the number pattern
// "#,###" writes it: no leading zeros and no decimals, so 0 has no digits at all.
std::string KilobytesText(uint64_t value, const std::string& separator);

// A percentage as "<n> %".
std::string PercentText(int value);

}  // namespace kestrel::demo
