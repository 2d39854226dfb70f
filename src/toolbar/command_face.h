// The face of one command in its cell: buttons with picture and caption, pressed, hot and
// disabled looks, popup-menu items with check mark, shortcut and cascade arrow, drop-down arrows
// and the text boxes of edit commands.
#pragma once

#include <windows.h>

#include "model/catalogue.h"
#include "model/picture.h"
#include "model/toolbar.h"

namespace kestrel {

// A set of draw-state bits.
using DrawState = unsigned;
constexpr DrawState dsHot = 1;       // under the pointer or selected: raised or highlighted
constexpr DrawState dsDown = 2;      // pressed in or checked
constexpr DrawState dsDisabled = 4;
constexpr DrawState dsNoPrefix = 8;  // the mnemonic stays without its underline (keyboard cues hidden)

// Draws `command` in `cell` of `toolbar` in the given state, for button size `s`. The toolbar
// window's font is used when the toolbar has a window, else the DC's own. Everything selected
// into `dc` and its text colours and background mode are put back before it returns.
void DrawCommand(const tbToolbar& toolbar, HDC dc, const tbCommand& command, const RECT& cell, DrawState state, int s);

// The background of a hot or pressed command: the highlight bar of a menu item, the raised or
// sunken frame of a button, the sunken frame around a hot edit box. Measures with the DC's font.
void DrawCommandBack(const tbToolbar& toolbar, HDC dc, const tbCommand& command, const RECT& cell, bool hot, bool down,
                     int s);

// Draws `picture` into `box`, its transparent colour (the bottom-left pixel) showing `background`.
// A picture twice as wide as high holds the normal image on the left and the disabled one on the
// right; it is centred in the box. Any other picture is drawn from the window of the box's size
// centred on a button of size `s`. An empty picture draws nothing. At a scale other than 96 DPI
// a two-image picture is drawn at its scaled size: whole multiples of each pixel, then the rest
// of the way smoothly.
void DrawPicture(const TBm& picture, HDC dc, const RECT& box, bool enabled, COLORREF background, int s,
                 Scale px = Scale());

// The flat text box of an edit command whose left-top is `topLeft` (its caption, when shown,
// comes first), with its text and its drop-down arrow part. A disabled box is flat and empty.
void DrawEditBox(const tbToolbar& toolbar, HDC dc, const tbCommand& command, POINT topLeft, bool hot, bool disabled);

}  // namespace kestrel
