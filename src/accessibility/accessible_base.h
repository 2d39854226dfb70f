// The IUnknown and IDispatch halves of our accessible objects, their reference count and the
// count of objects alive; the IAccessible methods are the derived classes'.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

namespace kestrel::access {

class AccessibleBase : public IAccessible {
public:
    AccessibleBase(const AccessibleBase&) = delete;
    AccessibleBase& operator=(const AccessibleBase&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: clients of accessible objects call the vtable; there is no type information.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    // Objects of ours alive in this process, to check that references are balanced.
    static int LiveObjects();

protected:
    AccessibleBase();  // with one reference, the creator's
    virtual ~AccessibleBase();

private:
    LONG references_ = 1;
};

// Helpers of the IAccessible implementations.
// A newly allocated BSTR of an ANSI text in `out`; S_FALSE with none for an empty text.
HRESULT ReturnText(const std::string& text, BSTR* out);
// The child id a VARIANT names (VT_I4 or VT_EMPTY, which is the object itself); -1 when it names none.
long ChildIdOf(const VARIANT& child);
inline void SetInt(VARIANT* v, long value) {
    VariantInit(v);
    v->vt = VT_I4;
    v->lVal = value;
}

}  // namespace kestrel::access
