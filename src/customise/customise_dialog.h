// TfrmTBEdit: the customise dialog. It edits one manager's toolbars (Toolbars page) and command
// catalogue (Commands page) while that manager's toolbars are in customise mode. Its own manager
// `tbman` carries the property toolbars through which commands, categories and toolbars are
// changed.
//
// Two modes: customise mode (Designer empty), which a running program opens from the Toolbars
// menu, and designer mode (Designer set), which a design-time host opens on a program's command
// data: everything is shown, the property toolbars pop up on right clicks, and Designer is called
// once when the dialog closes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/catalogue.h"
#include "model/toolbar.h"
#include "platform/button.h"
#include "platform/drag_drop.h"
#include "platform/check_box.h"
#include "platform/file_dialogs.h"
#include "platform/form.h"
#include "platform/gdi.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/memo.h"
#include "platform/page_control.h"
#include "platform/string_list.h"

namespace kestrel {

class TToolbarManager;
class TCBListbox;
class TdlgRenToolbar;
class TfrmTB;
class ToolbarFamily;

class TfrmTBEdit : public platform::Form {
public:
    // Made without an owner; the shared CustomiseDialog (or a design-time host) holds it.
    explicit TfrmTBEdit(platform::Component* owner);
    ~TfrmTBEdit() override;

    // Designer mode when set: the change notification, called once when the dialog closes.
    std::function<void()> Designer;
    bool DesignerMode() const { return static_cast<bool>(Designer); }
    // Whether the Commands page may change the catalogue: only in designer mode. A running
    // program keeps its catalogue in its own data and saves only the toolbars' arrangement, so
    // in customise mode a new, deleted or changed command would be lost (or would take its
    // buttons with it) at the next start.
    bool CatalogueEditable() const { return DesignerMode(); }

    // What is edited; none of it owned.
    TToolbarManager* EditManager = nullptr;
    tbCategories* EditCategories = nullptr;
    tbToolbars* EditToolbars = nullptr;
    tbToolbar* SelToolbar = nullptr;
    tbCategory* SelCategory = nullptr;
    tbCommand* SelCommand = nullptr;
    std::unique_ptr<platform::StringList> ShortcutTexts;  // the drop-down of "Shortcut key:"
    platform::Bitmap TickedBox, EmptyBox;                  // 13 x 13, in front of each toolbar name

private:
    bool formSetUp_ = SetUpForm();  // first of all: the form's own settings

public:
    // Parts, owned as components.
    platform::PageControl& pcTBE;
    platform::TabSheet& tsTBECommands;
    platform::TabSheet& tsTBEToolbars;
    platform::Button& btnClose;
    // Toolbars page.
    platform::Label& Label5;
    platform::ListBox& lbTBEToolbars;
    platform::Button& btnTBETNew;
    platform::Button& btnTBETDel;
    platform::Button& bTBETBRename;
    platform::Button& bTBETBProperties;
    platform::Button& btnTBETReset;
    platform::Button& bTBETBClear;
    // Commands page.
    platform::Label& Label2;
    platform::ListBox& lbTBECats;
    platform::Label& Label3;
    TCBListbox& lbTBECommands;
    platform::Label& lblTBSelCmd;
    platform::Memo& mTBESelCmd;
    // Never shown.
    platform::CheckBox& cbShowTips;
    platform::CheckBox& cbShowKeys;
    platform::OpenDialog& odTBEBitmap;
    TToolbarManager& tbman;
    TdlgRenToolbar* RenameForm = nullptr;  // owned as a component until the dialog closes

    // Fills the dialog for one manager and puts its toolbars into customise mode; once, before
    // the dialog is shown.
    void StartEditing(TToolbarManager* manager, tbCategories* categories, tbToolbars* toolbars);
    // Repaints every toolbar of the manager that owns the edited toolbars' windows.
    void RefreshEditedToolbars();
    // True until the dialog closed (or was never started).
    bool Editing() const { return editing_; }

    // Toolbars page.
    void lbTBEToolbarsClick();
    void lbTBEToolbarsDblClick();
    void lbTBEToolbarsDrawItem(int index, HDC dc, const RECT& rect, bool selected);
    // A press on an item's box shows or hides that toolbar, as Space does for the selected one.
    void lbTBEToolbarsMouseDown(platform::MouseButton button, int x, int y);
    bool lbTBEToolbarsKeyDown(WPARAM key);
    void btnNewClick();
    void btnTBETDelClick();
    void bTBETBRenameClick();
    void btnTBETResetClick();
    void bTBETBPropertiesClick();
    void bTBETBClearClick();

