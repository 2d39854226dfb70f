#include "toolbar/forget_command.h"

#include <algorithm>

#include "toolbar/toolbar_window.h"

namespace kestrel {

bool ForgetCommand(tbToolbar& toolbar, const tbCommand* gone) {
    bool removed = false;
    if (toolbar.Groups) {
        auto& groups = *toolbar.Groups;
        for (size_t g = groups.size(); g-- > 0;) {
            auto& items = groups[g]->Items;
            const auto end = std::remove(items.begin(), items.end(), gone);
            removed = removed || end != items.end();
            items.erase(end, items.end());
            if (items.empty()) groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(g));
        }
    }
    if (toolbar.HotCommand == gone) toolbar.HotCommand = nullptr;
    if (toolbar.PressedCommand == gone) toolbar.PressedCommand = nullptr;
    if (toolbar.EditCommand == gone) toolbar.EditCommand = nullptr;
    auto* window = dynamic_cast<TfrmTB*>(toolbar.Window);
    if (window && window->ContextCommand == gone) window->ContextCommand = nullptr;
    return removed;
}

}  // namespace kestrel
