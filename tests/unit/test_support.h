// Helpers shared by the model tests: sinks that record what the model traced and showed.
#pragma once

#include <string>
#include <vector>

#include "model/diagnostics.h"

namespace kestrel::test {

class RecordingTrace final : public TraceSink {
public:
    std::vector<std::string> lines;
    void WriteLine(const std::string& line) override { lines.push_back(line); }
};

class RecordingMessages final : public MessageSink {
public:
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

// Installs both recorders for the lifetime of the object.
struct CapturedDiagnostics {
    RecordingTrace trace;
    RecordingMessages messages;
    ScopedTraceSink traceGuard{trace};
    ScopedMessageSink messageGuard{messages};
};

}  // namespace kestrel::test
