// Chinese and Japanese text drawn in the faces the framework and the editor use comes out in the
// fallback font the prefix links them to, not as the boxes of missing characters: each character
// has ink of its own shape, unlike a character no installed font has.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace kestrel::test {
namespace {

// The pixels of one character drawn black on white in `face`, 20 pixels high.
std::vector<DWORD> Drawn(const wchar_t* face, wchar_t character) {
    const int size = 32;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, face);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    const wchar_t text[2] = {character, 0};
    DrawTextW(dc, text, 1, &all, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + size * size);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

size_t Ink(const std::vector<DWORD>& pixels) {
    size_t n = 0;
    for (const DWORD p : pixels) n += (p & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

TEST(FontFallback, ChineseAndJapaneseAreDrawnNotBoxes) {
    const wchar_t missing = 0xE000;  // a private-use character: no font draws it
    for (const wchar_t* face : {L"Tahoma", L"MS Shell Dlg", L"Arial", L"Times New Roman"}) {
        SCOPED_TRACE(std::string(face, face + wcslen(face)));
        const std::vector<DWORD> box = Drawn(face, missing);
        const std::vector<DWORD> ni = Drawn(face, L'\u4F60'), hao = Drawn(face, L'\u597D'), ka = Drawn(face, L'\u30AB');
        EXPECT_GT(Ink(ni), 20u);
        EXPECT_GT(Ink(hao), 20u);
        EXPECT_GT(Ink(ka), 10u);
        EXPECT_NE(ni, hao) << "the two characters look alike: boxes";
        EXPECT_NE(ni, box) << "drawn as a missing character";
        EXPECT_NE(ka, box) << "drawn as a missing character";
    }
}

}  // namespace
}  // namespace kestrel::test
