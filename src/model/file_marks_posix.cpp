// What a replaced file keeps, on POSIX systems: the file its symbolic links lead to, its
// permission bits and its owner.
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

bool TakeOverMarks(const std::string& target, const std::string& temp) {
    struct stat old, now;
    if (stat(target.c_str(), &old) != 0 || stat(temp.c_str(), &now) != 0 || old.st_nlink > 1) return false;
    // The owner first: a change of owner clears the set-id bits that the mode then puts back.
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && chown(temp.c_str(), old.st_uid, old.st_gid) != 0)
        return false;
    if (chmod(temp.c_str(), old.st_mode & 07777) != 0 || stat(temp.c_str(), &now) != 0) return false;
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid && (now.st_mode & 07777) == (old.st_mode & 07777);
}

}  // namespace kestrel
