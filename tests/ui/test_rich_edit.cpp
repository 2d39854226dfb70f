// The rich edit: text, the modified flag, selection, character and paragraph attributes, files
// in rich and plain text, clipboard and undo, and its events through the real message path.
#include <gtest/gtest.h>

#include <richedit.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/panel.h"
#include "platform/rich_edit.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

// Puts a rich edit through its own methods and through window messages, then reads the outcome
// back from its getters, from raw Win32 queries or from the file it wrote. gtest builds the
// fixture anew for each test, so text, selection and handlers start fresh, while the clipboard is
// shared with the whole system. Most tests set the text first, then select by offset counted from
// 0, then act, because formatting, typing and pasting all work on the current selection.
class RichEditTest : public UiTest {
protected:
    RichEditTest() {
        // Inside a panel, as in the editor, so notifications pass a parent of our own first.
        panel.SetAlign(Align::Client);
        edit.SetAlign(Align::Client);
        edit.SetFont(FontSpec{"Tahoma", 10});
        form.Handle();
    }

    // Types text as the keyboard would, character by character.
    void Type(const std::string& text) {
        // The cast keeps a character above 127 from being sign-extended into a huge WPARAM.
        // SendMessage calls the window procedure directly, so the text has already changed when
        // Type returns and no message loop is needed.
        for (char ch : text) SendMessageA(edit.Handle(), WM_CHAR, static_cast<unsigned char>(ch), 1);
    }
    // The start has to be set first: SetSelStart collapses the selection, so a length set before
    // it would be lost.
    void Select(int start, int length) {
        edit.SetSelStart(start);
        edit.SetSelLength(length);
    }

    // Members are initialised in this order, and each control needs its parent to exist: the form,
    // then the panel on it, then the edit inside the panel.
    TestForm form{300, 200};
    Panel& panel = form.Create<Panel>(&form);
    RichEdit& edit = form.Create<RichEdit>(&panel);
};

TEST_F(RichEditTest, WindowHasTheEditorStyles) {
    const LONG_PTR style = GetWindowLongPtrA(edit.Handle(), GWL_STYLE);
    for (LONG_PTR bit : {LONG_PTR{WS_HSCROLL}, LONG_PTR{WS_VSCROLL}, LONG_PTR{ES_DISABLENOSCROLL},
                         LONG_PTR{ES_NOHIDESEL}, LONG_PTR{ES_MULTILINE}, LONG_PTR{ES_WANTRETURN}})
        EXPECT_EQ(style & bit, bit) << std::hex << bit;
    wchar_t cls[32] = {};
    GetClassNameW(edit.Handle(), cls, 32);
    EXPECT_STREQ(cls, L"RichEdit20W");  // the wide class: its text is UTF-16
    // Room for documents beyond the control's default 32K characters.
    EXPECT_GT(SendMessageA(edit.Handle(), EM_GETLIMITTEXT, 0, 0), 1 << 20);
}

TEST_F(RichEditTest, TextRoundTripsLiterally) {
    // The control keeps a line end as a single paragraph mark, so the CR LF pair has to be
    // restored on reading. The {\rtf1 sample must come back as typed, although a rich edit can
    // take such a prefix as markup.
    const char* texts[] = {"hello", "", "two\r\nlines", "{\\rtf1 not read as rich text}", "tab\there"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        edit.SetText(text);
        EXPECT_EQ(edit.Text(), text);
        EXPECT_FALSE(edit.Modified());
    }
    edit.Clear();
    EXPECT_EQ(edit.Text(), "");
}

TEST_F(RichEditTest, ModifiedFollowsTypingAndCanBeSet) {
    edit.SetText("abc");
    EXPECT_FALSE(edit.Modified());
    // Typed characters go in at the selection, so the caret is put behind the c to get "abcd".
    edit.SetSelStart(3);
    Type("d");
    EXPECT_EQ(edit.Text(), "abcd");
    EXPECT_TRUE(edit.Modified());
    edit.SetModified(false);
    EXPECT_FALSE(edit.Modified());
    edit.SetModified(true);
    EXPECT_TRUE(edit.Modified());
}

