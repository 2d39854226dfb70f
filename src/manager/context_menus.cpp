#include "manager/context_menus.h"

#include <windows.h>

#include <memory>

#include "manager/program_state.h"
#include "manager/toolbar_manager.h"
#include "model/diagnostics.h"
#include "model/layout_engine.h"
#include "model/win/gdi_canvas.h"
#include "platform/form.h"
#include "toolbar/menu_stacking.h"
#include "toolbar/pointer.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {

namespace {

const char kVisible[] = "Visible";

// A command of a context menu: a button without picture, with its caption shown.
tbCommand& AddMenuCommand(tbCategory& category, tbGroup& group, const std::string& command, const std::string& caption,
                          const std::string& hint, bool toggle, bool down) {
    // The category holds the command and the group only points to it, so the category must last as
    // long as the group is in use.
    tbCommand& c = category.Add();
    c.Command = command;
    c.Caption = caption;
    c.Hint = hint;
    c.Toggle = toggle;
    c.Down = down;
    c.ShowCaption = true;
    c.HotTrack = true;
    c.Enabled = true;
    c.EditWidth = 0;
    group.Items.push_back(&c);
    return c;
}

// Lays the menu out, makes its window and pops it up at the pointer, kept on the screen, with the
// popup tracking the pointer from its top-left corner; asked for from the keyboard, at `keys`
// with its first command hot.
void PopUp(TToolbarManager& context, const std::string& name, platform::Form& window, const POINT* keys) {
    tbToolbar& toolbar = *context.Toolbars.Find(name);
    GdiTextMeasurer canvas(window.CanvasDC());
    BuildLayouts(toolbar, canvas);
    context.CreateToolbarWindows();
    TfrmTB* menu = WindowOf(toolbar);
    if (!menu) return;
    // Its size keeps it on the screen.
    menu->EnsureLaidOut();
    POINT p{0, 0};
    if (keys)
        p = *keys;
    else
        GetCursorPos(&p);
    if (GetSystemMetrics(SM_CYSCREEN) < p.y + menu->Height()) p.y -= menu->Height();
    if (GetSystemMetrics(SM_CXSCREEN) < p.x + menu->Width()) p.x -= menu->Width();
    if (keys)
        context.PopupToolbarFromKeys(name, p.x, p.y, false);
    else if (context.PopupToolbarAt(name, p.x, p.y, 0, nullptr))
        MouseMove(toolbar, MouseMessage{0, 0, 0}, nullptr);
}

// The group of `tb` holding the command remembered at the right-button release, and its place in
// the toolbar's groups; the end of the groups when it is not there.
tbGroups::iterator RememberedGroup(tbToolbar& tb, const TfrmTB& window) {
    tbGroups& groups = *tb.Groups;
    for (auto it = groups.begin(); it != groups.end(); ++it)
        if (it->get() == window.ContextGroup) return it;
    return groups.end();
}

// Splits or joins groups at the remembered command. With `begin`, that command and those after it
// move to a new group placed next; otherwise the whole group is appended to the one before. Both
// keep ContextGroup and ContextIndex on the same command: splitting five commands at index 2
// leaves groups of two and three with the index at 0, and joining them again gives 0 + 2 = 2.
void NewGroup(tbToolbar& tb, bool begin) {
    TfrmTB* window = WindowOf(tb);
    if (!window || !tb.Groups) return;
    tbGroups& groups = *tb.Groups;
    auto g = RememberedGroup(tb, *window);
    if (g == groups.end()) return;
    tbGroup& group = **g;
    const int k = window->ContextIndex;
    if (begin) {
        try {
            if (k < 0 || k > static_cast<int>(group.Count())) return;
            auto fresh = std::make_unique<tbGroup>();
            fresh->Items.assign(group.Items.begin() + k, group.Items.end());
            group.Items.erase(group.Items.begin() + k, group.Items.end());
            // The group keeps its address when its owning pointer is moved into the list, so this
            // pointer stays good.
            window->ContextGroup = fresh.get();
            window->ContextIndex = 0;
            groups.insert(g + 1, std::move(fresh));
        } catch (...) {
            ShowMessage("Error NewGroup...");
        }
    } else {
        try {
            if (g == groups.begin()) return;  // the first group begins the toolbar anyway
            tbGroup& previous = **(g - 1);
            const int c = static_cast<int>(previous.Count());
            previous.Items.insert(previous.Items.end(), group.Items.begin(), group.Items.end());
            window->ContextGroup = &previous;
            window->ContextIndex = k + c;
            groups.erase(g);
        } catch (...) {
            ShowMessage("Error NewGroup = false...");
        }
    }
    window->Relayout();
    window->RepaintWindowOrArea();
}

// Shows or hides the first toolbar of `manager` with that name; nothing when it is gone.
void ShowOrHide(TToolbarManager& manager, const std::string& name) {
    tbToolbar* t = manager.Toolbars.Find(name);
    TfrmTB* window = t ? WindowOf(*t) : nullptr;
    if (!window) return;
    if (window->Visible()) {
        window->Hide();
        t->Visible = false;
    } else if (t->Docked) {
        manager.HideToolbar(name);
        t->Visible = false;
    } else {
        window->Show();
        t->Visible = true;
        KeepOpenMenusOnTop(*window);
    }
}

}  // namespace

