/*
 * Carries out renaming and appending with the wide Win32 calls, and converts names between UTF-8
 * and UTF-16. A handle from OpenForAppending goes to AppendBytes and finally to CloseAppending,
 * which accepts null.
 */
#include <windows.h>

#include "model/file_io.h"
#include "model/text/utf8.h"
#include "model/win/system_error.h"
#include "model/win/wide_name.h"

namespace kestrel {

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    if (MoveFileExW(WideFileName(from).c_str(), WideFileName(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Read straight after the failed move, before another system call can replace the error code.
    error = SystemErrorText(GetLastError());
    return false;
}

AppendHandle OpenForAppending(const std::string& fileName) {
    // Append access without general write access makes the system put each write at the file's
    // current end, even when others write too.
    const HANDLE file = CreateFileW(WideFileName(fileName).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

bool AppendBytes(AppendHandle file, const char* bytes, size_t size) {
    while (size > 0) {
        DWORD written = 0;
        // WriteFile counts in 32 bits, so larger data goes out in pieces of at most 1 GiB; 2.5 GiB
        // takes at least three writes.
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        if (!WriteFile(static_cast<HANDLE>(file), bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

void CloseAppending(AppendHandle file) {
    if (file) CloseHandle(static_cast<HANDLE>(file));
}

}  // namespace kestrel

namespace kestrel {

std::wstring WideName(const std::string& name) { return WideFileName(name); }

std::string Utf8Name(const std::wstring& name) {
    return text::Utf16ToUtf8(std::u16string(name.begin(), name.end()), text::OnInvalid::Replace);
}

}  // namespace kestrel
