// The arithmetic of the editor's ruler: where the three indent markers sit for a paragraph's
// indents, and which indents a dropped marker stands for. Indents are whole points; the ruler
// converts points to pixels with 4/3 and pixels to points with 3/4, rounding to the nearest
// integer with ties going to the even one. Everything here is exact integer arithmetic.
#pragma once

#include <cstdint>

namespace kestrel::demo {

// The text's margin on each side of the rich edit, in pixels; the ruler counts from it.
constexpr int kEditMargin = 6;
// How far into a marker (from its left edge) the indent it shows lies on the ruler.
constexpr int kMarkerTip = 4;

// numerator / denominator rounded to the nearest integer, ties to the even one. The
// denominator must be positive.
int64_t RoundHalfEven(int64_t numerator, int64_t denominator);

// nearest(points x 4/3) and nearest(pixels x 0.75).
int PointsToRulerPixels(int points);
int RulerPixelsToPoints(int pixels);

struct MarkerLefts {
    int first;  // the first-line marker
    int left;   // the marker of the paragraph's other lines
    int right;  // the right-indent marker
};

// The markers' left edges on a ruler `rulerWidth` pixels wide (client width) for a paragraph's
// first indent, left indent (of the other lines, relative to the first) and right indent.
MarkerLefts MarkerPositions(int firstIndent, int leftIndent, int rightIndent, int rulerWidth);

// Half a marker's width: how far from its left edge a dragged marker is held.
inline int MarkerGrab(int markerWidth) { return markerWidth / 2; }
// A dragged marker's new left edge when the pointer is at `x` in the marker's own coordinates:
// its middle goes under the pointer.
inline int DraggedLeft(int left, int x, int grab) { return left + x - grab; }

// The indents a marker dropped with its left edge at `markerLeft` stands for, reading the ruler
// `tip` pixels into the marker. PlaceMarkers puts a marker's indent kMarkerTip pixels into it, so
// with that tip a marker released where it was placed gives back the indent it shows, whatever
// its width.
int FirstIndentAt(int markerLeft, int tip);
// Relative to `firstIndent`, so that the other lines start where the marker was dropped.
int LeftIndentAt(int markerLeft, int tip, int firstIndent);
int RightIndentAt(int rulerWidth, int markerLeft, int tip);

// The rich edit's formatting rectangle for a client area of width x height: the whole height,
// kEditMargin pixels in from either side.
struct EditRect {
    int left, top, right, bottom;
};
EditRect InsetEditRectFor(int clientWidth, int clientHeight);

}  // namespace kestrel::demo