// Keys as the keyboard posts them, translated by the message loop: Tab and Enter reach the text.
TEST_F(RichEditTest, TabsAndEnterAreTyped) {
    edit.SetText("");
    for (UINT key : {UINT{'A'}, UINT{VK_TAB}, UINT{'B'}, UINT{VK_RETURN}, UINT{'C'}}) {
        const size_t before = edit.Text().size();
        // In lParam the low word is the repeat count, 1, and bits 16 to 23 hold the scan code. The
        // key is posted, not sent, because the message loop must see it to turn it into a WM_CHAR.
        PostMessageA(edit.Handle(), WM_KEYDOWN, key, 1 | (MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16));
        PumpUntil([&] { return edit.Text().size() > before; }, 2000);  // one key at a time, as typed
    }
    // The letters arrive in lower case because the key codes carry no Shift, and Enter reads back
    // as the two characters CR LF.
    EXPECT_EQ(edit.Text(), "a\tb\r\nc");
}

TEST_F(RichEditTest, SelectionStartLengthAndText) {
    edit.SetText("hello world");
    // "hello " fills offsets 0 to 5, so "world" starts at 6.
    Select(6, 5);
    EXPECT_EQ(edit.SelStart(), 6);
    EXPECT_EQ(edit.SelLength(), 5);
    EXPECT_EQ(edit.SelText(), "world");
    edit.SetSelStart(2);  // collapses
    EXPECT_EQ(edit.SelLength(), 0);
    edit.SelectAll();
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_EQ(edit.SelLength(), 12);  // the text and the final paragraph mark
    edit.SetSelLength(0);  // the editor's start: select all, then collapse to the start
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_EQ(edit.SelLength(), 0);
}

