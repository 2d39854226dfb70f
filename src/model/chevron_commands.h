// The commands a dock area cuts off a docked toolbar that is longer than the area: the ones its
// chevron offers in a drop-down menu.
#pragma once

#include <vector>

#include "model/canvas.h"
#include "model/toolbar.h"

namespace kestrel {

// A run of the cut commands that belong to one group of the toolbar.
struct CutGroup {
    const tbGroup* group = nullptr;  // the toolbar's group; not owned
    std::vector<tbCommand*> commands;  // in the toolbar's order; not owned
};

// The commands of the docked `toolbar` whose cells, laid along the bar as the painter lays them
// (after the grip, with the gap before each group but the first), end past `limit` along the bar
// (the chevron's start, in the toolbar's own coordinates): in the bar's order, each run of one
// group a CutGroup. A vertical bar shows no edit fields, so none of them is listed. Empty without
// a layout or when everything fits.
std::vector<CutGroup> CommandsPastTheCut(const tbToolbar& toolbar, TextMeasurer& canvas, int limit);

}  // namespace kestrel
