// Message boxes and common dialogs, answered from the test's own thread by the dialog driver
// while their modal loops run.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "dialog_driver.h"
#include "platform/file_dialogs.h"
#include "platform/font_dialog.h"
#include "platform/message_box.h"
#include "platform/print_dialog.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

// Runs message boxes and common dialogs for real and checks what they return, with their modal
// calls blocking on the same thread that answers them. That is why a DialogDriver holding the
// planned answers has to be in scope before the call that opens a dialog. After the call returns,
// a test compares the result and then what the driver recorded, such as captions, texts, owner and
// any failure. The fixture supplies a visible but not activated form, which also creates the
// dialog components, and a known application title that some boxes use as their caption.
class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Set to a known value because ShowMessage and the Custom kind of MessageDlg are expected
        // to show it as their caption.
        Application::Instance().Title = "Kestrel Tests";
        form.Handle();
        // The form is visible but not made active here, so a test that depends on the active
        // window has to activate it itself.
        ShowWithoutActivating(form);
    }

    TestForm form;
};

TEST_F(DialogTest, ConfirmationReturnsTheButtonPressed) {
    struct Case {
        int button;
        DialogResult expected;
    };
    const Case cases[] = {{IDYES, DialogResult::Yes}, {IDNO, DialogResult::No}, {IDCANCEL, DialogResult::Cancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each inner brace is one planned answer: the button, then optionally the path to type,
        // then the state of the read-only box.
        DialogDriver driver{{c.button}};
        const DialogResult result =
            MessageDlg("Save changes to C:\\doc.rtf?", DialogType::Confirmation, DialogButtons::YesNoCancel);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(driver.Failure(), "");
        // A fatal check, because the lines below index Seen()[0] and must not run when nothing was
        // recorded.
        ASSERT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(driver.Seen()[0].caption, "Confirm");
        EXPECT_EQ(driver.Seen()[0].text, "Save changes to C:\\doc.rtf?");
    }
}

TEST_F(DialogTest, MessageBoxesAreOwnedByTheActiveForm) {
    // SetUp left the form inactive, so it is shown and activated here. The ASSERT confirms this
    // before the box opens, since the owner check below would mean nothing otherwise.
    form.Show();
    SetActiveWindow(form.Handle());
    ASSERT_EQ(GetActiveWindow(), form.Handle());
    DialogDriver driver{{IDOK}};
    ShowMessage("Plain message");
    EXPECT_EQ(driver.Failure(), "");
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen()[0].owner, form.Handle());
    EXPECT_EQ(driver.Seen()[0].caption, "Kestrel Tests");
    EXPECT_EQ(driver.Seen()[0].text, "Plain message");
    // A modal box disables its owner while it is open, so the form must be usable again once the
    // call has returned.
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));
}

