// Memory for one run of the data tool over large command data. Where every fresh page of memory
// is faulted in on its own (several microseconds each in a virtual machine), touching the
// megabytes of a large file and of its commands costs more than the work done with them; in
// pages of 2 MB the same memory takes a few faults. Both calls fall back to the ordinary way
// where the system has no such pages (or is not Linux), with the same results.
#pragma once

#include <cstddef>
#include <string>

#include "model/byte_stream.h"

namespace kestrel::tools {

// Reads the whole file like ReadWholeFile (the same bytes and the same errors): at the size it
// has, then whatever it grew by meanwhile. A large file is read into large pages.
SharedBytes ReadWholeFileInLargePages(const std::string& fileName);

// Lets the heap hand out about `bytes` (the objects made from a file of about that size) from
// large pages. Call once, early, before the objects are made; harmless when called again.
void PrepareHeapForLargeData(size_t bytes);

}  // namespace kestrel::tools
