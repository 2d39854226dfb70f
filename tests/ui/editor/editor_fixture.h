// Shared by the editor tests: an editor window with a document, the state of its commands as
// the manager holds it, clicks on its toolbars, and a closer for its about box.
#pragma once

#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "demo/about_box.h"
#include "demo/main_form.h"
#include "manager/manager_fixture.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"

namespace kestrel::test {

// Every command of the catalogue with this identifier (the editor pushes state by identifier).
inline std::vector<tbCommand*> CommandsWithId(TToolbarManager& tbm, const std::string& id) {
    std::vector<tbCommand*> found;
    for (const auto& category : tbm.Categories.Items)
        for (const auto& c : category->Commands)
            if (c->Command == id) found.push_back(c.get());
    return found;
}

// What the commands of an identifier show; fails the test unless all agree.
struct CommandState {
    bool down = false;
    bool enabled = true;
    std::string text;
};

inline CommandState StateOf(TToolbarManager& tbm, const std::string& id) {
    const std::vector<tbCommand*> commands = CommandsWithId(tbm, id);
    EXPECT_FALSE(commands.empty()) << "no command " << id;
    if (commands.empty()) return {};
    CommandState s{commands[0]->Down, commands[0]->Enabled, commands[0]->Text};
    for (const tbCommand* c : commands) {
        EXPECT_EQ(c->Down, s.down) << id << " commands disagree";
        EXPECT_EQ(c->Enabled, s.enabled) << id << " commands disagree";
        EXPECT_EQ(c->Text, s.text) << id << " commands disagree";
    }
    return s;
}

// Every command's down, enabled and text, by identifier, for comparing before and after.
inline std::map<std::string, std::string> AllStates(TToolbarManager& tbm) {
    std::map<std::string, std::string> states;
    for (const auto& category : tbm.Categories.Items)
        for (const auto& c : category->Commands)
            states[category->Name + "/" + c->Command + "/" + c->Caption] =
                std::string(c->Down ? "down " : "up ") + (c->Enabled ? "enabled " : "disabled ") + "'" + c->Text + "'";
    return states;
}

inline std::string AlignmentName(platform::ParagraphAlignment a) {
    switch (a) {
        case platform::ParagraphAlignment::Left: return "left";
        case platform::ParagraphAlignment::Center: return "centre";
        case platform::ParagraphAlignment::Right: return "right";
    }
    return "?";
}

class EditorTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        ASSERT_FALSE(Application::Instance().Terminated()) << "an earlier test ended the message loop";
        editor = MakeEditor("");
        tbm = editor->tbm;
        edit = editor->RichEdit1;
    }
    void TearDown() override {
        ReleaseCapture();
        editor.reset();
        ManagerTest::TearDown();
    }

    // Replaces the document with plain text in one face and size; caret at the start.
    void Document(const std::string& text, const std::string& face = "Arial", int size = 10) {
        edit->SetText(text);
        edit->SelectAll();
        platform::TextAttributes plain{face, size};
        edit->SetSelAttributes(plain);
        edit->SetAlignment(platform::ParagraphAlignment::Left);
        Select(0, 0);
    }
    // Selects through the control's own message, as the keyboard or mouse would: the control
    // reports the change and the editor's handling runs.
    void Select(int start, int length) {
        CHARRANGE range{start, start + length};
        SendMessageA(edit->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }

    // Clicks a command of a floating toolbar with the mouse messages a hand makes; the real
    // cursor is put there first, since the hot tracking asks the system where it is.
    void ClickCommand(const std::string& toolbar, const std::string& caption) {
        TfrmTB* window = WindowOf(*tbm, toolbar);
        ASSERT_NE(window, nullptr) << toolbar;
        if (!IsWindowVisible(window->Handle())) {
            window->SetVisible(true);
            ShowWindow(window->Handle(), SW_SHOWNA);
        }
        tbCommand* command = nullptr;
        for (const auto& g : *window->Toolbar()->Groups)
            for (tbCommand* c : g->Items)
                if (c && c->Caption == caption && !command) command = c;
        ASSERT_NE(command, nullptr) << caption << " on " << toolbar;
        GdiTextMeasurer canvas(window->CanvasDC());
        const std::vector<Rect> cells = CommandRects(*window->Toolbar(), command, canvas);
        ASSERT_FALSE(cells.empty()) << caption << " is not laid out";
        POINT p{(cells[0].left + cells[0].right) / 2, (cells[0].top + cells[0].bottom) / 2};
        POINT screen = p;
        ClientToScreen(window->Handle(), &screen);
        SetCursorPos(screen.x, screen.y);
        const LPARAM at = MAKELPARAM(p.x, p.y);
        SendMessageA(window->Handle(), WM_MOUSEMOVE, 0, at);
        SendMessageA(window->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(window->Handle(), WM_LBUTTONUP, 0, at);
        PumpFor(30);
        SetCursorPos(1270, 1010);
        PumpFor(30);
    }

    std::unique_ptr<demo::TMainForm> editor;
    TToolbarManager* tbm = nullptr;
    platform::RichEdit* edit = nullptr;
};

// Answers the about box while it runs modally: on a thread timer it looks for the visible box,
// notes what it saw (the focus, whether the watched window could be used) and closes it the way
// it was told to.
class AboutBoxCloser {
public:
    enum class Way { Enter, Escape, ClickOK, CloseBox };

    // `meanwhile` runs when the box is first seen, before anything is noted.
    AboutBoxCloser(demo::TAboutBox& box, Way way, HWND watched = nullptr, std::function<void()> meanwhile = {})
        : box_(box), way_(way), watched_(watched), meanwhile_(std::move(meanwhile)),
          timer_(SetTimer(nullptr, 0, 20, &OnTick)) {
        Closers()[timer_] = this;
    }
    ~AboutBoxCloser() {
        KillTimer(nullptr, timer_);
        Closers().erase(timer_);
    }
    AboutBoxCloser(const AboutBoxCloser&) = delete;
    AboutBoxCloser& operator=(const AboutBoxCloser&) = delete;

    struct Sighting {
        DWORD at;                // GetTickCount when seen
        bool okHadFocus;         // the OK button had the focus
        bool watchedDisabled;    // the watched window could not be used meanwhile
    };
    const std::vector<Sighting>& Seen() const { return seen_; }

private:
    static std::map<UINT_PTR, AboutBoxCloser*>& Closers() {
        static std::map<UINT_PTR, AboutBoxCloser*> closers;
        return closers;
    }
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD) {
        auto it = Closers().find(id);
        if (it != Closers().end()) it->second->Tick();
    }

    void Tick() {
        if (!box_.HandleAllocated() || !IsWindowVisible(box_.Handle()) || !box_.Modal()) {
            postedAt_ = 0;
            return;
        }
        // A close posted a moment ago is on its way; a box still up well after it is shown anew.
        if (postedAt_ != 0 && GetTickCount() - postedAt_ < kCloseTakes) return;
        postedAt_ = GetTickCount();
        if (meanwhile_) meanwhile_();
        seen_.push_back(
            {GetTickCount(), GetFocus() == box_.OKButton->Handle(), watched_ && !IsWindowEnabled(watched_)});
        HWND focus = GetFocus() ? GetFocus() : box_.OKButton->Handle();
        switch (way_) {
            case Way::Enter: PostMessageA(focus, WM_KEYDOWN, VK_RETURN, 1); break;
            case Way::Escape: PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 1); break;
            case Way::ClickOK: PostMessageA(box_.OKButton->Handle(), BM_CLICK, 0, 0); break;
            case Way::CloseBox: PostMessageA(box_.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
        }
    }

    demo::TAboutBox& box_;
    Way way_;
    HWND watched_;
    std::function<void()> meanwhile_;
    UINT_PTR timer_;
    DWORD postedAt_ = 0;  // when the last close was posted; 0: none on its way
    static constexpr DWORD kCloseTakes = 150;
    std::vector<Sighting> seen_;
};

}  // namespace kestrel::test
