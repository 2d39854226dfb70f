// What a toolbar lets go of when a command is deleted: its entries for the command (a group left
// empty goes too) and every pointer its view keeps to it (hot, pressed, edited, the command a
// right-click menu was opened on).
#pragma once

#include "model/toolbar.h"

namespace kestrel {

// True when the command was on the toolbar, which then needs laying out again.
bool ForgetCommand(tbToolbar& toolbar, const tbCommand* gone);

}  // namespace kestrel
