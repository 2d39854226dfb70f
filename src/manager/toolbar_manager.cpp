#include "manager/toolbar_manager.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "accessibility/win_events.h"
#include "dock/dock_area.h"
#include "manager/shared_objects.h"
#include "model/byte_stream.h"
#include "model/diagnostics.h"
#include "model/file_io.h"
#include "model/layout_engine.h"
#include "model/toolbar_records.h"
#include "model/win/gdi_canvas.h"
#include "platform/application.h"
#include "toolbar/capture_window.h"
#include "toolbar/drop_down_window.h"
#include "toolbar/keyboard.h"
#include "toolbar/toolbar_window.h"
#include "toolbar/window_placement.h"

namespace kestrel {
namespace {

platform::Form* RequireForm(platform::Component* owner) {
    auto* form = dynamic_cast<platform::Form*>(owner);
    if (!form) throw std::invalid_argument("TToolbarManager: the owner must be a form");
    return form;
}

}  // namespace

TToolbarManager* FindManager(HWND owner) {
    auto& list = Shared().ManagerList;
    if (!list) return nullptr;
    const std::string key = HandleKey(owner);
    for (const auto& e : *list)
        if (e.key == key) return e.manager;
    return nullptr;
}

TToolbarManager::TToolbarManager(platform::Component* owner) : Component(owner), ownerForm_(RequireForm(owner)) {
    SharedObjects& shared = Shared();
    shared.ManagerCount += 1;
    if (shared.ManagerCount == 1) {
        try {
            shared.ManagerList = std::make_unique<std::vector<ManagerListEntry>>();
            if (!shared.DropDownWindow) shared.DropDownWindow = std::make_unique<TfrmDD>(nullptr);
            if (!shared.CaptureWindow) shared.CaptureWindow = std::make_unique<TfrmMouse>(nullptr);
        } catch (...) {
        }
    }
    if (!shared.ManagerList) shared.ManagerList = std::make_unique<std::vector<ManagerListEntry>>();
    if (!shared.CaptureWindow) shared.CaptureWindow = std::make_unique<TfrmMouse>(nullptr);
    OwnerHandle = ownerForm_->Handle();
    InstallHooks();
    shared.ManagerList->push_back({HandleKey(OwnerHandle), this});
}

TToolbarManager::TToolbarManager(platform::Component* owner, ContextMenuKind)
    : Component(owner), ownerForm_(RequireForm(owner)), contextMenu_(true) {
    OwnerHandle = ownerForm_->Handle();
}

TToolbarManager::~TToolbarManager() {
    SharedObjects& shared = Shared();
    if (contextMenu_) {
        if (shared.ContextManager == this) shared.ContextManager = nullptr;
        try {
            DestroyToolbarWindows();
        } catch (...) {
        }
        return;
    }
    // A customise dialog editing this manager goes first: it works on the records freed below,
    // and its own manager hands the application's events back before this one does.
    if (shared.CustomiseEditManager == this) {
        shared.CustomiseEditManager = nullptr;
        shared.CustomiseDialog.reset();
    }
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
        if (shared.ManagerList) {
            auto& list = *shared.ManagerList;
            list.erase(std::remove_if(list.begin(), list.end(), [this](const ManagerListEntry& e) { return e.manager == this; }),
                       list.end());
        }
    } catch (...) {
        ShowMessage("Error freeing handle list item");
    }
    shared.ManagerCount -= 1;
    if (shared.ManagerCount == 0) shared.ManagerList.reset();
    if (shared.ContextManager == this) shared.ContextManager = nullptr;
    if (tookAppEvents_) GiveBackAppEvents();
}

