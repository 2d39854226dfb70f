// Shared by the accessibility tests: the editor shown in the foreground, COM entered, and the
// accessible objects reached from outside the framework's code as a screen reader reaches them
// (AccessibleObjectFromWindow, the IAccessible vtable), with every reference counted back.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../manager/manager_fixture.h"
#include "accessibility/accessible_base.h"
#include "accessibility/com_ptr.h"
#include "dock/dock_area.h"
#include "toolbar/toolbar_window.h"

namespace kestrel::test {

using access::ComPtr;

inline VARIANT ChildId(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// A BSTR given back by an accessible object, freed when it goes.
class Text {
public:
    Text() = default;
    ~Text() { SysFreeString(s_); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    BSTR* Receive() { return &s_; }
    std::string Ansi() const {
        if (!s_) return "(none)";
        const int n = WideCharToMultiByte(CP_ACP, 0, s_, -1, nullptr, 0, nullptr, nullptr);
        std::string out(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
        if (n > 1) WideCharToMultiByte(CP_ACP, 0, s_, -1, out.data(), n, nullptr, nullptr);
        return out;
    }

private:
    BSTR s_ = nullptr;
};

// One recorded win event.
struct WinEvent {
    DWORD Event;
    HWND Window;
    LONG Object;
    LONG Child;
};

class AccessibilityTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        objectsBefore_ = access::AccessibleBase::LiveObjects();
        form = MakeEditor("");
        tbm = form->tbm;
        ShowWindow(form->Handle(), SW_SHOW);
        SetForegroundWindow(form->Handle());
        form->RichEdit1->SetFocus();
        SettleInput();
    }
    void TearDown() override {
        for (WORD vk : {VK_MENU, VK_CONTROL, VK_SHIFT}) SendKey(vk, true);
        StopEvents();
        SettleInput();
        form.reset();
        SettleInput();
        // Every object a test was given was released: none of ours is left.
        EXPECT_EQ(access::AccessibleBase::LiveObjects(), objectsBefore_) << "accessible objects leaked";
        CoUninitialize();
        ManagerTest::TearDown();
    }

    TfrmTB& Window(const std::string& name) { return *WindowOf(*tbm, name); }

    // The object of a toolbar, as a client finds it: through its dock area when docked, else
    // from its window.
    ComPtr<IAccessible> ObjectOf(const std::string& name) {
        tbToolbar& t = *tbm->Toolbars.Find(name);
        if (!t.Docked) return FromWindow(Window(name).Handle());
        auto* area = dynamic_cast<TToolbarDockArea*>(t.DockArea);
        ComPtr<IAccessible> areaObject = FromWindow(area->Handle());
        const auto at = std::find(area->DockedToolbars.begin(), area->DockedToolbars.end(), &t);
        ComPtr<IDispatch> child;
        EXPECT_EQ(areaObject->get_accChild(ChildId(static_cast<long>(at - area->DockedToolbars.begin() + 1)),
                                           child.Receive()),
                  S_OK);
        ComPtr<IAccessible> object;
        if (child) child->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(object.Receive()));
        return object;
    }
    static ComPtr<IAccessible> FromWindow(HWND window) {
        ComPtr<IAccessible> object;
        const HRESULT hr = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                      reinterpret_cast<void**>(object.Receive()));
        EXPECT_EQ(hr, S_OK);
        return object;
    }

    static std::string Name(IAccessible& a, long id) {
        Text t;
        a.get_accName(ChildId(id), t.Receive());
        return t.Ansi();
    }
    static long Role(IAccessible& a, long id) {
        VARIANT v;
        VariantInit(&v);
        return a.get_accRole(ChildId(id), &v) == S_OK && v.vt == VT_I4 ? v.lVal : -1;
    }
    static long State(IAccessible& a, long id) {
        VARIANT v;
        VariantInit(&v);
        return a.get_accState(ChildId(id), &v) == S_OK && v.vt == VT_I4 ? v.lVal : -1;
    }
    static long Count(IAccessible& a) {
        long n = -1;
        a.get_accChildCount(&n);
        return n;
    }
    // The id of the first child with that name; 0 when none.
    static long Find(IAccessible& a, const std::string& name) {
        for (long id = 1; id <= Count(a); ++id)
            if (Name(a, id) == name) return id;
        return 0;
    }
    static RECT Location(IAccessible& a, long id) {
        long x = 0, y = 0, w = 0, h = 0;
        a.accLocation(&x, &y, &w, &h, ChildId(id));
        return RECT{x, y, x + w, y + h};
    }

    // Win events of this process, recorded out of context (delivered as this thread pumps).
    void StartEvents() {
        Recorder() = &events;
        hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &AccessibilityTest::OnEvent, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook_, nullptr);
    }
    void StopEvents() {
        if (hook_) UnhookWinEvent(hook_);
        hook_ = nullptr;
        Recorder() = nullptr;
    }
    bool Saw(DWORD event, HWND window, LONG child) const {
        for (const WinEvent& e : events)
            if (e.Event == event && e.Window == window && e.Object == OBJID_CLIENT && e.Child == child) return true;
        return false;
    }

    std::unique_ptr<demo::TMainForm> form;
    TToolbarManager* tbm = nullptr;
    std::vector<WinEvent> events;

private:
    static std::vector<WinEvent>*& Recorder() {
        static std::vector<WinEvent>* recorder = nullptr;
        return recorder;
    }
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
        if (Recorder() && event != EVENT_OBJECT_LOCATIONCHANGE) Recorder()->push_back({event, window, object, child});
    }

    int objectsBefore_ = 0;
    HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace kestrel::test