// A box shown while the program is ending (its quit message already posted, as when an error is
// reported on close) waits for its answer; the quit keeps its exit code and comes after it.
TEST_F(DialogTest, MessageBoxShownWhileTheProgramEndsWaitsForItsAnswer) {
    const struct {
        const char* name;
        std::function<void()> show;
    } cases[] = {
        {"ShowMessage", [] { ShowMessage("Error while closing"); }},
        {"MessageDlg", [] { MessageDlg("Error while closing", DialogType::Error, DialogButtons::OK); }},
        {"HandleException",
         [] {
             // The program's own error box, not the tests' recorder.
             auto recorder = std::move(Application::Instance().OnException);
             // A moved-from object is not guaranteed to be empty, so the handler is cleared
             // explicitly before HandleException runs.
             Application::Instance().OnException = nullptr;
             const std::runtime_error error("Error while closing");
             Application::Instance().HandleException(&error);
             // Put back at once, so that later errors reach the tests' recorder again.
             Application::Instance().OnException = std::move(recorder);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Posted before the box opens, so its modal loop starts with the quit already pending.
        PostQuitMessage(5);
        DialogDriver driver{{IDOK}};
        c.show();
        EXPECT_EQ(driver.Failure(), "");
        ASSERT_EQ(driver.Seen().size(), 1u) << "the box ended before it could be answered";
        EXPECT_EQ(driver.Seen()[0].text, "Error while closing");
        MSG quit{};
        // Proves the quit outlived the box and also takes it off the queue, so the next case
        // starts with only its own WM_QUIT.
        ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(quit.wParam, 5u);
    }
}

TEST_F(DialogTest, MessageDlgCaptionsAndButtons) {
    struct Case {
        DialogType kind;
        DialogButtons buttons;
        int press;
        const char* caption;
        DialogResult expected;
    };
    // Each row pairs a different kind with a different button set. Custom has no caption of its
    // own, so the application title is expected.
    const Case cases[] = {
        {DialogType::Warning, DialogButtons::OKCancel, IDOK, "Warning", DialogResult::OK},
        {DialogType::Error, DialogButtons::RetryCancel, IDRETRY, "Error", DialogResult::Retry},
        {DialogType::Information, DialogButtons::OK, IDOK, "Information", DialogResult::OK},
        {DialogType::Custom, DialogButtons::YesNo, IDNO, "Kestrel Tests", DialogResult::No},
        {DialogType::Confirmation, DialogButtons::AbortRetryIgnore, IDIGNORE, "Confirm", DialogResult::Ignore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        DialogDriver driver{{c.press}};
        EXPECT_EQ(MessageDlg("text", c.kind, c.buttons), c.expected);
        EXPECT_EQ(driver.Failure(), "");
        ASSERT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(driver.Seen()[0].caption, c.caption);
    }
}

TEST_F(DialogTest, FilterBecomesTheSystemForm) {
    struct Case {
        std::string filter;
        std::string expected;
    };
    // The expected strings carry explicit lengths because a plain literal would end at its first
    // NUL. "All|*.*|" gives 3 + 1 + 3 characters plus two closing NULs, 9 in all, so the trailing
    // bar adds no empty entry.
    const Case cases[] = {
        {"Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT",
         std::string("Rich Text Files (*.RTF)\0*.RTF\0Text Files (*.TXT)\0*.TXT\0\0", 56)},
        {"All|*.*|", std::string("All\0*.*\0\0", 9)},
        {"", std::string("\0\0", 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemFilter(c.filter), c.expected) << c.filter;
}

// The save dialog returns the path typed into it, with the default extension added to a name
// that has none; cancelling leaves FileName alone.
TEST_F(DialogTest, SaveDialogReturnsTheTypedPath) {
    TempFile withExtension("typed.rtf");
    TempFile withoutExtension("typed");
    struct Case {
        const char* name;
        std::string typed;
        int button;
        bool expectedResult;
        std::string expectedFile;
    };
    // The second row types a path without an extension and expects ".rtf" appended from
    // DefaultExt. The third types a valid path but cancels, so the typed text must not reach
    // FileName.
    const Case cases[] = {
        {"with extension", withExtension.path, IDOK, true, withExtension.path},
        {"default extension", withoutExtension.path, IDOK, true, withoutExtension.path + ".rtf"},
        {"cancelled", withExtension.path, IDCANCEL, false, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& dialog = form.Create<SaveDialog>();
        dialog.Filter = "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT";
        dialog.DefaultExt = "rtf";
        dialog.FileName = "unchanged";
        DialogDriver driver{{c.button, c.typed}};
        EXPECT_EQ(dialog.Execute(), c.expectedResult);
        EXPECT_EQ(dialog.FileName, c.expectedFile);
        EXPECT_EQ(driver.Failure(), "");
        ASSERT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(driver.Seen()[0].caption, "Save As");
        // Released on every pass, so each case starts from a new dialog with no settings carried
        // over.
        form.Free(&dialog);
    }
}

TEST_F(DialogTest, OpenDialogReportsTheReadOnlyBox) {
    TempFile file("open_me.txt");
    // FileMustExist makes the dialog refuse a missing name, so the file has to be on disk first.
    file.Write("content");
    for (bool tick : {true, false}) {
        SCOPED_TRACE(tick);
        auto& dialog = form.Create<OpenDialog>();
        dialog.Filter = "Text Files (*.TXT)|*.TXT";
        // Without this the dialog has no read-only box for the driver to tick.
        dialog.Options.ShowReadOnly = true;
        dialog.Options.FileMustExist = true;
        DialogDriver driver{{IDOK, file.path, tick}};
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName, file.path);
        EXPECT_EQ(dialog.Options.ReadOnly, tick);
        EXPECT_EQ(driver.Failure(), "");
        form.Free(&dialog);
    }
}

TEST_F(DialogTest, FontDialogGivesTheChosenFont) {
    auto& dialog = form.Create<FontDialog>();
    // Accepting without touching anything must give back the same attributes, which tests the
    // conversion to the system's font description and back.
    dialog.Font = TextAttributes{"Tahoma", 12, true, false, true};
    {
        // The inner block ends this driver's life before the next one is created.
        DialogDriver driver{{IDOK}};
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(driver.Failure(), "");
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(dialog.Font, (TextAttributes{"Tahoma", 12, true, false, true}));
    {
        // Differs from the 12 accepted above, so a cancelled dialog that still wrote to Font, or
        // restored the earlier one, would show up.
        dialog.Font.Size = 9;
        DialogDriver driver{{IDCANCEL}};
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(dialog.Font.Size, 9);
    }
}

// With no printer installed the system says so in a box and the dialog gives no DC; with one,
// the dialog is cancelled. Either way: false, no DC, one dialog answered, nothing raised.
TEST_F(DialogTest, CancelledPrintDialogGivesNoPrinter) {
    auto& dialog = form.Create<PrintDialog>();
    DialogDriver driver{{IDCANCEL}};
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.PrinterDC(), nullptr);
    EXPECT_EQ(driver.Failure(), "");
    EXPECT_EQ(driver.Answered(), 1u);
}

// One driver answers a run of dialogs in order, including a box that a dialog opens over itself:
// "save changes?", then Save As on an existing file with the dialog's own overwrite question.
TEST_F(DialogTest, DriverAnswersDialogsInOrderIncludingNestedOnes) {
    TempFile existing("existing.rtf");
    // The file must exist for OverwritePrompt to raise the third dialog.
    existing.Write("old");
    auto& dialog = form.Create<SaveDialog>();
    dialog.Options.OverwritePrompt = true;
    // Used up in order: Yes to the message box, the path and OK to Save As, then Yes to the
    // overwrite question, which opens before Execute returns.
    DialogDriver driver{{IDYES}, {IDOK, existing.path}, {IDYES}};
    ASSERT_EQ(MessageDlg("Save changes to Untitled?", DialogType::Confirmation, DialogButtons::YesNoCancel),
              DialogResult::Yes);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, existing.path);
    EXPECT_EQ(driver.Failure(), "");
    ASSERT_EQ(driver.Seen().size(), 3u);
    EXPECT_EQ(driver.Seen()[0].text, "Save changes to Untitled?");
    EXPECT_EQ(driver.Seen()[1].caption, "Save As");
    // Only part of the text is compared, since the system words this question itself; the full
    // text is printed on a mismatch.
    EXPECT_NE(driver.Seen()[2].text.find("already exists"), std::string::npos) << driver.Seen()[2].text;
}

// An unplanned dialog is cancelled so its modal loop ends instead of hanging the run, and its text
// goes into the failure message to identify it.
TEST_F(DialogTest, DriverCancelsDialogsItWasNotToldAbout) {
    DialogDriver driver{};
    EXPECT_EQ(MessageDlg("surprise", DialogType::Warning, DialogButtons::OKCancel), DialogResult::Cancel);
    EXPECT_NE(driver.Failure().find("surprise"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::test
