// TToolbarManager: made and freed with its owner form, the site of the toolbar windows it makes
// (the host's events, the menus it drops for them, its right-click menu's manager) and the
// application's events it takes over. Its commands are in command_state.cpp, its windows in
// manager_windows.cpp, its stored data and arrangement file in arrangement_file.cpp, what it
// does as the program is switched away from and back in activation.cpp.
#include "manager/toolbar_manager.h"

#include <algorithm>
#include <stdexcept>

#include "dock/dock_area.h"
#include "manager/chevron_menu.h"
#include "manager/context_menus.h"
#include "manager/program_state.h"
#include "model/diagnostics.h"
#include "model/file_io.h"
#include "model/win/gdi_canvas.h"
#include "model/win/layout_key_names.h"
#include "platform/application.h"
#include "toolbar/keyboard.h"
#include "toolbar/program_state.h"
#include "toolbar/toolbar_window.h"
#include "platform/wide_buffer.h"

namespace kestrel {
namespace {

// Runs in the constructors' initialiser lists, so a null owner or one that is no form throws
// before the manager count, the hooks or the list are touched.
platform::Form* RequireForm(platform::Component* owner) {
    auto* form = dynamic_cast<platform::Form*>(owner);
    if (!form) throw std::invalid_argument("TToolbarManager: the owner must be a form");
    return form;
}

std::string CategoryName(const tbCommand& command) { return command.Category ? command.Category->Name : std::string(); }

}  // namespace

TToolbarManager* FindManager(HWND owner) {
    auto& list = ManagerProgram().ManagerList;
    if (!list) return nullptr;
    const std::string key = HandleKey(owner);
    for (const auto& e : *list)
        if (e.key == key) return e.manager;
    return nullptr;
}

TToolbarManager::TToolbarManager(platform::Component* owner)
    : Component(owner),
      ownerForm_(RequireForm(owner)),
      ownFamily_(std::make_unique<ToolbarFamily>(this)),
      family_(ownFamily_.get()) {
    // Each toolbar window lays its toolbar out when it is first shown.
    Toolbars.LayOutOnRead = false;
    ManagerProgramState& program = ManagerProgram();
    program.ManagerCount += 1;
    if (program.ManagerCount == 1) {
        try {
            program.ManagerList = std::make_unique<std::vector<ManagerListEntry>>();
        } catch (...) {
        }
    }
    if (!program.ManagerList) program.ManagerList = std::make_unique<std::vector<ManagerListEntry>>();
    try {
        EnsureProgramToolbarWindows();
    } catch (...) {
    }
    // The menus name the OEM keys of shortcuts as the active keyboard layout does.
    InstallLayoutKeyNames();
    OwnerHandle = ownerForm_->Handle();
    InstallHooks();
    program.ManagerList->push_back({HandleKey(OwnerHandle), this});
}

TToolbarManager::TToolbarManager(platform::Component* owner, ContextMenuKind, ToolbarFamily& family)
    : Component(owner), ownerForm_(RequireForm(owner)), contextMenu_(true), family_(&family) {
    OwnerHandle = ownerForm_->Handle();
}

TToolbarManager::~TToolbarManager() {
    ManagerProgramState& program = ManagerProgram();
    if (contextMenu_) {
        try {
            DestroyToolbarWindows();
        } catch (...) {
        }
        return;
    }
    // A customise dialog editing this manager goes first: it works on the records freed below,
    // and its own manager hands the application's events back before this one does.
    if (program.CustomiseEditManager == this) {
        program.CustomiseEditManager = nullptr;
        program.CustomiseDialog.reset();
    }
    // So does the latest right-click menu, whose windows are of this manager's family.
    if (TToolbarManager* context = ContextManager())
        if (platform::Component* o = context->Owner()) o->Free(context);
    if (HooksInstalled()) RemoveHooks();
    PendingRefresh.clear();
    try {
        try {
            DestroyToolbarWindows();
        } catch (...) {
        }
        Categories.Items.clear();
    } catch (...) {
        ShowMessage("Error Freeing Cats");
    }
    try {
        Toolbars.Items.clear();
        mainMenuIcon_ = TBm();
    } catch (...) {
        ShowMessage("Error freeing resources");
    }
    try {
        if (program.ManagerList) {
            auto& list = *program.ManagerList;
            list.erase(std::remove_if(list.begin(), list.end(), [this](const ManagerListEntry& e) { return e.manager == this; }),
                       list.end());
        }
    } catch (...) {
        ShowMessage("Error freeing handle list item");
    }
    program.ManagerCount -= 1;
    if (program.ManagerCount == 0) program.ManagerList.reset();
    if (tookAppEvents_) GiveBackAppEvents();
    // The windows this manager still owns (its chevron menu's) go while their family is here.
    DestroyComponents();
}

TToolbarManager* TToolbarManager::ContextManager() const { return contextLife_.expired() ? nullptr : context_; }

TToolbarManager& TToolbarManager::MakeContextManager(platform::Form& owner) {
    // The manager of the previous menu goes: a new menu is never asked for from inside it.
    if (TToolbarManager* previous = ContextManager()) {
        context_ = nullptr;
        contextLife_.reset();
        if (platform::Component* o = previous->Owner()) o->Free(previous);
    }
    TToolbarManager& context = owner.Create<TToolbarManager>(ContextMenuKind{}, Family());
    context_ = &context;
    contextLife_ = context.Life();
    return context;
}

std::vector<ToolbarHolder*> TToolbarManager::DockAreas() const {
    std::vector<ToolbarHolder*> areas;
    for (size_t i = 0; i < ownerForm_->ComponentCount(); ++i)
        if (auto* area = dynamic_cast<TToolbarDockArea*>(ownerForm_->ComponentAt(i))) areas.push_back(area);
    return areas;
}

void TToolbarManager::FillDropdown(TfrmTB& window, const tbCommand& command, platform::StringList& values) {
    if (OnDropdown) OnDropdown(&window, CategoryName(command), command.Command, values);
}

bool TToolbarManager::MenuOpen() const {
    if (AnyMenuOpen(Toolbars)) return true;
    const TToolbarManager* context = ContextManager();
    return context && AnyMenuOpen(context->Toolbars);
}

void TToolbarManager::ShowToolbarsMenu(platform::Form& opener, const POINT* keys) {
    kestrel::ShowToolbarsMenu(opener, *this, keys);
}

void TToolbarManager::ShowCommandMenu(platform::Form& opener, tbToolbar& toolbar, const POINT* keys) {
    kestrel::ShowCommandMenu(opener, toolbar, *this, keys);
}

void TToolbarManager::OpenChevronMenu(ToolbarHolder& area, tbToolbar& toolbar, const Rect& strip) {
    kestrel::OpenChevronMenu(area, toolbar, strip);
}

TToolbarManager* ManagerOf(const TfrmTB& window) { return dynamic_cast<TToolbarManager*>(window.Site()); }

void TToolbarManager::GiveBackAppEvents() {
    auto& takers = ManagerProgram().AppEventTakers;
    const auto me = std::find(takers.begin(), takers.end(), this);
    if (me == takers.end()) return;
    if (me + 1 == takers.end()) {
        // The last to take them: the application gets back what this manager found.
        auto& app = platform::Application::Instance();
        app.OnHint = savedOnHint_;
        app.OnActivate = savedOnActivate_;
        app.OnDeactivate = savedOnDeactivate_;
    } else {
        // The manager that took them after this one passes them on to what this one found.
        TToolbarManager& next = **(me + 1);
        next.savedOnHint_ = savedOnHint_;
        next.savedOnActivate_ = savedOnActivate_;
        next.savedOnDeactivate_ = savedOnDeactivate_;
    }
    takers.erase(me);
    tookAppEvents_ = false;
}

// Made on first use and kept, so every later measurement uses the same canvas of the owner form.
TextMeasurer& TToolbarManager::OwnerCanvas() {
    if (!canvas_) canvas_ = std::make_unique<GdiTextMeasurer>(ownerForm_->CanvasDC());
    return *canvas_;
}

void TToolbarManager::Loaded() {
    Component::Loaded();
    if (contextMenu_) return;
    AppActive = true;
    auto& app = platform::Application::Instance();
    savedOnHint_ = app.OnHint;
    savedOnActivate_ = app.OnActivate;
    savedOnDeactivate_ = app.OnDeactivate;
    app.OnHint = [this](void* sender) {
        if (savedOnHint_) savedOnHint_(sender);
    };
    app.OnActivate = [this](void* sender) { Activate(sender); };
    app.OnDeactivate = [this](void* sender) { DeActivate(sender); };
    tookAppEvents_ = true;
    ManagerProgram().AppEventTakers.push_back(this);
    if (!Designing()) {
        if (AllowRevert) {
            wchar_t folder[MAX_PATH + 1] = {};
            wchar_t name[MAX_PATH + 1] = {};
            GetTempPathW(MAX_PATH + 1, folder);
            if (GetTempFileNameW(folder, L"tb", 0, name)) {
                RevertFile = platform::FromWide(name);
                Toolbars.SaveToFile(RevertFile);
            }
        }
        if (!AutoSaveFile.empty() && FileExists(AutoSaveFile) && !LoadAutoSaveFile()) {
            // The arrangement from the Commands data stays; the user has been told.
        }
        CreateToolbarWindows();
        windowsMade_ = true;
    }
    if (OnLoaded) OnLoaded(this);
}

}  // namespace kestrel
