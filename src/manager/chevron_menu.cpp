#include "manager/chevron_menu.h"

#include <windows.h>

#include <memory>

#include "manager/toolbar_manager.h"
#include "model/chevron_commands.h"
#include "model/layout_engine.h"
#include "model/win/gdi_canvas.h"
#include "platform/component.h"
#include "toolbar/pointer.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

// The record of a manager's chevron menu, owned by a component of the manager made on first use.
// The menu's window is a component of the manager too, made after this one, so it goes first.
// The record is not in the manager's toolbar collection: it is neither listed nor saved.
class ChevronMenuRecord : public platform::Component {
public:
    explicit ChevronMenuRecord(platform::Component* owner) : Component(owner), record(std::make_unique<tbToolbar>()) {
        Name = "ChevronMenu";
        record->Menu = true;
        record->CaptionStyle = 0;
        record->Visible = false;
        record->IsContextMenu = true;  // no Toolbars menu from it, and it stays above other windows
        record->Groups = std::make_unique<tbGroups>();
    }

    std::unique_ptr<tbToolbar> record;  // owned; its groups point at the manager's commands
    TfrmTB* window = nullptr;           // the manager's component; none until first shown
};

ChevronMenuRecord& RecordOf(TToolbarManager& manager) {
    for (size_t i = 0; i < manager.ComponentCount(); ++i)
        if (auto* found = dynamic_cast<ChevronMenuRecord*>(manager.ComponentAt(i))) return *found;
    return manager.Create<ChevronMenuRecord>();
}

}  // namespace

void OpenChevronMenu(ToolbarHolder& area, tbToolbar& toolbar, const Rect& strip) {
    TfrmTB* bar = WindowOf(toolbar);
    TToolbarManager* manager = bar ? ManagerOf(*bar) : nullptr;
    if (!manager || !area.HandleAllocated()) return;
    GdiTextMeasurer canvas(area.CanvasDC());
    const int chevronStart = toolbar.Vertical ? strip.top - toolbar.DockRect.top : strip.left - toolbar.DockRect.left;
    const std::vector<CutGroup> cut = CommandsPastTheCut(toolbar, canvas, chevronStart);
    if (cut.empty()) return;

    // The toolbar under the chevron is no longer hot: the menu takes the pointer.
    if (GetCapture() == area.Handle()) ReleaseCapture();
    toolbar.HotCommand = nullptr;
    if (area.HotToolbar == &toolbar) area.HotToolbar = nullptr;
    area.PressedToolbar = nullptr;
    area.SetTipArea(Rect{-1, -1, -1, -1}, "");
    area.Repaint();

    ChevronMenuRecord& menu = RecordOf(*manager);
    tbToolbar& t = *menu.record;
    if (menu.window && menu.window->Visible()) menu.window->Hide();
    t.Name = toolbar.Name;
    t.Groups->clear();
    for (const CutGroup& g : cut) {
        auto group = std::make_unique<tbGroup>();
        group->Items = g.commands;
        t.Groups->push_back(std::move(group));
    }
    BuildLayouts(t, canvas);
    if (!menu.window) {
        menu.window = &manager->Create<TfrmTB>(t, manager->Family(), manager);
        t.Window = menu.window;
    } else {
        menu.window->Relayout();
    }
    menu.window->SetCaption(t.Name);

    // Below the chevron, or beside it in a vertical area; kept on the screen.
    POINT at = toolbar.Vertical ? POINT{strip.right, strip.top} : POINT{strip.left, strip.bottom};
    ClientToScreen(area.Handle(), &at);
    const int w = menu.window->Width();
    const int h = menu.window->Height();
    const int sw = strip.right - strip.left;
    const int sh = strip.bottom - strip.top;
    if (at.x + w > GetSystemMetrics(SM_CXSCREEN)) at.x = toolbar.Vertical ? at.x - sw - w : at.x + sw - w;
    if (at.y + h > GetSystemMetrics(SM_CYSCREEN)) at.y = toolbar.Vertical ? at.y + sh - h : at.y - sh - h;
    if (manager->PopupRecordAt(&t, at.x, at.y, 0, nullptr)) MouseMove(t, MouseMessage{0, 0, 0}, nullptr);
}

}  // namespace kestrel
