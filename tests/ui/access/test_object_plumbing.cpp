// What every accessible object answers whatever window it speaks for: the argument checks, the
// ids a dock area passes on to its toolbars, the listing of children as clients do it, and the
// lifetime of an object that a client holds while its window goes and the program goes on.
#include <windows.h>
#include <oleacc.h>

#include <functional>

#include "access_fixture.h"
#include "accessibility/dock_area_object.h"

namespace kestrel::test {
namespace {

using Call = std::function<HRESULT(IAccessible&)>;
struct CallCase {
    const char* name;
    Call call;
};

// Every method of IAccessible, each asked about `id` (or the object itself where it takes no id).
std::vector<CallCase> EveryCall(long id) {
    return {
        {"parent", [](IAccessible& a) { ComPtr<IDispatch> p; return a.get_accParent(p.Receive()); }},
        {"child count", [](IAccessible& a) { long n; return a.get_accChildCount(&n); }},
        {"child", [id](IAccessible& a) { ComPtr<IDispatch> c; return a.get_accChild(ChildId(id), c.Receive()); }},
        {"name", [id](IAccessible& a) { Text t; return a.get_accName(ChildId(id), t.Receive()); }},
        {"value", [id](IAccessible& a) { Text t; return a.get_accValue(ChildId(id), t.Receive()); }},
        {"description", [id](IAccessible& a) { Text t; return a.get_accDescription(ChildId(id), t.Receive()); }},
        {"role", [id](IAccessible& a) { VARIANT v; return a.get_accRole(ChildId(id), &v); }},
        {"state", [id](IAccessible& a) { VARIANT v; return a.get_accState(ChildId(id), &v); }},
        {"help", [id](IAccessible& a) { Text t; return a.get_accHelp(ChildId(id), t.Receive()); }},
        {"help topic", [id](IAccessible& a) { Text f; long topic; return a.get_accHelpTopic(f.Receive(), ChildId(id), &topic); }},
        {"shortcut", [id](IAccessible& a) { Text t; return a.get_accKeyboardShortcut(ChildId(id), t.Receive()); }},
        {"focus", [](IAccessible& a) { VARIANT v; return a.get_accFocus(&v); }},
        {"selection", [](IAccessible& a) { VARIANT v; return a.get_accSelection(&v); }},
        {"default action", [id](IAccessible& a) { Text t; return a.get_accDefaultAction(ChildId(id), t.Receive()); }},
        {"select", [id](IAccessible& a) { return a.accSelect(SELFLAG_TAKEFOCUS, ChildId(id)); }},
        {"location", [id](IAccessible& a) { long x, y, w, h; return a.accLocation(&x, &y, &w, &h, ChildId(id)); }},
        {"navigate", [id](IAccessible& a) { VARIANT v; return a.accNavigate(NAVDIR_NEXT, ChildId(id), &v); }},
        {"hit test", [](IAccessible& a) { VARIANT v; return a.accHitTest(10, 10, &v); }},
        {"do default action", [id](IAccessible& a) { return a.accDoDefaultAction(ChildId(id)); }},
        {"put name", [id](IAccessible& a) { return a.put_accName(ChildId(id), nullptr); }},
        {"put value", [id](IAccessible& a) { return a.put_accValue(ChildId(id), nullptr); }},
    };
}

// Every method with an out-parameter, given none.
std::vector<CallCase> NullOutCalls() {
    const VARIANT self = ChildId(CHILDID_SELF);
    return {
        {"parent", [](IAccessible& a) { return a.get_accParent(nullptr); }},
        {"child count", [](IAccessible& a) { return a.get_accChildCount(nullptr); }},
        {"child", [self](IAccessible& a) { return a.get_accChild(self, nullptr); }},
        {"name", [self](IAccessible& a) { return a.get_accName(self, nullptr); }},
        {"value", [self](IAccessible& a) { return a.get_accValue(self, nullptr); }},
        {"description", [self](IAccessible& a) { return a.get_accDescription(self, nullptr); }},
        {"role", [self](IAccessible& a) { return a.get_accRole(self, nullptr); }},
        {"state", [self](IAccessible& a) { return a.get_accState(self, nullptr); }},
        {"help", [self](IAccessible& a) { return a.get_accHelp(self, nullptr); }},
        {"shortcut", [self](IAccessible& a) { return a.get_accKeyboardShortcut(self, nullptr); }},
        {"focus", [](IAccessible& a) { return a.get_accFocus(nullptr); }},
        {"selection", [](IAccessible& a) { return a.get_accSelection(nullptr); }},
        {"default action", [self](IAccessible& a) { return a.get_accDefaultAction(self, nullptr); }},
        {"location", [self](IAccessible& a) {
             long x, y, w;
             return a.accLocation(&x, &y, &w, nullptr, self);
         }},
        {"navigate", [self](IAccessible& a) { return a.accNavigate(NAVDIR_FIRSTCHILD, self, nullptr); }},
        {"hit test", [](IAccessible& a) { return a.accHitTest(10, 10, nullptr); }},
    };
}

class Plumbing : public AccessibilityTest {
protected:
    // The Formatting and File bars docked in the top area; the position of Formatting there.
    long DockTwo() {
        tbm->DockToolbar("Formatting", form->daTop);
        tbm->DockToolbar("File", form->daTop);
        SettleInput();
        const auto& list = form->daTop->DockedToolbars;
        const auto at = std::find(list.begin(), list.end(), tbm->Toolbars.Find("Formatting"));
        EXPECT_NE(at, list.end());
        return static_cast<long>(at - list.begin() + 1);
    }
    // With Formatting docked in the top area: the objects of a floating toolbar, the menu bar,
    // the docked toolbar and the area.
    std::vector<std::pair<const char*, ComPtr<IAccessible>>> OneOfEach() {
        tbm->DockToolbar("Formatting", form->daTop);
        SettleInput();
        return {{"floating toolbar", ObjectOf("File")},
                {"menu bar", ObjectOf("Menu Bar")},
                {"docked toolbar", ObjectOf("Formatting")},
                {"dock area", FromWindow(form->daTop->Handle())}};
    }
};

// An out-parameter that is missing is refused before anything else is looked at, alive or not.
TEST_F(Plumbing, MissingOutParametersAreRefusedAliveOrGone) {
    const auto objects = OneOfEach();
    for (bool gone : {false, true}) {
        if (gone) {
            form.reset();
            SettleInput();
        }
        for (const auto& [what, object] : objects) {
            ASSERT_TRUE(object) << what;
            for (const CallCase& c : NullOutCalls())
                EXPECT_EQ(c.call(*object), E_POINTER) << what << (gone ? " (gone): " : ": ") << c.name;
        }
    }
}

// Once the window is gone, every method fails with "not connected" while IUnknown and IDispatch
// go on working, and the client's references still count down to the object's end.
TEST_F(Plumbing, AnObjectOutlivingItsWindowAnswersNotConnectedToEveryMethod) {
    auto objects = OneOfEach();
    const int live = access::AccessibleBase::LiveObjects();
    form.reset();
    SettleInput();
    EXPECT_EQ(access::AccessibleBase::LiveObjects(), live) << "the clients' references keep the objects";
    for (const auto& [what, object] : objects) {
        ASSERT_TRUE(object) << what;
        for (long id : {static_cast<long>(CHILDID_SELF), 1L, 2L})
            for (const CallCase& c : EveryCall(id))
                EXPECT_EQ(c.call(*object), CO_E_OBJNOTCONNECTED) << what << " id " << id << ": " << c.name;
        ComPtr<IDispatch> dispatch;
        EXPECT_EQ(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Receive())), S_OK) << what;
        UINT typeInfos = 7;
        EXPECT_EQ(dispatch->GetTypeInfoCount(&typeInfos), S_OK) << what;
        EXPECT_EQ(typeInfos, 0u) << what;
        const ULONG held = object->AddRef();
        EXPECT_GE(held, 3u) << what << ": the client's, the dispatch one's and this one";
        EXPECT_EQ(object->Release(), held - 1) << what;
    }
    objects.clear();
    EXPECT_EQ(access::AccessibleBase::LiveObjects(), live - 4);
}

