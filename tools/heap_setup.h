// The heap of one run of the data tool over large command data. Where every fresh page of memory
// is faulted in on its own (several microseconds each in a virtual machine), touching the
// megabytes of objects made from a large file costs more than the work done with them; in pages
// of 2 MB the same memory takes a few faults. Where the system has no such pages, or is not Linux
// with the GNU C library, nothing changes.
#pragma once

#include <cstddef>

namespace kestrel::tools {

// Lets the heap hand out about `bytes` more from large pages. Call once, early, before the
// objects are made; later calls do nothing.
void PrepareHeapForLargeData(size_t bytes);

}  // namespace kestrel::tools
