#include "toolbar/command_face.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/canvas.h"
#include "model/contrast.h"
#include "model/layout_engine.h"
#include "model/shortcut.h"
#include "model/win/gdi_canvas.h"
#include "platform/control.h"
#include "platform/gdi.h"
#include "toolbar/painting.h"
#include "platform/wide_buffer.h"

namespace kestrel {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr LONG kDownwards = 2700;  // escapement of a vertical caption, in tenths of a degree

// Formats of the caption and shortcut texts: "&" marks the accelerator in both.
constexpr UINT kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
constexpr UINT kVerticalFormat = DT_SINGLELINE | DT_NOCLIP | DT_LEFT | DT_TOP;

bool MenuLike(const tbToolbar& t) { return t.Menu || t.MainMenu; }

// The shared brushes, or the system's own before the shared objects exist.
HBRUSH SharedBrush(HBRUSH shared, int index) { return shared ? shared : GetSysColorBrush(index); }
HBRUSH FaceBrush() { return SharedBrush(Drawing().FaceBrush, COLOR_BTNFACE); }
HBRUSH HighlightBrush() { return SharedBrush(Drawing().HighlightBrush, COLOR_HIGHLIGHT); }
HBRUSH LightBrush() { return SharedBrush(Drawing().LightBrush, COLOR_3DLIGHT); }
HBRUSH ButtonHighlightBrush() { return SharedBrush(Drawing().ButtonHighlightBrush, COLOR_BTNHIGHLIGHT); }

void Fill(HDC dc, const RECT& r, HBRUSH brush) { FillRect(dc, &r, brush); }

// Puts the DC's text colour, background colour and background mode back when it goes.
class TextStateGuard {
public:
    explicit TextStateGuard(HDC dc) : dc_(dc), text_(GetTextColor(dc)), back_(GetBkColor(dc)), mode_(GetBkMode(dc)) {}
    ~TextStateGuard() {
        SetTextColor(dc_, text_);
        SetBkColor(dc_, back_);
        SetBkMode(dc_, mode_);
    }
    TextStateGuard(const TextStateGuard&) = delete;
    TextStateGuard& operator=(const TextStateGuard&) = delete;

private:
    HDC dc_;
    COLORREF text_;
    COLORREF back_;
    int mode_;
};

// A solid brush of one colour, selected into the DC while the object lives. The keyed pixels of
// glyphs and pictures show it.
class SolidBrushSelection {
public:
    SolidBrushSelection(HDC dc, COLORREF colour) : brush_(CreateSolidBrush(colour)), select_(dc, brush_.get()) {}

private:
    platform::Brush brush_;         // deleted after the guard has put the old brush back
    platform::SelectGuard select_;
};

void SetColours(HDC dc, COLORREF text, COLORREF back) {
    SetTextColor(dc, text);
    SetBkColor(dc, back);
}

// The font of the window that shows the toolbar; none without a window.
HFONT WindowFont(const tbToolbar& toolbar) {
    const auto* control = dynamic_cast<const platform::Control*>(toolbar.Window);
    return control ? control->FontHandle() : nullptr;
}

// A 32-bit bitmap of the picture's pixels in which the key colour (the bottom-left pixel's) is
// already the background colour, so that drawing it is a single copy.
platform::Bitmap MakeComposedBitmap(HDC dc, const TBm& picture, COLORREF background) {
    void* bits = nullptr;
    platform::Bitmap bitmap = platform::CreateDib32(dc, picture.Width(), picture.Height(), &bits);
    if (bitmap && bits) {
        auto* out = static_cast<uint32_t*>(bits);
        const std::vector<Rgb>& pixels = picture.Pixels();
        const Rgb key = pixels[static_cast<size_t>(picture.Height() - 1) * picture.Width()] & 0xFFFFFF;
        const Rgb back = (static_cast<Rgb>(GetRValue(background)) << 16) | (static_cast<Rgb>(GetGValue(background)) << 8) |
                         GetBValue(background);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const Rgb p = pixels[i] & 0xFFFFFF;
            out[i] = p == key ? back : p;
        }
        GdiFlush();
    }
    return bitmap;
}

