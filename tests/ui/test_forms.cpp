// Forms and components: ownership and creation order, the order of FinishCreate, alignment of
// child controls, closing with OnCloseQuery, key preview and the application's message loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/panel.h"
#include "platform/rich_edit.h"
#include "platform/status_bar.h"
#include "platform/timer.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

// A component that writes its life into a shared log.
class LoggingComponent : public Component {
public:
    LoggingComponent(Component* owner, std::string name, std::vector<std::string>& log) : Component(owner), log_(log) {
        Name = std::move(name);
        log_.push_back("create " + Name);
    }
    ~LoggingComponent() override { log_.push_back("free " + Name); }
    void ReadStoredData() override { log_.push_back("read " + Name); }
    void Loaded() override { log_.push_back("loaded " + Name); }

private:
    std::vector<std::string>& log_;
};


class FormTest : public UiTest {};

TEST_F(FormTest, OwnerKeepsCreationOrderAndFreesNewestFirst) {
    std::vector<std::string> log;
    {
        Component root(nullptr);
        auto& a = root.Create<LoggingComponent>("a", log);
        root.Create<LoggingComponent>("b", log);
        a.Create<LoggingComponent>("a1", log);
        auto& c = root.Create<LoggingComponent>("c", log);
        ASSERT_EQ(root.ComponentCount(), 3u);
        EXPECT_EQ(root.ComponentAt(0)->Name, "a");
        EXPECT_EQ(root.ComponentAt(1)->Name, "b");
        EXPECT_EQ(root.ComponentAt(2)->Name, "c");
        EXPECT_EQ(c.Owner(), &root);

        root.Free(&a);  // frees its own parts first
        ASSERT_EQ(root.ComponentCount(), 2u);
        EXPECT_EQ(root.ComponentAt(0)->Name, "b");
        log.push_back("--");
    }
    const std::vector<std::string> expected{"create a", "create b", "create a1", "create c", "free a", "free a1",
                                            "--",       "free c",   "free b"};
    EXPECT_EQ(log, expected);
}

TEST_F(FormTest, FinishCreateMakesWindowsThenReadsStoredDataThenLoadsInCreationOrderThenRaisesOnCreate) {
    std::vector<std::string> log;
    TestForm form;
    auto& first = form.Create<LoggingComponent>("first", log);
    first.Create<LoggingComponent>("first.inner", log);
    form.Handle();
    // A control made after the form's window exists gets its window from FinishCreate.
    auto& late = form.Create<Panel>(&form);
    form.Create<LoggingComponent>("second", log);
    form.OnCreate = [&] {
        log.push_back("OnCreate");
        EXPECT_TRUE(late.HandleAllocated());
    };
    log.clear();
    EXPECT_FALSE(late.HandleAllocated());

    form.FinishCreate();

    const std::vector<std::string> expected{"read first",   "read first.inner",   "read second",
                                            "loaded first", "loaded first.inner", "loaded second",
                                            "OnCreate"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GetParent(late.Handle()), form.Handle());
}

