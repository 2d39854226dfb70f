// The diagnostic log: a plain text file, one trace line per line, each ended by CR LF.
#pragma once

#include <cstdio>
#include <string>

#include "model/diagnostics.h"
#include "model/file_io.h"

namespace kestrel {

class FileTraceSink final : public TraceSink {
public:
    explicit FileTraceSink(std::string path) : path_(std::move(path)) {}
    ~FileTraceSink() override { Close(); }
    FileTraceSink(const FileTraceSink&) = delete;
    FileTraceSink& operator=(const FileTraceSink&) = delete;

    // Creates the file empty, replacing an earlier one, and keeps it open for the lines to come.
    // A file that cannot be created is skipped silently: the log is diagnostic and must never
    // stop the program.
    void Start();
    // Writes the line and a line end (opening the file for appending if it is not open) and
    // flushes them, so the file is complete after every line. A line that cannot be written is
    // lost.
    void WriteLine(const std::string& line) override;

    const std::string& Path() const { return path_; }

private:
    void Close();

    std::string path_;
    AppendHandle file_ = nullptr;  // owned
    std::string text_;             // the line being written, with its line end
};

}  // namespace kestrel
