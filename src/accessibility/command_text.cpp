/*
 * Derives what a screen reader hears about a toolbar or command from the records' flags and texts,
 * without touching a window or keeping state. The functions are independent of each other, but
 * share the tests for menu-like bars and visible captions. Where several flags are set, the order
 * of the tests decides the answer.
 */
#include "accessibility/command_text.h"

#include <windows.h>
#include <oleacc.h>

#include <cctype>

#include "model/canvas.h"
#include "model/shortcut.h"

namespace kestrel::access {
namespace {

// Items of a menu bar or a menu are menu items; only the buttons of tool bars are buttons.
bool MenuLike(const tbToolbar& t) { return t.Menu || t.MainMenu; }

// As the command's face draws it: always in a popup menu, elsewhere only when asked for.
bool CaptionShown(const tbToolbar& t, const tbCommand& c) { return c.ShowCaption || IsPopupMenu(t); }

}  // namespace

long ToolbarRole(const tbToolbar& t) {
    // The docked case must come first, since the next line takes the remaining menus as popups.
    if (t.MainMenu || (t.Menu && t.Docked)) return ROLE_SYSTEM_MENUBAR;
    if (t.Menu) return ROLE_SYSTEM_MENUPOPUP;
    return ROLE_SYSTEM_TOOLBAR;
}

std::string CommandName(const tbToolbar& t, const tbCommand& c) {
    const std::string caption = StripAmpersands(c.Caption);
    // The hint replaces a caption that is hidden or empty; without a hint even a hidden caption is
    // returned.
    if ((!CaptionShown(t, c) || caption.empty()) && !c.Hint.empty()) return c.Hint;
    return caption;
}

long CommandRole(const tbToolbar& t, const tbCommand& c) {
    // Tested before the menu case, so an edit field inside a menu is still reported as a field.
    if (c.Edit) return c.DDArrow || c.DDSelect ? ROLE_SYSTEM_COMBOBOX : ROLE_SYSTEM_TEXT;
    if (MenuLike(t)) return ROLE_SYSTEM_MENUITEM;
    if (!c.SubToolbar.empty()) return ROLE_SYSTEM_BUTTONDROPDOWN;
    if (c.Toggle) return ROLE_SYSTEM_CHECKBUTTON;
    return ROLE_SYSTEM_PUSHBUTTON;
}

long CommandState(const tbToolbar& t, const tbCommand& c) {
    long state = STATE_SYSTEM_FOCUSABLE;
    if (!c.Enabled) state |= STATE_SYSTEM_UNAVAILABLE;
    // A toggle that is down is only checked in a menu, but both checked and pressed on a tool bar.
    if (c.Toggle && c.Down) state |= MenuLike(t) ? STATE_SYSTEM_CHECKED : STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED;
    if (!c.SubToolbar.empty()) state |= STATE_SYSTEM_HASPOPUP;
    if (c.Edit && c.ReadOnly) state |= STATE_SYSTEM_READONLY;
    return state;
}

std::string CommandKeyboardShortcut(const tbToolbar& t, const tbCommand& c) {
    const std::string& caption = c.Caption;
    // Stops before the last character, so a trailing "&" marks nothing. In "A && &b" the pair is
    // skipped and the result is "B".
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1]))));
        return t.MainMenu ? "Alt+" + letter : letter;
    }
    return "";
}

std::string CommandAccelerator(const tbCommand& c) { return ShortcutToText(c.Shortcut); }

std::string CommandDefaultAction(const tbToolbar& t, const tbCommand& c) {
    // Comes before the toggle test: a toggle that also has a sub-toolbar answers "Open".
    if (!c.SubToolbar.empty() || c.Edit) return "Open";
    if (c.Toggle) return c.Down ? "Uncheck" : "Check";
    if (MenuLike(t)) return "Execute";
    return "Press";
}

}  // namespace kestrel::access