// Each style set on the selection reads back, and only the selection has it.
TEST_F(RichEditTest, StylesApplyToTheSelectionOnly) {
    // Pairs a setter with the attribute it must change, as member pointers, so that one loop body
    // checks all three styles.
    struct Case {
        const char* name;
        void (RichEdit::*set)(bool);
        bool TextAttributes::*field;
    };
    const Case cases[] = {
        {"bold", &RichEdit::SetSelBold, &TextAttributes::Bold},
        {"italic", &RichEdit::SetSelItalic, &TextAttributes::Italic},
        {"underline", &RichEdit::SetSelUnderline, &TextAttributes::Underline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit.SetText("plain styled plain");
        // "styled" covers offsets 6 to 11. The later selections look at "plain" before it (0 to 4)
        // and at "tyl" within it (7 to 9), so a style that spread too far or too little is
        // noticed.
        Select(6, 6);
        (edit.*c.set)(true);
        EXPECT_TRUE(edit.SelAttributes().*c.field);
        Select(0, 5);
        EXPECT_FALSE(edit.SelAttributes().*c.field);
        Select(7, 3);
        EXPECT_TRUE(edit.SelAttributes().*c.field);
        (edit.*c.set)(false);
        EXPECT_FALSE(edit.SelAttributes().*c.field);
    }
}

TEST_F(RichEditTest, FontNameAndSizeReadBackAndMixedFacesReportNoName) {
    edit.SetText("first second");
    Select(0, 5);
    edit.SetSelFontName("Courier New");
    edit.SetSelFontSize(14);
    Select(6, 6);
    edit.SetSelFontName("Tahoma");
    edit.SetSelFontSize(9);

    struct Case {
        const char* name;
        int start, length;
        std::string face;
        int size;
    };
    // "first" is 0 to 4 and "second" 6 to 11. The 12 characters from 0 cover both fonts, so
    // neither face nor size has a single value and they read back as "" and 0. A caret with no
    // length reports the font where it stands.
    const Case cases[] = {
        {"first word", 0, 5, "Courier New", 14},
        {"inside the first word", 1, 2, "Courier New", 14},
        {"caret in the second word", 8, 0, "Tahoma", 9},
        {"second word", 6, 6, "Tahoma", 9},
        {"both words", 0, 12, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.start, c.length);
        const TextAttributes a = edit.SelAttributes();
        EXPECT_EQ(a.Name, c.face);
        EXPECT_EQ(a.Size, c.size);
    }
}

TEST_F(RichEditTest, SetSelAttributesSetsEverythingAtOnce) {
    edit.SetText("word");
    edit.SelectAll();
    // The flags are deliberately not all alike, so a setter that switched every style on would
    // fail the comparison.
    const TextAttributes wanted{"Courier New", 12, true, true, false};
    edit.SetSelAttributes(wanted);
    EXPECT_EQ(edit.SelAttributes(), wanted);
    // A face name is cut to 31 characters.
    edit.SetSelFontName(std::string(40, 'x'));
    // The character format's face buffer holds LF_FACESIZE, 32 characters with the terminating
    // null, so 31 of the 40 remain.
    EXPECT_EQ(edit.SelAttributes().Name, std::string(31, 'x'));
}

TEST_F(RichEditTest, ParagraphAlignmentAndIndents) {
    edit.SetText("one\r\ntwo");
    // Left comes last so that every step of the loop is a real change, also for a paragraph that
    // starts out left-aligned.
    const ParagraphAlignment alignments[] = {ParagraphAlignment::Center, ParagraphAlignment::Right,
                                             ParagraphAlignment::Left};
    for (ParagraphAlignment a : alignments) {
        SCOPED_TRACE(static_cast<int>(a));
        edit.SetSelStart(0);
        edit.SetAlignment(a);
        EXPECT_EQ(edit.Paragraph().Alignment, a);
    }
    // Only the paragraph of the selection changes.
    edit.SetSelStart(0);
    edit.SetAlignment(ParagraphAlignment::Right);
    // Offset 6 lies inside "two" whether the line end counts as one character or two, as the word
    // starts at 4 or 5.
    edit.SetSelStart(6);
    EXPECT_EQ(edit.Paragraph().Alignment, ParagraphAlignment::Left);

    edit.SetSelStart(0);
    edit.SetFirstIndent(36);
    edit.SetLeftIndent(-18);
    edit.SetRightIndent(10);
    const ParagraphAttributes p = edit.Paragraph();
    EXPECT_EQ(p.FirstIndent, 36);
    EXPECT_EQ(p.LeftIndent, -18);
    EXPECT_EQ(p.RightIndent, 10);
    PARAFORMAT raw{};
    // The control tells from cbSize which version of the structure it was given, so it must be set
    // before the message is sent.
    raw.cbSize = sizeof raw;
    SendMessageA(edit.Handle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&raw));
    // Asked of the control directly, because a wrong unit would cancel out between setter and
    // getter: 36 points at 20 twips each make 720.
    EXPECT_EQ(raw.dxStartIndent, 720);  // twips
}

TEST_F(RichEditTest, RichTextFileRoundTripKeepsBold) {
    TempFile file("round.rtf");
    edit.SetText("bold plain");
    Select(0, 4);
    edit.SetSelBold(true);
    edit.SetModified(true);
    edit.SaveToFile(file.path);
    EXPECT_FALSE(edit.Modified());
    // The first five characters, {\rtf, show that the default format wrote rich text.
    EXPECT_EQ(file.Contents().compare(0, 5, "{\\rtf"), 0);

    // Replaces the text so that the first load cannot pass on what was still in the control.
    edit.SetText("something else");
    for (TextFormat format : {TextFormat::Auto, TextFormat::RichText}) {
        SCOPED_TRACE(static_cast<int>(format));
        // Set again in each round, otherwise there would be no flag for the load to clear.
        edit.SetModified(true);
        edit.LoadFromFile(file.path, format);
        EXPECT_FALSE(edit.Modified());
        EXPECT_EQ(edit.Text(), "bold plain");
        Select(0, 4);
        EXPECT_TRUE(edit.SelAttributes().Bold);
        Select(5, 5);
        EXPECT_FALSE(edit.SelAttributes().Bold);
    }
}

