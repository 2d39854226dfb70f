/*
 * Converts between paragraph indents in points and marker edges in ruler pixels, in both
 * directions. MarkerPositions lays the markers out, and the three IndentAt functions invert it
 * with the same margin and tip. Sums are made in 64 bits and narrowed once by Clamp, so extreme
 * input saturates instead of wrapping.
 */
#include "demo/ruler_geometry.h"

#include <limits>

namespace kestrel::demo {
namespace {

// Results outside int (only from absurd indents) are held at its ends.
int Clamp(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

int64_t RoundHalfEven(int64_t numerator, int64_t denominator) {
    // Floor division, then look at the remainder against half the denominator.
    int64_t quotient = numerator / denominator;
    int64_t remainder = numerator % denominator;
    // Division truncates toward zero, so a negative remainder is shifted to get the floor: -4 / 3
    // gives -1 rest -1, which becomes -2 rest 2 and then rounds to -1.
    if (remainder < 0) {
        remainder += denominator;
        quotient -= 1;
    }
    const int64_t twice = remainder * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += 1;
    return quotient;
}

int PointsToRulerPixels(int points) { return Clamp(RoundHalfEven(int64_t{points} * 4, 3)); }

int RulerPixelsToPoints(int pixels) { return Clamp(RoundHalfEven(int64_t{pixels} * 3, 4)); }

MarkerLefts MarkerPositions(int firstIndent, int leftIndent, int rightIndent, int rulerWidth) {
    MarkerLefts m{};
    m.first = Clamp(int64_t{PointsToRulerPixels(firstIndent)} - kMarkerTip + kEditMargin);
    // Both indents are added before scaling, so rounding happens once: 10 and 5 give 20 pixels,
    // edge 22.
    m.left = Clamp(RoundHalfEven((int64_t{leftIndent} + firstIndent) * 4, 3) - kMarkerTip + kEditMargin);
    m.right = Clamp(int64_t{rulerWidth} - kEditMargin - RoundHalfEven((int64_t{rightIndent} + kEditMargin) * 4, 3));
    return m;
}

int FirstIndentAt(int markerLeft, int tip) {
    return Clamp(RoundHalfEven((int64_t{markerLeft} + tip - kEditMargin) * 3, 4));
}

int LeftIndentAt(int markerLeft, int tip, int firstIndent) {
    return Clamp(RoundHalfEven((int64_t{markerLeft} + tip - kEditMargin) * 3, 4) - firstIndent);
}

int RightIndentAt(int rulerWidth, int markerLeft, int tip) {
    // Undoes m.right: at width 400 an indent of 10 puts the edge at 373, and 29 * 3 / 4 rounds to
    // 22, less 12 is 10.
    return Clamp(RoundHalfEven((int64_t{rulerWidth} - markerLeft + tip - 2) * 3, 4) - 2 * kEditMargin);
}

EditRect InsetEditRectFor(int clientWidth, int clientHeight) {
    return EditRect{kEditMargin, 0, clientWidth - kEditMargin, clientHeight};
}

}  // namespace kestrel::demo
