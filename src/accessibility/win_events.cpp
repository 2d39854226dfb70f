#include "accessibility/win_events.h"

#include <algorithm>
#include <vector>

#include "accessibility/dock_area_object.h"
#include "accessibility/toolbar_children.h"
#include "dock/dock_area.h"
#include "toolbar/toolbar_window.h"

namespace kestrel::access {
namespace {

// What the program-wide event state remembers: the window menu mode began on, and the popups
// whose start was raised (their end is raised however they go).
struct EventState {
    HWND MenuHost = nullptr;
    std::vector<HWND> OpenPopups;
    UINT_PTR EndCheck = 0;  // the thread timer that decides a menu end once the focus settled
};

EventState& State() {
    static EventState state;
    return state;
}

TToolbarDockArea* AreaOf(const tbToolbar& toolbar) {
    return toolbar.Docked ? dynamic_cast<TToolbarDockArea*>(toolbar.DockArea) : nullptr;
}

// The window that shows the toolbar when it is on the screen; none otherwise.
HWND ShownHost(const tbToolbar& toolbar) {
    if (TToolbarDockArea* area = AreaOf(toolbar))
        return area->HandleAllocated() && IsWindowVisible(area->Handle()) ? area->Handle() : nullptr;
    TfrmTB* window = WindowOf(toolbar);
    return window && window->HandleAllocated() && IsWindowVisible(window->Handle()) ? window->Handle() : nullptr;
}

// The id of the toolbar's child `index` (0-based) on its host window.
long HostChildId(const tbToolbar& toolbar, size_t index) {
    const long child = static_cast<long>(index + 1);
    TToolbarDockArea* area = AreaOf(toolbar);
    if (!area) return child;
    const auto& list = area->DockedToolbars;
    const auto at = std::find(list.begin(), list.end(), &toolbar);
    if (at == list.end()) return CHILDID_SELF;
    // Toolbars are numbered from 1 in the area's order: index 2 on the second docked toolbar is
    // child 3, giving 2 * 0x10000 + 3 = 0x20003.
    return DockAreaObject::CommandChildId(static_cast<long>(at - list.begin() + 1), child);
}

void RaiseForCells(const tbToolbars& toolbars, const tbCommand& command, DWORD event) {
    for (const auto& t : toolbars.Items) {
        if (!t->Contains(&command)) continue;
        HWND host = ShownHost(*t);
        if (!host) continue;
        const std::vector<ToolbarChild> children = ChildrenOf(*t);
        // One event per cell, so a command shown twice raises two.
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].Command == &command) NotifyWinEvent(event, host, OBJID_CLIENT, HostChildId(*t, i));
    }
}

bool IsToolbarWindow(HWND window) {
    platform::Control* control = platform::Control::FromHandle(window);
    return dynamic_cast<TfrmTB*>(control) || dynamic_cast<TToolbarDockArea*>(control);
}

void EndMenuMode() {
    HWND host = State().MenuHost;
    State().MenuHost = nullptr;
    if (!host || !IsWindow(host)) return;
    NotifyWinEvent(EVENT_SYSTEM_MENUEND, host, OBJID_CLIENT, CHILDID_SELF);
    // The bar draws its mnemonics as the keyboard cues have them outside menu mode.
    InvalidateRect(host, nullptr, FALSE);
}

void CALLBACK CheckMenuEnd(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    State().EndCheck = 0;
    const HWND focus = GetFocus();
    if (!focus || !IsToolbarWindow(focus)) EndMenuMode();
}

}  // namespace

void CommandStateChanged(const tbToolbars& toolbars, const tbCommand& command) {
    RaiseForCells(toolbars, command, EVENT_OBJECT_STATECHANGE);
}

void CommandValueChanged(const tbToolbars& toolbars, const tbCommand& command) {
    if (command.Edit) RaiseForCells(toolbars, command, EVENT_OBJECT_VALUECHANGE);
}

void HotCommandFocused(const tbToolbar& toolbar) {
    if (!toolbar.HotCommand) return;
    // Only where the keys are: a menu that took them meanwhile reports its own command.
    HWND host = ShownHost(toolbar);
    if (!host || GetFocus() != host) return;
    // Only the first cell showing the command is reported.
    const std::vector<ToolbarChild> children = ChildrenOf(toolbar);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].Command != toolbar.HotCommand) continue;
        NotifyWinEvent(EVENT_OBJECT_FOCUS, host, OBJID_CLIENT, HostChildId(toolbar, i));
        return;
    }
}

void ToolbarShown(TfrmTB& window, bool shown) {
    if (!window.HandleAllocated() || !window.Toolbar()) return;
    HWND handle = window.Handle();
    auto& open = State().OpenPopups;
    const auto at = std::find(open.begin(), open.end(), handle);
    if (!shown) {
        if (at == open.end()) return;
        open.erase(at);
        NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, handle, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    const tbToolbar& t = *window.Toolbar();
    // A menu dropped from another toolbar, or a popup menu of its own (with or without a tear-off
    // strip), as a right-click menu.
    const bool dropped = window.ParentPopup != nullptr || (IsPopupMenu(t) && (t.CaptionStyle == 0 || t.CaptionStyle == 1));
    if (!dropped || at != open.end()) return;
    open.push_back(handle);
    NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, handle, OBJID_CLIENT, CHILDID_SELF);
}

void MenuModeEntered(const tbToolbar& mainMenu) {
    if (State().MenuHost) return;
    TfrmTB* window = WindowOf(mainMenu);
    if (!window) return;
    TToolbarDockArea* area = AreaOf(mainMenu);
    platform::Control& host = area ? static_cast<platform::Control&>(*area) : *window;
    if (!host.HandleAllocated()) return;
    State().MenuHost = host.Handle();
    NotifyWinEvent(EVENT_SYSTEM_MENUSTART, State().MenuHost, OBJID_CLIENT, CHILDID_SELF);
    // The bar's mnemonics are underlined in menu mode.
    InvalidateRect(State().MenuHost, nullptr, FALSE);
}

bool MenuModeOn() { return State().MenuHost != nullptr; }

void FocusLeaving(HWND, HWND to) {
    HWND host = State().MenuHost;
    if (!host || (to && IsToolbarWindow(to))) return;
    // From a menu to a docked bar the focus passes the host form itself (the system activates it
    // on the way): the end is decided once the focus has settled.
    if (to && to == GetAncestor(host, GA_ROOT) && to != host) {
        if (!State().EndCheck) State().EndCheck = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &CheckMenuEnd);
        if (State().EndCheck) return;
    }
    EndMenuMode();
}

}  // namespace kestrel::access
