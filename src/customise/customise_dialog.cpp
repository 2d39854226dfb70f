/*
 * Builds the customise dialog and runs its editing session on one manager's toolbars and command
 * catalogue. StartEditing stores pointers to data the dialog does not own, puts the toolbars into
 * customise mode and fills the lists; EndEditing undoes this from FormClose, or from the
 * destructor if the dialog was not closed first. The flag editing_ keeps that ending from running
 * twice. Whether Designer is set decides the mode, so it must be settled before StartEditing.
 * Events of the dialog's own manager, tbman, are passed on by category or command name to the
 * handlers of the two pages.
 */
#include "customise/customise_dialog.h"

#include <algorithm>

#include "customise/command_list_box.h"
#include "customise/rename_dialog.h"
#include "dock/dock_area.h"
#include "manager/program_state.h"
#include "manager/toolbar_manager.h"
#include "model/byte_stream.h"
#include "model/geometry.h"
#include "model/win/position_store.h"
#include "model/diagnostics.h"
#include "toolbar/toolbar_window.h"
#include "platform/wide_text.h"

namespace kestrel {

// The dialog's own command data (its catalogue and property toolbars), compiled into the library.
extern const unsigned char kCustomiseCommands[];
extern const std::size_t kCustomiseCommandsSize;

// Reading and writing the position both use this name; changing it would make the dialog forget
// the place stored so far.
const char* const kCustomisePositionName = "uTBEdit";

namespace {

// Lists are made with their creation options set before their windows exist.
platform::ListBox& MakeList(platform::ListBox& list, bool ownerDraw, int itemHeight, COLORREF color) {
    list.OwnerDraw = ownerDraw;
    list.ItemHeightOnCreate = itemHeight;
    list.Color = color;
    return list;
}

// Changes the caption and the place only: the label's own width and height are read back and
// passed on unchanged.
platform::Label& MakeLabel(platform::Label& label, const std::string& caption, int left, int top) {
    label.SetCaption(caption);
    label.SetBounds(left, top, label.Width(), label.Height());
    return label;
}

platform::Button& MakeButton(platform::Button& button, const std::string& caption, int left, int top, int width) {
    button.SetCaption(caption);
    button.SetBounds(left, top, width, 25);
    return button;
}

}  // namespace

// The parts are reference members, bound in the order the header declares them, whatever the order
// written here. CreateManager has to stay last of them, because it sets options on the memo, the
// check boxes and the file dialog, which must be bound by then. Members declared after tbman, such
// as RenameForm and editing_, are not yet initialised while it runs.
TfrmTBEdit::TfrmTBEdit(platform::Component* owner)
    : Form(owner),
      pcTBE(Create<platform::PageControl>(this)),
      tsTBECommands(pcTBE.AddPage("&Commands")),
      tsTBEToolbars(pcTBE.AddPage("Tool&bars")),
      btnClose(MakeButton(Create<platform::Button>(this), "Close", 293, 287, 75)),
      Label5(MakeLabel(Create<platform::Label>(&tsTBEToolbars), "Toolb&ars:", 6, 6)),
      lbTBEToolbars(MakeList(Create<platform::ListBox>(&tsTBEToolbars), true, 13, CLR_INVALID)),
      btnTBETNew(MakeButton(Create<platform::Button>(&tsTBEToolbars), "&New...", 246, 22, 106)),
      btnTBETDel(MakeButton(Create<platform::Button>(&tsTBEToolbars), "&Delete", 246, 52, 106)),
      bTBETBRename(MakeButton(Create<platform::Button>(&tsTBEToolbars), "&Rename", 246, 82, 106)),
      bTBETBProperties(MakeButton(Create<platform::Button>(&tsTBEToolbars), "&Properties...", 246, 82, 106)),
      btnTBETReset(MakeButton(Create<platform::Button>(&tsTBEToolbars), "Re&set...", 246, 112, 106)),
      bTBETBClear(MakeButton(Create<platform::Button>(&tsTBEToolbars), "C&lear Toolbars", 246, 112, 106)),
      Label2(MakeLabel(Create<platform::Label>(&tsTBECommands), "Cate&gories:", 6, 6)),
      lbTBECats(MakeList(Create<platform::ListBox>(&tsTBECommands), false, 15, GetSysColor(COLOR_BTNFACE))),
      Label3(MakeLabel(Create<platform::Label>(&tsTBECommands), "Comman&ds:", 132, 6)),
      lbTBECommands(static_cast<TCBListbox&>(
          MakeList(Create<TCBListbox>(&tsTBECommands), true, 18, GetSysColor(COLOR_BTNFACE)))),
      lblTBSelCmd(MakeLabel(Create<platform::Label>(&tsTBECommands), "Selected command:", 6, 162)),
      mTBESelCmd(Create<platform::Memo>(&tsTBECommands)),
      cbShowTips(Create<platform::CheckBox>(this)),
      cbShowKeys(Create<platform::CheckBox>(this)),
      odTBEBitmap(Create<platform::OpenDialog>()),
      tbman(CreateManager()) {
    SetCaption("Toolbars");
    pcTBE.SetBounds(4, 4, 368, 277);
    lbTBEToolbars.SetBounds(6, 22, 232, 221);
    lbTBECats.SetBounds(6, 22, 120, 135);
    lbTBECommands.SetBounds(132, 22, 222, 135);
    mTBESelCmd.SetBounds(6, 178, 333, 60);
    // Page 0 is the Commands page, as it was added first.
    pcTBE.SetActivePage(0);
    // Enter and Escape close the dialog, as its only answer.
    btnClose.SetDefault(true);
    btnClose.Cancel = true;

    lbTBEToolbars.OnClick = [this] { lbTBEToolbarsClick(); };
    lbTBEToolbars.OnDblClick = [this] { lbTBEToolbarsDblClick(); };
    lbTBEToolbars.OnMouseDown = [this](platform::MouseButton button, int x, int y) { lbTBEToolbarsMouseDown(button, x, y); };
    lbTBEToolbars.OnKeyDown = [this](WPARAM key) { return lbTBEToolbarsKeyDown(key); };
    lbTBEToolbars.OnDrawItem = [this](int index, HDC dc, const RECT& rect, bool selected) {
        lbTBEToolbarsDrawItem(index, dc, rect, selected);
    };
    btnTBETNew.OnClick = [this] { btnNewClick(); };
    btnTBETDel.OnClick = [this] { btnTBETDelClick(); };
    bTBETBRename.OnClick = [this] { bTBETBRenameClick(); };
    btnTBETReset.OnClick = [this] { btnTBETResetClick(); };
    bTBETBProperties.OnClick = [this] { bTBETBPropertiesClick(); };
    bTBETBClear.OnClick = [this] { bTBETBClearClick(); };
    btnClose.OnClick = [this] { btnCloseClick(); };
    lbTBECats.OnClick = [this] { lbTBECatsClick(); };
    lbTBECats.OnMouseUp = [this](platform::MouseButton button, int, int) { lbTBECatsMouseUp(button); };
    lbTBECommands.OnClick = [this] { lbTBECommandsClick(); };
    lbTBECommands.OnMouseUp = [this](platform::MouseButton button, int, int) { lbTBECommandsMouseUp(button); };
    lbTBECommands.OnDrawItem = [this](int index, HDC dc, const RECT& rect, bool selected) {
        lbTBECommandsDrawItem(index, dc, rect, selected);
    };
    InstallCommandDrags();

    // The sender and the text argument are dropped here; the handlers work from the category and
    // command names alone.
    tbman.OnCommandSelected = [this](void*, const std::string& category, const std::string& command,
                                     const std::string&, bool flgValue) {
        tbmanCommandSelected(category, command, flgValue);
    };
    tbman.OnEditChanged = [this](void*, const std::string&, const std::string& command, const std::string& oldText,
                                 const std::string& newText) { tbmanEditChanged(command, oldText, newText); };
    tbman.OnDropdown = [this](void*, const std::string&, const std::string& command, platform::StringList& values) {
        tbmanDropdown(command, values);
    };

    // The form's own events are connected last, just before FinishCreate. FormCreate needs the
    // finished parts and the members set after tbman, so it must not run from the initialiser
    // list.
    OnClose = [this] { FormClose(); };
    OnHide = [this] { FormHide(); };
    OnCreate = [this] { FormCreate(); };
    FinishCreate();
}

// The result carries no information: it lets the call serve as the initialiser of formSetUp_,
// which the header declares before the parts so that this runs ahead of them.
bool TfrmTBEdit::SetUpForm() {
    // Before any part is made: the parts take the form's font when they are made.
    Name = "frmTBEdit";
    Border = platform::BorderStyle::Dialog;
    CenterOnScreen = true;
    DialogKeys = true;
    SetVisible(false);
    SetFont(platform::FontSpec{"Comic Sans MS", 8, 0});
    SetClientSize(376, 316);
    return true;
}

// Runs as the initialiser of tbman, so the code here must use the local `manager` and not tbman,
// which is not bound until this returns.
TToolbarManager& TfrmTBEdit::CreateManager() {
    // The parts' creation options are set before the manager makes the form's window, which its
    // hooks need.
    mTBESelCmd.BorderVisible = false;
    mTBESelCmd.ReadOnly = true;
    mTBESelCmd.TabStop = false;
    mTBESelCmd.Color = GetSysColor(COLOR_BTNFACE);
    cbShowTips.SetVisible(false);
    cbShowKeys.SetVisible(false);
    odTBEBitmap.DefaultExt = "bmp";
    odTBEBitmap.Filter = "Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*";
    odTBEBitmap.Options.FileMustExist = true;
    odTBEBitmap.Options.PathMustExist = true;
    odTBEBitmap.Options.ShowReadOnly = true;
    odTBEBitmap.Options.ReadOnly = true;
    odTBEBitmap.Options.ShowHelp = true;

    TToolbarManager& manager = Create<TToolbarManager>();
    manager.Name = "tbman";
    manager.OwnedByCustomiseDialog = true;
    manager.AllowEdit = false;
    manager.AllowRevert = false;
    // The stream reads the compiled-in array, with its size passed separately. StartEditing later
    // looks up "Category Menu" and "Command Menu" among the categories of this manager.
    MemoryStream data(kCustomiseCommands, kCustomiseCommandsSize);
    manager.ReadData(data);
    return manager;
}

TfrmTBEdit::~TfrmTBEdit() {
    ManagerProgramState& program = ManagerProgram();
    // Cleared only if it still names this dialog's manager, so that an entry set for another
    // manager is left alone.
    if (program.CustomiseEditManager == EditManager) program.CustomiseEditManager = nullptr;
    try {
        // Reached with editing_ still set when the dialog is destroyed without having been closed.
        // Exceptions stop here, because one leaving a destructor would end the program.
        if (editing_) EndEditing();
    } catch (...) {
    }
    // The edited records outlive the windows this dialog made for them.
    if (EditToolbars) {
        // Only windows owned by this dialog are taken off their dock areas, since they go with its
        // components below; a window owned by a manager stays docked. After designer mode
        // EndEditing has already cleared the Window pointers, so the cast gives null and the
        // record is skipped.
        for (const auto& t : EditToolbars->Items) {
            auto* window = dynamic_cast<TfrmTB*>(t->Window);
            if (!window || window->Owner() != this) continue;
            if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->RemoveToolbar(t.get());
            t->DockArea = nullptr;
            t->Docked = false;
        }
    }
    DestroyComponents();
}

// FormClose is the counterpart: it frees the rename dialog made here and stores the position that
// is restored here.
void TfrmTBEdit::FormCreate() {
    CreateShortcuts();
    RenameForm = &Create<TdlgRenToolbar>();
    DrawBoxes();
    RestorePosition();
}

void TfrmTBEdit::RestorePosition() {
    const Point at = ReadWindowPosition(kCustomisePositionName);
    // A place stored on a screen that is gone, or now smaller, would leave the dialog out of
    // reach: it is kept on the work area of the monitor nearest to it.
    RECT wanted{at.x, at.y, at.x + Width(), at.y + Height()};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
    // The inner min pulls the dialog back from the right edge and the outer max from the left.
    // With a width of 380 on a work area from 0 to 1920, a stored left of 3000 becomes 1540 and
    // one of -50 becomes 0. The max comes last, so a dialog larger than the work area keeps its
    // top left corner, and with it the caption, in view.
    const int left = std::max<int>(work.left, std::min<int>(wanted.left, work.right - Width()));
    const int top = std::max<int>(work.top, std::min<int>(wanted.top, work.bottom - Height()));
    SetBounds(left, top, Width(), Height());
}

void TfrmTBEdit::StorePosition() {
    try {
        // The window's own rectangle: the user moves it with the system's move loop.
        RECT r{};
        // A minimised window reports a parking place far off the screen, which must not replace
        // the last real position.
        if (!HandleAllocated() || !GetWindowRect(Handle(), &r) || IsIconic(Handle())) return;
        WriteWindowPosition(kCustomisePositionName, Point{r.left, r.top});
    } catch (...) {
    }
}

LRESULT TfrmTBEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The end of a move (or size) by the user: the place is kept at once, not only at closing.
    if (message == WM_EXITSIZEMOVE) StorePosition();
    return Form::WndProc(message, wParam, lParam);
}

