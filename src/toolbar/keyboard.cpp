#include "toolbar/keyboard.h"

#include <cctype>
#include <exception>
#include <memory>
#include <utility>

#include "model/edit_geometry.h"
#include "model/layout_engine.h"
#include "model/repaint_geometry.h"
#include "model/shortcut.h"
#include "model/text/utf8.h"
#include "model/win/gdi_canvas.h"
#include "platform/application.h"
#include "platform/private_messages.h"
#include "toolbar/accessibility_sink.h"
#include "toolbar/capture_window.h"
#include "toolbar/drop_down_window.h"
#include "toolbar/edit_field.h"
#include "toolbar/pointer.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_site.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

ToolbarHolder* AreaOf(const tbToolbar& toolbar) {
    return toolbar.Docked ? HolderOf(toolbar) : nullptr;
}

// A list runs downwards: a popup menu or a bar docked on the left or right.
bool IsList(const tbToolbar& t) { return (t.Menu && !t.Docked) || (t.Docked && t.Vertical); }



// A pointer move at (x, y) in the toolbar's coordinates, to the dock area or the window, which
// then gets the focus.
void SyntheticMove(tbToolbar& toolbar, int x, int y) {
    if (ToolbarHolder* area = AreaOf(toolbar)) {
        area->SetFocus();
        area->TrackPointer(0, POINT{x + toolbar.DockRect.left, y + toolbar.DockRect.top});
        return;
    }
    TfrmTB* window = WindowOf(toolbar);
    if (!window) return;
    window->SetFocus();
    MouseMove(toolbar, MouseMessage{0, x, y}, nullptr);
}

// Marks the window's press as keyboard navigation's while it is handled, so that a menu it opens
// takes the keys (however late its opening timer fires). The window may go meanwhile.
class KeyboardPressScope {
public:
    explicit KeyboardPressScope(TfrmTB* window) : window_(window), life_(window ? window->Life() : std::weak_ptr<const bool>()) {
        if (window_) window_->KeyboardPress = true;
    }
    ~KeyboardPressScope() {
        if (window_ && !life_.expired()) window_->KeyboardPress = false;
    }
    KeyboardPressScope(const KeyboardPressScope&) = delete;
    KeyboardPressScope& operator=(const KeyboardPressScope&) = delete;

private:
    TfrmTB* window_;
    std::weak_ptr<const bool> life_;
};

