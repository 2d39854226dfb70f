// Commands and toolbars made, changed and removed by the program at run time, beside those of the
// command data: the same records, laid out again and repainted as they change.
#include <algorithm>

#include "dock/dock_area.h"
#include "manager/toolbar_manager.h"
#include "model/layout_engine.h"
#include "model/key_names.h"
#include "platform/wide_text.h"
#include "toolbar/forget_command.h"
#include "toolbar/toolbar_window.h"
#include "toolbar/window_placement.h"

namespace kestrel {
namespace {

// The shortcut of a text as the command data writes it ("Ctrl+Shift+N"); empty for none.
bool ShortcutOf(const std::string& text, uint16_t& shortcut) {
    // Cleared first, so that empty text succeeds with 0, meaning no shortcut. The parser's reason
    // is dropped; callers report the text themselves.
    shortcut = 0;
    if (text.empty()) return true;
    std::string why;
    return ParseShortcutText(text, shortcut, why);
}

// Sets all five flags from the kind, so none is left over from before. DropDownList gives Edit,
// DDArrow, DDSelect and ReadOnly; EditDropDown gives just Edit and DDArrow; Button clears them
// all.
void SetKind(tbCommand& c, CommandKind kind) {
    c.Toggle = kind == CommandKind::Toggle;
    c.Edit = kind == CommandKind::Edit || kind == CommandKind::EditDropDown || kind == CommandKind::DropDownList;
    c.DDArrow = kind == CommandKind::EditDropDown || kind == CommandKind::DropDownList;
    c.DDSelect = kind == CommandKind::DropDownList;
    c.ReadOnly = kind == CommandKind::DropDownList;
}

}  // namespace

TBm PictureFromBitmap(HBITMAP bitmap) {
    BITMAP info{};
    // GetObjectW returns the number of bytes it stored, so any size other than that of a BITMAP
    // means the handle is some other kind of object.
    if (!bitmap || GetObjectW(bitmap, sizeof info, &info) != sizeof info)
        throw PictureError("the handle is no bitmap");
    // 64-bit sizes keep the product from overflowing before it is compared: 70000 by 70000 is
    // 4,900,000,000, more than a 32-bit int holds.
    const int64_t w = info.bmWidth, h = info.bmHeight;
    if (w <= 0 || h <= 0 || w * h > TBm::kMaxPixels) throw PictureError("the bitmap is empty or too big");
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = info.bmWidth;
    header.bmiHeader.biHeight = -info.bmHeight;  // top row first
    header.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, so the buffer is exactly w * h elements
    // whatever the depth of the source bitmap.
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<Rgb> pixels(static_cast<size_t>(w * h));
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(h), pixels.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != h) throw PictureError("the bitmap's pixels cannot be read");
    // GDI gives the fourth byte of a BI_RGB pixel no meaning, so it is cleared and only the colour
    // bytes remain.
    for (Rgb& p : pixels) p &= 0xFFFFFF;
    return TBm::FromPixels(info.bmWidth, info.bmHeight, std::move(pixels));
}

TBm PictureFromResource(HINSTANCE module, const std::string& name) {
    // Zero width and height ask for the resource's own size, and LR_CREATEDIBSECTION keeps its own
    // colours instead of mapping them to the display's.
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(module, platform::Widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) throw PictureError("there is no bitmap resource '" + name + "'");
    // The picture holds its own pixels, so the loaded bitmap is deleted on both paths: after the
    // copy, and before a PictureError goes on to the caller.
    try {
        TBm picture = PictureFromBitmap(bitmap);
        DeleteObject(bitmap);
        return picture;
    } catch (...) {
        DeleteObject(bitmap);
        throw;
    }
}

// Returns the first match in category order, or null without reporting it; callers decide whether
// a miss is an error. The category owns the command, so the pointer is good only until the command
// is removed.
tbCommand* TToolbarManager::FindCommand(const std::string& command) const {
    for (const auto& category : Categories.Items)
        for (const auto& c : category->Commands)
            if (c->Command == command) return c.get();
    return nullptr;
}

