// Commands made in code: the menu bar comes from commands.json, the "Counting" toolbar and its
// commands are added at run time, and typed handlers answer them. "Count" counts in the window's
// caption, "Loud" is a toggle that says so there too, and "Step" is an edit field whose text sets
// how far one count goes.
#include <windows.h>

#include <string>

#include "dock/dock_area.h"
#include "framework/library.h"
#include "manager/toolbar_manager.h"
#include "platform/application.h"
#include "platform/form.h"

namespace {

// A 16 x 16 picture drawn here: a filled square in `colour` on grey.
kestrel::TBm Square(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 16, 16}, inner{3, 3, 13, 13};
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192)), ink = CreateSolidBrush(colour);
    FillRect(dc, &all, grey);
    FillRect(dc, &inner, ink);
    DeleteObject(grey);
    DeleteObject(ink);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    kestrel::TBm picture = kestrel::PictureFromBitmap(bitmap);  // a copy: the bitmap is ours to free
    DeleteObject(bitmap);
    return picture;
}

class CounterForm : public kestrel::platform::Form {
public:
    CounterForm() : Form(nullptr) {
        Name = "CounterForm";  // with the manager's name, names the command data: "CounterForm_tbm"
        SetBounds(300, 200, 420, 260);
        Handle();
        SetCaption("Counter");
        top = &Create<kestrel::TToolbarDockArea>(this, kestrel::TTBDAAlign::daTop, 10);
        tbm = &Create<kestrel::TToolbarManager>();
        tbm->Name = "tbm";
        tbm->OnError = [this](const kestrel::FrameworkError& e) { SetCaption("Counter - " + e.Message); };
    }

    // Once the form is made (its command data read and its windows up): the commands in code.
    void AddCommands() {
        kestrel::CommandSpec count;
        count.Command = "Count";
        count.Caption = "&Count";
        count.Hint = "Count one step";
        count.Shortcut = "Ctrl+Shift+C";
        count.Picture = Square(RGB(0, 128, 0));
        tbm->AddCommand("Counter", count);

        kestrel::CommandSpec loud;
        loud.Command = "Loud";
        loud.Caption = "&Loud";
        loud.Hint = "Shout the count";
        loud.Kind = kestrel::CommandKind::Toggle;
        tbm->AddCommand("Counter", loud);

        kestrel::CommandSpec step;
        step.Command = "Step";
        step.Caption = "Step";
        step.Hint = "How far one count goes";
        step.Kind = kestrel::CommandKind::Edit;
        step.Text = "1";
        step.EditWidth = 40;
        tbm->AddCommand("Counter", step);

        kestrel::ToolbarSpec bar;
        bar.Name = "Counting";
        bar.Groups = {{"Count", "Loud"}, {"Step"}};
        bar.Left = 120;
        bar.Top = 420;
        tbm->AddToolbar(bar);

        tbm->OnCommand("Count", [this](const kestrel::CommandEvent&) {
            total += step_;
            ShowTotal();
        });
        tbm->OnCommand("Loud", [this](const kestrel::CommandEvent& e) {
            loud_ = e.Down;
            ShowTotal();
        });
        tbm->OnCommand("Step", [this](const kestrel::CommandEvent& e) {
            try {
                step_ = std::stoi(e.Text);
            } catch (const std::exception&) {
                tbm->SetCommandText("Step", e.OldText);  // not a number: the old step stays
            }
        });
        tbm->OnCommand("Quit", [this](const kestrel::CommandEvent&) { Close(); });
    }

    void ShowTotal() { SetCaption("Counter - counted " + std::to_string(total) + (loud_ ? "!" : "")); }

    kestrel::TToolbarDockArea* top = nullptr;
    kestrel::TToolbarManager* tbm = nullptr;
    int total = 0;

private:
    int step_ = 1;
    bool loud_ = false;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    kestrel::Library lib(instance);
    CounterForm form;
    form.MakeMain();
    form.FinishCreate();
    form.AddCommands();
    form.Show();
    return kestrel::platform::Application::Instance().Run();
}
