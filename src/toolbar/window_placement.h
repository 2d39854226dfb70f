// A floating toolbar restored from a stored position is brought within reach of the user.
#pragma once

#include <windows.h>

#include <vector>

#include "model/geometry.h"

namespace kestrel {

class TfrmTB;

// The screens and their work areas, asked of the system once for a whole start: asking for each
// toolbar (MonitorFromRect and GetMonitorInfo) cost about 0.1 ms a toolbar under Wine, a second
// for an arrangement of 10,000 toolbars.
class ScreenWorkAreas {
public:
    ScreenWorkAreas();
    // The work area of the screen that shares the most of `r`, else of the nearest one; false
    // when the system named no screen.
    bool WorkAreaNear(const RECT& r, Rect& work) const;

private:
    struct Screen {
        RECT bounds;
        RECT work;
    };
    std::vector<Screen> screens_;
};

// Moves `window` into the work area of the screen nearest to it when it shows less than a grip's
// worth of itself there (model/placement.h); a window within reach stays where it is. With
// `moved`, the windows shown that were moved before (at the same start), it is also kept clear
// of them and added to them when it was moved.
void KeepWithinReach(TfrmTB& window, std::vector<Rect>* moved, const ScreenWorkAreas& screens);

}  // namespace kestrel