void TToolbarManager::GiveBackAppEvents() {
    auto& takers = Shared().AppEventTakers;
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

TextMeasurer& TToolbarManager::OwnerCanvas() {
    if (!canvas_) canvas_ = std::make_unique<GdiTextMeasurer>(ownerForm_->CanvasDC());
    return *canvas_;
}

template <typename Field, typename Value>
void TToolbarManager::SetCommandField(const std::string& command, Field field, const Value& value) {
    for (const auto& category : Categories.Items) {
        for (const auto& c : category->Commands) {
            if (c->Command != command || (*c).*field == value) continue;
            (*c).*field = value;
            RefreshCommand(c.get(), false);
            if constexpr (std::is_same_v<Value, std::string>)
                access::CommandValueChanged(Toolbars, *c);
            else
                access::CommandStateChanged(Toolbars, *c);
        }
    }
}

void TToolbarManager::SetCommandText(const std::string& command, const std::string& text) {
    SetCommandField(command, &tbCommand::Text, text);
}
void TToolbarManager::SetCommandEnabled(const std::string& command, bool flag) {
    SetCommandField(command, &tbCommand::Enabled, flag);
}
void TToolbarManager::SetCommandDown(const std::string& command, bool flag) {
    SetCommandField(command, &tbCommand::Down, flag);
}

void TToolbarManager::RefreshCommand(tbCommand* cmd, bool wholeToolbar) {
    for (const auto& t : Toolbars.Items) {
        if (!t->Contains(cmd)) continue;
        auto* window = dynamic_cast<TfrmTB*>(t->Window);
        if (!window) continue;
        if (wholeToolbar) {
            window->Relayout();
            RepaintToolbar(*t);
        } else {
            window->RepaintCommand(cmd);
        }
    }
}

void TToolbarManager::RepaintToolbar(tbToolbar& toolbar) {
    auto* window = dynamic_cast<TfrmTB*>(toolbar.Window);
    if (!window) return;
    TToolbarManager* manager = window->Manager();
    if (manager && manager->UpdateCount > 0) {
        auto& pending = manager->PendingRefresh;
        if (std::find(pending.begin(), pending.end(), toolbar.Name) == pending.end()) pending.push_back(toolbar.Name);
        return;
    }
    if (!toolbar.Docked) {
        if (window->Visible()) window->Repaint();
    } else if (auto* area = dynamic_cast<TToolbarDockArea*>(toolbar.DockArea)) {
        if (area->Visible()) area->Repaint();
    }
}

void TToolbarManager::RefreshToolbar(const std::string& name) {
    tbToolbar* t = Toolbars.Find(name);
    if (t && t->Window) RepaintToolbar(*t);
}

void TToolbarManager::RefreshAllToolbars() {
    try {
        for (const auto& t : Toolbars.Items)
            if (t->Window) RepaintToolbar(*t);
    } catch (...) {
    }
}

void TToolbarManager::EndUpdate() {
    UpdateCount -= 1;
    if (UpdateCount != 0) return;
    std::vector<std::string> names;
    names.swap(PendingRefresh);
    for (const auto& name : names) RefreshToolbar(name);
}

TToolbarDockArea* TToolbarManager::FindDockArea(int n) const {
    if (Designing() || n < 1) return nullptr;
    int seen = 0;
    for (size_t i = 0; i < ownerForm_->ComponentCount(); ++i) {
        if (auto* area = dynamic_cast<TToolbarDockArea*>(ownerForm_->ComponentAt(i))) {
            if (++seen == n) return area;
        }
    }
    return nullptr;
}

int TToolbarManager::DockAreaNumber(const TToolbarDockArea* area) const {
    int seen = 0;
    for (size_t i = 0; i < ownerForm_->ComponentCount(); ++i) {
        if (auto* a = dynamic_cast<TToolbarDockArea*>(ownerForm_->ComponentAt(i))) {
            ++seen;
            if (a == area) return seen;
        }
    }
    return 0;
}

void TToolbarManager::DockToolbar(const std::string& name, TToolbarDockArea* area) {
    tbToolbar* t = Toolbars.Find(name);
    if (!t || !area) return;
    // Docked elsewhere, it leaves that area first: a toolbar lies in one area at a time.
    if (auto* old = dynamic_cast<TToolbarDockArea*>(t->DockArea); old && old != area) old->RemoveToolbar(t);
    t->Docked = true;
    if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) window->Hide();
    // Its grip drags it out through its window's moves, which a window never shown ignores.
    t->PosTracking = true;
    area->AddToolbar(t);
    t->DockArea = area;
    // At the start of a new row after all the others.
    area->MoveToolbar(t, BeyondEveryRow(area->Align));
}

void TToolbarManager::HideToolbar(const std::string& name) {
    tbToolbar* t = Toolbars.Find(name);
    if (!t) return;
    t->Docked = false;
    if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) window->Hide();
    if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->RemoveToolbar(t);
    t->DockArea = nullptr;
}

