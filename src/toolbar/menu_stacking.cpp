#include "toolbar/menu_stacking.h"

#include <windows.h>

#include <vector>

#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

BOOL CALLBACK AddOpenMenu(HWND window, LPARAM list) {
    auto* menu = dynamic_cast<TfrmTB*>(platform::Control::FromHandle(window));
    // A dropped menu or a right-click menu; a torn-off menu floats like any toolbar.
    const bool open = menu && menu->Toolbar() && IsPopupMenu(*menu->Toolbar()) &&
                      (menu->ParentPopup || menu->Toolbar()->IsContextMenu);
    if (open && IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

void KeepOpenMenusOnTop(TfrmTB& shown) {
    if (!shown.HandleAllocated()) return;
    std::vector<HWND> menus;
    EnumThreadWindows(GetCurrentThreadId(), AddOpenMenu, reinterpret_cast<LPARAM>(&menus));
    // The window goes right below the lowest open menu in the window order.
    HWND lowest = nullptr;
    for (HWND w = GetWindow(shown.Handle(), GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
        for (HWND m : menus)
            if (w == m && w != shown.Handle()) lowest = w;
    if (!lowest) return;
    bool above = false;  // whether the window lies above that menu now
    for (HWND w = GetWindow(lowest, GW_HWNDPREV); w && !above; w = GetWindow(w, GW_HWNDPREV))
        above = w == shown.Handle();
    if (above) SetWindowPos(shown.Handle(), lowest, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace kestrel
