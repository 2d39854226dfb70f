#include "platform/common_dialogs.h"

#include "platform/system_library.h"

namespace kestrel::platform::comdlg {

namespace {
// `Function` comes from decltype, which only names the system function and so links no import of
// it.
template <typename Function>
Function* Comdlg(const char* name) {
    return SystemFunction<Function>("comdlg32.dll", name);
}
}  // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) {
    static auto* const call = Comdlg<decltype(::GetOpenFileNameW)>("GetOpenFileNameW");
    return call(ofn);
}

BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) {
    static auto* const call = Comdlg<decltype(::GetSaveFileNameW)>("GetSaveFileNameW");
    return call(ofn);
}

BOOL ChooseFontW(CHOOSEFONTW* cf) {
    static auto* const call = Comdlg<decltype(::ChooseFontW)>("ChooseFontW");
    return call(cf);
}

BOOL PrintDlgW(PRINTDLGW* pd) {
    static auto* const call = Comdlg<decltype(::PrintDlgW)>("PrintDlgW");
    return call(pd);
}

DWORD CommDlgExtendedError() {
    static auto* const call = Comdlg<decltype(::CommDlgExtendedError)>("CommDlgExtendedError");
    return call();
}

}  // namespace kestrel::platform::comdlg
