// Where the model's trace lines and user-facing error messages go.
//
// The program sends trace lines to its log file and messages to message boxes; tools and tests
// install their own sinks. There is one of each per process, as there is one log and one screen.
#pragma once

#include <string>

namespace kestrel {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // Must not raise: a line that cannot be written is lost.
    virtual void WriteLine(const std::string& line) = 0;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const std::string& text) = 0;
};

// Appends one trace line through the installed sink (none installed: the line is dropped).
void WriteTrace(const std::string& line);
// The same for a fixed text: nothing is made of it while no sink is installed.
void WriteTrace(const char* line);
// Shows a fixed error text through the installed sink (none installed: written to stderr).
void ShowMessage(const std::string& text);

TraceSink* SetTraceSink(TraceSink* sink);
MessageSink* SetMessageSink(MessageSink* sink);

// Installs a sink for the lifetime of the guard and puts the previous one back.
class ScopedTraceSink {
public:
    explicit ScopedTraceSink(TraceSink& sink) : previous_(SetTraceSink(&sink)) {}
    ~ScopedTraceSink() { SetTraceSink(previous_); }
    ScopedTraceSink(const ScopedTraceSink&) = delete;
    ScopedTraceSink& operator=(const ScopedTraceSink&) = delete;

private:
    TraceSink* previous_;
};

class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink& sink) : previous_(SetMessageSink(&sink)) {}
    ~ScopedMessageSink() { SetMessageSink(previous_); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* previous_;
};

}  // namespace kestrel