// The program goes on after the windows an object spoke for are gone and new ones are made for
// the same toolbars: the old objects stay disconnected rather than speak for the new windows,
// and new objects speak for them.
TEST_F(Plumbing, ObjectsOfReplacedWindowsStayDisconnected) {
    const long formatting = DockTwo();
    ComPtr<IAccessible> file = ObjectOf("File");
    ComPtr<IAccessible> docked = ObjectOf("Formatting");
    ComPtr<IAccessible> floating = ObjectOf("File Menu");
    ComPtr<IAccessible> area = FromWindow(form->daTop->Handle());
    ASSERT_TRUE(file && docked && floating && area);
    const long areaChildren = Count(*area);
    ASSERT_EQ(Name(*area, access::DockAreaObject::CommandChildId(formatting, 5)), "Bold");

    tbm->Revert();  // every toolbar window freed and made again, the docked ones back in their areas
    SettleInput();
    ASSERT_NE(WindowOf(*tbm, "File"), nullptr);
    ASSERT_TRUE(tbm->Toolbars.Find("Formatting")->Docked);

    for (const auto& [what, object] : {std::pair<const char*, IAccessible*>{"File", file.get()},
                                       {"Formatting", docked.get()},
                                       {"File Menu", floating.get()}}) {
        long count = -1;
        EXPECT_EQ(object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED) << what;
        Text name;
        EXPECT_EQ(object->get_accName(ChildId(CHILDID_SELF), name.Receive()), CO_E_OBJNOTCONNECTED) << what;
        VARIANT state;
        EXPECT_EQ(object->get_accState(ChildId(1), &state), CO_E_OBJNOTCONNECTED) << what;
    }
    // The area lived on: it speaks for the toolbars docked in it now.
    ASSERT_EQ(Count(*area), areaChildren);
    const auto& list = form->daTop->DockedToolbars;
    const long now = static_cast<long>(std::find(list.begin(), list.end(), tbm->Toolbars.Find("Formatting")) - list.begin() + 1);
    EXPECT_EQ(Name(*area, access::DockAreaObject::CommandChildId(now, 5)), "Bold");
    ComPtr<IAccessible> fresh = ObjectOf("File");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(Name(*fresh, CHILDID_SELF), "File");
    EXPECT_EQ(Name(*fresh, 1), "New");
}

