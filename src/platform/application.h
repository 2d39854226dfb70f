// The application object: message loop, main form, title, the hint text and the application's
// hint, activate and deactivate events, and the one place where callback errors are reported.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace kestrel::platform {

class Form;

// An event handler that gets the object that raised it.
using NotifyEvent = std::function<void(void* sender)>;

class Application {
public:
    static Application& Instance();

    std::string Title;
    // The caption of the program's message boxes: Title, or the program's file name without its
    // extension while Title is empty.
    std::string DisplayTitle() const;
    Form* MainForm = nullptr;  // the first form created with MakeMain, not owned
    HINSTANCE Module = GetModuleHandleW(nullptr);

    NotifyEvent OnHint;
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;

    const std::string& Hint() const { return hint_; }
    // Sets the current hint text and raises OnHint.
    void SetHint(const std::string& text);
    bool Active() const { return active_; }

    // Runs the message loop until the main form closes (or Terminate); returns the exit code.
    int Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Dispatches the messages waiting now, then returns.
    void ProcessMessages();

    // Reports an error that escaped a callback, in the platform's standard error box.
    void HandleException(const std::exception* error);
    // Tests replace the error box with their own handler.
    std::function<void(const std::string&)> OnException;

    // WM_ACTIVATEAPP from any top-level window of the program.
    void ActivateApp(bool active);
    // True while a window of the calling thread is the foreground window: only then may the
    // focus move, since moving it into an inactive program makes that program active again.
    static bool ThreadInForeground() {
        return GetWindowThreadProcessId(GetForegroundWindow(), nullptr) == GetCurrentThreadId();
    }

private:
    bool PreTranslate(MSG& msg);
    // Sets the hint text to that of the control under the pointer when it changes.
    void TrackHint(HWND window, POINT screen);

    std::string hint_;
    bool active_ = false;
    bool terminated_ = false;
};

// Holds back a quit message that is waiting (the program is ending) for its lifetime, and posts
// it again at the end: a modal loop run meanwhile (a message box, say one about a failure while
// the program closes) would otherwise end the moment it opened, its message unseen.
class HeldQuit {
public:
    HeldQuit();
    ~HeldQuit();
    HeldQuit(const HeldQuit&) = delete;
    HeldQuit& operator=(const HeldQuit&) = delete;

private:
    bool held_ = false;
    int exitCode_ = 0;
};

}  // namespace kestrel::platform
