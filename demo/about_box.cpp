/*
 * Builds the about dialog in code, paints its banner into a bitmap and fills two labels with the
 * machine's memory figures. The constructor creates the controls and sets OnCreate last, so
 * FormCreate finds its labels in place. FormCreate reads the system's memory status and hands it
 * to ShowMemory, which turns the numbers into text. If the status cannot be read, the failure is
 * traced and both labels keep their starting "0".
 */
#include "demo/about_box.h"

#include <windows.h>

#include <string>

#include "demo/editor_values.h"
#include "model/diagnostics.h"
#include "platform/gdi.h"
#include "platform/wide_text.h"

namespace kestrel::demo {

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kSilver = RGB(192, 192, 192);

// The product banner: a dark blue band fading to black with the product's name on it.
platform::Bitmap MakeBanner(int width, int height) {
    platform::WindowDC screen(nullptr);
    platform::MemoryDC dc(screen.get());
    void* bits = nullptr;
    // An empty bitmap goes back to the caller when this fails, and nothing is drawn.
    platform::Bitmap banner = platform::CreateDib32(dc.get(), width, height, &bits);
    if (!banner) return banner;
    platform::SelectGuard select(dc.get(), banner.get());
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row fully black: at height 85, row 0 has shade
        // 128, row 42 has 64 and row 84 has 0. The inner test avoids a division by zero for a
        // banner one row high.
        const int shade = 128 - 128 * y / (height > 1 ? height - 1 : 1);
        platform::Brush band(CreateSolidBrush(RGB(0, shade / 3, shade)));
        RECT line{0, y, width, y + 1};
        FillRect(dc.get(), &line, band.get());
    }
    LOGFONTW lf{};
    // A negative height asks for the size of the characters themselves, without the internal
    // leading a positive one would include.
    lf.lfHeight = -30;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
    platform::Font big(CreateFontIndirectW(&lf));
    lf.lfHeight = -13;
    lf.lfWeight = FW_NORMAL;
    platform::Font small(CreateFontIndirectW(&lf));
    // Without this each glyph would sit in a box of the background colour and cover the gradient.
    SetBkMode(dc.get(), TRANSPARENT);
    RECT title{0, 8, width, 50};
    RECT subtitle{0, 50, width, height - 4};
    {
        platform::SelectGuard font(dc.get(), big.get());
        SetTextColor(dc.get(), kWhite);
        DrawTextW(dc.get(), L"Kestrel", -1, &title, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    {
        platform::SelectGuard font(dc.get(), small.get());
        SetTextColor(dc.get(), kSilver);
        DrawTextW(dc.get(), L"Toolbar and menu SDK", -1, &subtitle, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    return banner;
}

}  // namespace

// A comma stands in when the locale cannot be read. The call's count includes the terminator, so 0
// means failure only.
std::string UserThousandSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8) == 0) return ",";
    return platform::Narrow(separator);
}

TAboutBox::TAboutBox(platform::Component* owner) : Form(owner) {
    Name = "AboutBox";
    Border = platform::BorderStyle::Dialog;
    CenterOnScreen = true;
    SetFont(platform::FontSpec{"MS Sans Serif", 8});
    SetClientSize(329, 213);
    SetColor(kBlack);
    SetVisible(false);
    SetCaption("Pellacore Kestrel SDK Demo");

    Image1 = &Create<platform::Image>(this);
    Image1->Name = "Image1";
    Image1->SetBounds(0, 0, 329, 85);
    Image1->SetAlign(platform::Align::Top);
    Image1->SetColor(kBlack);
    // The banner is drawn at the exact size of the image, and its width is that of the form's
    // client area.
    Image1->SetPicture(MakeBanner(329, 85));
    Label2 = &AddLabel(27, 93, kSilver, "Kestrel Toolbar SDK Demo, version 0.9");
    Label2->Name = "Label2";
    Label5 = &AddLabel(27, 117, kWhite, "Pellacore Software - support@pellacore.example");
    Label5->Name = "Label5";
    Bevel1 = &Create<platform::Bevel>(this);
    Bevel1->Name = "Bevel1";
    Bevel1->SetShape(platform::BevelShape::TopLine);
    Bevel1->SetBounds(24, 146, 277, 2);
    Label3 = &AddLabel(27, 157, kWhite, "Physical Memory");
    Label3->Name = "Label3";
    PhysMem = &AddLabel(126, 157, kWhite, "0");
    PhysMem->Name = "PhysMem";
    Label4 = &AddLabel(27, 179, kWhite, "Memory in Use:");
    Label4->Name = "Label4";
    FreeRes = &AddLabel(126, 179, kWhite, "0");
    FreeRes->Name = "FreeRes";
    OKButton = &Create<platform::Button>(this);
    OKButton->Name = "OKButton";
    OKButton->SetBounds(226, 172, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->Cancel = true;
    // The result is Cancel although the caption says OK, so a caller must not read it as a
    // refusal.
    OKButton->ModalResult = platform::DialogResult::Cancel;
    ActiveControl = OKButton;

    OnCreate = [this] { FormCreate(); };
}

// The position alone is given, with width and height 0. The black background matches the form, and
// the caller names the label through the returned reference.
platform::Label& TAboutBox::AddLabel(int left, int top, COLORREF color, const std::string& caption) {
    platform::Label& label = Create<platform::Label>(this);
    label.SetBounds(left, top, 0, 0);
    label.SetColor(kBlack);
    label.SetTextColor(color);
    label.SetCaption(caption);
    return label;
}

void TAboutBox::FormCreate() {
    MEMORYSTATUSEX status{};
    // The call fails unless the structure's size is filled in first.
    status.dwLength = sizeof status;
    // The 64-bit figures: machines with more than 4 GB report their whole memory.
    if (!GlobalMemoryStatusEx(&status)) {
        WriteTrace("GlobalMemoryStatusEx failed, error " + std::to_string(GetLastError()));
        return;
    }
    ShowMemory(status.ullTotalPhys, static_cast<int>(status.dwMemoryLoad));
}

void TAboutBox::ShowMemory(uint64_t totalPhysicalBytes, int memoryLoad) {
    // Whole kilobytes, rounded down: 8,589,934,592 bytes give 8388608 before grouping.
    PhysMem->SetCaption(KilobytesText(totalPhysicalBytes / 1024, UserThousandSeparator()));
    // FreeRes shows the share of memory in use, not what is free, in line with the caption beside
    // it.
    FreeRes->SetCaption(PercentText(memoryLoad));
}

}  // namespace kestrel::demo
