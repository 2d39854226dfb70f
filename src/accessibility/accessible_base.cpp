/*
 * Carries a client's COM call on an accessible object to the virtual that the derived class
 * supplies. Calls with a child id go through Resolve, which checks the connection and has Find
 * look the id up, and then, mostly by way of Answer, either to another object that owns the id or
 * to this object's own virtual. Calls without an id test Connected themselves before asking the
 * derived object. Outputs are cleared before either step, so a failing call leaves nothing stale
 * in them. The free functions at the end convert texts, child ids and navigation steps between the
 * framework's types and COM's.
 */
#include "accessibility/accessible_base.h"

#include <new>
#include <utility>

#include "accessibility/child_enumerator.h"

namespace kestrel::access {
namespace {

// The count behind LiveObjects: the constructor raises it and the destructor lowers it. Copying is
// deleted, so no object comes into being uncounted.
int& Live() {
    static int live = 0;
    return live;
}

}  // namespace

AccessibleBase::AccessibleBase(std::weak_ptr<const bool> life) : life_(std::move(life)) { ++Live(); }
AccessibleBase::~AccessibleBase() { --Live(); }

int AccessibleBase::LiveObjects() { return Live(); }

// IUnknown and IDispatch

HRESULT AccessibleBase::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer serves all
    // three and a client comparing IUnknown pointers sees one identity.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    // The reference returned here is the enumerator's own, so this object's AddRef is not called
    // for the client; the enumerator's constructor takes its own hold on the object.
    if (IsEqualIID(iid, IID_IEnumVARIANT)) {
        // A new enumerator of the children each time, from the first.
        *object = ChildEnumerator::Make(*this);
        return *object ? S_OK : E_OUTOFMEMORY;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleBase::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG AccessibleBase::Release() {
    // The count is kept in a local because references_ no longer exists after `delete this`.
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

// Child ids

HRESULT AccessibleBase::Find(long id, Child& child) const {
    // Owner stays empty here, which makes Answer use this object's own virtuals. With three
    // children the ids 0 (CHILDID_SELF) to 3 pass; 4 is refused, and so is the -1 that ChildIdOf
    // gives for an unsupported VARIANT.
    child.Id = id;
    if (id == CHILDID_SELF || (id >= 1 && id <= ChildCount())) return S_OK;
    return E_INVALIDARG;
}

// The connection is tested first because Find may ask the derived object for its ChildCount, which
// it answers only while its window is there.
HRESULT AccessibleBase::Resolve(const VARIANT& child, Child& found) const {
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    return Find(ChildIdOf(child), found);
}

// At most one of the two callables runs, and neither does when Resolve fails, so callers must
// clear their outputs beforehand. `forward` gets the owner's id for the child, not the one the
// client passed, since the two objects number their children separately.
template <typename Forward, typename Own>
HRESULT AccessibleBase::Answer(const VARIANT& child, Forward forward, Own own) {
    Child found;
    const HRESULT hr = Resolve(child, found);
    if (FAILED(hr)) return hr;
    if (found.Owner) return forward(*found.Owner, IdVariant(found.OwnerId));
    return own(found.Id);
}

// Both getters are pointers to virtual members, so calling through them dispatches on the object:
// &AccessibleBase::Name reaches the derived class's override.
HRESULT AccessibleBase::AnswerText(const VARIANT& child, BSTR* out, TextGetter forward, OwnText own) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return Answer(
        child, [&](IAccessible& owner, VARIANT id) { return (owner.*forward)(id, out); },
        [&](long id) { return ReturnText((this->*own)(id), out); });
}

HRESULT AccessibleBase::AnswerInt(const VARIANT& child, VARIANT* out, IntGetter forward, OwnInt own) {
    if (!out) return E_POINTER;
    // VariantInit, not VariantClear: an out-parameter may arrive uninitialised, and clearing it
    // could free a garbage pointer.
    VariantInit(out);
    return Answer(
        child, [&](IAccessible& owner, VARIANT id) { return (owner.*forward)(id, out); },
        [&](long id) {
            SetInt(out, (this->*own)(id));
            return S_OK;
        });
}

// IAccessible

HRESULT AccessibleBase::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    return Connected() ? Parent(parent) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleBase::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    *count = 0;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    *count = ChildCount();
    return S_OK;
}

HRESULT AccessibleBase::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // For an id with an owner the question is put to that owner, so an OwnerId of CHILDID_SELF
    // asks it for the owner object itself.
    return Answer(
        child, [&](IAccessible& owner, VARIANT id) { return owner.get_accChild(id, object); },
        [&](long id) {
            // Going through QueryInterface adds the reference that the client has to release.
            if (id == CHILDID_SELF) return QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object));
            return S_FALSE;  // the other children are simple elements of this object
        });
}

HRESULT AccessibleBase::get_accName(VARIANT child, BSTR* name) {
    return AnswerText(child, name, &IAccessible::get_accName, &AccessibleBase::Name);
}

HRESULT AccessibleBase::get_accValue(VARIANT child, BSTR* value) {
    // AnswerText does not fit here, because having no value differs from having an empty one:
    // nullopt gives DISP_E_MEMBERNOTFOUND, while an empty string gives S_FALSE from ReturnText.
    if (!value) return E_POINTER;
    *value = nullptr;
    return Answer(
        child, [&](IAccessible& owner, VARIANT id) { return owner.get_accValue(id, value); },
        [&](long id) {
            const std::optional<std::string> text = Value(id);
            return text ? ReturnText(*text, value) : DISP_E_MEMBERNOTFOUND;
        });
}

