// Contrast between two colours, for marks that must stay readable in whatever colours the system
// has. Colours are 0x00BBGGRR, the layout of a Windows COLORREF.
#pragma once

#include <cstdint>

namespace kestrel {

// The ratio of the lighter colour's relative luminance to the darker's (each plus 0.05), from 1
// (the same) to 21 (black on white), as text-legibility guidelines measure it.
double ContrastRatio(uint32_t a, uint32_t b);

// The ratio a mark drawn on a background needs to be read at a glance.
constexpr double kReadableContrast = 4.5;

// `preferred` when it stands out from `background` by kReadableContrast; otherwise black or
// white, whichever stands out more.
uint32_t ReadableOn(uint32_t preferred, uint32_t background);

}  // namespace kestrel