// Called after a toolbar's commands or their looks change. Without a window only the layouts are
// rebuilt. With one, the window is laid out first, then the rows of its dock area, since the
// toolbar's size may have changed, and the repaint comes last. Between BeginUpdate and EndUpdate
// only that final repaint is put off here; the layout is done at once.
void TToolbarManager::RelayoutToolbar(tbToolbar& toolbar) {
    auto* window = dynamic_cast<TfrmTB*>(toolbar.Window);
    if (!window) {
        BuildLayouts(toolbar, OwnerCanvas());
        return;
    }
    window->Relayout();
    if (toolbar.Docked)
        if (auto* area = dynamic_cast<TToolbarDockArea*>(toolbar.DockArea)) area->RelayoutRows();
    RepaintToolbar(toolbar);
}

tbCategory& TToolbarManager::AddCategory(const std::string& name) {
    // An existing category is returned as it is, so AddCommand can name a category without
    // checking for it first.
    if (tbCategory* found = Categories.Find(name)) return *found;
    return Categories.Add(name);
}

bool TToolbarManager::RemoveCategory(const std::string& name) {
    tbCategory* category = Categories.Find(name);
    if (!category) {
        ReportError(ErrorKind::UnknownCategory, name, "There is no command category '" + name + "'.");
        return false;
    }
    // Toolbars hold plain pointers to the commands, so each command is taken off them before the
    // erase below destroys the category with its commands.
    for (const auto& c : category->Commands) ForgetCommand(c.get());
    auto& items = Categories.Items;
    items.erase(std::find_if(items.begin(), items.end(), [category](const auto& c) { return c.get() == category; }));
    return true;
}

// Every check comes before AddCategory, so a refused command leaves no trace, not even a new empty
// category. The identifier must be new across all categories, not just this one. The command is on
// no toolbar yet, so nothing is laid out or repainted; AddToolbar or SetToolbarGroups places it by
// its identifier.
tbCommand* TToolbarManager::AddCommand(const std::string& category, const CommandSpec& spec) {
    if (spec.Command.empty()) {
        ReportError(ErrorKind::InvalidArgument, spec.Caption, "A command needs an identifier.");
        return nullptr;
    }
    if (FindCommand(spec.Command)) {
        ReportError(ErrorKind::InvalidArgument, spec.Command, "There is a command '" + spec.Command + "' already.");
        return nullptr;
    }
    uint16_t shortcut = 0;
    if (!ShortcutOf(spec.Shortcut, shortcut)) {
        ReportError(ErrorKind::InvalidArgument, spec.Command,
                    "The shortcut '" + spec.Shortcut + "' of command '" + spec.Command + "' is no key known.");
        return nullptr;
    }
    tbCommand& c = AddCategory(category).Add();
    c.Command = spec.Command;
    c.Caption = spec.Caption;
    c.Hint = spec.Hint;
    c.Shortcut = shortcut;
    SetKind(c, spec.Kind);
    c.bmap = spec.Picture.Empty() ? TBm::NoPicture() : spec.Picture;
    c.ShowCaption = spec.ShowCaption;
    c.SubToolbar = spec.SubToolbar;
    c.GroupName = spec.GroupName;
    c.EditWidth = spec.EditWidth;
    c.Text = spec.Text;
    c.Down = spec.Down;
    c.Enabled = spec.Enabled;
    return &c;
}

// Applies the change to every command with this identifier, then lays out the toolbars showing any
// of them. The matches are collected first, so an unknown identifier is reported without the
// callback being run.
bool TToolbarManager::ChangeCommand(const std::string& command, const std::function<void(tbCommand&)>& change) {
    std::vector<tbCommand*> changed;
    for (const auto& category : Categories.Items)
        for (const auto& c : category->Commands)
            if (c->Command == command) changed.push_back(c.get());
    if (changed.empty()) {
        ReportError(ErrorKind::UnknownCommand, command, "There is no command '" + command + "'.");
        return false;
    }
    for (tbCommand* c : changed) change(*c);
    // Laid out after all the changes, so a toolbar showing several of the changed commands is done
    // once, not once for each.
    for (const auto& t : Toolbars.Items)
        if (std::any_of(changed.begin(), changed.end(), [&t](const tbCommand* c) { return t->Contains(c); }))
            RelayoutToolbar(*t);
    return true;
}

