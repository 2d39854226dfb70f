// Shared by the customise dialog's tests: an editor window with the dialog open on its manager in
// customise mode, and helpers that read the dialog's lists and its property toolbars' state.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../manager/manager_fixture.h"
#include "customise/customise_dialog.h"
#include "customise/command_list_box.h"
#include "customise/rename_dialog.h"
#include "dialog_driver.h"

namespace kestrel::test {

// Runs `action` once, from inside the modal loop of `form`, as soon as that form runs modally.
// Made before the call that shows the form; a thread timer carries the action into the loop.
class WhileModal {
public:
    WhileModal(platform::Form& form, std::function<void()> action)
        : form_(form), action_(std::move(action)), timer_(SetTimer(nullptr, 0, 20, &WhileModal::OnTick)) {
        Active()[timer_] = this;
    }
    ~WhileModal() {
        KillTimer(nullptr, timer_);
        Active().erase(timer_);
    }
    WhileModal(const WhileModal&) = delete;
    WhileModal& operator=(const WhileModal&) = delete;
    bool Ran() const { return ran_; }

private:
    static std::map<UINT_PTR, WhileModal*>& Active() {
        static std::map<UINT_PTR, WhileModal*> active;
        return active;
    }
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD) {
        auto it = Active().find(id);
        if (it == Active().end()) return;
        WhileModal& self = *it->second;
        if (self.ran_ || !self.form_.Modal() || !IsWindowVisible(self.form_.Handle())) return;
        self.ran_ = true;
        self.action_();
    }

    platform::Form& form_;
    std::function<void()> action_;
    UINT_PTR timer_;
    bool ran_ = false;
};

class CustomiseTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        editor = MakeEditor("", [this](demo::TMainForm& form) { BeforeLoad(form); });
        tbm = editor->tbm;
        if (InDesignerMode()) {
            // As a design-time host opens it: the catalogue is edited there.
            auto made = std::make_unique<TfrmTBEdit>(nullptr);
            dialog = made.get();
            ManagerProgram().CustomiseDialog = std::move(made);
            dialog->Designer = [] {};
            dialog->StartEditing(tbm, &tbm->Categories, &tbm->Toolbars);
            dialog->Show();
        } else {
            dialog = &OpenCustomiseDialog(*tbm);
        }
        PumpFor(30);
    }
    void TearDown() override {
        ManagerProgram().CustomiseDialog.reset();
        editor.reset();
        PumpFor(20);
        ManagerTest::TearDown();
    }
    // Settings of the editor's manager before its data is read.
    virtual void BeforeLoad(demo::TMainForm&) {}
    // The dialog opens in customise mode (as the running program opens it) unless this is true.
    virtual bool InDesignerMode() const { return false; }

    static std::vector<std::string> Items(platform::ListBox& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
        return items;
    }
    static int IndexOf(platform::ListBox& list, const std::string& text) {
        for (int i = 0; i < list.Count(); ++i)
            if (list.Item(i) == text) return i;
        return -1;
    }

    // Selects a toolbar in the Toolbars page's list as a click on it would.
    void SelectToolbar(const std::string& name) {
        const int index = IndexOf(dialog->lbTBEToolbars, name);
        ASSERT_GE(index, 0) << name << " is not listed";
        dialog->lbTBEToolbars.SetItemIndex(index);
        dialog->lbTBEToolbarsClick();
        ASSERT_NE(dialog->SelToolbar, nullptr);
        ASSERT_EQ(dialog->SelToolbar->Name, name);
    }
    // Selects a category, and then one of its commands by caption, in the Commands page.
    void SelectCommand(const std::string& category, const std::string& caption = {}) {
        const int c = IndexOf(dialog->lbTBECats, category);
        ASSERT_GE(c, 0) << category << " is not listed";
        dialog->lbTBECats.SetItemIndex(c);
        dialog->lbTBECatsClick();
        if (caption.empty()) return;
        const int index = IndexOf(dialog->lbTBECommands, caption);
        ASSERT_GE(index, 0) << caption << " is not listed in " << category;
        dialog->lbTBECommands.SetItemIndex(index);
        dialog->lbTBECommandsClick();
        ASSERT_NE(dialog->SelCommand, nullptr);
    }

    // A command of the dialog's own manager (its property toolbars), by identifier.
    tbCommand& Property(const std::string& command) {
        for (const auto& category : dialog->tbman.Categories.Items)
            for (const auto& c : category->Commands)
                if (c->Command == command) return *c;
        throw std::runtime_error("no property command " + command);
    }

    // What the user does in the property toolbars, delivered as the dialog's manager delivers it.
    void Choose(const std::string& category, const std::string& command, bool value = false) {
        dialog->tbmanCommandSelected(category, command, value);
    }
    // An edit field of a property toolbar changed from its current text to `text`.
    void Type(const std::string& command, const std::string& text) {
        const std::string old = Property(command).Text;
        Property(command).Text = text;
        dialog->tbmanEditChanged(command, old, text);
    }

    tbToolbar* Bar(const std::string& name) { return tbm->Toolbars.Find(name); }

    std::unique_ptr<demo::TMainForm> editor;
    TToolbarManager* tbm = nullptr;
    TfrmTBEdit* dialog = nullptr;
};

}  // namespace kestrel::test