// A press and a release at (x, y) in the toolbar's coordinates.
void SyntheticPressRelease(tbToolbar& toolbar, int x, int y) {
    TfrmTB* window = WindowOf(toolbar);
    KeyboardPressScope keys(window);
    if (ToolbarHolder* area = AreaOf(toolbar)) {
        const LPARAM at = PointParam(x + toolbar.DockRect.left, y + toolbar.DockRect.top);
        SendMessageW(area->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(area->Handle(), WM_LBUTTONUP, 0, at);
        return;
    }
    if (!window) return;
    // The press may fire a command whose handler frees the window and its record.
    const std::weak_ptr<const bool> life = window->Life();
    MouseDown(toolbar, MouseMessage{MK_LBUTTON, x, y}, nullptr);
    if (!life.expired() && toolbar.Window) MouseUp(toolbar, MouseMessage{0, x, y}, nullptr);
}

void SyntheticClick(tbToolbar& toolbar, int x, int y) {
    SyntheticMove(toolbar, x, y);
    SyntheticPressRelease(toolbar, x, y);
}

// Escape in a sub-menu: this level closes and the item of the parent that opened it is hot again.
void CloseLevel(TfrmTB& window, tbToolbar& toolbar) {
    TfrmTB& parent = *window.ParentPopup;
    window.ReleaseMouse();
    toolbar.HotCommand = nullptr;
    window.SetTipArea(RECT{-1, -1, -1, -1}, "");
    parent.SubPopup = nullptr;
    parent.SubPopupOpen = false;
    IgnoreMouseMoves();
    tbToolbar& pt = *parent.Toolbar();
    Point p{pt.HitPoint.x + 1, pt.HitPoint.y + 1};
    if (pt.Vertical) std::swap(p.x, p.y);
    if (ToolbarHolder* area = AreaOf(pt)) {
        area->SetFocus();
        area->TrackPointer(0, POINT{p.x + pt.DockRect.left, p.y + pt.DockRect.top});
        area->Repaint();
    } else {
        parent.SetFocus();
        MouseMove(pt, MouseMessage{0, p.x, p.y}, nullptr);
        parent.Repaint();
    }
    window.ParentPopup = nullptr;
    window.Hide();
    // A screen reader hears of the entry that is hot again, after the menu's end.
    Accessibility().HotCommandFocused(pt);
}

void Escape(TfrmTB& window, tbToolbar& toolbar) {
    if (window.ParentPopup) {
        CloseLevel(window, toolbar);
        return;
    }
    if (toolbar.CaptionStyle == 0 || toolbar.CaptionStyle == 1) {
        window.Hide();
        return;
    }
    window.ClearHot();
    if (toolbar.MainMenu) window.ReturnFocus(true);
    if (ToolbarHolder* area = AreaOf(toolbar)) {
        area->HotToolbar = nullptr;
        area->SetTipArea(Rect{-1, -1, -1, -1}, "");
        area->Repaint();
    } else {
        window.SetTipArea(RECT{-1, -1, -1, -1}, "");
        window.Repaint();
    }
}

// The bar the cascade of `window` dropped from: the first window up the chain that is not a list;
// none for a popup of its own.
TfrmTB* BarAbove(TfrmTB& window) {
    for (TfrmTB* w = window.ParentPopup; w; w = w->ParentPopup)
        if (!IsList(*w->Toolbar())) return w;
    return nullptr;
}

// The top of the chain of popups `window` belongs to.
TfrmTB& ChainRoot(TfrmTB& window) {
    TfrmTB* root = &window;
    while (root->ParentPopup) root = root->ParentPopup;
    return *root;
}

// Closes the chain of `window` and gives the keys back: a popup of its own hides with its
// sub-menus; a bar closes its menus and nothing on it stays hot.
void LeaveChain(TfrmTB& window) {
    TfrmTB& root = ChainRoot(window);
    tbToolbar& t = *root.Toolbar();
    if (t.CaptionStyle == 0 || t.CaptionStyle == 1) {
        root.Hide();
        return;
    }
    root.CloseSubPopup();
    root.SubPopupOpen = false;
    root.ClearHot();
    root.GiveKeysBack();
    root.RepaintWindowOrArea();
}

bool AnyEditorVisible(const tbToolbars& toolbars) {
    for (const auto& t : toolbars.Items)
        if (EditorVisible(*t)) return true;
    return false;
}

// Whether the keys are in a menu: a popup menu, a menu dropped from a toolbar, or the main menu
// bar, floating or in its dock area. A toolbar with the keys leaves the shortcuts working.
bool KeysInMenus() {
    platform::Control* focus = platform::Control::FromHandle(GetFocus());
    if (auto* window = dynamic_cast<TfrmTB*>(focus)) {
        const tbToolbar& t = *window->Toolbar();
        return t.MainMenu || IsPopupMenu(t) || t.CaptionStyle != 2 || window->ParentPopup;
    }
    auto* area = dynamic_cast<ToolbarHolder*>(focus);
    return area && area->HotToolbar && area->HotToolbar->MainMenu;
}

// The command whose shortcut `shortcut` is, searched as the shortcut handling walks the toolbars
// (each toolbar's groups and commands from the last); its toolbar in `on`.
tbCommand* CommandOfShortcut(const tbToolbars& toolbars, uint16_t shortcut, tbToolbar*& on) {
    for (const auto& t : toolbars.Items) {
        if (!t->Groups) continue;
        for (auto g = t->Groups->rbegin(); g != t->Groups->rend(); ++g) {
            for (auto c = (*g)->Items.rbegin(); c != (*g)->Items.rend(); ++c) {
                if (!*c || (*c)->Shortcut != shortcut) continue;
                on = t.get();
                return *c;
            }
        }
    }
    return nullptr;
}

// The point that makes the next or previous command hot, from the current point `c`.
Point MoveTarget(TfrmTB& window, const tbToolbar& toolbar, Point c, int w, bool next) {
    const int W = window.Width();
    const int H = window.Height();
    const int DH = toolbar.Layouts ? toolbar.Layouts->HorzLength : 0;
    const int DV = toolbar.Layouts ? toolbar.Layouts->VertLength : 0;
    Point t = c;
    if (toolbar.Menu && !toolbar.Docked) {
        t.x = c.x;
        if (next) {
            t.y = c.y + 34;
            if (t.y > H) t.y = 23;
        } else {
            t.y = c.y - 11;
            if (t.y < 11) t.y = H - 11;
        }
    } else if (toolbar.Docked && toolbar.Vertical) {
        t.x = c.y;
        if (next) {
            t.y = c.x + w + 9;
            if (t.y > DV) t.y = 25;
        } else {
            t.y = c.x - 11;
            if (t.y < 16) t.y = DV - 11;
        }
    } else if (toolbar.Docked) {
        t.y = c.y;
        if (next) {
            t.x = c.x + w + 9;
            if (t.x > DH) t.x = 25;
        } else {
            t.x = c.x - 9;
            if (t.x < 0)
                t.x = W - 9;
            else if (t.x < 16)
                t.x = DH - 9;
        }
    } else {
        t.y = c.y;
        if (next) {
            t.x = c.x + w + 9;
            if (t.x > W) t.x = 9;
        } else {
            t.x = c.x - 9;
            if (t.x < 0) t.x = W - 9;
        }
    }
    return t;
}

}  // namespace

