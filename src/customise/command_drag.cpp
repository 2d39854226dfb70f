// The customise dialog's part in dragging commands: drags start from its command list, or from a
// customised toolbar, which takes the command off and goes on as a drag from the list. Drops are
// the toolbars' business (toolbar/command_drop.h); the dragged command is remembered at the start,
// since the list's selection may change while the pointer moves with the button down.
#include "customise/customise_dialog.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "customise/command_list_box.h"
#include "dock/dock_area.h"
#include "manager/toolbar_manager.h"
#include "model/diagnostics.h"
#include "platform/drag_drop.h"
#include "toolbar/command_drop.h"
#include "toolbar/toolbar_family.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

int IndexOfItem(platform::ListBox& list, const std::string& text) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.Item(i) == text) return i;
    return -1;
}

// The insertion caret, when a toolbar or dock area of ours still shows one.
void KillAnyInsertionCaret() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &info) || !info.hwndCaret) return;
    platform::Control* holder = platform::Control::FromHandle(info.hwndCaret);
    if (dynamic_cast<TfrmTB*>(holder) || dynamic_cast<TToolbarDockArea*>(holder)) KillInsertionCaret(info.hwndCaret);
}

// Where a command stood on a toolbar before a drag took it off.
struct Place {
    size_t group = 0;           // index of its group in the toolbar's groups
    size_t index = 0;           // its index in that group
    tbGroup* groupRecord = nullptr;
};

// The place of the command at the toolbar's hit group and index, found before it is taken off.
bool PlaceOfHit(const tbToolbar& t, Place& place) {
    if (!t.Groups) return false;
    for (size_t g = 0; g < t.Groups->size(); ++g) {
        if ((*t.Groups)[g].get() != t.HitGroup) continue;
        if (t.HitIndex < 0 || static_cast<size_t>(t.HitIndex) >= t.HitGroup->Count()) return false;
        place = Place{g, static_cast<size_t>(t.HitIndex), t.HitGroup};
        return true;
    }
    return false;
}

// Puts a command back where it stood: into its group when the group is still there, else in a
// group of its own where the group was.
void PutBack(tbToolbar& t, tbCommand* command, const Place& place) {
    if (!t.Groups) return;
    tbGroups& groups = *t.Groups;
    if (place.group < groups.size() && groups[place.group].get() == place.groupRecord) {
        auto& items = place.groupRecord->Items;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(place.index, items.size())), command);
        return;
    }
    auto group = std::make_unique<tbGroup>();
    group->Items.push_back(command);
    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(std::min(place.group, groups.size())), std::move(group));
}

// True when a screen point lies on a toolbar: a toolbar window, or a toolbar in a dock area.
bool OnAToolbar(POINT screen) {
    for (HWND w = WindowFromPoint(screen); w; w = GetParent(w)) {
        platform::Control* control = platform::Control::FromHandle(w);
        if (dynamic_cast<TfrmTB*>(control)) return true;
        if (auto* area = dynamic_cast<TToolbarDockArea*>(control)) {
            POINT p = screen;
            ScreenToClient(w, &p);
            for (const tbToolbar* t : area->DockedToolbars)
                if (p.x >= t->DockRect.left && p.x < t->DockRect.right && p.y >= t->DockRect.top &&
                    p.y < t->DockRect.bottom)
                    return true;
            return false;
        }
    }
    return false;
}

}  // namespace

void TfrmTBEdit::InstallCommandDrags() {
    lbTBECommands.Tag = kCommandListTag;
    lbTBECommands.OnMouseDown = [this](platform::MouseButton button, int x, int y) {
        if (button == platform::MouseButton::Left) lbTBECommandsMouseDown(x, y);
    };
}

void TfrmTBEdit::StartListeningForToolbarDrags() {
    EditedFamily().BeginCommandDrag = [this](TfrmTB& window, tbCommand* command) { BeginDragFromToolbar(window, command); };
}

void TfrmTBEdit::StopListeningForToolbarDrags() { EditedFamily().BeginCommandDrag = nullptr; }

void TfrmTBEdit::lbTBECommandsMouseDown(int x, int y) {
    // The item under the press, which the list has just selected.
    const LRESULT hit = SendMessageW(lbTBECommands.Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
    if (HIWORD(hit) != 0 || !SelCategory) return;
    const std::string caption = lbTBECommands.Item(LOWORD(hit));
    tbCommand* command = nullptr;
    for (const auto& c : SelCategory->Commands)
        if (c->Caption == caption) {
            command = c.get();
            break;
        }
    // The list reports a new selection when the button comes up, which the drag detection below
    // takes: the command pressed is made the selected one (and the properties shown) now.
    if (command != SelCommand) lbTBECommandsClick();
    if (command) DragCommand(command, false);
}

platform::DragResult TfrmTBEdit::DragCommand(tbCommand* command, bool immediate) {
    ToolbarFamily& family = EditedFamily();
    family.DraggedCommand = command;
    struct Forget {
        ToolbarFamily& family;
        ~Forget() {
            family.DraggedCommand = nullptr;
            KillAnyInsertionCaret();
        }
    } forget{family};
    return platform::BeginDrag(lbTBECommands, immediate);
}

void TfrmTBEdit::BeginDragFromToolbar(TfrmTB& window, tbCommand* command) {
    if (!command) return;
    // The command is shown selected in the dialog; where it cannot be (its category is not
    // listed, its caption not found), it stays on the toolbar.
    try {
        const int index = command->Category ? IndexOfItem(lbTBECats, command->Category->Name) : -1;
        if (index < 0) throw std::runtime_error("category not listed");
        lbTBECats.SetItemIndex(index);
        lbTBECatsClick();
    } catch (...) {
        ShowMessage("Error setting Command Category for BeginDrag");
        return;
    }
    try {
        const int index = IndexOfItem(lbTBECommands, command->Caption);
        if (index < 0) throw std::runtime_error("command not listed");
        lbTBECommands.SetItemIndex(index);
        lbTBECommandsClick();
    } catch (...) {
        ShowMessage("Error setting Command for BeginDrag");
        return;
    }
    tbToolbar& t = *window.Toolbar();
    Place place;
    const bool placed = PlaceOfHit(t, place);
    const RECT frame = window.Bounds();  // the floating window keeps its layout when put back
    const auto relayoutArea = [&t] {
        if (t.Docked)
            if (auto* area = dynamic_cast<TToolbarDockArea*>(t.DockArea)) area->RelayoutRows();
    };
    try {
        window.Del();
        relayoutArea();
    } catch (...) {
        ShowMessage("Error deleting command from toolbar");
    }
    window.ClearHot();
    platform::DragResult result = platform::DragResult::Cancelled;
    try {
        result = DragCommand(command, true);
    } catch (...) {
        ShowMessage("Error beginning drag command from toolbar");
    }
    // Only a drop away from every toolbar takes the command off for good: a cancelled drag
    // (Escape, another button, the capture lost) and a release on a toolbar that refused it
    // put it back where it was.
    const DWORD released = GetMessagePos();
    const bool keep = result == platform::DragResult::Cancelled ||
                      (result == platform::DragResult::NotDropped &&
                       OnAToolbar(POINT{GET_X_LPARAM(released), GET_Y_LPARAM(released)}));
    if (!keep || !placed || window.Toolbar() != &t || t.Window != &window) return;
    try {
        PutBack(t, command, place);
        window.Relayout();
        if (!t.Docked) window.ApplyBounds(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
        relayoutArea();
    } catch (...) {
        ShowMessage("Error putting the command back on its toolbar");
    }
}

}  // namespace kestrel
