// The status bar: the common controls' status window with a size grip, bottom-aligned by
// default. In simple mode (the default) it shows one text over its whole width.
#pragma once

#include <string>

#include "platform/control.h"

namespace kestrel::platform {

class StatusBar : public Control {
public:
    StatusBar(Component* owner, Control* parent);

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simple);
    // The text shown in simple mode.
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& text);

protected:
    void CreateHandle() override;

private:
    void ShowSimpleText();  // the text into the window, through the ANSI call
    bool simplePanel_ = true;
    std::string simpleText_;
};

}  // namespace kestrel::platform
