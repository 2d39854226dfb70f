// The IEnumVARIANT an accessible object hands out for its children, as a tear-off: each
// QueryInterface for it makes a new enumerator with its own position, holding a reference to the
// object, and answers every other interface as the object does (so that the object keeps one
// identity). Children come out as the object's get_accChild gives them: the IDispatch of a child
// that is an object of its own (VT_DISPATCH), else the child id (VT_I4).
#pragma once

#include <windows.h>
#include <oleacc.h>

#include "accessibility/com_ptr.h"

namespace kestrel::access {

class ChildEnumerator final : public IEnumVARIANT {
public:
    // A new enumerator of `object`'s children from `position` (0 for the first), with one
    // reference, the caller's.
    static ChildEnumerator* Make(IAccessible& object, ULONG position = 0);

    ChildEnumerator(const ChildEnumerator&) = delete;
    ChildEnumerator& operator=(const ChildEnumerator&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // Fills up to `count` VARIANTs; S_FALSE when fewer were left. The count of children is asked
    // at each call, so children that come or go are seen; an object whose window is gone fails
    // with its CO_E_OBJNOTCONNECTED.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override;

private:
    ChildEnumerator(IAccessible& object, ULONG position);
    ~ChildEnumerator() = default;

    LONG references_ = 1;
    ComPtr<IAccessible> object_;
    ULONG position_;
};

}  // namespace kestrel::access
