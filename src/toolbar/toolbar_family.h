// ToolbarFamily: the toolbar windows one manager makes and what they share: the capture window
// that moves and sizes them, the list of those alive (whose popup chains one going away is cut
// out of), the menus the manager drops for them, and the command drag of a customise dialog that
// edits their toolbars. The manager owns one and hands it to every window it makes, and so do
// the right-click menus and the chevron menu it opens; a test makes its own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/toolbar.h"

namespace kestrel {

class TfrmMouse;
class TfrmTB;
class ToolbarMenus;

class ToolbarFamily {
public:
    // `menus` runs the windows' menus; none: they drop no menu.
    explicit ToolbarFamily(ToolbarMenus* menus = nullptr);
    ~ToolbarFamily();
    ToolbarFamily(const ToolbarFamily&) = delete;
    ToolbarFamily& operator=(const ToolbarFamily&) = delete;

    ToolbarMenus* Menus() const { return menus_; }
    // The window that holds the capture while one of the family's windows is moved or resized;
    // made on first use, owned here.
    TfrmMouse& CaptureWindow();

    // Every window of the family alive, in the order made; not owned.
    std::vector<TfrmTB*> Windows;
    // Takes a window that is going away off the list and out of the capture window's hands.
    void Forget(const TfrmTB& window);

    // The command drag of the customise dialog editing the family's toolbars: a press on a
    // customised toolbar's command starts it. Empty while no dialog edits them.
    std::function<void(TfrmTB& window, tbCommand* command)> BeginCommandDrag;
    // The catalogue command being dragged from that dialog, from the drag's start to its end;
    // not owned.
    tbCommand* DraggedCommand = nullptr;

private:
    ToolbarMenus* menus_;                 // not owned
    std::unique_ptr<TfrmMouse> capture_;  // no owner window; none until first asked for
};

}  // namespace kestrel