bool TToolbarManager::SetCommandCaption(const std::string& command, const std::string& caption) {
    return ChangeCommand(command, [&caption](tbCommand& c) { c.Caption = caption; });
}

bool TToolbarManager::SetCommandHint(const std::string& command, const std::string& hint) {
    return ChangeCommand(command, [&hint](tbCommand& c) { c.Hint = hint; });
}

bool TToolbarManager::SetCommandShortcut(const std::string& command, const std::string& shortcut) {
    // The text is parsed before any command is touched, so an unknown key leaves the old shortcut
    // in place. Empty text gives 0 and removes the shortcut.
    uint16_t key = 0;
    if (!ShortcutOf(shortcut, key)) {
        ReportError(ErrorKind::InvalidArgument, command,
                    "The shortcut '" + shortcut + "' of command '" + command + "' is no key known.");
        return false;
    }
    return ChangeCommand(command, [key](tbCommand& c) { c.Shortcut = key; });
}

bool TToolbarManager::SetCommandPicture(const std::string& command, const TBm& picture) {
    return ChangeCommand(command, [&picture](tbCommand& c) { c.bmap = picture.Empty() ? TBm::NoPicture() : picture; });
}

void TToolbarManager::ForgetCommand(const tbCommand* gone) {
    // The kestrel:: prefix is needed because this method's own name hides the free function. Only
    // toolbars for which that function returns true are laid out again.
    for (const auto& t : Toolbars.Items)
        if (kestrel::ForgetCommand(*t, gone)) RelayoutToolbar(*t);
}

// Removes every command with this identifier, in all categories, and reports an error only when
// there was none.
bool TToolbarManager::RemoveCommand(const std::string& command) {
    bool found = false;
    for (const auto& category : Categories.Items) {
        auto& commands = category->Commands;
        for (auto it = commands.begin(); it != commands.end();) {
            if ((*it)->Command != command) {
                ++it;
                continue;
            }
            found = true;
            // The toolbars let go of the command while it still exists; the erase then destroys it
            // and gives the next position, which is why this branch does not advance the iterator
            // itself.
            ForgetCommand(it->get());
            it = commands.erase(it);
        }
    }
    if (!found) ReportError(ErrorKind::UnknownCommand, command, "There is no command '" + command + "'.");
    return found;
}

// Turns identifiers into command pointers in a separate set of groups, which replaces the
// toolbar's own only when every name is found. One unknown name is reported and leaves the toolbar
// as it was. The toolbar's Name must be set already, as the message quotes it.
bool TToolbarManager::FillGroups(tbToolbar& toolbar, const std::vector<std::vector<std::string>>& groups) {
    auto filled = std::make_unique<tbGroups>();
    for (const auto& names : groups) {
        auto group = std::make_unique<tbGroup>();
        for (const std::string& name : names) {
            tbCommand* c = FindCommand(name);
            if (!c) {
                ReportError(ErrorKind::UnknownCommand, name,
                            "Toolbar '" + toolbar.Name + "' names no command '" + name + "'.");
                return false;
            }
            group->Items.push_back(c);
        }
        // Empty groups are dropped: {{A}, {}, {B}} gives two groups, not three.
        if (!group->Items.empty()) filled->push_back(std::move(group));
    }
    // These may point at commands that the new groups do not hold, so they are cleared along with
    // the exchange.
    toolbar.HotCommand = toolbar.PressedCommand = toolbar.EditCommand = nullptr;
    toolbar.Groups = std::move(filled);
    return true;
}