TEST_F(RichEditTest, PlainTextFilesHaveNoFormatting) {
    TempFile file("plain.txt");
    edit.SetText("line one\r\nline two");
    Select(0, 4);
    // Gives the plain text save some formatting to drop.
    edit.SetSelBold(true);
    edit.SaveToFile(file.path, TextFormat::PlainText);
    EXPECT_EQ(file.Contents(), "line one\r\nline two");

    // Reading: Auto takes text that does not start like rich text literally.
    file.Write("{not rich}\r\nsecond");
    edit.LoadFromFile(file.path);
    EXPECT_EQ(edit.Text(), "{not rich}\r\nsecond");
    file.Write("{\\rtf1 read as text}");
    // The explicit format must win over the content: under Auto this file's opening would mark it
    // as rich text.
    edit.LoadFromFile(file.path, TextFormat::PlainText);
    EXPECT_EQ(edit.Text(), "{\\rtf1 read as text}");
}

// Lines of every length from 1 to 150 characters ending in `end`, `bytes` of them or a little more.
std::string Lines(size_t bytes, const std::string& end) {
    std::string text;
    for (int n = 1; text.size() < bytes; n = n % 150 + 1) text += std::string(static_cast<size_t>(n), 'x') + end;
    return text;
}

// `text` with each LF made `end`.
std::string LinesOf(const std::string& text, const std::string& end) {
    std::string out;
    for (char ch : text) {
        if (ch == '\n') out += end;
        else out += ch;
    }
    return out;
}

// A plain-text file loaded and saved unchanged is byte for byte what it was: CR LF pairs that
// straddle the chunks the control reads in stay one line end, and files whose lines end in LF
// alone or CR alone keep them. Only a file that mixes line ends gets CR LF throughout.
TEST_F(RichEditTest, PlainTextFileSavedUnchangedIsTheSameFile) {
    // Lines of every length from 1 to 150: over 300 KiB, pairs fall across every chunk border.
    std::string longText;
    for (int n = 0; longText.size() < 300 * 1024; n = n % 150 + 1) longText += std::string(n, 'x') + "\r\n";
    const struct {
        const char* name;
        std::string file;
        std::string saved;  // empty: the file itself
    } cases[] = {
        {"PairAcrossTheFirstChunk", std::string(4095, 'a') + "\r\nsecond line\r\n", ""},
        {"PairsAcrossManyChunks", longText, ""},
        {"LineFeedsAlone", "one\ntwo\n\nfour" + std::string(5000, 'l') + "\n", ""},
        {"ReturnsAlone", "one\rtwo\r" + std::string(4094, 'r') + "\rend", ""},
        {"NoLineEnd", "just words", ""},
        {"Empty", "", ""},
        {"BlankLinesAndTabs", "\r\n\r\n\ttab\r\n\xe9t\xe9\r\n", ""},
        {"MixedBecomeCrLf", "a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd"},
        // Over a megabyte: read in pieces that end at line ends.
        {"PiecesOfPairs", Lines(1200 * 1024, "\r\n"), ""},
        {"PiecesOfLineFeeds", Lines(1200 * 1024, "\n"), ""},
        {"PiecesOfReturns", Lines(1200 * 1024, "\r"), ""},
        {"PiecesWithoutAFinalLineEnd", Lines(1200 * 1024, "\r\n") + "last words", ""},
        // Lines of 64 bytes, the first a byte longer: a pair straddles every multiple of 64.
        {"PiecesAcrossPairs", std::string(63, 'a') + "\r\n" + LinesOf(std::string(19200, '\n'), std::string(62, 'b') + "\r\n"),
         ""},
        {"PiecesOfMixedBecomeCrLf", Lines(600 * 1024, "\n") + Lines(600 * 1024, "\r\n"),
         LinesOf(Lines(600 * 1024, "\n"), "\r\n") + Lines(600 * 1024, "\r\n")},
    };
    TempFile file("unchanged.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file.Write(c.file);
        edit.LoadFromFile(file.path);
        edit.SaveToFile(file.path, TextFormat::PlainText);
        const std::string saved = file.Contents();
        const std::string& expected = c.saved.empty() ? c.file : c.saved;
        ASSERT_EQ(saved.size(), expected.size());
        EXPECT_TRUE(saved == expected) << "first difference at " << std::distance(
                                              saved.begin(), std::mismatch(saved.begin(), saved.end(), expected.begin()).first);
    }
    // The pair across the first chunk is one line end in the text too.
    file.Write(std::string(4095, 'a') + "\r\nsecond line");
    edit.LoadFromFile(file.path);
    EXPECT_EQ(edit.Text(), std::string(4095, 'a') + "\r\nsecond line");
    // A document that did not come from such a file gets CR LF line ends.
    edit.SetText("new\r\ntext");
    EXPECT_EQ(edit.FileLineEnds(), RichEdit::LineEnds::CRLF);
    edit.SaveToFile(file.path, TextFormat::PlainText);
    EXPECT_EQ(file.Contents(), "new\r\ntext");
}

