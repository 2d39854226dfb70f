// The manager's commands and their state: a command's text, enabled state and Down set by the
// program, and the repaints of the toolbars that show it (held back between BeginUpdate and
// EndUpdate).
#include "manager/toolbar_manager.h"

#include <algorithm>

#include "dock/dock_area.h"
#include "toolbar/accessibility_sink.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {

// Sets one field, given as a member pointer, on every command with this identifier in whichever
// category it is. A command that already holds the value counts as found but is neither repainted
// nor announced, so the result is false only for an unknown identifier, which is also reported.
template <typename Field, typename Value>
bool TToolbarManager::SetCommandField(const std::string& command, Field field, const Value& value) {
    bool found = false;
    for (const auto& category : Categories.Items) {
        for (const auto& c : category->Commands) {
            if (c->Command != command) continue;
            found = true;
            if ((*c).*field == value) continue;
            (*c).*field = value;
            // The value is stored first, because the repaint and the accessibility notice both
            // concern the new state.
            RefreshCommand(c.get(), false);
            if constexpr (std::is_same_v<Value, std::string>)
                Accessibility().CommandValueChanged(Toolbars, *c);
            else
                Accessibility().CommandStateChanged(Toolbars, *c);
        }
    }
    if (!found) ReportError(ErrorKind::UnknownCommand, command, "There is no command '" + command + "'.");
    return found;
}

bool TToolbarManager::SetCommandText(const std::string& command, const std::string& text) {
    return SetCommandField(command, &tbCommand::Text, text);
}
bool TToolbarManager::SetCommandEnabled(const std::string& command, bool flag) {
    return SetCommandField(command, &tbCommand::Enabled, flag);
}
bool TToolbarManager::SetCommandDown(const std::string& command, bool flag) {
    return SetCommandField(command, &tbCommand::Down, flag);
}

// With wholeToolbar false the layout is kept and just this command is redrawn, which suits changes
// that move nothing.
void TToolbarManager::RefreshCommand(tbCommand* cmd, bool wholeToolbar) {
    for (const auto& t : Toolbars.Items) {
        auto* window = dynamic_cast<TfrmTB*>(t->Window);
        // A toolbar not laid out yet is laid out and drawn afresh when it is first shown.
        if (!window || !window->LaidOut() || !t->Contains(cmd)) continue;
        if (wholeToolbar) {
            window->Relayout();
            RepaintToolbar(*t);
        } else {
            window->RepaintCommand(cmd);
        }
    }
}

void TToolbarManager::RepaintToolbar(tbToolbar& toolbar) {
    auto* window = dynamic_cast<TfrmTB*>(toolbar.Window);
    if (!window) return;
    TToolbarManager* manager = ManagerOf(*window);
    // The name is queued once however often the toolbar changes. Keeping a name rather than a
    // pointer means that a toolbar gone by EndUpdate is simply not found by RefreshToolbar.
    if (manager && manager->UpdateCount > 0) {
        auto& pending = manager->PendingRefresh;
        if (std::find(pending.begin(), pending.end(), toolbar.Name) == pending.end()) pending.push_back(toolbar.Name);
        return;
    }
    // A docked toolbar is painted by its dock area, so the area is repainted instead of the
    // toolbar's window.
    if (!toolbar.Docked) {
        if (window->Visible()) window->Repaint();
    } else if (auto* area = dynamic_cast<TToolbarDockArea*>(toolbar.DockArea)) {
        if (area->Visible()) area->Repaint();
    }
}

void TToolbarManager::RefreshToolbar(const std::string& name) {
    tbToolbar* t = Toolbars.Find(name);
    if (t && t->Window) RepaintToolbar(*t);
}

void TToolbarManager::RefreshAllToolbars() {
    try {
        for (const auto& t : Toolbars.Items)
            if (t->Window) RepaintToolbar(*t);
    } catch (...) {
    }
}

void TToolbarManager::EndUpdate() {
    UpdateCount -= 1;
    // Nested updates repaint at the outermost end: from a count of 2, the first call leaves 1 and
    // returns, the second reaches 0 and repaints.
    if (UpdateCount != 0) return;
    std::vector<std::string> names;
    // The list is emptied before the repaints, so names queued while they run go to a fresh list.
    names.swap(PendingRefresh);
    for (const auto& name : names) RefreshToolbar(name);
}

}  // namespace kestrel