void TfrmTBEdit::DrawBoxes() {
    platform::WindowDC screen(nullptr);
    platform::MemoryDC dc(screen.get());
    // LineTo leaves out the end point of a line, so the last point of each list stays undrawn:
    // {12,0}, {0,0}, {0,12} colours the top row and the left column down to y = 11. The guard is
    // declared after the pen and so is destroyed first, letting go of the pen before it is
    // deleted.
    const auto line = [&](COLORREF colour, std::initializer_list<POINT> points) {
        platform::Pen pen(CreatePen(PS_SOLID, 1, colour));
        platform::SelectGuard keep(dc.get(), pen.get());
        auto p = points.begin();
        MoveToEx(dc.get(), p->x, p->y, nullptr);
        for (++p; p != points.end(); ++p) LineTo(dc.get(), p->x, p->y);
    };
    const auto box = [&](bool ticked) {
        // Made compatible with the screen, not with the memory DC: a new memory DC holds a
        // monochrome bitmap, and a bitmap made to match it would have no colours.
        platform::Bitmap bitmap(CreateCompatibleBitmap(screen.get(), 13, 13));
        platform::SelectGuard keep(dc.get(), bitmap.get());
        RECT all{0, 0, 13, 13};
        FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        line(face, {{12, 0}, {0, 0}, {0, 12}});
        line(face, {{1, 11}, {11, 11}, {11, 1}});
        const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
        if (ticked) {
            line(dark, {{10, 1}, {1, 1}, {1, 10}});
            line(RGB(255, 255, 255), {{12, 0}, {12, 12}, {0, 12}});
            // FillRect leaves out the right and bottom edges, so this mark covers pixels 3 to 7
            // each way, a 5 x 5 square in the 13 x 13 box.
            RECT mark{3, 3, 8, 8};
            FillRect(dc.get(), &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        } else {
            line(dark, {{11, 1}, {1, 1}, {1, 11}});
            line(GetSysColor(COLOR_3DLIGHT), {{12, 0}, {12, 12}, {0, 12}});
        }
        return bitmap;
    };
    TickedBox = box(true);
    EmptyBox = box(false);
}

// Both `categories` and `toolbars` must be given, as they are used without a test. The pointers
// are stored before anything else because the list and click handlers called below work on them.
void TfrmTBEdit::StartEditing(TToolbarManager* manager, tbCategories* categories, tbToolbars* toolbars) {
    EditManager = manager;
    EditCategories = categories;
    EditToolbars = toolbars;
    editing_ = true;
    ManagerProgram().CustomiseEditManager = manager;
    StartListeningForToolbarDrags();
    const bool designer = DesignerMode();

    try {
        lbTBECats.Clear();
        for (const auto& category : EditCategories->Items)
            if (designer || !category->Hidden) lbTBECats.Add(category->Name);
    } catch (...) {
        ShowMessage("Error Setting Category list...");
    }

    ListToolbars();

    // The commands that need no selection (new command, new category, copy, paste).
    for (const auto& category : tbman.Categories.Items)
        if (category->Name == "Category Menu" || category->Name == "Command Menu")
            for (const auto& c : category->Commands) EnableCatalogueCommand(c->Command.c_str(), true);
    if (lbTBECats.Count() > 0) lbTBECats.SetItemIndex(0);
    // The click handlers are called directly, even when a list is empty, so that the rest of the
    // page is brought into line with the selection or the lack of one.
    lbTBECatsClick();
    if (EditToolbars->Count() > 0) RefreshEditedToolbars();
    if (lbTBEToolbars.Count() > 0) lbTBEToolbars.SetItemIndex(0);
    lbTBEToolbarsClick();

    // Buttons share places: Properties and Rename both sit at top 82, Clear and Reset at top 112.
    // These conditions exclude each other within a pair, so no two overlap. In customise mode
    // without AllowRevert the lower place stays empty.
    bTBETBProperties.SetVisible(designer);
    bTBETBClear.SetVisible(designer);
    btnTBETReset.SetVisible(!designer && EditManager && EditManager->AllowRevert);
    bTBETBRename.SetVisible(!designer);
}

void TfrmTBEdit::ListToolbars() {
    const bool designer = DesignerMode();
    lbTBEToolbars.Clear();
    if (!EditToolbars) return;
    for (const auto& t : EditToolbars->Items) {
        // In customise mode a toolbar with caption style 0 is passed over altogether: it is not
        // listed, not marked as customised and given no window.
        if (!designer && t->CaptionStyle == 0) continue;
        // An unclosable toolbar is missing from the list but still goes into customise mode. List
        // positions therefore need not match positions in EditToolbars, and a toolbar has to be
        // found by its name.
        if (!t->Unclosable) lbTBEToolbars.Add(t->Name);
        t->Customising = true;
        auto* window = dynamic_cast<TfrmTB*>(t->Window);
        if (!window) window = &MakeToolbarWindow(*t, *this);
        window->SetCaption(t->Name);
        // The two modes copy in opposite directions. In designer mode the record decides whether
        // the window is shown; in customise mode the running window is the truth and the record is
        // brought up to date, a docked toolbar counting as visible.
        if (designer) {
            window->SetVisible(t->Visible);
        } else {
            t->Visible = window->Visible() || t->Docked;
        }
    }

}

// ListToolbars passes the dialog itself as owner, which is how the destructor can later tell these
// windows from a manager's own.
TfrmTB& TfrmTBEdit::MakeToolbarWindow(tbToolbar& toolbar, platform::Component& owner) {
    // Owned by a manager, the window is that manager's; owned by the dialog, it fires nothing.
    auto* manager = dynamic_cast<TToolbarManager*>(&owner);
    TfrmTB& window = owner.Create<TfrmTB>(toolbar, manager ? manager->Family() : EditedFamily(), manager);
    toolbar.Window = &window;
    return window;
}

ToolbarFamily& TfrmTBEdit::EditedFamily() const { return EditManager ? EditManager->Family() : tbman.Family(); }

tbToolbar* TfrmTBEdit::FindEditedToolbar(const std::string& name) const {
    return EditToolbars ? EditToolbars->Find(name) : nullptr;
}

void TfrmTBEdit::RefreshEditedToolbars() {
    try {
        TToolbarManager* owner = nullptr;
        if (EditToolbars) {
            // Stops at the first window that belongs to a manager. A window owned by the dialog
            // makes the cast null, so the search goes on; if none is found, the dialog's own owner
            // is tried next.
            for (const auto& t : EditToolbars->Items) {
                auto* window = dynamic_cast<TfrmTB*>(t->Window);
                if (window && (owner = dynamic_cast<TToolbarManager*>(window->Owner()))) break;
            }
        }
        if (!owner) owner = dynamic_cast<TToolbarManager*>(Owner());
        if (owner) {
            owner->RefreshAllToolbars();
            return;
        }
        // Windows this dialog made (designer mode) have no manager to ask: each repaints itself.
        if (EditToolbars)
            for (const auto& t : EditToolbars->Items)
                if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) window->RepaintWindowOrArea();
    } catch (...) {
    }
}

