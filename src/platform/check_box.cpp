#include "platform/check_box.h"
#include "platform/wide_buffer.h"

namespace kestrel::platform {

CheckBox::CheckBox(Component* owner, Control* parent) : Control(owner, parent) { bounds_ = RECT{0, 0, 97, 17}; }

void CheckBox::CreateHandle() {
    CreateNativeWindow("BUTTON", WS_TABSTOP | WS_CLIPSIBLINGS | BS_AUTOCHECKBOX, 0);
    SetWindowTextUtf8(handle_, caption_);
    SendMessageW(handle_, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (handle_) SetWindowTextUtf8(handle_, caption_);
}

bool CheckBox::Checked() const {
    return handle_ ? SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED : checked_;
}

void CheckBox::SetChecked(bool checked) {
    checked_ = checked;
    if (handle_) SendMessageW(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::OnCommandNotify(WORD code) {
    if (code != BN_CLICKED) return;
    // The automatic style has already toggled the box when BN_CLICKED arrives, so the new state is
    // copied back before OnClick sees it.
    checked_ = Checked();
    if (OnClick) OnClick();
}

}  // namespace kestrel::platform
