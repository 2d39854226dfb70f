// The win events a screen reader follows as the keyboard walks the menus, in the order native
// menus raise them: menu start first, popup start before the focus on a menu's entry, the focus
// on the hot entry last after every key (never on a menu window itself), the focus again on the
// entry that is hot when a level closes, and menu end only when the keys leave the menus.
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "access_fixture.h"
#include "accessibility/dock_area_object.h"
#include "accessibility/toolbar_children.h"
#include "dock/dock_area.h"

namespace kestrel::test {
namespace {

class MenuEvents : public AccessibilityTest {
protected:
    void Type(WORD vk, std::vector<WORD> modifiers = {}) {
        for (WORD m : modifiers) SendKey(m, false);
        SendKey(vk, false);
        SendKey(vk, true);
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) SendKey(*m, true);
        PumpFor(150);
    }
    // A window's name in the record: the toolbar it shows, the dock area, or "text".
    std::string NameOf(HWND w) {
        if (w == form->RichEdit1->Handle()) return "text";
        if (w == form->daTop->Handle()) return "daTop";
        for (const auto& t : tbm->Toolbars.Items)
            if (t->Window && Window(t->Name).HandleAllocated() && Window(t->Name).Handle() == w) return t->Name;
        return "other";
    }
    // The menu events and the focus events recorded, as "start:Menu Bar focus:File Menu/2 ...".
    std::string Record() {
        std::string s;
        for (const WinEvent& e : events) {
            const char* kind = nullptr;
            switch (e.Event) {
                case EVENT_SYSTEM_MENUSTART: kind = "start"; break;
                case EVENT_SYSTEM_MENUEND: kind = "end"; break;
                case EVENT_SYSTEM_MENUPOPUPSTART: kind = "popup"; break;
                case EVENT_SYSTEM_MENUPOPUPEND: kind = "popupend"; break;
                case EVENT_OBJECT_FOCUS: kind = "focus"; break;
                default: continue;
            }
            if (e.Object != OBJID_CLIENT) continue;
            const std::string name = NameOf(e.Window);
            if (name == "other") continue;
            if (!s.empty()) s += " ";
            s += std::string(kind) + ":" + name;
            if (e.Event == EVENT_OBJECT_FOCUS && e.Child != CHILDID_SELF) s += "/" + std::to_string(e.Child);
        }
        return s;
    }
};

// The host window and child id under which a toolbar's hot command is reported.
std::pair<HWND, LONG> HotChildOf(TToolbarManager& tbm, const std::string& name) {
    tbToolbar& t = *tbm.Toolbars.Find(name);
    const std::vector<access::ToolbarChild> children = access::ChildrenOf(t);
    LONG child = 0;
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].Command && children[i].Command == t.HotCommand) child = static_cast<LONG>(i + 1);
    if (!t.Docked) return {kestrel::WindowOf(t)->Handle(), child};
    auto* area = dynamic_cast<TToolbarDockArea*>(t.DockArea);
    const auto at = std::find(area->DockedToolbars.begin(), area->DockedToolbars.end(), &t);
    return {area->Handle(), access::DockAreaObject::CommandChildId(static_cast<long>(at - area->DockedToolbars.begin() + 1), child)};
}

