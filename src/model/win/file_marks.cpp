// Replacing files on Windows: the file symbolic links lead to, read-only files, and the
// attributes and creation time a new file takes over.
#include <windows.h>

#include <string>

#include "model/file_io.h"
#include "model/win/wide_name.h"

namespace kestrel {
namespace {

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
    return CreateFileW(WideName(name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

std::string ReplacementTarget(const std::string& fileName) {
    Handle file(OpenExisting(fileName, 0));
    if (!file) return fileName;
    wchar_t path[MAX_PATH + 8] = {};
    const DWORD n = GetFinalPathNameByHandleW(file.get(), path, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0 || n >= MAX_PATH + 8) return fileName;
    std::string target = Utf8Name(std::wstring(path, n));
    // "\\?\C:\..." and "\\?\UNC\server\share\..." as the plain names the other calls take.
    if (target.compare(0, 8, "\\\\?\\UNC\\") == 0) return "\\\\" + target.substr(8);
    if (target.compare(0, 4, "\\\\?\\") == 0) return target.substr(4);
    return target;
}

bool IsReadOnlyFile(const std::string& fileName) {
    const DWORD attributes = GetFileAttributesW(WideName(ReplacementTarget(fileName)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

void TakeOverAttributes(const std::string& target, const std::string& temp) {
    BY_HANDLE_FILE_INFORMATION old{};
    {
        Handle file(OpenExisting(target, FILE_READ_ATTRIBUTES));
        if (!file || !GetFileInformationByHandle(file.get(), &old)) return;
    }
    {
        Handle file(OpenExisting(temp, FILE_WRITE_ATTRIBUTES));
        if (file) SetFileTime(file.get(), &old.ftCreationTime, nullptr, nullptr);
    }
    const DWORD attributes = old.dwFileAttributes & kKeptAttributes;
    SetFileAttributesW(WideName(temp).c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

}  // namespace kestrel
