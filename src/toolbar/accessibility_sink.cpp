/*
 * Gives toolbar code one object to report to, falling back to a silent one so that callers need no
 * null test. HotCommandWatch compares the toolbar's state at both ends of a scope and reports
 * through that object.
 */
#include "toolbar/accessibility_sink.h"

#include "toolbar/program_state.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

// Tells nothing; WM_GETOBJECT goes to the default handling.
class SilentSink final : public AccessibilitySink {
public:
    void CommandStateChanged(const tbToolbars&, const tbCommand&) override {}
    void CommandValueChanged(const tbToolbars&, const tbCommand&) override {}
    void HotCommandFocused(const tbToolbar&) override {}
    void ToolbarShown(TfrmTB&, bool) override {}
    void MenuModeEntered(const tbToolbar&) override {}
    bool MenuModeOn() const override { return false; }
    void FocusLeaving(HWND, HWND) override {}
    bool AnswerGetObject(platform::Control&, WPARAM, LPARAM, LRESULT&) override { return false; }
};

}  // namespace

AccessibilitySink& Accessibility() {
    static SilentSink silent;
    AccessibilitySink* sink = ToolbarProgram().Accessibility;
    return sink ? *sink : silent;
}

void SetAccessibility(AccessibilitySink* sink) { ToolbarProgram().Accessibility = sink; }

HotCommandWatch::HotCommandWatch(const tbToolbar& toolbar)
    : toolbar_(toolbar), before_(toolbar.HotCommand), point_(toolbar.HitPoint) {
    if (TfrmTB* window = WindowOf(toolbar)) life_ = window->Life();
}

HotCommandWatch::~HotCommandWatch() {
    // This test comes first because toolbar_ may be gone with its window. A toolbar that had no
    // window at the start leaves life_ empty, which counts as expired too.
    if (life_.expired()) return;
    if (!toolbar_.HotCommand) return;
    // The point is compared as well, since one command can stand in two places on a toolbar.
    if (toolbar_.HotCommand == before_ && toolbar_.HitPoint.x == point_.x && toolbar_.HitPoint.y == point_.y) return;
    Accessibility().HotCommandFocused(toolbar_);
}

}  // namespace kestrel