void FormKeyDown(TfrmTB& window, WPARAM& key, bool shift) {
    tbToolbar& toolbar = *window.Toolbar();
    const HotCommandWatch watch(toolbar);
    if (toolbar.EditCommand && EditorVisible(toolbar)) {
        if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
            CloseEditor(toolbar);
            window.ClearHot();
        }
        return;
    }
    const bool list = IsList(toolbar);
    if (list) {
        switch (key) {
            case VK_UP: key = VK_LEFT; break;
            case VK_DOWN: key = VK_RIGHT; break;
            case VK_RIGHT: key = VK_DOWN; break;
            case VK_LEFT: {
                const TfrmTB* parent = window.ParentPopup;
                const bool parentIsBar = parent && !IsList(*parent->Toolbar());
                key = parentIsBar ? VK_UP : VK_ESCAPE;
                break;
            }
        }
    }
    if (key == VK_ESCAPE) {
        Escape(window, toolbar);
        return;
    }
    const Point c = toolbar.HotCommand ? toolbar.HitPoint : Point{9, -23};
    GdiTextMeasurer canvas(window.CanvasDC());
    if (key == VK_TAB || key == VK_LEFT || key == VK_RIGHT) {
        bool next = key == VK_RIGHT;
        if (key == VK_TAB) next = list ? false : !shift;
        const int w = toolbar.HotCommand ? toolbar.HotCommand->Width(canvas, toolbar.Menu, toolbar.Docked) : 0;
        const Point t = MoveTarget(window, toolbar, c, w, next);
        IgnoreMouseMoves();
        SyntheticMove(toolbar, t.x, t.y);
        return;
    }
    if (key == VK_RETURN || key == VK_UP || key == VK_DOWN) {
        tbCommand* hot = toolbar.HotCommand;
        // An edit field on a bar is clicked in its text area, as in a list: Enter opens its
        // editor or list rather than pressing its caption like a button.
        if (!list && !(hot && hot->Edit)) {
            if (!hot) return;
            IgnoreMouseMoves();
            SyntheticPressRelease(toolbar, c.x + 9, c.y + 9);
            return;
        }
        // In a popup menu Left (Up here) always, and Right (Down here) on an entry that opens no
        // menu of its own, move the bar the menus dropped from on to its previous or next menu,
        // from any level of a cascade, as native menus do; a popup below no bar does nothing
        // then. On a vertical docked bar Right still presses.
        if (IsPopupMenu(toolbar) && (key == VK_UP || (key == VK_DOWN && (!hot || hot->SubToolbar.empty())))) {
            if (TfrmTB* bar = BarAbove(window)) {
                WPARAM arrow = key == VK_DOWN ? VK_RIGHT : VK_LEFT;
                FormKeyDown(*bar, arrow, false);
            }
            return;
        }
        if (!hot) return;
        int x = c.x + 1;
        int y = c.y + 11;
        if (hot->Edit) {
            // The last pixel inside the text area, left of any arrow, wherever the field's box
            // lies in its cell (beside its caption on a bar, at the right in a menu).
            const Rect area = EditArea(toolbar, *hot, c, hot->Width(canvas, toolbar.Menu, toolbar.Docked));
            x = area.right - 1;
            y = (area.top + area.bottom) / 2;
        }
        IgnoreMouseMoves();
        SyntheticMove(toolbar, x, y);
        if (hot->Edit) window.SetCursorShape(IDC_IBEAM);
        SyntheticPressRelease(toolbar, x, y);
        return;
    }
    // A letter with Ctrl held is no mnemonic (it is a shortcut, which a menu ignores).
    if (key >= 0x30 && key <= 0x5A && GetKeyState(VK_CONTROL) >= 0) {
        const int s = toolbar.Menu || toolbar.MainMenu ? 19 : 22;
        KeyNavigate(toolbar, canvas, s, key, AreaOf(toolbar));
    }
}

