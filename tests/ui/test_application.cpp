// The application object: the hint event, and errors in handlers reaching HandleException at
// the callback boundary, never unwinding through the system's frames into the test.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/label.h"
#include "platform/panel.h"
#include "platform/rich_edit.h"
#include "platform/timer.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

// Checks the process-wide Application object along three paths: a hint change reaching OnHint, an
// exception from a control's handler arriving as reported text, and the error box that appears
// when no OnException is set. Hint and error state outlive a single step, so the tests set or
// clear what they depend on before they act. ThrowingHandlers runs a table of callback sources
// against a table of thrown kinds, all on one form. The last test needs a second thread, because
// the box blocks the thread that raised the error.
class ApplicationTest : public UiTest {};

TEST_F(ApplicationTest, SetHintRaisesOnHintWithTheNewText) {
    std::vector<std::string> hints;
    Application::Instance().OnHint = [&](void* sender) {
        EXPECT_EQ(sender, &Application::Instance());
        // Read back from the object, so the new text has to be stored before the event is raised.
        hints.push_back(Application::Instance().Hint());
    };
    Application::Instance().SetHint("Bold|Makes the selection bold");
    // Clearing the hint must raise the event too, or a display of it would keep the old text.
    Application::Instance().SetHint("");
    const std::vector<std::string> expected{"Bold|Makes the selection bold", ""};
    EXPECT_EQ(hints, expected);
}

TEST_F(ApplicationTest, WithoutOnHintTheHintIsStillKept) {
    Application::Instance().OnHint = nullptr;
    Application::Instance().SetHint("kept");
    EXPECT_EQ(Application::Instance().Hint(), "kept");
}

