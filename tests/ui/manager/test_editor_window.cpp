// The editor window's file handling: the question about unsaved changes, Save As, overwriting,
// the caption, and which way of closing writes the toolbar arrangement.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

#include "dialog_driver.h"
#include "manager_fixture.h"
#include "platform/wide_text.h"

namespace kestrel::test {
namespace {

using EditorFiles = ManagerTest;

const std::string kTitle = " - Corvane Kestrel Toolbar SDK Demo";

// The modified flag is set after the text, so it ends up set whatever SetText does to it; the
// question about saving depends on it.
void Modify(demo::TMainForm& form, const std::string& text = "Some words") {
    form.RichEdit1->SetText(text);
    form.RichEdit1->SetModified(true);
}

// Binary mode writes the bytes unchanged. A failed ASSERT_NE leaves only this helper, not the test
// that called it, and needs a function returning void.
void WriteText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

// Returns a marker text for a file that cannot be opened, so that a comparison fails with a
// readable value and a missing file differs from an empty one, which gives an empty string.
std::string ReadText(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "(missing)";
    std::string contents;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) contents.append(buffer, got);
    std::fclose(f);
    return contents;
}

// One path through the closing dialogs. The fields also fix how many dialogs are expected:
// saveAsButton 0 means one, a Save As without an existing target two, and an overwriteAnswer makes
// the test create the target first and expect three.
struct CloseCase {
    const char* name;
    int answer;               // to "Save changes to ...?"
    int saveAsButton;         // 0: no Save As dialog expected
    bool typePath;            // type the target path into the Save As dialog
    int overwriteAnswer;      // 0: the target does not exist; else the answer to "OK to overwrite"
    bool closes;              // FormCloseQuery's result
    bool saved;               // the document was written to the target
};

class CloseQuestion : public ManagerTest, public ::testing::WithParamInterface<CloseCase> {};

// Writes the old target if the row asks for an overwrite, scripts one answer per dialog, runs
// FormCloseQuery and then compares the result, the dialogs, the file and the editor's own state
// with the row.
TEST_P(CloseQuestion, AnswerDecidesSavingAndClosing) {
    const CloseCase& c = GetParam();
    auto form = MakeEditor("");
    Modify(*form);
    const std::string target = temp.File("letter.rtf");
    if (c.overwriteAnswer) WriteText(target, "old contents");

    // The scripts differ in length, so the driver is built in a branch and held by pointer. It has
    // to exist before FormCloseQuery, which cannot return until its dialogs have been answered.
    std::unique_ptr<DialogDriver> driver;
    if (c.saveAsButton == 0) {
        driver = std::make_unique<DialogDriver>(std::initializer_list<DialogAnswer>{{c.answer}});
    } else if (c.overwriteAnswer == 0) {
        driver = std::make_unique<DialogDriver>(std::initializer_list<DialogAnswer>{
            {c.answer}, {c.saveAsButton, c.typePath ? target : std::string()}});
    } else {
        driver = std::make_unique<DialogDriver>(std::initializer_list<DialogAnswer>{
            {c.answer}, {c.saveAsButton, target}, {c.overwriteAnswer}});
    }
    const bool closes = form->FormCloseQuery();
    EXPECT_EQ(driver->Failure(), "");
    EXPECT_EQ(closes, c.closes);
    // For YesThenOverwriteRefused, saveAsButton is IDOK and overwriteAnswer IDNO, so three dialogs
    // are expected: the question, Save As and the overwrite question. ASSERT stops here on an
    // empty list, before Seen()[0] is read.
    ASSERT_EQ(driver->Seen().size(), c.saveAsButton == 0 ? 1u : c.overwriteAnswer == 0 ? 2u : 3u);
    EXPECT_EQ(driver->Seen()[0].text, "Save changes to Untitled?");
    if (c.overwriteAnswer) {
        EXPECT_EQ(ReadText(target) == "old contents", !c.saved);
    } else {
        EXPECT_EQ(FileThere(target), c.saved);
    }
    // Nothing is lost: unless it was saved, the document is still there and still modified.
    EXPECT_EQ(form->RichEdit1->Text(), "Some words");
    EXPECT_EQ(form->RichEdit1->Modified(), !c.saved);
    // The name and caption change to the target only with a completed save; a Save As that was
    // cancelled or refused leaves the document Untitled.
    if (c.saved) {
        EXPECT_EQ(form->FileName, target);
        EXPECT_EQ(form->Caption(), "letter.rtf" + kTitle);
        EXPECT_FALSE(form->RichEdit1->Modified());
    } else {
        EXPECT_EQ(form->FileName, "Untitled");
        EXPECT_EQ(form->Caption(), "Untitled" + kTitle);
    }
}

// Closing and saving are separate outcomes: No closes without saving, while Yes closes only if the
// file was really written. The names become parts of the test names, so they must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestion,
    ::testing::Values(CloseCase{"YesThenSaveAs", IDYES, IDOK, true, 0, true, true},
                      CloseCase{"YesThenSaveAsOverAnExistingFile", IDYES, IDOK, true, IDYES, true, true},
                      // Said Yes, but nothing was written after all: the window stays open.
                      CloseCase{"YesThenSaveAsCancelled", IDYES, IDCANCEL, false, 0, false, false},
                      CloseCase{"YesThenOverwriteRefused", IDYES, IDOK, true, IDNO, false, false},
                      CloseCase{"YesThenOverwriteCancelled", IDYES, IDOK, true, IDCANCEL, false, false},
                      CloseCase{"No", IDNO, 0, false, 0, true, false},
                      CloseCase{"Cancel", IDCANCEL, 0, false, 0, false, false}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return std::string(param.param.name); });

