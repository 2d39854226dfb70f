// The manager's replacement window procedure on its owner window.
#include <windows.h>

#include "manager/shared_objects.h"
#include "manager/toolbar_manager.h"
#include "model/diagnostics.h"
#include "platform/application.h"
#include "platform/gdi.h"

namespace kestrel {

LRESULT CALLBACK OwnerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TToolbarManager* manager = FindManager(window);
    if (!manager || !manager->oldWndProc_) return DefWindowProcA(window, message, wParam, lParam);
    try {
        return manager->OwnerMessage(window, message, wParam, lParam);
    } catch (const std::exception& e) {
        platform::Application::Instance().HandleException(&e);
    } catch (...) {
        platform::Application::Instance().HandleException(nullptr);
    }
    return 0;
}

void TToolbarManager::InstallHooks() {
    oldWndProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(OwnerHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnerWndProc)));
}

void TToolbarManager::RemoveHooks() {
    if (!oldWndProc_) return;
    WNDPROC old = oldWndProc_;
    oldWndProc_ = nullptr;
    if (IsWindow(OwnerHandle) &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(OwnerHandle, GWLP_WNDPROC)) == &OwnerWndProc &&
        old != &OwnerWndProc) {
        SetWindowLongPtrA(OwnerHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
}

LRESULT TToolbarManager::OwnerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC old = oldWndProc_;
    switch (message) {
        case WM_NCACTIVATE:
            CallWindowProcA(old, window, message, AppActive ? 1 : 0, lParam);
            return 1;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU || wParam == SC_HOTKEY) {
                MenuKey(message, wParam);
                return 0;
            }
            break;
        case WM_MENUCHAR:
            MenuKey(message, wParam);
            return MAKELRESULT(1, MNC_SELECT);
        case WM_CLOSE:
            if (!AutoSaveFile.empty()) {
                try {
                    Toolbars.SaveToFile(AutoSaveFile);
                } catch (...) {
                    ShowMessage("Error Saving Toolbars to file '" + AutoSaveFile + "'");
                }
            }
            RemoveHooks();
            return CallWindowProcA(old, window, message, wParam, lParam);
        case WM_NCPAINT: {
            RECT r;
            GetWindowRect(window, &r);
            platform::Region whole(CreateRectRgnIndirect(&r));
            CallWindowProcA(old, window, message, reinterpret_cast<WPARAM>(whole.get()), lParam);
            return 0;
        }
    }
    return CallWindowProcA(old, window, message, wParam, lParam);
}

void TToolbarManager::MenuKey(UINT, WPARAM) {
    // Keyboard access to the main menu bar arrives with keyboard navigation.
}

}  // namespace kestrel
