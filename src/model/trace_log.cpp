#include "model/trace_log.h"

#include "model/file_io.h"

namespace kestrel {

void FileTraceSink::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void FileTraceSink::Start() {
    Close();
    if (std::FILE* created = OpenFile(path_, "wb")) std::fclose(created);
    // Appending: lines go to the end also when another writer has added to the file meanwhile.
    file_ = OpenFile(path_, "ab");
}

void FileTraceSink::WriteLine(const std::string& line) {
    if (!file_) file_ = OpenFile(path_, "ab");
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fwrite("\r\n", 1, 2, file_);
    std::fflush(file_);
}

}  // namespace kestrel