bool KeyNavigate(tbToolbar& toolbar, TextMeasurer& canvas, int /*s*/, WPARAM key, ToolbarHolder* area) {
    // The character the key types on the active layout ("Ф" for the key of "A" on a Russian one),
    // then, when no caption has that mnemonic, the key's own Latin letter or digit.
    const UINT character = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR) & 0x7FFFFFFF;
    const char32_t latin = static_cast<char32_t>(key & 0xFF);
    if (character != 0 && character != latin && MnemonicNavigate(toolbar, canvas, character, area)) return true;
    return MnemonicNavigate(toolbar, canvas, latin, area);
}

bool MnemonicNavigate(tbToolbar& toolbar, TextMeasurer& canvas, char32_t typed, ToolbarHolder* area) {
    if (!toolbar.Layout) return false;
    // Walk the commands in the order they are laid out; a command shown twice has one cell per
    // showing, in the same order.
    const tbLayout* layout = toolbar.Docked && toolbar.Layouts && toolbar.Layouts->Count() > 0 ? &(*toolbar.Layouts)[0]
                                                                                                 : toolbar.Layout;
    std::vector<const tbCommand*> seen;
    for (const tbLayoutRow& row : layout->Rows()) {
        for (const tbGroupSeg& seg : row.Segs) {
            for (int k = seg.Start; k <= seg.End && k < static_cast<int>(seg.Group->Count()); ++k) {
                const tbCommand* command = (*seg.Group)[static_cast<size_t>(k)];
                if (!command || (toolbar.Vertical && command->Edit)) continue;
                const size_t occurrence = static_cast<size_t>(std::count(seen.begin(), seen.end(), command));
                seen.push_back(command);
                if (!text::MatchesMnemonic(command->Caption, typed)) continue;
                const std::vector<Rect> cells = CommandRects(toolbar, command, canvas);
                if (occurrence >= cells.size()) return false;
                const Rect& cell = cells[occurrence];
                IgnoreMouseMoves();
                TfrmTB* window = WindowOf(toolbar);
                if (area) {
                    area->SetFocus();
                    area->TrackPointer(0, POINT{cell.left + 9, cell.top + 9});
                    SyntheticPressRelease(toolbar, cell.left + 9 - toolbar.DockRect.left,
                                          cell.top + 9 - toolbar.DockRect.top);
                } else if (window) {
                    window->SetFocus();
                    SyntheticClick(toolbar, cell.left + 9, cell.top + 9);
                }
                return true;
            }
        }
    }
    return false;
}

