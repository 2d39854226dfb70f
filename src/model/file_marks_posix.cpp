// Replacing files on POSIX systems: the file symbolic links lead to, read-only files, and the
// permission bits and owner a new file takes over.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "model/file_io.h"

namespace kestrel {

std::string ReplacementTarget(const std::string& fileName) {
    struct stat st;
    if (lstat(fileName.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return fileName;
    char* resolved = realpath(fileName.c_str(), nullptr);
    if (!resolved) return fileName;
    const std::string target = resolved;
    std::free(resolved);
    return target;
}

bool IsReadOnlyFile(const std::string& fileName) {
    struct stat st;
    return stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void TakeOverAttributes(const std::string& target, const std::string& temp) {
    struct stat old;
    if (stat(target.c_str(), &old) != 0) return;
    // The owner first (only a privileged process may give it away): a change of owner clears
    // the set-id bits that the mode then puts back. What the system refuses stays as the folder
    // made it.
    int refused = chown(temp.c_str(), old.st_uid, old.st_gid);
    refused |= chmod(temp.c_str(), old.st_mode & 07777);
    (void)refused;
}

}  // namespace kestrel
