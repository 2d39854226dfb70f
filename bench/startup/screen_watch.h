// The probe's view of the X display: every top-level window made, named, mapped and unmapped,
// and every area drawn on the screen (the damage extension on the root window reports drawing
// into any window), each with the time the probe received it. It also types keys and clicks
// into the display through XTEST, as a user's keyboard and mouse would.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace startup {

using Clock = std::chrono::steady_clock;

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool Intersects(const Box& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
};

// One thing the probe saw, in the order the server reported it.
struct ScreenEvent {
    enum class Kind { Damage, Map, Unmap, Destroy };
    Kind kind;
    Clock::time_point time;  // when the probe read it
    Window window;           // 0 for damage
    Box box;                 // damage: the area drawn (screen coordinates); map: the window
    std::string name;        // map: the window's name
};

class ScreenWatch {
public:
    // Connects to `displayName` (null: $DISPLAY). Throws std::runtime_error when the display or
    // the damage or XTEST extension is missing.
    explicit ScreenWatch(const char* displayName);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Starts a new record of events (forgetting the last one).
    void StartRecording();
    const std::vector<ScreenEvent>& Events() const { return events_; }
    // The time of the last damage read, or of StartRecording when there was none since.
    Clock::time_point LastDamage() const { return lastDamage_; }

    // Reads events until `done()` or the deadline; also wakes when `otherFd` is readable, so
    // that `done` can look at it. Returns done().
    bool WaitUntil(Clock::time_point deadline, const std::function<bool()>& done, int otherFd = -1);
    // Waits until nothing has been drawn for `quiet`; false at the deadline.
    bool WaitQuiet(Clock::duration quiet, Clock::time_point deadline);

    // The mapped top-level window named exactly `name`, or 0.
    Window MappedWindow(const std::string& name) const;
    Box Geometry(Window window) const;

    // Gives the input focus to `window`, as a window manager would.
    void Focus(Window window);
    void Key(KeySym key, bool press);
    void Click(int x, int y);
    // Waits until the server has carried out every request sent so far.
    void Sync();

private:
    void Handle(const XEvent& event, Clock::time_point now);
    void Track(Window window);
    std::string FetchName(Window window) const;

    Display* display_;
    Window root_;
    int damageEventBase_ = 0;
    Damage damage_ = 0;
    struct Tracked {
        std::string name;
        bool mapped = false;
    };
    std::map<Window, Tracked> windows_;  // children of the root window
    std::vector<ScreenEvent> events_;
    Clock::time_point lastDamage_;
};

}  // namespace startup
