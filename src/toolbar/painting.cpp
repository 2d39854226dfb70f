#include "toolbar/painting.h"

#include <cstdlib>

#include "platform/dpi.h"

namespace kestrel {
namespace {

constexpr WORD kObmDnArrow = 32752;
constexpr WORD kObmMnArrow = 32739;
constexpr WORD kObmCheck = 32760;
constexpr DWORD kRopMaskToBrush = 0xE20746;  // D ^ (S & (P ^ D)): brush where the mask is set
constexpr COLORREF kSilver = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

DrawingObjects& Objects() {
    static DrawingObjects objects;
    return objects;
}

BITMAP BitmapInfo(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return info;
}

void FillLine(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, brush);
}

// The whole multiple a glyph is drawn at for `px`.
int GlyphTimes(Scale px) { return px.Dpi() >= 2 * Scale::kBaseDpi ? px.Dpi() / Scale::kBaseDpi : 1; }

}  // namespace

const DrawingObjects& Drawing() { return Objects(); }

void CreateDrawingObjects(HINSTANCE resources) {
    platform::InitialiseSystemScale();
    DrawingObjects& o = Objects();
    o.ChevronRightGlyph.reset(LoadBitmapW(resources, L"TBARROWR"));
    o.ChevronDownGlyph.reset(LoadBitmapW(resources, L"TBARROWD"));
    o.DropArrowGlyph.reset(LoadBitmapW(nullptr, MAKEINTRESOURCEW(kObmDnArrow)));
    o.MenuArrowGlyph.reset(LoadBitmapW(nullptr, MAKEINTRESOURCEW(kObmMnArrow)));
    o.CheckGlyph.reset(LoadBitmapW(nullptr, MAKEINTRESOURCEW(kObmCheck)));
    o.ShadowBrush = GetSysColorBrush(COLOR_BTNSHADOW);
    o.HighlightBrush = GetSysColorBrush(COLOR_HIGHLIGHT);
    o.ButtonHighlightBrush = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    o.FaceBrush = GetSysColorBrush(COLOR_BTNFACE);
    o.LightBrush = GetSysColorBrush(COLOR_3DLIGHT);
    o.BlackBrush.reset(CreateSolidBrush(RGB(0, 0, 0)));
    o.ShadowColour = GetSysColor(COLOR_BTNSHADOW);
    o.LightColour = GetSysColor(COLOR_3DLIGHT);
}

void DestroyDrawingObjects() { Objects() = DrawingObjects(); }

// A source rectangle whose right is less than its left asks for a mirrored picture: its width goes
// negative while the target's stays positive, and StretchBlt flips when the signs differ.
void DrawTransparent(HDC dc, const RECT& dest, HBITMAP bitmap, std::optional<COLORREF> key, const RECT& src) {
    if (!bitmap) return;
    const int sw = src.right - src.left;
    const int sh = src.bottom - src.top;
    const int dw = dest.right - dest.left;
    const int dh = dest.bottom - dest.top;
    const BITMAP info = BitmapInfo(bitmap);
    const bool monochrome = info.bmBitsPixel == 1 && info.bmPlanes == 1;

    platform::MemoryDC source(dc);
    platform::SelectGuard selectSource(source.get(), bitmap);
    // With no key given, the bottom left pixel of a colour bitmap decides. For a monochrome bitmap
    // the key has no effect on the result.
    COLORREF keyColour = key ? *key : (monochrome ? RGB(255, 255, 255) : GetPixel(source.get(), 0, info.bmHeight - 1));

    // The mask: set where the source has the key colour. A monochrome source is its own mask.
    const int mw = std::abs(sw);
    platform::Bitmap maskBitmap;
    platform::MemoryDC maskDC(dc);
    HDC maskSource = source.get();
    int maskLeft = src.left;
    std::optional<platform::SelectGuard> selectMask;
    if (!monochrome) {
        maskBitmap.reset(CreateBitmap(mw > 0 ? mw : 1, sh > 0 ? sh : 1, 1, 1, nullptr));
        selectMask.emplace(maskDC.get(), maskBitmap.get());
        // Copying colour to monochrome turns pixels equal to the source's background colour into
        // set bits and the rest into clear ones.
        const COLORREF oldBk = SetBkColor(source.get(), keyColour);
        BitBlt(maskDC.get(), 0, 0, mw, sh, source.get(), sw < 0 ? src.right : src.left, src.top, SRCCOPY);
        SetBkColor(source.get(), oldBk);
        maskSource = maskDC.get();
        // The mask is built unmirrored, so a mirrored read starts at its right end: a source from
        // 12 down to 3 gives mw 9, a copy from column 3 and maskLeft 9.
        maskLeft = sw < 0 ? mw : 0;
    }
    const int maskTop = monochrome ? src.top : 0;

    // Must come before the colours change: a monochrome glyph shows its clear bits in the target's
    // text colour and its set bits in the background colour.
    StretchBlt(dc, dest.left, dest.top, dw, dh, source.get(), src.left, src.top, sw, sh, SRCCOPY);
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    // Black text on white expands the mask to all zeros or all ones, which the raster operation
    // needs: zeros keep the target pixel, ones take the selected brush.
    StretchBlt(dc, dest.left, dest.top, dw, dh, maskSource, maskLeft, maskTop, sw, sh, kRopMaskToBrush);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
}

