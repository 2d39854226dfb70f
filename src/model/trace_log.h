// The diagnostic log: a plain text file, one trace line per line, each ended by CR LF.
#pragma once

#include <string>

#include "model/diagnostics.h"

namespace kestrel {

class FileTraceSink final : public TraceSink {
public:
    explicit FileTraceSink(std::string path) : path_(std::move(path)) {}

    // Creates the file empty, replacing an earlier one. A file that cannot be created is skipped
    // silently: the log is diagnostic and must never stop the program.
    void Start();
    // Opens the file for appending, writes the line and a line end, closes it again, so the file
    // is complete after every line. A line that cannot be written is lost.
    void WriteLine(const std::string& line) override;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace kestrel
