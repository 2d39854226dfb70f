/*
 * Sends trace lines and messages to two process-wide sinks. The pointers are not owned, so a sink
 * must outlive its installation.
 */
#include "model/diagnostics.h"

#include <cstdio>

namespace kestrel {
namespace {
TraceSink* g_trace = nullptr;
MessageSink* g_messages = nullptr;
}  // namespace

void WriteTrace(const std::string& line) {
    if (g_trace) g_trace->WriteLine(line);
}

void WriteTrace(const char* line) {
    if (g_trace) g_trace->WriteLine(line);
}

void ShowMessage(const std::string& text) {
    if (g_messages) {
        g_messages->Show(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// Returns the sink to put back later, null if there was none; passing null uninstalls.
TraceSink* SetTraceSink(TraceSink* sink) {
    TraceSink* old = g_trace;
    g_trace = sink;
    return old;
}

MessageSink* SetMessageSink(MessageSink* sink) {
    MessageSink* old = g_messages;
    g_messages = sink;
    return old;
}

}  // namespace kestrel
