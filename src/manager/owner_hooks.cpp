// The manager's replacement window procedure on its owner window.
#include <windows.h>

#include <string>

#include "dock/dock_area.h"
#include "manager/program_state.h"
#include "manager/toolbar_manager.h"
#include "model/diagnostics.h"
#include "model/win/gdi_canvas.h"
#include "platform/application.h"
#include "platform/gdi.h"
#include "toolbar/accessibility_sink.h"
#include "toolbar/capture_window.h"
#include "toolbar/drop_down_window.h"
#include "toolbar/keyboard.h"
#include "toolbar/pointer.h"
#include "toolbar/program_state.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {

LRESULT CALLBACK OwnerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TToolbarManager* manager = FindManager(window);
    if (!manager || !manager->oldWndProc_) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return manager->OwnerMessage(window, message, wParam, lParam);
    } catch (const std::exception& e) {
        platform::Application::Instance().HandleException(&e);
    } catch (...) {
        platform::Application::Instance().HandleException(nullptr);
    }
    return 0;
}

namespace {

// The manager for a key: the one registered for the foreground window, else the first whose
// toolbar windows include it.
TToolbarManager* ManagerForKeys() {
    HWND foreground = GetForegroundWindow();
    if (TToolbarManager* manager = FindManager(foreground)) return manager;
    // An open drop-down list takes the activation: its keys belong to the field's manager.
    const ToolbarProgramState& toolbars = ToolbarProgram();
    TfrmDD* dropDown = DropDownWindow();
    if (dropDown && dropDown->HandleAllocated() && dropDown->Handle() == foreground && toolbars.EditOwner) {
        if (auto* window = dynamic_cast<TfrmTB*>(toolbars.EditOwner->Window)) {
            if (TToolbarManager* manager = ManagerOf(*window)) return manager;
        }
    }
    auto& list = ManagerProgram().ManagerList;
    if (!list) return nullptr;
    for (const auto& e : *list)
        if (e.manager->IsOwnWindow(foreground)) return e.manager;
    return nullptr;
}

}  // namespace

LRESULT CALLBACK KeyboardHook(int code, WPARAM key, LPARAM keyData) {
    if (code == HC_ACTION) {
        // Shift+F10 asks for the context menu as it goes down; the system (Wine's) also takes the
        // F10's release for a menu key, which would close that menu again: the release is taken
        // here. The hook serves the keys of this thread only.
        static bool contextF10 = false;
        if (key == VK_F10) {
            const bool up = (keyData & (1u << 31)) != 0;
            if (!up && GetKeyState(VK_SHIFT) < 0 && (keyData & (1 << 29)) == 0) contextF10 = true;
            if (up && contextF10) {
                contextF10 = false;
                return 1;
            }
        }
        try {
            if (TToolbarManager* manager = ManagerForKeys()) {
                // Bit 31 of the key data is set for a key coming up.
                const bool down = (keyData & (1u << 31)) == 0;
                if (ProcessShortcut(*manager, key, keyData, down)) return 1;
            }
        } catch (...) {
            // A failure never stops the key.
        }
    }
    return CallNextHookEx(nullptr, code, key, keyData);
}

void TToolbarManager::InstallHooks() {
    keyHook_.reset(SetWindowsHookExW(WH_KEYBOARD, &KeyboardHook, nullptr, GetCurrentThreadId()));
    if (!keyHook_) WriteTrace("SetWindowsHookEx failed: " + std::to_string(GetLastError()));
    oldWndProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(OwnerHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnerWndProc)));
}