void ClosePostedField(TfrmTB& window) {
    tbToolbar* toolbar = window.Toolbar();
    if (!toolbar) return;
    if (DropDownVisible()) {
        TfrmDD* list = DropDownWindow();
        if (list && list->ListToolbar == toolbar) CommitList();
        return;
    }
    if (!EditorVisible(*toolbar)) return;
    CloseEditor(*toolbar);
    window.ClearHot();
    SyntheticMouseMove();
}

uint16_t ShortcutOfKey(WPARAM key, LPARAM keyData) {
    uint16_t shortcut = static_cast<uint16_t>(key & 0xFF);
    if (GetKeyState(VK_SHIFT) < 0) shortcut |= 0x2000;
    if (GetKeyState(VK_CONTROL) < 0) shortcut |= 0x4000;
    if (keyData & (1 << 29)) shortcut |= 0x8000;
    return shortcut;
}

bool ProcessShortcut(ToolbarSite& site, WPARAM key, LPARAM keyData, bool fire) {
    const tbToolbars& toolbars = site.SiteToolbars();
    const uint16_t shortcut = ShortcutOfKey(key, keyData);
    const bool plain = (shortcut & 0xE000) == 0;
    const bool closing = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
    // Only the key going down closes: its release must not close what the press just opened
    // (Enter on an edit field opens its editor).
    if (fire && closing && (plain || shortcut == (VK_TAB | 0x2000))) {
        // Closing a field tells the host (OnEditChanged), which may show a message box; from
        // inside the keyboard hook that calls this, the box's own message loop would be handed
        // this very key and close at once. The key is eaten here and the close posted to the
        // field's window, which handles it before any later input.
        TfrmTB* window = nullptr;
        if (DropDownVisible()) {
            TfrmDD* list = DropDownWindow();
            window = list && list->ListToolbar ? WindowOf(*list->ListToolbar) : nullptr;
            if (!window) {
                CommitList();
                return true;
            }
        } else {
            for (const auto& t : toolbars.Items)
                if (EditorVisible(*t) && (window = WindowOf(*t))) break;
        }
        if (window && window->HandleAllocated() && PostMessageW(window->Handle(), platform::kMsgCloseField, 0, 0))
            return true;
        if (window) {
            ClosePostedField(*window);
            return true;
        }
    }
    if (ShortcutToText(shortcut).empty()) return false;
    tbToolbar* toolbar = nullptr;
    tbCommand* command = CommandOfShortcut(toolbars, shortcut, toolbar);
    if (!command) return false;
    // While a menu has the keys a shortcut does nothing, as under native menus; an editor or a
    // list open meanwhile keeps the keys it is typed.
    if (MenusHaveKeys(site)) return !DropDownVisible() && !AnyEditorVisible(toolbars);
    // A disabled command takes its shortcut and does nothing, as a disabled menu item does.
    if (!fire || !command->Enabled) return true;
    TfrmTB* window = WindowOf(*toolbar);
    if (!window) return true;
    const std::string identifier = command->Command;
    const std::string caption = command->Caption;
    // A failure of the command is reported as from a menu; the key is still taken.
    try {
        // A toggle changes as a click or its menu entry changes it, and the handler is told
        // the new state.
        if (command->Toggle)
            ToggleCommand(*window, *command, CommandSource::Shortcut);
        else
            FireCommand(*window, identifier, caption, CommandSource::Shortcut);
    } catch (const std::exception& e) {
        platform::Application::Instance().HandleException(&e);
    } catch (...) {
        platform::Application::Instance().HandleException(nullptr);
    }
    return true;
}

