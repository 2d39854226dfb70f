/*
 * Shows system message boxes and translates between the program's enums and the system's flags and
 * button ids. The public functions all go through Box, which makes the call and turns a failure
 * into an exception. MessageDlg and AskBox then pass the id to ResultOf, while ShowMessage drops
 * it.
 */
#include "platform/message_box.h"

#include <windows.h>

#include "platform/api_error.h"
#include "platform/application.h"
#include "platform/dialog_owner.h"
#include "platform/wide_buffer.h"

namespace kestrel::platform {
namespace {

UINT ButtonFlags(DialogButtons buttons) {
    switch (buttons) {
        case DialogButtons::OK: return MB_OK;
        case DialogButtons::OKCancel: return MB_OKCANCEL;
        case DialogButtons::YesNo: return MB_YESNO;
        case DialogButtons::YesNoCancel: return MB_YESNOCANCEL;
        case DialogButtons::RetryCancel: return MB_RETRYCANCEL;
        case DialogButtons::AbortRetryIgnore: return MB_ABORTRETRYIGNORE;
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return MB_OK;
}

UINT IconFlags(DialogType kind) {
    switch (kind) {
        case DialogType::Warning: return MB_ICONWARNING;
        case DialogType::Error: return MB_ICONERROR;
        case DialogType::Information: return MB_ICONINFORMATION;
        case DialogType::Confirmation: return MB_ICONQUESTION;
        case DialogType::Custom: return 0;
    }
    return 0;
}

std::string CaptionOf(DialogType kind) {
    switch (kind) {
        case DialogType::Warning: return "Warning";
        case DialogType::Error: return "Error";
        case DialogType::Information: return "Information";
        case DialogType::Confirmation: return "Confirm";
        // Custom has no caption of its own and leaves the switch to take the application's title.
        case DialogType::Custom: break;
    }
    return Application::Instance().DisplayTitle();
}

DialogResult ResultOf(int id) {
    switch (id) {
        case IDOK: return DialogResult::OK;
        case IDCANCEL: return DialogResult::Cancel;
        case IDABORT: return DialogResult::Abort;
        case IDRETRY: return DialogResult::Retry;
        case IDIGNORE: return DialogResult::Ignore;
        case IDYES: return DialogResult::Yes;
        case IDNO: return DialogResult::No;
    }
    return DialogResult::None;
}

int Box(const std::string& text, const std::string& caption, UINT flags) {
    // Must stay a named local: it then lasts until Box returns or throws, and so spans the whole
    // time the box is open.
    const HeldQuit quit;
    const int id = MessageBoxW(DialogOwner(), WidenMessage(text).c_str(), WidenMessage(caption).c_str(), flags);
    // No button has the id 0; MessageBox returns it only when the box could not be shown.
    if (id == 0) throw LastApiFailure("MessageBox");
    return id;
}

}  // namespace

void ShowMessage(const std::string& text) { Box(text, Application::Instance().DisplayTitle(), MB_OK); }

DialogResult MessageDlg(const std::string& text, DialogType kind, DialogButtons buttons) {
    // Button and icon flags use separate bits, so they combine with an OR: YesNo (0x4) and Warning
    // (0x30) give 0x34, and a click on Yes comes back as IDYES and becomes DialogResult::Yes.
    return ResultOf(Box(text, CaptionOf(kind), ButtonFlags(buttons) | IconFlags(kind)));
}

DialogResult AskBox(const std::string& text, const std::string& caption, DialogButtons buttons) {
    return ResultOf(Box(text, caption, ButtonFlags(buttons)));
}

}  // namespace kestrel::platform
