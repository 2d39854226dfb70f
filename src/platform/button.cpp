#include "platform/button.h"

#include "platform/form.h"
#include "platform/wide_buffer.h"

namespace kestrel::platform {

Button::Button(Component* owner, Control* parent) : Control(owner, parent) { bounds_ = RECT{0, 0, 75, 25}; }

void Button::CreateHandle() {
    CreateNativeWindow("BUTTON", WS_TABSTOP | WS_CLIPSIBLINGS | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0);
    SetWindowTextUtf8(handle_, caption_);
}

void Button::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (handle_) SetWindowTextUtf8(handle_, caption_);
}

void Button::SetDefault(bool isDefault) {
    default_ = isDefault;
    if (handle_) SendMessageW(handle_, BM_SETSTYLE, default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void Button::OnCommandNotify(WORD code) {
    if (code == BN_CLICKED) Click();
}

void Button::Click() {
    // The form's result is set before OnClick runs, so the handler can still change it.
    if (ModalResult != DialogResult::None) {
        if (Form* form = ParentForm()) form->ModalResult = ModalResult;
    }
    if (OnClick) OnClick();
}

Form* Button::ParentForm() const {
    // Climbs through nested parents, so a button on a panel finds the form around it; the nearest
    // form wins.
    for (Control* c = Parent(); c; c = c->Parent())
        if (auto* form = dynamic_cast<Form*>(c)) return form;
    return nullptr;
}

}  // namespace kestrel::platform