TEST_F(ApplicationTest, PointerOverAControlSetsItsHint) {
    TestForm form;
    auto& withHint = form.Create<Panel>(&form);
    withHint.Hint = "Panel hint";
    withHint.SetBounds(0, 0, 100, 100);
    auto& inner = form.Create<Panel>(&withHint);  // no hint of its own: the parent's counts
    inner.SetBounds(10, 10, 20, 20);
    auto& plain = form.Create<Panel>(&form);
    plain.SetBounds(200, 0, 100, 100);
    form.FinishCreate();
    std::vector<std::string> hints;
    Application::Instance().OnHint = [&](void*) { hints.push_back(Application::Instance().Hint()); };
    Application::Instance().SetHint("");
    // Drops the event that the reset to an empty hint may have raised, so that only the moves are
    // recorded.
    hints.clear();
    const struct {
        Control* over;
        const char* expected;
    } moves[] = {{&withHint, "Panel hint"}, {&inner, "Panel hint"}, {&plain, ""}, {&withHint, "Panel hint"}};
    std::vector<std::string> expected;
    for (const auto& m : moves) {
        // Posted, so it goes through the queue that ProcessMessages empties. The point is in each
        // control's own client coordinates and lies inside even the 20 by 20 inner panel.
        PostMessageA(m.over->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        Application::Instance().ProcessMessages();
        EXPECT_EQ(Application::Instance().Hint(), m.expected);
        // Adds an entry only where the hint differs from the one before: the four moves give
        // "Panel hint", "" and "Panel hint", as going from the outer panel to the inner one
        // changes nothing.
        if (expected.empty() || expected.back() != m.expected) expected.push_back(m.expected);
    }
    EXPECT_EQ(hints, expected);  // raised on changes only
}

// A form with one of each kind of callback source; each case makes one handler throw, drives
// the real message path and expects the error at HandleException, not in the test.
class ThrowingHandlers : public ApplicationTest {
public:  // the cases' lambdas reach the parts through the fixture
    ThrowingHandlers() {
        // Lets the form see keys meant for the edit, which the key preview case relies on.
        form.KeyPreview = true;
        panel.SetAlign(Align::Top);
        panel.SetBounds(0, 0, 10, 30);
        label.SetBounds(5, 5, 40, 12);
        edit.SetAlign(Align::Client);
        form.Handle();
        ShowWithoutActivating(form);
    }

    // Must stay the first member: the references below are initialised in declaration order by
    // calls on it.
    TestForm form{300, 200};
    Panel& panel = form.Create<Panel>(&form);
    Label& label = form.Create<Label>(&panel);
    RichEdit& edit = form.Create<RichEdit>(&form);
    Timer& timer = form.Create<Timer>();
    std::vector<std::string>& reported = errors;
};

TEST_F(ThrowingHandlers, ReachHandleException) {
    struct Case {
        const char* name;
        std::function<void(ThrowingHandlers&, std::function<void()>)> install;  // sets the handler
        std::function<void(ThrowingHandlers&)> trigger;                      // drives the message path
    };
    const Case cases[] = {
        {"label mouse down (own window class)",
         [](ThrowingHandlers& t, std::function<void()> h) {
             // The handler is captured by copy, since it runs after install has returned and its
             // parameter is gone.
             t.label.OnMouseDown = [h](MouseButton, int, int) { h(); };
         },
         [](ThrowingHandlers& t) { SendMessageA(t.label.Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1)); }},
        {"panel resize", [](ThrowingHandlers& t, std::function<void()> h) { t.panel.OnResize = h; },
         [](ThrowingHandlers& t) { t.form.SetBounds(50, 50, t.form.Width() + 10, 220); }},
        {"rich edit selection change (notification through the parent)",
         [](ThrowingHandlers& t, std::function<void()> h) { t.edit.OnSelectionChange = h; },
         [](ThrowingHandlers& t) {
             t.edit.SetText("abc");
             t.edit.SetSelStart(2);
         }},
        {"rich edit mouse up (message filter)",
         [](ThrowingHandlers& t, std::function<void()> h) {
             t.edit.OnMouseUp = [h](MouseButton, int, int) { h(); };
         },
         [](ThrowingHandlers& t) {
             SendMessageA(t.edit.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
             SendMessageA(t.edit.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
         }},
        {"timer", [](ThrowingHandlers& t, std::function<void()> h) { t.timer.OnTimer = h; },
         [](ThrowingHandlers& t) {
             t.timer.SetInterval(10);
             t.timer.SetEnabled(true);
             // Ticks arrive only while messages are pumped. The wait ends at the first reported
             // error or after 3 seconds, and the timer is then stopped so that later cases get no
             // errors from it.
             PumpUntil([&] { return !t.reported.empty(); }, 3000);
             t.timer.SetEnabled(false);
         }},
        {"key preview (message loop)",
         [](ThrowingHandlers& t, std::function<void()> h) { t.form.OnKeyDown = [h](WPARAM, bool&) { h(); }; },
         [](ThrowingHandlers& t) {
             // Posted to the edit although the handler is the form's: a sent message would go
             // straight to the window procedure and bypass the message loop, where the preview
             // happens.
             PostMessageA(t.edit.Handle(), WM_KEYDOWN, 'Q', 1);
             PumpFor(50);
         }},
    };
    struct Thrown {
        const char* name;
        std::function<void()> raise;
        std::string reported;
    };
    // The second kind is no std::exception and carries no message, so a fixed text is expected for
    // it.
    const Thrown kinds[] = {
        {"std::runtime_error", [] { throw std::runtime_error("handler failed"); }, "handler failed"},
        {"something else", [] { throw 42; }, "Unknown error"},
    };
    for (const Case& c : cases) {
        for (const Thrown& k : kinds) {
            SCOPED_TRACE(std::string(c.name) + ", " + k.name);
            int calls = 0;
            c.install(*this, [&calls, &k] {
                ++calls;
                k.raise();
            });
            errors.clear();
            EXPECT_NO_THROW(c.trigger(*this));
            // One trigger may raise its event more than once, so only a minimum is required and
            // the first error is compared.
            EXPECT_GE(calls, 1);
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors.front(), k.reported);
            // The throwing handler refers to this round's local counter, so it is replaced before
            // that goes out of scope; a later resize or selection change would otherwise call it.
            c.install(*this, [] {});
            errors.clear();
        }
    }
    // Every window is still alive and answering.
    EXPECT_TRUE(IsWindow(label.Handle()));
    edit.SetText("still works");
    EXPECT_EQ(edit.Text(), "still works");
}

// Window enumeration callback that stores the first visible window of the system's dialog class
// and stops there. Without a match the caller's handle is left untouched, so it must start as
// null.
BOOL CALLBACK FindMessageBox(HWND w, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}

// The error box of an exception that escaped a handler has a caption: the title, or the program's
// name while the program has set none. A watcher reads the box's caption and closes it.
TEST_F(ApplicationTest, TheErrorBoxOfAHandlersExceptionHasACaption) {
    struct Case {
        const char* title;
        std::string caption;
    };
    const Case cases[] = {{"Kestrel Tests", "Kestrel Tests"}, {"", "platform_tests"}};
    Application& app = Application::Instance();
    const std::string savedTitle = app.Title;
    const auto savedHandler = app.OnException;
    // With no handler installed, HandleException shows its own box.
    app.OnException = nullptr;
    for (const Case& c : cases) {
        app.Title = c.title;
        std::string caption = "(no box)";
        // Taken here because the box belongs to this thread; inside the watcher the call would
        // give the watcher's own id.
        const DWORD thread = GetCurrentThreadId();
        std::thread watcher([&caption, thread] {
            // Looks up to 200 times, 25 ms apart, so for about 5 seconds. If no box turns up, the
            // caption stays "(no box)" and the comparison fails.
            for (int i = 0; i < 200; ++i) {
                HWND box = nullptr;
                EnumThreadWindows(thread, FindMessageBox, reinterpret_cast<LPARAM>(&box));
                if (box) {
                    char text[128] = {};
                    GetWindowTextA(box, text, sizeof text);
                    caption = text;
                    // Acts as a press of OK, which ends the box's modal loop and lets
                    // HandleException return.
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                    return;
                }
                Sleep(25);
            }
        });
        const std::runtime_error error("Cannot replace file \"x\". Access denied.");
        app.HandleException(&error);
        // The watcher writes the caption without a lock, so it must have finished before the
        // caption is read.
        watcher.join();
        EXPECT_EQ(caption, c.caption) << "title \"" << c.title << "\"";
    }
    app.Title = savedTitle;
    app.OnException = savedHandler;
}

}  // namespace
}  // namespace kestrel::test
