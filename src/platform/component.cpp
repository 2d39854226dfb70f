/*
 * Frees owned components through the owner's list, newest first when all of them go.
 */
#include "platform/component.h"

#include <algorithm>

namespace kestrel::platform {

Component::Component(Component* owner) : owner_(owner) {}

Component::~Component() { DestroyComponents(); }

void Component::DestroyComponents() {
    while (!owned_.empty()) {
        // Taken out of the list before it is destroyed, so a destructor that looks through or
        // changes the owner's list does not meet the component being freed.
        std::unique_ptr<Component> last = std::move(owned_.back());
        owned_.pop_back();
        last.reset();
    }
}

void Component::Adopt(std::unique_ptr<Component> component) { owned_.push_back(std::move(component)); }

void Component::Free(Component* component) {
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [component](const std::unique_ptr<Component>& p) { return p.get() == component; });
    // A component this one does not own is left alone.
    if (it == owned_.end()) return;
    std::unique_ptr<Component> doomed = std::move(*it);
    owned_.erase(it);
    doomed.reset();
}

}  // namespace kestrel::platform
