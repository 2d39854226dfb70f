// TMainForm: the editor window. Its menu bar and toolbars all come from its toolbar manager.
#pragma once

#include <string>

#include "dock/dock_area.h"
#include "manager/toolbar_manager.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/string_list.h"
#include "platform/timer.h"

namespace kestrel::demo {

class TMainForm : public platform::Form {
public:
    explicit TMainForm(platform::Component* owner);

    // Parts, in creation order (the order numbers the dock areas).
    TToolbarDockArea* daTop;
    platform::Panel* Panel1;
    platform::Panel* Ruler;
    platform::Label* FirstInd;
    platform::Label* LeftInd;
    platform::Bevel* RulerLine;
    platform::Label* RightInd;
    platform::RichEdit* RichEdit1;
    TToolbarDockArea* ToolbarDockArea4;
    TToolbarDockArea* ToolbarDockArea2;
    TToolbarDockArea* ToolbarDockArea1;
    platform::StatusBar* StatusBar;
    platform::OpenDialog* OpenDialog;
    platform::SaveDialog* SaveDialog;
    platform::PrintDialog* PrintDialog;
    platform::FontDialog* FontDialog1;
    TToolbarManager* tbm;
    platform::Timer* timerAbout;
    platform::Timer* timerPaste;

    std::string FileName;
    platform::StringList FontNames;

    // Handlers.
    void FormCreate();
    void ShowHint(void* sender);
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FilePrint();
    void FileExit();
    bool FormCloseQuery();

    void SetFileName(const std::string& path);
    // Asks about unsaved changes; false when the user cancelled (the caller then stops).
    bool CheckFileSave();

    // The manager's events.
    void tbmCommandSelected(void* sender, const std::string& strCategory, const std::string& strCommand,
                            const std::string& strCaption, bool flgValue);
    void tbmLoaded(void* sender);

private:
    void FillFontNames();
};

// The file-name part of a path: the text after the last backslash or colon.
std::string ExtractFileName(const std::string& path);
// The folder part of a path, up to and including the last backslash or colon.
std::string ExtractFilePath(const std::string& path);

}  // namespace kestrel::demo
