// Shared by the UI tests: a fixture that catches every error the platform reports (so no error
// box ever blocks a run), message pumping with a deadline, rendering a control into a bitmap of
// the test's own, and temporary files.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/gdi.h"
#include "platform/handles.h"
#include "platform/painted_control.h"

namespace kestrel::test {

using platform::Application;

// Dispatches this thread's messages until `done` holds or `timeoutMs` passed; true when it held.
template <typename Predicate>
bool PumpUntil(Predicate done, DWORD timeoutMs = 5000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() > deadline) return false;
        Application::Instance().ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

// Dispatches messages for `ms` milliseconds (to show that something does NOT happen).
inline void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Instance().OnException = [this](const std::string& text) { errors.push_back(text); };
    }
    void TearDown() override {
        Application::Instance().OnException = nullptr;
        Application::Instance().OnHint = nullptr;
        EXPECT_TRUE(errors.empty()) << "unexpected error reported: " << errors.front();
    }

    std::vector<std::string> errors;  // what reached Application::HandleException
};

// A form at a fixed place and size with its window created.
class TestForm : public platform::Form {
public:
    explicit TestForm(int clientWidth = 400, int clientHeight = 300) : Form(nullptr) {
        Border = platform::BorderStyle::None;  // window size == client size
        SetBounds(50, 50, clientWidth, clientHeight);
    }
};

// The pixels of a window's client area, top-down, as COLORREFs: as its Paint draws it through
// WM_PRINTCLIENT, or (Source::Screen) as the screen shows it, copied with BitBlt from the window's
// own DC.
class Rendering {
public:
    enum class Source { PrintClient, Screen };
    explicit Rendering(HWND window, Source source = Source::PrintClient) {
        RECT r;
        GetClientRect(window, &r);
        width = r.right;
        height = r.bottom;
        void* bits = nullptr;
        std::optional<platform::WindowDC> screen;
        if (source == Source::Screen) screen.emplace(window);
        platform::MemoryDC dc(screen ? screen->get() : nullptr);
        platform::Bitmap bitmap = platform::CreateDib32(dc.get(), width, height, &bits);
        if (!bitmap || !bits) return;
        platform::SelectGuard select(dc.get(), bitmap.get());
        if (screen)
            BitBlt(dc.get(), 0, 0, width, height, screen->get(), 0, 0, SRCCOPY);
        else
            SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
        GdiFlush();
        const auto* p = static_cast<const DWORD*>(bits);
        pixels.assign(p, p + static_cast<size_t>(width) * height);
    }
    // As RGB() gives it.
    COLORREF At(int x, int y) const {
        const DWORD v = pixels.at(static_cast<size_t>(y) * width + x);
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += At(x, y) == colour;
        return n;
    }

    int width = 0, height = 0;
    std::vector<DWORD> pixels;
};

// A path in the temporary folder, unique to this process, removed when the object goes.
class TempFile {
public:
    explicit TempFile(const std::string& name) {
        char dir[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, dir);
        path = std::string(dir) + "kestrel_ui_" + std::to_string(GetCurrentProcessId()) + "_" + name;
        DeleteFileA(path.c_str());
    }
    ~TempFile() { DeleteFileA(path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string Contents() const {
        std::string data;
        platform::FileHandle f(
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        if (!f) return data;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(f.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) data.append(buffer, got);
        return data;
    }
    void Write(const std::string& data) const {
        platform::FileHandle f(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        if (f) WriteFile(f.get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    }
    bool Exists() const { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::string path;
};

// Shows a form without activating it. Wine waits up to two seconds for the (absent) window
// manager whenever an activated window is hidden again, so tests activate only when they must.
inline void ShowWithoutActivating(platform::Control& form) { ShowWindow(form.Handle(), SW_SHOWNA); }

inline RECT WindowRectInParent(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// The lParam of a mouse message at a client point.
inline LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// Dispatches what is waiting: the system's own mouse moves after a cursor jump, timers due.
inline void SettleInput() {
    for (int i = 0; i < 3; ++i) {
        Application::Instance().ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
    Application::Instance().ProcessMessages();
}

// A key going down or up through the system's input queue, where the thread's keyboard hook and
// the focused window see it as they see a user's key.
inline void SendKey(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Mouse input through the system's input queue, as a user's hand makes it: it reaches the
// window that holds the capture or lies under the pointer, with the system's own ordering of
// presses, releases and moves. `flags` are MOUSEEVENTF_ values; a move goes to a screen point.
inline void SendMouse(DWORD flags, POINT screen = POINT{0, 0}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE) {
        input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        // Absolute coordinates run from 0 to 65535 over the screen; the +1 keeps the rounding on
        // the intended pixel.
        input.mi.dx = static_cast<LONG>(screen.x * 65536LL / GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = static_cast<LONG>(screen.y * 65536LL / GetSystemMetrics(SM_CYSCREEN)) + 1;
    }
    SendInput(1, &input, sizeof input);
}
// The pointer moved to a screen point, and the messages it causes handled.
inline void RealMove(POINT screen) {
    SendMouse(MOUSEEVENTF_MOVE, screen);
    SettleInput();
}
// The pointer moved in even steps from one screen point to another, as a hand glides it.
inline void RealGlide(POINT from, POINT to, int steps = 12) {
    for (int i = 1; i <= steps; ++i)
        RealMove(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
}
// A left click where the pointer is: press and release queued together, as a quick click
// reaches a busy program, or handled one after the other.
inline void RealClick(bool quick = false) {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    if (!quick) SettleInput();
    SendMouse(MOUSEEVENTF_LEFTUP);
    SettleInput();
}

// Steps carried out one per tick of a thread timer, so that they run inside a modal loop that
// dispatches timers (as the drag loop does) in the order a user's hand makes them.
class InputScript {
public:
    explicit InputScript(std::vector<std::function<void()>> steps)
        : steps_(std::move(steps)), timer_(SetTimer(nullptr, 0, 30, &InputScript::OnTick)) {
        Scripts()[timer_] = this;
    }
    ~InputScript() {
        KillTimer(nullptr, timer_);
        Scripts().erase(timer_);
    }
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;
    bool Done() const { return next_ == steps_.size(); }

private:
    static std::map<UINT_PTR, InputScript*>& Scripts() {
        static std::map<UINT_PTR, InputScript*> scripts;
        return scripts;
    }
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD) {
        auto it = Scripts().find(id);
        if (it == Scripts().end() || it->second->Done()) return;
        InputScript& s = *it->second;
        s.steps_[s.next_++]();
    }
    std::vector<std::function<void()>> steps_;
    UINT_PTR timer_;
    size_t next_ = 0;
};


}  // namespace kestrel::test
