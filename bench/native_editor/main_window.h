// The plain editor's main window: a menu bar from the resources, the command rebar, a rich edit
// filling the client area and a status bar. Closing it (Alt+F4, File/Exit) ends the program.
#pragma once

#include <windows.h>

#include <memory>

#include "command_bars.h"
#include "handles.h"

namespace plain_editor {

class MainWindow {
public:
    static constexpr int kWidth = 457;
    static constexpr int kHeight = 339;

    MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Makes the window and its children centred on the screen, and shows it.
    bool Create(int show);
    HWND Handle() const { return window_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnCommand(int id);
    void Layout();
    void ShowTextFormat();

    Library richEdit_;                   // riched20.dll, loaded before the control is made
    Font font_;                          // the window's font, given to every child
    HWND window_ = nullptr;              // destroyed by the system on close
    std::unique_ptr<CommandBars> bars_;  // made at WM_CREATE
    HWND edit_ = nullptr;
    HWND status_ = nullptr;
};

}  // namespace plain_editor
