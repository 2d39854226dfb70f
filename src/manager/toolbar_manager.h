// TToolbarManager: the component a host form carries to get drawn menus and toolbars. It owns the
// command catalogue and the toolbar collection, makes one toolbar window per toolbar, docks them,
// loads and saves the user's arrangement and tells the host about chosen commands.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "manager/command_api.h"
#include "model/toolbar.h"
#include "platform/component.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/handles.h"
#include "toolbar/toolbar_family.h"
#include "toolbar/toolbar_menus.h"
#include "toolbar/toolbar_site.h"

namespace kestrel {

namespace platform {
class StringList;
}
class TfrmTB;
class TToolbarDockArea;

using TOnCommandSelected = std::function<void(void* Sender, const std::string& strCategory,
                                              const std::string& strCommand, const std::string& strCaption,
                                              bool flgValue)>;
using TOnEditChanged = std::function<void(void* Sender, const std::string& strCategory, const std::string& strCommand,
                                          const std::string& strOldText, const std::string& strNewText)>;
using TOnDropdown = std::function<void(void* Sender, const std::string& strCategory, const std::string& strCommand,
                                       platform::StringList& slValues)>;
using TOnLoaded = std::function<void(void* Sender)>;

// The manager is the site of the toolbar windows it makes and runs their menus; they are its
// family of windows.
class TToolbarManager : public platform::Component, public ToolbarSite, public ToolbarMenus {
public:
    // The owner must be a form.
    explicit TToolbarManager(platform::Component* owner);
    // A manager that runs one of the built-in right-click menus: it installs no hooks, does not
    // join ManagerList and is never loaded, so it takes over nothing of its owner or the
    // application. Its windows join `family`, that of the manager the menu was opened from.
    struct ContextMenuKind {};
    TToolbarManager(platform::Component* owner, ContextMenuKind, ToolbarFamily& family);
    ~TToolbarManager() override;

    // Published properties.
    bool AllowEdit = false;
    bool AllowRevert = false;
    // The customise dialog's own manager: its property toolbars offer no Toolbars menu and take
    // no dragged commands.
    bool OwnedByCustomiseDialog = false;
    std::string AutoSaveFile;
    platform::Control* MainFocusControl = nullptr;  // not owned
    const TBm& MainMenuIcon() const { return mainMenuIcon_; }
    void SetMainMenuIcon(const TBm& icon) { mainMenuIcon_ = icon; }
    TOnCommandSelected OnCommandSelected;
    TOnEditChanged OnEditChanged;
    TOnDropdown OnDropdown;
    TOnLoaded OnLoaded;
    /// Fires for every error reported to the host (see ErrorKind), after its trace-log line. A
    /// host that takes it gets no message box from the framework for it.
    TOnError OnError;

    /// Attaches `handler` to the command `command` (every command when empty): it runs each time
    /// the command is chosen, by any source, after OnCommandSelected, and when an edit command's
    /// text changes (CommandSource::Edit), after OnEditChanged. Several handlers may be attached
    /// to one command; they run in the order attached. Returns what Detach takes.
    CommandListener OnCommand(const std::string& command, CommandHandler handler);
    /// Detaches a handler; false when it is not attached (detached already, or 0).
    bool Detach(CommandListener listener);
    /// Chooses a command from the program: a toggle changes as a click changes it, then its
    /// handlers run (CommandSource::Program). False (reported) for an unknown identifier.
    bool ExecuteCommand(const std::string& command);

    /// Commands and toolbars in code, beside the command data: the same records the JSON form
    /// makes. Each toolbar showing what changed is laid out again and repainted. Operations naming
    /// something unknown do nothing, report the error (OnError) and return false / nullptr.
    /// The category `name`, made (empty, at the end of the catalogue) when there is none.
    tbCategory& AddCategory(const std::string& name);
    /// Removes a category with its commands (from every toolbar too).
    bool RemoveCategory(const std::string& name);
    /// Adds a command at the end of `category` (made when missing); none for an empty or taken
    /// identifier, or a shortcut text not known.
    tbCommand* AddCommand(const std::string& category, const CommandSpec& spec);
    /// Changes every command with this identifier through `change`, then lays out again the
    /// toolbars showing it.
    bool ChangeCommand(const std::string& command, const std::function<void(tbCommand&)>& change);
    bool SetCommandCaption(const std::string& command, const std::string& caption);
    bool SetCommandHint(const std::string& command, const std::string& hint);
    /// `shortcut` as text ("Ctrl+S"); empty for none.
    bool SetCommandShortcut(const std::string& command, const std::string& shortcut);
    bool SetCommandPicture(const std::string& command, const TBm& picture);
    /// Removes the command from its category and every toolbar.
    bool RemoveCommand(const std::string& command);
    /// Adds a toolbar; its window is made at once when the manager's windows are (after
    /// FinishCreate), docked or floating as `spec` says. None for a taken name or an unknown
    /// identifier in a group.
    tbToolbar* AddToolbar(const ToolbarSpec& spec);
    /// Replaces the groups of a toolbar.
    bool SetToolbarGroups(const std::string& name, const std::vector<std::vector<std::string>>& groups);
    /// Removes a toolbar with its window.
    bool RemoveToolbar(const std::string& name);
    /// The first command with this identifier, or none (nothing is reported).
    tbCommand* FindCommand(const std::string& command) const;

