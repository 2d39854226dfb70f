// TMainForm: the editor window. Its menu bar and toolbars all come from its toolbar manager; it
// answers the manager's events and pushes the selection's formatting back into the commands.
#pragma once

#include <functional>
#include <string>

#include "dock/dock_area.h"
#include "manager/toolbar_manager.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/string_list.h"
#include "platform/timer.h"

namespace kestrel::demo {

class TAboutBox;

class TMainForm : public platform::Form {
public:
    explicit TMainForm(platform::Component* owner);

    // Parts, in creation order (the order numbers the dock areas); all owned by the form.
    TToolbarDockArea* daTop = nullptr;
    platform::Panel* Panel1 = nullptr;
    platform::Panel* Ruler = nullptr;
    platform::Label* FirstInd = nullptr;
    platform::Label* LeftInd = nullptr;
    platform::Bevel* RulerLine = nullptr;
    platform::Label* RightInd = nullptr;
    platform::RichEdit* RichEdit1 = nullptr;
    TToolbarDockArea* ToolbarDockArea4 = nullptr;
    TToolbarDockArea* ToolbarDockArea2 = nullptr;
    TToolbarDockArea* ToolbarDockArea1 = nullptr;
    platform::StatusBar* StatusBar = nullptr;
    platform::OpenDialog* OpenDialog = nullptr;
    platform::SaveDialog* SaveDialog = nullptr;
    platform::PrintDialog* PrintDialog = nullptr;
    platform::FontDialog* FontDialog1 = nullptr;
    TToolbarManager* tbm = nullptr;
    platform::Timer* timerAbout = nullptr;
    platform::Timer* timerPaste = nullptr;

    std::string FileName;
    platform::StringList FontNames;
    // The program's about box; not owned. None until the program has made it (the timer that
    // shows it after start waits for it).
    TAboutBox* AboutBox = nullptr;
    // Makes the about box when it is first wanted and it is not there yet.
    std::function<TAboutBox*()> MakeAboutBox;
    // True only while SelectionChange pushes the paragraph's state: chosen commands are ignored.
    bool Updating = false;
    // Half the width of the marker being dragged.
    int MarkerGrabX = 0;
    // A ruler marker is being dragged.
    bool MarkerDragging = false;

    // Window handlers and file operations.
    void FormCreate();
    void FormResize();
    void FormPaint();
    void ShowHint(void* sender);
    void FileNew();
    void FileOpen();
    // Replaces the document with the file's (plain text for ".TXT", rich text otherwise), as
    // File > Open does once the file is chosen; raises when it cannot be read.
    void OpenFile(const std::string& path, bool readOnly);
    // Both true when the document was written; false when the user chose not to (a cancelled
    // dialog, an overwrite refused). A failed write raises, leaving the old file whole.
    bool FileSave();
    bool FileSaveAs();
    // For a plain-text file: true when the document's encoding holds its text, or the user agreed
    // to save it as UTF-8 instead (which the document then is); false to save nothing.
    bool AgreeOnEncoding(const std::string& path);
    void FilePrint();
    void FileExit();
    bool FormCloseQuery();

    void SetFileName(const std::string& path);
    // Asks about unsaved changes; false when the user cancelled, or said Yes and the document
    // was not saved after all (the caller then stops, so nothing is lost).
    bool CheckFileSave();

    // The manager's events.
    void tbmCommandSelected(void* sender, const std::string& strCategory, const std::string& strCommand,
                            const std::string& strCaption, bool flgValue);
    void tbmEditChanged(void* sender, const std::string& strCategory, const std::string& strCommand,
                        const std::string& strOldText, const std::string& strNewText);
    void tbmDropdown(void* sender, const std::string& strCategory, const std::string& strCommand,
                     platform::StringList& slValues);
    void tbmLoaded(void* sender);

    // The selection moved: pushes its formatting into the commands and the ruler.
    void SelectionChange(void* sender);
    void EditUndo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void SelectFont();
    void timerPasteTimer(void* sender);
    void timerAboutTimer(void* sender);
    // The about box, made now if it is not there yet; none when nobody can make it.
    TAboutBox* TheAboutBox();
    void RichEdit1MouseUp(void* sender, platform::MouseButton button, int x, int y);
    // The context-menu key or Shift+F10 in the text: the same popup, below the caret.
    void RichEdit1ContextMenu();

    // The ruler.
    void SetupRuler();
    void RulerResize(void* sender);
    void InsetEditRect();
    void PlaceMarkers();
    void RulerItemMouseDown(platform::Label& marker, platform::MouseButton button, int x, int y);
    void RulerItemMouseMove(platform::Label& marker, int x, int y);
    void FirstIndMouseUp(platform::Label& marker, platform::MouseButton button, int x, int y);
    void LeftIndMouseUp(platform::Label& marker, platform::MouseButton button, int x, int y);
    void RightIndMouseUp(platform::Label& marker, platform::MouseButton button, int x, int y);
    // The drag lost the mouse (Alt+Tab, a dialog): it ends, and the markers show the indents,
    // which are left as they were.
    void RulerItemCaptureLost(platform::Label& marker);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Resized() override { FormResize(); }

private:
    void CreateRuler();
    void ConnectEvents();
    void FillFontNames();
    // Moves a marker to `left`, keeping its top and size.
    static void SetMarkerLeft(platform::Label& marker, int left);
};

// The file-name part of a path: the text after the last backslash or colon.
std::string ExtractFileName(const std::string& path);
// The folder part of a path, up to and including the last backslash or colon.
std::string ExtractFilePath(const std::string& path);

}  // namespace kestrel::demo
