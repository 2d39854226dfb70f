// The case tables of the text helper: runs of code points that map by a fixed difference.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrel::text {

// Every `stride`-th code point from `first` to `last` maps to itself plus `delta`; the others map to
// themselves. Runs are in order of `first` and never overlap.
struct CaseRun {
    uint32_t first;
    uint32_t last;
    int32_t delta;
    uint32_t stride;  // 1 or 2
};

extern const CaseRun kFoldRuns[];  // simple case folding
extern const size_t kFoldRunCount;
extern const CaseRun kUpperRuns[];  // simple uppercase mapping
extern const size_t kUpperRunCount;

}  // namespace kestrel::text
