// Drawing shared by every toolbar: the glyph bitmaps, brushes and colours made once at start,
// transparent bitmap drawing, 3-D frames and the glyph drawers.
#pragma once

#include <windows.h>

#include <optional>

#include "model/scale.h"
#include "platform/gdi.h"

namespace kestrel {

// Made once before any window exists and kept until the program ends.
struct DrawingObjects {
    platform::Bitmap ChevronRightGlyph;  // resource "TBARROWR"
    platform::Bitmap ChevronDownGlyph;   // resource "TBARROWD"
    platform::Bitmap DropArrowGlyph;     // system OBM_DNARROW
    platform::Bitmap MenuArrowGlyph;     // system OBM_MNARROW
    platform::Bitmap CheckGlyph;         // system OBM_CHECK
    HBRUSH ShadowBrush = nullptr;        // system brushes: not owned, never deleted
    HBRUSH HighlightBrush = nullptr;
    HBRUSH ButtonHighlightBrush = nullptr;
    HBRUSH FaceBrush = nullptr;
    HBRUSH LightBrush = nullptr;
    platform::Brush BlackBrush;
    COLORREF ShadowColour = 0;
    COLORREF LightColour = 0;
};

// Makes the shared objects (each bitmap loaded on its own: one that fails stays empty) and
// releases them again. Deprecated for programs: kestrel::Library (framework/library.h) makes and
// frees them with the rest of the framework's program-wide resources.
void CreateDrawingObjects(HINSTANCE resources);
void DestroyDrawingObjects();
const DrawingObjects& Drawing();

// Draws `src` of `bitmap` onto `dest`, with the pixels of the key colour showing the DC's current
// brush. No key: white for a monochrome bitmap, else the bitmap's bottom-left pixel. A source
// whose left is greater than its right draws mirrored. Failed copies are ignored.
void DrawTransparent(HDC dc, const RECT& dest, HBITMAP bitmap, std::optional<COLORREF> key, const RECT& src);

// 3-D frames: style 1 raised, 2 raised with a black outer edge, 3 and 4 black bands of 3 and 2
// pixels; sunken draws the sunken edges whatever the style. Returns the inner rectangle.
RECT DrawFrame(HDC dc, const RECT& r, int style, bool sunken);

// Paints `ink` onto `dest` wherever `src` of `bitmap` has `glyphColour`; every other pixel of
// `dest` keeps what it shows.
void DrawInk(HDC dc, const RECT& dest, HBITMAP bitmap, COLORREF glyphColour, COLORREF ink, const RECT& src);

// The double arrow of a cut docked toolbar at (x, y), 15 x 15, in `ink` over what is there.
// The glyphs are drawn at `px` by the whole multiple of their size it reaches (each pixel
// repeated, so they stay crisp): twice as large from 192 DPI.
void DrawChevronRight(HDC dc, int x, int y, COLORREF ink, Scale px = Scale());
void DrawChevronDown(HDC dc, int x, int y, COLORREF ink, Scale px = Scale());
void DrawDropArrow(HDC dc, int x, int s, int top, Scale px = Scale());
void DrawMenuArrow(HDC dc, int x, bool mirrored, int s, int top, Scale px = Scale());
void DrawCheck(HDC dc, int x, int s, int top, Scale px = Scale());

}  // namespace kestrel