// The pictures drawn lately, each made once for each background it is drawn on: a hot-tracking
// move redraws the same few pictures over and over. An entry keeps its picture, so the identity it
// is found by cannot pass to another picture; past a few hundred entries the whole set is let go
// and made anew.
class PictureBitmaps {
public:
    static PictureBitmaps& Instance() {
        static PictureBitmaps bitmaps;
        return bitmaps;
    }

    // Copies `src` of the picture to `dest`, the key colour in `background`. A larger `dest` is
    // reached by whole multiples of each pixel (crisp) and only the rest of the way smoothly.
    void Draw(HDC dc, const TBm& picture, COLORREF background, const RECT& dest, const RECT& src) {
        const HBITMAP bitmap = Get(dc, picture, background);
        if (!bitmap) return;
        if (!source_) source_.emplace(nullptr);
        const platform::SelectGuard select(source_->get(), bitmap);
        const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
        const int sw = src.right - src.left, sh = src.bottom - src.top;
        if (dw == sw && dh == sh) {
            BitBlt(dc, dest.left, dest.top, dw, dh, source_->get(), src.left, src.top, SRCCOPY);
            return;
        }
        if (sw <= 0 || sh <= 0) return;
        const int k = std::max(1, std::min(dw / sw, dh / sh));
        if (k * sw == dw && k * sh == dh) {
            const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, dest.left, dest.top, dw, dh, source_->get(), src.left, src.top, sw, sh, SRCCOPY);
            SetStretchBltMode(dc, oldMode);
            return;
        }
        void* bits = nullptr;
        platform::Bitmap whole = platform::CreateDib32(dc, k * sw, k * sh, &bits);
        platform::MemoryDC wholeDC(dc);
        if (!whole || !wholeDC.get()) return;
        const platform::SelectGuard selectWhole(wholeDC.get(), whole.get());
        SetStretchBltMode(wholeDC.get(), COLORONCOLOR);
        StretchBlt(wholeDC.get(), 0, 0, k * sw, k * sh, source_->get(), src.left, src.top, sw, sh, SRCCOPY);
        const int oldMode = SetStretchBltMode(dc, HALFTONE);
        POINT oldOrigin{};
        SetBrushOrgEx(dc, 0, 0, &oldOrigin);
        StretchBlt(dc, dest.left, dest.top, dw, dh, wholeDC.get(), 0, 0, k * sw, k * sh, SRCCOPY);
        SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        SetStretchBltMode(dc, oldMode);
    }

private:
    static constexpr size_t kLimit = 256;
    struct Entry {
        TBm picture;
        platform::Bitmap bitmap;
    };

    HBITMAP Get(HDC dc, const TBm& picture, COLORREF background) {
        const Key key{picture.Identity(), background};
        const auto found = entries_.find(key);
        if (found != entries_.end()) return found->second.bitmap.get();
        if (entries_.size() >= kLimit) entries_.clear();
        platform::Bitmap bitmap = MakeComposedBitmap(dc, picture, background);
        if (!bitmap) return nullptr;
        const HBITMAP handle = bitmap.get();
        entries_.emplace(key, Entry{picture, std::move(bitmap)});
        return handle;
    }

    using Key = std::pair<const void*, COLORREF>;
    std::map<Key, Entry> entries_;
    std::optional<platform::MemoryDC> source_;  // made on the first draw, kept for the next
};

// Fits a square image of side `h` to the box side [boxStart, boxEnd) and the source side
// [srcStart, srcStart + h): a smaller image is centred in the box, a larger one shows its centre.
void CentreSide(LONG& boxStart, LONG& boxEnd, LONG& srcStart, LONG& srcEnd, int h) {
    const int extent = boxEnd - boxStart;
    if (h < extent) {
        boxStart += (extent - h) / 2;
        boxEnd = boxStart + h;
    } else if (h > extent) {
        srcStart += (h - extent) / 2;
        srcEnd = srcStart + extent;
    }
}

