// The editor program's start, message loop and end.
#pragma once

#include <memory>

#include "demo/about_box.h"
#include "demo/main_form.h"
#include "framework/library.h"

namespace kestrel::demo {

// The program-wide windows the start creates.
struct Program {
    // The framework's resources, made first and freed last.
    std::unique_ptr<Library> Lib;
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TAboutBox> AboutBox;
};

// Program entry up to the message loop: trace log, title, font copy, main window (the about box
// is made when it is first shown).
void StartProgram(Program& program);
// Runs the message loop until the main window closes; returns the program's exit code. By then
// everything the program keeps (the toolbar arrangement, the log) is written.
int RunProgram();

// Copies "comic.ttf" from the current directory into the Windows Fonts folder; the result is
// ignored.
void CopyComicFont();

}  // namespace kestrel::demo
