// The manager's toolbar windows: making and freeing one for every record, docking, hiding and
// popping up toolbars, and finding the host form's dock areas by number.
#include "manager/toolbar_manager.h"

#include "dock/dock_area.h"
#include "model/diagnostics.h"
#include "platform/application.h"
#include "toolbar/deferred_layout.h"
#include "toolbar/keyboard.h"
#include "toolbar/toolbar_window.h"
#include "toolbar/window_placement.h"

namespace kestrel {

TToolbarDockArea* TToolbarManager::FindDockArea(int n) const {
    if (Designing() || n < 1) return nullptr;
    int seen = 0;
    for (size_t i = 0; i < ownerForm_->ComponentCount(); ++i) {
        if (auto* area = dynamic_cast<TToolbarDockArea*>(ownerForm_->ComponentAt(i))) {
            if (++seen == n) return area;
        }
    }
    return nullptr;
}

int TToolbarManager::DockAreaNumber(const TToolbarDockArea* area) const {
    int seen = 0;
    for (size_t i = 0; i < ownerForm_->ComponentCount(); ++i) {
        if (auto* a = dynamic_cast<TToolbarDockArea*>(ownerForm_->ComponentAt(i))) {
            ++seen;
            if (a == area) return seen;
        }
    }
    return 0;
}

void TToolbarManager::DockToolbar(const std::string& name, TToolbarDockArea* area) {
    tbToolbar* t = Toolbars.Find(name);
    if (!t || !area) return;
    // Docked elsewhere, it leaves that area first: a toolbar lies in one area at a time.
    if (auto* old = dynamic_cast<TToolbarDockArea*>(t->DockArea); old && old != area) old->RemoveToolbar(t);
    auto* window = dynamic_cast<TfrmTB*>(t->Window);
    // Laid out as it floats first, as a toolbar docked from the start is.
    if (window) window->EnsureLaidOut();
    t->Docked = true;
    if (window) window->Hide();
    // Its grip drags it out through its window's moves, which a window never shown ignores.
    t->PosTracking = true;
    area->AddToolbar(t);
    t->DockArea = area;
    // At the start of a new row after all the others.
    area->MoveToolbar(t, BeyondEveryRow(area->Align));
}

void TToolbarManager::HideToolbar(const std::string& name) {
    tbToolbar* t = Toolbars.Find(name);
    if (!t) return;
    t->Docked = false;
    if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) window->Hide();
    if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->RemoveToolbar(t);
    t->DockArea = nullptr;
}

TfrmTB* TToolbarManager::PopupToolbar(const std::string& name, bool tearOff) {
    POINT p{};
    GetCursorPos(&p);
    return PopupToolbarAt(name, p.x, p.y, tearOff ? 1 : 0, nullptr);
}

TfrmTB* TToolbarManager::PopupToolbarAt(const std::string& name, int x, int y, int kind, TfrmTB* parentWindow) {
    return PopupRecordAt(Toolbars.Find(name), x, y, kind, parentWindow);
}

TfrmTB* TToolbarManager::PopupRecordAt(tbToolbar* t, int x, int y, int kind, TfrmTB* parentWindow) {
    if (!t) return nullptr;
    auto* window = dynamic_cast<TfrmTB*>(t->Window);
    if (!window) return nullptr;
    window->EnsureLaidOut();
    if (window->Visible() || t->Docked) {
        if (t->Docked) {
            if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->Flash(t);
        } else {
            window->Flash();
        }
        return nullptr;
    }
    int height = 0;
    const int style = t->CaptionStyle;
    if (kind == 0 && style == 1) height = -6;
    else if (kind == 0 && style == 2) height = -15;
    else if (kind == 1 && style == 2) height = -9;
    else if (kind == 2 && style == 1) height = 9;
    window->SetWindowRect(x, y, 0, height);
    if (t->CaptionStyle != 0) t->CaptionStyle = static_cast<uint8_t>(kind);
    t->HotCommand = nullptr;
    window->MoveTipAreaAway();
    window->Relayout();
    window->MoveTo(x, y);
    window->ParentPopup = parentWindow;
    window->Hide();
    t->Visible = true;
    window->Show();
    // Above every other toolbar, its parent in particular: where they overlap the pointer must
    // find the popup, whatever order an earlier opening left the windows in.
    SetWindowPos(window->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A popup of its own (a right-click menu) takes the keys as a native popup menu does, and
    // gives them back where they were when it goes; not while another program is active.
    if (!parentWindow && (t->CaptionStyle == 0 || t->CaptionStyle == 1) && platform::Application::ThreadInForeground()) {
        const HWND focus = GetFocus();
        window->KeysCameFrom = focus == window->Handle() ? nullptr : focus;
        window->SetFocus();
    }
    return window;
}

TfrmTB* TToolbarManager::PopupToolbarFromKeys(const std::string& name, int x, int y, bool tearOff) {
    TfrmTB* window = PopupToolbarAt(name, x, y, tearOff ? 1 : 0, nullptr);
    if (window) FirstCommandHot(*window);
    return window;
}

bool TToolbarManager::CreateToolbarWindows() {
    std::vector<Rect> broughtIntoReach;  // shown windows moved onto the screen, clear of each other
    const ScreenWorkAreas screens;
    const DeferredLayouts deferred;
    try {
        for (const auto& t : Toolbars.Items) {
            TfrmTB& window = Create<TfrmTB>(*t, Family(), this);
            t->Window = &window;  // named after the toolbar, it takes that name as its text when made
            TToolbarDockArea* area = nullptr;
            if (t->DockNo != 0) {
                t->DockArea = nullptr;
                area = FindDockArea(t->DockNo);
            }
            if (!area) {
                // Within reach, whatever screen the arrangement was saved on; and the main menu
                // bar is always there, whatever the arrangement says.
                if (t->MainMenu) t->Visible = true;
                KeepWithinReach(window, t->Visible ? &broughtIntoReach : nullptr, screens);
            }
            // One that is docked is never shown floating first.
            window.SetVisible(t->Visible && !area);
            if (area) {
                try {
                    DockToolbar(t->Name, area);
                } catch (...) {
                }
            }
            t->DockNo = 0;
        }
        return true;
    } catch (...) {
        return false;
    }
}

void TToolbarManager::DestroyToolbarWindows() {
    try {
        for (const auto& t : Toolbars.Items) {
            try {
                if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) {
                    if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->RemoveToolbar(t.get());
                    t->Window = nullptr;
                    Free(window);
                }
            } catch (...) {
            }
            t->Window = nullptr;
        }
    } catch (...) {
        ShowMessage("Error closing ToolbarManager");
    }
}

}  // namespace kestrel