// Cuts a one-to-one copy down to the part whose source lies on a picture of `width` x `height`.
void ClipToPicture(RECT& src, RECT& dest, int width, int height) {
    if (src.left < 0) {
        dest.left -= src.left;
        src.left = 0;
    }
    if (src.top < 0) {
        dest.top -= src.top;
        src.top = 0;
    }
    if (src.right > width) {
        dest.right -= src.right - width;
        src.right = width;
    }
    if (src.bottom > height) {
        dest.bottom -= src.bottom - height;
        src.bottom = height;
    }
}

// A caption as the text reads, as DrawText shows it: "&&" is an "&", any other "&" marks the
// mnemonic after it and goes.
std::string CaptionWithoutMnemonic(const std::string& caption) {
    std::string out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// A vertical caption has no accelerator: every "&" goes except one that ends the caption.
std::string VerticalCaption(const std::string& caption) {
    std::string out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i)
        if (caption[i] != '&' || i + 1 == caption.size()) out += caption[i];
    return out;
}

bool Scalable(HDC dc, HFONT font) {
    const platform::SelectGuard select(dc, font);
    TEXTMETRICW metrics{};
    return GetTextMetricsW(dc, &metrics) && (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0;
}

// The DC's font turned to run downwards, asked for as TrueType only: a bitmap font cannot turn. A
// font mapper that keeps a bitmap face all the same (Wine does) is asked once more without the
// face name, for any TrueType face of the same family.
platform::Font TurnedFont(HDC dc) {
    LOGFONTW font{};
    TEXTMETRICW metrics{};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) || !GetTextMetricsW(dc, &metrics))
        return platform::Font();
    font.lfEscapement = kDownwards;
    font.lfOrientation = kDownwards;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    platform::Font turned(CreateFontIndirectW(&font));
    if (turned && !Scalable(dc, turned.get())) {
        font.lfFaceName[0] = L'\0';
        font.lfPitchAndFamily = metrics.tmPitchAndFamily & 0xF0;  // the family alone
        turned.reset(CreateFontIndirectW(&font));
    }
    return turned;
}

void DrawLine(HDC dc, const std::string& text, RECT box, UINT format) {
    platform::DrawTextUtf8(dc, text, &box, format);
}

// The caption of a command, and in a popup menu its shortcut, in the text box `box`; `right` is
// the cell's right end.
void DrawCaption(const tbToolbar& toolbar, HDC dc, const tbCommand& command, RECT box, int right, bool hot, bool down,
                 bool disabled, bool hidePrefix) {
    const bool popup = IsPopupMenu(toolbar);
    const bool vertical = toolbar.Vertical;
    if (!command.Edit) (vertical ? box.top : box.left) += 3;

    COLORREF fore = kBlack;
    COLORREF back = GetSysColor(COLOR_BTNFACE);
    if (hot && (popup || toolbar.Customising)) {
        fore = kWhite;
        back = GetSysColor(COLOR_HIGHLIGHT);
    } else if (down && !hot && command.HasPicture() && (toolbar.Docked || !MenuLike(toolbar))) {
        back = GetSysColor(COLOR_3DLIGHT);
    }

    // A vertical toolbar's caption runs downwards in the same font turned; made for this caption
    // only.
    platform::Font turned;
    std::optional<platform::SelectGuard> selectTurned;
    if (vertical) {
        turned = TurnedFont(dc);
        if (turned) selectTurned.emplace(dc, turned.get());
    }
    // Without keyboard cues the caption is drawn as the text shows it, the mnemonic not underlined
    // (not every system's DrawText honours DT_HIDEPREFIX).
    const std::string caption = vertical ? VerticalCaption(command.Caption)
                                : hidePrefix ? CaptionWithoutMnemonic(command.Caption)
                                             : command.Caption;
    const UINT format = (vertical ? kVerticalFormat : kLineFormat) | (hidePrefix ? DT_NOPREFIX : 0);
    if (down) box.right -= 3;

    // The shortcuts of a menu form a column at the same x in every item.
    std::string shortcut;
    if (popup && !command.Edit) shortcut = ShortcutToText(command.Shortcut);
    const int column = toolbar.Layouts ? toolbar.Layouts->ShortcutWidth : 0;
    const RECT shortcutBox{right - column - 3, box.top, right, box.bottom};

    SetBkMode(dc, OPAQUE);
    if (disabled) {
        // Embossed: a light copy one pixel down and outwards, the shadow copy over it.
        RECT light = box;
        OffsetRect(&light, vertical ? -1 : 1, 1);
        SetColours(dc, Drawing().LightColour, back);
        DrawLine(dc, caption, light, format);
        if (!shortcut.empty())
            DrawLine(dc, shortcut, RECT{shortcutBox.left + 1, shortcutBox.top + 1, right, shortcutBox.bottom + 1},
                     kLineFormat);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, Drawing().ShadowColour);
        DrawLine(dc, caption, box, format);
        if (!shortcut.empty()) DrawLine(dc, shortcut, shortcutBox, kLineFormat);
        SetBkMode(dc, OPAQUE);
    } else {
        SetColours(dc, fore, back);
        DrawLine(dc, caption, box, format);
        if (!shortcut.empty()) DrawLine(dc, shortcut, shortcutBox, kLineFormat);
    }
}