// The form's client area split by aligned children; each case names the control it checks.
TEST_F(FormTest, AlignedChildrenShareTheClientAreaInAlignmentOrder) {
    TestForm form(400, 300);
    auto& top = form.Create<Panel>(&form);
    top.SetBounds(0, 0, 10, 30);
    top.SetAlign(Align::Top);
    auto& status = form.Create<StatusBar>(&form);
    auto& left = form.Create<Panel>(&form);
    left.SetBounds(0, 0, 40, 10);
    left.SetAlign(Align::Left);
    auto& right = form.Create<Panel>(&form);
    right.SetBounds(0, 0, 25, 10);
    right.SetAlign(Align::Right);
    auto& client = form.Create<Panel>(&form);
    client.SetAlign(Align::Client);
    form.Handle();  // creates every child window and lays them out

    const int statusHeight = status.Height();
    ASSERT_GT(statusHeight, 5);
    const int bottom = 300 - statusHeight;
    struct Case {
        const char* name;
        Control* control;
        RECT expected;
    };
    const Case cases[] = {
        {"top", &top, {0, 0, 400, 30}},
        {"status bar", &status, {0, bottom, 400, 300}},
        {"left", &left, {0, 30, 40, bottom}},
        {"right", &right, {375, 30, 400, bottom}},
        {"client", &client, {40, 30, 375, bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_PRED2(SameRect, c.control->Bounds(), c.expected) << Describe(c.control->Bounds());
        EXPECT_PRED2(SameRect, WindowRectInParent(c.control->Handle()), c.expected)
            << Describe(WindowRectInParent(c.control->Handle()));
    }
}

TEST_F(FormTest, ClientPanelFollowsResizeAndHiddenSiblings) {
    TestForm form(300, 200);
    auto& top = form.Create<Panel>(&form);
    top.SetBounds(0, 0, 10, 40);
    top.SetAlign(Align::Top);
    auto& client = form.Create<Panel>(&form);
    client.SetAlign(Align::Client);
    int resized = 0;
    client.OnResize = [&] { ++resized; };
    form.Handle();

    form.SetBounds(50, 50, 360, 260);
    EXPECT_PRED2(SameRect, client.Bounds(), (RECT{0, 40, 360, 260})) << Describe(client.Bounds());
    EXPECT_GT(resized, 0);

    top.Hide();
    EXPECT_PRED2(SameRect, client.Bounds(), (RECT{0, 0, 360, 260})) << Describe(client.Bounds());
    EXPECT_FALSE(IsWindowVisible(top.Handle()));
}

// Close runs OnCloseQuery; only an allowed close hides a form that is not the main form.
TEST_F(FormTest, CloseAsksOnCloseQuery) {
    struct Case {
        const char* name;
        bool allow;
        bool throughWmClose;  // the window system's close request instead of Form::Close
    };
    const Case cases[] = {
        {"refused", false, false},
        {"allowed", true, false},
        {"refused by WM_CLOSE", false, true},
        {"allowed by WM_CLOSE", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form;
        form.Handle();
        ShowWithoutActivating(form);
        int asked = 0;
        form.OnCloseQuery = [&] {
            ++asked;
            EXPECT_TRUE(form.Closing() == false);
            return c.allow;
        };
        if (c.throughWmClose) {
            SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
        } else {
            form.Close();
        }
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(IsWindowVisible(form.Handle()) != FALSE, !c.allow);
        EXPECT_TRUE(IsWindow(form.Handle()));
    }
}

// With KeyPreview the form sees a child's keys first and may swallow them.
TEST_F(FormTest, KeyPreviewSeesChildKeysFirst) {
    struct Case {
        const char* name;
        bool keyPreview;
        bool handled;
        int expectedCalls;
        std::string expectedText;
    };
    const Case cases[] = {
        {"preview swallows", true, true, 1, ""},
        {"preview passes on", true, false, 1, "a"},
        {"no preview", false, true, 0, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form;
        form.KeyPreview = c.keyPreview;
        auto& edit = form.Create<RichEdit>(&form);
        edit.SetAlign(Align::Client);
        std::vector<WPARAM> keys;
        form.OnKeyDown = [&](WPARAM key, bool& handled) {
            keys.push_back(key);
            handled = c.handled;
        };
        form.Handle();
        PostMessageA(edit.Handle(), WM_KEYDOWN, 'A', 1 | (MapVirtualKeyA('A', MAPVK_VK_TO_VSC) << 16));
        PumpFor(50);
        ASSERT_EQ(static_cast<int>(keys.size()), c.expectedCalls);
        if (!keys.empty()) {
            EXPECT_EQ(keys[0], static_cast<WPARAM>('A'));
        }
        EXPECT_EQ(edit.Text(), c.expectedText);
    }
}

// The application's loop runs until the main form closes through its own close handling.
TEST_F(FormTest, RunEndsWhenTheMainFormCloses) {
    // Terminated stays set for the rest of the process, so the loop runs once per process
    // (a repeated run of the suite skips this case).
    if (Application::Instance().Terminated()) GTEST_SKIP() << "the application's loop already ended";
    TestForm form;
    form.MakeMain();
    ASSERT_EQ(Application::Instance().MainForm, &form);
    form.Handle();
    ShowWithoutActivating(form);
    int asked = 0;
    form.OnCloseQuery = [&] { return ++asked > 1; };  // the first close is refused
    auto& closer = form.Create<Timer>();
    closer.SetInterval(20);
    int ticks = 0;
    closer.OnTimer = [&] {
        ++ticks;
        form.Close();
    };

    Application::Instance().Run();

    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Application::Instance().Terminated());
    // Leave no quit request behind for the tests that follow.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    closer.SetEnabled(false);
}

TEST_F(FormTest, FreedFormIsNoLongerTheMainForm) {
    {
        TestForm form;
        form.MakeMain();
        EXPECT_EQ(Application::Instance().MainForm, &form);
    }
    EXPECT_EQ(Application::Instance().MainForm, nullptr);
}

}  // namespace
}  // namespace kestrel::test