POINT KeyboardMenuPoint(tbToolbar& toolbar) {
    POINT p{0, 0};
    TfrmTB* window = WindowOf(toolbar);
    if (!window) return p;
    ToolbarHolder* area = AreaOf(toolbar);
    Rect cell = area ? toolbar.DockRect : Rect{0, 0, 0, 0};
    if (toolbar.HotCommand) {
        GdiTextMeasurer canvas(window->CanvasDC());
        const std::vector<Rect> cells = CommandRects(toolbar, toolbar.HotCommand, canvas);
        if (!cells.empty()) cell = cells.front();
    }
    p = POINT{cell.left, toolbar.HotCommand ? cell.bottom : cell.top};
    platform::Control& host = area ? static_cast<platform::Control&>(*area) : *window;
    if (host.HandleAllocated()) ClientToScreen(host.Handle(), &p);
    return p;
}

void FirstCommandHot(TfrmTB& menu) {
    if (!menu.HandleAllocated() || !::IsWindowVisible(menu.Handle())) return;
    if (!menu.KeyboardCues) {
        menu.KeyboardCues = true;
        menu.Repaint();
    }
    IgnoreMouseMoves();
    menu.SetFocus();
    MouseMove(*menu.Toolbar(), MouseMessage{0, 9, 17}, nullptr);
    Accessibility().HotCommandFocused(*menu.Toolbar());
}

bool MnemonicsShown(const TfrmTB& window) {
    BOOL cues = TRUE;
    if (!SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0) || cues) return true;
    if (window.KeyboardCues || Accessibility().MenuModeOn()) return true;
    // A right-click menu's manager is owned by the toolbar window it was opened on.
    const ToolbarSite* site = window.Site();
    if (site)
        if (const auto* opener = dynamic_cast<const TfrmTB*>(&site->HostForm()); opener && opener->Site())
            site = opener->Site();
    return site && site->HostShowsKeyboardCues();
}

bool KeysInToolbars() {
    platform::Control* focus = platform::Control::FromHandle(GetFocus());
    return dynamic_cast<TfrmTB*>(focus) || dynamic_cast<ToolbarHolder*>(focus);
}

bool AnyMenuOpen(const tbToolbars& toolbars) {
    for (const auto& t : toolbars.Items) {
        TfrmTB* w = WindowOf(*t);
        if (!w || !w->HandleAllocated() || !::IsWindowVisible(w->Handle())) continue;
        if (w->ParentPopup || t->CaptionStyle == 0 || t->CaptionStyle == 1) return true;
    }
    return false;
}

bool MenusHaveKeys(const ToolbarSite& site) { return KeysInMenus() || site.MenuOpen(); }

void LeaveMenus() {
    platform::Control* focus = platform::Control::FromHandle(GetFocus());
    if (auto* window = dynamic_cast<TfrmTB*>(focus)) {
        LeaveChain(*window);
        return;
    }
    auto* area = dynamic_cast<ToolbarHolder*>(focus);
    if (!area) return;
    tbToolbar* t = area->HotToolbar ? area->HotToolbar : area->DockedToolbars.empty() ? nullptr : area->DockedToolbars.front();
    if (TfrmTB* window = t ? WindowOf(*t) : nullptr) LeaveChain(*window);
}

void MenuKeyInToolbar(TfrmTB& window, WPARAM command, LPARAM ch) {
    ToolbarSite* site = window.Site();
    bool bar = false;
    if (site)
        for (const auto& t : site->SiteToolbars().Items) bar = bar || t->MainMenu;
    // A right-click menu's manager has no menu bar: its menu closes, as a native popup does.
    if (!bar) {
        LeaveMenus();
        return;
    }
    site->MenuKey(WM_SYSCOMMAND, command, ch);
}

}  // namespace kestrel