// The drop-down part of a button: the cascade arrow of a menu item, the sideways arrow of a
// vertical toolbar's button, or the drop arrow at a button's right end. `text` is the text box.
void DrawArrowPart(const tbToolbar& toolbar, HDC dc, const RECT& cell, const RECT& text, int s, bool hot, bool down,
                   bool disabled) {
    const bool popup = IsPopupMenu(toolbar);
    COLORREF fore = disabled ? GetSysColor(COLOR_BTNSHADOW) : kBlack;
    COLORREF back = GetSysColor(COLOR_BTNFACE);
    if (hot && popup) {
        fore = kWhite;
        back = GetSysColor(COLOR_HIGHLIGHT);
    }
    SetColours(dc, fore, back);
    const SolidBrushSelection brush(dc, back);
    if (popup)
        DrawMenuArrow(dc, cell.right - toolbar.Px(13), false, s, cell.top, toolbar.Px);
    else if (toolbar.Vertical)
        DrawMenuArrow(dc, cell.left + toolbar.Px(toolbar.Menu ? 3 : 5), true, s, text.bottom - toolbar.Px(19),
                      toolbar.Px);
    else
        DrawDropArrow(dc, text.right - toolbar.Px(11) + (down ? 1 : 0), s, text.top + 1, toolbar.Px);
}

}  // namespace

