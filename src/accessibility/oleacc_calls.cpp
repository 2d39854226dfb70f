/*
 * Forwards two accessibility calls to oleacc.dll, looking each function up by name on its first
 * use and turning a failed lookup into E_FAIL.
 */
#include "accessibility/oleacc_calls.h"

#include <exception>

#include "platform/system_library.h"

namespace kestrel::access {

namespace {
// The function `name` of oleacc, or null when it cannot be had.
template <typename Function>
Function* Oleacc(const char* name) {
    try {
        return platform::SystemFunction<Function>("oleacc.dll", name);
    } catch (const std::exception&) {
        return nullptr;
    }
}
}  // namespace

LRESULT LresultFromObject(REFIID iid, WPARAM flags, IUnknown* object) {
    // The static keeps the outcome of the first lookup, null included, so a failed load is not
    // tried again later in the run.
    static auto* const call = Oleacc<decltype(::LresultFromObject)>("LresultFromObject");
    return call ? call(iid, flags, object) : static_cast<LRESULT>(E_FAIL);
}

HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** object) {
    static auto* const call = Oleacc<decltype(::AccessibleObjectFromWindow)>("AccessibleObjectFromWindow");
    return call ? call(window, objectId, iid, object) : E_FAIL;
}

}  // namespace kestrel::access
