#include "accessibility/window_objects.h"

#include <oleacc.h>

#include "accessibility/dock_area_object.h"
#include "accessibility/oleacc_calls.h"
#include "accessibility/toolbar_object.h"
#include "dock/dock_area.h"
#include "toolbar/toolbar_window.h"

namespace kestrel::access {
namespace {

// The user-interface thread's COM apartment, entered on the first request for an object when
// the program has not entered one itself (marshalling the object needs it); left at exit.
class Apartment {
public:
    static void Ensure() { static Apartment apartment; }
    ~Apartment() {
        if (entered_) CoUninitialize();
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

private:
    Apartment() {
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        entered_ = hr == S_OK || hr == S_FALSE;  // S_FALSE: entered before, still counted
    }
    bool entered_ = false;
};

bool IsClientRequest(LPARAM objectId) {
    return static_cast<LONG>(static_cast<DWORD>(objectId)) == static_cast<LONG>(OBJID_CLIENT);
}

// The result of WM_GETOBJECT for `object`; false when it cannot be handed out.
bool Answer(IAccessible* object, WPARAM flags, LRESULT& result) {
    Apartment::Ensure();
    const LRESULT answer = access::LresultFromObject(IID_IAccessible, flags, object);
    if (FAILED(static_cast<HRESULT>(answer))) return false;
    result = answer;
    return true;
}

}  // namespace

bool AnswerGetObject(TfrmTB& window, WPARAM flags, LPARAM objectId, LRESULT& result) {
    if (!IsClientRequest(objectId) || window.Destroying() || !window.Toolbar()) return false;
    const ComPtr<ToolbarObject> object = ToolbarObject::Create(window);
    return Answer(object.get(), flags, result);
}

bool AnswerGetObject(TToolbarDockArea& area, WPARAM flags, LPARAM objectId, LRESULT& result) {
    if (!IsClientRequest(objectId)) return false;
    const ComPtr<DockAreaObject> object = DockAreaObject::Create(area);
    return Answer(object.get(), flags, result);
}

}  // namespace kestrel::access
