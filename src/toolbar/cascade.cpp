// Cascading: the sub-toolbar a command drops when the pointer has rested on it (timMouseNoMove)
// or the keyboard asks for it, placed beside or below its parent in the popup chain.
#include "toolbar/pointer.h"

#include "toolbar/capture_window.h"
#include "toolbar/keyboard.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_site.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {

tbToolbar* FindToolbar(TfrmTB& window, const std::string& name) {
    ToolbarSite* site = window.Site();
    return site ? site->SiteToolbars().Find(name) : nullptr;
}

void OpenSubToolbar(TfrmTB& window) {
    window.timMouseNoMove.SetEnabled(false);
    // Asked for from the keyboard, the menu takes the keys and its first command is hot.
    const bool fromKeys = window.SubPopupFromKeys || IgnoringMouseMoves();
    window.SubPopupFromKeys = false;
    tbToolbar& toolbar = *window.Toolbar();
    tbCommand* hot = toolbar.HotCommand;
    ToolbarSite* site = window.Site();
    if (!hot || hot->SubToolbar.empty() || !site || window.SubPopup) return;
    tbToolbar* sub = FindToolbar(window, hot->SubToolbar);
    if (!sub) return;
    auto* subWindow = WindowOf(*sub);
    if (subWindow) subWindow->EnsureLaidOut();
    const int subWidth = subWindow ? subWindow->Width() : sub->WindowWidth;
    const int subHeight = subWindow ? subWindow->Height() : sub->WindowHeight;

    POINT a{toolbar.HitPoint.x, toolbar.HitPoint.y};
    RECT r{0, 0, 0, 0};
    auto* area = HolderOf(toolbar);
    if (toolbar.Docked && area && area->HandleAllocated()) {
        if (toolbar.Vertical) std::swap(a.x, a.y);
        a.x += toolbar.DockRect.left;
        a.y += toolbar.DockRect.top;
        ClientToScreen(area->Handle(), &a);
        GetWindowRect(area->Handle(), &r);
        OffsetRect(&r, toolbar.DockRect.left, toolbar.DockRect.top);
        r.right = r.left + toolbar.DockRect.Width();
        r.bottom = r.top + toolbar.DockRect.Height();
    } else {
        ClientToScreen(window.Handle(), &a);
        GetWindowRect(window.Handle(), &r);
    }
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int rw = r.right - r.left;
    if (IsPopupMenu(toolbar) || toolbar.Vertical) {
        // Sideways: to the right of the item, or to its left at the screen's edge.
        a.x += rw - 7;
        a.y -= 2;
        if (a.y + subHeight > screenHeight) a.y = a.y - subHeight + 21;
        if (a.x + subWidth > screenWidth) a.x = a.x - (rw - 7) - subWidth;
    } else {
        // Downwards: below the item, or above it at the screen's bottom.
        const int step = toolbar.Menu || toolbar.MainMenu ? 19 : 22;
        a.y += step;
        if (a.y + subHeight > screenHeight) a.y = a.y - step - subHeight;
    }
    const int kind = sub->CaptionStyle == 1 || sub->CaptionStyle == 2 ? 1 : 0;
    window.SubPopup = site->PopupToolbarAt(sub->Name, a.x, a.y, kind, &window);
    if (!window.SubPopup) {
        if (!toolbar.Docked) window.Repaint();
        return;
    }
    window.SubPopupOpen = true;
    // The hint of the item gives way to its menu.
    if (toolbar.Docked && area)
        area->UpdateTooltip();
    else
        window.UpdateTooltip();
    // Opened from the keyboard: the menu takes the keys, and its first command is hot.
    if (fromKeys) FirstCommandHot(*window.SubPopup);
    if (!toolbar.Docked && !toolbar.Menu) window.Repaint();
}

}  // namespace kestrel
