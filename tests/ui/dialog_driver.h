// Answers modal dialogs of the test's own thread while their modal loops run.
//
// A test that calls something which shows a message box or a common dialog cannot answer it
// afterwards: the call returns only when the dialog is gone. A DialogDriver made before that
// call sets a thread timer (SetTimer without a window); every modal loop dispatches its ticks,
// and on each tick the driver looks for a visible, enabled dialog window ("#32770") of this
// thread, records its caption and text, carries out the next planned answer (type a file name,
// tick the read-only box, press a button) and posts the button's WM_COMMAND to it.
//
// A dialog that appears when no answer is left is recorded as a failure and cancelled, so a
// test never hangs on a box it did not expect. Usage:
//
//     DialogDriver driver{{IDYES}};
//     auto result = MessageDlg("Save changes?", DialogType::Confirmation, DialogButtons::YesNoCancel);
//     EXPECT_EQ(driver.Failure(), "");
//     ASSERT_EQ(driver.Seen().size(), 1u);
//     EXPECT_EQ(driver.Seen()[0].text, "Save changes?");
#pragma once

#include <windows.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::test {

struct DialogAnswer {
    // From a button alone, so that {IDYES} is an answer.
    DialogAnswer(int pressed, std::string typed = {}, bool tick = false)  // NOLINT(google-explicit-constructor)
        : button(pressed), fileName(std::move(typed)), tickReadOnly(tick) {}

    int button;             // the button to press: IDOK, IDCANCEL, IDYES, IDNO, ...
    std::string fileName;   // typed into a file dialog's name field first, when not empty
    bool tickReadOnly;      // ticks a file dialog's "read-only" box first
};

struct SeenDialog {
    std::string caption;
    std::string text;  // the non-empty static texts of the dialog, one per line
    HWND owner;        // the window that owns the dialog
};

class DialogDriver {
public:
    // The answers, in the order the dialogs will appear: DialogDriver driver{{IDYES}, {IDNO}};
    DialogDriver(std::initializer_list<DialogAnswer> answers, UINT tickMs = 20)
        : DialogDriver(std::vector<DialogAnswer>(answers), tickMs) {}
    // The same from a list made at run time (a table of cases).
    explicit DialogDriver(std::vector<DialogAnswer> answers, UINT tickMs = 20)
        : answers_(std::move(answers)), timer_(SetTimer(nullptr, 0, tickMs, &DialogDriver::OnTick)) {
        if (timer_) Drivers()[timer_] = this;
        else failure_ = "SetTimer failed, error " + std::to_string(GetLastError());
    }
    ~DialogDriver() {
        if (!timer_) return;
        KillTimer(nullptr, timer_);
        Drivers().erase(timer_);
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    const std::vector<SeenDialog>& Seen() const { return seen_; }
    size_t Answered() const { return next_; }
    // Empty while everything went as planned; otherwise what went wrong, for the test to report.
    const std::string& Failure() const { return failure_; }

    // Control ids of the system's dialogs.
    static constexpr int kFileNameCombo = 0x47C;  // explorer-style file dialog's name field
    static constexpr int kFileNameEdit = 0x480;   // the older file dialogs' name field
    static constexpr int kReadOnlyBox = 0x410;

private:
    // One map per program from timer id to driver: a thread timer's procedure gets only the id.
    static std::map<UINT_PTR, DialogDriver*>& Drivers() {
        static std::map<UINT_PTR, DialogDriver*> drivers;
        return drivers;
    }

    static void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD) {
        auto it = Drivers().find(id);
        if (it == Drivers().end()) return;
        try {
            it->second->Tick();
        } catch (...) {
            it->second->failure_ = "exception inside the dialog driver";
        }
    }

    struct Search {
        HWND found = nullptr;
    };

