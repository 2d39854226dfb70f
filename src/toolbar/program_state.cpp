/*
 * Holds one state, built on first use, whose list window and timer can be freed and made again.
 */
#include "toolbar/program_state.h"

#include "platform/timer.h"
#include "toolbar/drop_down_window.h"

namespace kestrel {

// Defined here, where both unique_ptr targets are complete types and can be deleted.
ToolbarProgramState::ToolbarProgramState() = default;
ToolbarProgramState::~ToolbarProgramState() = default;

ToolbarProgramState& ToolbarProgram() {
    static ToolbarProgramState state;
    return state;
}

void EnsureProgramToolbarWindows() {
    ToolbarProgramState& program = ToolbarProgram();
    if (!program.DropDownWindow) program.DropDownWindow = std::make_unique<TfrmDD>(nullptr);
    if (!program.MousePause) {
        program.MousePause = std::make_unique<platform::Timer>(nullptr);
        platform::Timer& pause = *program.MousePause;
        pause.SetEnabled(false);
        pause.SetInterval(50);
        // The first tick stops the timer, so each start gives one 50 ms pause.
        pause.OnTimer = [&pause] { pause.SetEnabled(false); };
    }
}

void FreeProgramToolbarWindows() {
    ToolbarProgramState& program = ToolbarProgram();
    program.DropDownWindow.reset();
    program.MousePause.reset();
}

}  // namespace kestrel