// A command of a docked toolbar named on its dock area (the id the area's win events carry) is
// described as the toolbar's own object describes it; the area's own answers are its own.
TEST_F(Plumbing, TheAreaAnswersForDockedCommandsAsTheirToolbarDoes) {
    const long formatting = DockTwo();
    ComPtr<IAccessible> area = FromWindow(form->daTop->Handle());
    ComPtr<IAccessible> toolbar = ObjectOf("Formatting");
    ASSERT_TRUE(area && toolbar);
    tbm->SetCommandDown("Bold", true);
    tbm->SetCommandText("FontName", "Liberation Mono");
    const long n = Count(*toolbar);
    ASSERT_GT(n, 3);
    auto text = [](IAccessible& a, long id, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
        Text t;
        const HRESULT hr = (a.*get)(ChildId(id), t.Receive());
        return std::to_string(hr) + ":" + t.Ansi();
    };
    for (long c = CHILDID_SELF; c <= n; ++c) {
        const long id = access::DockAreaObject::CommandChildId(formatting, c);
        const std::string where = "command " + std::to_string(c);
        for (auto get : {&IAccessible::get_accName, &IAccessible::get_accValue, &IAccessible::get_accDescription,
                         &IAccessible::get_accHelp, &IAccessible::get_accKeyboardShortcut,
                         &IAccessible::get_accDefaultAction})
            EXPECT_EQ(text(*area, id, get), text(*toolbar, c, get)) << where;
        EXPECT_EQ(Role(*area, id), Role(*toolbar, c)) << where;
        EXPECT_EQ(State(*area, id), State(*toolbar, c)) << where;
        const RECT onArea = Location(*area, id), onToolbar = Location(*toolbar, c);
        EXPECT_TRUE(EqualRect(&onArea, &onToolbar)) << where << " " << Describe(onArea) << " " << Describe(onToolbar);
        ComPtr<IDispatch> child;
        EXPECT_EQ(area->get_accChild(ChildId(id), child.Receive()),
                  toolbar->get_accChild(ChildId(c), ComPtr<IDispatch>().Receive()))
            << where;
        Text file;
        long topic = 5;
        EXPECT_EQ(area->get_accHelpTopic(file.Receive(), ChildId(id), &topic), DISP_E_MEMBERNOTFOUND) << where;
        EXPECT_EQ(topic, 0) << where;
        EXPECT_EQ(area->put_accName(ChildId(id), nullptr), DISP_E_MEMBERNOTFOUND) << where;
        EXPECT_EQ(area->put_accValue(ChildId(id), nullptr), DISP_E_MEMBERNOTFOUND) << where;
    }
    // Walking the commands on the area keeps to the area's ids.
    struct Nav {
        long direction;
        long from;  // command on the toolbar
        HRESULT result;
        long to;  // command on the toolbar, 0: none
    } walks[] = {{NAVDIR_NEXT, 1, S_OK, 2},          {NAVDIR_PREVIOUS, 2, S_OK, 1}, {NAVDIR_PREVIOUS, 1, S_FALSE, 0},
                 {NAVDIR_NEXT, n, S_FALSE, 0},       {NAVDIR_DOWN, 3, S_OK, 4},      {NAVDIR_FIRSTCHILD, 1, E_INVALIDARG, 0},
                 {NAVDIR_LASTCHILD, 2, E_INVALIDARG, 0}, {99, 1, E_INVALIDARG, 0}};
    for (const Nav& w : walks) {
        VARIANT end;
        const std::string where = std::to_string(w.direction) + " from " + std::to_string(w.from);
        EXPECT_EQ(area->accNavigate(w.direction, ChildId(access::DockAreaObject::CommandChildId(formatting, w.from)), &end),
                  w.result)
            << where;
        if (w.to) {
            EXPECT_EQ(end.vt, VT_I4) << where;
            EXPECT_EQ(end.lVal, access::DockAreaObject::CommandChildId(formatting, w.to)) << where;
        } else {
            EXPECT_EQ(end.vt, VT_EMPTY) << where;
        }
    }
    // Ids that name nothing on the area.
    const long toolbars = Count(*area);
    const long pastTheCommands = access::DockAreaObject::CommandChildId(formatting, n + 1);
    for (long id : {pastTheCommands, access::DockAreaObject::CommandChildId(toolbars + 1, 1), toolbars + 1, -1L}) {
        for (const CallCase& c : EveryCall(id)) {
            const std::string name = c.name;
            if (name == "parent" || name == "child count" || name == "focus" || name == "selection" || name == "hit test")
                continue;  // these name no child
            // The area looks no further than the toolbar for what it cannot set anyway.
            if (id == pastTheCommands && (name == "put name" || name == "put value")) continue;
            EXPECT_EQ(c.call(*area), E_INVALIDARG) << "id " << id << ": " << c.name;
        }
    }
}