TEST_F(MenuEvents, KeyboardWalksReportMenuStartFirstAndTheHotEntryLast) {
    struct Step {
        const char* name;
        WORD key;
        std::vector<WORD> modifiers;
        const char* keys;     // the toolbar whose hot entry has the keys afterwards; none when they left
        bool starts = false;  // menu mode begins: its start comes before anything else
    };
    const std::vector<Step> walk = {
        {"Alt", VK_MENU, {}, "Menu Bar", true},
        {"Down opens File", VK_DOWN, {}, "File Menu"},
        {"Down", VK_DOWN, {}, "File Menu"},
        {"Right to Edit", VK_RIGHT, {}, "Edit Menu"},
        {"Escape back to the bar", VK_ESCAPE, {}, "Menu Bar"},
        {"Escape out", VK_ESCAPE, {}, nullptr},
        {"Alt+T", 'T', {VK_MENU}, "Test Menu", true},
        {"Right opens Test 1", VK_RIGHT, {}, "Test 1"},
        {"Down", VK_DOWN, {}, "Test 1"},
        {"Left back to Test", VK_LEFT, {}, "Test Menu"},
        {"Left to Options", VK_LEFT, {}, "View Menu"},
        {"Escape back to the bar", VK_ESCAPE, {}, "Menu Bar"},
        {"Escape out", VK_ESCAPE, {}, nullptr},
    };
    for (const bool docked : {false, true}) {
        if (docked) {
            tbm->DockToolbar("Menu Bar", form->daTop);
            SettleInput();
        }
        StartEvents();
        for (const Step& s : walk) {
            const std::string where = std::string(docked ? "docked: " : "") + s.name;
            events.clear();
            Type(s.key, s.modifiers);
            const std::string record = Record();
            if (s.starts) {
                ASSERT_FALSE(events.empty()) << where;
                const WinEvent* first = nullptr;
                for (const WinEvent& e : events)
                    if (NameOf(e.Window) != "other" && (e.Event == EVENT_OBJECT_FOCUS || (e.Event >= EVENT_SYSTEM_MENUSTART &&
                                                                                        e.Event <= EVENT_SYSTEM_MENUPOPUPEND))) {
                        first = &e;
                        break;
                    }
                ASSERT_NE(first, nullptr) << where;
                EXPECT_EQ(first->Event, static_cast<DWORD>(EVENT_SYSTEM_MENUSTART)) << where << ": " << record;
            }
            const bool ended = std::any_of(events.begin(), events.end(), [](const WinEvent& e) {
                return e.Event == static_cast<DWORD>(EVENT_SYSTEM_MENUEND);
            });
            if (!s.keys) {
                EXPECT_TRUE(ended) << where << ": " << record;
                continue;
            }
            EXPECT_FALSE(ended) << where << ": menu mode ended: " << record;
            // The last focus names the hot entry of the toolbar that has the keys.
            const WinEvent* last = nullptr;
            for (const WinEvent& e : events)
                if (e.Event == EVENT_OBJECT_FOCUS && e.Object == OBJID_CLIENT) last = &e;
            ASSERT_NE(last, nullptr) << where << ": " << record;
            const auto [host, child] = HotChildOf(*tbm, s.keys);
            ASSERT_GT(child, 0) << where << ": nothing hot on " << s.keys;
            EXPECT_EQ(last->Window, host) << where << ": " << record;
            EXPECT_EQ(last->Child, child) << where << ": " << record;
        }
        StopEvents();
    }
}

// A right-click menu from the keyboard is a popup menu to a screen reader: popup start, then the
// focus on its first entry; popup end as Escape closes it, and no menu mode.
TEST_F(MenuEvents, AKeyboardContextMenuReportsItsPopupAndItsHotEntry) {
    StartEvents();
    Type(VK_F10, {VK_SHIFT});
    ASSERT_TRUE(Window("Test 1").Visible());
    const std::string record = Record();
    EXPECT_EQ(record.find("popup:Test 1"), 0u) << record;
    const auto [host, child] = HotChildOf(*tbm, "Test 1");
    ASSERT_FALSE(events.empty());
    const WinEvent* last = nullptr;
    for (const WinEvent& e : events)
        if (e.Event == EVENT_OBJECT_FOCUS && e.Object == OBJID_CLIENT) last = &e;
    ASSERT_NE(last, nullptr) << record;
    EXPECT_EQ(last->Window, host) << record;
    EXPECT_EQ(last->Child, child) << record;
    EXPECT_EQ(record.find("start:"), std::string::npos) << record;
    events.clear();
    Type(VK_ESCAPE);
    EXPECT_EQ(Record(), "popupend:Test 1 focus:text");
}

// An entry's location is its whole row: in a menu the highlight bar across the window, short of
// the group line below the last entry of a group; on a bar its cell.
TEST_F(MenuEvents, AMenuEntrysLocationIsItsWholeRow) {
    tbm->PopupToolbar("Test 1", true);
    SettleInput();
    TfrmTB& menu = Window("Test 1");
    ASSERT_TRUE(menu.Visible());
    ComPtr<IAccessible> object = FromWindow(menu.Handle());
    RECT client;
    GetClientRect(menu.Handle(), &client);
    MapWindowPoints(menu.Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::vector<RECT> entries;
    for (long id = 1; id <= Count(*object); ++id) {
        const RECT r = Location(*object, id);
        if (Role(*object, id) == ROLE_SYSTEM_SEPARATOR) continue;
        const std::string where = Name(*object, id);
        // The highlight bar a hot entry is drawn with reaches from 4 pixels inside the window's
        // left edge to 4 inside its right edge, 19 pixels high.
        EXPECT_EQ(r.left, client.left + 4) << where;
        EXPECT_EQ(r.right, client.right - 4) << where;
        EXPECT_EQ(r.bottom - r.top, 19) << where;
        for (const RECT& e : entries) EXPECT_LE(e.bottom, r.top) << where << " overlaps the entry above";
        entries.push_back(r);
    }
    ASSERT_EQ(entries.size(), 6u);
    // The group line lies between "Word wrap" and "Bold", clear of both.
    Rendering picture(menu.Handle());
    const COLORREF line = GetSysColor(COLOR_BTNSHADOW);
    int lineY = -1;
    for (int y = entries[0].bottom - client.top; y < entries[1].top - client.top; ++y)
        if (picture.At(20, y) == line) lineY = y + client.top;
    EXPECT_GE(lineY, entries[0].bottom) << "no group line between the groups";
    EXPECT_LT(lineY, entries[1].top);
}

}  // namespace
}  // namespace kestrel::test
