/*
 * Lays out a fixed-size modal box in its constructor, hidden at first; the ModalResult of each
 * button is the answer that ShowModal gives its caller.
 */
#include "customise/rename_dialog.h"

namespace kestrel {

TdlgRenToolbar::TdlgRenToolbar(platform::Component* owner)
    : Form(owner),
      lbl(Create<platform::Label>(this)),
      edt(Create<platform::Edit>(this)),
      Button1(Create<platform::Button>(this)),
      Button2(Create<platform::Button>(this)) {
    Name = "dlgRenToolbar";
    Border = platform::BorderStyle::Dialog;
    ToolWindow = true;
    CenterOnScreen = true;
    DialogKeys = true;
    SetVisible(false);
    SetFont(platform::FontSpec{"MS Sans Serif", 8, 0});
    SetClientSize(262, 80);
    lbl.SetBounds(5, 8, 252, 13);
    edt.SetBounds(5, 24, 252, 21);
    Button1.SetCaption("OK");
    Button1.SetBounds(98, 52, 75, 23);
    Button1.ModalResult = platform::DialogResult::OK;
    Button1.SetDefault(true);
    Button2.SetCaption("Cancel");
    // Ends at 182 + 75 = 257, the right edge of the edit (5 + 252), so both share one margin.
    Button2.SetBounds(182, 52, 75, 23);
    Button2.ModalResult = platform::DialogResult::Cancel;
    Button2.SetDefault(true);
    // Escape answers Cancel, as in any dialog.
    Button2.Cancel = true;
    // Typing goes straight to the edit, over the old name that the caller has selected.
    ActiveControl = &edt;
    Handle();
    SetCaption("Rename ");
}

}  // namespace kestrel