void DrawCommand(const tbToolbar& toolbar, HDC dc, const tbCommand& command, const RECT& cell, DrawState state, int s) {
    std::optional<platform::SelectGuard> windowFont;
    if (HFONT font = WindowFont(toolbar)) windowFont.emplace(dc, font);
    const TextStateGuard textState(dc);
    GdiTextMeasurer canvas(dc, toolbar.Px);
    const int w = command.Width(canvas, toolbar.Menu, toolbar.Docked);
    const bool popup = IsPopupMenu(toolbar);
    const bool vertical = toolbar.Vertical;
    const bool picture = command.HasPicture();
    const int left = cell.left;
    const int top = cell.top;

    // The image box: the picture or the check mark.
    RECT image{left + 1, top + 1, left + s - 1, top + s - 1};
    if (vertical) OffsetRect(&image, 1, 0);

    // Commands that do not track the pointer are never raised.
    if (!command.HotTrack) state &= ~dsHot;
    const bool hot = (state & dsHot) != 0;
    const bool down = (state & dsDown) != 0;
    const bool disabled = (state & dsDisabled) != 0;
    if (hot || down) DrawCommandBack(toolbar, dc, command, cell, hot, down, s);

    if (!command.Edit) {
        if (down) OffsetRect(&image, 1, 1);
        if (picture) {
            const int background = toolbar.Customising && hot ? COLOR_HIGHLIGHT
                                   : (hot || !down)           ? COLOR_BTNFACE
                                                              : COLOR_3DLIGHT;
            DrawPicture(command.bmap, dc, image, !disabled, GetSysColor(background), s, toolbar.Px);
        } else if (down && popup) {
            // The check mark in the text colour on the brush colour; the hot item's square has the
            // button face, on which the mark takes the button text colour, readable in any colours.
            const COLORREF around = !disabled && hot ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_3DLIGHT);
            const COLORREF mark = disabled ? GetSysColor(COLOR_BTNFACE)
                                           : ReadableOn(hot ? GetSysColor(COLOR_BTNTEXT) : kBlack, around);
            SetColours(dc, mark, around);
            const SolidBrushSelection brush(dc, around);
            DrawCheck(dc, image.left, s, image.top, toolbar.Px);
        }
        // A checked menu item's picture and check move in; its text does not.
        if (popup && down) OffsetRect(&image, -1, -1);
        if (picture || popup) image.left += s;
    }

    // The text box: where the caption starts and the drop-down arrow goes.
    RECT text;
    if (vertical) {
        text = RECT{left + s, picture ? image.bottom : image.top, image.left, image.top + w};
        if (down) {
            ++text.left;
            ++text.top;
        }
        if (!MenuLike(toolbar)) text.left -= 2;
    } else {
        text = RECT{image.left, image.top - 1, picture ? left + w - 1 : image.left + w - 1, image.bottom};
    }

    // An edit command's box follows its caption.
    int editLeft = left;
    if (command.ShowCaption || popup) {
        DrawCaption(toolbar, dc, command, text, cell.right, hot, down, disabled, (state & dsNoPrefix) != 0);
        if (command.Edit) editLeft += 3;
    }

    if (!command.Edit && command.DDArrow) DrawArrowPart(toolbar, dc, cell, text, s, hot, down, disabled);

    if (command.Edit)
        DrawEditBox(toolbar, dc, command, POINT{editLeft + 1, top + (MenuLike(toolbar) ? 1 : 3)}, hot, disabled);
}

void DrawCommandBack(const tbToolbar& toolbar, HDC dc, const tbCommand& command, const RECT& cell, bool hot, bool down,
                     int s) {
    GdiTextMeasurer canvas(dc);
    const int w = command.Width(canvas, toolbar.Menu, toolbar.Docked);
    const bool popup = IsPopupMenu(toolbar);
    const bool picture = command.HasPicture();
    const int left = cell.left;
    const int top = cell.top;
    const RECT square{left, top, left + s, top + s};

    if (!command.Edit && popup) {
        if (hot) Fill(dc, RECT{left, top, cell.right, top + s}, HighlightBrush());
        if (picture) {
            Fill(dc, RECT{left, top, left + s + 1, top + s}, FaceBrush());
            DrawFrame(dc, square, 1, down);
            return;
        }
        if (!down) return;
        DrawFrame(dc, square, 1, true);
        Fill(dc, RECT{left + 1, top + 1, left + s - 1, top + s - 1}, hot ? FaceBrush() : LightBrush());
        return;
    }

    if (toolbar.Customising && hot) {
        const RECT r = popup              ? RECT{left - 1, top, cell.right, top + s + 1}
                       : toolbar.Vertical ? RECT{left, top - 1, left + s + 1, top + w}
                                          : RECT{left - 1, top, left + w, top + s};
        Fill(dc, r, HighlightBrush());
        return;
    }

    if (!command.Edit) {
        RECT face = toolbar.Vertical ? RECT{left + 1, top, left + s + 2, top + w} : RECT{left, top, left + w, top + s};
        if (!picture) ++face.left;
        // The checked look: a lighter face while the button stays down.
        if (down && !hot && (!toolbar.Docked || picture)) Fill(dc, face, LightBrush());
        DrawFrame(dc, face, 1, down);
        return;
    }

    // A hot edit command: a sunken frame around its box, a raised button around its arrow part.
    if (!hot) return;
    const int cw = command.ShowCaption || popup ? CaptionTextWidth(canvas, command.Caption) + 6 : 0;
    Fill(dc, RECT{left, top, left + cw, top + s}, popup ? HighlightBrush() : FaceBrush());
    const bool menuLike = MenuLike(toolbar);
    const RECT box{left + cw - 1, menuLike ? top : top + 1,
                   left + cw + command.EditWidth + (command.DDArrow ? 12 : 1), menuLike ? top + 20 : top + 21};
    DrawFrame(dc, box, 1, true);
    if (command.DDArrow) DrawFrame(dc, RECT{box.right - 11, box.top + 2, box.right - 2, box.bottom - 2}, 1, false);
}

