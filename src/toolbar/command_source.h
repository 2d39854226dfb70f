/// @file
/// How a command was chosen, as the toolbar windows tell their site and the manager tells the
/// host's typed handlers (kestrel::CommandEvent).
#pragma once

namespace kestrel {

/// How a command was chosen.
enum class CommandSource {
    Click,     ///< a press and release of the pointer on a toolbar or menu bar button
    Menu,      ///< an entry of a drop-down, cascading or right-click menu chosen with the pointer
    Shortcut,  ///< the command's shortcut key
    Keyboard,  ///< keyboard navigation: Enter, Space or a mnemonic on a menu or toolbar
    Edit,      ///< the text of an edit command was changed and accepted
    Program,   ///< the program itself (TToolbarManager::ExecuteCommand)
};

}  // namespace kestrel
