// TdlgRenToolbar: the small modal box that asks for a toolbar's new name. It has no behaviour of
// its own: the customise dialog sets the label and the text, shows it and reads the text back.
#pragma once

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/label.h"

namespace kestrel {

class TdlgRenToolbar : public platform::Form {
public:
    explicit TdlgRenToolbar(platform::Component* owner);

    platform::Label& lbl;
    platform::Edit& edt;
    platform::Button& Button1;  // "OK"
    platform::Button& Button2;  // "Cancel"
};

}  // namespace kestrel