// The property toolbars are windows of their own, so they are hidden along with the dialog and
// their records marked as not visible.
void TfrmTBEdit::FormHide() {
    for (const auto& t : tbman.Toolbars.Items) {
        if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) window->Hide();
        t->Visible = false;
    }
}

void TfrmTBEdit::EndEditing() {
    // Cleared before the work starts, so that if a step below throws, the destructor does not run
    // the ending a second time.
    editing_ = false;
    StopListeningForToolbarDrags();
    if (!EditToolbars) return;
    if (DesignerMode()) {
        for (const auto& t : EditToolbars->Items) {
            auto* window = dynamic_cast<TfrmTB*>(t->Window);
            if (!window) continue;
            // The order matters: the toolbar leaves its dock area while its window still exists,
            // and the record lets go of the window before it is freed, so that it does not point
            // to a destroyed one.
            if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->RemoveToolbar(t.get());
            t->DockArea = nullptr;
            t->Window = nullptr;
            if (platform::Component* owner = window->Owner()) owner->Free(window);
        }
    } else {
        // In customise mode the windows stay. The flags are cleared on all toolbars first, then
        // one refresh repaints them in their normal state.
        for (const auto& t : EditToolbars->Items) t->Customising = false;
        if (EditToolbars->Count() > 0) RefreshEditedToolbars();
    }
}

