#include "model/trace_log.h"

#include "model/file_io.h"

namespace kestrel {

void FileTraceSink::Close() {
    CloseAppending(file_);
    file_ = nullptr;
}

void FileTraceSink::Start() {
    Close();
    if (std::FILE* created = OpenStdioFile(path_, "wb")) std::fclose(created);
    // Appending: lines go to the end also when another writer has added to the file meanwhile.
    file_ = OpenForAppending(path_);
}

void FileTraceSink::WriteLine(const std::string& line) {
    if (!file_) file_ = OpenForAppending(path_);
    if (!file_) return;
    // The line and its end in one write, which leaves the file whole after every line.
    text_.assign(line).append("\r\n");
    AppendBytes(file_, text_.data(), text_.size());
}

}  // namespace kestrel
