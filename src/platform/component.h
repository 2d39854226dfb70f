// Components with owners: an owner frees the components it owns, newest first, and keeps them in
// creation order (dock-area numbering and similar look-ups walk that order).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::platform {

class Component {
public:
    explicit Component(Component* owner);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Creates a component owned by this one; `T`'s constructor takes the owner first.
    template <typename T, typename... Args>
    T& Create(Args&&... args) {
        auto made = std::make_unique<T>(this, std::forward<Args>(args)...);
        T& ref = *made;
        Adopt(std::move(made));
        return ref;
    }
    // Takes ownership of a component made elsewhere with this as its owner.
    void Adopt(std::unique_ptr<Component> component);
    // Frees an owned component now.
    void Free(Component* component);

    Component* Owner() const { return owner_; }
    size_t ComponentCount() const { return owned_.size(); }
    Component* ComponentAt(size_t i) const { return owned_[i].get(); }

    std::string Name;
    // A number the program gives the component for its own use (a drag target tells a drag
    // source by it).
    int Tag = 0;

    // Called by the owner form after it created all its parts, before any Loaded: a part that
    // carries stored data reads it here.
    virtual void ReadStoredData() {}
    // Called once the owner form has created all its parts and read their stored data.
    virtual void Loaded() {}
    // Frees every owned component, newest first. Forms call it before their own window goes.
    void DestroyComponents();

    // True while a form designer edits the component; never the case in this program.
    bool Designing() const { return false; }

    // A token that expires when the component is freed. Code that calls out to a host, whose
    // handler may free components (a manager's toolbar windows, say), keeps one and checks it
    // before it touches the component again.
    std::weak_ptr<const bool> Life() const { return life_; }

private:
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
    Component* owner_;
    std::vector<std::unique_ptr<Component>> owned_;  // creation order
};

}  // namespace kestrel::platform
