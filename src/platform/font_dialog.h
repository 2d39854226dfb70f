// The font dialog as a component: set Font, Execute, read Font.
#pragma once

#include "platform/component.h"
#include "platform/text_attributes.h"

namespace kestrel::platform {

class FontDialog : public Component {
public:
    explicit FontDialog(Component* owner) : Component(owner) {}

    // The font shown when the dialog opens and, after a confirmed Execute, the one chosen.
    TextAttributes Font{"MS Sans Serif", 8};

    // Shows the screen fonts with their effects; true when the user confirmed.
    bool Execute();
};

}  // namespace kestrel::platform
