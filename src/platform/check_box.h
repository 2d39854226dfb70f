// A check box (the system's BUTTON class with the automatic check-box style): a caption and a
// box the user ticks and clears; OnClick follows each change the user makes.
#pragma once

#include <functional>
#include <string>

#include "platform/control.h"

namespace kestrel::platform {

class CheckBox : public Control {
public:
    CheckBox(Component* owner, Control* parent);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Checked() const;
    // Sets the box without raising OnClick.
    void SetChecked(bool checked);

    std::function<void()> OnClick;

protected:
    void CreateHandle() override;
    void OnCommandNotify(WORD code) override;

private:
    std::string caption_;
    bool checked_ = false;  // kept for before the window exists
};

}  // namespace kestrel::platform
