/*
 * Builds the editor window, connects its parts to the form's handlers, and moves documents between
 * files and the rich edit. The constructor creates the parts first and connects the events last,
 * because the handlers are attached through pointers to those parts. FileName and the edit's
 * modified flag are the state the file operations share: they change only after a load or save has
 * returned. New, open and close first pass through CheckFileSave, which may itself run a save. The
 * extension of the path, through FormatOf, decides whether text is read or written as plain or
 * rich.
 */
#include "demo/main_form.h"

#include <optional>
#include <set>

#include "model/file_io.h"
#include "platform/application.h"
#include "platform/busy_cursor.h"
#include "platform/message_box.h"
#include "platform/wide_text.h"

namespace kestrel::demo {

namespace {
// Pairs of description and pattern, parted by bars. The entry picked in the dialog does not set
// the format; FormatOf goes by the name alone.
const char kFilter[] = "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT";
const char kCaptionFormat[] = " - Corvane Kestrel Toolbar SDK Demo";

// The system reports a face once per character set it covers: each name is kept once.
int CALLBACK AddFontName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
    // The set belongs to FillFontNames and arrives as the enumeration's LPARAM.
    reinterpret_cast<std::set<std::string>*>(names)->insert(platform::Narrow(font->lfFaceName));
    // Nonzero asks for the next font; zero would end the enumeration after the first.
    return 1;
}

// Documents larger than this (in bytes of their file, or characters) are opened and emptied under
// the busy cursor, and the progress of opening one is shown in the status bar.
const int64_t kLargeDocument = 1024 * 1024;

// Reads the size without opening the file. A failed query gives 0, so such a file counts as small
// and the load itself has to deal with it.
int64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(platform::Widen(path).c_str(), GetFileExInfoStandard, &data)) return 0;
    // The high half is widened before the shift, which would otherwise be done in 32 bits. High 1
    // and low 5 give 4294967301.
    return static_cast<int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

// While a large document is read in: the busy cursor, and how far the reading has got in the
// status bar, repainted at once (no messages are taken meanwhile). The text the status bar
// showed before comes back afterwards.
class OpeningStatus {
public:
    // The old text is taken in the initialiser list, before the first Show replaces it.
    OpeningStatus(platform::RichEdit& edit, platform::StatusBar& bar, const std::string& name)
        : edit_(edit), bar_(bar), before_(bar.SimpleText()) {
        Show("Opening " + name + "...");
        // The name is captured by copy: the parameter may refer to a temporary, as it does in
        // OpenFile, and that is gone by the time progress is reported.
        edit_.OnLoadProgress = [this, name](const platform::RichEdit::LoadProgress& p) {
            // An empty total counts as finished instead of being divided by. The fraction is cut
            // off, so 3 of 8 shows 37%.
            const auto percent = p.total ? static_cast<int>(static_cast<double>(p.done) * 100 / static_cast<double>(p.total)) : 100;
            Show("Opening " + name + (p.layingOut ? ": laying out the text..." : ": " + std::to_string(percent) + "%"));
        };
    }
    // Runs on a failed load too, as the stack unwinds. The handler holds a pointer to this object,
    // so it must be detached before the object goes.
    ~OpeningStatus() {
        edit_.OnLoadProgress = nullptr;
        Show(before_);
    }
    // A copy would detach the handler and put the old text back a second time, while the handler
    // still pointed at the first object.
    OpeningStatus(const OpeningStatus&) = delete;
    OpeningStatus& operator=(const OpeningStatus&) = delete;

private:
    void Show(const std::string& text) {
        bar_.SetSimpleText(text);
        // A changed text normally waits for the message loop to paint it; UpdateWindow paints it
        // now.
        if (bar_.HandleAllocated()) UpdateWindow(bar_.Handle());
    }

    platform::BusyCursor busy_;
    platform::RichEdit& edit_;
    platform::StatusBar& bar_;
    std::string before_;
};

// Plain text for a ".TXT" file, rich text otherwise.
platform::TextFormat FormatOf(const std::string& path) {
    // The last dot of the whole path counts. "C:\a.b\notes" yields "B\NOTES", which is not "TXT",
    // so a dot in a folder name still leads to rich text.
    const size_t dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    // toupper is undefined for negative values, which a plain char above 127 may be, hence the
    // cast through unsigned char.
    for (char& ch : ext) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    return ext == "TXT" ? platform::TextFormat::PlainText : platform::TextFormat::RichText;
}
}  // namespace

