// The selection's formatting pushed into the commands: style and alignment buttons, the font
// fields, Cut and Copy; nothing at all for a selection over two fonts.
#include "editor_fixture.h"

namespace kestrel::test {
namespace {

// "plain bold italic under all" / "centred line" / "right line"; each word of the first
// paragraph has its own style, "all" has all three at 14 points.
class SelectionSync : public EditorTest {
protected:
    // Start offsets in the text SetUp loads. A paragraph break counts as one position although it
    // is written as two characters: "all" takes 24 to 26 and the break 27, so the centred line
    // starts at 28; its 12 characters end at 39 and the break at 40 puts the right line at 41.
    static constexpr int kBold = 6, kItalic = 11, kUnder = 18, kAll = 24, kCentred = 28, kRight = 41;

    // The text has to be in place before it is formatted, because each Format call addresses it by
    // offset. The closing Select takes the caret back to the unstyled start.
    void SetUp() override {
        EditorTest::SetUp();
        Document("plain bold italic under all\r\ncentred line\r\nright line");
        Format(kBold, 4, [this] { edit->SetSelBold(true); });
        Format(kItalic, 6, [this] { edit->SetSelItalic(true); });
        Format(kUnder, 5, [this] { edit->SetSelUnderline(true); });
        Format(kAll, 3, [this] {
            edit->SetSelBold(true);
            edit->SetSelItalic(true);
            edit->SetSelUnderline(true);
            edit->SetSelFontSize(14);
        });
        // Length 0 is enough here: alignment belongs to the paragraph the caret stands in, while
        // the character styles above need the word selected.
        Format(kCentred, 0, [this] { edit->SetAlignment(platform::ParagraphAlignment::Center); });
        Format(kRight, 0, [this] { edit->SetAlignment(platform::ParagraphAlignment::Right); });
        Select(0, 0);
    }