// Returns the new toolbar, owned by Toolbars, or null after an error has been reported. The record
// joins the collection only once its groups are filled, so a failure frees it and leaves the
// collection unchanged.
tbToolbar* TToolbarManager::AddToolbar(const ToolbarSpec& spec) {
    if (spec.Name.empty() || Toolbars.Find(spec.Name)) {
        ReportError(ErrorKind::InvalidArgument, spec.Name,
                    spec.Name.empty() ? "A toolbar needs a name." : "There is a toolbar '" + spec.Name + "' already.");
        return nullptr;
    }
    auto made = std::make_unique<tbToolbar>();
    made->Name = spec.Name;
    made->Menu = spec.Menu;
    // A style out of range takes the nearest valid one: 5 becomes 2 and -1 becomes 0. Clamping
    // comes before the narrowing to a byte, which would turn -1 into 255.
    made->CaptionStyle = static_cast<uint8_t>(std::clamp(spec.CaptionStyle, 0, 2));
    made->Left = spec.Left;
    made->Top = spec.Top;
    made->Visible = spec.Visible;
    if (!FillGroups(*made, spec.Groups)) return nullptr;
    BuildLayouts(*made, OwnerCanvas());
    tbToolbar& toolbar = Toolbars.Add(std::move(made));
    // Before the manager's windows are made, only the dock area number is noted in the record;
    // afterwards the toolbar gets its window at once.
    if (windowsMade_) MakeWindowFor(toolbar, spec.DockArea);
    else toolbar.DockNo = spec.DockArea;
    return &toolbar;
}

void TToolbarManager::MakeWindowFor(tbToolbar& toolbar, int dockArea) {
    TfrmTB& window = Create<TfrmTB>(toolbar, Family(), this);
    toolbar.Window = &window;
    // When no area is found for the number, the toolbar floats. It is brought within reach of the
    // screens before it is shown, so it does not appear elsewhere first. A toolbar to be docked
    // keeps its own window hidden, whatever Visible says.
    TToolbarDockArea* area = FindDockArea(dockArea);
    if (!area) KeepWithinReach(window, nullptr, ScreenWorkAreas());
    window.SetVisible(toolbar.Visible && !area);
    if (area) DockToolbar(toolbar.Name, area);
}

bool TToolbarManager::SetToolbarGroups(const std::string& name, const std::vector<std::vector<std::string>>& groups) {
    tbToolbar* toolbar = Toolbars.Find(name);
    if (!toolbar) {
        ReportError(ErrorKind::UnknownToolbar, name, "There is no toolbar '" + name + "'.");
        return false;
    }
    // FillGroups has already reported the unknown command, and the old groups are still in place,
    // so no new layout is needed.
    if (!FillGroups(*toolbar, groups)) return false;
    RelayoutToolbar(*toolbar);
    return true;
}

// Takes the toolbar away from the outside in: dock area, window, waiting repaint, then the record.
// Its commands stay in the catalogue and on other toolbars.
bool TToolbarManager::RemoveToolbar(const std::string& name) {
    tbToolbar* toolbar = Toolbars.Find(name);
    if (!toolbar) {
        ReportError(ErrorKind::UnknownToolbar, name, "There is no toolbar '" + name + "'.");
        return false;
    }
    if (auto* area = dynamic_cast<TToolbarDockArea*>(toolbar->DockArea)) area->RemoveToolbar(toolbar);
    toolbar->DockArea = nullptr;
    if (auto* window = dynamic_cast<TfrmTB*>(toolbar->Window)) {
        // The record lets go of the window before it is freed, so it does not point at a window
        // being destroyed.
        toolbar->Window = nullptr;
        Free(window);
    }
    // Otherwise a toolbar added under the same name before EndUpdate would inherit the waiting
    // repaint.
    PendingRefresh.erase(std::remove(PendingRefresh.begin(), PendingRefresh.end(), name), PendingRefresh.end());
    auto& items = Toolbars.Items;
    // Erased last, because the steps above still use the record that this destroys.
    items.erase(std::find_if(items.begin(), items.end(), [toolbar](const auto& t) { return t.get() == toolbar; }));
    return true;
}

}  // namespace kestrel