    // Commands page.
    void lbTBECatsClick();
    void lbTBECommandsClick();
    void lbTBECommandsDrawItem(int index, HDC dc, const RECT& rect, bool selected);
    void lbTBECatsMouseUp(platform::MouseButton button);
    void lbTBECommandsMouseUp(platform::MouseButton button);
    // A press on the command list: the command under it is dragged once the pointer moves away.
    void lbTBECommandsMouseDown(int x, int y);
    // Drags `command` from the command list (at once, or after the drag threshold).
    platform::DragResult DragCommand(tbCommand* command, bool immediate);
    // A drag from a customised toolbar: the command is selected here, taken off the toolbar and
    // dragged on from the command list.
    void BeginDragFromToolbar(TfrmTB& window, tbCommand* command);
    void CreateShortcuts();
    void NewCategory();
    void DeleteCategory();
    void NewCommand();
    void DelCommand();
    bool CaptionIsUnique(const std::string& caption);
    void SetEnabledStates(const std::string& kind);

    // tbman's events.
    void tbmanCommandSelected(const std::string& strCategory, const std::string& strCommand, bool flgValue);
    void tbmanEditChanged(const std::string& strCommand, const std::string& strOldText, const std::string& strNewText);
    void tbmanDropdown(const std::string& strCommand, platform::StringList& slValues);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool SetUpForm();
    // Where the dialog is on the screen, kept for its next opening (also in a later run).
    void StorePosition();
    // Moves the dialog to the stored position, kept on the desktop.
    void RestorePosition();
    TToolbarManager& CreateManager();
    void FormCreate();
    void FormClose();
    void FormHide();
    void btnCloseClick() { Close(); }
    // The Toolbars page's part of tbman's commands and edits.
    void ToolbarMenuCommand(const std::string& strCommand, bool flgValue);
    void ToolbarNameChanged(const std::string& strOldText, const std::string& typed);
    // The Commands page's part.
    void CategoryMenuCommand(const std::string& strCommand);
    void CommandMenuCommand(const std::string& strCommand, bool flgValue);
    void CommandPropertyChanged(const std::string& strCommand, const std::string& strOldText, const std::string& strNewText);
    void ChooseCommandBitmap();
    // Pops up one of tbman's property toolbars at a screen point, kept on the work area there.
    void PopupPropertyToolbar(const std::string& name, int x, int y);
    // Enables a command of the "Category Properties" or "Command Properties" toolbar; in
    // customise mode they stay disabled (their shortcut keys do nothing).
    void EnableCatalogueCommand(const char* command, bool enabled);
    // Sets a list item's text, keeping the selection where it was.
    static void SetItemText(platform::ListBox& list, int index, const std::string& text);
    // Lists the edited toolbars and puts them into customise mode.
    void ListToolbars();
    // True (and the user told why) when `newName` cannot be a toolbar's name: blank, in use or
    // too long.
    bool RefuseToolbarName(const std::string& newName);
    // Shows the toolbar of list item `index` when hidden, hides it when shown.
    void ToggleShown(int index);
    // Whether the selected toolbar may be renamed: not in customise mode when a command opens it
    // as its sub-menu (the catalogue that names it is not saved there).
    bool RenameAllowed(const tbToolbar& toolbar) const;
    // Where "New..." puts a new toolbar's window of `width` x `height`.
    Point NewToolbarPlace(int width, int height) const;
    // What "Selected command:" says about the selected command.
    std::string SelectedCommandText() const;
    // The first edited toolbar named `name`, or none.
    tbToolbar* FindEditedToolbar(const std::string& name) const;
    // Makes a window for an edited toolbar that has none; owned by `owner`.
    TfrmTB& MakeToolbarWindow(tbToolbar& toolbar, platform::Component& owner);
    // The family of the edited toolbars' windows: the edited manager's, else the dialog's own.
    ToolbarFamily& EditedFamily() const;
    // Takes the edited toolbars out of customise mode; frees the windows the dialog made.
    void EndEditing();
    void DrawBoxes();
    // The command list as a drag source, and the edited toolbars' drags coming here.
    void InstallCommandDrags();
    void StartListeningForToolbarDrags();
    void StopListeningForToolbarDrags();

    bool editing_ = false;
    bool pressOnBox_ = false;     // the last press on the toolbar list was on an item's box
    std::string lastNewToolbar_;  // the name of the toolbar "New..." made last
};

// Opens a new customise dialog on `manager` in customise mode, freeing the one open before.
TfrmTBEdit& OpenCustomiseDialog(TToolbarManager& manager);
// Makes "Customise..." in the Toolbars menu open the dialog; once, at start (ConnectFramework).
void ConnectCustomiseDialog();

// Position name of the dialog in the position store.
extern const char* const kCustomisePositionName;

}  // namespace kestrel