    void Format(int start, int length, const std::function<void()>& apply) {
        Select(start, length);
        apply();
    }
};

struct SyncCase {
    const char* name;
    int start, length;
    bool bold, italic, underline;
    platform::ParagraphAlignment alignment;
    const char* size;
};

TEST_F(SelectionSync, ButtonsAndFieldsFollowTheSelection) {
    using A = platform::ParagraphAlignment;
    // A style counts as on only when the whole selection has it: offset 2 with length 6 covers
    // "ain bo", part plain and part bold, so the Bold button is expected up. The last two rows
    // return to earlier places to show that the buttons also go back.
    const SyncCase cases[] = {
        {"caret in the plain word", 2, 0, false, false, false, A::Left, "10"},
        {"caret inside the bold word", 8, 0, true, false, false, A::Left, "10"},
        {"the bold word", kBold, 4, true, false, false, A::Left, "10"},
        {"the italic word", kItalic, 6, false, true, false, A::Left, "10"},
        {"the underlined word", kUnder, 5, false, false, true, A::Left, "10"},
        {"the word with all three", kAll, 3, true, true, true, A::Left, "14"},
        {"plain and bold together", 2, 6, false, false, false, A::Left, "10"},
        {"bold and italic together", kBold, 10, false, false, false, A::Left, "10"},
        {"caret in the centred paragraph", kCentred + 3, 0, false, false, false, A::Center, "10"},
        {"a word of the centred paragraph", kCentred, 7, false, false, false, A::Center, "10"},
        {"caret in the right-aligned paragraph", kRight + 2, 0, false, false, false, A::Right, "10"},
        {"back to the bold word", kBold, 4, true, false, false, A::Left, "10"},
        {"back to the caret at the start", 0, 0, false, false, false, A::Left, "10"},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.start, c.length);
        EXPECT_EQ(StateOf(*tbm, "Bold").down, c.bold);
        EXPECT_EQ(StateOf(*tbm, "Italic").down, c.italic);
        EXPECT_EQ(StateOf(*tbm, "Underline").down, c.underline);
        EXPECT_EQ(StateOf(*tbm, "Align Left").down, c.alignment == A::Left);
        EXPECT_EQ(StateOf(*tbm, "Align Centre").down, c.alignment == A::Center);
        EXPECT_EQ(StateOf(*tbm, "Align Right").down, c.alignment == A::Right);
        EXPECT_EQ(StateOf(*tbm, "FontName").text, "Arial");
        EXPECT_EQ(StateOf(*tbm, "FontSize").text, c.size);
        EXPECT_EQ(StateOf(*tbm, "Cut").enabled, c.length > 0);
        EXPECT_EQ(StateOf(*tbm, "Copy").enabled, c.length > 0);
        // Each push has to end with the guard cleared and the update count back at zero; a guard
        // left set would make the editor ignore the commands chosen next.
        EXPECT_FALSE(editor->Updating);
        EXPECT_EQ(tbm->UpdateCount, 0);
    }
}

TEST_F(SelectionSync, ClickedBoldButtonFollowsTheTextAfterwards) {
    // The plain word is made bold by the button, then the button follows the selection.
    Select(0, 5);
    // The click toggles, so it proves something only if the button starts up.
    ASSERT_FALSE(StateOf(*tbm, "Bold").down);
    ClickCommand("Formatting", "Bold");
    EXPECT_TRUE(edit->SelAttributes().Bold) << "the click makes the selection bold";
    EXPECT_TRUE(StateOf(*tbm, "Bold").down);

    // Offsets 0 to 4 are bold now. The space at 5 lay outside the clicked selection and stays
    // plain, and offsets 1 to 3 show that a part of the bold word is enough.
    const struct {
        const char* name;
        int start, length;
        bool bold;
    } moves[] = {{"the italic word", kItalic, 6, false}, {"the word made bold", 0, 5, true},
                 {"the untouched space after it", 5, 1, false}, {"the word made bold again", 1, 3, true}};
    for (const auto& m : moves) {
        Select(m.start, m.length);
        EXPECT_EQ(StateOf(*tbm, "Bold").down, m.bold) << m.name;
    }

    // A second click takes the bold away again.
    Select(0, 5);
    ClickCommand("Formatting", "Bold");
    EXPECT_FALSE(edit->SelAttributes().Bold);
    EXPECT_FALSE(StateOf(*tbm, "Bold").down);
    // Leaving the word and coming back makes the button take its state from the text again, not
    // from what the click left behind.
    Select(kItalic, 6);
    Select(0, 5);
    EXPECT_FALSE(StateOf(*tbm, "Bold").down);
}

// Sets every state SelectionChange pushes to a value the text cannot produce.
void PutMarkers(demo::TMainForm& form) {
    TToolbarManager& tbm = *form.tbm;
    tbm.SetCommandDown("Bold", true);
    tbm.SetCommandDown("Italic", true);
    tbm.SetCommandDown("Underline", true);
    tbm.SetCommandDown("Align Left", false);
    tbm.SetCommandDown("Align Centre", true);
    tbm.SetCommandDown("Align Right", true);
    tbm.SetCommandText("FontName", "Marker Face");
    tbm.SetCommandText("FontSize", "99");
    tbm.SetCommandEnabled("Cut", false);
    tbm.SetCommandEnabled("Copy", false);
    // Only the left edge moves, to 77; the two-font test looks for that number to tell whether an
    // indent marker was placed again.
    for (platform::Label* marker : {form.FirstInd, form.LeftInd, form.RightInd})
        marker->SetBounds(77, marker->Bounds().top, marker->Width(), marker->Height());
}

TEST_F(SelectionSync, SelectionOverTwoFontsPushesNothing) {
    Select(kItalic, 6);
    edit->SetSelFontName("Times New Roman");
    Select(0, 0);

    // Offsets 2 to 13 start in the plain word and end three letters into the italic one, which has
    // the other font; 14 to 19 go from its last letters into the underlined word. Length 60 is
    // more than the 51 positions of the text, so it reaches the end.
    const struct {
        const char* name;
        int start, length;
    } spans[] = {{"plain word into the other font", 2, 12}, {"the other font into the plain word", 14, 6},
                 {"the whole document", 0, 60}};
    for (const auto& span : spans) {
        SCOPED_TRACE(span.name);
        // The caret in one font comes first, since that selection does push state and would
        // overwrite markers set before it.
        Select(0, 0);
        PutMarkers(*editor);
        const auto before = AllStates(*tbm);
        Select(span.start, span.length);
        ASSERT_GT(edit->SelLength(), 0);
        EXPECT_EQ(edit->SelAttributes().Name, "") << "the control reports no single face";
        EXPECT_EQ(AllStates(*tbm), before);
        for (platform::Label* marker : {editor->FirstInd, editor->LeftInd, editor->RightInd})
            EXPECT_EQ(marker->Bounds().left, 77) << marker->Name << " was placed";
        EXPECT_EQ(tbm->UpdateCount, 0);
    }

    // Inside the other font the state is pushed again.
    Select(kItalic + 1, 3);
    EXPECT_EQ(StateOf(*tbm, "FontName").text, "Times New Roman");
    EXPECT_TRUE(StateOf(*tbm, "Italic").down);
    EXPECT_FALSE(StateOf(*tbm, "Bold").down);
}

// Two sizes in one face do not stop the push as two faces do: the face is still shown and only the
// size, which has no single value, becomes empty.
TEST_F(SelectionSync, OneFaceInTwoSizesEmptiesTheSizeField) {
    Select(kUnder, 9);  // "under all": 10 and 14 points
    EXPECT_EQ(StateOf(*tbm, "FontName").text, "Arial");
    EXPECT_EQ(StateOf(*tbm, "FontSize").text, "");
    Select(kAll, 3);
    EXPECT_EQ(StateOf(*tbm, "FontSize").text, "14");
}

// While the paragraph's state is pushed, chosen commands are ignored.
TEST_F(SelectionSync, UpdatingGuardIgnoresChosenCommands) {
    Select(0, 5);
    // Rich text carries the formatting too, so a changed style or alignment would show up here
    // even with the same letters.
    const std::string textBefore = edit->StreamOut(platform::TextFormat::RichText);
    const auto statesBefore = AllStates(*tbm);
    // Each value differs from the present state, and Cut has a word selected to remove, so a
    // command that got past the guard would leave a trace.
    const struct {
        const char* category;
        const char* command;
        bool value;
    } chosen[] = {{"Formatting", "Bold", true},        {"Formatting", "Italic", true},
                  {"Formatting", "Align Right", true}, {"Formatting", "Align Left", false},
                  {"View Menu", "ReadOnly", true},     {"View Menu", "WordWrap", false},
                  {"Edit Menu", "Cut", false}};
    editor->Updating = true;
    for (const auto& c : chosen) {
        editor->tbmCommandSelected(tbm, c.category, c.command, c.command, c.value);
        EXPECT_EQ(edit->StreamOut(platform::TextFormat::RichText), textBefore) << c.command;
        EXPECT_EQ(AllStates(*tbm), statesBefore) << c.command;
        EXPECT_FALSE(edit->ReadOnly()) << c.command;
        EXPECT_TRUE(edit->WordWrap()) << c.command;
    }
    editor->Updating = false;
    // The same command without the guard acts.
    editor->tbmCommandSelected(tbm, "Formatting", "Bold", "Bold", true);
    EXPECT_TRUE(edit->SelAttributes().Bold);
}

}  // namespace
}  // namespace kestrel::test
