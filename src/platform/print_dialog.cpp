/*
 * Runs the system's print dialog and keeps its results for printing, passing the printer settings
 * of one run into the next.
 */
#include "platform/print_dialog.h"


#include "platform/api_error.h"
#include "platform/common_dialogs.h"
#include "platform/dialog_owner.h"

namespace kestrel::platform {

bool PrintDialog::Execute() {
    dc_.reset();
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = DialogOwner();
    // Released, not lent: the dialog may free or replace these blocks, and a handle still held
    // here would then be freed twice.
    pd.hDevMode = devMode_.release();
    pd.hDevNames = devNames_.release();
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    pd.nCopies = static_cast<WORD>(Copies < 1 ? 1 : Copies);
    const BOOL confirmed = comdlg::PrintDlgW(&pd);
    // The dialog may have replaced the settings blocks; they are ours again either way.
    devMode_.reset(pd.hDevMode);
    devNames_.reset(pd.hDevNames);
    if (!confirmed) {
        // Zero means the user cancelled; only another code is a failure.
        if (const DWORD error = comdlg::CommDlgExtendedError()) throw ApiFailure("PrintDlg", error);
        return false;
    }
    dc_.reset(pd.hDC);
    Copies = pd.nCopies;
    if (!dc_) throw ApiFailure("PrintDlg", comdlg::CommDlgExtendedError(), "no printer DC");
    return true;
}

}  // namespace kestrel::platform
