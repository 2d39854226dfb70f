#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "model/file_io.h"

namespace kestrel {

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
}

std::FILE* OpenFile(const std::string& fileName, const char* mode) { return std::fopen(fileName.c_str(), mode); }

void RemoveFile(const std::string& fileName) { std::remove(fileName.c_str()); }

PathState StatPath(const std::string& fileName) {
    PathState state;
    struct stat st;
    if (stat(fileName.c_str(), &st) != 0) return state;
    state.exists = true;
    state.regular = S_ISREG(st.st_mode);
    state.modified = static_cast<long long>(st.st_mtime);
    return state;
}

}  // namespace kestrel
