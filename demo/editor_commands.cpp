// The editor's answers to its toolbar manager: chosen commands, edited fields and drop-down
// lists; and the way back, the selection's formatting pushed into the commands.
#include <string>

#include "demo/about_box.h"
#include "demo/editor_values.h"
#include "demo/main_form.h"

namespace kestrel::demo {

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// BeginUpdate now, EndUpdate when the scope ends, however it ends.
class UpdateScope {
public:
    explicit UpdateScope(TToolbarManager& manager) : manager_(manager) { manager_.BeginUpdate(); }
    ~UpdateScope() { manager_.EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    TToolbarManager& manager_;
};

// Sets a flag for the life of the scope.
class FlagScope {
public:
    // The end of the scope sets the flag to false, not to its earlier value, so two scopes on the
    // same flag must not be nested.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Sorts by category first, then by command name; a pair not listed here does nothing. For the
// commands that toggle, flgValue is the new state and goes straight to the editor.
void TMainForm::tbmCommandSelected(void*, const std::string& strCategory, const std::string& strCommand,
                                   const std::string&, bool flgValue) {
    // SelectionChange holds this flag while it marks the alignment commands, so an event raised by
    // that marking is not applied to the text as if the user had chosen it.
    if (Updating) return;
    if (strCategory == "Help Menu") {
        // Every command of this category opens the box. Nothing happens while the box cannot be
        // made.
        if (TAboutBox* box = TheAboutBox()) box->ShowModal();
        return;
    }
    if (strCategory == "Formatting") {
        if (strCommand == "Bold") RichEdit1->SetSelBold(flgValue);
        if (strCommand == "Italic") RichEdit1->SetSelItalic(flgValue);
        if (strCommand == "Underline") RichEdit1->SetSelUnderline(flgValue);
        if (StartsWith(strCommand, "Align")) {
            // An alignment button is raised only by pressing another one.
            if (!flgValue) tbm->SetCommandDown(strCommand, true);
            // The three alignments act as a radio group kept by hand: each branch raises the other
            // two buttons and then sets the paragraph. Pressing Align Left while it is down puts
            // it down again above and sets the same alignment once more. A new alignment command
            // has to be added to every branch.
            if (strCommand == "Align Left") {
                tbm->SetCommandDown("Align Centre", false);
                tbm->SetCommandDown("Align Right", false);
                RichEdit1->SetAlignment(platform::ParagraphAlignment::Left);
            } else if (strCommand == "Align Centre") {
                tbm->SetCommandDown("Align Left", false);
                tbm->SetCommandDown("Align Right", false);
                RichEdit1->SetAlignment(platform::ParagraphAlignment::Center);
            } else if (strCommand == "Align Right") {
                tbm->SetCommandDown("Align Centre", false);
                tbm->SetCommandDown("Align Left", false);
                RichEdit1->SetAlignment(platform::ParagraphAlignment::Right);
            }
        }
    }
    if (strCategory == "File Menu") {
        if (strCommand == "New") FileNew();
        else if (strCommand == "Open") FileOpen();
        else if (strCommand == "Save") FileSave();
        else if (strCommand == "SaveAs") FileSaveAs();
        else if (strCommand == "Print") FilePrint();
        else if (strCommand == "Exit") FileExit();
    }
    if (strCategory == "Edit Menu") {
        if (strCommand == "Undo") EditUndo();
        else if (strCommand == "Cut") EditCut();
        else if (strCommand == "Copy") EditCopy();
        else if (strCommand == "Paste") EditPaste();
        else if (strCommand == "Font") SelectFont();
    }
    if (strCategory == "View Menu") {
        if (strCommand == "WordWrap") RichEdit1->SetWordWrap(flgValue);
        else if (strCommand == "ReadOnly") RichEdit1->SetReadOnly(flgValue);
    }
}

// Applies the typed value to the selection, then writes back what the editor reports, so the field
// follows the text and not the typing.
void TMainForm::tbmEditChanged(void*, const std::string&, const std::string& strCommand, const std::string&,
                               const std::string& strNewText) {
    if (strCommand == "FontName") {
        RichEdit1->SetSelFontName(strNewText);
        // The field shows the face the text really has.
        tbm->SetCommandText("FontName", RichEdit1->SelAttributes().Name);
    } else if (strCommand == "FontSize") {
        RichEdit1->SetSelFontSize(FontSizeFromText(strNewText));
        tbm->SetCommandText("FontSize", std::to_string(RichEdit1->SelAttributes().Size));
    }
}

// Fills the list just before it is shown; commands other than these two leave it untouched. No
// exception leaves the handler, and sizes added before a failure stay in the list.
void TMainForm::tbmDropdown(void*, const std::string&, const std::string& strCommand, platform::StringList& slValues) {
    // A list that cannot be filled drops down with what it has.
    try {
        if (strCommand == "FontName") {
            slValues.Assign(FontNames);
        } else if (strCommand == "FontSize") {
            for (const std::string& size : FontSizeChoices()) slValues.Add(size);
        }
    } catch (...) {
    }
}

// Gives freshly loaded commands their starting state. The font fields take the form's own font
// here; SelectionChange later replaces them with the selection's.
void TMainForm::tbmLoaded(void*) {
    tbm->SetCommandDown("WordWrap", true);
    tbm->SetCommandDown("ReadOnly", false);
    tbm->SetCommandText("FontName", GetFont().Name);
    tbm->SetCommandText("FontSize", std::to_string(GetFont().Size));
}

void TMainForm::SelectionChange(void*) {
    // The notification may come before the editor or its window exists, when there are no
    // attributes to read.
    if (!RichEdit1 || !RichEdit1->HandleAllocated()) return;
    const platform::TextAttributes text = RichEdit1->SelAttributes();
    // A selection over several faces has no single state to show.
    if (text.Name.empty()) return;
    // Groups the changes below into one update, which also ends if one of them throws.
    UpdateScope update(*tbm);
    tbm->SetCommandDown("Bold", text.Bold);
    tbm->SetCommandDown("Italic", text.Italic);
    tbm->SetCommandDown("Underline", text.Underline);
    // Mixed sizes have no size to show: the field is emptied.
    tbm->SetCommandText("FontSize", text.Size > 0 ? std::to_string(text.Size) : std::string());
    tbm->SetCommandText("FontName", text.Name);
    // A bare caret has length 0 and disables both commands.
    const bool selected = RichEdit1->SelLength() > 0;
    tbm->SetCommandEnabled("Cut", selected);
    tbm->SetCommandEnabled("Copy", selected);
    // From here to the end of the method tbmCommandSelected returns at once.
    FlagScope updating(Updating);
    PlaceMarkers();
    const platform::ParagraphAlignment alignment = RichEdit1->Paragraph().Alignment;
    // One comparison at most is true, so no two alignment buttons are down together.
    tbm->SetCommandDown("Align Left", alignment == platform::ParagraphAlignment::Left);
    tbm->SetCommandDown("Align Centre", alignment == platform::ParagraphAlignment::Center);
    tbm->SetCommandDown("Align Right", alignment == platform::ParagraphAlignment::Right);
}

void TMainForm::EditUndo() { RichEdit1->Undo(); }

void TMainForm::EditCut() { RichEdit1->CutToClipboard(); }

void TMainForm::EditCopy() { RichEdit1->CopyToClipboard(); }

void TMainForm::EditPaste() { RichEdit1->PasteFromClipboard(); }

// The dialog starts from the selection's attributes, and cancelling it leaves the text alone.
// Either way the focus returns to the editor and the commands are refreshed by a direct call.
void TMainForm::SelectFont() {
    FontDialog1->Font = RichEdit1->SelAttributes();
    if (FontDialog1->Execute()) RichEdit1->SetSelAttributes(FontDialog1->Font);
    RichEdit1->SetFocus();
    SelectionChange(this);
}

void TMainForm::timerPasteTimer(void*) {
    // Any format counts, pictures too.
    tbm->SetCommandEnabled("Paste", CountClipboardFormats() > 0);
}

// Makes the box on first use and keeps it for both the help menu and the timer. The result is null
// while there is no maker or the maker returns null, and the next call tries again, so callers
// must check it.
TAboutBox* TMainForm::TheAboutBox() {
    if (!AboutBox && MakeAboutBox) AboutBox = MakeAboutBox();
    return AboutBox;
}

void TMainForm::timerAboutTimer(void*) {
    TAboutBox* box = TheAboutBox();
    if (!box) return;  // not made yet: the next tick tries again
    // The timer has to stop before the box is shown: a modal loop still delivers timer messages,
    // and a further tick would try to show the box again.
    timerAbout->SetEnabled(false);
    box->ShowModal();
}

void TMainForm::RichEdit1MouseUp(void*, platform::MouseButton button, int, int) {
    if (button == platform::MouseButton::Right) tbm->PopupToolbar("Test 1", true);
}

// Opens the same popup as the right mouse button, but placed at the caret, since there is no mouse
// position to go by.
void TMainForm::RichEdit1ContextMenu() {
    POINT caret{0, 0};
    GetCaretPos(&caret);
    // Below the caret's line: the selection's size in points, as pixels, and a little room.
    const int size = RichEdit1->SelAttributes().Size;
    // Points become pixels at 96 to the inch: 12 points give 16, plus 4 makes 20. A size of 0, as
    // for mixed sizes, counts as 10 points and gives 13 + 4 = 17.
    caret.y += MulDiv(size > 0 ? size : 10, 96, 72) + 4;
    // The caret's position is relative to the editor's client area, while the popup is placed in
    // screen coordinates.
    ClientToScreen(RichEdit1->Handle(), &caret);
    tbm->PopupToolbarFromKeys("Test 1", caret.x, caret.y, true);
}

}  // namespace kestrel::demo
