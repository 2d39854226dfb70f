/*
 * Renames one file over another, and opens, appends to and closes a file through a bare descriptor
 * carried as a pointer-sized handle. The handle is the descriptor plus one, so that descriptor 0
 * does not look like null, the sign of a failed open; writing and closing take the one off again.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/file_io.h"

namespace kestrel {

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
}

AppendHandle OpenForAppending(const std::string& fileName) {
    const int fd = open(fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return fd < 0 ? nullptr : reinterpret_cast<AppendHandle>(static_cast<intptr_t>(fd) + 1);
}

bool AppendBytes(AppendHandle file, const char* bytes, size_t size) {
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(file) - 1);
    // One write may take only part of the bytes, so the loop sends the rest. What was written
    // before a failure stays in the file.
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void CloseAppending(AppendHandle file) {
    if (file) close(static_cast<int>(reinterpret_cast<intptr_t>(file) - 1));
}

}  // namespace kestrel
