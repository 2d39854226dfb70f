/// @file
/// What a host builds commands and toolbars in code with (kestrel::CommandSpec,
/// kestrel::ToolbarSpec, the pictures), and what the manager tells it: typed command events
/// (kestrel::CommandEvent) and errors (kestrel::FrameworkError). The operations are those of
/// kestrel::TToolbarManager.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "model/picture.h"
#include "toolbar/command_source.h"

namespace kestrel {

class TToolbarManager;

/// What a typed command handler is told (TToolbarManager::OnCommand).
struct CommandEvent {
    TToolbarManager& Manager;  ///< the manager whose command it is
    std::string Category;      ///< the category of the command chosen
    std::string Command;       ///< its identifier
    std::string Caption;       ///< its caption (with its mnemonic, if any)
    CommandSource Source;      ///< how it was chosen
    bool Down = false;         ///< a toggle's new state (already set on the command); else its Down
    std::string Text;          ///< an edit command's text (the new one for CommandSource::Edit)
    std::string OldText;       ///< for CommandSource::Edit: the text before the change
};
/// A typed command handler. It may change the catalogue, the toolbars, detach itself or others;
/// it may free the manager's form only as the last thing it does.
using CommandHandler = std::function<void(const CommandEvent& event)>;
/// Names one attached handler, to detach it (TToolbarManager::Detach). 0 names none.
using CommandListener = unsigned long long;

/// What went wrong, in a FrameworkError.
enum class ErrorKind {
    MissingCommandData,    ///< no RCDATA resource named CommandsResourceName() at FinishCreate
    UnknownCommand,        ///< an operation named a command identifier the catalogue does not hold
    UnknownToolbar,        ///< an operation named a toolbar the manager does not hold
    UnknownCategory,       ///< an operation named a category the catalogue does not hold
    InvalidArgument,       ///< a name already taken, an empty identifier, a shortcut text not known
    UnreadableArrangement, ///< the AutoSaveFile could not be read whole (the default arrangement is used)
};
/// An error reported to the host (TToolbarManager::OnError); also written to the trace log.
struct FrameworkError {
    ErrorKind Kind;       ///< what went wrong
    std::string Subject;  ///< the identifier, toolbar, category, resource or file concerned
    std::string Message;  ///< a sentence for a person, naming the subject
};
/// The handler of TToolbarManager::OnError.
using TOnError = std::function<void(const FrameworkError& error)>;

/// The kind of a command made in code: a push button, a toggle, an edit field, an edit field
/// with a drop-down list to pick from, or a drop-down list only (no typing).
enum class CommandKind { Button, Toggle, Edit, EditDropDown, DropDownList };

/// A command as made in code (TToolbarManager::AddCommand): the fields of the JSON form.
struct CommandSpec {
    std::string Command;   ///< identifier; handlers, toolbars and SetCommand... name it
    std::string Caption;   ///< may hold a mnemonic ("&Save")
    std::string Hint;      ///< shown in the hint popup over the command
    std::string Shortcut;  ///< as text ("Ctrl+Shift+S"); empty for none
    CommandKind Kind = CommandKind::Button;  ///< button, toggle, edit field or drop-down list
    TBm Picture = TBm::NoPicture();  ///< see PictureFromBitmap, PictureFromResource
    bool ShowCaption = true;   ///< with a picture: the caption is shown beside it
    std::string SubToolbar;    ///< the toolbar it opens (a menu entry's cascade), if any
    std::string GroupName;     ///< toggles of one group name are exclusive
    int EditWidth = 100;       ///< edit kinds: width of the field in pixels
    std::string Text;          ///< edit kinds: the text
    bool Down = false;         ///< toggles: the state
    bool Enabled = true;       ///< a disabled command is drawn greyed and fires nothing
};

/// A toolbar as made in code (TToolbarManager::AddToolbar): its groups of command identifiers.
struct ToolbarSpec {
    std::string Name;        ///< its name, unique among the manager's toolbars; also its window's text
    std::vector<std::vector<std::string>> Groups;  ///< command identifiers, in display order
    bool Menu = false;       ///< a menu (a drop-down or a menu entry's cascade) rather than a bar
    int CaptionStyle = 2;    ///< 0 none, 1 tear-off strip, 2 caption with close box
    int DockArea = 0;        ///< dock area number (1 = the form's first); 0 floating
    int Left = 100;          ///< floating: left edge on the screen
    int Top = 100;           ///< floating: top edge on the screen
    bool Visible = true;     ///< floating: shown at once
};

/// The picture of a bitmap (copied: the caller keeps and frees `bitmap`). Raises PictureError for
/// a handle that is no bitmap, or a bitmap too big.
TBm PictureFromBitmap(HBITMAP bitmap);
/// The picture of a BITMAP resource of `module`. Raises PictureError when there is none.
TBm PictureFromResource(HINSTANCE module, const std::string& name);

}  // namespace kestrel