// Replacing a long document starts from a new control window (the old one would empty itself
// piece by piece for minutes): the new window is set up as the old one was and still reports to
// the control's events.
TEST_F(RichEditTest, LongDocumentIsReplacedInANewWindowLikeTheOld) {
    edit.SetWordWrap(false);
    edit.SetReadOnly(true);
    edit.SetText(std::string(40 * 1024, 'z') + "\r\nlast");
    const HWND before = edit.Handle();
    const RECT boundsBefore = edit.Bounds();
    SetFocus(before);
    ASSERT_EQ(GetFocus(), before);
    // The control sets ES_AUTOHSCROLL itself once it scrolls sideways.
    const LONG_PTR style = GetWindowLongPtrA(before, GWL_STYLE) & ~LONG_PTR{ES_AUTOHSCROLL};
    const LONG_PTR exStyle = GetWindowLongPtrA(before, GWL_EXSTYLE);
    const LRESULT mask = SendMessageA(before, EM_GETEVENTMASK, 0, 0);
    int resized = 0;
    edit.OnResize = [&] { ++resized; };

    edit.SetText("short");
    const HWND after = edit.Handle();
    EXPECT_NE(after, before);
    EXPECT_FALSE(IsWindow(before));
    EXPECT_EQ(edit.Text(), "short");
    EXPECT_FALSE(edit.Modified());
    EXPECT_EQ(GetParent(after), panel.Handle());
    EXPECT_EQ(Control::FromHandle(after), &edit);
    EXPECT_EQ(GetWindowLongPtrA(after, GWL_STYLE) & ~LONG_PTR{ES_AUTOHSCROLL}, style);
    EXPECT_EQ(GetWindowLongPtrA(after, GWL_EXSTYLE), exStyle);
    EXPECT_EQ(SendMessageA(after, EM_GETEVENTMASK, 0, 0), mask);
    EXPECT_GT(SendMessageA(after, EM_GETLIMITTEXT, 0, 0), 1 << 20);
    CHARFORMATA font{};
    font.cbSize = sizeof font;
    SendMessageA(after, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&font));
    EXPECT_STREQ(font.szFaceName, "Tahoma");
    EXPECT_EQ(GetFocus(), after);
    EXPECT_EQ(resized, 1) << "the owner is told to lay its formatting rectangle out again";
    RECT placed;
    GetWindowRect(after, &placed);
    MapWindowPoints(nullptr, panel.Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(EqualRect(&placed, &boundsBefore)) << Describe(placed) << " " << Describe(boundsBefore);
    // Read-only and without wrapping, as before.
    Type("x");
    EXPECT_EQ(edit.Text(), "short");
    edit.SetReadOnly(false);
    edit.SetText(std::string(200, 'w') + " " + std::string(200, 'w'));
    EXPECT_EQ(SendMessageA(after, EM_GETLINECOUNT, 0, 0), 1);
    // Its notifications reach the control's events.
    int selections = 0;
    edit.OnSelectionChange = [&] { ++selections; };
    edit.SetSelStart(3);
    EXPECT_GT(selections, 0);
    edit.OnSelectionChange = nullptr;
    edit.OnResize = nullptr;
}

