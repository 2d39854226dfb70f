// The editor's answer to each chosen command: styles, alignment with its buttons, view options,
// the edit operations, the file commands; commands it does not know change nothing.
#include "dialog_driver.h"
#include "editor_fixture.h"

namespace kestrel::test {
namespace {

using Dispatch = EditorTest;

// The three flags are the whole style expected after the command, including what earlier commands
// in the list have left set.
struct StyleCase {
    const char* command;
    bool value;
    bool bold, italic, underline;  // of the selection afterwards
};

TEST_F(Dispatch, StyleCommandsSetAndClearTheSelectionsStyle) {
    // The order matters, because each case starts from the style the previous one left: after
    // three "on" commands all flags are set, and Bold off then leaves italic and underline. The
    // repeated Underline off and Bold on show that the value is applied as given and does not
    // toggle.
    const StyleCase cases[] = {
        {"Bold", true, true, false, false},       {"Italic", true, true, true, false},
        {"Underline", true, true, true, true},    {"Bold", false, false, true, true},
        {"Italic", false, false, false, true},    {"Underline", false, false, false, false},
        {"Underline", false, false, false, false}, {"Bold", true, true, false, false},
        {"Bold", true, true, false, false},
    };
    Document("one two three");
    Select(4, 3);
    for (const StyleCase& c : cases) {
        const std::string name = std::string(c.command) + (c.value ? " on" : " off");
        editor->tbmCommandSelected(tbm, "Formatting", c.command, c.command, c.value);
        const platform::TextAttributes a = edit->SelAttributes();
        EXPECT_EQ(a.Bold, c.bold) << name;
        EXPECT_EQ(a.Italic, c.italic) << name;
        EXPECT_EQ(a.Underline, c.underline) << name;
        // Only the selection: the words beside it stay plain.
        Select(0, 3);
        EXPECT_FALSE(edit->SelAttributes().Bold || edit->SelAttributes().Italic || edit->SelAttributes().Underline)
            << name;
        // Back to "two", since the next command acts on whatever is selected and must build on
        // this word's style.
        Select(4, 3);
    }
}

struct AlignCase {
    const char* name;
    const char* command;
    bool value;  // the button's state after the click, as the manager passes it
    platform::ParagraphAlignment alignment;  // of the paragraph afterwards
    bool left, centre, right;                // the buttons afterwards
};

TEST_F(Dispatch, AlignmentButtonsBehaveLikeRadioButtons) {
    using A = platform::ParagraphAlignment;
    // The value is false when a pressed button is clicked again, yet that button has to stay down.
    // The last case goes further: centre is in force when "Align Right" arrives with false, and
    // the paragraph still becomes right-aligned, so the command alone decides and not its value.
    const AlignCase cases[] = {
        {"centre pressed", "Align Centre", true, A::Center, false, true, false},
        {"right pressed", "Align Right", true, A::Right, false, false, true},
        {"left pressed", "Align Left", true, A::Left, true, false, false},
        {"left clicked while down stays down", "Align Left", false, A::Left, true, false, false},
        {"centre pressed again", "Align Centre", true, A::Center, false, true, false},
        {"centre clicked while down stays down", "Align Centre", false, A::Center, false, true, false},
        {"right clicked while down stays down", "Align Right", false, A::Right, false, false, true},
    };
    Document("first paragraph\r\nsecond paragraph");
    // A caret without a selection is enough, as alignment belongs to the whole paragraph around
    // it.
    Select(3, 0);
    for (const AlignCase& c : cases) {
        // The toggle has flipped before the manager reports it.
        tbm->SetCommandDown(c.command, c.value);
        editor->tbmCommandSelected(tbm, "Formatting", c.command, c.command, c.value);
        EXPECT_EQ(AlignmentName(edit->Paragraph().Alignment), AlignmentName(c.alignment)) << c.name;
        EXPECT_EQ(StateOf(*tbm, "Align Left").down, c.left) << c.name;
        EXPECT_EQ(StateOf(*tbm, "Align Centre").down, c.centre) << c.name;
        EXPECT_EQ(StateOf(*tbm, "Align Right").down, c.right) << c.name;
        // The other paragraph is not touched.
        Select(20, 0);
        // The first paragraph has 15 characters, so position 20 lies in the second one whether the
        // line break counts as one character or two.
        EXPECT_EQ(AlignmentName(edit->Paragraph().Alignment), "left") << c.name;
        Select(3, 0);
    }
}

TEST_F(Dispatch, AnyIdentifierBeginningWithAlignIsKeptDown) {
    Document("text");
    // Put down beforehand, so that a handler which wrongly released the alignment buttons for one
    // of these identifiers would be noticed.
    tbm->SetCommandDown("Align Left", true);
    // The catalogue's own "Underline" renamed: an identifier that only begins like the others.
    tbCommand* other = CommandsWithId(*tbm, "Underline").at(0);
    // The match is on the exact, case-sensitive prefix "Align": "Align" alone is enough, "Alig" is
    // too short, "align Left" differs in case and "XAlign" has the prefix in the wrong place.
    const struct {
        const char* identifier;
        bool keptDown;
    } cases[] = {{"Alignment", true}, {"Align", true}, {"Alig", false}, {"align Left", false}, {"XAlign", false}};
    for (const auto& c : cases) {
        other->Command = c.identifier;
        // The button starts up and the value passed is false, so only the editor's handler can
        // have set it down afterwards.
        other->Down = false;
        editor->tbmCommandSelected(tbm, "Formatting", c.identifier, "Underline", false);
        EXPECT_EQ(other->Down, c.keptDown) << c.identifier;
        // Neither the other buttons nor the paragraph change for it.
        EXPECT_TRUE(StateOf(*tbm, "Align Left").down) << c.identifier;
        EXPECT_EQ(AlignmentName(edit->Paragraph().Alignment), "left") << c.identifier;
    }
}

TEST_F(Dispatch, ViewOptionsFollowTheCommandsValue) {
    // State carries over from case to case, so each row lists both options: switching one must
    // leave the other as it was. The last row repeats ReadOnly off to show that it does not
    // toggle.
    const struct {
        const char* command;
        bool value;
        bool wordWrap, readOnly;
    } cases[] = {{"WordWrap", false, false, false}, {"ReadOnly", true, false, true}, {"WordWrap", true, true, true},
                 {"ReadOnly", false, true, false}, {"ReadOnly", false, true, false}};
    for (const auto& c : cases) {
        const std::string name = std::string(c.command) + (c.value ? " on" : " off");
        editor->tbmCommandSelected(tbm, "View Menu", c.command, c.command, c.value);
        EXPECT_EQ(edit->WordWrap(), c.wordWrap) << name;
        EXPECT_EQ(edit->ReadOnly(), c.readOnly) << name;
        // Reads the style bit from the window, so the check does not rest on the wrapper's own
        // idea of the state.
        const bool controlReadOnly = (GetWindowLongA(edit->Handle(), GWL_STYLE) & ES_READONLY) != 0;
        EXPECT_EQ(controlReadOnly, c.readOnly) << name << ": the control itself";
    }
}

// A clipboard that cannot be opened gives a marker text and not an empty string, which already
// stands for "no text there".
std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<clipboard busy>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            // The handle still belongs to the clipboard: the text is copied out before it is
            // closed, and the handle is not freed.
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

TEST_F(Dispatch, EditMenuRunsTheClipboardAndUndoOperations) {
    Document("alpha beta gamma");
    // Each step works on the document and clipboard the last one left. Pasting "beta" at 0 gives
    // "betaalpha beta gamma" and cutting 0, 4 removes it again. Cutting 5, 5 takes " beta" with
    // its leading space; Undo brings the text back but leaves the clipboard alone, so the paste at
    // 16, the end, adds " beta".
    const struct {
        const char* command;
        int selStart, selLength;  // selected before the command
        const char* text;         // the document afterwards
        const char* clipboard;    // the clipboard's text afterwards
    } steps[] = {
        {"Copy", 6, 4, "alpha beta gamma", "beta"},
        {"Paste", 0, 0, "betaalpha beta gamma", "beta"},
        {"Cut", 0, 4, "alpha beta gamma", "beta"},
        {"Cut", 5, 5, "alpha gamma", " beta"},
        {"Undo", 0, 0, "alpha beta gamma", " beta"},
        {"Paste", 16, 0, "alpha beta gamma beta", " beta"},
    };
    for (const auto& s : steps) {
        Select(s.selStart, s.selLength);
        editor->tbmCommandSelected(tbm, "Edit Menu", s.command, s.command, false);
        // Line breaks at the end are stripped before comparing, so only the words and the spaces
        // between them count.
        std::string text = edit->Text();
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        EXPECT_EQ(text, s.text) << s.command << " at " << s.selStart;
        EXPECT_EQ(ClipboardText(), s.clipboard) << s.command << " at " << s.selStart;
    }
}

TEST_F(Dispatch, FontCommandRunsTheFontDialogAndResynchronises) {
    Document("some text", "Arial", 10);
    Select(0, 4);
    // Neither field can show the right value by chance now: the checks for "Arial" and "10" pass
    // only if the command refreshes both.
    tbm->SetCommandText("FontName", "stale");
    tbm->SetCommandText("FontSize", "stale");
    {
        // The driver must exist before the command runs, because a modal dialog keeps the call
        // from returning until something answers it.
        DialogDriver driver{{IDCANCEL}};
        editor->tbmCommandSelected(tbm, "Edit Menu", "Font", "&Font...", false);
        EXPECT_EQ(driver.Failure(), "");
        EXPECT_EQ(driver.Answered(), 1u) << "the font dialog was shown";
    }
    // Cancelled: the text keeps its font, the fields show it again.
    EXPECT_EQ(edit->SelAttributes().Name, "Arial");
    EXPECT_EQ(StateOf(*tbm, "FontName").text, "Arial");
    EXPECT_EQ(StateOf(*tbm, "FontSize").text, "10");
    EXPECT_TRUE(edit->Focused()) << "the text has the focus after the dialog";
}

TEST_F(Dispatch, FileMenuRunsTheFileOperations) {
    Document("words");
    // Unmodified text gives New, further down, no changes to ask about; the driver without answers
    // there checks that no question comes up.
    edit->SetModified(false);
    // Each shows its file dialog, which is cancelled.
    const char* const asking[] = {"Open", "SaveAs", "Save" /* still "Untitled": asks for a name */};
    for (const char* command : asking) {
        DialogDriver driver{{IDCANCEL}};
        editor->tbmCommandSelected(tbm, "File Menu", command, command, false);
        EXPECT_EQ(driver.Failure(), "") << command;
        EXPECT_EQ(driver.Answered(), 1u) << command << ": its dialog appeared";
        EXPECT_EQ(editor->FileName, "Untitled") << command;
        EXPECT_EQ(edit->Text(), "words") << command;
    }

    // New clears the document.
    DialogDriver none{};
    editor->tbmCommandSelected(tbm, "File Menu", "New", "&New", false);
    EXPECT_EQ(none.Failure(), "");
    EXPECT_EQ(edit->Text(), "");

    // Exit closes the window through its own close.
    ShowWithoutActivating(*editor);
    editor->tbmCommandSelected(tbm, "File Menu", "Exit", "E&xit", false);
    // This means something only because the window was shown just before; a window that was never
    // shown would pass as well.
    EXPECT_FALSE(IsWindowVisible(editor->Handle()));
}

TEST_F(Dispatch, CommandsItDoesNotKnowChangeNothing) {
    Document("unchanged text");
    Select(2, 5);
    // The RTF holds formatting as well as text, so a stray style or alignment change shows up here
    // too.
    const std::string before = edit->StreamOut(platform::TextFormat::RichText);
    const auto states = AllStates(*tbm);
    // Near misses: wrong case, a trailing space, an empty name, or a real command under another
    // category, such as "Bold" in "File Menu". Category and command must both match exactly.
    const struct {
        const char* category;
        const char* command;
    } unknown[] = {{"Formatting", "bold"},  {"formatting", "Bold"},   {"Formatting", "FontName"},
                   {"File Menu", "Bold"},   {"Edit Menu", "Paste "},  {"View Menu", "Wordwrap"},
                   {"Menu Bar", "Help"},    {"Test Menu", ""},        {"", "Cut"},
                   {"No Such Menu", "Exit"}, {"Help Menu ", "HelpAbout"}};
    DialogDriver none{};
    for (const auto& u : unknown) {
        // Both values are tried, since a command wrongly accepted might change nothing visible
        // with one of them.
        for (bool value : {false, true}) {
            editor->tbmCommandSelected(tbm, u.category, u.command, u.command, value);
            const std::string name = std::string(u.category) + "/" + u.command;
            EXPECT_EQ(edit->StreamOut(platform::TextFormat::RichText), before) << name;
            EXPECT_EQ(AllStates(*tbm), states) << name;
            EXPECT_EQ(edit->SelStart(), 2) << name;
            EXPECT_EQ(edit->SelLength(), 5) << name;
            EXPECT_TRUE(edit->WordWrap()) << name;
            EXPECT_FALSE(edit->ReadOnly()) << name;
        }
    }
    EXPECT_EQ(none.Failure(), "");
    EXPECT_TRUE(none.Seen().empty());
}

// Bold clicked on the toolbar: the manager's event reaches the editor with the new state.
TEST_F(Dispatch, ToolbarClicksReachTheEditor) {
    Document("click me");
    Select(0, 5);
    // Italic comes first and last: the first click sets it and the last clears it, so the new
    // state must reach the editor each time.
    const struct {
        const char* toolbar;
        const char* caption;
        std::function<bool(platform::RichEdit&)> effect;
    } clicks[] = {
        {"Formatting", "Italic", [](platform::RichEdit& e) { return e.SelAttributes().Italic; }},
        {"Formatting", "Underline", [](platform::RichEdit& e) { return e.SelAttributes().Underline; }},
        {"Formatting", "Align Right",
         [](platform::RichEdit& e) { return e.Paragraph().Alignment == platform::ParagraphAlignment::Right; }},
        {"Formatting", "Align Centre",
         [](platform::RichEdit& e) { return e.Paragraph().Alignment == platform::ParagraphAlignment::Center; }},
        {"Formatting", "Italic", [](platform::RichEdit& e) { return !e.SelAttributes().Italic; }},
    };
    for (const auto& c : clicks) {
        ClickCommand(c.toolbar, c.caption);
        EXPECT_TRUE(c.effect(*edit)) << c.caption;
    }
    // Centre was the last alignment clicked, so it must have released Right; the Italic click
    // after it touches neither button.
    EXPECT_FALSE(StateOf(*tbm, "Align Right").down);
    EXPECT_TRUE(StateOf(*tbm, "Align Centre").down);
}

}  // namespace
}  // namespace kestrel::test
