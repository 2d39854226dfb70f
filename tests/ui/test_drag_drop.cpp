// Drag and drop of controls: the targets' questions and answers, the drop, the cursors, and the
// ways a drag ends (release over a target that takes it, over one that does not, Escape, a click
// that never became a drag), driven by real input queued while the drag runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/drag_drop.h"
#include "platform/panel.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

struct Event {
    std::string what;  // "enter", "move", "leave", "drop"
    std::string target;
    POINT at;
    HCURSOR cursor;  // the cursor when the event came
};

class DragDropTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.SetBounds(100, 100, 400, 200);
        Place(source, "source", 10);
        Place(taker, "taker", 140);
        Place(refuser, "refuser", 270);
        taker.OnDragDrop = [this](Control& s, int x, int y) {
            EXPECT_EQ(&s, &source);
            events.push_back({"drop", "taker", POINT{x, y}, GetCursor()});
        };
        ShowWithoutActivating(form);
        SetForegroundWindow(form.Handle());
        SettleInput();
    }
    void TearDown() override {
        SendMouse(MOUSEEVENTF_LEFTUP);
        SettleInput();
        UiTest::TearDown();
    }
    // A panel 120 x 120 at (left, 10) that records what the drag asks it; the taker takes the
    // source in its left half only.
    void Place(Panel& panel, const std::string& name, int left) {
        panel.SetBounds(left, 10, 120, 120);
        panel.OnDragOver = [this, name, &panel](Control& s, int x, int y, DragState state, bool& accept) {
            EXPECT_EQ(&s, &source);
            static const char* const kStates[] = {"enter", "leave", "move"};
            events.push_back({kStates[static_cast<int>(state)], name, POINT{x, y}, GetCursor()});
            accept = &panel == &taker && x < 60;
        };
    }
    POINT Screen(Control& c, int x, int y) {
        POINT p{x, y};
        ClientToScreen(c.Handle(), &p);
        return p;
    }
    // Presses the left button over the source, then runs the drag while the script plays.
    DragResult Drag(bool immediate, std::vector<std::function<void()>> steps) {
        RealMove(Screen(source, 60, 60));
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SettleInput();
        InputScript script(std::move(steps));
        const DragResult result = BeginDrag(source, immediate);
        EXPECT_TRUE(script.Done() || result != DragResult::Dropped);
        return result;
    }
    std::function<void()> MoveTo(Control& c, int x, int y) {
        return [this, &c, x, y] { SendMouse(MOUSEEVENTF_MOVE, Screen(c, x, y)); };
    }
    static std::function<void()> Release() {
        return [] { SendMouse(MOUSEEVENTF_LEFTUP); };
    }
    std::vector<std::string> Trail() const {
        std::vector<std::string> trail;
        for (const Event& e : events)
            if (trail.empty() || trail.back() != e.what + " " + e.target) trail.push_back(e.what + " " + e.target);
        return trail;
    }

    TestForm form{400, 200};
    Panel& source = form.Create<Panel>(&form);
    Panel& taker = form.Create<Panel>(&form);
    Panel& refuser = form.Create<Panel>(&form);
    std::vector<Event> events;
};

TEST_F(DragDropTest, ReleaseOverATargetThatTakesItDrops) {
    const DragResult result =
        Drag(true, {MoveTo(refuser, 30, 30), MoveTo(taker, 90, 40), MoveTo(taker, 20, 50), MoveTo(taker, 25, 55), Release()});
    EXPECT_EQ(result, DragResult::Dropped);
    const std::vector<std::string> expected = {"enter source", "leave source", "enter refuser", "leave refuser",
                                               "enter taker", "move taker", "leave taker", "drop taker"};
    EXPECT_EQ(Trail(), expected);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().at.x, 25);
    EXPECT_EQ(events.back().at.y, 55);
    // The cursor follows the answers: no-drop over the refuser and the taker's right half, the
    // drag cursor once the taker said yes.
    bool sawDrag = false, sawNoDrop = false;
    for (size_t i = 1; i < events.size(); ++i) {
        if (events[i].cursor == DragCursor()) sawDrag = true;
        if (events[i].cursor == NoDropCursor()) sawNoDrop = true;
    }
    EXPECT_TRUE(sawDrag);
    EXPECT_TRUE(sawNoDrop);
    EXPECT_NE(GetCapture(), source.Handle());
    EXPECT_FALSE(Dragging());
}

TEST_F(DragDropTest, EndsWithoutADrop) {
    struct Case {
        const char* name;
        std::function<std::vector<std::function<void()>>()> steps;
        DragResult result;
    };
    const Case cases[] = {
        {"released where the taker refuses", [&] { return std::vector<std::function<void()>>{MoveTo(taker, 30, 30), MoveTo(taker, 100, 30), Release()}; },
         DragResult::NotDropped},
        {"released over a refusing target", [&] { return std::vector<std::function<void()>>{MoveTo(refuser, 30, 30), Release()}; },
         DragResult::NotDropped},
        {"released outside the program", [&] { return std::vector<std::function<void()>>{MoveTo(taker, 30, 30), MoveTo(form, 390, 600), Release()}; },
         DragResult::NotDropped},
        {"Escape over the taker",
         [&] {
             return std::vector<std::function<void()>>{MoveTo(taker, 30, 30), MoveTo(taker, 31, 31),
                                                       [] { SendKey(VK_ESCAPE, false); }, [] { SendKey(VK_ESCAPE, true); }};
         },
         DragResult::Cancelled},
        {"a right press over the taker",
         [&] {
             return std::vector<std::function<void()>>{MoveTo(taker, 30, 30), [] { SendMouse(MOUSEEVENTF_RIGHTDOWN); },
                                                       [] { SendMouse(MOUSEEVENTF_RIGHTUP); }};
         },
         DragResult::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        EXPECT_EQ(Drag(true, c.steps()), c.result);
        for (const Event& e : events) EXPECT_NE(e.what, "drop");
        ASSERT_FALSE(events.empty());
        // The last target heard that the drag left it.
        EXPECT_EQ(events.back().what, "leave");
        SendMouse(MOUSEEVENTF_LEFTUP);
        SettleInput();
    }
}

// Without `immediate` the drag starts only once the pointer leaves the drag rectangle: a release
// before that is a click, and no target hears anything.
TEST_F(DragDropTest, ClickIsNoDrag) {
    EXPECT_EQ(Drag(false, {MoveTo(source, 61, 61), Release()}), DragResult::NotStarted);
    EXPECT_TRUE(events.empty());
    events.clear();
    EXPECT_EQ(Drag(false, {MoveTo(source, 61, 61), MoveTo(taker, 10, 10), MoveTo(taker, 12, 12), Release()}),
              DragResult::Dropped);
    EXPECT_EQ(events.back().what, "drop");
}

}  // namespace
}  // namespace kestrel::test