void Tnothing::CmdSel(void*, const std::string&, const std::string& strCommand, const std::string&, bool flgValue) {
    if (strCommand == "NewGroup") {
        if (tb) NewGroup(*tb, flgValue);
        return;
    }
    if (strCommand.compare(0, 7, kVisible) == 0) {
        if (tbmgr && strCommand.size() > 8) ShowOrHide(*tbmgr, strCommand.substr(8));
        return;
    }
    if (strCommand != "Customise" || !tbmgr) return;
    // The customise layer installs the dialog at start; without it "Customise..." opens nothing.
    if (const auto& open = ManagerProgram().OpenCustomiseDialog) open(*tbmgr);
}

TToolbarManager& BuildContextManager(const std::string& toolbarName, const std::string& categoryName,
                                     platform::Form& owner, tbToolbar* tbRef, TToolbarManager* realManager,
                                     TToolbarManager& opener) {
    TToolbarManager& context = opener.MakeContextManager(owner);
    context.Name = "ContextManager";
    auto nothing = std::make_shared<Tnothing>();
    nothing->tbmgr = realManager;
    nothing->tb = tbRef;
    context.OnCommandSelected = [nothing](void* sender, const std::string& category, const std::string& command,
                                          const std::string& caption, bool value) {
        nothing->CmdSel(sender, category, command, caption, value);
    };
    auto toolbar = std::make_unique<tbToolbar>();
    toolbar->Name = toolbarName;
    toolbar->Menu = true;
    toolbar->CaptionStyle = 0;
    toolbar->Visible = false;
    toolbar->IsContextMenu = true;
    toolbar->Groups = std::make_unique<tbGroups>();
    context.Toolbars.Add(std::move(toolbar));
    context.Categories.Add(categoryName);
    return context;
}

void ShowToolbarsMenu(platform::Form& window, TToolbarManager& realManager, const POINT* keys) {
    TToolbarManager& context = BuildContextManager("Toolbars", "All", window, nullptr, &realManager, realManager);
    tbToolbar& menu = *context.Toolbars.Find("Toolbars");
    tbCategory& all = *context.Categories.Find("All");
    auto group = std::make_unique<tbGroup>();
    for (const auto& t : realManager.Toolbars.Items) {
        if (t->CaptionStyle == 0 || t->Unclosable) continue;
        const TfrmTB* w = WindowOf(*t);
        const bool shown = (w && w->Visible()) || t->Docked;
        AddMenuCommand(all, *group, std::string(kVisible) + " " + t->Name, t->Name, t->Name, true, shown);
    }
    menu.Groups->push_back(std::move(group));
    if (realManager.AllowEdit) {
        auto customise = std::make_unique<tbGroup>();
        AddMenuCommand(all, *customise, "Customise", "Customise...", "Customise Toolbars...", false, false);
        menu.Groups->push_back(std::move(customise));
    }
    PopUp(context, "Toolbars", window, keys);
}

void ShowCommandMenu(platform::Form& window, tbToolbar& toolbar, TToolbarManager& opener, const POINT* keys) {
    TToolbarManager& context = BuildContextManager("Command", "All", window, &toolbar, nullptr, opener);
    TfrmTB* w = WindowOf(toolbar);
    if (!w || !w->ContextCommand || !toolbar.Groups) return;
    auto g = RememberedGroup(toolbar, *w);
    const bool first = g != toolbar.Groups->end() && w->ContextIndex == 0;
    tbToolbar& menu = *context.Toolbars.Find("Command");
    auto group = std::make_unique<tbGroup>();
    AddMenuCommand(*context.Categories.Find("All"), *group, "NewGroup", "Begin new group",
                   "Begin a new group at this command...", true, first);
    menu.Groups->push_back(std::move(group));
    PopUp(context, "Command", window, keys);
}

}  // namespace kestrel