TEST_F(Plumbing, TheAreaItselfAndItsToolbarsAsChildren) {
    DockTwo();
    ComPtr<IAccessible> area = FromWindow(form->daTop->Handle());
    ASSERT_TRUE(area);
    const long n = Count(*area);
    ASSERT_EQ(n, 2);
    Text value, description, help, shortcut, action;
    EXPECT_EQ(area->get_accValue(ChildId(CHILDID_SELF), value.Receive()), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(area->get_accDescription(ChildId(CHILDID_SELF), description.Receive()), S_FALSE);
    EXPECT_EQ(area->get_accHelp(ChildId(CHILDID_SELF), help.Receive()), S_FALSE);
    EXPECT_EQ(area->get_accKeyboardShortcut(ChildId(CHILDID_SELF), shortcut.Receive()), S_FALSE);
    EXPECT_EQ(area->get_accDefaultAction(ChildId(CHILDID_SELF), action.Receive()), S_FALSE);
    EXPECT_EQ(area->accSelect(SELFLAG_TAKEFOCUS, ChildId(CHILDID_SELF)), E_INVALIDARG);
    EXPECT_EQ(area->accDoDefaultAction(ChildId(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Role(*area, CHILDID_SELF), ROLE_SYSTEM_GROUPING);
    EXPECT_EQ(State(*area, CHILDID_SELF), 0);
    RECT window;
    GetWindowRect(form->daTop->Handle(), &window);
    const RECT whole = Location(*area, CHILDID_SELF);
    EXPECT_TRUE(EqualRect(&whole, &window)) << Describe(whole);
    VARIANT selection;
    EXPECT_EQ(area->get_accSelection(&selection), S_FALSE);
    EXPECT_EQ(selection.vt, VT_EMPTY);
    ComPtr<IDispatch> self;
    ASSERT_EQ(area->get_accChild(ChildId(CHILDID_SELF), self.Receive()), S_OK);
    ComPtr<IAccessible> selfObject;
    ASSERT_EQ(self->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(selfObject.Receive())), S_OK);
    EXPECT_EQ(selfObject.get(), area.get()) << "the object itself";
    // The toolbars' names and roles through their ids on the area, and the walk among them.
    for (long k = 1; k <= n; ++k) {
        EXPECT_EQ(Name(*area, k), form->daTop->DockedToolbars[static_cast<size_t>(k - 1)]->Name);
        EXPECT_EQ(Role(*area, k), ROLE_SYSTEM_TOOLBAR);
        EXPECT_EQ(Name(*area, access::DockAreaObject::CommandChildId(k, CHILDID_SELF)), Name(*area, k));
    }
    struct Nav {
        long direction;
        long from;
        HRESULT result;
        long to;
    } walks[] = {{NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1}, {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, n},
                 {NAVDIR_NEXT, 1, S_OK, 2},                   {NAVDIR_NEXT, n, S_FALSE, 0},
                 {NAVDIR_UP, 2, S_OK, 1},                     {NAVDIR_NEXT, CHILDID_SELF, S_FALSE, 0},
                 {NAVDIR_FIRSTCHILD, 1, E_INVALIDARG, 0},     {NAVDIR_NEXT, n + 1, E_INVALIDARG, 0}};
    for (const Nav& w : walks) {
        VARIANT end;
        const std::string where = std::to_string(w.direction) + " from " + std::to_string(w.from);
        EXPECT_EQ(area->accNavigate(w.direction, ChildId(w.from), &end), w.result) << where;
        EXPECT_EQ(end.vt, w.to ? VT_I4 : VT_EMPTY) << where;
        if (w.to) {
            EXPECT_EQ(end.lVal, w.to) << where;
        }
    }
}

// Clients list the children with AccessibleChildren: commands and separators of a toolbar come
// as ids, the toolbars of a dock area as objects, and every reference handed out is released.
TEST_F(Plumbing, AccessibleChildrenListsWhatTheObjectsHold) {
    DockTwo();
    struct Case {
        const char* what;
        ComPtr<IAccessible> object;
    } cases[] = {{"Menu Bar", ObjectOf("Menu Bar")}, {"File Menu", ObjectOf("File Menu")},
                 {"top area", FromWindow(form->daTop->Handle())}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.object) << c.what;
        const long n = Count(*c.object);
        ASSERT_GT(n, 0) << c.what;
        std::vector<VARIANT> children(static_cast<size_t>(n) + 2);
        long got = -1;
        ASSERT_EQ(AccessibleChildren(c.object.get(), 0, n + 2, children.data(), &got), S_FALSE) << c.what;
        ASSERT_EQ(got, n) << c.what;
        for (long i = 0; i < got; ++i) {
            VARIANT& v = children[static_cast<size_t>(i)];
            const std::string where = std::string(c.what) + " child " + std::to_string(i + 1);
            if (std::string(c.what) == "top area") {
                ASSERT_EQ(v.vt, VT_DISPATCH) << where;
                ComPtr<IAccessible> toolbar;
                ASSERT_EQ(v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(toolbar.Receive())), S_OK);
                EXPECT_EQ(Name(*toolbar, CHILDID_SELF), Name(*c.object, i + 1)) << where;
            } else {
                EXPECT_EQ(v.vt, VT_I4) << where;
                EXPECT_EQ(v.lVal, i + 1) << where;
            }
            VariantClear(&v);
        }
        // From the middle on.
        long rest = -1;
        ASSERT_EQ(AccessibleChildren(c.object.get(), n - 1, 1, children.data(), &rest), S_OK) << c.what;
        EXPECT_EQ(rest, 1) << c.what;
        if (children[0].vt == VT_I4) {
            EXPECT_EQ(children[0].lVal, n) << c.what;
        }
        VariantClear(&children[0]);
    }
}

