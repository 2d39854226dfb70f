// Printing the rich edit's document page by page with EM_FORMATRANGE.
#include <richedit.h>

#include "platform/api_error.h"
#include "platform/rich_edit.h"
#include "platform/wide_text.h"

namespace kestrel::platform {
namespace {

// One print job: ended when the pages are out, aborted when printing stops with an error.
class PrintJob {
public:
    PrintJob(HDC printer, const std::string& title) : printer_(printer) {
        const std::wstring name = Widen(title);
        DOCINFOW info{};
        info.cbSize = sizeof info;
        info.lpszDocName = name.c_str();
        if (StartDocW(printer_, &info) <= 0) throw LastApiFailure("StartDoc", title);
    }
    ~PrintJob() {
        if (!ended_) AbortDoc(printer_);
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    void End() {
        ended_ = true;
        if (EndDoc(printer_) <= 0) throw LastApiFailure("EndDoc");
    }

private:
    HDC printer_;
    bool ended_ = false;
};

}  // namespace

void RichEdit::Print(const std::string& title, HDC printer) {
    if (!printer) throw std::invalid_argument("RichEdit::Print needs a printer device context");
    // The printable area in twips.
    const int dpiX = GetDeviceCaps(printer, LOGPIXELSX), dpiY = GetDeviceCaps(printer, LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0) throw std::runtime_error("The printer reports no resolution");
    RECT page{0, 0, MulDiv(GetDeviceCaps(printer, HORZRES), 1440, dpiX),
              MulDiv(GetDeviceCaps(printer, VERTRES), 1440, dpiY)};

    PrintJob job(printer, title);
    const LONG length = static_cast<LONG>(Send(WM_GETTEXTLENGTH));
    FORMATRANGE range{};
    range.hdc = printer;
    range.hdcTarget = printer;
    range.rc = page;
    range.rcPage = page;
    range.chrg.cpMin = 0;
    range.chrg.cpMax = -1;
    struct CacheRelease {  // the control caches layout information for the printer until told
        RichEdit* edit;
        ~CacheRelease() { SendMessageW(edit->Handle(), EM_FORMATRANGE, FALSE, 0); }
    } release{this};
    do {
        if (StartPage(printer) <= 0) throw LastApiFailure("StartPage");
        const LONG next = static_cast<LONG>(Send(EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)));
        if (EndPage(printer) <= 0) throw LastApiFailure("EndPage");
        if (next <= range.chrg.cpMin) break;  // nothing more fitted: stop rather than loop
        range.chrg.cpMin = next;
        range.rc = page;
    } while (range.chrg.cpMin < length);
    job.End();
}

}  // namespace kestrel::platform
