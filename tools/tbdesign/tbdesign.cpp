// tbdesign FILE [--pictures DIR]: the design-time host. Reads a program's command data, binary or
// JSON (told apart by content: JSON text begins with "{"), into a toolbar manager on a host form
// that is never shown, shows the toolbars floating and opens the customise dialog in designer mode
// on them. Closing the dialog with changes asks whether to save them (Yes, No, Cancel); saved, the
// data is written back in the form it was read, and the program ends. Exit codes: 0 written or
// nothing changed, 1 unreadable input or changes not written, 2 usage.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "customise/customise_dialog.h"
#include "design_data.h"
#include "framework/library.h"
#include "manager/program_state.h"
#include "manager/toolbar_manager.h"
#include "model/byte_stream.h"
#include "model/diagnostics.h"
#include "model/file_io.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/message_box.h"
#include "platform/wide_text.h"
#include "toolbar/painting.h"
#include "toolbar/toolbar_window.h"

using namespace kestrel;

namespace {

const char kTitle[] = "tbdesign";

const char kUsage[] =
    "usage: tbdesign FILE [--pictures DIR]\n"
    "  Opens the command data in FILE in the customise dialog; when the dialog closes with changes,\n"
    "  asks whether to write them back to FILE, in the same form. FILE is binary command data (as\n"
    "  tbdata from-json writes it) or its JSON form, told apart by content: JSON begins with \"{\".\n"
    "  --pictures DIR  where the JSON's picture files are (default: the folder of FILE); pictures\n"
    "                  that are new or changed are written there as new files.\n";

struct Usage {
    std::string why;
};

struct Args {
    std::string file;
    std::string pictures;
};

// The arguments in UTF-8, from the wide command line (the narrow one loses names of other scripts).
std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; wide && i < count; ++i) args.push_back(platform::Narrow(wide[i]));
    LocalFree(wide);
    return args;
}

Args Parse(const std::vector<std::string>& argv) {
    const int argc = static_cast<int>(argv.size());
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        if (s == "--pictures") {
            if (i + 1 >= argc) throw Usage{"--pictures needs a folder"};
            a.pictures = argv[++i];
        } else if (!s.empty() && s[0] == '-') {
            throw Usage{"unknown option " + s};
        } else if (a.file.empty()) {
            a.file = s;
        } else {
            throw Usage{"only one FILE at a time"};
        }
    }
    if (a.file.empty()) throw Usage{"no FILE given"};
    return a;
}

// Standard error when the program was started with one (from a shell or a script), else none.
HANDLE StandardError() {
    HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    if (!h || h == INVALID_HANDLE_VALUE || GetFileType(h) == FILE_TYPE_UNKNOWN) return nullptr;
    return h;
}

