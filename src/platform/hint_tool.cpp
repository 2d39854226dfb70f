/*
 * Keeps one tool registered with a tooltip control and feeds that control the window's mouse
 * messages. Set creates the popup when the first non-empty text arrives, then adds, moves or
 * deletes the tool. Relay does nothing until an add has succeeded; added_ is the state the two
 * methods share.
 */
#include "platform/hint_tool.h"

#include <commctrl.h>

#include "platform/wide_text.h"
#include "platform/application.h"

namespace kestrel::platform {

void HintTool::Set(HWND window, const RECT& rect, const std::string& text) {
    if (!window) return;
    if (!popup_) {
        if (text.empty()) return;
        popup_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                 Application::Instance().Module, nullptr);
        if (!popup_) return;
    }
    text_ = text;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // The popup identifies a tool by window and id together, so adding, moving, changing and
    // deleting must pass the same pair.
    tool.hwnd = window;
    tool.uId = 1;
    if (text_.empty()) {
        if (added_) SendMessageW(popup_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        added_ = false;
        return;
    }
    tool.uFlags = 0;  // the window relays its mouse messages itself
    tool.rect = rect;
    tool.hinst = Application::Instance().Module;
    std::wstring wide = Widen(text_);  // the tooltip keeps a copy
    tool.lpszText = wide.data();
    if (!added_) {
        // A refused add leaves added_ false, so the next Set with a text tries again.
        added_ = SendMessageW(popup_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
        return;
    }
    // The tool stays; it only moves and takes the new text.
    SendMessageW(popup_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(popup_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HintTool::Relay(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!popup_ || !added_ || message < WM_MOUSEFIRST || message > WM_MOUSELAST) return;
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(GetMessageTime());
    const DWORD at = GetMessagePos();
    // The position packs two signed 16-bit screen coordinates. Without the casts, x = -10 on a
    // monitor left of the primary one would become 65526.
    msg.pt = POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    SendMessageW(popup_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

}  // namespace kestrel::platform
