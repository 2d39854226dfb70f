// The accessibility layer as the program's AccessibilitySink: the win events and the accessible
// objects behind the calls the toolbar windows, dock areas and managers make.
#include "accessibility/win_events.h"
#include "accessibility/window_objects.h"
#include "dock/dock_area.h"
#include "toolbar/accessibility_sink.h"
#include "toolbar/toolbar_window.h"

namespace kestrel::access {
namespace {

// Each override hands over to the free function of the same name. The access:: qualifier matters:
// inside the class the bare name finds the member itself, so the call would recurse without end.
class WinEventSink final : public AccessibilitySink {
public:
    void CommandStateChanged(const tbToolbars& toolbars, const tbCommand& command) override {
        access::CommandStateChanged(toolbars, command);
    }
    void CommandValueChanged(const tbToolbars& toolbars, const tbCommand& command) override {
        access::CommandValueChanged(toolbars, command);
    }
    void HotCommandFocused(const tbToolbar& toolbar) override { access::HotCommandFocused(toolbar); }
    void ToolbarShown(TfrmTB& window, bool shown) override { access::ToolbarShown(window, shown); }
    void MenuModeEntered(const tbToolbar& mainMenu) override { access::MenuModeEntered(mainMenu); }
    bool MenuModeOn() const override { return access::MenuModeOn(); }
    void FocusLeaving(HWND from, HWND to) override { access::FocusLeaving(from, to); }
    // The window's run-time type picks which accessible object answers. A window that is neither a
    // toolbar nor a dock area gives false and leaves `result` untouched.
    bool AnswerGetObject(platform::Control& window, WPARAM flags, LPARAM objectId, LRESULT& result) override {
        if (auto* toolbar = dynamic_cast<TfrmTB*>(&window)) return access::AnswerGetObject(*toolbar, flags, objectId, result);
        if (auto* area = dynamic_cast<TToolbarDockArea*>(&window)) return access::AnswerGetObject(*area, flags, objectId, result);
        return false;
    }
};

}  // namespace

// The sink is a function-local static, so the pointer given to SetAccessibility stays valid after
// this returns, and a second call passes the same object again.
void ConnectAccessibility() {
    static WinEventSink sink;
    SetAccessibility(&sink);
}

}  // namespace kestrel::access
