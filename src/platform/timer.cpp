/*
 * Decides when each Timer's system timer runs and carries WM_TIMER back to its handler.
 * Constructors and setters change enabled_ or interval_ and then call Update, which starts or
 * stops the system timer only when the wanted state differs from running_. A tick goes from
 * WindowProc through Dispatch, which looks up the id, to Tick and OnTimer. SetTimer needs the
 * thread that owns the window, so timers belong to the thread that made the first one.
 */
#include "platform/timer.h"

#include <map>

#include "platform/api_error.h"
#include "platform/application.h"
#include "platform/handles.h"

namespace kestrel::platform {

// The hidden window that receives the ticks of every timer, with the map from timer id to the
// running timer. Made on first use; lives until the program ends.
class TimerWindow {
public:
    static TimerWindow& Instance() {
        static TimerWindow window;
        return window;
    }

    // Counting starts at 1, so no timer gets the id 0.
    UINT_PTR NewId() { return ++lastId_; }

    void Start(Timer& timer) {
        // The map is filled only after SetTimer succeeds: a failure throws with no entry left
        // behind, and Update has not yet set running_.
        if (!SetTimer(window_.get(), timer.id_, timer.interval_, nullptr)) throw LastApiFailure("SetTimer");
        running_[timer.id_] = &timer;
    }

    void Stop(Timer& timer) {
        // KillTimer does not remove a WM_TIMER already in the queue; with the entry gone, Dispatch
        // drops that late tick.
        running_.erase(timer.id_);
        KillTimer(window_.get(), timer.id_);
    }

private:
    TimerWindow() {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &TimerWindow::WindowProc;
        wc.hInstance = Application::Instance().Module;
        wc.lpszClassName = L"KestrelTimerWindow";
        // If an earlier construction registered the class but failed to make the window, the next
        // Instance() call constructs again and finds the class already there.
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            throw LastApiFailure("RegisterClassEx", "KestrelTimerWindow");
        window_.reset(CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                                      nullptr));
        if (!window_) throw LastApiFailure("CreateWindowEx", "KestrelTimerWindow");
    }

    // The one exception boundary of every timer handler.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // CreateWindowExW sends messages here while the constructor still runs, so they must not
        // reach Instance(), whose static is not finished yet.
        if (message != WM_TIMER) return DefWindowProcW(window, message, wParam, lParam);
        try {
            Instance().Dispatch(static_cast<UINT_PTR>(wParam));
        } catch (const std::exception& e) {
            Application::Instance().HandleException(&e);
        } catch (...) {
            Application::Instance().HandleException(nullptr);
        }
        return 0;
    }

    void Dispatch(UINT_PTR id) {
        auto it = running_.find(id);
        if (it != running_.end()) it->second->Tick();
    }

    WindowHandle window_;
    std::map<UINT_PTR, Timer*> running_;  // not owned
    UINT_PTR lastId_ = 0;
};

Timer::Timer(Component* owner) : Component(owner), id_(TimerWindow::Instance().NewId()) { Update(); }

Timer::Timer(Component* owner, bool enabled) : Component(owner), id_(TimerWindow::Instance().NewId()) {
    enabled_ = enabled;
    Update();
}

Timer::~Timer() {
    if (running_) TimerWindow::Instance().Stop(*this);
}

void Timer::SetInterval(UINT milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    // Stopping first makes Update see a difference: going from 1000 to 250 starts anew at 250,
    // while going to 0 leaves the timer stopped.
    if (running_) {
        TimerWindow::Instance().Stop(*this);
        running_ = false;
    }
    Update();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void Timer::Update() {
    const bool wanted = enabled_ && interval_ > 0;
    if (wanted == running_) return;
    if (wanted) {
        TimerWindow::Instance().Start(*this);
    } else {
        TimerWindow::Instance().Stop(*this);
    }
    running_ = wanted;
}

void Timer::Tick() {
    // A copy, so that the handler may free this timer (and with it OnTimer) while it runs.
    const std::function<void()> handler = OnTimer;
    // The handler may have freed this timer, so no member may be touched after the call.
    if (handler) handler();
}

}  // namespace kestrel::platform
