// Shared by the keyboard tests: the editor in the foreground with the keys in its text, the
// commands it fires recorded instead of run, and keys typed through the real input path.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../manager/manager_fixture.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"

namespace kestrel::test {

struct Fired {
    std::string category, command, caption;
    bool value;
};

class Keyboard : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        form = MakeEditor("");
        // The host's own handler would open dialogs: record the commands instead.
        form->tbm->OnCommandSelected = [this](void*, const std::string& category, const std::string& command,
                                              const std::string& caption, bool value) {
            fired.push_back({category, command, caption, value});
        };
        ShowWindow(form->Handle(), SW_SHOW);
        SetForegroundWindow(form->Handle());
        form->RichEdit1->SetFocus();
        Settle();
        ASSERT_EQ(GetForegroundWindow(), form->Handle());
        ASSERT_EQ(GetFocus(), form->RichEdit1->Handle());
    }
    void TearDown() override {
        // Nothing stays pressed for the next test.
        for (WORD vk : {VK_MENU, VK_CONTROL, VK_SHIFT}) Key(vk, true);
        Settle();
        form.reset();
        ManagerTest::TearDown();
    }

    static void Key(WORD vk, bool up) {
        SendKey(vk, up);
    }
    // A key pressed and released, with modifiers held around it.
    void Type(WORD vk, std::vector<WORD> modifiers = {}) {
        for (WORD m : modifiers) Key(m, false);
        Key(vk, false);
        Key(vk, true);
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) Key(*m, true);
        Settle();
    }
    // Lets the keys, the timers (the 1 ms sub-menu timer, the 50 ms mouse pause) and the paints
    // run their course.
    static void Settle() { PumpFor(150); }

    tbToolbar& Bar() { return *form->tbm->Toolbars.Find("Menu Bar"); }
    TfrmTB& WindowNamed(const std::string& name) { return *WindowOf(*form->tbm, name); }
    bool Shown(const std::string& name) { return WindowNamed(name).Visible(); }
    // The first cell of the command with `caption` on the toolbar `name`, in the coordinates of
    // the window that shows it (the dock area when docked); empty when it is not there.
    Rect CellOf(const std::string& name, const std::string& caption) {
        TfrmTB& window = WindowNamed(name);
        tbToolbar& t = *window.Toolbar();
        const tbCommand* command = nullptr;
        for (const auto& g : *t.Groups)
            for (const tbCommand* c : g->Items)
                if (c->Caption == caption) command = c;
        if (!command) return Rect{};
        GdiTextMeasurer canvas(window.CanvasDC());
        const std::vector<Rect> cells = CommandRects(t, command, canvas);
        return cells.empty() ? Rect{} : cells.front();
    }
    std::string Hot(const std::string& name) {
        const tbCommand* hot = form->tbm->Toolbars.Find(name)->HotCommand;
        return hot ? hot->Caption : "(none)";
    }

    std::unique_ptr<demo::TMainForm> form;
    std::vector<Fired> fired;
};

}  // namespace kestrel::test
