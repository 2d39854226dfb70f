// AccessibilitySink: what the toolbar windows, dock areas and managers tell assistive technology
// (menu mode, menus popping up and down, the command the keyboard made hot, command state and
// text), and how the windows answer its requests for their objects. The accessibility layer
// implements it and the program installs it at start (ConnectFramework); before that nothing is
// told and WM_GETOBJECT gets the system's own objects.
#pragma once

#include <windows.h>

#include <memory>

#include "model/toolbar.h"

namespace kestrel {

namespace platform {
class Control;
}
class TfrmTB;

class AccessibilitySink {
public:
    // The enabled state or Down of `command` changed, on the toolbars of `toolbars`.
    virtual void CommandStateChanged(const tbToolbars& toolbars, const tbCommand& command) = 0;
    // The text of an edit command changed.
    virtual void CommandValueChanged(const tbToolbars& toolbars, const tbCommand& command) = 0;
    // The keyboard made the toolbar's hot command hot.
    virtual void HotCommandFocused(const tbToolbar& toolbar) = 0;
    // A toolbar window is being shown or hidden.
    virtual void ToolbarShown(TfrmTB& window, bool shown) = 0;
    // The keyboard entered the main menu bar (Alt, F10, Alt+letter).
    virtual void MenuModeEntered(const tbToolbar& mainMenu) = 0;
    // True while the keyboard is in menu mode.
    virtual bool MenuModeOn() const = 0;
    // The keyboard focus is leaving `from` (a toolbar window or dock area) for `to`.
    virtual void FocusLeaving(HWND from, HWND to) = 0;
    // WM_GETOBJECT for a toolbar window or a dock area: true with `result` set when our own
    // object serves the request; false passes it on to the default handling.
    virtual bool AnswerGetObject(platform::Control& window, WPARAM flags, LPARAM objectId, LRESULT& result) = 0;

protected:
    ~AccessibilitySink() = default;
};

// The program's sink: the one installed, else one that tells nothing.
AccessibilitySink& Accessibility();
// Installs the program's sink (none: back to the silent one); not owned.
void SetAccessibility(AccessibilitySink* sink);

// Tells the sink of the focus when the hot command of the toolbar differs at the end of a scope
// of keyboard handling from what it was at its start (and is not none).
class HotCommandWatch {
public:
    explicit HotCommandWatch(const tbToolbar& toolbar);
    ~HotCommandWatch();
    HotCommandWatch(const HotCommandWatch&) = delete;
    HotCommandWatch& operator=(const HotCommandWatch&) = delete;

private:
    const tbToolbar& toolbar_;
    std::weak_ptr<const bool> life_;  // the toolbar window's; the record goes with it
    const tbCommand* before_;
    Point point_;
};

}  // namespace kestrel