void TToolbarManager::RemoveHooks() {
    keyHook_.reset();
    if (!oldWndProc_) return;
    WNDPROC old = oldWndProc_;
    oldWndProc_ = nullptr;
    if (IsWindow(OwnerHandle) &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrW(OwnerHandle, GWLP_WNDPROC)) == &OwnerWndProc &&
        old != &OwnerWndProc) {
        SetWindowLongPtrW(OwnerHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
}

bool TToolbarManager::IsOwnWindow(HWND window) const {
    try {
        for (const auto& t : Toolbars.Items) {
            auto* w = dynamic_cast<TfrmTB*>(t->Window);
            if (w && w->HandleAllocated() && w->Handle() == window) return true;
        }
    } catch (...) {
    }
    return false;
}

LRESULT TToolbarManager::OwnerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC old = oldWndProc_;
    switch (message) {
        case WM_NCACTIVATE:
            CallWindowProcW(old, window, message, AppActive ? 1 : 0, lParam);
            return 1;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU || wParam == SC_HOTKEY) {
                MenuKey(message, wParam, lParam);
                return 0;
            }
            break;
        case WM_MENUCHAR:
            MenuKey(message, wParam, lParam);
            return MAKELRESULT(1, MNC_SELECT);
        case WM_ENABLE:
            FollowOwnerEnabled(wParam != 0);
            break;
        case WM_CLOSE: {
            // The host may refuse the close (unsaved changes it was told to keep): the
            // arrangement is written and the hooks come off only when the close goes ahead.
            const unsigned before = ownerForm_->ClosesAccepted();
            const LRESULT result = CallWindowProcW(old, window, message, wParam, lParam);
            if (ownerForm_->ClosesAccepted() == before) return result;
            if (!AutoSaveFile.empty()) {
                try {
                    Toolbars.SaveToFile(AutoSaveFile);
                } catch (const std::exception& e) {
                    WriteTrace(std::string("Toolbars.SaveToFile failed: ") + e.what());
                    ShowMessage("Error Saving Toolbars to file '" + AutoSaveFile + "'");
                } catch (...) {
                    ShowMessage("Error Saving Toolbars to file '" + AutoSaveFile + "'");
                }
            }
            RemoveHooks();
            return result;
        }
        case WM_CHANGEUISTATE:
        case WM_UPDATEUISTATE: {
            // The host shows or hides its keyboard cues: the bars follow it. The message itself
            // says what changes (a top-level window's change request is its update; not every
            // system keeps the state for WM_QUERYUISTATE).
            const LRESULT result = CallWindowProcW(old, window, message, wParam, lParam);
            const WORD action = LOWORD(wParam);
            if ((HIWORD(wParam) & UISF_HIDEACCEL) && (action == UIS_SET || action == UIS_CLEAR)) {
                const bool shown = action == UIS_CLEAR;
                if (shown != HostShowsCues) {
                    HostShowsCues = shown;
                    RefreshAllToolbars();
                }
            }
            return result;
        }
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETKEYBOARDCUES) RefreshAllToolbars();
            break;
        case WM_ACTIVATE: {
            const LRESULT result = CallWindowProcW(old, window, message, wParam, lParam);
            if (LOWORD(wParam) != WA_INACTIVE) KeysBackOnActivation();
            return result;
        }
        case WM_NCPAINT: {
            RECT r;
            GetWindowRect(window, &r);
            platform::Region whole(CreateRectRgnIndirect(&r));
            CallWindowProcW(old, window, message, reinterpret_cast<WPARAM>(whole.get()), lParam);
            return 0;
        }
    }
    return CallWindowProcW(old, window, message, wParam, lParam);
}

void TToolbarManager::MenuKey(UINT message, WPARAM wParam, LPARAM lParam) {
    tbToolbar* bar = nullptr;
    for (const auto& t : Toolbars.Items)
        if (t->MainMenu) {
            bar = t.get();
            break;
        }
    if (!bar) return;
    auto* window = dynamic_cast<TfrmTB*>(bar->Window);
    if (!window) return;
    // The typed character, UTF-16 as the owner's window is wide: in wParam of the menu-character
    // message, in lParam of the key-menu command (Alt+letter); none for Alt alone and F10.
    char32_t ch = 0;
    if (message == WM_MENUCHAR)
        ch = static_cast<char32_t>(LOWORD(wParam));
    else if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU)
        ch = static_cast<char32_t>(lParam & 0xFFFF);
    // With the keys in the menus already, Alt or F10 leaves them, as in native menu mode; Alt
    // with a letter leaves the menu that has them and opens its own.
    if (KeysInToolbars()) {
        LeaveMenus();
        if (ch == 0) return;
    }
    Accessibility().MenuModeEntered(*bar);
    const HotCommandWatch watch(*bar);
    auto* area = bar->Docked ? dynamic_cast<TToolbarDockArea*>(bar->DockArea) : nullptr;
    if (ch != 0) {
        // Matched by the character typed, in any case and script.
        GdiTextMeasurer canvas(window->CanvasDC());
        MnemonicNavigate(*bar, canvas, ch, area);
        return;
    }
    if (area) {
        area->SetFocus();
        IgnoreMouseMoves();
        const int x = bar->DockRect.left + (bar->Vertical ? 9 : 19);
        const int y = bar->DockRect.top + (bar->Vertical ? 19 : 9);
        area->TrackPointer(0, POINT{x, y});
        return;
    }
    window->SetFocus();
    IgnoreMouseMoves();
    MouseMove(*bar, MouseMessage{0, 19, 28}, nullptr);
}

}  // namespace kestrel
