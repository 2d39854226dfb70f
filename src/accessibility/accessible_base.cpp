#include "accessibility/accessible_base.h"

#include <new>

namespace kestrel::access {
namespace {

int& Live() {
    static int live = 0;
    return live;
}

}  // namespace

AccessibleBase::AccessibleBase() { ++Live(); }
AccessibleBase::~AccessibleBase() { --Live(); }

int AccessibleBase::LiveObjects() { return Live(); }

HRESULT AccessibleBase::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleBase::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG AccessibleBase::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT AccessibleBase::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}
HRESULT AccessibleBase::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT AccessibleBase::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT AccessibleBase::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT ReturnText(const std::string& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    // The framework's texts are UTF-8.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return E_FAIL;
    BSTR s = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (!s) return E_OUTOFMEMORY;
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), s, length);
    *out = s;
    return S_OK;
}

long ChildIdOf(const VARIANT& child) {
    if (child.vt == VT_EMPTY) return CHILDID_SELF;
    if (child.vt == VT_I4) return child.lVal;
    return -1;
}

}  // namespace kestrel::access
