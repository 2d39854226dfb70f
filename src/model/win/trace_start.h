// The program's own diagnostic log.
#pragma once

namespace kestrel {

// "C:\LOG.TXT"
extern const char* const kTraceFile;

// Creates the log anew and sends every trace line of the program to it. Called once at start,
// before any window exists.
void StartTrace();

}  // namespace kestrel