TfrmTB* TToolbarManager::PopupToolbar(const std::string& name, bool tearOff) {
    POINT p{};
    GetCursorPos(&p);
    return PopupToolbarAt(name, p.x, p.y, tearOff ? 1 : 0, nullptr);
}

TfrmTB* TToolbarManager::PopupToolbarAt(const std::string& name, int x, int y, int kind, TfrmTB* parentWindow) {
    return PopupRecordAt(Toolbars.Find(name), x, y, kind, parentWindow);
}

TfrmTB* TToolbarManager::PopupRecordAt(tbToolbar* t, int x, int y, int kind, TfrmTB* parentWindow) {
    if (!t) return nullptr;
    auto* window = dynamic_cast<TfrmTB*>(t->Window);
    if (!window) return nullptr;
    if (window->Visible() || t->Docked) {
        if (t->Docked) {
            if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->Flash(t);
        } else {
            window->Flash();
        }
        return nullptr;
    }
    int height = 0;
    const int style = t->CaptionStyle;
    if (kind == 0 && style == 1) height = -6;
    else if (kind == 0 && style == 2) height = -15;
    else if (kind == 1 && style == 2) height = -9;
    else if (kind == 2 && style == 1) height = 9;
    window->SetWindowRect(x, y, 0, height);
    if (t->CaptionStyle != 0) t->CaptionStyle = static_cast<uint8_t>(kind);
    t->HotCommand = nullptr;
    window->MoveTipAreaAway();
    window->Relayout();
    window->MoveTo(x, y);
    window->ParentPopup = parentWindow;
    window->Hide();
    t->Visible = true;
    window->Show();
    // Above every other toolbar, its parent in particular: where they overlap the pointer must
    // find the popup, whatever order an earlier opening left the windows in.
    SetWindowPos(window->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A popup of its own (a right-click menu) takes the keys as a native popup menu does, and
    // gives them back where they were when it goes; not while another program is active.
    if (!parentWindow && (t->CaptionStyle == 0 || t->CaptionStyle == 1) && platform::Application::ThreadInForeground()) {
        const HWND focus = GetFocus();
        window->KeysCameFrom = focus == window->Handle() ? nullptr : focus;
        window->SetFocus();
    }
    return window;
}

TfrmTB* TToolbarManager::PopupToolbarFromKeys(const std::string& name, int x, int y, bool tearOff) {
    TfrmTB* window = PopupToolbarAt(name, x, y, tearOff ? 1 : 0, nullptr);
    if (window) FirstCommandHot(*window);
    return window;
}

bool TToolbarManager::CreateToolbarWindows() {
    std::vector<Rect> broughtIntoReach;  // shown windows moved onto the screen, clear of each other
    try {
        for (const auto& t : Toolbars.Items) {
            Shared().PendingToolbar = t.get();
            TfrmTB& window = Create<TfrmTB>();
            Shared().PendingToolbar = nullptr;
            t->Window = &window;  // named after the toolbar, it takes that name as its text when made
            TToolbarDockArea* area = nullptr;
            if (t->DockNo != 0) {
                t->DockArea = nullptr;
                area = FindDockArea(t->DockNo);
            }
            if (!area) {
                // Within reach, whatever screen the arrangement was saved on; and the main menu
                // bar is always there, whatever the arrangement says.
                if (t->MainMenu) t->Visible = true;
                KeepWithinReach(window, t->Visible ? &broughtIntoReach : nullptr);
            }
            // One that is docked is never shown floating first.
            window.SetVisible(t->Visible && !area);
            if (area) {
                try {
                    DockToolbar(t->Name, area);
                } catch (...) {
                }
            }
            t->DockNo = 0;
        }
        return true;
    } catch (...) {
        Shared().PendingToolbar = nullptr;
        return false;
    }
}

void TToolbarManager::DestroyToolbarWindows() {
    try {
        for (const auto& t : Toolbars.Items) {
            try {
                if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) {
                    if (auto* area = dynamic_cast<TToolbarDockArea*>(t->DockArea)) area->RemoveToolbar(t.get());
                    t->Window = nullptr;
                    Free(window);
                }
            } catch (...) {
            }
            t->Window = nullptr;
        }
    } catch (...) {
        ShowMessage("Error closing ToolbarManager");
    }
}

