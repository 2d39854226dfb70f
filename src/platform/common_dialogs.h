// The system's common dialogs, called through comdlg32 loaded when a dialog is first shown: the
// library brings the shell and the print spooler with it, which a program needs no sooner.
#pragma once

#include <windows.h>
#include <commdlg.h>

namespace kestrel::platform::comdlg {

// As the system functions of the same names; each raises ApiFailure when comdlg32 cannot be
// loaded.
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);
BOOL ChooseFontW(CHOOSEFONTW* cf);
BOOL PrintDlgW(PRINTDLGW* pd);
DWORD CommDlgExtendedError();

}  // namespace kestrel::platform::comdlg
