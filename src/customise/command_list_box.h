// TCBListbox: the list of commands on the customise dialog's Commands page. It is an owner-drawn
// list box whose only addition is its answer to the clipboard copy message.
#pragma once

#include "platform/list_box.h"

namespace kestrel {

class TCBListbox : public platform::ListBox {
public:
    TCBListbox(platform::Component* owner, platform::Control* parent);
};

}  // namespace kestrel
