// The COM side that our accessible objects share. It answers IUnknown, IDispatch and
// IEnumVARIANT (a ChildEnumerator of its children), counts
// references and the objects alive, and implements every IAccessible method as the same steps:
// refuse a missing out-parameter, clear the outputs, fail with CO_E_OBJNOTCONNECTED once the
// window the object speaks for is gone, and E_INVALIDARG for a child id that names nothing; pass
// an id another object answers for on to that object; and only then ask the derived object what
// it says about its own window. The derived objects hold only that.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <memory>
#include <optional>
#include <string>

#include "accessibility/com_ptr.h"

namespace kestrel::access {

class AccessibleBase : public IAccessible {
public:
    AccessibleBase(const AccessibleBase&) = delete;
    AccessibleBase& operator=(const AccessibleBase&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) final;
    ULONG STDMETHODCALLTYPE AddRef() final;
    ULONG STDMETHODCALLTYPE Release() final;

    // IDispatch: clients of accessible objects call the vtable; there is no type information.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) final;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) final;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) final;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) final;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) final;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) final;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) final;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) final;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) final;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) final;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) final;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) final;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) final;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) final;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) final;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) final;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) final;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) final;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) final;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) final;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) final;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) final;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) final;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) final;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) final;

    // Objects of ours alive in this process, to check that references are balanced.
    static int LiveObjects();

protected:
    // What a child id names, as Find has it.
    struct Child {
        long Id = CHILDID_SELF;  // as asked: CHILDID_SELF for the object itself
        // Another object that answers for the id, asked with OwnerId; none when this one does.
        ComPtr<IAccessible> Owner;
        long OwnerId = CHILDID_SELF;
        long OwnerOffset = 0;  // the owner's child id n is OwnerOffset + n here
    };

    // With one reference, the creator's. `life` is the window's token: once it has expired the
    // object is disconnected.
    explicit AccessibleBase(std::weak_ptr<const bool> life);
    virtual ~AccessibleBase();

    // What the derived object says about its window. Each is asked only while the object is
    // connected; those with an id, only with one that Find accepted and no other object answers for.

    // False once the window is gone (or going): every method then fails with CO_E_OBJNOTCONNECTED.
    virtual bool Connected() const { return !life_.expired(); }
    // What `id` names: S_OK with `child` filled, E_INVALIDARG when it names nothing. By default
    // the object itself and its children 1..ChildCount(), all answered here.
    virtual HRESULT Find(long id, Child& child) const;
    virtual long ChildCount() const = 0;
    // The container: S_OK with `parent` set, S_FALSE without one.
    virtual HRESULT Parent(IDispatch** parent) const = 0;
    // Texts: empty for none (S_FALSE).
    virtual std::string Name(long id) const = 0;
    virtual std::string Description(long) const { return {}; }
    virtual std::string Help(long) const { return {}; }
    virtual std::string KeyboardShortcut(long) const { return {}; }
    virtual std::string DefaultAction(long) const { return {}; }
    // None where the element has no value at all (DISP_E_MEMBERNOTFOUND).
    virtual std::optional<std::string> Value(long) const { return std::nullopt; }
    virtual long Role(long id) const = 0;
    virtual long State(long id) const = 0;
    // The rectangle on the screen; false where it has none to show (S_FALSE).
    virtual bool Location(long id, RECT& screen) const = 0;
    // The child with the keyboard focus, or S_FALSE for none.
    virtual HRESULT Focus(VARIANT* child) const = 0;
    virtual HRESULT Selection(VARIANT*) const { return S_FALSE; }
    // What lies at a point of the screen: S_FALSE outside the object.
    virtual HRESULT HitTest(POINT screen, VARIANT* child) const = 0;
    virtual HRESULT Select(long /*id*/, long /*flags*/) { return E_INVALIDARG; }
    virtual HRESULT DoDefaultAction(long) { return DISP_E_MEMBERNOTFOUND; }

private:
    using TextGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
    using OwnText = std::string (AccessibleBase::*)(long) const;
    using IntGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, VARIANT*);
    using OwnInt = long (AccessibleBase::*)(long) const;

    // CO_E_OBJNOTCONNECTED when disconnected, else what Find says about the id `child` holds.
    HRESULT Resolve(const VARIANT& child, Child& found) const;
    // The steps every method with a child id takes: the owner's `forward(owner, ownerId)` for an
    // id another object answers for, else `own(id)`.
    template <typename Forward, typename Own>
    HRESULT Answer(const VARIANT& child, Forward forward, Own own);
    HRESULT AnswerText(const VARIANT& child, BSTR* out, TextGetter forward, OwnText own);
    HRESULT AnswerInt(const VARIANT& child, VARIANT* out, IntGetter forward, OwnInt own);

    LONG references_ = 1;
    std::weak_ptr<const bool> life_;  // the window's; the object never owns the window
};

// Helpers of the accessible objects.
// A newly allocated BSTR of an ANSI text in `out`; S_FALSE with none for an empty text.
HRESULT ReturnText(const std::string& text, BSTR* out);
// The child id a VARIANT names (VT_I4 or VT_EMPTY, which is the object itself); -1 when it names none.
long ChildIdOf(const VARIANT& child);
inline void SetInt(VARIANT* v, long value) {
    VariantInit(v);
    v->vt = VT_I4;
    v->lVal = value;
}
// A child id as the VARIANT the IAccessible methods take.
inline VARIANT IdVariant(long id) {
    VARIANT v;
    SetInt(&v, id);
    return v;
}
// Navigation among children 1..count from `id` (CHILDID_SELF: the object itself, whose first and
// last child it reaches; its siblings are its parent's to give).
HRESULT NavigateAmong(long direction, long id, long count, VARIANT* end);

}  // namespace kestrel::access
