#include "manager/program_state.h"

#include "toolbar/program_state.h"

namespace kestrel {

ManagerProgramState& ManagerProgram() {
    static ManagerProgramState state;
    return state;
}

void DestroySharedWindows() {
    ManagerProgram().CustomiseDialog.reset();
    ManagerProgram().CustomiseEditManager = nullptr;
    FreeProgramToolbarWindows();
}

std::string HandleKey(HWND window) {
    return std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
}

}  // namespace kestrel
