#include <windows.h>

#include "model/file_io.h"
#include "model/text/utf8.h"
#include "model/win/system_error.h"
#include "model/win/wide_name.h"

namespace kestrel {

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    if (MoveFileExW(WideFileName(from).c_str(), WideFileName(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = SystemErrorText(GetLastError());
    return false;
}

}  // namespace kestrel

namespace kestrel {

std::wstring WideName(const std::string& name) { return WideFileName(name); }

std::string Utf8Name(const std::wstring& name) {
    return text::Utf16ToUtf8(std::u16string(name.begin(), name.end()), text::OnInvalid::Replace);
}

}  // namespace kestrel
