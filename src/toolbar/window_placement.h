// A floating toolbar restored from a stored position is brought within reach of the user.
#pragma once

#include <vector>

#include "model/geometry.h"

namespace kestrel {

class TfrmTB;

// Moves `window` into the work area of the screen nearest to it when it shows less than a grip's
// worth of itself there (model/placement.h); a window within reach stays where it is. With
// `moved`, the windows shown that were moved before (at the same start), it is also kept clear
// of them and added to them when it was moved.
void KeepWithinReach(TfrmTB& window, std::vector<Rect>* moved);

}  // namespace kestrel
