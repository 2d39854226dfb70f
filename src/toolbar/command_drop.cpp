/*
 * Answers a command drag over a toolbar and carries out the drop. Both steps run HitTest, which
 * leaves its findings in the toolbar's Hit fields; drag-over turns them into a caret rectangle,
 * and the drop turns them into a place in a group. The caret belongs to the dock area when the
 * toolbar is docked, so showing and removing it must both go through CaretWindow.
 */
#include "toolbar/command_drop.h"

#include <algorithm>
#include <memory>

#include "model/hit_test.h"
#include "model/win/gdi_canvas.h"
#include "platform/list_box.h"
#include "toolbar/toolbar_family.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_site.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

// The window that shows the toolbar, and so holds its caret: the dock area when docked.
HWND CaretWindow(TfrmTB& window) {
    tbToolbar& t = *window.Toolbar();
    if (t.Docked)
        if (auto* area = HolderOf(t)) return area->Handle();
    return window.Handle();
}

// The dialog's own property toolbars take no commands.
bool IsPropertyToolbar(TfrmTB& window) {
    ToolbarSite* site = window.Site();
    return site && site->PropertyToolbars();
}

// The caret rectangle for the target found at `p` (HitPoint), in the caret window's coordinates.
RECT CaretRect(TfrmTB& window, const tbCommand& target, Point p) {
    tbToolbar& t = *window.Toolbar();
    const bool floatingMenu = t.Menu && !t.Docked;
    // Beyond the target, the caret moves past that command by its width; a floating menu stacks
    // its items, so there the step down is what counts.
    if (t.HitBeyond) {
        GdiTextMeasurer canvas(window.CanvasDC());
        p.x += target.Width(canvas, t.Menu, t.Docked);
        if (floatingMenu) p.y += 23;
    }
    if (t.Docked) {
        // On a vertical toolbar p.x runs down the screen, so it takes DockRect.top, and the
        // rectangle below swaps the axes back. With DockRect at left 5, top 40 and p (30, 2), p
        // becomes (70, 7) and, at h 24, the caret is {6, 69, 30, 71}: a flat line.
        if (t.Vertical) {
            p.x += t.DockRect.top;
            p.y += t.DockRect.left;
        } else {
            p.x += t.DockRect.left;
            p.y += t.DockRect.top;
        }
    }
    const int h = t.Menu || t.MainMenu ? 21 : 24;
    if (floatingMenu) return RECT{2, p.y - 1, window.Width() - 2, p.y + 1};
    if (t.Docked && t.Vertical) return RECT{p.y - 1, p.x - 1, p.y + h - 1, p.x + 1};
    return RECT{p.x - 1, p.y - 1, p.x + 1, p.y + h};
}

tbCommand* HitTest(TfrmTB& window, Point p) {
    tbToolbar& t = *window.Toolbar();
    // Overwrites the last hit, so callers must read HitPoint, HitGroup, HitIndex and HitBeyond
    // before another test runs.
    t.HitPoint = p;
    GdiTextMeasurer canvas(window.CanvasDC());
    return CommandFromPoint(t, canvas, t.HitPoint, true);
}

}  // namespace

bool IsCommandDrag(const platform::Control& source) {
    return dynamic_cast<const platform::ListBox*>(&source) && source.Tag == kCommandListTag;
}

bool ShowInsertionCaret(HWND window, const RECT& r) {
    // The caret of the previous move is moved rather than made again when it has the same size
    // and is still the thread's caret in the same window: a drag moves many times a second.
    static RECT shown{};
    const int w = r.right - r.left, h = r.bottom - r.top;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const bool same = GetGUIThreadInfo(GetCurrentThreadId(), &info) && info.hwndCaret == window &&
                      shown.right - shown.left == w && shown.bottom - shown.top == h;
    if (same) {
        if (r.left != shown.left || r.top != shown.top) SetCaretPos(r.left, r.top);
    } else {
        KillInsertionCaret(window);
        if (!CreateCaret(window, nullptr, w, h)) return false;
        SetCaretPos(r.left, r.top);
        // A new caret starts hidden, while one that was only moved is already showing.
        ShowCaret(window);
    }
    shown = r;
    return true;
}

bool KillInsertionCaret(HWND window) {
    // HideCaret fails when the window does not own the caret. Without this test DestroyCaret would
    // take the caret from another window of the thread.
    if (!window || !HideCaret(window)) return false;
    DestroyCaret();
    return true;
}

bool ToolbarDragOver(TfrmTB& window, platform::Control& source, Point p) {
    if (!IsCommandDrag(source) || IsPropertyToolbar(window)) return false;
    HWND holder = CaretWindow(window);
    tbToolbar& t = *window.Toolbar();
    const tbCommand* target = HitTest(window, p);
    if (!target) {
        KillInsertionCaret(holder);
        // With no command at the point, the drop is still welcome beyond the last one, where it
        // makes a new group.
        return t.HitBeyond;
    }
    if (ShowInsertionCaret(holder, CaretRect(window, *target, t.HitPoint)) && !window.timCaretKill.Enabled())
        window.timCaretKill.SetEnabled(true);
    return true;
}

void ToolbarDragDrop(TfrmTB& window, platform::Control& source, Point p) {
    if (!IsCommandDrag(source)) return;
    // Done before the remaining checks, so that no early return leaves the caret on screen.
    KillInsertionCaret(CaretWindow(window));
    tbCommand* dragged = window.Family().DraggedCommand;
    if (!dragged || IsPropertyToolbar(window)) return;
    tbToolbar& t = *window.Toolbar();
    const tbCommand* target = HitTest(window, p);
    if (!target && !t.HitBeyond) return;  // the caption area
    if (!t.Groups) t.Groups = std::make_unique<tbGroups>();
    tbGroup* group = target ? t.HitGroup : nullptr;
    if (!group) {
        auto made = std::make_unique<tbGroup>();
        made->Items.push_back(dragged);
        t.Groups->push_back(std::move(made));
    } else {
        const size_t index = static_cast<size_t>(t.HitIndex);
        auto& items = group->Items;
        // With HitIndex 2 the command goes in at 2, or at 3 when the point lies beyond the target.
        // The cap below keeps the position within the list, as inserting past its end is
        // undefined.
        const size_t at = !t.HitBeyond ? index : index + 1;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(at, items.size())), dragged);
    }
    window.Relayout();
    if (t.Docked)
        if (auto* area = HolderOf(t)) area->RelayoutRows();
}

}  // namespace kestrel