void DrawPicture(const TBm& picture, HDC dc, const RECT& box, bool enabled, COLORREF background, int s, Scale px) {
    if (picture.Empty()) return;
    const int width = picture.Width();
    const int height = picture.Height();
    RECT dest = box;
    RECT src;
    if (width == 2 * height && !px.Unscaled()) {
        // Drawn at the scale's size of the picture, no larger than the box, centred in it.
        const int h = height;
        src = enabled ? RECT{0, 0, h, h} : RECT{h, 0, 2 * h, h};
        const int side = std::max(1, std::min({px(h), int(box.right - box.left), int(box.bottom - box.top)}));
        dest.left = box.left + (box.right - box.left - side) / 2;
        dest.top = box.top + (box.bottom - box.top - side) / 2;
        dest.right = dest.left + side;
        dest.bottom = dest.top + side;
        if (side < h) {
            // A box smaller than the picture shows its centre one to one.
            dest = box;
            CentreSide(dest.left, dest.right, src.left, src.right, h);
            CentreSide(dest.top, dest.bottom, src.top, src.bottom, h);
        }
    } else if (width == 2 * height) {
        // A two-image strip: the normal image on the left, the disabled one on the right.
        const int h = height;
        src = enabled ? RECT{0, 0, h, h} : RECT{h, 0, 2 * h, h};
        CentreSide(dest.left, dest.right, src.left, src.right, h);
        CentreSide(dest.top, dest.bottom, src.top, src.bottom, h);
    } else {
        // One image: the window of the box's size centred on a button of size s.
        src.left = (width - s) / 2;
        src.top = (height - s) / 2;
        src.right = src.left + (dest.right - dest.left);
        src.bottom = src.top + (dest.bottom - dest.top);
    }
    // Where the window reaches past the picture the box keeps what it shows.
    ClipToPicture(src, dest, width, height);
    if (src.right <= src.left || src.bottom <= src.top) return;

    PictureBitmaps::Instance().Draw(dc, picture, background, dest, src);
}

void DrawEditBox(const tbToolbar& toolbar, HDC dc, const tbCommand& command, POINT topLeft, bool hot, bool disabled) {
    const TextStateGuard textState(dc);
    if (command.ShowCaption || IsPopupMenu(toolbar)) {
        GdiTextMeasurer canvas(dc, toolbar.Px);
        topLeft.x += CaptionTextWidth(canvas, command.Caption) + 3;
    }
    const int top = MenuLike(toolbar) ? topLeft.y + 1 : topLeft.y;
    const RECT box{topLeft.x, top, topLeft.x + command.EditWidth - 2, top + 16};
    if (disabled) {
        Fill(dc, box, LightBrush());
        return;
    }
    Fill(dc, box, ButtonHighlightBrush());
    SetBkMode(dc, OPAQUE);
    SetColours(dc, kBlack, kWhite);
    DrawLine(dc, command.Text, RECT{box.left + 1, box.top, box.right, box.bottom}, kLineFormat);

    if (!command.DDArrow) return;
    const RECT arrow{box.right, box.top, box.right + 11, box.bottom};
    const bool marked = hot && toolbar.Customising;
    if (hot) {
        Fill(dc, RECT{arrow.left + 3, arrow.top + 2, arrow.right - 1, arrow.bottom - 2},
             marked ? HighlightBrush() : FaceBrush());
    } else {
        Fill(dc, arrow, ButtonHighlightBrush());
        Fill(dc, RECT{arrow.left + 3, arrow.top + 1, arrow.right - 1, arrow.bottom - 1}, FaceBrush());
    }
    const SolidBrushSelection brush(dc, GetSysColor(marked ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    DrawDropArrow(dc, arrow.left + 1, 8, arrow.top + 4);
}

}  // namespace kestrel