    /// Puts the toolbars back as the command data has them, forgetting the user's arrangement
    /// (the AutoSaveFile is written over when the form closes, as always).
    void ResetArrangement();
    /// True when FinishCreate found the command data resource.
    bool CommandDataFound() const { return commandDataFound_; }
    /// Reports an error to the host: a trace-log line, then OnError. True when OnError took it.
    bool ReportError(ErrorKind kind, const std::string& subject, const std::string& message);

    // State.
    tbCategories Categories;
    tbToolbars Toolbars{&Categories};
    bool AppActive = false;
    bool HostShowsCues = false;  // the host's interface state shows keyboard cues (WM_UPDATEUISTATE)
    int UpdateCount = 0;
    std::vector<std::string> PendingRefresh;  // toolbar names queued for repainting
    std::string RevertFile;
    HWND OwnerHandle = nullptr;

    platform::Form& OwnerForm() const { return *ownerForm_; }
    // The windows this manager makes and what they share.
    ToolbarFamily& Family() const { return *family_; }
    // The manager of the latest right-click menu opened from this manager's windows; none once
    // it is freed.
    TToolbarManager* ContextManager() const;
    // Frees the manager of the previous right-click menu and makes the next one, owned by `owner`
    // (the toolbar window or the form the menu opens on); its windows join this one's family.
    TToolbarManager& MakeContextManager(platform::Form& owner);

    // Host state pushed by command identifier.
    // Each false (and reported) when no command has that identifier.
    bool SetCommandText(const std::string& command, const std::string& text);
    bool SetCommandEnabled(const std::string& command, bool flag);
    bool SetCommandDown(const std::string& command, bool flag);
    void RefreshCommand(tbCommand* cmd, bool wholeToolbar) override;
    void RefreshToolbar(const std::string& name);
    void RefreshAllToolbars();
    void BeginUpdate() override { ++UpdateCount; }
    void EndUpdate() override;
    // Repaints the toolbar now, or queues it while an update is open.
    void RepaintToolbar(tbToolbar& toolbar) override;

    void DockToolbar(const std::string& name, TToolbarDockArea* area);
    void HideToolbar(const std::string& name);
    TToolbarDockArea* FindDockArea(int n) const;
    // Position (counting from 1) of `area` among the owner form's dock areas; 0 when not there.
    int DockAreaNumber(const TToolbarDockArea* area) const;
    TfrmTB* PopupToolbar(const std::string& name, bool tearOff);
    TfrmTB* PopupToolbarAt(const std::string& name, int x, int y, int kind, TfrmTB* parentWindow) override;
    // The same for a record whose window this manager made, in its collection or not.
    TfrmTB* PopupRecordAt(tbToolbar* toolbar, int x, int y, int kind, TfrmTB* parentWindow);
    // A popup asked for from the keyboard (the context-menu key, Shift+F10) at a screen point:
    // it has the keys and its first command is hot.
    TfrmTB* PopupToolbarFromKeys(const std::string& name, int x, int y, bool tearOff);
    bool CreateToolbarWindows();
    void DestroyToolbarWindows();
    void Revert();

    // The Commands data: catalogue then toolbar records.
    void ReadData(ByteStream& stream);
    void WriteData(ByteStream& stream);

    // Name of the RCDATA resource that holds this manager's Commands data: "<form>_<manager>".
    std::string CommandsResourceName() const;

    // A measurer with the owner form's font.
    TextMeasurer& OwnerCanvas();

    // Hooks on the owner window.
    void InstallHooks();
    void RemoveHooks();
    bool HooksInstalled() const { return oldWndProc_ != nullptr; }
    bool KeyHookInstalled() const { return static_cast<bool>(keyHook_); }
    // True when `window` is one of this manager's toolbar windows.
    bool IsOwnWindow(HWND window) const;

    void ReadStoredData() override;
    void Loaded() override;

