/*
 * Keeps the system scale as one atomic DPI value, so relaxed loads and stores suffice.
 */
#include "model/scale.h"

#include <atomic>

namespace kestrel {
namespace {

std::atomic<int> systemDpi{Scale::kBaseDpi};

}  // namespace

Scale SystemScale() { return Scale(systemDpi.load(std::memory_order_relaxed)); }

void SetSystemScale(Scale scale) { systemDpi.store(scale.Dpi(), std::memory_order_relaxed); }

}  // namespace kestrel
