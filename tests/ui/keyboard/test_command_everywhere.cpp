// A command does the same from every toolbar, menu and popup it is on, whichever way it is chosen:
// Bold and Underline make the selected text bold and underlined from the Formatting toolbar
// (floating and docked), from the Test 1 sub-menu of the menu bar (by the keys and the pointer,
// the bar floating and docked), from the right-click popup (by the pointer and the keys) and from
// Test 1 torn off; the editor's own handler runs.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "keyboard_fixture.h"

namespace kestrel::test {
namespace {

class CommandEverywhere : public Keyboard {
protected:
    void SetUp() override {
        Keyboard::SetUp();
        // The editor's own handler, not the recorder.
        demo::TMainForm* f = form.get();
        form->tbm->OnCommandSelected = [f](void* s, const std::string& category, const std::string& command,
                                           const std::string& caption, bool value) {
            f->tbmCommandSelected(s, category, command, caption, value);
        };
    }
    // "plain word" with "word" selected, its formatting pushed into the commands.
    void SelectWord() {
        form->RichEdit1->SetText("plain word");
        SendMessageA(form->RichEdit1->Handle(), EM_SETSEL, 6, 10);
        form->RichEdit1->SetFocus();
        Settle();
    }
    DWORD Effects() {
        CHARFORMATA format{};
        format.cbSize = sizeof format;
        SendMessageA(form->RichEdit1->Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format.dwEffects & format.dwMask & (CFE_BOLD | CFE_UNDERLINE);
    }
    bool Down(const std::string& id) {
        for (const auto& category : form->tbm->Categories.Items)
            for (const auto& c : category->Commands)
                if (c->Command == id) return c->Down;
        return false;
    }
    // A real click on the entry `caption` of the shown toolbar window `name`.
    void ClickOn(const std::string& name, const std::string& caption) {
        tbToolbar& t = *WindowNamed(name).Toolbar();
        const Rect cell = CellOf(name, caption);
        ASSERT_FALSE(cell.Empty()) << caption;
        POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ClientToScreen(t.Docked ? dynamic_cast<platform::Control*>(t.DockArea)->Handle() : WindowNamed(name).Handle(), &p);
        RealGlide(POINT{p.x - 6, p.y}, p, 4);
        RealClick();
        Settle();
    }
    void CloseMenus() {
        for (int i = 0; i < 4 && GetFocus() != form->RichEdit1->Handle(); ++i) Type(VK_ESCAPE);
        for (const char* menu : {"Test 1", "Test Menu"})
            if (Shown(menu)) WindowNamed(menu).Hide();
        form->RichEdit1->SetFocus();
        Settle();
    }
};

TEST_F(CommandEverywhere, BoldAndUnderlineActOnTheTextFromEveryPlaceTheyAreOn) {
    struct Way {
        const char* name;
        std::function<void(const std::string& command)> choose;  // chooses Bold or Underline
    };
    // Down steps from the first entry of Test 1 to each command.
    auto steps = [](const std::string& command) { return command == "Bold" ? 1 : 3; };
    const std::vector<Way> ways = {
        {"the Formatting toolbar",
         [&](const std::string& command) {
             WindowNamed("Formatting").SetVisible(true);
             Settle();
             ClickOn("Formatting", command);
         }},
        {"the Test 1 sub-menu by the keys",
         [&](const std::string& command) {
             Type('T', {VK_MENU});
             Type(VK_RIGHT);
             for (int i = 0; i < steps(command); ++i) Type(VK_DOWN);
             Type(VK_RETURN);
         }},
        {"the Test 1 sub-menu by the pointer",
         [&](const std::string& command) {
             Type('T', {VK_MENU});
             Type('1');
             ClickOn("Test 1", command);
         }},
        {"the right-click popup by the pointer",
         [&](const std::string& command) {
             RECT r;
             GetWindowRect(form->RichEdit1->Handle(), &r);
             const POINT at{r.left + 60, r.bottom - 40};
             RealGlide(POINT{at.x - 5, at.y}, at, 3);
             SendMouse(MOUSEEVENTF_RIGHTDOWN);
             SettleInput();
             SendMouse(MOUSEEVENTF_RIGHTUP);
             Settle();
             ClickOn("Test 1", command);
         }},
        {"the right-click popup by the keys",
         [&](const std::string& command) {
             Type(VK_F10, {VK_SHIFT});
             for (int i = 0; i < steps(command); ++i) Type(VK_DOWN);
             Type(VK_RETURN);
         }},
        {"Test 1 torn off",
         [&](const std::string& command) {
             form->tbm->PopupToolbarAt("Test 1", 600, 300, 2, nullptr);
             Settle();
             ClickOn("Test 1", command);
         }},
        {"the Formatting toolbar docked",
         [&](const std::string& command) {
             if (!form->tbm->Toolbars.Find("Formatting")->Docked) form->tbm->DockToolbar("Formatting", form->daTop);
             Settle();
             ClickOn("Formatting", command);
         }},
        {"the Test 1 sub-menu of the docked bar by the keys",
         [&](const std::string& command) {
             if (!Bar().Docked) form->tbm->DockToolbar("Menu Bar", form->daTop);
             Settle();
             Type('T', {VK_MENU});
             Type(VK_RIGHT);
             for (int i = 0; i < steps(command); ++i) Type(VK_DOWN);
             Type(VK_RETURN);
         }},
    };
    for (const Way& way : ways) {
        for (const std::string command : {"Bold", "Underline"}) {
            const std::string where = std::string(way.name) + ", " + command;
            const DWORD effect = command == "Bold" ? CFE_BOLD : CFE_UNDERLINE;
            SelectWord();
            ASSERT_EQ(Effects(), 0u) << where;
            ASSERT_FALSE(Down(command)) << where;
            way.choose(command);
            EXPECT_TRUE(Down(command)) << where << ": not shown pressed";
            EXPECT_EQ(Effects(), effect) << where << ": the selected text did not change";
            CloseMenus();
            // Chosen again from the same place, it is taken off.
            SendMessageA(form->RichEdit1->Handle(), EM_SETSEL, 6, 10);
            Settle();
            way.choose(command);
            EXPECT_FALSE(Down(command)) << where << " again";
            EXPECT_EQ(Effects(), 0u) << where << " again";
            CloseMenus();
        }
    }
}

}  // namespace
}  // namespace kestrel::test