// Sunken wins over any style. The result is the room for the content, the same for each style: for
// a 24 by 24 frame at the origin it is (1, 1, 22, 22), moved to (2, 2, 23, 23) when sunken so that
// the content shifts with the press.
RECT DrawFrame(HDC dc, const RECT& r, int style, bool sunken) {
    RECT edge = r;
    if (sunken) {
        DrawEdge(dc, &edge, BDR_SUNKENINNER, BF_SOFT | BF_TOPLEFT);
        edge = r;
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_SOFT | BF_BOTTOMRIGHT);
    } else if (style == 2) {
        const DrawingObjects& o = Drawing();
        FillLine(dc, r.left, r.top, r.right, r.top + 1, o.FaceBrush);
        FillLine(dc, r.left, r.top, r.left + 1, r.bottom, o.FaceBrush);
        FillLine(dc, r.left, r.bottom - 1, r.right, r.bottom, o.BlackBrush.get());
        FillLine(dc, r.right - 1, r.top, r.right, r.bottom, o.BlackBrush.get());
        RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        edge = inner;
        DrawEdge(dc, &edge, BDR_RAISEDOUTER, BF_SOFT | BF_TOPLEFT);
        edge = inner;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_SOFT | BF_BOTTOMRIGHT);
    } else if (style == 3 || style == 4) {
        const int band = style == 3 ? 3 : 2;
        HBRUSH black = Drawing().BlackBrush.get();
        FillLine(dc, r.left, r.top, r.right, r.top + band, black);
        FillLine(dc, r.left, r.bottom - band, r.right, r.bottom, black);
        FillLine(dc, r.left, r.top, r.left + band, r.bottom, black);
        FillLine(dc, r.right - band, r.top, r.right, r.bottom, black);
    } else {
        DrawEdge(dc, &edge, BDR_RAISEDOUTER, BF_SOFT | BF_TOPLEFT);
        edge = r;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_SOFT | BF_BOTTOMRIGHT);
    }
    RECT inner{r.left + 1, r.top + 1, r.right - 2, r.bottom - 2};
    if (sunken) OffsetRect(&inner, 1, 1);
    return inner;
}