void TToolbarManager::Revert() {
    try {
        const bool fromCopy = !RevertFile.empty() && FileExists(RevertFile);
        // Without a copy the records stay: the docked ones go back into the areas they are in.
        if (!fromCopy)
            for (const auto& t : Toolbars.Items)
                if (t->Docked) t->DockNo = DockAreaNumber(dynamic_cast<TToolbarDockArea*>(t->DockArea));
        DestroyToolbarWindows();
        if (fromCopy) {
            Toolbars.ClearToolbars();
            Toolbars.LoadFromFile(OwnerCanvas(), RevertFile);
        }
        CreateToolbarWindows();
    } catch (...) {
        ShowMessage("Exception Reverting...");
    }
}

void TToolbarManager::ReadData(ByteStream& stream) {
    WriteTrace("Reading Toolbar data for form '" + ownerForm_->Caption() + "'");
    static GdiSystemColours colours;
    Categories.Colours = &colours;
    Categories.ReadData(stream);
    Toolbars.ReadData(OwnerCanvas(), stream);
    for (const auto& t : Toolbars.Items) {
        if (!t->MainMenu) continue;
        SetControlItems(*t, false, false, false, false, mainMenuIcon_, nullptr);
        BuildLayouts(*t, OwnerCanvas());
    }
}

void TToolbarManager::WriteData(ByteStream& stream) { WriteCommandData(stream, Categories, Toolbars); }

std::string TToolbarManager::CommandsResourceName() const { return ownerForm_->Name + "_" + Name; }

void TToolbarManager::ReadStoredData() {
    if (contextMenu_) return;
    HMODULE module = platform::Application::Instance().Module;
    HRSRC info = FindResourceA(module, CommandsResourceName().c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!info) return;
    HGLOBAL loaded = LoadResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return;
    MemoryStream stream(data, SizeofResource(module, info));
    try {
        ReadData(stream);
    } catch (const std::exception& e) {
        platform::Application::Instance().HandleException(&e);
    }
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
    Shared().AppEventTakers.push_back(this);
    if (!Designing()) {
        if (AllowRevert) {
            char folder[1024] = {};
            char name[MAX_PATH + 1] = {};
            GetTempPathA(sizeof folder, folder);
            if (GetTempFileNameA(folder, "tb", 0, name)) {
                RevertFile = name;
                Toolbars.SaveToFile(RevertFile);
            }
        }
        if (!AutoSaveFile.empty() && FileExists(AutoSaveFile) && !LoadAutoSaveFile()) {
            // The arrangement from the Commands data stays; the user has been told.
        }
        CreateToolbarWindows();
    }
    if (OnLoaded) OnLoaded(this);
}

void TToolbarManager::CloseMenus() {
    auto close = [](const tbToolbars& toolbars) {
        for (const auto& t : toolbars.Items) {
            TfrmTB* window = WindowOf(*t);
            if (!window || window->ParentPopup) continue;
            if ((t->CaptionStyle == 0 || t->CaptionStyle == 1) && window->Visible()) {
                window->Hide();  // with its sub-menus
                continue;
            }
            if (window->SubPopup) window->CloseSubPopup();
            window->SubPopupOpen = false;
            if (t->HotCommand) window->ClearHot();
        }
    };
    close(Toolbars);
    if (TToolbarManager* context = Shared().ContextManager) close(context->Toolbars);
}

void TToolbarManager::KeysBackOnActivation() {
    // Only on the program's return: activations inside it (a menu handing the keys back) are
    // left to their own focus moves.
    if (!keysToRestore_ || !AppActive) return;
    keysToRestore_ = false;
    const HWND focus = GetFocus();
    platform::Control* control = platform::Control::FromHandle(focus);
    // Only where the system left the keys on the host itself, or menu mode left them on a bar.
    const bool hostOrBar =
        !focus || focus == OwnerHandle || dynamic_cast<TfrmTB*>(control) || dynamic_cast<TToolbarDockArea*>(control);
    if (!hostOrBar) return;
    const HWND before = keysBeforeDeactivation_;
    keysBeforeDeactivation_ = nullptr;
    if (before && IsWindow(before) && IsChild(OwnerHandle, before) && IsWindowVisible(before) && IsWindowEnabled(before)) {
        SetFocus(before);
        return;
    }
    if (MainFocusControl && MainFocusControl->HandleAllocated() && IsWindowVisible(MainFocusControl->Handle()))
        MainFocusControl->SetFocus();
}

