// A memo: a multi-line edit control ("EDIT" of the system) for a few lines of text, optionally
// without a border.
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/gdi.h"

namespace kestrel::platform {

class Memo : public Control {
public:
    Memo(Component* owner, Control* parent);

    // Creation options.
    bool BorderVisible = true;
    bool ReadOnly = false;
    // Tab reaches it in a dialog (a memo that only shows a text is passed over).
    bool TabStop = true;
    // The background; CLR_INVALID: the system's window colour.
    COLORREF Color = CLR_INVALID;

    std::string Text() const;
    // Lines end in "\r\n".
    void SetText(const std::string& text);

protected:
    void CreateHandle() override;
    HBRUSH OnControlColor(HDC dc) override;

private:
    std::string text_;  // kept for before the window exists
    Brush background_;  // of Color, made on first use
};

}  // namespace kestrel::platform