void WriteStandardError(HANDLE h, const std::string& text) {
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// A message before any window: to standard error when there is one, else in a box.
void Tell(const std::string& text) {
    if (HANDLE h = StandardError()) {
        WriteStandardError(h, std::string(kTitle) + ": " + text + (text.empty() || text.back() != '\n' ? "\n" : ""));
        return;
    }
    MessageBoxW(nullptr, platform::Widen(text).c_str(), platform::Widen(kTitle).c_str(), MB_OK | MB_ICONSTOP);
}

// The framework's messages (a refused name, a picture that cannot be read) in plain boxes.
class MessageBoxSink final : public MessageSink {
public:
    void Show(const std::string& text) override { platform::ShowMessage(text); }
};

// Stands in for the program's form: it carries the manager and is never shown.
class HostForm final : public platform::Form {
public:
    HostForm() : Form(nullptr) {
        Name = "DesignForm";
        Handle();
        SetCaption(kTitle);
        manager = &Create<TToolbarManager>();
        manager->Name = "tbm";
    }

    TToolbarManager* manager = nullptr;
};

// A floating window for every toolbar, owned by the manager, shown when its record says visible.
// Docked toolbars float too and keep their dock numbers, which the data is written back with (the
// manager's own CreateToolbarWindows docks them and forgets the numbers).
void ShowToolbarsFloating(TToolbarManager& manager) {
    for (const auto& t : manager.Toolbars.Items) {
        TfrmTB* window = &manager.Create<TfrmTB>(*t, manager.Family(), &manager);
        t->Window = window;
        window->SetCaption(t->Name);
        window->SetVisible(t->Visible);
    }
}

// What the manager will write once the dialog has closed and freed the toolbars' windows: records
// without a window are written with what they hold (the dock numbers read from the file above
// all), so the windows are set aside meanwhile.
MemoryStream WrittenData(TToolbarManager& manager) {
    std::vector<std::pair<tbToolbar*, ToolbarWindowLink*>> windows;
    for (const auto& t : manager.Toolbars.Items) windows.emplace_back(t.get(), t->Window);
    struct PutBack {
        std::vector<std::pair<tbToolbar*, ToolbarWindowLink*>>& windows;
        ~PutBack() {
            for (auto& [toolbar, window] : windows) toolbar->Window = window;
        }
    } putBack{windows};
    for (auto& entry : windows) entry.first->Window = nullptr;
    MemoryStream written;
    manager.WriteData(written);
    written.Seek(0);
    return written;
}

// The end of an editing session, asked for when the dialog is about to close: nothing changed, the
// changes written, or the user's choice not to keep them let it close; Cancel (of the question or
// of a failed write) goes back to editing.
class Session {
public:
    Session(const tools::DesignFile& file, TToolbarManager& manager) : file_(file), manager_(manager) {}

    bool MayClose() {
        {
            MemoryStream written = WrittenData(manager_);
            if (!file_.Changed(written, manager_.Categories, manager_.Toolbars)) {
                code_ = 0;
                return true;
            }
        }
        switch (platform::AskBox("Save the changes to " + file_.Path() + "?", kTitle,
                                 platform::DialogButtons::YesNoCancel)) {
            case platform::DialogResult::Yes:
                return Write();
            case platform::DialogResult::No:
                code_ = 1;
                return true;
            default:
                return false;
        }
    }
    // The exit code: 0 when the file holds what was edited, 1 when changes were left unwritten.
    int Code() const { return code_; }

private:
    // Writes the data back; on failure the user is told why and may try again or go back.
    bool Write() {
        for (;;) {
            std::string why;
            try {
                MemoryStream written = WrittenData(manager_);
                file_.Save(written, manager_.Categories, manager_.Toolbars);
                code_ = 0;
                return true;
            } catch (const std::exception& e) {
                why = e.what();
            } catch (...) {
                why = "unknown error";
            }
            const std::string text = "The changes could not be written:\n" + why + "\n\n" + file_.Path() +
                                     " is as it was. Retry writes them again; Cancel goes back to editing.";
            if (HANDLE h = StandardError()) WriteStandardError(h, std::string(kTitle) + ": " + why + "\n");
            if (platform::AskBox(text, kTitle, platform::DialogButtons::RetryCancel) != platform::DialogResult::Retry)
                return false;
        }
    }

    const tools::DesignFile& file_;
    TToolbarManager& manager_;
    int code_ = 1;
};

int Design(tools::DesignFile& file) {
    auto& app = platform::Application::Instance();
    HostForm host;
    TToolbarManager& manager = *host.manager;
    MemoryStream data(file.ManagerData());
    manager.ReadData(data);
    file.Remember(manager.Categories, manager.Toolbars);
    ShowToolbarsFloating(manager);
    Session session(file, manager);

    // The shared holder owns the dialog: the manager frees it first if it goes first.
    ManagerProgramState& program = ManagerProgram();
    program.CustomiseDialog.reset();
    auto made = std::make_unique<TfrmTBEdit>(nullptr);
    TfrmTBEdit& dialog = *made;
    program.CustomiseDialog = std::move(made);
    dialog.OnCloseQuery = [&] { return session.MayClose(); };
    dialog.Designer = [&] { app.Terminate(); };
    dialog.StartEditing(&manager, &manager.Categories, &manager.Toolbars);
    dialog.Show();
    app.Run();
    program.CustomiseDialog.reset();
    return session.Code();
}

}  // namespace

int main() {
    Args args;
    try {
        args = Parse(Arguments());
    } catch (const Usage& u) {
        Tell(u.why + "\n" + kUsage);
        return 2;
    }
    if (!FileExists(args.file)) {
        Tell(args.file + ": there is no such file");
        return 2;
    }
    std::unique_ptr<tools::DesignFile> file;
    try {
        file = std::make_unique<tools::DesignFile>(args.file, args.pictures);
    } catch (const std::exception& e) {
        Tell(std::string(e.what()) + "\nNothing was written.");
        return 1;
    }

    static MessageBoxSink messages;
    SetMessageSink(&messages);
    platform::Application::Instance().Title = kTitle;
    // Glyphs and brushes shared by every toolbar, ready before the first window paints; the
    // screen readers' access to the toolbars.
    Library lib(GetModuleHandleW(nullptr));
    int code = 1;
    try {
        code = Design(*file);
    } catch (const std::exception& e) {
        Tell(std::string("the data cannot be edited: ") + e.what() + "\nNothing was written.");
    }
    return code;
}
