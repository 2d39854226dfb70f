#include <windows.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "model/file_io.h"
#include "model/text/utf8.h"
#include "model/win/system_error.h"
#include "model/win/wide_name.h"

namespace kestrel {

std::wstring WideName(const std::string& name) {
    const std::u16string wide = text::Utf8ToUtf16(name, text::OnInvalid::Replace);
    return std::wstring(wide.begin(), wide.end());
}

std::string Utf8Name(const std::wstring& name) {
    return text::Utf16ToUtf8(std::u16string(name.begin(), name.end()), text::OnInvalid::Replace);
}

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    if (MoveFileExW(WideName(from).c_str(), WideName(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = SystemErrorText(GetLastError());
    return false;
}

std::FILE* OpenFile(const std::string& fileName, const char* mode) {
    const std::string m(mode);
    return _wfopen(WideName(fileName).c_str(), std::wstring(m.begin(), m.end()).c_str());
}

void RemoveFile(const std::string& fileName) { DeleteFileW(WideName(fileName).c_str()); }

PathState StatPath(const std::string& fileName) {
    PathState state;
    struct _stat64 st;
    if (_wstat64(WideName(fileName).c_str(), &st) != 0) return state;
    state.exists = true;
    state.regular = (st.st_mode & _S_IFMT) == _S_IFREG;
    state.modified = static_cast<long long>(st.st_mtime);
    return state;
}

}  // namespace kestrel
