// A single-line edit control ("EDIT" of the system) that tells its owner about keys going down
// and about losing the focus.
#pragma once

#include <functional>
#include <string>

#include "platform/native_control.h"

namespace kestrel::platform {

class Edit : public NativeControl {
public:
    Edit(Component* owner, Control* parent);

    // Creation option: a thin border around the text (off: the text alone).
    bool BorderVisible = true;

    std::string Text();
    void SetText(const std::string& text);
    void SelectAll();
    int SelStart();
    int SelLength();

    // A key going down; true when the handler took it, and then the character it makes (Enter,
    // Escape, Tab, ...) does not reach the text.
    std::function<bool(WPARAM key)> OnKeyDown;
    // The control lost the keyboard focus.
    std::function<void()> OnExit;

protected:
    void CreateHandle() override;
    LRESULT NativeWndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    WPARAM dropChar_ = 0;  // the character of a key a handler took, dropped when it comes
};

}  // namespace kestrel::platform
