// Message boxes of the program, owned by the active form.
#pragma once

#include <string>

namespace kestrel::platform {

enum class DialogType { Warning, Error, Information, Confirmation, Custom };
enum class DialogButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class DialogResult { None, OK, Cancel, Abort, Retry, Ignore, Yes, No };

// A plain box with the application's title as its caption and an OK button.
void ShowMessage(const std::string& text);

// A box with the icon of `kind`, captioned after it ("Warning", "Error", "Information",
// "Confirm"; the application's title for Custom), with `buttons`; returns the button chosen
// (Cancel when the box is closed by Escape or its close box where it has a Cancel button).
DialogResult MessageDlg(const std::string& text, DialogType kind, DialogButtons buttons);
// A plain box (no icon) with its own caption and `buttons`.
DialogResult AskBox(const std::string& text, const std::string& caption, DialogButtons buttons);

}  // namespace kestrel::platform
