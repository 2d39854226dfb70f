#include "platform/file_dialogs.h"

#include <windows.h>

#include <vector>

#include "platform/api_error.h"
#include "platform/common_dialogs.h"
#include "platform/dialog_owner.h"
#include "platform/wide_buffer.h"
#include "platform/wide_text.h"

namespace kestrel::platform {

// Turns "Text|*.txt" into "Text\0*.txt\0\0"; with a trailing "|" the result is the same.
std::string SystemFilter(const std::string& filter) {
    std::string out = filter;
    for (char& c : out)
        if (c == '|') c = '\0';
    // Two zero bytes end the list; a filter that already ends in "|" has one of them.
    if (out.empty() || out.back() != '\0') out.push_back('\0');
    out.push_back('\0');
    return out;
}

bool FileDialog::Execute() {
    const std::wstring filter = Widen(SystemFilter(Filter));
    const std::wstring initialDir = Widen(InitialDir), title = Widen(Title), defaultExt = Widen(DefaultExt);
    std::vector<wchar_t> file(32768, L'\0');
    CopyToWide(FileName, file.data(), file.size());

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = DialogOwner();
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(FilterIndex < 1 ? 1 : FilterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : initialDir.c_str();
    ofn.lpstrTitle = Title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : defaultExt.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
    if (!Options.ShowReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
    if (Options.ReadOnly) ofn.Flags |= OFN_READONLY;
    if (Options.OverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
    if (Options.FileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
    if (Options.PathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
    if (Options.NoChangeDir) ofn.Flags |= OFN_NOCHANGEDIR;
    if (Options.ShowHelp) ofn.Flags |= OFN_SHOWHELP;

    const BOOL chosen = save_ ? comdlg::GetSaveFileNameW(&ofn) : comdlg::GetOpenFileNameW(&ofn);
    if (!chosen) {
        if (const DWORD error = comdlg::CommDlgExtendedError())
            throw ApiFailure(save_ ? "GetSaveFileName" : "GetOpenFileName", error);
        return false;
    }
    FileName = FromWide(file.data(), file.size());
    FilterIndex = static_cast<int>(ofn.nFilterIndex);
    Options.ReadOnly = (ofn.Flags & OFN_READONLY) != 0;
    return true;
}

}  // namespace kestrel::platform