// The script is empty, so no dialog may appear. True from both calls means the caller may go on,
// although nothing was saved.
TEST_F(EditorFiles, UnmodifiedDocumentClosesWithoutAQuestion) {
    auto form = MakeEditor("");
    DialogDriver driver{};
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_TRUE(form->CheckFileSave());
    EXPECT_EQ(driver.Failure(), "");
    EXPECT_TRUE(driver.Seen().empty());
}

TEST_F(EditorFiles, CloseThroughTheFormFollowsTheAnswer) {
    const struct {
        int answer;
        bool staysOpen;
    } cases[] = {{IDCANCEL, true}, {IDNO, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("answer " + std::to_string(c.answer));
        auto form = MakeEditor("");
        // Without this the window would be hidden whatever the answer, and the visibility check
        // below would prove nothing.
        ShowWithoutActivating(*form);
        Modify(*form);
        DialogDriver driver{{c.answer}};
        form->Close();
        EXPECT_EQ(driver.Failure(), "");
        EXPECT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(IsWindowVisible(form->Handle()) != FALSE, c.staysOpen);
        // Closing() has to be false after either answer, so a refused close does not leave the
        // form halfway through closing.
        EXPECT_FALSE(form->Closing());
    }
}

TEST_F(EditorFiles, QuestionShowsTheFullPathAndTheCaptionOnlyTheName) {
    const std::string path = temp.File("report.rtf");
    auto form = MakeEditor("");
    // Only the name is set; the file does not exist until the save below creates it, which is what
    // FileThere then shows.
    form->SetFileName(path);
    EXPECT_EQ(form->FileName, path);
    EXPECT_EQ(form->Caption(), "report.rtf" + kTitle);
    Modify(*form, "Quarterly figures");
    DialogDriver driver{{IDYES}};
    EXPECT_TRUE(form->CheckFileSave());
    EXPECT_EQ(driver.Failure(), "");
    ASSERT_EQ(driver.Seen().size(), 1u);  // a named document is saved without Save As
    EXPECT_EQ(driver.Seen()[0].text, "Save changes to " + path + "?");
    EXPECT_TRUE(FileThere(path));
    EXPECT_FALSE(form->RichEdit1->Modified());
}

TEST_F(EditorFiles, CaptionTakesTheTextAfterTheLastBackslashOrColon) {
    auto form = MakeEditor("");
    // The separator furthest to the right decides: in "C:\dir:x\y" the last backslash comes after
    // the second colon, so "y" is shown. A path ending in a backslash has nothing after it and
    // shows an empty name.
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {{"C:\\docs\\a.rtf", "a.rtf"}, {"C:b.rtf", "b.rtf"}, {"plain.rtf", "plain.rtf"},
                 {"C:\\dir:x\\y", "y"},       {"C:\\dir\\", ""}};
    for (const auto& c : cases) {
        form->SetFileName(c.path);
        EXPECT_EQ(form->FileName, c.path);
        EXPECT_EQ(form->Caption(), std::string(c.shown) + kTitle) << c.path;
    }
}

struct OverwriteCase {
    const char* name;
    int answer;
    bool written;
};

class Overwrite : public ManagerTest, public ::testing::WithParamInterface<OverwriteCase> {};

// FileSaveAs is called directly, so there is no question about changes: the first dialog is Save
// As and the second asks about overwriting.
TEST_P(Overwrite, ExistingFileIsReplacedOnlyAfterYes) {
    const OverwriteCase& c = GetParam();
    const std::string path = temp.File("existing.rtf");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("old contents", f);
        std::fclose(f);
    }
    auto form = MakeEditor("");
    Modify(*form, "New contents");
    DialogDriver driver{{IDOK, path}, {c.answer}};
    form->FileSaveAs();
    EXPECT_EQ(driver.Failure(), "");
    ASSERT_EQ(driver.Seen().size(), 2u);
    EXPECT_EQ(driver.Seen()[1].text, "OK to overwrite " + path);

    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[4096] = {};
    const size_t got = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    const std::string contents(buffer, got);
    if (c.written) {
        // The .rtf name gives a file with markup around the words, so they are searched for rather
        // than compared with the whole contents.
        EXPECT_NE(contents.find("New contents"), std::string::npos) << contents;
        EXPECT_EQ(form->FileName, path);
        EXPECT_FALSE(form->RichEdit1->Modified());
    } else {
        EXPECT_EQ(contents, "old contents");
        EXPECT_EQ(form->FileName, "Untitled");
        EXPECT_TRUE(form->RichEdit1->Modified());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, Overwrite,
                         ::testing::Values(OverwriteCase{"Yes", IDYES, true}, OverwriteCase{"No", IDNO, false},
                                           OverwriteCase{"Cancel", IDCANCEL, false}),
                         [](const ::testing::TestParamInfo<OverwriteCase>& param) { return std::string(param.param.name); });

// Closing through the editor's own Exit leaves the arrangement unwritten and the manager's hooks
// installed, unlike the WM_CLOSE of the next test, which writes the file and removes the hooks.
TEST_F(EditorFiles, OwnCloseDoesNotWriteTheArrangementFile) {
    const std::string path = temp.File("save.tb");
    auto form = MakeEditor(path);
    ShowWithoutActivating(*form);
    DialogDriver driver{};
    form->FileExit();
    EXPECT_EQ(driver.Failure(), "");
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_FALSE(FileThere(path));
    EXPECT_TRUE(form->tbm->HooksInstalled());
}

TEST_F(EditorFiles, CloseRequestFromTheWindowSystemWritesTheArrangementFile) {
    const std::string path = temp.File("save.tb");
    auto form = MakeEditor(path);
    ShowWithoutActivating(*form);
    TfrmTB* window = WindowOf(*form->tbm, "File");
    ASSERT_NE(window, nullptr);
    // A move after loading makes the position recognisable: 150 and 160 are expected in the file
    // because it is written from the windows as they stand at the close.
    window->MoveTo(150, 160);
    DialogDriver driver{};
    SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(driver.Failure(), "");
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    ASSERT_TRUE(FileThere(path));
    EXPECT_FALSE(form->tbm->HooksInstalled());
    EXPECT_TRUE(messages.shown.empty());

    // What was written is the arrangement at the time of the close.
    tbToolbars reread(&form->tbm->Categories);
    // Read into a separate collection, so the values compared come from the file and not from the
    // form's live toolbars.
    reread.LoadFromFile(form->tbm->OwnerCanvas(), path);
    ASSERT_EQ(reread.Count(), 10u);
    ASSERT_NE(reread.Find("File"), nullptr);
    EXPECT_EQ(reread.Find("File")->Left, 150);
    EXPECT_EQ(reread.Find("File")->Top, 160);
}

// A close that the user cancels changes nothing: the hooks stay (shortcuts, Alt and F10 go on
// working) and no arrangement is written; the close that later goes ahead writes the arrangement
// as it is then.
TEST_F(EditorFiles, CloseRequestRefusedByTheDocumentKeepsTheHooksAndWritesNothing) {
    const std::string path = temp.File("save.tb");
    auto form = MakeEditor(path);
    ShowWithoutActivating(*form);
    Modify(*form);
    {
        DialogDriver driver{{IDCANCEL}};
        SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(driver.Failure(), "");
        EXPECT_EQ(driver.Seen().size(), 1u);
    }
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_FALSE(FileThere(path));
    EXPECT_TRUE(form->tbm->HooksInstalled());
    EXPECT_TRUE(form->tbm->KeyHookInstalled());

    TfrmTB* window = WindowOf(*form->tbm, "File");
    ASSERT_NE(window, nullptr);
    // Moved between the two closes, so 170 and 180 in the file can come only from the second one.
    window->MoveTo(170, 180);
    {
        DialogDriver driver{{IDNO}};
        SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(driver.Failure(), "");
    }
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    ASSERT_TRUE(FileThere(path));
    EXPECT_FALSE(form->tbm->HooksInstalled());
    tbToolbars reread(&form->tbm->Categories);
    reread.LoadFromFile(form->tbm->OwnerCanvas(), path);
    ASSERT_NE(reread.Find("File"), nullptr);
    EXPECT_EQ(reread.Find("File")->Left, 170);
    EXPECT_EQ(reread.Find("File")->Top, 180);
}

// New and Open go ahead only when the document was saved or given up: "Yes" followed by a
// cancelled Save As keeps the document as it was, and Open shows no dialog.
TEST_F(EditorFiles, NewAndOpenStopWhenTheDocumentWasNotSaved) {
    const struct {
        const char* name;
        void (demo::TMainForm::*operation)();
    } cases[] = {{"New", &demo::TMainForm::FileNew}, {"Open", &demo::TMainForm::FileOpen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeEditor("");
        Modify(*form, "Precious words");
        DialogDriver driver{{IDYES}, {IDCANCEL}};
        (form.get()->*c.operation)();
        EXPECT_EQ(driver.Failure(), "");
        // Yes and the cancelled Save As make two. An Open dialog would be a third.
        EXPECT_EQ(driver.Seen().size(), 2u) << "the Save As dialog, and nothing after it";
        EXPECT_EQ(form->RichEdit1->Text(), "Precious words");
        EXPECT_TRUE(form->RichEdit1->Modified());
        EXPECT_EQ(form->FileName, "Untitled");
    }
}

// The Open dialog offers the read-only box: the document opens read-only exactly when it is
// ticked, and the "ReadOnly" command shows it.
TEST_F(EditorFiles, OpenReadOnlyFollowsTheDialogsBox) {
    const std::string path = temp.File("doc.txt");
    WriteText(path, "Words to read");
    for (bool tick : {true, false, true}) {
        SCOPED_TRACE(tick ? "ticked" : "not ticked");
        auto form = MakeEditor("");
        DialogDriver driver{{IDOK, path, tick}};
        form->FileOpen();
        EXPECT_EQ(driver.Failure(), "");
        EXPECT_EQ(form->RichEdit1->Text(), "Words to read");
        EXPECT_EQ(form->RichEdit1->ReadOnly(), tick);
        // The edit control's own style bit is checked as well as the wrapper's answer, so the two
        // cannot disagree unnoticed.
        EXPECT_EQ((GetWindowLongA(form->RichEdit1->Handle(), GWL_STYLE) & ES_READONLY) != 0, tick);
        // The command is looked up by its Command name in all categories, so each entry of that
        // name has to show the state.
        for (const auto& category : form->tbm->Categories.Items) {
            for (const auto& c : category->Commands) {
                if (c->Command == "ReadOnly") {
                    EXPECT_EQ(c->Down, tick) << category->Name;
                }
            }
        }
    }
}

// Save writes the form the document's name says, as Save As and Open do.
TEST_F(EditorFiles, SaveWritesTheFormatOfTheFilesName) {
    // NOTES2.TXT shows that the case of the extension does not matter, and other.doc that a name
    // with another extension than .txt gets rich text.
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"notes.txt", true}, {"NOTES2.TXT", true}, {"letter.rtf", false}, {"other.doc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp.File(c.name);
        auto form = MakeEditor("");
        form->SetFileName(path);
        Modify(*form, "Plain words");
        DialogDriver driver{};
        EXPECT_TRUE(form->FileSave());
        EXPECT_EQ(driver.Failure(), "");
        const std::string written = ReadText(path);
        if (c.plain) {
            EXPECT_EQ(written, "Plain words");
        } else {
            // rfind with position 0 can match only at the very start, so this tests for a prefix:
            // 0 if the file begins with the rich text mark, npos otherwise.
            EXPECT_EQ(written.rfind("{\\rtf", 0), 0u) << written;
        }
        EXPECT_FALSE(form->RichEdit1->Modified());
    }
}

// A failed write leaves the previous version whole and the document modified; what failed is
// reported.
TEST_F(EditorFiles, FailedSaveLeavesTheOldFileWhole) {
    const std::string path = temp.File("report.rtf");
    WriteText(path, "previous version");
    // The temporary file's place is taken by a folder, so nothing can be written beside it.
    ASSERT_TRUE(CreateDirectoryA((path + ".tmp").c_str(), nullptr));
    auto form = MakeEditor("");
    form->SetFileName(path);
    Modify(*form, "New version");
    DialogDriver driver{};
    EXPECT_THROW(form->FileSave(), std::exception);
    EXPECT_EQ(driver.Failure(), "");
    EXPECT_EQ(ReadText(path), "previous version");
    EXPECT_TRUE(form->RichEdit1->Modified());
    // With the folder gone the temporary file can be made again, and the document, still modified,
    // is saved by the same call.
    RemoveDirectoryA((path + ".tmp").c_str());
    // The next save goes through and replaces the file.
    EXPECT_TRUE(form->FileSave());
    EXPECT_NE(ReadText(path).find("New version"), std::string::npos);
}

// A read-only file is never replaced: Save asks whether the document should go under another
// name, and Save As does not take a read-only file but asks for another name.
TEST_F(EditorFiles, ReadOnlyFileIsNotReplaced) {
    const std::string locked = temp.File("locked.txt");
    const std::string other = temp.File("other.txt");
    const std::string question = "'" + locked + "' is read-only. Save the document under another name?";
    const std::string refusal = "'" + locked + "' is read-only. Choose another name.";
    struct Case {
        const char* name;
        bool saveAs;                              // Save As instead of Save
        std::vector<DialogAnswer> answers;
        std::vector<std::string> texts;           // of the boxes seen, "" for a file dialog
        bool saved;                               // the document went to `other`
    };
    const Case cases[] = {
        {"SaveAnsweredNo", false, {{IDNO}}, {question}, false},
        {"SaveUnderAnotherName", false, {{IDYES}, {IDOK, other}}, {question, ""}, true},
        {"SaveAsPicksTheLockedFile", true, {{IDOK, locked}, {IDOK}, {IDOK, other}}, {"", refusal, ""}, true},
        {"SaveAsThenCancelled", true, {{IDOK, locked}, {IDOK}, {IDCANCEL}}, {"", refusal, ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(locked, "locked words");
        DeleteFileA(other.c_str());
        ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
        auto form = MakeEditor("");
        form->SetFileName(locked);
        Modify(*form, "New words");
        bool result = false;
        {
            DialogDriver driver(c.answers);
            result = c.saveAs ? form->FileSaveAs() : form->FileSave();
            EXPECT_EQ(driver.Failure(), "");
            ASSERT_EQ(driver.Seen().size(), c.texts.size());
            for (size_t i = 0; i < c.texts.size(); ++i) {
                if (c.texts[i].empty()) continue;  // a file dialog
                EXPECT_EQ(driver.Seen()[i].text, c.texts[i]) << i;
            }
        }
        EXPECT_EQ(result, c.saved);
        EXPECT_EQ(ReadText(locked), "locked words");
        EXPECT_NE(GetFileAttributesA(locked.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
        if (c.saved) {
            EXPECT_EQ(ReadText(other), "New words");
            EXPECT_EQ(form->FileName, other);
            EXPECT_FALSE(form->RichEdit1->Modified());
        } else {
            EXPECT_EQ(form->FileName, locked);
            EXPECT_TRUE(form->RichEdit1->Modified());
        }
        SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    DeleteFileA(other.c_str());
}

// What the status bar was given to show while the editor worked, with the cursor at each text, and
// the cursor when a window went: seen by a hook on the messages the editor's thread sends.
class WorkWatch {
public:
    explicit WorkWatch(HWND statusBar) : bar_(statusBar) {
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &WorkWatch::Hook, nullptr, GetCurrentThreadId());
    }
    ~WorkWatch() {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    WorkWatch(const WorkWatch&) = delete;
    WorkWatch& operator=(const WorkWatch&) = delete;

    struct Text {
        std::string text;
        bool busy;  // the busy cursor was shown
    };
    std::vector<Text> texts;
    int paints = 0;                     // of the status bar
    std::vector<bool> busyWhenDestroyed;  // at each WM_DESTROY of a window

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && current_) current_->Seen(*m);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    void Seen(const CWPSTRUCT& m) {
        const bool busy = GetCursor() == LoadCursor(nullptr, IDC_WAIT);
        if (m.hwnd == bar_ && m.message == SB_SETTEXTW)
            texts.push_back({platform::Narrow(reinterpret_cast<const wchar_t*>(m.lParam)), busy});
        if (m.hwnd == bar_ && m.message == WM_PAINT) ++paints;
        if (m.message == WM_DESTROY) busyWhenDestroyed.push_back(busy);
    }

    static WorkWatch* current_;
    HWND bar_;
    HHOOK hook_;
};
WorkWatch* WorkWatch::current_ = nullptr;

// A document of over a megabyte opens under the busy cursor with the progress of its reading in
// the status bar, painted as it goes; a smaller one opens as before. Afterwards the status bar
// shows what it showed before and the cursor is the one before.
TEST_F(EditorFiles, LargeDocumentOpensUnderTheBusyCursorWithItsProgress) {
    std::string plain, rich = "{\\rtf1\\ansi ";
    for (int n = 0; plain.size() < 1536 * 1024; ++n) plain += "line " + std::to_string(n) + " of a long document\r\n";
    // Rich text of over a million characters, so that emptying it is large too.
    for (int n = 0; rich.size() < 1800 * 1024; ++n) rich += "line " + std::to_string(n) + " in \\b bold\\b0\\par\r\n";
    rich += "}";
    const struct {
        const char* name;
        std::string text;
        bool large;
        const char* layingOut;  // the text shown while the control lays it out, or none
    } cases[] = {
        {"large.txt", plain, true, nullptr},
        {"large.rtf", rich, true, "Opening large.rtf: laying out the text..."},
        {"small.txt", plain.substr(0, 100 * 1024), false, nullptr},
    };
    auto form = MakeEditor("");
    ShowWithoutActivating(*form);
    PumpFor(50);
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp.File(c.name);
        WriteText(path, c.text);
        form->StatusBar->SetSimpleText("what the status bar showed");
        SetCursor(arrow);
        std::vector<WorkWatch::Text> texts;
        int paints = 0;
        {
            WorkWatch watch(form->StatusBar->Handle());
            form->OpenFile(path, false);
            texts = watch.texts;
            paints = watch.paints;
        }
        EXPECT_EQ(form->Caption(), c.name + kTitle);
        EXPECT_EQ(form->RichEdit1->TextLength() > 1024 * 1024, c.large);
        EXPECT_EQ(GetCursor(), arrow);
        EXPECT_EQ(form->StatusBar->SimpleText(), "what the status bar showed");
        if (!c.large) {
            EXPECT_TRUE(texts.empty()) << texts.front().text;
            continue;
        }
        ASSERT_GE(texts.size(), 4u);
        EXPECT_GE(paints, static_cast<int>(texts.size()) - 1) << "the status bar is painted at each text";
        EXPECT_EQ(texts.front().text, "Opening " + std::string(c.name) + "...");
        EXPECT_EQ(texts.back().text, "what the status bar showed");
        int lastPercent = -1;
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            SCOPED_TRACE(texts[i].text);
            EXPECT_TRUE(texts[i].busy) << "the busy cursor shows while the document is read in";
            const std::string percent = "Opening " + std::string(c.name) + ": ";
            if (texts[i].text.rfind(percent, 0) == 0 && texts[i].text.back() == '%') {
                const int p = std::atoi(texts[i].text.c_str() + percent.size());
                EXPECT_GT(p, lastPercent);
                lastPercent = p;
            }
        }
        EXPECT_GE(lastPercent, c.layingOut ? 90 : 100);
        if (c.layingOut) {
            EXPECT_EQ(texts[texts.size() - 2].text, c.layingOut);
        }
        // Emptied, the large document goes with its window, under the busy cursor too.
        WorkWatch watch(form->StatusBar->Handle());
        form->FileNew();
        EXPECT_EQ(form->RichEdit1->TextLength(), 0);
        ASSERT_FALSE(watch.busyWhenDestroyed.empty());
        EXPECT_TRUE(watch.busyWhenDestroyed.front());
        EXPECT_EQ(GetCursor(), arrow);
    }
}

}  // namespace
}  // namespace kestrel::test
