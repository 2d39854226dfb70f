/*
 * Watches an X display from outside the programs on it: it records damage to the screen and the
 * mapping, unmapping and destruction of top-level windows, and sends key presses and clicks.
 * Events are read only in WaitUntil, which hands them to Handle; between waits the recorded events
 * and the window table stand still. Each time is therefore the moment the probe took the event
 * from the queue, not the server's own time. WaitQuiet is built on WaitUntil and on the time of
 * the last damage.
 */
#include "screen_watch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace startup {

namespace {

// Windows come and go while the probe looks at them: a request about one that is gone fails
// with BadWindow, which is expected and must not end the probe (Xlib's default handler would).
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The longest the probe sleeps without looking at the clock: waits for quiet end on time, not
// on the next event.
constexpr auto kClockCheck = std::chrono::milliseconds(5);

}  // namespace

// The destructor does not run when a constructor throws, so each failure after the display is
// opened closes it by hand. The error handler set here holds for the whole process, not just this
// connection.
ScreenWatch::ScreenWatch(const char* displayName) : display_(XOpenDisplay(displayName)) {
    if (!display_) throw std::runtime_error("cannot open the X display");
    XSetErrorHandler(&IgnoreErrors);
    root_ = DefaultRootWindow(display_);
    int damageError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display_, &damageEventBase_, &damageError) ||
        !XDamageQueryVersion(display_, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X server has no damage extension");
    }
    int testEvent = 0, testError = 0;
    if (!XTestQueryExtension(display_, &testEvent, &testError, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X server has no XTEST extension");
    }
    // Asked for before the tree is read, so that a window made in between is not missed. It may
    // then turn up both in the tree and as a CreateNotify, which Track handles by reusing its
    // entry.
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // Raw rectangles are reported for each drawing operation without the damage having to be
    // subtracted first.
    damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) Track(children[i]);
        if (children) XFree(children);
    }
    // Waits until the server has handled the requests above; False keeps the events that came
    // meanwhile in the queue.
    XSync(display_, False);
    lastDamage_ = Clock::now();
}

ScreenWatch::~ScreenWatch() {
    XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

// Only the events are dropped. The window table stays, so MappedWindow still finds windows mapped
// earlier.
void ScreenWatch::StartRecording() {
    events_.clear();
    lastDamage_ = Clock::now();
}

// Queued events are handled first, then the condition is tested, then the deadline. A condition
// that holds thus wins over a deadline already past, and even such a call handles what is waiting.
bool ScreenWatch::WaitUntil(Clock::time_point deadline, const std::function<bool()>& done, int otherFd) {
    for (;;) {
        // Xlib may already have read events from the socket into its own queue, where poll would
        // not see them. XPending also sends off any buffered requests.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            Handle(event, Clock::now());
        }
        if (done()) return true;
        const auto now = Clock::now();
        if (now >= deadline) return false;
        const auto wait = std::min<Clock::duration>(deadline - now, kClockCheck);
        pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {otherFd, POLLIN, 0}};
        // Rounded up, because 0.4 ms cut down to 0 would make the loop spin until the deadline.
        // With 40 ms left the sleep is 5 ms, with 3 ms left it is 3.
        const int timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
        // A negative otherFd is left out by the count. The result is not needed: whatever ended
        // the sleep, the loop looks at everything again.
        poll(fds, otherFd >= 0 ? 2 : 1, timeout);
    }
}

// Quiet counts from the later of this call and the last damage. For 50 ms of quiet asked at 1000
// with damage at 990, the wait ends at about 1050; new damage at 1030 moves that to 1080.
bool ScreenWatch::WaitQuiet(Clock::duration quiet, Clock::time_point deadline) {
    const auto start = Clock::now();
    return WaitUntil(deadline, [&] { return Clock::now() - std::max(start, lastDamage_) >= quiet; });
}

Window ScreenWatch::MappedWindow(const std::string& name) const {
    for (const auto& [window, tracked] : windows_)
        if (tracked.mapped && tracked.name == name) return window;
    return 0;
}

// For a top-level window the position is relative to the root, so it is in screen coordinates. A
// window already gone gives an empty box.
Box ScreenWatch::Geometry(Window window) const {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return {};
    return {attributes.x, attributes.y, attributes.width, attributes.height};
}

void ScreenWatch::Focus(Window window) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XFlush(display_);
}

// Sends one key event without modifiers: the caller sends the release, and any Shift, as calls of
// their own.
void ScreenWatch::Key(KeySym key, bool press) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), press ? True : False, CurrentTime);
    XFlush(display_);
}

void ScreenWatch::Click(int x, int y) {
    // Screen -1 means the one the pointer is on. The move goes first so that the button events
    // land at x, y.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void ScreenWatch::Sync() { XSync(display_, False); }

void ScreenWatch::Handle(const XEvent& event, Clock::time_point now) {
    // The server assigns the number of this event at run time, so it cannot be a case of the
    // switch below.
    if (event.type == damageEventBase_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const Box box{damage.area.x, damage.area.y, damage.area.width, damage.area.height};
        events_.push_back({ScreenEvent::Kind::Damage, now, 0, box, {}});
        lastDamage_ = now;
        return;
    }
    switch (event.type) {
        case CreateNotify:
            // Only children of the root are tracked; events of other windows find no entry and are
            // skipped.
            if (event.xcreatewindow.parent == root_) Track(event.xcreatewindow.window);
            break;
        case MapNotify: {
            const Window window = event.xmap.window;
            auto found = windows_.find(window);
            if (found == windows_.end()) break;
            found->second.mapped = true;
            // A window is often created before it is named, so an empty name is read again when
            // the window appears.
            if (found->second.name.empty()) found->second.name = FetchName(window);
            events_.push_back({ScreenEvent::Kind::Map, now, window, Geometry(window), found->second.name});
            break;
        }
        case UnmapNotify: {
            auto found = windows_.find(event.xunmap.window);
            if (found == windows_.end()) break;
            found->second.mapped = false;
            events_.push_back({ScreenEvent::Kind::Unmap, now, event.xunmap.window, {}, found->second.name});
            break;
        }
        case DestroyNotify: {
            auto found = windows_.find(event.xdestroywindow.window);
            if (found == windows_.end()) break;
            // Recorded before the erase, which ends the life of the entry whose name it copies.
            events_.push_back({ScreenEvent::Kind::Destroy, now, found->first, {}, found->second.name});
            windows_.erase(found);
            break;
        }
        case PropertyNotify: {
            auto found = windows_.find(event.xproperty.window);
            if (found != windows_.end() && event.xproperty.atom == XA_WM_NAME)
                found->second.name = FetchName(found->first);
            break;
        }
        default: break;
    }
}

void ScreenWatch::Track(Window window) {
    // Selected before the name is read: a name set in between still sends its notice.
    XSelectInput(display_, window, PropertyChangeMask);
    Tracked& tracked = windows_[window];
    tracked.name = FetchName(window);
    XWindowAttributes attributes{};
    // A window can already be mapped by the time its creation is handled, so the state is asked
    // for. If it is gone by then, the entry's mapped flag is left as it was.
    if (XGetWindowAttributes(display_, window, &attributes)) tracked.mapped = attributes.map_state != IsUnmapped;
}

// Gives an empty string for a window that has no WM_NAME or no longer exists. The text belongs to
// Xlib and is freed after copying.
std::string ScreenWatch::FetchName(Window window) const {
    char* name = nullptr;
    std::string result;
    if (XFetchName(display_, window, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

}  // namespace startup
