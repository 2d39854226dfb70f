// A timer component: raises OnTimer every Interval milliseconds while Enabled. The ticks come as
// WM_TIMER to one hidden message-only window of the program, which finds the timer by its id;
// a timer that was stopped or freed is no longer found, so stopping or freeing a timer inside
// its own OnTimer is safe.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/component.h"

namespace kestrel::platform {

class Timer : public Component {
public:
    explicit Timer(Component* owner);
    // A timer that does not run until it is enabled: no system timer is set (and killed again)
    // meanwhile, a trip to the window server each under Wine.
    Timer(Component* owner, bool enabled);
    ~Timer() override;

    UINT Interval() const { return interval_; }
    // Milliseconds; 0 stops the ticks until a positive interval is set.
    void SetInterval(UINT milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Stops and starts again: the next tick comes a whole Interval from now.
    void Restart() {
        SetEnabled(false);
        SetEnabled(true);
    }
    // True while the system timer runs (Enabled with a positive interval).
    bool Running() const { return running_; }

    std::function<void()> OnTimer;

private:
    friend class TimerWindow;
    void Update();
    void Tick();

    UINT interval_ = 1000;
    bool enabled_ = true;
    bool running_ = false;
    UINT_PTR id_;  // unique for the program's life, never reused
};

}  // namespace kestrel::platform
