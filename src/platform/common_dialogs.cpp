/*
 * Forwards each dialog call to the function of the same name in comdlg32.dll, found at run time,
 * and keeps the pointer in a static local for later calls.
 */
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

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) {
    // If the lookup raises, the static stays uninitialised and the next call tries again.
    static auto* const call = Comdlg<decltype(::GetOpenFileNameA)>("GetOpenFileNameA");
    return call(ofn);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) {
    static auto* const call = Comdlg<decltype(::GetSaveFileNameA)>("GetSaveFileNameA");
    return call(ofn);
}

BOOL ChooseFontA(CHOOSEFONTA* cf) {
    static auto* const call = Comdlg<decltype(::ChooseFontA)>("ChooseFontA");
    return call(cf);
}

BOOL PrintDlgA(PRINTDLGA* pd) {
    static auto* const call = Comdlg<decltype(::PrintDlgA)>("PrintDlgA");
    return call(pd);
}

DWORD CommDlgExtendedError() {
    static auto* const call = Comdlg<decltype(::CommDlgExtendedError)>("CommDlgExtendedError");
    return call();
}

}  // namespace kestrel::platform::comdlg