void TfrmTBEdit::FormClose() {
    try {
        ShortcutTexts.reset();
        if (RenameForm) {
            TdlgRenToolbar* rename = RenameForm;
            RenameForm = nullptr;
            Free(rename);
        }
        // Read before EndEditing, which clears editing_. The host is told only after the editing
        // has ended, and closing again does not notify it twice because editing_ is false by then.
        const bool notify = DesignerMode() && editing_;
        if (editing_) EndEditing();
        if (notify) Designer();
    } catch (...) {
        ShowMessage("Error closing frmTBEdit... hah!");
    }
    // Outside the try block, so the position is kept even when the closing steps above failed.
    StorePosition();
}

// Toolbar commands work in both modes. Category and command menus go no further than the
// CatalogueEditable test in customise mode, and an unknown category is ignored.
void TfrmTBEdit::tbmanCommandSelected(const std::string& strCategory, const std::string& strCommand, bool flgValue) {
    if (strCategory == "Toolbar Menu") ToolbarMenuCommand(strCommand, flgValue);
    else if (!CatalogueEditable()) return;
    else if (strCategory == "Category Menu") CategoryMenuCommand(strCommand);
    else if (strCategory == "Command Menu") CommandMenuCommand(strCommand, flgValue);
}

// Same split as for the commands: a toolbar's name may be edited in both modes, any other property
// only while the catalogue is editable.
void TfrmTBEdit::tbmanEditChanged(const std::string& strCommand, const std::string& strOldText,
                                  const std::string& strNewText) {
    if (strCommand == "ToolbarName") ToolbarNameChanged(strOldText, strNewText);
    else if (CatalogueEditable()) CommandPropertyChanged(strCommand, strOldText, strNewText);
}

