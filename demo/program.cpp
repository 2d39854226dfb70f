#include "demo/program.h"

#include <windows.h>

#include "model/diagnostics.h"
#include "model/win/trace_start.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/wide_text.h"

namespace kestrel::demo {

namespace {
// Messages of the framework go to plain message boxes.
class MessageBoxSink final : public MessageSink {
public:
    void Show(const std::string& text) override { platform::ShowMessage(text); }
};
}  // namespace

void CopyComicFont() {
    wchar_t folder[MAX_PATH] = {};
    GetWindowsDirectoryW(folder, MAX_PATH);
    std::wstring target = folder;
    if (target.empty() || target.back() != L'\\') target += L'\\';
    target += L"Fonts\\comic.ttf";
    CopyFileW(L"comic.ttf", target.c_str(), FALSE);
}

void StartProgram(Program& program) {
    static MessageBoxSink messages;
    SetMessageSink(&messages);
    StartTrace();
    auto& app = platform::Application::Instance();
    app.Title = "Pellacore SDK Demo 0.9";
    CopyComicFont();
    // Glyphs and brushes shared by every toolbar, ready before the first window paints; screen
    // readers and the customise dialog connected before the first manager is made.
    program.Lib = std::make_unique<Library>(GetModuleHandleW(nullptr));
    program.MainForm = std::make_unique<TMainForm>(nullptr);
    program.MainForm->MakeMain();
    program.MainForm->FinishCreate();
    // The about box is made when it is first shown, a moment after the editor is up.
    program.MainForm->MakeAboutBox = [&program] {
        program.AboutBox = std::make_unique<TAboutBox>(nullptr);
        program.AboutBox->FinishCreate();
        return program.AboutBox.get();
    };
    program.MainForm->Show();
}

int RunProgram() { return platform::Application::Instance().Run(); }

}  // namespace kestrel::demo