HRESULT AccessibleBase::get_accDescription(VARIANT child, BSTR* description) {
    return AnswerText(child, description, &IAccessible::get_accDescription, &AccessibleBase::Description);
}

HRESULT AccessibleBase::get_accRole(VARIANT child, VARIANT* role) {
    return AnswerInt(child, role, &IAccessible::get_accRole, &AccessibleBase::Role);
}

HRESULT AccessibleBase::get_accState(VARIANT child, VARIANT* state) {
    return AnswerInt(child, state, &IAccessible::get_accState, &AccessibleBase::State);
}

HRESULT AccessibleBase::get_accHelp(VARIANT child, BSTR* help) {
    return AnswerText(child, help, &IAccessible::get_accHelp, &AccessibleBase::Help);
}

HRESULT AccessibleBase::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    // Unlike the other outputs, these two may each be null, so they are cleared only where present
    // and passed on to an owner as they came.
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return Answer(
        child, [&](IAccessible& owner, VARIANT id) { return owner.get_accHelpTopic(file, id, topic); },
        [](long) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT AccessibleBase::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return AnswerText(child, shortcut, &IAccessible::get_accKeyboardShortcut, &AccessibleBase::KeyboardShortcut);
}

HRESULT AccessibleBase::get_accFocus(VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    return Connected() ? Focus(child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleBase::get_accSelection(VARIANT* children) {
    if (!children) return E_POINTER;
    VariantInit(children);
    return Connected() ? Selection(children) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleBase::get_accDefaultAction(VARIANT child, BSTR* action) {
    return AnswerText(child, action, &IAccessible::get_accDefaultAction, &AccessibleBase::DefaultAction);
}

HRESULT AccessibleBase::accSelect(long flags, VARIANT child) {
    return Answer(
        child, [&](IAccessible& owner, VARIANT id) { return owner.accSelect(flags, id); },
        [&](long id) { return Select(id, flags); });
}

HRESULT AccessibleBase::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    // All four pointers are checked before any is written.
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    return Answer(
        child, [&](IAccessible& owner, VARIANT id) { return owner.accLocation(left, top, width, height, id); },
        [&](long id) {
            RECT r;
            // Without a rectangle the outputs keep their zeros. With one, the edges become a size:
            // left 100 and right 160 give a width of 60.
            if (!Location(id, r)) return S_FALSE;
            *left = r.left;
            *top = r.top;
            *width = r.right - r.left;
            *height = r.bottom - r.top;
            return S_OK;
        });
}

HRESULT AccessibleBase::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    VariantInit(end);
    // Answer is not used because the step needs both the id and its owner. An id within 1..count
    // is walked among this object's children even when another object answers for it.
    Child found;
    const HRESULT hr = Resolve(start, found);
    if (FAILED(hr)) return hr;
    const long count = ChildCount();
    // An id past this object's own children that another object answers for is walked among
    // that object's children, and the step ends on an id of ours again.
    if (found.Owner && (found.Id < 1 || found.Id > count)) {
        const HRESULT moved = found.Owner->accNavigate(direction, IdVariant(found.OwnerId), end);
        // Only a child id needs translating: with an OwnerOffset of 10 the owner's child 3 becomes
        // 13 here. An object returned in `end` stands for itself and passes through unchanged.
        if (moved == S_OK && end->vt == VT_I4) end->lVal += found.OwnerOffset;
        return moved;
    }
    return NavigateAmong(direction, found.Id, count, end);
}

HRESULT AccessibleBase::accHitTest(long x, long y, VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    return Connected() ? HitTest(POINT{x, y}, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleBase::accDoDefaultAction(VARIANT child) {
    return Answer(
        child, [&](IAccessible& owner, VARIANT id) { return owner.accDoDefaultAction(id); },
        [&](long id) { return DoDefaultAction(id); });
}

// Nothing here can be renamed or set by a client; the id is only checked.
HRESULT AccessibleBase::put_accName(VARIANT child, BSTR) {
    Child found;
    const HRESULT hr = Resolve(child, found);
    return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleBase::put_accValue(VARIANT child, BSTR value) { return put_accName(child, value); }

// Helpers

HRESULT ReturnText(const std::string& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An empty text must leave before the conversion: MultiByteToWideChar fails on a length of 0,
    // which would be reported as E_FAIL.
    if (text.empty()) return S_FALSE;
    // The framework's texts are UTF-8.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return E_FAIL;
    // SysAllocStringLen adds the terminator itself, so `length` counts only the text. The client
    // owns the string and frees it with SysFreeString.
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

// The children form one line, so next, right and down are the same step, as are previous, left and
// up. `end` is written only on S_OK; the callers have already initialised it.
HRESULT NavigateAmong(long direction, long id, long count, VARIANT* end) {
    long to = 0;
    switch (direction) {
        case NAVDIR_FIRSTCHILD:
        case NAVDIR_LASTCHILD:
            // A child here is a simple element without children of its own, so first and last
            // child make sense only from the object itself.
            if (id != CHILDID_SELF) return E_INVALIDARG;
            to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
            break;
        case NAVDIR_NEXT:
        case NAVDIR_RIGHT:
        case NAVDIR_DOWN:
            if (id == CHILDID_SELF) return S_FALSE;
            to = id + 1;
            break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_LEFT:
        case NAVDIR_UP:
            if (id == CHILDID_SELF) return S_FALSE;
            to = id - 1;
            break;
        default:
            return E_INVALIDARG;
    }
    // This one test covers both ends and the childless object: from child 3 of 3, next gives 4;
    // with no children, the first child gives 1 and the last gives 0. All end in S_FALSE.
    if (to < 1 || to > count) return S_FALSE;
    SetInt(end, to);
    return S_OK;
}

}  // namespace kestrel::access
