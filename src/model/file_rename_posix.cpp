/*
 * Replaces a file through POSIX rename, which swaps the target in one step, and reports errno's
 * text on failure.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/file_io.h"

namespace kestrel {

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
}

}  // namespace kestrel
