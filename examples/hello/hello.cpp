// The smallest program on Kestrel: a form carrying a toolbar manager, whose menu bar and toolbar
// come from commands.json (compiled into the program's resources by kestrel_add_command_data).
// Its one handler counts the greetings in the window's caption; closing the window with its
// close box saves the toolbar arrangement in hello.tb, which the next start restores.
#include <windows.h>

#include <string>

#include "dock/dock_area.h"
#include "framework/library.h"
#include "manager/toolbar_manager.h"
#include "platform/application.h"
#include "platform/form.h"

namespace {

class HelloForm : public kestrel::platform::Form {
public:
    HelloForm() : Form(nullptr) {
        Name = "HelloForm";  // with the manager's name, names the command data: "HelloForm_tbm"
        SetBounds(300, 200, 420, 260);
        Handle();
        SetCaption("Hello");
        // Where the menu bar docks (its record says: in the form's first dock area).
        top = &Create<kestrel::TToolbarDockArea>(this, kestrel::TTBDAAlign::daTop, 10);
        tbm = &Create<kestrel::TToolbarManager>();
        tbm->Name = "tbm";
        tbm->AutoSaveFile = "hello.tb";
        tbm->OnCommandSelected = [this](void*, const std::string&, const std::string& command, const std::string&,
                                        bool) {
            if (command == "Greet") SetCaption("Hello - greeted " + std::to_string(++greetings));
            if (command == "Quit") Close();
        };
    }

    kestrel::TToolbarDockArea* top = nullptr;
    kestrel::TToolbarManager* tbm = nullptr;
    int greetings = 0;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The glyphs and brushes every toolbar draws with, screen readers and the customise dialog:
    // made before the first manager, freed after the last form.
    kestrel::Library lib(GetModuleHandleA(nullptr));
    HelloForm form;
    form.MakeMain();
    form.FinishCreate();  // the manager reads its command data, restores hello.tb, makes its windows
    form.Show();
    return kestrel::platform::Application::Instance().Run();
}
