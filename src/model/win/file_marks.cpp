// What a replaced file keeps, on Windows: the file its symbolic links lead to, its attributes,
// creation time and security (owner, group and access list).
#include <windows.h>

#include <string>
#include <vector>

#include "model/file_io.h"

namespace kestrel {
namespace {

const SECURITY_INFORMATION kOwnerAndAccess =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
// The attributes a new file can be given, other than read-only (a read-only file is not replaced).
const DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (*this) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// Opens a file (or folder) with `access`, whatever else has it open.
HANDLE OpenExisting(const std::string& name, DWORD access) {
    return CreateFileA(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The file's owner, group and access list as a self-relative descriptor; empty when unreadable.
std::vector<char> SecurityOf(const std::string& name) {
    DWORD needed = 0;
    GetFileSecurityA(name.c_str(), kOwnerAndAccess, nullptr, 0, &needed);
    std::vector<char> descriptor(needed);
    if (needed == 0 || !GetFileSecurityA(name.c_str(), kOwnerAndAccess, descriptor.data(), needed, &needed))
        descriptor.clear();
    return descriptor;
}

}  // namespace

std::string ReplacementTarget(const std::string& fileName) {
    Handle file(OpenExisting(fileName, 0));
    if (!file) return fileName;
    char path[MAX_PATH + 8] = {};
    const DWORD n = GetFinalPathNameByHandleA(file.get(), path, sizeof path, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0 || n >= sizeof path) return fileName;
    std::string target(path, n);
    // "\\?\C:\..." and "\\?\UNC\server\share\..." as the plain names the other calls take.
    if (target.compare(0, 8, "\\\\?\\UNC\\") == 0) return "\\\\" + target.substr(8);
    if (target.compare(0, 4, "\\\\?\\") == 0) return target.substr(4);
    return target;
}

bool IsReadOnlyFile(const std::string& fileName) {
    const DWORD attributes = GetFileAttributesA(ReplacementTarget(fileName).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool TakeOverMarks(const std::string& target, const std::string& temp) {
    BY_HANDLE_FILE_INFORMATION old{};
    {
        Handle file(OpenExisting(target, FILE_READ_ATTRIBUTES));
        if (!file || !GetFileInformationByHandle(file.get(), &old) || old.nNumberOfLinks > 1) return false;
    }
    {
        Handle file(OpenExisting(temp, FILE_WRITE_ATTRIBUTES));
        if (!file || !SetFileTime(file.get(), &old.ftCreationTime, nullptr, nullptr)) return false;
    }
    const DWORD attributes = old.dwFileAttributes & kKeptAttributes;
    if (!SetFileAttributesA(temp.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL)) return false;
    // A new file gets the access list its folder hands down, which is mostly the old file's too;
    // only one that differs is set (setting it where the system keeps permissions its own way
    // can change more than asked), and the new file must then carry exactly the old one's.
    std::vector<char> wanted = SecurityOf(target);
    if (wanted.empty()) return false;
    if (SecurityOf(temp) == wanted) return true;
    if (!SetFileSecurityA(temp.c_str(), kOwnerAndAccess, wanted.data()) &&
        !SetFileSecurityA(temp.c_str(), DACL_SECURITY_INFORMATION, wanted.data()))
        return false;
    return SecurityOf(temp) == wanted;
}

}  // namespace kestrel