// Either separator ends the folder part: "C:\docs\a.rtf" and "C:a.rtf" both give "a.rtf". A name
// with neither, such as "Untitled", comes back whole.
std::string ExtractFileName(const std::string& path) {
    const size_t at = path.find_last_of("\\:");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// The counterpart of ExtractFileName: the two results joined give the path again. Without a
// separator the folder is empty.
std::string ExtractFilePath(const std::string& path) {
    const size_t at = path.find_last_of("\\:");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

TMainForm::TMainForm(platform::Component* owner) : Form(owner) {
    Name = "MainForm";
    MdiFrame = true;
    KeyPreview = true;
    Form::ShowHint = true;
    CenterOnScreen = true;
    SetBounds(0, 0, 457, 339);
    SetFont(platform::FontSpec{"Comic Sans MS", 8});
    Handle();
    SetCaption("Corvane Kestrel Toolbar SDK Demo");

    daTop = &Create<TToolbarDockArea>(this, TTBDAAlign::daTop, 10);
    daTop->Name = "daTop";
    Panel1 = &Create<platform::Panel>(this);
    Panel1->Name = "Panel1";
    Panel1->SetAlign(platform::Align::Client);
    Ruler = &Create<platform::Panel>(Panel1);
    Ruler->Name = "Ruler";
    Ruler->SetBounds(0, 0, 400, 26);
    Ruler->SetAlign(platform::Align::Top);
    Ruler->SetFont(platform::FontSpec{"Arial", 8});
    // The markers derive their font from the ruler's, so that font has to be set by now. This also
    // fills in the marker pointers ConnectEvents uses.
    CreateRuler();
    RichEdit1 = &Create<platform::RichEdit>(Panel1);
    RichEdit1->Name = "RichEdit1";
    RichEdit1->SetAlign(platform::Align::Client);
    ToolbarDockArea4 = &Create<TToolbarDockArea>(Panel1, TTBDAAlign::daLeft, 20);
    ToolbarDockArea4->Name = "ToolbarDockArea4";
    ToolbarDockArea2 = &Create<TToolbarDockArea>(Panel1, TTBDAAlign::daRight, 20);
    ToolbarDockArea2->Name = "ToolbarDockArea2";
    ToolbarDockArea1 = &Create<TToolbarDockArea>(Panel1, TTBDAAlign::daBottom, 20);
    ToolbarDockArea1->Name = "ToolbarDockArea1";
    StatusBar = &Create<platform::StatusBar>(this);
    StatusBar->Name = "StatusBar";
    OpenDialog = &Create<platform::OpenDialog>();
    OpenDialog->Filter = kFilter;
    // The user may open a document read-only.
    OpenDialog->Options.ShowReadOnly = true;
    SaveDialog = &Create<platform::SaveDialog>();
    SaveDialog->Filter = kFilter;
    PrintDialog = &Create<platform::PrintDialog>();
    FontDialog1 = &Create<platform::FontDialog>();
    tbm = &Create<TToolbarManager>();
    tbm->Name = "tbm";
    tbm->AllowEdit = true;
    tbm->AllowRevert = false;
    tbm->AutoSaveFile = "save.tb";
    // Needs the edit to exist already; before its creation the pointer would be null.
    tbm->MainFocusControl = RichEdit1;
    timerAbout = &Create<platform::Timer>();
    timerAbout->SetInterval(333);
    timerPaste = &Create<platform::Timer>();
    timerPaste->SetInterval(200);

    ConnectEvents();
}

void TMainForm::ConnectEvents() {
    OnCreate = [this] { FormCreate(); };
    OnCloseQuery = [this] { return FormCloseQuery(); };
    tbm->OnCommandSelected = [this](void* s, const std::string& cat, const std::string& cmd, const std::string& cap,
                                    bool value) { tbmCommandSelected(s, cat, cmd, cap, value); };
    tbm->OnEditChanged = [this](void* s, const std::string& cat, const std::string& cmd, const std::string& oldText,
                                const std::string& newText) { tbmEditChanged(s, cat, cmd, oldText, newText); };
    tbm->OnDropdown = [this](void* s, const std::string& cat, const std::string& cmd, platform::StringList& values) {
        tbmDropdown(s, cat, cmd, values);
    };
    tbm->OnLoaded = [this](void* s) { tbmLoaded(s); };
    RichEdit1->OnSelectionChange = [this] { SelectionChange(RichEdit1); };
    RichEdit1->OnMouseUp = [this](platform::MouseButton b, int x, int y) { RichEdit1MouseUp(RichEdit1, b, x, y); };
    RichEdit1->OnContextKey = [this] { RichEdit1ContextMenu(); };
    // The control forgets its formatting rectangle whenever it is resized, also when only the
    // parts beside it (the dock areas) change.
    RichEdit1->OnResize = [this] { InsetEditRect(); };
    Ruler->OnResize = [this] { RulerResize(Ruler); };
    // The markers share press, move and lost-capture handling; the release differs, as each sets
    // its own indent. The pointer is captured by value because the loop variable does not outlive
    // its turn.
    for (platform::Label* marker : {FirstInd, LeftInd, RightInd}) {
        marker->OnMouseDown = [this, marker](platform::MouseButton b, int x, int y) {
            RulerItemMouseDown(*marker, b, x, y);
        };
        marker->OnMouseMove = [this, marker](int x, int y) { RulerItemMouseMove(*marker, x, y); };
        marker->OnCaptureLost = [this, marker] { RulerItemCaptureLost(*marker); };
    }
    FirstInd->OnMouseUp = [this](platform::MouseButton b, int x, int y) { FirstIndMouseUp(*FirstInd, b, x, y); };
    LeftInd->OnMouseUp = [this](platform::MouseButton b, int x, int y) { LeftIndMouseUp(*LeftInd, b, x, y); };
    RightInd->OnMouseUp = [this](platform::MouseButton b, int x, int y) { RightIndMouseUp(*RightInd, b, x, y); };
    timerPaste->OnTimer = [this] { timerPasteTimer(timerPaste); };
    timerAbout->OnTimer = [this] { timerAboutTimer(timerAbout); };
}

LRESULT TMainForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The formatting rectangle is set again before the base class handles the paint, which it
    // still has to do.
    if (message == WM_PAINT) FormPaint();
    return Form::WndProc(message, wParam, lParam);
}

void TMainForm::FormCreate() {
    platform::Application::Instance().OnHint = [this](void* sender) { ShowHint(sender); };
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    // Both dialogs start in the program's own folder, whatever the current directory is.
    OpenDialog->InitialDir = ExtractFilePath(platform::Narrow(module));
    SaveDialog->InitialDir = OpenDialog->InitialDir;
    // FileSave compares with this exact text to tell a document that has no file yet.
    SetFileName("Untitled");
    FillFontNames();
    SetupRuler();
    RichEdit1->SelectAll();
    RichEdit1->SetSelLength(0);
    // The control reports no change when the caret was at the start already; the commands
    // take the state of the text either way.
    SelectionChange(RichEdit1);
    Ruler->SetBevelInner(platform::BevelKind::None);
}

void TMainForm::ShowHint(void*) { StatusBar->SetSimpleText(platform::Application::Instance().Hint()); }

void TMainForm::SetFileName(const std::string& path) {
    // The full path is kept for saving; the caption shows only its last part.
    FileName = path;
    SetCaption(ExtractFileName(path) + kCaptionFormat);
}

bool TMainForm::CheckFileSave() {
    if (!RichEdit1->Modified()) return true;
    switch (platform::MessageDlg("Save changes to " + FileName + "?", platform::DialogType::Confirmation,
                                 platform::DialogButtons::YesNoCancel)) {
        // A Save As cancelled from here returns false, which stops the caller just as Cancel does.
        case platform::DialogResult::Yes: return FileSave();
        case platform::DialogResult::No: return true;
        default: return false;
    }
}

void TMainForm::FileNew() {
    if (!CheckFileSave()) return;
    // The name may change only after the check, which can still save the old document under it.
    SetFileName("Untitled");
    std::optional<platform::BusyCursor> busy;
    // Measured before the text is cleared, since afterwards the length says nothing about the
    // work.
    if (RichEdit1->TextLength() > kLargeDocument) busy.emplace();
    RichEdit1->Clear();
    RichEdit1->SetModified(false);
}

void TMainForm::FileOpen() {
    if (!CheckFileSave()) return;
    if (!OpenDialog->Execute()) return;
    OpenFile(OpenDialog->FileName, OpenDialog->ReadOnlyChecked());
}

void TMainForm::OpenFile(const std::string& path, bool readOnly) {
    {
        // The inner block ends the status display before the form takes the new name. If the load
        // raises, the name and flags below are left alone.
        std::optional<OpeningStatus> status;
        if (FileSize(path) > kLargeDocument) status.emplace(*RichEdit1, *StatusBar, ExtractFileName(path));
        RichEdit1->LoadFromFile(path, FormatOf(path));
    }
    SetFileName(path);
    RichEdit1->SetFocus();
    // Cleared after the load, so that filling the control does not count as an edit.
    RichEdit1->SetModified(false);
    RichEdit1->SetReadOnly(readOnly);
    tbm->SetCommandDown("ReadOnly", RichEdit1->ReadOnly());
}

bool TMainForm::FileSave() {
    if (FileName == "Untitled") return FileSaveAs();
    // A read-only file is not replaced; the document may go under another name instead.
    if (IsReadOnlyFile(FileName))
        return platform::MessageDlg("'" + FileName + "' is read-only. Save the document under another name?",
                                    platform::DialogType::Confirmation,
                                    platform::DialogButtons::YesNo) == platform::DialogResult::Yes &&
               FileSaveAs();
    // In the form the file's name says: a plain-text file stays plain text.
    if (!AgreeOnEncoding(FileName)) return false;
    RichEdit1->SaveToFile(FileName, FormatOf(FileName));
    // Reached only when the write did not raise; after a failure the document still counts as
    // modified.
    RichEdit1->SetModified(false);
    return true;
}

bool TMainForm::FileSaveAs() {
    if (!SaveDialog->Execute()) return false;
    std::string path = SaveDialog->FileName;
    // A read-only file cannot be chosen: the dialog comes back for another name.
    while (IsReadOnlyFile(path)) {
        platform::MessageDlg("'" + path + "' is read-only. Choose another name.", platform::DialogType::Warning,
                             platform::DialogButtons::OK);
        if (!SaveDialog->Execute()) return false;
        path = SaveDialog->FileName;
    }
    // A failed query is taken as no such file, so nothing is asked. Both No and Cancel refuse the
    // overwrite.
    if (GetFileAttributesW(platform::Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES &&
        platform::MessageDlg("OK to overwrite " + path, platform::DialogType::Confirmation,
                             platform::DialogButtons::YesNoCancel) != platform::DialogResult::Yes)
        return false;
    if (!AgreeOnEncoding(path)) return false;
    RichEdit1->SaveToFile(path, FormatOf(path));
    // The document takes its new name only once it is written; a failed write leaves it under the
    // old one.
    SetFileName(path);
    RichEdit1->SetModified(false);
    return true;
}

bool TMainForm::AgreeOnEncoding(const std::string& path) {
    // Only plain text depends on the encoding here, so rich text passes without a question.
    if (FormatOf(path) != platform::TextFormat::PlainText) return true;
    const text::TextFileEncoding encoding = RichEdit1->Encoding();
    if (RichEdit1->CanSaveAsPlainText(encoding)) return true;
    if (platform::MessageDlg("The document holds characters that " + std::string(text::EncodingName(encoding)) +
                                 " cannot hold. Save " + ExtractFileName(path) + " as UTF-8?",
                             platform::DialogType::Confirmation,
                             platform::DialogButtons::OKCancel) != platform::DialogResult::OK)
        return false;
    // Must precede the caller's write. Declining the question leaves the encoding as it was.
    RichEdit1->SetEncoding(text::TextFileEncoding::Utf8);
    return true;
}

void TMainForm::FilePrint() {
    if (PrintDialog->Execute()) RichEdit1->Print(FileName, PrintDialog->PrinterDC());
}

// Asks nothing itself: the question about unsaved changes is connected to the form's close query.
void TMainForm::FileExit() { Close(); }

bool TMainForm::FormCloseQuery() { return CheckFileSave(); }

void TMainForm::FillFontNames() {
    FontNames.Clear();
    platform::WindowDC screen(nullptr);
    LOGFONTW filter{};
    // With this character set and an empty face name, the system lists every face in every
    // character set, hence the repeats.
    filter.lfCharSet = DEFAULT_CHARSET;
    std::set<std::string> names;
    // The callback runs before this call returns, so passing the address of a local set is sound.
    EnumFontFamiliesExW(screen.get(), &filter, &AddFontName, reinterpret_cast<LPARAM>(&names), 0);
    for (const std::string& name : names) FontNames.Add(name);
    FontNames.Sort();
}

}  // namespace kestrel::demo
