/*
 * Walks an accessible object's children for COM clients, handing each out as an object where it
 * has one and as a child id otherwise. position_ counts the children already passed, so the next
 * one has the id position_ + 1. Next and Skip ask for the child count afresh on each call and so
 * follow children that come or go in between.
 */
#include "accessibility/child_enumerator.h"

#include <new>

#include "accessibility/accessible_base.h"

namespace kestrel::access {

// The nothrow form returns null when memory runs out, which the callers turn into E_OUTOFMEMORY
// instead of letting an exception cross the COM boundary.
ChildEnumerator* ChildEnumerator::Make(IAccessible& object, ULONG position) {
    return new (std::nothrow) ChildEnumerator(object, position);
}

// The AddRef supplies the reference that object_ then holds, keeping the object alive as long as
// its enumerator.
ChildEnumerator::ChildEnumerator(IAccessible& object, ULONG position) : position_(position) {
    object.AddRef();
    object_ = ComPtr<IAccessible>::Adopt(&object);
}

HRESULT ChildEnumerator::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IEnumVARIANT)) {
        *out = static_cast<IEnumVARIANT*>(this);
        AddRef();
        return S_OK;
    }
    return object_->QueryInterface(iid, out);
}

ULONG ChildEnumerator::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG ChildEnumerator::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT ChildEnumerator::Next(ULONG count, VARIANT* out, ULONG* fetched) {
    if (fetched) *fetched = 0;
    if (!out) return E_POINTER;
    if (count > 1 && !fetched) return E_INVALIDARG;  // the caller could not tell how many came
    // Every slot is emptied before anything below can fail, so the caller never finds garbage in
    // one that was not filled.
    for (ULONG i = 0; i < count; ++i) VariantInit(&out[i]);
    long children = 0;
    if (const HRESULT hr = object_->get_accChildCount(&children); FAILED(hr)) return hr;
    ULONG done = 0;
    while (done < count && position_ < static_cast<ULONG>(children)) {
        const long id = static_cast<long>(position_) + 1;
        VARIANT child = IdVariant(id);
        IDispatch* dispatch = nullptr;
        const HRESULT hr = object_->get_accChild(child, &dispatch);
        if (FAILED(hr)) {
            // Gives back the references already placed in earlier slots; `fetched` still says 0.
            for (ULONG i = 0; i < done; ++i) VariantClear(&out[i]);
            return hr;
        }
        if (hr == S_OK && dispatch) {
            // The reference from get_accChild passes to the VARIANT, and the caller releases it
            // with VariantClear.
            out[done].vt = VT_DISPATCH;
            out[done].pdispVal = dispatch;
        } else {
            SetInt(&out[done], id);
        }
        ++done;
        ++position_;
    }
    if (fetched) *fetched = done;
    return done == count ? S_OK : S_FALSE;
}

HRESULT ChildEnumerator::Skip(ULONG count) {
    long children = 0;
    if (const HRESULT hr = object_->get_accChildCount(&children); FAILED(hr)) return hr;
    // The test keeps the unsigned subtraction from wrapping when children have gone and position_
    // lies past the end. With 5 children and position_ 3, skipping 4 moves by 2 and returns
    // S_FALSE.
    const ULONG left = position_ < static_cast<ULONG>(children) ? static_cast<ULONG>(children) - position_ : 0;
    position_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
}

HRESULT ChildEnumerator::Reset() {
    position_ = 0;
    return S_OK;
}

HRESULT ChildEnumerator::Clone(IEnumVARIANT** out) {
    if (!out) return E_POINTER;
    *out = Make(*object_, position_);
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace kestrel::access
