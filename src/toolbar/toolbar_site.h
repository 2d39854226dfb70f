// ToolbarSite: what a toolbar window asks of the component that made it and whose commands it
// shows: the host form and where its keys go back to, the host's events for a chosen command, an
// edited text or a list to fill, repaints that wait while the host updates, and popups of its
// other toolbars. The manager implements it and hands itself to every window it makes, the way a
// Win32 child tells its parent by message instead of calling the parent's class. A window made
// without a site (a test's own, or one the customise dialog makes for a toolbar it adds) fires
// nothing and leaves the keys where they are.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "model/toolbar.h"
#include "toolbar/command_source.h"

namespace kestrel {

namespace platform {
class Control;
class Form;
class StringList;
}  // namespace platform
class TfrmTB;
class ToolbarHolder;

class ToolbarSite {
public:
    // The form the toolbars work for, and the control in it that gets the keys back.
    virtual platform::Form& HostForm() const = 0;
    virtual platform::Control* FocusControl() const = 0;
    // The site's toolbar records; their Categories is the catalogue the commands come from.
    virtual tbToolbars& SiteToolbars() = 0;
    // The host form's dock areas, in component order (a docked toolbar's dock number counts them).
    virtual std::vector<ToolbarHolder*> DockAreas() const = 0;
    // Whether the program is active, as the site follows it.
    virtual bool ApplicationActive() const = 0;
    // Whether the host's interface state shows the keyboard cues (WM_UPDATEUISTATE).
    virtual bool HostShowsKeyboardCues() const = 0;
    // True for the customise dialog's own toolbars, which offer no Toolbars menu and take no
    // dragged commands.
    virtual bool PropertyToolbars() const = 0;
    // Expires when the site is freed: a host's handler may free it.
    virtual std::weak_ptr<const bool> SiteLife() const = 0;

    // The host's events. Between BeginUpdate and EndUpdate the repaints they ask for wait.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // A command was chosen (OnCommandSelected); `value` is its Down state.
    virtual void CommandSelected(const std::string& category, const std::string& command,
                                 const std::string& caption, bool value) = 0;
    // The same, told how the user chose it; a site that does not care takes the call above.
    virtual void CommandSelected(const std::string& category, const std::string& command,
                                 const std::string& caption, bool value, CommandSource /*source*/) {
        CommandSelected(category, command, caption, value);
    }
    // The text of an edit command changed from `oldText` (OnEditChanged).
    virtual void EditChanged(const tbCommand& command, const std::string& oldText, const std::string& newText) = 0;
    // The values of a command's drop-down list, asked for by `window` (OnDropdown).
    virtual void FillDropdown(TfrmTB& window, const tbCommand& command, platform::StringList& values) = 0;

    // Repaints every cell of `command` (the toolbars laid out again with `wholeToolbar`).
    virtual void RefreshCommand(tbCommand* command, bool wholeToolbar) = 0;
    // Repaints the toolbar now, or queues it while an update is open.
    virtual void RepaintToolbar(tbToolbar& toolbar) = 0;
    // Pops up the site's toolbar `name` at a screen point (`kind` 0 a popup, 1 with a tear-off
    // strip, 2 torn off) below `parentWindow` in its chain; none when it cannot.
    virtual TfrmTB* PopupToolbarAt(const std::string& name, int x, int y, int kind, TfrmTB* parentWindow) = 0;
    // Alt, F10 or Alt with a letter for the site's main menu bar (as the owner window's menu messages).
    virtual void MenuKey(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // True while a menu of the site, or of a right-click menu opened from it, is open.
    virtual bool MenuOpen() const = 0;

protected:
    ~ToolbarSite() = default;
};

}  // namespace kestrel