bool TToolbarManager::LoadAutoSaveFile() {
    MemoryStream fallback;
    Toolbars.SaveToStream(fallback);
    std::string reason;
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadArrangementFile(AutoSaveFile);
        if (IsLoadableArrangement(bytes)) {
            Toolbars.ClearToolbars();
            MemoryStream stream(std::move(bytes));
            Toolbars.LoadFromStream(OwnerCanvas(), &stream);
            return true;
        }
        reason = "the file is damaged";
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Keep the bad file for inspection beside the newest few kept before (the oldest of them
    // gives way), and go on with the arrangement from the Commands data.
    Toolbars.ClearToolbars();
    fallback.Seek(0);
    Toolbars.LoadFromStream(OwnerCanvas(), &fallback);
    ShowMessage("The toolbar arrangement in '" + AutoSaveFile + "' could not be read (" + reason + "). " +
                SetDamagedFileAside(bytes) + "The default toolbars are used.");
    return false;
}

std::string TToolbarManager::SetDamagedFileAside(const std::vector<uint8_t>& bytes) {
    const AsideName aside = AsideFileName(AutoSaveFile + ".bad", kKeptDamagedFiles);
    if (aside.name.empty()) return "It could not be kept: every name for a copy is taken by a folder. ";
    const std::string where =
        "'" + aside.name + "'" + (aside.replaces ? " in place of the oldest copy kept before" : "") + ". ";
    std::string error;
    if (RenameOver(AutoSaveFile, aside.name, error)) return "It was renamed to " + where;
    // Where it cannot be renamed (held open elsewhere), a copy of what was read is kept.
    if (!bytes.empty()) {
        try {
            WriteFileAtomically(aside.name, bytes);
            return "A copy of it was kept as " + where;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    return "It could not be kept aside (" + error + "). ";
}

void TToolbarManager::Activate(void* sender) {
    AppActive = true;
    if (OwnerHandle) {
        SendMessageA(OwnerHandle, WM_NCACTIVATE, 0, 0);
        SendMessageA(OwnerHandle, WM_NCPAINT, 0, 0);
    }
    for (const auto& t : Toolbars.Items) {
        // Showing a window can take the activation away again: the rest wait for the next return.
        if (!AppActive) break;
        auto* window = dynamic_cast<TfrmTB*>(t->Window);
        if (window && !t->Docked && t->Visible) window->Show();
    }
    if (savedOnActivate_) savedOnActivate_(sender);
}

void TToolbarManager::DeActivate(void* sender) {
    AppActive = false;
    // Where the keys were in the host, for its return; not a dock area's keyboard menu mode.
    const HWND focus = GetFocus();
    keysBeforeDeactivation_ =
        focus && IsChild(OwnerHandle, focus) && !dynamic_cast<TToolbarDockArea*>(platform::Control::FromHandle(focus))
            ? focus
            : nullptr;
    keysToRestore_ = true;
    if (OwnerHandle) {
        SendMessageA(OwnerHandle, WM_NCACTIVATE, 0, 0);
        SendMessageA(OwnerHandle, WM_NCPAINT, 0, 0);
    }
    // The menus close and nothing stays hot, as native menu mode ends when the program loses
    // the activation: whatever the keys were doing, the program comes back as it was before.
    CloseMenus();
    for (const auto& t : Toolbars.Items) {
        auto* window = dynamic_cast<TfrmTB*>(t->Window);
        // A toolbar without a window yet (a message box while the arrangement is read) keeps its
        // state, and so does one hidden by an earlier deactivation that has not been undone.
        if (!window || window->HiddenWhileInactive) continue;
        if (window->Visible() && t->CaptionStyle == 2) {
            t->Visible = true;
            window->HiddenWhileInactive = true;
            window->Hide();
        } else {
            t->Visible = false;
        }
    }
    ownerForm_->DispatchOwn(WM_NCACTIVATE, 0, 0);
    if (Shared().DropDownWindow && Shared().DropDownWindow->Visible()) Shared().DropDownWindow->Hide();
    try {
        if (savedOnDeactivate_) savedOnDeactivate_(sender);
    } catch (...) {
    }
}

}  // namespace kestrel
