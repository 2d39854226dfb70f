#include <windows.h>

#include "model/file_io.h"
#include "model/win/system_error.h"

namespace kestrel {

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    if (MoveFileExW(WideFileName(from).c_str(), WideFileName(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = SystemErrorText(GetLastError());
    return false;
}

}  // namespace kestrel
