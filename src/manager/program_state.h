// What is one per program among the managers, kept in one place with one lifetime (from its first
// use until the program ends): the list of managers by owner window, which the owner's window
// procedure and the keyboard hook look up; the order in which managers took over the
// application's events; and the one customise dialog with the manager it edits (opening another
// frees it). The state each manager's windows share is its ToolbarFamily; what the toolbar
// windows of the whole program share is toolbar/program_state.h.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"

namespace kestrel {

class TToolbarManager;

// Owner window handle as decimal text -> manager, in registration order.
struct ManagerListEntry {
    std::string key;
    TToolbarManager* manager;  // not owned
};

struct ManagerProgramState {
    int ManagerCount = 0;
    std::unique_ptr<std::vector<ManagerListEntry>> ManagerList;  // made by the first manager, freed by the last
    // The managers that took over the application's events, in the order they took them: each
    // passes the events on to what it found there.
    std::vector<TToolbarManager*> AppEventTakers;
    std::unique_ptr<platform::Form> CustomiseDialog;  // the customise dialog (open or closed), a TfrmTBEdit; no owner
    TToolbarManager* CustomiseEditManager = nullptr;  // the manager that dialog edits; not owned
    // Opens the customise dialog on a manager ("Customise..." in the Toolbars menu); installed by
    // the customise layer at start (ConnectFramework), empty until then.
    std::function<void(TToolbarManager& manager)> OpenCustomiseDialog;
};

ManagerProgramState& ManagerProgram();

// Frees the program's shared windows (the customise dialog, the drop-down list window) once the
// message loop has ended. Deprecated for programs: kestrel::Library frees them as it goes.
void DestroySharedWindows();

// Decimal text of a window handle, the key of ManagerList.
std::string HandleKey(HWND window);

}  // namespace kestrel