// Long plain text goes into the control piece by piece, each laid out before the next is read,
// and the listener hears of each: at each report the control holds the text read so far. The
// document then stands as after one stream: the caret at the start, scrolled to the top, nothing
// to undo, not modified, painting again.
TEST_F(RichEditTest, LongPlainTextIsReadInPiecesEachOneReported) {
    const std::string text = Lines(1536 * 1024, "\r\n");
    TempFile file("pieces.txt");
    file.Write(text);
    const LONG_PTR style = GetWindowLongPtrA(edit.Handle(), GWL_STYLE);
    struct Report {
        size_t done, total;
        bool layingOut;
        int held;
    };
    std::vector<Report> reports;
    edit.OnLoadProgress = [&](const RichEdit::LoadProgress& p) {
        reports.push_back({p.done, p.total, p.layingOut, edit.TextLength()});
    };
    edit.LoadFromFile(file.path);
    edit.OnLoadProgress = nullptr;
    ASSERT_GE(reports.size(), 4u);
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE("report " + std::to_string(i));
        EXPECT_EQ(reports[i].total, text.size());
        EXPECT_FALSE(reports[i].layingOut);
        EXPECT_EQ(static_cast<size_t>(reports[i].held), reports[i].done) << "what was read is in the control";
        if (i > 0) {
            EXPECT_GT(reports[i].done, reports[i - 1].done);
        }
    }
    EXPECT_EQ(reports.back().done, text.size());
    EXPECT_EQ(static_cast<size_t>(edit.TextLength()), text.size());
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_EQ(edit.SelLength(), 0);
    EXPECT_EQ(SendMessageA(edit.Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_FALSE(edit.Modified());
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_EQ(GetWindowLongPtrA(edit.Handle(), GWL_STYLE), style);
    // Typing is undone as before the load.
    Type("new ");
    EXPECT_TRUE(edit.CanUndo());
    edit.Undo();
    EXPECT_EQ(static_cast<size_t>(edit.TextLength()), text.size());
    EXPECT_EQ(edit.Text().substr(0, 10), text.substr(0, 10));
}

// Read in pieces or in one stream, the owner hears the same of the new document.
TEST_F(RichEditTest, ReadingInPiecesTellsTheOwnerWhatOneStreamTells) {
    struct Heard {
        int selections = 0, changes = 0, lastStart = -1;
    };
    auto heardOf = [&](const std::string& text) {
        edit.SetText("a few words first");
        edit.SetSelStart(5);
        Heard heard;
        edit.OnSelectionChange = [&] {
            ++heard.selections;
            heard.lastStart = edit.SelStart();
        };
        edit.OnChange = [&] { ++heard.changes; };
        edit.SetText(text);
        edit.OnSelectionChange = nullptr;
        edit.OnChange = nullptr;
        return heard;
    };
    const Heard whole = heardOf(Lines(200 * 1024, "\r\n"));
    const Heard pieces = heardOf(Lines(1200 * 1024, "\r\n"));
    EXPECT_EQ(pieces.selections, whole.selections);
    EXPECT_EQ(pieces.changes, whole.changes);
    EXPECT_EQ(pieces.lastStart, whole.lastStart);
}

// Rich text is read whole before the control lays it out: the listener hears of each hundredth
// read, and last that the laying out begins.
TEST_F(RichEditTest, RichTextReportsItsReadingThenItsLayingOut) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    for (int n = 0; rtf.size() < 300 * 1024; ++n) rtf += "paragraph " + std::to_string(n) + " in \\b bold\\b0\\par\r\n";
    rtf += "}";
    TempFile file("reading.rtf");
    file.Write(rtf);
    std::vector<RichEdit::LoadProgress> reports;
    edit.OnLoadProgress = [&](const RichEdit::LoadProgress& p) { reports.push_back(p); };
    edit.LoadFromFile(file.path);
    edit.OnLoadProgress = nullptr;
    ASSERT_GE(reports.size(), 10u);
    for (size_t i = 0; i + 1 < reports.size(); ++i) {
        SCOPED_TRACE("report " + std::to_string(i));
        EXPECT_FALSE(reports[i].layingOut);
        EXPECT_EQ(reports[i].total, rtf.size());
        if (i > 0) {
            EXPECT_GT(reports[i].done, reports[i - 1].done);
        }
    }
    EXPECT_TRUE(reports.back().layingOut);
    EXPECT_EQ(reports.back().done, rtf.size());
    EXPECT_NE(edit.Text().find("paragraph 0 in bold"), std::string::npos);
}