    static BOOL CALLBACK FindDialog(HWND window, LPARAM lParam) {
        char cls[32] = {};
        GetClassNameA(window, cls, sizeof cls);
        if (std::string(cls) == "#32770" && IsWindowVisible(window) && IsWindowEnabled(window)) {
            reinterpret_cast<Search*>(lParam)->found = window;
            return FALSE;
        }
        return TRUE;
    }

    static BOOL CALLBACK CollectText(HWND window, LPARAM lParam) {
        char cls[32] = {};
        GetClassNameA(window, cls, sizeof cls);
        if (std::string(cls) != "Static") return TRUE;
        char text[2048] = {};
        GetWindowTextA(window, text, sizeof text);
        auto* out = reinterpret_cast<std::string*>(lParam);
        if (text[0]) {
            if (!out->empty()) *out += "\n";
            *out += text;
        }
        return TRUE;
    }

    static std::string WindowText(HWND window) {
        char text[1024] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    // The edit window inside a file dialog's name field (an edit, a combo box, or a combo box
    // inside a ComboBoxEx).
    static HWND FirstEdit(HWND window) {
        char cls[32] = {};
        GetClassNameA(window, cls, sizeof cls);
        if (std::string(cls) == "Edit") return window;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (HWND edit = FirstEdit(child)) return edit;
        return nullptr;
    }
    static HWND FileNameEdit(HWND dialog) {
        HWND field = GetDlgItem(dialog, kFileNameCombo);
        if (!field) field = GetDlgItem(dialog, kFileNameEdit);
        return field ? FirstEdit(field) : nullptr;
    }

    void Tick() {
        if (busy_) return;
        busy_ = true;
        Search search;
        EnumThreadWindows(GetCurrentThreadId(), &DialogDriver::FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found && search.found != lastAnswered_) {
            Answer(search.found);
        } else if (search.found && ++ticksOnAnswered_ > kTicksToClose) {
            // Still there long after its answer (a refused file name, a button it lacks): give up.
            Fail("dialog \"" + WindowText(search.found) + "\" stayed open after its answer");
            ticksOnAnswered_ = 0;
            Press(search.found, IDCANCEL);
        }
        busy_ = false;
    }

    void Answer(HWND dialog) {
        SeenDialog seen{WindowText(dialog), {}, GetWindow(dialog, GW_OWNER)};
        EnumChildWindows(dialog, &DialogDriver::CollectText, reinterpret_cast<LPARAM>(&seen.text));
        seen_.push_back(seen);
        lastAnswered_ = dialog;
        ticksOnAnswered_ = 0;
        if (next_ >= answers_.size()) {
            Fail("unexpected dialog \"" + seen.caption + "\": " + seen.text);
            Press(dialog, IDCANCEL);
            return;
        }
        const DialogAnswer& answer = answers_[next_++];
        if (!answer.fileName.empty()) {
            HWND edit = FileNameEdit(dialog);
            if (!edit) {
                Fail("dialog \"" + seen.caption + "\" has no file name field");
            } else {
                SetWindowTextA(edit, answer.fileName.c_str());
            }
        }
        if (answer.tickReadOnly) {
            HWND box = GetDlgItem(dialog, kReadOnlyBox);
            // A hidden box is no box for the user.
            if (!box || !IsWindowVisible(box)) Fail("dialog \"" + seen.caption + "\" has no read-only box");
            else SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
        }
        Press(dialog, answer.button);
    }

    static void Press(HWND dialog, int button) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    }

    void Fail(const std::string& what) {
        if (!failure_.empty()) failure_ += "; ";
        failure_ += what;
    }

    std::vector<DialogAnswer> answers_;
    size_t next_ = 0;
    std::vector<SeenDialog> seen_;
    std::string failure_;
    HWND lastAnswered_ = nullptr;  // a dialog is answered once, even if it takes a tick to close
    int ticksOnAnswered_ = 0;       // ticks that the answered dialog has stayed open
    static constexpr int kTicksToClose = 150;
    bool busy_ = false;
    UINT_PTR timer_;
};

}  // namespace kestrel::test