void TfrmTBEdit::tbmanDropdown(const std::string& strCommand, platform::StringList& slValues) {
    // Once FormClose has released the texts, or for any other command, the values are left as they
    // came.
    if (strCommand == "Shortcut" && ShortcutTexts) slValues.Assign(*ShortcutTexts);
}

// A list box has no message to change an item's text, so the item is deleted and inserted again at
// the same index. Deleting the selected item loses the selection, hence the index saved before and
// set again after.
void TfrmTBEdit::SetItemText(platform::ListBox& list, int index, const std::string& text) {
    const int selected = list.ItemIndex();
    HWND h = list.Handle();
    SendMessageW(h, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    const std::wstring wide = platform::Widen(text);
    SendMessageW(h, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str()));
    list.SetItemIndex(selected);
}

void TfrmTBEdit::PopupPropertyToolbar(const std::string& name, int x, int y) {
    TfrmTB* window = tbman.PopupToolbarAt(name, x, y, 1, nullptr);
    if (!window) return;
    // Opened at the pointer, a tall toolbar would run off the screen near its edge.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT now{};
    // If either call fails, the toolbar simply stays where it popped up.
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !GetWindowRect(window->Handle(), &now))
        return;
    const RECT& work = monitor.rcWork;
    const Rect shown{now.left, now.top, now.right, now.bottom};
    const Rect kept = MovedInside(shown, Rect{work.left, work.top, work.right, work.bottom});
    if (!(kept == shown)) window->MoveTo(kept.left, kept.top);
}

TfrmTBEdit& OpenCustomiseDialog(TToolbarManager& manager) {
    ManagerProgramState& program = ManagerProgram();
    // The dialog open before is destroyed first, so its EndEditing is over before StartEditing
    // marks the toolbars again. In the other order the old dialog's ending could take them out of
    // customise mode under the new one.
    program.CustomiseDialog.reset();
    auto made = std::make_unique<TfrmTBEdit>(nullptr);
    TfrmTBEdit& dialog = *made;
    // Handed to the program state before the editing starts, so the dialog has its lasting owner
    // if StartEditing throws; `dialog` stays valid because only the pointer moves.
    program.CustomiseDialog = std::move(made);
    // Must come before StartEditing, which reads the mode to choose what is listed and which
    // buttons show.
    dialog.Designer = nullptr;
    dialog.StartEditing(&manager, &manager.Categories, &manager.Toolbars);
    dialog.Show();
    return dialog;
}

void ConnectCustomiseDialog() {
    // The lambda captures nothing and drops the returned reference, so the hook can be called at
    // any later time without depending on an object from here.
    ManagerProgram().OpenCustomiseDialog = [](TToolbarManager& manager) { OpenCustomiseDialog(manager); };
}

}  // namespace kestrel