// A listener that fails is not told again, and the document is read whole all the same.
TEST_F(RichEditTest, FailingProgressListenerStopsNothing) {
    for (const std::string& text : {Lines(100 * 1024, "\r\n"), Lines(1200 * 1024, "\r\n")}) {
        SCOPED_TRACE(text.size());
        int told = 0;
        edit.OnLoadProgress = [&](const RichEdit::LoadProgress&) {
            ++told;
            throw std::runtime_error("listener failed");
        };
        edit.SetText(text);
        edit.OnLoadProgress = nullptr;
        EXPECT_EQ(told, 1);
        EXPECT_EQ(static_cast<size_t>(edit.TextLength()), text.size());
    }
}

TEST_F(RichEditTest, FileErrorsNameTheFile) {
    TempFile missing("does_not_exist.rtf");
    // A failed load must leave this text alone, so the file has to be opened before the control's
    // content is touched.
    edit.SetText("kept");
    try {
        edit.LoadFromFile(missing.path);
        // FAIL records the failure and returns from the test. It throws nothing, so the handler
        // below cannot swallow it.
        FAIL() << "no error for a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing.path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("CreateFile"), std::string::npos) << e.what();
    }
    EXPECT_EQ(edit.Text(), "kept");

    const std::string badPath = missing.path + "\\no\\such\\folder.rtf";
    try {
        edit.SaveToFile(badPath);
        FAIL() << "no error for an impossible path";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(badPath), std::string::npos) << e.what();
    }
}

TEST_F(RichEditTest, SelectionChangeReachesOnSelectionChange) {
    edit.SetText("some text here");
    std::vector<int> starts;
    // Records the start at the moment of the event, which shows that the new selection is already
    // readable inside the handler.
    edit.OnSelectionChange = [&] { starts.push_back(edit.SelStart()); };
    edit.SetSelStart(5);
    edit.SetSelStart(5);  // no change, no event
    Select(0, 4);
    ASSERT_FALSE(starts.empty());
    // Just the first and last entries are compared, since Select moves the selection in two steps
    // and the number of events is left open.
    EXPECT_EQ(starts.front(), 5);
    EXPECT_EQ(starts.back(), 0);
    const size_t before = starts.size();
    SendMessageA(edit.Handle(), WM_KEYDOWN, VK_END, 1);  // the keyboard moves it too
    EXPECT_GT(starts.size(), before);
}

TEST_F(RichEditTest, ChangeReachesOnChange) {
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    Type("ab");
    // At least one event per character is required; more are accepted.
    EXPECT_GE(changes, 2);
}

// Releases of each button reach OnMouseUp with the release position; presses do not.
TEST_F(RichEditTest, MouseUpReachesOnMouseUp) {
    edit.SetText("text under the mouse");
    struct Case {
        const char* name;
        UINT down, up;
        WPARAM downKeys;
        MouseButton button;
    };
    const Case cases[] = {
        {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, MouseButton::Right},
        {"left", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, MouseButton::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<MouseButton, POINT>> ups;
        edit.OnMouseUp = [&](MouseButton b, int x, int y) { ups.push_back({b, POINT{x, y}}); };
        // MAKELPARAM puts x in the low word and y in the high word. Press and release use
        // different points, so the position checked below can only come from the release.
        SendMessageA(edit.Handle(), c.down, c.downKeys, MAKELPARAM(12, 7));
        EXPECT_TRUE(ups.empty());
        SendMessageA(edit.Handle(), c.up, 0, MAKELPARAM(14, 9));
        // An assertion, not an expectation, because the lines below index the first element.
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0].first, c.button);
        EXPECT_EQ(ups[0].second.x, 14);
        EXPECT_EQ(ups[0].second.y, 9);
    }
    // The handler refers to a vector that ended with the last round of the loop, so it must not
    // stay attached.
    edit.OnMouseUp = nullptr;
}

