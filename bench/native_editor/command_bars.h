// The rebar of the plain editor: a "File" band and a "Formatting" band, each a comctl32 toolbar
// with the demo's commands and pictures; the Formatting one holds the font-name and font-size
// combo boxes.
#pragma once

#include <windows.h>

#include "handles.h"

namespace plain_editor {

class CommandBars {
public:
    // Makes the rebar and its toolbars as children of `parent`, in `font`.
    CommandBars(HWND parent, HFONT font);
    CommandBars(const CommandBars&) = delete;
    CommandBars& operator=(const CommandBars&) = delete;

    HWND Rebar() const { return rebar_; }
    // Shows the face and size of the text at the caret in the two combo boxes.
    void ShowTextFormat(const char* face, int points);

private:
    HWND MakeToolbar(int id, const TBBUTTON* buttons, int count);
    // A combo box over the separator placeholder `index` of `toolbar`.
    HWND MakeCombo(HWND toolbar, int index, int id, DWORD style);
    void AddBand(HWND toolbar, bool newLine);
    void FillFontNames();
    void FillFontSizes();

    HWND parent_;
    HFONT font_;               // the window's font, owned by the window
    ImageList images_;         // the toolbar pictures (owned; the toolbars only borrow it)
    HWND rebar_ = nullptr;     // child windows: destroyed with the parent
    HWND fileBar_ = nullptr;
    HWND formatBar_ = nullptr;
    HWND fontName_ = nullptr;
    HWND fontSize_ = nullptr;
};

}  // namespace plain_editor