void DrawInk(HDC dc, const RECT& dest, HBITMAP bitmap, COLORREF glyphColour, COLORREF ink, const RECT& src) {
    if (!bitmap) return;
    const int w = src.right - src.left;
    const int h = src.bottom - src.top;
    if (w <= 0 || h <= 0) return;
    platform::MemoryDC source(dc);
    platform::SelectGuard selectSource(source.get(), bitmap);
    // The mask: set where the glyph has its colour.
    platform::Bitmap maskBitmap(CreateBitmap(w, h, 1, 1, nullptr));
    platform::MemoryDC maskDC(dc);
    platform::SelectGuard selectMask(maskDC.get(), maskBitmap.get());
    const COLORREF oldSourceBk = SetBkColor(source.get(), glyphColour);
    BitBlt(maskDC.get(), 0, 0, w, h, source.get(), src.left, src.top, SRCCOPY);
    SetBkColor(source.get(), oldSourceBk);
    platform::Brush inkBrush(CreateSolidBrush(ink));
    platform::SelectGuard selectBrush(dc, inkBrush.get());
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    StretchBlt(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, maskDC.get(), 0, 0, w, h,
               kRopMaskToBrush);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
}

// The chevron glyphs draw a double arrow in white with a grey shadow on silver; only the arrow is
// drawn, in the ink colour, over what the caller has drawn (the button face).
void DrawChevronRight(HDC dc, int x, int y, COLORREF ink, Scale px) {
    const int side = 15 * GlyphTimes(px);
    DrawInk(dc, RECT{x, y, x + side, y + side}, Drawing().ChevronRightGlyph.get(), kWhite, ink, RECT{0, 0, 15, 15});
}

void DrawChevronDown(HDC dc, int x, int y, COLORREF ink, Scale px) {
    const int side = 15 * GlyphTimes(px);
    DrawInk(dc, RECT{x, y, x + side, y + side}, Drawing().ChevronDownGlyph.get(), kWhite, ink, RECT{0, 0, 15, 15});
}

void DrawDropArrow(HDC dc, int x, int s, int top, Scale px) {
    HBITMAP glyph = Drawing().DropArrowGlyph.get();
    if (!glyph) return;
    const BITMAP b = BitmapInfo(glyph);
    const RECT src{4, 7, b.bmWidth - 5, b.bmHeight - 6};
    const int k = GlyphTimes(px);
    const int w = k * (src.right - src.left), h = k * (src.bottom - src.top);
    const int y = top + (s - h) / 2;
    DrawTransparent(dc, RECT{x + px(2), y, x + px(2) + w, y + h}, glyph, kSilver, src);
}

void DrawMenuArrow(HDC dc, int x, bool mirrored, int s, int top, Scale px) {
    HBITMAP glyph = Drawing().MenuArrowGlyph.get();
    if (!glyph) return;
    const BITMAP b = BitmapInfo(glyph);
    // The system's glyph usually carries spare columns right of the arrow, which are left out; a
    // glyph too narrow to have them (7 pixels on some systems) is drawn whole.
    const bool trimmed = b.bmWidth >= 12;
    const RECT src = !trimmed  ? (mirrored ? RECT{b.bmWidth, 0, 0, b.bmHeight} : RECT{0, 0, b.bmWidth, b.bmHeight})
                     : mirrored ? RECT{b.bmWidth - 4, 0, 3, b.bmHeight - 4}
                                : RECT{0, 0, b.bmWidth - 4, b.bmHeight};
    const int k = GlyphTimes(px);
    const int w = k * std::abs(src.right - src.left), h = k * (src.bottom - src.top);
    const int y = top + (s - h) / 2;
    DrawTransparent(dc, RECT{x + px(2), y, x + px(2) + w, y + h}, glyph, kSilver, src);
}

void DrawCheck(HDC dc, int x, int s, int top, Scale px) {
    HBITMAP glyph = Drawing().CheckGlyph.get();
    if (!glyph) return;
    const BITMAP b = BitmapInfo(glyph);
    const int k = GlyphTimes(px);
    const int w = k * b.bmWidth, h = k * b.bmHeight;
    const int y = top + (s - h) / 2;
    DrawTransparent(dc, RECT{x + px(2), y, x + px(2) + w, y + h}, glyph, kSilver, RECT{0, 0, b.bmWidth, b.bmHeight});
}

}  // namespace kestrel
