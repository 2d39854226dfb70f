// Switching to another program and back: exactly the toolbars that were shown come back, whatever
// the keys were doing (menu-bar mode, an open menu, a docked bar) and whatever box was up, and the
// arrangement written meanwhile keeps them shown. The other program is a window of a thread of
// its own, so that the system moves the activation between threads as between programs.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "keyboard_fixture.h"
#include "model/byte_stream.h"
#include "model/toolbar_records.h"

namespace kestrel::test {
namespace {

// A top-level window on a thread of its own, standing for another program.
class OtherProgram {
public:
    OtherProgram() {
        thread_ = std::thread([this] { Run(); });
        while (!window_.load()) Sleep(1);
    }
    ~OtherProgram() {
        PostMessageA(window_.load(), WM_CLOSE, 0, 0);
        thread_.join();
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    HWND Window() const { return window_.load(); }
    // The user clicks this program: it becomes the active one.
    void Activate() const { SetForegroundWindow(window_.load()); }
    // The user clicks `back` (a window of the program under test): this program hands the
    // activation over, as the system does for a click.
    void GiveBack(HWND back) const { SendMessageA(window_.load(), kGiveBack, reinterpret_cast<WPARAM>(back), 0); }

private:
    static constexpr UINT kGiveBack = WM_APP + 1;

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kGiveBack) {
            SetForegroundWindow(reinterpret_cast<HWND>(wParam));
            return 0;
        }
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    void Run() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KestrelOtherProgram";
        RegisterClassA(&wc);
        HWND w = CreateWindowExA(0, wc.lpszClassName, "Other program", WS_POPUP | WS_VISIBLE | WS_BORDER, 900, 700,
                                 120, 80, nullptr, nullptr, wc.hInstance, nullptr);
        window_.store(w);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    std::thread thread_;
    std::atomic<HWND> window_{nullptr};
};

class Switching : public Keyboard {
protected:
    std::vector<std::string> ShownToolbars() {
        std::vector<std::string> shown;
        for (const auto& t : form->tbm->Toolbars.Items)
            if (t->Window && WindowNamed(t->Name).Visible()) shown.push_back(t->Name);
        return shown;
    }
    // Away to the other program and back to the editor's window, as a user's clicks do.
    void AwayAndBack() {
        other.Activate();
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Window() && !form->tbm->AppActive; }))
            << "the editor was not deactivated";
        Settle();
        ASSERT_EQ(GetForegroundWindow(), other.Window()) << "the editor took the activation back by itself";
        EXPECT_FALSE(form->tbm->AppActive);
        other.GiveBack(form->Handle());
        ASSERT_TRUE(PumpUntil([&] { return form->tbm->AppActive; })) << "the editor did not come back";
        Settle();
    }
    // The Visible flag of each toolbar as an arrangement written now has it.
    std::vector<std::string> WrittenShown() {
        MemoryStream stream;
        form->tbm->Toolbars.SaveToStream(stream);
        std::vector<std::string> shown;
        stream.Seek(0);
        for (const ToolbarRecord& r : ReadToolbarRecordList(stream))
            if (r.Visible) shown.push_back(r.Name);
        return shown;
    }

    OtherProgram other;
};

