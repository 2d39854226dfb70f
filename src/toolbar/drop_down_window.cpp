#include "toolbar/drop_down_window.h"

#include <string>

#include "platform/string_list.h"
#include "toolbar/edit_field.h"
#include "toolbar/pointer.h"
#include "toolbar/program_state.h"
#include "toolbar/toolbar_site.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

TfrmTB* WindowOf(const tbToolbar* toolbar) { return toolbar ? kestrel::WindowOf(*toolbar) : nullptr; }

// Marks the toolbar's field as closed.
void CloseField(tbToolbar* toolbar) {
    if (!toolbar) return;
    toolbar->EditCommand = nullptr;
    if (ToolbarProgram().EditOwner == toolbar) ToolbarProgram().EditOwner = nullptr;
}

}  // namespace

TfrmDD* DropDownWindow() { return ToolbarProgram().DropDownWindow.get(); }

TfrmDD::TfrmDD(platform::Component* owner) : Form(owner), lb(Create<platform::ListBox>(this)) {
    Name = "frmDD";
    Border = platform::BorderStyle::None;
    StayOnTop = true;
    SetVisible(false);
    bounds_ = RECT{0, 0, kDesignedWidth, kDesignedHeight};
    lb.Name = "lb";
    lb.BorderVisible = false;
    lb.SetAlign(platform::Align::Client);
    lb.OnClick = [this] { lbClick(); };
    lb.OnKeyDown = [this](WPARAM key) { return lbKeyDown(key); };
    // The window is made when a list first drops down.
    lb.ItemHeightOnCreate = kItemHeight;
}

void TfrmDD::CreateHandle() {
    // A borderless popup on top of everything that may take the activation, owned by no window:
    // it lives as long as the program, whatever host forms come and go.
    CreateOwnWindow("KestrelDropDown", 0, WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr);
}

void TfrmDD::Forget(const tbToolbar* toolbar) {
    if (!toolbar || toolbar != ListToolbar) return;
    ListToolbar = nullptr;
    ListCommand = nullptr;
    ListSite = nullptr;
    Hide();
}

LRESULT TfrmDD::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) FormDeactivate();
            break;
        case WM_SHOWWINDOW:
            if (!wParam && lParam == 0) FormHide();
            break;
        case WM_SETFOCUS:
            // The form passes the focus on to its list.
            if (lb.HandleAllocated()) ::SetFocus(lb.Handle());
            return 0;
    }
    return Form::WndProc(message, wParam, lParam);
}

void TfrmDD::FormDeactivate() {
    // Activation went elsewhere (a click on another window): the list closes without a change.
    if (Visible()) Hide();
}

void TfrmDD::FormHide() {
    ReleaseCapture();
    tbToolbar* toolbar = ListToolbar;
    ListToolbar = nullptr;
    ListCommand = nullptr;
    ListSite = nullptr;
    CloseField(toolbar);
    if (TfrmTB* window = WindowOf(toolbar)) window->ReturnFocus();
}

void TfrmDD::lbClick() { CommitList(); }

bool TfrmDD::lbKeyDown(WPARAM key) {
    switch (key) {
        case VK_RETURN: CommitList(); return true;
        case VK_ESCAPE: Hide(); return true;
        default: return false;
    }
}

bool DropDownVisible() {
    TfrmDD* list = DropDownWindow();
    return list && list->Visible();
}

void CloseDropDown() {
    if (DropDownVisible()) CommitList();
}

void CommitList() {
    TfrmDD* list = DropDownWindow();
    if (!list || !list->Visible()) return;
    tbToolbar* toolbar = list->ListToolbar;
    tbCommand* command = list->ListCommand;
    ToolbarSite* site = list->ListSite;
    const int index = list->lb.ItemIndex();
    // Nothing selected (the text is none of the values): the text stays as it is.
    if (command && index >= 0) {
        const std::string text = list->lb.Item(index);
        if (text != command->Text) {
            const std::string old = command->Text;
            command->Text = text;
            if (site) {
                site->EditChanged(*command, old, text);
                site->RefreshCommand(command, false);
            }
        }
    }
    // The host's handler may have closed the list already, and with it the field.
    if (toolbar && list->ListToolbar == toolbar) {
        CloseField(toolbar);
        if (TfrmTB* window = WindowOf(toolbar)) {
            window->ClearHot();
            window->RefreshOrQueue();
        }
    }
    list->Hide();
    SyntheticMouseMove();
}

void OpenDropDown(TfrmTB& window, int x, int y, int width, tbToolbar& toolbar) {
    TfrmDD* list = DropDownWindow();
    if (!list || toolbar.EditCommand || window.Destroying()) return;
    tbCommand* command = toolbar.HotCommand;
    // A disabled field shows no arrow and drops no list.
    if (!command || !command->Enabled) return;
    // One field is open at a time in the whole program: another's closes first.
    ToolbarProgramState& program = ToolbarProgram();
    if (list->Visible()) CommitList();
    if (program.EditOwner && program.EditOwner != &toolbar && EditorVisible(*program.EditOwner))
        CloseEditor(*program.EditOwner);
    if (toolbar.EditCommand) return;

    // The window's editor exists from now on: when the window goes, it takes the list's link to
    // this toolbar with it.
    EditorOf(window);
    toolbar.EditCommand = command;
    toolbar.EditPoint = toolbar.HitPoint;
    program.EditOwner = &toolbar;
    list->SetFont(window.GetFont());
    list->lb.SetFont(window.GetFont());
    list->lb.SetItemHeight(TfrmDD::kItemHeight);
    list->lb.Clear();
    list->ListSite = window.Site();
    platform::StringList values;
    try {
        if (ToolbarSite* site = list->ListSite) site->FillDropdown(window, *command, values);
    } catch (...) {
        CloseField(&toolbar);
        throw;
    }
    if (values.Count() == 0) {
        CloseField(&toolbar);
        return;
    }
    int selected = -1;
    for (int i = 0; i < values.Count(); ++i) {
        list->lb.Add(values[i]);
        if (values[i] == command->Text) selected = i;
    }
    list->lb.SetItemIndex(selected);
    list->Hide();
    list->SetBounds(x, y, width, list->Height());
    list->ListCommand = command;
    list->ListToolbar = &toolbar;
    list->Show();
    SetWindowPos(list->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(list->Handle());
    list->lb.SetFocus();
}

}  // namespace kestrel
