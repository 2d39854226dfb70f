#include "platform/status_bar.h"

#include <commctrl.h>

#include "platform/wide_text.h"
#include "platform/api_error.h"

namespace kestrel::platform {
namespace {

void LoadCommonControls() {
    // The static runs the registration once and keeps its outcome, so a failure is not tried
    // again.
    static const bool loaded = [] {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    if (!loaded) throw LastApiFailure("InitCommonControlsEx");
}

}  // namespace

StatusBar::StatusBar(Component* owner, Control* parent) : Control(owner, parent) {
    // A provisional height of 20, which CreateHandle replaces with the real one.
    bounds_ = RECT{0, 0, 200, 20};
    SetAlign(Align::Bottom);
}

void StatusBar::CreateHandle() {
    LoadCommonControls();
    CreateNativeWindow(STATUSCLASSNAMEA, SBARS_SIZEGRIP | WS_CLIPSIBLINGS, 0);
    // The window sizes itself to its font; take the font now and keep the height it chose, so
    // the parent's alignment reserves exactly that.
    SetFont(GetFont());
    SendMessageW(handle_, WM_SIZE, 0, 0);
    RECT r;
    GetWindowRect(handle_, &r);
    bounds_.bottom = bounds_.top + (r.bottom - r.top);
    SendMessageW(handle_, SB_SIMPLE, simplePanel_ ? TRUE : FALSE, 0);
    ShowSimpleText();
}

void StatusBar::SetSimplePanel(bool simple) {
    simplePanel_ = simple;
    if (handle_) SendMessageW(handle_, SB_SIMPLE, simple ? TRUE : FALSE, 0);
}

void StatusBar::SetSimpleText(const std::string& text) {
    simpleText_ = text;
    if (handle_) ShowSimpleText();
}

void StatusBar::ShowSimpleText() {
    const std::wstring wide = Widen(simpleText_);
    SendMessageW(handle_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(wide.c_str()));
}

}  // namespace kestrel::platform
