#include "customise/command_list_box.h"

#include "model/diagnostics.h"

namespace kestrel {

TCBListbox::TCBListbox(platform::Component* owner, platform::Control* parent) : ListBox(owner, parent) {
    // Copying commands to the clipboard is not offered: the user is told so and nothing is copied.
    OnCopy = [] {
        ShowMessage("Copy???");
        return true;
    };
}

}  // namespace kestrel
