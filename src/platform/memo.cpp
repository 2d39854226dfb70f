/*
 * Wraps a multi-line edit control whose text is held in text_ until the window exists and is read
 * from the window after that.
 */
#include "platform/memo.h"
#include "platform/wide_buffer.h"

#include <vector>

namespace kestrel::platform {

Memo::Memo(Component* owner, Control* parent) : Control(owner, parent) { bounds_ = RECT{0, 0, 185, 89}; }

void Memo::CreateHandle() {
    // ES_WANTRETURN lets Enter start a new line in a dialog instead of pressing the default
    // button.
    CreateNativeWindow("EDIT",
                       (TabStop ? WS_TABSTOP : 0) | WS_CLIPSIBLINGS | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                           (ReadOnly ? ES_READONLY : 0) | (BorderVisible ? WS_BORDER : 0),
                       0);
    SetWindowTextUtf8(handle_, text_);
}

HBRUSH Memo::OnControlColor(HDC dc) {
    if (Color == CLR_INVALID) return nullptr;
    if (!background_) background_.reset(CreateSolidBrush(Color));
    SetBkColor(dc, Color);
    return background_.get();
}

std::string Memo::Text() const {
    // Typing changes only the window's text, so text_ answers just while there is no window.
    if (!handle_) return text_;
    return WindowText(handle_);
}

void Memo::SetText(const std::string& text) {
    text_ = text;
    if (handle_) SetWindowTextUtf8(handle_, text_);
}

}  // namespace kestrel::platform
