// What every toolbar window of the program shares, one of each because the program has one
// pointer, one keyboard focus and one screen reader: the one field open (an edit field or a
// drop-down list: opening another closes it, and a press on any toolbar commits an open list, as
// a native list closes on a click outside), the list window it drops, the pause in which mouse
// moves are ignored after keyboard navigation, and the accessibility sink. The state lives from
// its first use until the program ends; FreeProgramToolbarWindows frees its windows earlier.
#pragma once

#include <memory>

#include "model/toolbar.h"

namespace kestrel {

namespace platform {
class Timer;
}
class AccessibilitySink;
class TfrmDD;

struct ToolbarProgramState {
    ToolbarProgramState();
    ~ToolbarProgramState();

    std::unique_ptr<TfrmDD> DropDownWindow;  // the one drop-down list window, made by the first manager (no owner)
    tbToolbar* EditOwner = nullptr;  // the toolbar whose edit field or drop-down list is open; not owned
    std::unique_ptr<platform::Timer> MousePause;  // runs for 50 ms after keyboard navigation; made by the first manager
    AccessibilitySink* Accessibility = nullptr;   // installed at start; not owned; none: nothing is told
};

ToolbarProgramState& ToolbarProgram();

// Makes the drop-down list window and the pause when they are not there yet (a manager does);
// before, no list drops and no mouse move is ignored.
void EnsureProgramToolbarWindows();
// Frees the list window and the pause; the program calls it (through DestroySharedWindows) once
// its message loop has ended.
void FreeProgramToolbarWindows();

}  // namespace kestrel
