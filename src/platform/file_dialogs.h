// The open and save file dialogs as components. Set the properties, call Execute, read FileName.
#pragma once

#include <string>

#include "platform/component.h"

namespace kestrel::platform {

struct FileDialogOptions {
    bool ShowReadOnly = false;     // show the "read-only" check box
    bool ReadOnly = false;         // that box is ticked: set before Execute, read after it
    bool OverwritePrompt = false;  // the dialog asks before an existing file is chosen for saving
    bool FileMustExist = false;
    bool PathMustExist = false;
    bool NoChangeDir = true;       // the current directory is the same after the dialog
    bool ShowHelp = false;         // a Help button (its requests go to the owner window)
};

class FileDialog : public Component {
public:
    // "Name|*.EXT|Name|*.EXT": pairs of a description and its patterns.
    std::string Filter;
    int FilterIndex = 1;  // 1-based; updated by Execute
    std::string InitialDir;
    std::string FileName;    // proposed before Execute; the chosen path after it
    std::string DefaultExt;  // without the dot; appended to a typed name that has none
    std::string Title;       // empty: the dialog's own
    FileDialogOptions Options;

    // Shows the dialog; true when the user chose a file. Raises when the dialog fails.
    bool Execute();

protected:
    FileDialog(Component* owner, bool save) : Component(owner), save_(save) {}

private:
    bool save_;
};

class OpenDialog : public FileDialog {
public:
    explicit OpenDialog(Component* owner) : FileDialog(owner, false) {}
    // After Execute: the user ticked the "read-only" box (Options.ReadOnly).
    bool ReadOnlyChecked() const { return Options.ReadOnly; }
};

class SaveDialog : public FileDialog {
public:
    explicit SaveDialog(Component* owner) : FileDialog(owner, true) {}
};

// The filter as the system takes it: every "|" a zero byte, the whole ending in two zeros.
std::string SystemFilter(const std::string& filter);

}  // namespace kestrel::platform
