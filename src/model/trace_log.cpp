#include "model/trace_log.h"

#include <cstdio>

namespace kestrel {

void FileTraceSink::Start() {
    if (FILE* f = std::fopen(path_.c_str(), "wb")) std::fclose(f);
}

void FileTraceSink::WriteLine(const std::string& line) {
    FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fwrite("\r\n", 1, 2, f);
    std::fclose(f);
}

}  // namespace kestrel