TEST_F(RichEditTest, WordWrapBreaksLongLines) {
    edit.SetText(std::string(60, 'w') + " " + std::string(60, 'w') + " end");
    // The text has no line end of its own, so any count above 1 comes from wrapping.
    auto lines = [&] { return SendMessageA(edit.Handle(), EM_GETLINECOUNT, 0, 0); };
    EXPECT_TRUE(edit.WordWrap());
    EXPECT_GT(lines(), 1);
    edit.SetWordWrap(false);
    EXPECT_FALSE(edit.WordWrap());
    EXPECT_EQ(lines(), 1);
    edit.SetWordWrap(true);
    EXPECT_GT(lines(), 1);
}

TEST_F(RichEditTest, ReadOnlyRefusesTyping) {
    edit.SetText("fixed");
    edit.SetSelStart(5);
    edit.SetReadOnly(true);
    EXPECT_TRUE(edit.ReadOnly());
    EXPECT_NE(GetWindowLongPtrA(edit.Handle(), GWL_STYLE) & ES_READONLY, 0);
    Type("x");
    EXPECT_EQ(edit.Text(), "fixed");
    edit.SetReadOnly(false);
    // The same key now goes in, which shows that the refusal above came from the read-only state
    // and not from how the key was sent.
    Type("x");
    EXPECT_EQ(edit.Text(), "fixedx");
}

TEST_F(RichEditTest, ClipboardAndUndo) {
    edit.SetText("alpha beta");
    Select(0, 5);
    edit.CopyToClipboard();
    edit.SetSelStart(10);
    edit.PasteFromClipboard();
    EXPECT_EQ(edit.Text(), "alpha betaalpha");
    EXPECT_TRUE(edit.CanUndo());
    // The whole paste is undone in one step, not character by character.
    edit.Undo();
    EXPECT_EQ(edit.Text(), "alpha beta");
    Select(5, 5);
    // Cuts " beta", offsets 5 to 9, and replaces "alpha" on the clipboard. The last paste
    // therefore shows that the cut filled it.
    edit.CutToClipboard();
    EXPECT_EQ(edit.Text(), "alpha");
    edit.SetSelStart(0);
    edit.PasteFromClipboard();
    EXPECT_EQ(edit.Text(), " betaalpha");
}

// The text moves in to the formatting rectangle. (Wine keeps the rectangle one pixel off on each
// side, so positions and the read-back are compared within a pixel.)
TEST_F(RichEditTest, FormatRectInsetsTheText) {
    edit.SetText("margin");
    POINTL before{};
    // A rich edit takes the address of the point in wParam and the character index in lParam; here
    // that is the first character, the m.
    SendMessageA(edit.Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&before), 0);
    RECT client;
    GetClientRect(edit.Handle(), &client);
    const RECT inset{20, 0, client.right - 6, client.bottom};
    edit.SetFormatRect(inset);
    POINTL after{};
    SendMessageA(edit.Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&after), 0);
    // The text starts left of 10 and must end up at 19 or beyond, so the shift cannot be mistaken
    // for the one-pixel tolerance.
    EXPECT_LT(before.x, 10);
    EXPECT_GE(after.x, inset.left - 1);
    const RECT got = edit.FormatRect();
    EXPECT_LE(std::abs(got.left - inset.left), 1) << Describe(got);
    EXPECT_LE(std::abs(got.right - inset.right), 1) << Describe(got);
    EXPECT_EQ(got.top, inset.top);
    EXPECT_EQ(got.bottom, inset.bottom);
}

TEST_F(RichEditTest, PrintingOnADeviceThatCannotPrintRaises) {
    edit.SetText("page");
    MemoryDC notAPrinter;
    EXPECT_THROW(edit.Print("title", notAPrinter.get()), std::runtime_error);
    // invalid_argument is a logic_error, not a runtime_error, so a null device is told apart from
    // one that fails while printing.
    EXPECT_THROW(edit.Print("title", nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace kestrel::test