    // The application's activation, taken over in Loaded.
    void Activate(void* sender);
    void DeActivate(void* sender);
    // Keyboard access to the main menu bar from the owner window's menu messages.
    void MenuKey(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Closes every open menu of the manager (and of its right-click menu) and leaves nothing hot
    // on its bars; the focus is not moved.
    void CloseMenus();

    // ToolbarSite
    platform::Form& HostForm() const override { return *ownerForm_; }
    platform::Control* FocusControl() const override { return MainFocusControl; }
    tbToolbars& SiteToolbars() override { return Toolbars; }
    std::vector<ToolbarHolder*> DockAreas() const override;
    bool ApplicationActive() const override { return AppActive; }
    bool HostShowsKeyboardCues() const override { return HostShowsCues; }
    bool PropertyToolbars() const override { return OwnedByCustomiseDialog; }
    std::weak_ptr<const bool> SiteLife() const override { return Life(); }
    void CommandSelected(const std::string& category, const std::string& command, const std::string& caption,
                         bool value) override;
    void CommandSelected(const std::string& category, const std::string& command, const std::string& caption,
                         bool value, CommandSource source) override;
    void EditChanged(const tbCommand& command, const std::string& oldText, const std::string& newText) override;
    void FillDropdown(TfrmTB& window, const tbCommand& command, platform::StringList& values) override;
    bool MenuOpen() const override;

    // ToolbarMenus
    void ShowToolbarsMenu(platform::Form& opener, const POINT* keys) override;
    void ShowCommandMenu(platform::Form& opener, tbToolbar& toolbar, const POINT* keys) override;
    void OpenChevronMenu(ToolbarHolder& area, tbToolbar& toolbar, const Rect& strip) override;

private:
    friend LRESULT CALLBACK OwnerWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK KeyboardHook(int, WPARAM, LPARAM);
    LRESULT OwnerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Replaces the arrangement by the AutoSaveFile's. A file that cannot be read whole is renamed
    // aside, the arrangement from the Commands data stays and the user is told; returns false then.
    bool LoadAutoSaveFile();
    // Keeps the damaged AutoSaveFile (whose `bytes` were read, if any) under a name of its own
    // beside the newest copies kept before; the sentence of the message that says where.
    std::string SetDamagedFileAside(const std::vector<uint8_t>& bytes);
    // How many copies of damaged arrangement files are kept at most.
    static constexpr int kKeptDamagedFiles = 10;
    // Hands the application's events back: to the application when this manager was the last to
    // take them, else to the manager that took them after it.
    void GiveBackAppEvents();
    // The owner window was disabled (a modal dialog or message box runs over it) or enabled
    // again: its toolbar windows, menus and drop-down list follow, as owned windows would.
    void FollowOwnerEnabled(bool enabled);
    template <typename Field, typename Value>
    bool SetCommandField(const std::string& command, Field field, const Value& value);
    // The host was activated on the program's return: keys the system left on the host itself (or
    // on a bar of an ended menu mode) go where they were when the program was switched away
    // from, else to the main focus control.
    void KeysBackOnActivation();

    platform::Form* ownerForm_;
    bool contextMenu_ = false;  // a manager of a right-click menu: no hooks, not listed
    std::unique_ptr<ToolbarFamily> ownFamily_;  // none for a right-click menu's manager
    ToolbarFamily* family_;                     // the own one, or the family of the menu's opener; not owned
    TToolbarManager* context_ = nullptr;        // the latest right-click menu's manager, while contextLife_ lasts; not owned
    std::weak_ptr<const bool> contextLife_;
    TBm mainMenuIcon_;
    std::unique_ptr<TextMeasurer> canvas_;
    WNDPROC oldWndProc_ = nullptr;
    platform::HookHandle keyHook_;  // the thread's keyboard hook
    bool tookAppEvents_ = false;
    HWND keysBeforeDeactivation_ = nullptr;  // the host's control that had the keys; not owned
    bool keysToRestore_ = false;             // the program was switched away from and not back yet
    platform::NotifyEvent savedOnHint_, savedOnActivate_, savedOnDeactivate_;
    std::vector<HWND> disabledWithOwner_;  // the windows FollowOwnerEnabled disabled, to enable again

    // Commands in code and typed events (commands_in_code.cpp, command_events.cpp).
    struct Listener {
        CommandListener id;
        std::string command;  // empty: every command
        CommandHandler handler;
    };
    void RunHandlers(const CommandEvent& event);
    // Lays the toolbar out again and repaints it (its dock area's rows too), or only builds its
    // layouts while it has no window.
    void RelayoutToolbar(tbToolbar& toolbar);
    // Fills `toolbar`'s groups from identifiers; false (reported) at the first unknown one.
    bool FillGroups(tbToolbar& toolbar, const std::vector<std::vector<std::string>>& groups);
    // Makes the window of a toolbar added once the windows exist.
    void MakeWindowFor(tbToolbar& toolbar, int dockArea);
    // Takes the command out of every toolbar's groups and view.
    void ForgetCommand(const tbCommand* command);
    std::vector<Listener> listeners_;
    CommandListener lastListener_ = 0;
    bool commandDataFound_ = false;
    bool windowsMade_ = false;  // Loaded has made the toolbar windows
    std::vector<uint8_t> defaultToolbars_;  // the toolbar records of the command data, as read
};

// The manager registered for an owner window (the first one registered), or none.
TToolbarManager* FindManager(HWND owner);
// The manager whose commands the window shows (its site), or none.
TToolbarManager* ManagerOf(const TfrmTB& window);

}  // namespace kestrel
