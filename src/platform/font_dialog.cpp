#include "platform/font_dialog.h"

#include <windows.h>

#include "platform/api_error.h"
#include "platform/common_dialogs.h"
#include "platform/control.h"
#include "platform/dialog_owner.h"
#include "platform/wide_buffer.h"

namespace kestrel::platform {

bool FontDialog::Execute() {
    LOGFONTW lf{};
    lf.lfHeight = -PointsToPixels(Font.Size > 0 ? Font.Size : 8);
    lf.lfWeight = Font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = Font.Italic ? TRUE : FALSE;
    lf.lfUnderline = Font.Underline ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyToWide(Font.Name, lf.lfFaceName);

    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = DialogOwner();
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (!comdlg::ChooseFontW(&cf)) {
        if (const DWORD error = comdlg::CommDlgExtendedError()) throw ApiFailure("ChooseFont", error);
        return false;
    }
    Font.Name = FromWide(lf.lfFaceName);
    Font.Size = (cf.iPointSize + 5) / 10;  // tenths of a point
    Font.Bold = lf.lfWeight >= FW_BOLD;
    Font.Italic = lf.lfItalic != 0;
    Font.Underline = lf.lfUnderline != 0;
    return true;
}

}  // namespace kestrel::platform
