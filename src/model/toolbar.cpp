/*
 * Looks up and adds toolbar records, and replaces the window-control items in a toolbar's first
 * and last groups. Groups hold plain pointers, while the control items themselves are owned by the
 * toolbar's ControlItems, so making an item fills both lists and removing one must clear both.
 */
#include "model/toolbar.h"

#include <algorithm>

#include "model/layout_engine.h"

namespace kestrel {

// The constructor and destructor are defined here because destroying the Layouts pointer needs the
// full tbLayouts type, which toolbar.h only declares.
tbToolbar::tbToolbar() = default;
tbToolbar::~tbToolbar() = default;

bool tbToolbar::Contains(const tbCommand* command) const {
    if (!Groups) return false;
    for (const auto& group : *Groups)
        if (std::find(group->Items.begin(), group->Items.end(), command) != group->Items.end()) return true;
    return false;
}

tbToolbar* tbToolbars::Find(const std::string& name) const {
    for (const auto& t : Items)
        if (t->Name == name) return t.get();
    return nullptr;
}

tbToolbar& tbToolbars::Add(std::unique_ptr<tbToolbar> toolbar) {
    Items.push_back(std::move(toolbar));
    // The reference survives later additions: growing the list moves the owning pointers, not the
    // records.
    return *Items.back();
}

namespace {

// Removes, from the last entry to the first, the group's entries that `match`, freeing the ones
// the toolbar owns.
template <typename Match>
void RemoveControlItems(tbToolbar& toolbar, tbGroup& group, Match match) {
    // Counting down keeps the entries still to be visited at their indexes when one is erased.
    for (size_t i = group.Items.size(); i-- > 0;) {
        tbCommand* c = group.Items[i];
        if (!match(*c)) continue;
        group.Items.erase(group.Items.begin() + static_cast<std::ptrdiff_t>(i));
        auto owned = std::find_if(toolbar.ControlItems.begin(), toolbar.ControlItems.end(),
                                  [c](const std::unique_ptr<tbCommand>& p) { return p.get() == c; });
        // This frees the command, so its pointer has to be out of the group by now. A matching
        // entry that the toolbar does not own just loses its place in the group.
        if (owned != toolbar.ControlItems.end()) toolbar.ControlItems.erase(owned);
    }
}

tbCommand* NewControlItem(tbToolbar& toolbar, const std::string& id, const std::string& subToolbar, TBm picture) {
    auto c = std::make_unique<tbCommand>();
    c->Command = id;
    c->SubToolbar = subToolbar;
    c->Edit = c->DDArrow = c->DDSelect = c->ShowCaption = c->HotTrack = c->Toggle = false;
    c->bmap = std::move(picture);
    toolbar.ControlItems.push_back(std::move(c));
    return toolbar.ControlItems.back().get();
}

}  // namespace

void SetControlItems(tbToolbar& toolbar, bool controlMenu, bool minimize, bool maximize, bool close,
                     const TBm& icon, CaptionButtonPainter* painter) {
    if (!toolbar.Groups) toolbar.Groups = std::make_unique<tbGroups>();
    tbGroups& groups = *toolbar.Groups;
    if (groups.empty()) groups.push_back(std::make_unique<tbGroup>());
    RemoveControlItems(toolbar, *groups.front(), [](const tbCommand& c) { return c.Command == "CM_Control Menu"; });
    if (controlMenu) {
        tbCommand* item = NewControlItem(toolbar, "CM_Control Menu", "Control Menu", icon);
        groups.front()->Items.insert(groups.front()->Items.begin(), item);
    }
    // With a single group, front and back are the same one; the "MM_" test then spares the
    // control-menu item just inserted at its start.
    RemoveControlItems(toolbar, *groups.back(), [](const tbCommand& c) { return c.Command.compare(0, 3, "MM_") == 0; });
    const struct {
        bool wanted;
        const char* id;
        CaptionButton button;
    } buttons[] = {{minimize, "MM_Minimize", CaptionButton::Minimize},
                   {maximize, "MM_Maximize", CaptionButton::Maximize},
                   {close, "MM_Close", CaptionButton::Close}};
    for (const auto& b : buttons) {
        if (!b.wanted) continue;
        TBm picture = painter ? painter->Paint(b.button) : TBm::NoPicture(16);
        groups.back()->Items.push_back(NewControlItem(toolbar, b.id, "", std::move(picture)));
    }
}

}  // namespace kestrel