TEST_F(Switching, TheShownToolbarsComeBackWhateverTheKeysWereDoing) {
    const std::vector<std::string> before = ShownToolbars();
    ASSERT_EQ(before, (std::vector<std::string>{"Menu Bar", "File"}));
    struct Case {
        const char* name;
        bool docked;
        std::function<void()> keys;
    } cases[] = {
        {"nothing", false, [] {}},
        {"Alt", false, [&] { Type(VK_MENU); }},
        {"Alt+F", false, [&] { Type('F', {VK_MENU}); }},
        {"Alt+T, Right", false, [&] { Type('T', {VK_MENU}); Type(VK_RIGHT); }},
        {"docked, Alt", true, [&] { Type(VK_MENU); }},
        {"docked, Alt+F", true, [&] { Type('F', {VK_MENU}); }},
    };
    for (const Case& c : cases) {
        if (c.docked && !Bar().Docked) {
            form->tbm->DockToolbar("Menu Bar", form->daTop);
            Settle();
        }
        const std::vector<std::string> expected =
            c.docked ? std::vector<std::string>{"File"} : std::vector<std::string>{"Menu Bar", "File"};
        ASSERT_EQ(ShownToolbars(), expected) << c.name;
        c.keys();
        AwayAndBack();
        EXPECT_EQ(ShownToolbars(), expected) << c.name;
        EXPECT_EQ(GetForegroundWindow(), form->Handle()) << c.name;
        EXPECT_EQ(Bar().HotCommand, nullptr) << c.name << ": menu mode outlived the switch";
        EXPECT_EQ(GetFocus(), form->RichEdit1->Handle()) << c.name << ": the keys are not back in the text";
        // The keys work as before.
        Type('F', {VK_MENU});
        EXPECT_TRUE(Shown("File Menu")) << c.name << ": Alt+F does nothing";
        Type(VK_ESCAPE);
        Type(VK_ESCAPE);
        ASSERT_EQ(GetFocus(), form->RichEdit1->Handle()) << c.name;
    }
    EXPECT_TRUE(fired.empty());
}

// Toolbars hidden only because another program is active are written as shown; the main menu bar,
// which cannot be closed, is never written hidden.
TEST_F(Switching, AnArrangementWrittenWhileInactiveKeepsTheToolbarsShown) {
    Type(VK_MENU);
    other.Activate();
    ASSERT_TRUE(PumpUntil([&] { return !form->tbm->AppActive; }));
    Settle();
    ASSERT_TRUE(ShownToolbars().empty()) << "the captioned toolbars hide while another program is active";
    EXPECT_EQ(WrittenShown(), (std::vector<std::string>{"Menu Bar", "File"}));
    other.GiveBack(form->Handle());
    ASSERT_TRUE(PumpUntil([&] { return form->tbm->AppActive; }));
    Settle();
    WindowNamed("Menu Bar").Hide();
    EXPECT_EQ(WrittenShown(), (std::vector<std::string>{"Menu Bar", "File"})) << "the main menu bar was written hidden";
    WindowNamed("File").Hide();
    EXPECT_EQ(WrittenShown(), (std::vector<std::string>{"Menu Bar"})) << "a toolbar the user closed is written hidden";
}

// The program is switched away from and back while the message about a damaged arrangement file
// is up at the start, before any toolbar window exists: the toolbars come up as the default
// arrangement has them.
class SwitchingDuringStart : public ManagerTest {};

class SwitchingSink final : public MessageSink {
public:
    std::vector<std::string> shown;
    void Show(const std::string& text) override {
        shown.push_back(text);
        auto& app = platform::Application::Instance();
        app.ActivateApp(false);
        app.ActivateApp(true);
        app.ActivateApp(false);
        app.ActivateApp(true);
    }
};

TEST_F(SwitchingDuringStart, TheToolbarsComeUpWhenTheProgramWasSwitchedAwayFromDuringTheMessage) {
    SwitchingSink sink;
    ScopedMessageSink guard(sink);
    platform::Application::Instance().ActivateApp(true);
    const std::string file = (temp.Path() / "save.tb").string();
    {
        platform::FileHandle f(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        WriteFile(f.get(), "damaged", 7, &written, nullptr);
    }
    auto form = MakeEditor(file);
    ASSERT_EQ(sink.shown.size(), 1u) << "the damaged file was not reported";
    std::vector<std::string> shown;
    for (const auto& t : form->tbm->Toolbars.Items)
        if (t->Window && dynamic_cast<TfrmTB*>(t->Window)->Visible()) shown.push_back(t->Name);
    EXPECT_EQ(shown, (std::vector<std::string>{"Menu Bar", "File"}));
    MemoryStream stream;
    form->tbm->Toolbars.SaveToStream(stream);
    stream.Seek(0);
    std::vector<std::string> written;
    for (const ToolbarRecord& r : ReadToolbarRecordList(stream))
        if (r.Visible) written.push_back(r.Name);
    EXPECT_EQ(written, (std::vector<std::string>{"Menu Bar", "File"}));
}

}  // namespace
}  // namespace kestrel::test
