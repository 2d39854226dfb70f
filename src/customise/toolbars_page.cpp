// The customise dialog's Toolbars page: the list of toolbars with their shown/hidden boxes, new,
// delete, rename, reset and clear, and the "Toolbar Properties" property toolbar.
#include <memory>

#include "customise/customise_dialog.h"
#include "customise/rename_dialog.h"
#include "customise/stored_lengths.h"
#include "model/text/utf8.h"
#include "dock/dock_area.h"
#include "manager/toolbar_manager.h"
#include "model/layout_engine.h"
#include "model/win/gdi_canvas.h"
#include "model/diagnostics.h"
#include "platform/message_box.h"
#include "toolbar/toolbar_window.h"
#include "platform/wide_buffer.h"

namespace kestrel {
namespace {

const char* const kNameInUse = "Sorry, this toolbar name is already in use...";
const char* const kNameBlank = "Sorry, a toolbar needs a name...";
// Also the width in which a press counts as one on the box: with an item at left 0, x from 0 to 12
// toggles and 13 does not.
constexpr int kBoxWidth = 13;  // the ticked or empty box in front of each toolbar name
constexpr int kNewToolbarGap = 4;  // between the windows that "New..." makes one after the other

// A name as typed, without the blanks around it.
std::string WithoutOuterBlanks(const std::string& text) {
    // For "  Main Tools " the first other character is at 2 and the last at 11, so substr(2, 10)
    // gives "Main Tools". A text of blanks alone comes back empty, which RefuseToolbarName then
    // turns down.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}


// The first command of the catalogue that opens `toolbarName` as its sub-menu, or none.
const tbCommand* SubMenuReference(const tbCategories& categories, const std::string& toolbarName) {
    // The link from a command to its sub-menu is the bare name, compared exactly. The pointer
    // handed back still belongs to the catalogue and must not be kept past a change of it.
    for (const auto& category : categories.Items)
        for (const auto& c : category->Commands)
            if (c->SubToolbar == toolbarName) return c.get();
    return nullptr;
}

// Several commands may open the same toolbar, so the walk does not stop at the first match. A
// command left with the old name would no longer find its sub-menu.
void RenameSubToolbars(tbCategories& categories, const std::string& oldName, const std::string& newName) {
    for (const auto& category : categories.Items)
        for (const auto& c : category->Commands)
            if (c->SubToolbar == oldName) c->SubToolbar = newName;
}

}  // namespace

// Makes SelToolbar and the property toolbar agree with the selected list item. Code that changes
// the selection calls this itself afterwards, so that the buttons and SelToolbar do not stay with
// the former item.
void TfrmTBEdit::lbTBEToolbarsClick() {
    SelToolbar = nullptr;
    const int index = lbTBEToolbars.ItemIndex();
    // The list holds only names; the record is looked up by its name, so item text and record name
    // have to change together.
    if (index >= 0) SelToolbar = FindEditedToolbar(lbTBEToolbars.Item(index));
    const bool selected = SelToolbar != nullptr;
    btnTBETDel.SetEnabled(selected);
    bTBETBRename.SetEnabled(selected && RenameAllowed(*SelToolbar));
    bTBETBProperties.SetEnabled(selected);
    for (const char* command : {"Toolbar", "Menu", "MainMenu", "NewGroup", "Tearoff", "ToolbarUserClose"})
        tbman.SetCommandEnabled(command, selected);
    if (SelToolbar) {
        const tbToolbar& t = *SelToolbar;
        tbman.SetCommandText("ToolbarName", t.Name);
        tbman.SetCommandDown("Toolbar", !t.Menu && !t.MainMenu);
        tbman.SetCommandDown("Menu", t.Menu);
        tbman.SetCommandDown("MainMenu", t.MainMenu);
        tbman.SetCommandDown("Tearoff", t.CaptionStyle == 1);
        // Overrides what the loop above set: only a menu can be torn off, so for a plain toolbar
        // or a main menu the command is disabled again.
        tbman.SetCommandEnabled("Tearoff", t.Menu);
        tbman.SetCommandDown("ToolbarUserClose", !t.Unclosable);
    } else {
        // With nothing selected the name and the pressed states are cleared too, or they would
        // still describe the toolbar chosen before.
        tbman.SetCommandText("ToolbarName", "");
        for (const char* command : {"Toolbar", "Menu", "MainMenu", "Tearoff", "ToolbarUserClose"})
            tbman.SetCommandDown(command, false);
    }
    tbman.RefreshToolbar("Toolbar Properties");
}

void TfrmTBEdit::lbTBEToolbarsDrawItem(int index, HDC dc, const RECT& rect, bool selected) {
    const std::string text = lbTBEToolbars.Item(index);
    RECT back = rect;
    // The first 15 pixels are left to the box: 13 for its picture and 2 of gap before the name.
    back.left += 15;
    FillRect(dc, &back, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    // The box follows the Visible flag of the record, not the window, so code that shows or hides
    // a toolbar has to set the flag and invalidate the list.
    bool shown = false;
    if (EditToolbars)
        for (const auto& t : EditToolbars->Items)
            if (t->Name == text && t->Visible) shown = true;
    platform::MemoryDC boxes(dc);
    {
        platform::SelectGuard keep(boxes.get(), (shown ? TickedBox : EmptyBox).get());
        BitBlt(dc, rect.left, rect.top, 13, 13, boxes.get(), 0, 0, SRCCOPY);
    }

    RECT textRect{rect.left + 15, rect.top, rect.right, rect.bottom};
    // The background is already filled, so the text is drawn transparently. Mode and colour are
    // put back below because the DC belongs to the caller.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    platform::DrawTextUtf8(dc, text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void TfrmTBEdit::lbTBEToolbarsDblClick() {
    // A double click on a box was two presses on it, each of which showed or hid the toolbar.
    if (pressOnBox_) return;
    ToggleShown(lbTBEToolbars.ItemIndex());
}

void TfrmTBEdit::lbTBEToolbarsMouseDown(platform::MouseButton button, int x, int y) {
    // Cleared before the early returns, so that a press beside the box does not leave the mark of
    // an earlier one and make the double click do nothing.
    pressOnBox_ = false;
    if (button != platform::MouseButton::Left) return;
    // The list has selected the item under the press.
    const LRESULT hit = SendMessageW(lbTBEToolbars.Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
    // The high word is not zero when the point lies outside the client area; the low word then
    // still names the nearest item, which was not the one pressed.
    if (HIWORD(hit) != 0) return;
    const int index = LOWORD(hit);
    const RECT item = lbTBEToolbars.ItemRect(index);
    if (x < item.left || x >= item.left + kBoxWidth) return;
    pressOnBox_ = true;
    ToggleShown(index);
}

// Returns true when the key was used here. Space with no item selected counts as used as well,
// though ToggleShown then does nothing with index -1.
bool TfrmTBEdit::lbTBEToolbarsKeyDown(WPARAM key) {
    if (key != VK_SPACE) return false;
    ToggleShown(lbTBEToolbars.ItemIndex());
    return true;
}

// Shows or hides by the state found: a visible window is hidden, a docked toolbar is hidden
// through its manager, and a floating one whose window is hidden is shown. The record's Visible
// flag is set along with it, since the box is drawn from that flag.
void TfrmTBEdit::ToggleShown(int index) {
    if (index < 0 || !EditToolbars) return;
    const std::string name = lbTBEToolbars.Item(index);
    for (const auto& t : EditToolbars->Items) {
        if (t->Name != name) continue;
        TfrmTB* window = WindowOf(*t);
        if (window && window->Visible()) {
            window->Hide();
            t->Visible = false;
        } else if (t->Docked) {
            if (EditManager) EditManager->HideToolbar(t->Name);
            t->Visible = false;
        } else if (window) {
            window->Show();
            t->Visible = true;
        }
    }
    lbTBEToolbars.Invalidate();
}

// Makes an empty toolbar with a free name, gives it a window, places it and selects it in the
// list. The order matters: layouts before the window, and the size before the place.
void TfrmTBEdit::btnNewClick() {
    if (!EditToolbars) return;
    auto made = std::make_unique<tbToolbar>();
    tbToolbar& t = *made;
    t.Customising = true;
    // Tries "New Toolbar", then "New Toolbar1", "New Toolbar2" and so on until no record has the
    // name. With the first two taken, the suffix goes from empty to "1" to "2".
    std::string suffix;
    while (FindEditedToolbar("New Toolbar" + suffix)) suffix = std::to_string(suffix.empty() ? 1 : std::stoi(suffix) + 1);
    t.Name = "New Toolbar" + suffix;
    t.Groups = std::make_unique<tbGroups>();
    GdiTextMeasurer canvas(CanvasDC());
    BuildLayouts(t, canvas);

    platform::Component& owner = DesignerMode() || !EditManager ? static_cast<platform::Component&>(*this)
                                                                : static_cast<platform::Component&>(*EditManager);
    TfrmTB& window = MakeToolbarWindow(t, owner);
    // Only the ownership moves; the record stays where it is on the heap, so t and the window made
    // for it remain good.
    EditToolbars->Add(std::move(made));
    window.Relayout();
    // Asked for after Relayout, which settles the width and height, and before lastNewToolbar_ is
    // changed below, since the place depends on the toolbar made before this one.
    const Point at = NewToolbarPlace(window.Width(), window.Height());
    window.MoveTo(at.x, at.y);
    window.SetCaption(t.Name);
    window.Show();
    t.Visible = true;
    lastNewToolbar_ = t.Name;

    lbTBEToolbars.SetItemIndex(lbTBEToolbars.Add(t.Name));
    lbTBEToolbarsClick();
}

Point TfrmTBEdit::NewToolbarPlace(int width, int height) const {
    // The first at the centre of the screen; each next one to the right of the one made before
    // while it is still there and floating, below it when the screen ends there, and back at
    // the centre when the screen ends below too.
    const Point centre{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    // Remembered by name and not by pointer: when that toolbar has been deleted or renamed since,
    // the lookup finds none and the placing starts again at the centre.
    const tbToolbar* last = lastNewToolbar_.empty() ? nullptr : FindEditedToolbar(lastNewToolbar_);
    TfrmTB* window = last ? WindowOf(*last) : nullptr;
    if (!window || last->Docked || !window->Visible()) return centre;
    const RECT r = window->Bounds();
    // The full screen stands in when the system call fails and leaves the rectangle as it was.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // With a work area 1920 wide, a window ending at 1500 and a new one 200 wide, 1500 + 4 + 200 =
    // 1704 fits, so the new one starts at 1504. Ending at 1800 it would need 2004, and the next
    // row is tried.
    if (r.right + kNewToolbarGap + width <= work.right) return Point{r.right + kNewToolbarGap, r.top};
    if (r.bottom + kNewToolbarGap + height <= work.bottom) return Point{centre.x, r.bottom + kNewToolbarGap};
    return centre;
}

// Hides the toolbar, takes its record out of the data, then frees its window, and last brings the
// list up to date. A name without a record still loses its list item.
void TfrmTBEdit::btnTBETDelClick() {
    const int index = lbTBEToolbars.ItemIndex();
    if (index < 0) return;
    const std::string name = lbTBEToolbars.Item(index);
    if (platform::AskBox("Are you sure you want to delete the toolbar \"" + name + "\"?", "Toolbars",
                         platform::DialogButtons::YesNo) != platform::DialogResult::Yes)
        return;
    if (tbToolbar* t = FindEditedToolbar(name)) {
        TfrmTB* window = WindowOf(*t);
        if (window && window->Visible()) {
            window->Hide();
            t->Visible = false;
        } else if (t->Docked) {
            if (EditManager) EditManager->HideToolbar(t->Name);
            t->Visible = false;
        }
        // Dropped before the record goes, so that no handler reached from here uses a freed
        // toolbar.
        if (SelToolbar == t) SelToolbar = nullptr;
        // Holds the record until the end of this block. The steps below still read and write
        // through t after it has left the collection.
        std::unique_ptr<tbToolbar> record;
        auto& items = EditToolbars->Items;
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->get() != t) continue;
            record = std::move(*it);
            items.erase(it);
            break;
        }
        if (window) {
            // Still in an area (its manager could not hide it): out of it before the window goes.
            if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->RemoveToolbar(t);
            t->DockArea = nullptr;
            t->Docked = false;
            t->Window = nullptr;
            if (platform::Component* owner = window->Owner()) owner->Free(window);
        }
    }
    SendMessageW(lbTBEToolbars.Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    if (lbTBEToolbars.Count() > 0) lbTBEToolbars.SetItemIndex(0);
    lbTBEToolbarsClick();
}

// Tells the user why a name cannot be taken and returns true, or returns false without a message.
// An unchanged name would be refused as in use by the toolbar itself, so callers sort that case
// out first.
bool TfrmTBEdit::RefuseToolbarName(const std::string& newName) {
    if (newName.empty()) {
        ShowMessage(kNameBlank);
        return true;
    }
    if (FindEditedToolbar(newName)) {
        ShowMessage(kNameInUse);
        return true;
    }
    // Counted in characters, not bytes: "Größe" is 5 here although it takes 7 bytes in UTF-8.
    if (text::CountCodePoints(newName) > kLongestToolbarName) {
        ShowMessage(TooLongMessage("A toolbar name", kLongestToolbarName));
        return true;
    }
    return false;
}

// Decides whether the Rename button is enabled. Outside designer mode a toolbar that some command
// opens as its sub-menu keeps its name; without a catalogue there is nothing to ask and renaming
// is allowed.
bool TfrmTBEdit::RenameAllowed(const tbToolbar& toolbar) const {
    return DesignerMode() || !EditCategories || !SubMenuReference(*EditCategories, toolbar.Name);
}

void TfrmTBEdit::bTBETBRenameClick() {
    const int index = lbTBEToolbars.ItemIndex();
    const std::string oldName = index >= 0 ? lbTBEToolbars.Item(index) : std::string();
    tbToolbar* t = FindEditedToolbar(oldName);
    // With nothing selected the old name is empty and the lookup decides; the box is not shown
    // unless there is a record to rename.
    if (!t || !RenameForm) return;
    RenameForm->lbl.SetCaption("&Toolbar:");
    RenameForm->edt.SetText(oldName);
    RenameForm->edt.SelectAll();
    if (RenameForm->ShowModal() != platform::DialogResult::OK) return;
    const std::string newName = WithoutOuterBlanks(RenameForm->edt.Text());
    // Has to come before RefuseToolbarName, which would find this very toolbar under the name.
    if (newName == oldName) return;
    if (RefuseToolbarName(newName)) return;
    // Commands name their sub-menus in the catalogue, which only the program's own data holds:
    // renamed here, the sub-menu would be lost when the program starts again.
    if (!DesignerMode() && EditCategories) {
        if (const tbCommand* user = SubMenuReference(*EditCategories, oldName)) {
            ShowMessage("Sorry, the toolbar \"" + oldName + "\" is the sub-menu of the command \"" +
                                  StripAmpersands(user->Caption) + "\" and cannot be renamed.");
            return;
        }
    }
    // Commands first, then the record, the list item and the window: all four carry the name, and
    // lookups between them go by it.
    if (EditCategories) RenameSubToolbars(*EditCategories, oldName, newName);
    t->Name = newName;
    SetItemText(lbTBEToolbars, index, newName);
    lbTBEToolbars.Invalidate();
    if (TfrmTB* window = WindowOf(*t)) {
        window->SetCaption(newName);
        // An empty toolbar is as wide as its name.
        window->Relayout();
        window->RepaintWindowOrArea();
    }
}

void TfrmTBEdit::btnTBETResetClick() {
    if (!EditManager) return;
    // Revert replaces the records, so a pointer to one of the old ones must not live through it.
    // The selection is made afresh below.
    SelToolbar = nullptr;
    EditManager->Revert();
    // The records were made again: list them and put them back into customise mode.
    ListToolbars();
    if (lbTBEToolbars.Count() > 0) lbTBEToolbars.SetItemIndex(0);
    lbTBEToolbarsClick();
    RefreshEditedToolbars();
}

void TfrmTBEdit::bTBETBPropertiesClick() {
    POINT p{};
    GetCursorPos(&p);
    PopupPropertyToolbar("Toolbar Properties", p.x + 1, p.y + 1);
}

void TfrmTBEdit::bTBETBClearClick() {
    if (!EditToolbars || EditToolbars->Count() == 0) return;
    // One click would empty the data: asked first, like the deletion of a category.
    if (platform::AskBox("Are you sure you want to delete every toolbar (" + std::to_string(EditToolbars->Count()) + ")?",
                         "Toolbars", platform::DialogButtons::YesNo) != platform::DialogResult::Yes)
        return;
    // Cleared before the loop, as the record it points at is about to go.
    SelToolbar = nullptr;
    // The windows and dock entries go before the records they show.
    for (const auto& t : EditToolbars->Items) {
        if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->RemoveToolbar(t.get());
        t->DockArea = nullptr;
        t->Docked = false;
        TfrmTB* window = WindowOf(*t);
        // The window pointer is taken out of the record before the window is freed, so the record
        // does not point at a freed window in the meantime.
        t->Window = nullptr;
        if (window)
            if (platform::Component* owner = window->Owner()) owner->Free(window);
    }
    EditToolbars->ClearToolbars();
    // Nothing is left to list.
    lbTBEToolbars.Clear();
    lbTBEToolbarsClick();
}

// Applies a command of the "Toolbar Properties" toolbar to the selected record and lays its window
// out again at the end, once the flags are set. Only "Tearoff" reads flgValue.
void TfrmTBEdit::ToolbarMenuCommand(const std::string& strCommand, bool flgValue) {
    if (!SelToolbar) return;
    tbToolbar& t = *SelToolbar;
    TfrmTB* window = WindowOf(t);
    t.CaptionStyle = 2;
    // These three work as one choice: pressing one sets the down state of all three, and Menu and
    // MainMenu cannot both be true.
    if (strCommand == "Toolbar" || strCommand == "Menu" || strCommand == "MainMenu") {
        const bool menu = strCommand == "Menu";
        const bool mainMenu = strCommand == "MainMenu";
        tbman.SetCommandDown("MainMenu", mainMenu);
        tbman.SetCommandDown("Toolbar", !menu && !mainMenu);
        tbman.SetCommandDown("Menu", menu);
        t.Menu = menu;
        t.MainMenu = mainMenu;
        if (window) window->SetCaption(menu ? std::string() : t.Name);
        tbman.SetCommandEnabled("Tearoff", menu);
        if (menu || mainMenu) t.CaptionStyle = 0;
    } else if (strCommand == "Tearoff") {
        if (t.Menu) t.CaptionStyle = flgValue ? 1 : 0;
    } else if (strCommand == "ToolbarUserClose") {
        t.Unclosable = !t.Unclosable;
    }
    if (window) window->Relayout();
}

// Takes a name typed into the property toolbar. It passes the same refusals as the rename box, and
// on refusal the old text is put back. Each later step catches its own failure, so that a list
// item that cannot be updated does not keep the window from getting its caption.
void TfrmTBEdit::ToolbarNameChanged(const std::string& strOldText, const std::string& typed) {
    if (!SelToolbar) return;
    const std::string strNewText = WithoutOuterBlanks(typed);
    if (strNewText == strOldText) {
        // Only blanks were added, as in " Tools " for "Tools": the edit is set back to the stored
        // name and nothing else changes.
        if (typed != strOldText) tbman.SetCommandText("ToolbarName", strOldText);
        return;
    }
    try {
        if (RefuseToolbarName(strNewText)) {
            tbman.SetCommandText("ToolbarName", strOldText);
            tbman.RefreshToolbar("Toolbar Properties");
            return;
        }
        try {
            if (EditCategories) RenameSubToolbars(*EditCategories, strOldText, strNewText);
        } catch (...) {
            ShowMessage("Error updating sub-toolbar names");
        }
        try {
            // Before the refresh below, because lbTBEToolbarsClick looks the record up again by
            // the text of its list item. Record and item must both hold the new name by then.
            SelToolbar->Name = strNewText;
            const int index = lbTBEToolbars.ItemIndex();
            try {
                SetItemText(lbTBEToolbars, index, strNewText);
            } catch (...) {
                ShowMessage("Error setting Toolbar lb text");
            }
            try {
                lbTBEToolbars.Invalidate();
                lbTBEToolbars.SetItemIndex(index);
                lbTBEToolbarsClick();
            } catch (...) {
                ShowMessage("Error refreshing toolbar lb");
            }
            try {
                // Tested again, since the refresh above has set SelToolbar anew and leaves it null
                // when the lookup finds nothing.
                if (TfrmTB* window = SelToolbar ? WindowOf(*SelToolbar) : nullptr) {
                    window->SetCaption(strNewText);
                    window->RepaintWindowOrArea();
                }
            } catch (...) {
            }
        } catch (...) {
            ShowMessage("Error updating toolbar names");
        }
    } catch (...) {
        ShowMessage("Error changing TB Name...");
    }
}

}  // namespace kestrel
