#include "platform/edit.h"
#include "platform/wide_buffer.h"

#include <vector>

namespace kestrel::platform {
namespace {

// The character a key makes when it is one a key handler may take for itself.
WPARAM ControlCharacter(WPARAM key) {
    switch (key) {
        case VK_RETURN: return '\r';
        case VK_ESCAPE: return 0x1B;
        case VK_TAB: return '\t';
        default: return 0;
    }
}

}  // namespace

Edit::Edit(Component* owner, Control* parent) : NativeControl(owner, parent) { bounds_ = RECT{0, 0, 100, 21}; }

void Edit::CreateHandle() {
    CreateSubclassed("EDIT", ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP | WS_CLIPSIBLINGS | (BorderVisible ? WS_BORDER : 0), 0);
}

std::string Edit::Text() { return WindowText(Handle()); }

void Edit::SetText(const std::string& text) { SetWindowTextUtf8(Handle(), text); }

void Edit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

int Edit::SelStart() {
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

int Edit::SelLength() {
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

LRESULT Edit::NativeWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            // A new key forgets a character that never came, so it can't swallow a later one.
            dropChar_ = 0;
            if (OnKeyDown && OnKeyDown(wParam)) {
                // The WM_CHAR is a separate message and would still arrive: for a taken Enter,
                // '\r' is remembered here and dropped below.
                dropChar_ = ControlCharacter(wParam);
                return 0;
            }
            break;
        case WM_CHAR:
            if (dropChar_ && wParam == dropChar_) {
                dropChar_ = 0;
                return 0;
            }
            dropChar_ = 0;
            break;
        case WM_KILLFOCUS: {
            // The system's procedure finishes with the focus loss before OnExit runs.
            const LRESULT result = CallNative(message, wParam, lParam);
            if (OnExit) OnExit();
            return result;
        }
    }
    return CallNative(message, wParam, lParam);
}

}  // namespace kestrel::platform
