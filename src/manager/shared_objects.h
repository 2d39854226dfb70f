// The objects shared by every manager of the program, kept in one place with one lifetime.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/toolbar.h"
#include "platform/form.h"

namespace kestrel {

class TToolbarManager;
class TfrmTB;

// Owner window handle as decimal text -> manager, in registration order.
struct ManagerListEntry {
    std::string key;
    TToolbarManager* manager;  // not owned
};

struct SharedObjects {
    int ManagerCount = 0;
    std::unique_ptr<std::vector<ManagerListEntry>> ManagerList;  // made by the first manager, freed by the last
    tbToolbar* PendingToolbar = nullptr;  // the record the next toolbar window takes as its own
    std::unique_ptr<platform::Form> CaptureWindow;   // the one capture window (no owner)
    std::unique_ptr<platform::Form> DropDownWindow;  // the one drop-down list window, a TfrmDD (no owner)
    tbToolbar* EditOwner = nullptr;  // the toolbar whose edit field or drop-down list is open; not owned
    std::unique_ptr<platform::Form> CustomiseDialog;  // the customise dialog (open or closed), a TfrmTBEdit; no owner
    TToolbarManager* CustomiseEditManager = nullptr;  // the manager that dialog edits; not owned
    // The managers that took over the application's events, in the order they took them: each
    // passes the events on to what it found there.
    std::vector<TToolbarManager*> AppEventTakers;
    TToolbarManager* ContextManager = nullptr;       // the manager of the latest right-click menu; owned by the window it was opened on

    // The command drag of the customise dialog; empty until that is installed, and then nothing
    // is dragged.
    std::function<void(TfrmTB& window, tbCommand* command)> BeginCommandDrag;
    // The catalogue command being dragged from the customise dialog, from the drag's start to its
    // end; not owned.
    tbCommand* DraggedCommand = nullptr;
};

SharedObjects& Shared();

// Frees the shared windows; the program calls it once its message loop has ended.
void DestroySharedWindows();

// Decimal text of a window handle, the key of ManagerList.
std::string HandleKey(HWND window);

}  // namespace kestrel
