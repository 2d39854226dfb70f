#include "model/win/trace_start.h"

#include "model/trace_log.h"

namespace kestrel {

const char* const kTraceFile = "C:\\LOG.TXT";

void StartTrace() {
    static FileTraceSink sink(kTraceFile);  // lives as long as the program
    sink.Start();
    SetTraceSink(&sink);
}

}  // namespace kestrel
