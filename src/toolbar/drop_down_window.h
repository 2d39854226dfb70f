// TfrmDD: the one drop-down list window of the program. It shows the values the host supplies
// for a command with a drop-down arrow under that command, takes the activation and the focus
// while it is open, and hands the chosen value back to the command's text.
#pragma once

#include <windows.h>

#include "model/toolbar.h"
#include "platform/form.h"
#include "platform/list_box.h"

namespace kestrel {

class ToolbarSite;

class TfrmDD : public platform::Form {
public:
    // Designed client size; the width changes with each list, the height stays.
    static constexpr int kDesignedWidth = 220;
    static constexpr int kDesignedHeight = 163;
    static constexpr int kItemHeight = 13;

    explicit TfrmDD(platform::Component* owner);

    platform::ListBox& lb;  // owned as a component: the values, filling the window

    tbCommand* ListCommand = nullptr;        // the command whose list is open; not owned
    ToolbarSite* ListSite = nullptr;         // the site whose host filled it (OnDropdown); not owned
    tbToolbar* ListToolbar = nullptr;        // the toolbar that opened it; not owned

    // Forgets a toolbar whose window goes away; a list it opened closes without a change.
    void Forget(const tbToolbar* toolbar);

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormDeactivate();
    void FormHide();
    void lbClick();
    bool lbKeyDown(WPARAM key);
};

// The program's list window (toolbar/program_state.h); none before the first manager is made.
TfrmDD* DropDownWindow();

}  // namespace kestrel