// The objects enumerate their children through IEnumVARIANT, a tear-off that keeps the object's
// identity: each asks for it gets a cursor of its own from the first child; Next, Skip, Reset and
// Clone move it as a client expects; and once the window is gone the enumerator fails as the
// object does.
TEST_F(Plumbing, ChildrenAreEnumeratedThroughIEnumVariant) {
    DockTwo();
    const std::vector<std::pair<const char*, ComPtr<IAccessible>>> objects = {
        {"menu bar", ObjectOf("Menu Bar")},
        {"floating toolbar", ObjectOf("File Menu")},
        {"docked toolbar", ObjectOf("Formatting")},
        {"dock area", FromWindow(form->daTop->Handle())}};
    for (const auto& [what, object] : objects) {
        ASSERT_TRUE(object) << what;
        ComPtr<IEnumVARIANT> children;
        ASSERT_EQ(object->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(children.Receive())), S_OK) << what;
        ComPtr<IUnknown> viaObject, viaEnumerator;
        ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(viaObject.Receive())), S_OK);
        ASSERT_EQ(children->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(viaEnumerator.Receive())), S_OK);
        EXPECT_EQ(viaObject.get(), viaEnumerator.get()) << what << ": one identity";

        // Every child once, as get_accChild gives it, then S_FALSE with none.
        const long n = Count(*object);
        ASSERT_GT(n, 1) << what;
        std::vector<VARIANT> got(static_cast<size_t>(n) + 1);
        ULONG fetched = 99;
        ASSERT_EQ(children->Next(static_cast<ULONG>(n) + 1, got.data(), &fetched), S_FALSE) << what;
        ASSERT_EQ(fetched, static_cast<ULONG>(n)) << what;
        for (long i = 0; i < n; ++i) {
            VARIANT& v = got[static_cast<size_t>(i)];
            ComPtr<IDispatch> expected;
            object->get_accChild(access::IdVariant(i + 1), expected.Receive());
            if (expected) {
                ASSERT_EQ(v.vt, VT_DISPATCH) << what << " child " << i + 1;
                ComPtr<IAccessible> child;
                ASSERT_EQ(v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(child.Receive())), S_OK);
                EXPECT_EQ(Name(*child, CHILDID_SELF), Name(*object, i + 1)) << what << " child " << i + 1;
            } else {
                ASSERT_EQ(v.vt, VT_I4) << what << " child " << i + 1;
                EXPECT_EQ(v.lVal, i + 1) << what;
            }
            VariantClear(&v);
        }
        fetched = 99;
        EXPECT_EQ(children->Next(1, got.data(), &fetched), S_FALSE) << what;
        EXPECT_EQ(fetched, 0u) << what;
        EXPECT_EQ(got[0].vt, VT_EMPTY) << what;

        // Reset and Skip; a clone goes on from where it was made, on a cursor of its own.
        EXPECT_EQ(children->Reset(), S_OK);
        EXPECT_EQ(children->Skip(static_cast<ULONG>(n) - 1), S_OK) << what;
        ComPtr<IEnumVARIANT> clone;
        ASSERT_EQ(children->Clone(clone.Receive()), S_OK) << what;
        ASSERT_EQ(children->Next(1, got.data(), nullptr), S_OK) << what;
        const bool lastIsId = got[0].vt == VT_I4;
        if (lastIsId) {
            EXPECT_EQ(got[0].lVal, n) << what;
        }
        VariantClear(&got[0]);
        EXPECT_EQ(children->Skip(1), S_FALSE) << what << ": nothing left to skip";
        fetched = 99;
        ASSERT_EQ(clone->Next(1, got.data(), &fetched), S_OK) << what;
        EXPECT_EQ(fetched, 1u);
        if (lastIsId) {
            EXPECT_EQ(got[0].lVal, n) << what << ": the clone's cursor";
        }
        VariantClear(&got[0]);
        ComPtr<IEnumVARIANT> fresh;
        ASSERT_EQ(object->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(fresh.Receive())), S_OK);
        ASSERT_EQ(fresh->Next(1, got.data(), nullptr), S_OK) << what << ": a new one starts at the first";
        if (got[0].vt == VT_I4) {
            EXPECT_EQ(got[0].lVal, 1) << what;
        }
        VariantClear(&got[0]);
        EXPECT_EQ(children->Next(2, got.data(), nullptr), E_INVALIDARG) << what << ": no count to tell";
    }

    // After the window is gone.
    std::vector<ComPtr<IEnumVARIANT>> enumerators;
    for (const auto& entry : objects) {
        ComPtr<IEnumVARIANT> e;
        ASSERT_EQ(entry.second->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(e.Receive())), S_OK);
        enumerators.push_back(std::move(e));
    }
    form.reset();
    SettleInput();
    for (size_t i = 0; i < enumerators.size(); ++i) {
        VARIANT v;
        ULONG fetched = 99;
        EXPECT_EQ(enumerators[i]->Next(1, &v, &fetched), CO_E_OBJNOTCONNECTED) << objects[i].first;
        EXPECT_EQ(fetched, 0u);
        EXPECT_EQ(enumerators[i]->Skip(1), CO_E_OBJNOTCONNECTED) << objects[i].first;
    }
}

}  // namespace
}  // namespace kestrel::test
