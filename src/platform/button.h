// A push button (the system's BUTTON class). A click raises OnClick and, when the button has a
// ModalResult, ends the modal run of its form with that result. In a form, Enter clicks the
// focused button or else the Default one, Escape clicks the Cancel one (Form::DialogKey).
#pragma once

#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/message_box.h"

namespace kestrel::platform {

class Form;

class Button : public Control {
public:
    Button(Component* owner, Control* parent);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // The button Enter clicks when no other button has the focus; drawn with the default frame.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    // The button Escape clicks.
    bool Cancel = false;
    // Given to the form's ModalResult on a click; None leaves it alone.
    DialogResult ModalResult = DialogResult::None;

    std::function<void()> OnClick;

    // What a click does, also when it comes from a key.
    void Click();

protected:
    void CreateHandle() override;
    void OnCommandNotify(WORD code) override;

private:
    // The form the button sits on, or none.
    Form* ParentForm() const;

    std::string caption_;
    bool default_ = false;
};

}  // namespace kestrel::platform
