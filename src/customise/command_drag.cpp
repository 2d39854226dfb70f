// The customise dialog's part in dragging commands: drags start from its command list, or from a
// customised toolbar, which takes the command off and goes on as a drag from the list. Drops are
// the toolbars' business (toolbar/command_drop.h); the dragged command is remembered at the start,
// since the list's selection may change while the pointer moves with the button down.
#include "customise/customise_dialog.h"

#include <stdexcept>

#include "customise/command_list_box.h"
#include "dock/dock_area.h"
#include "manager/shared_objects.h"
#include "model/diagnostics.h"
#include "platform/drag_drop.h"
#include "toolbar/command_drop.h"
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

}  // namespace

void TfrmTBEdit::InstallCommandDrags() {
    lbTBECommands.Tag = kCommandListTag;
    lbTBECommands.OnMouseDown = [this](platform::MouseButton button, int x, int y) {
        if (button == platform::MouseButton::Left) lbTBECommandsMouseDown(x, y);
    };
}

void TfrmTBEdit::StartListeningForToolbarDrags() {
    Shared().BeginCommandDrag = [this](TfrmTB& window, tbCommand* command) { BeginDragFromToolbar(window, command); };
}

void TfrmTBEdit::StopListeningForToolbarDrags() { Shared().BeginCommandDrag = nullptr; }

void TfrmTBEdit::lbTBECommandsMouseDown(int x, int y) {
    // The item under the press, which the list has just selected.
    const LRESULT hit = SendMessageA(lbTBECommands.Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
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
    SharedObjects& shared = Shared();
    shared.DraggedCommand = command;
    struct Forget {
        SharedObjects& shared;
        ~Forget() {
            shared.DraggedCommand = nullptr;
            KillAnyInsertionCaret();
        }
    } forget{shared};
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
    try {
        window.Del();
        if (t.Docked)
            if (auto* area = dynamic_cast<TToolbarDockArea*>(t.DockArea)) area->RelayoutRows();
    } catch (...) {
        ShowMessage("Error deleting command from toolbar");
    }
    window.ClearHot();
    try {
        DragCommand(command, true);
    } catch (...) {
        ShowMessage("Error beginning drag command from toolbar");
    }
}

}  // namespace kestrel
