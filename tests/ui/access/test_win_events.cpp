// The win events a screen reader follows: menu mode, menus popping up and down and the focus
// moving as the keyboard walks the menus, and changes of command state and text.
#include <windows.h>
#include <oleacc.h>

#include "access_fixture.h"
#include "accessibility/dock_area_object.h"

namespace kestrel::test {
namespace {

// Drives the menus and toolbars with real keys, clicks and manager calls, and checks which win
// events come out of them. The tests share one pattern: StartEvents begins recording, an action
// runs, messages are pumped, and Saw is asked for one event, window and child in `events`. That
// list is cleared before a new action wherever an earlier entry could satisfy a later check.
// Events are also resolved back to accessible objects, so the ids they carry have to lead to the
// right child.
class Events : public AccessibilityTest {
protected:
    // Presses and releases the key, then pumps messages for 150 ms so that the menus have reacted
    // before the caller looks at `events`.
    void Type(WORD vk) {
        SendKey(vk, false);
        SendKey(vk, true);
        PumpFor(150);
    }
    // The window an event names depends on docking: a docked menu bar is reported from its dock
    // area's window, a floating one from its own.
    HWND MenuBarHost() {
        tbToolbar& bar = *tbm->Toolbars.Find("Menu Bar");
        if (bar.Docked) return dynamic_cast<TToolbarDockArea*>(bar.DockArea)->Handle();
        return Window("Menu Bar").Handle();
    }
    // Lists the recorded events for failure messages as event@window/child in decimal; focus on
    // child 1 of window 1234 reads "32773@1234/1 ".
    std::string Describe() const {
        std::string s;
        for (const WinEvent& e : events)
            s += std::to_string(e.Event) + "@" + std::to_string(reinterpret_cast<uintptr_t>(e.Window)) + "/" +
                 std::to_string(e.Child) + " ";
        return s;
    }
};

TEST_F(Events, WalkingTheMenusWithTheKeyboardRaisesMenuPopupAndFocusEvents) {
    ASSERT_EQ(GetForegroundWindow(), form->Handle());
    StartEvents();
    const HWND bar = MenuBarHost();
    const HWND fileMenu = Window("File Menu").Handle();
    struct Step {
        const char* name;
        // Zero presses nothing: the row expects a further event from the key of the row before, so
        // `events` must be kept for it.
        WORD key;
        DWORD event;
        HWND window;
        LONG child;
    } steps[] = {
        {"Alt: menu mode", VK_MENU, EVENT_SYSTEM_MENUSTART, bar, CHILDID_SELF},
        {"Alt: File is focused", 0, EVENT_OBJECT_FOCUS, bar, 1},
        {"Down: the File menu drops", VK_DOWN, EVENT_SYSTEM_MENUPOPUPSTART, fileMenu, CHILDID_SELF},
        {"Down: New is focused", 0, EVENT_OBJECT_FOCUS, fileMenu, 1},
        {"Down: Open is focused", VK_DOWN, EVENT_OBJECT_FOCUS, fileMenu, 2},
        {"Escape: the menu closes", VK_ESCAPE, EVENT_SYSTEM_MENUPOPUPEND, fileMenu, CHILDID_SELF},
        {"Escape: menu mode ends", VK_ESCAPE, EVENT_SYSTEM_MENUEND, bar, CHILDID_SELF},
    };
    for (const Step& s : steps) {
        if (s.key) {
            events.clear();
            Type(s.key);
        }
        EXPECT_TRUE(Saw(s.event, s.window, s.child)) << s.name << "; seen: " << Describe();
        if (s.event == EVENT_OBJECT_FOCUS) {
            // The object the event names reports that child focused.
            ComPtr<IAccessible> object;
            VARIANT child;
            // The call may hand back a different child id from the one passed in, so the state
            // below is asked for with the returned `child`.
            ASSERT_EQ(AccessibleObjectFromEvent(s.window, OBJID_CLIENT, s.child, object.Receive(), &child), S_OK)
                << s.name;
            VARIANT state;
            ASSERT_EQ(object->get_accState(child, &state), S_OK) << s.name;
            // Masking drops unrelated state bits, and comparing with the whole mask demands both
            // flags, where a non-zero test would accept either.
            EXPECT_EQ(state.lVal & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED),
                      STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED)
                << s.name;
            VARIANT focus;
            ASSERT_EQ(object->get_accFocus(&focus), S_OK) << s.name;
            EXPECT_EQ(focus.lVal, s.child) << s.name;
        }
    }
    EXPECT_EQ(GetFocus(), form->RichEdit1->Handle());
    // Nothing more once the keys are back in the text.
    events.clear();
    Type(VK_ESCAPE);
    EXPECT_FALSE(Saw(EVENT_SYSTEM_MENUEND, bar, CHILDID_SELF)) << Describe();
}

TEST_F(Events, HostStateAndTextChangesAreAnnouncedForEveryShownCell) {
    // Docking Formatting makes the table cover both hosts: File's commands report from its own
    // window, Formatting's from the dock area.
    tbm->DockToolbar("Formatting", form->daTop);
    SettleInput();
    TToolbarDockArea& area = *form->daTop;
    const auto at = std::find(area.DockedToolbars.begin(), area.DockedToolbars.end(), tbm->Toolbars.Find("Formatting"));
    ASSERT_NE(at, area.DockedToolbars.end());
    // Toolbars in the area are numbered from 1, because 0 is CHILDID_SELF; the first docked
    // toolbar gives 0 + 1 = 1.
    const long formatting = static_cast<long>(at - area.DockedToolbars.begin() + 1);
    ComPtr<IAccessible> fileObject = ObjectOf("File");
    ComPtr<IAccessible> formattingObject = ObjectOf("Formatting");
    const long save = Find(*fileObject, "Save");
    const long bold = Find(*formattingObject, "Bold");
    const long font = Find(*formattingObject, "Font Name");
    StartEvents();
    struct Case {
        const char* name;
        // Runs only when the loop reaches the row, while the windows and ids beside it are
        // computed as the table is built. Row order matters: Save must be disabled before enabling
        // it counts as a change.
        std::function<void()> change;
        DWORD event;
        HWND window;
        LONG child;
        const char* childName;  // what the event's object calls the child
    } cases[] = {
        {"Save disabled", [&] { tbm->SetCommandEnabled("Save", false); }, EVENT_OBJECT_STATECHANGE,
         Window("File").Handle(), save, "Save"},
        {"Save enabled", [&] { tbm->SetCommandEnabled("Save", true); }, EVENT_OBJECT_STATECHANGE,
         Window("File").Handle(), save, "Save"},
        {"Bold down (docked)", [&] { tbm->SetCommandDown("Bold", true); }, EVENT_OBJECT_STATECHANGE, area.Handle(),
         access::DockAreaObject::CommandChildId(formatting, bold), "Bold"},
        {"font name text", [&] { tbm->SetCommandText("FontName", "Liberation Sans"); }, EVENT_OBJECT_VALUECHANGE,
         area.Handle(), access::DockAreaObject::CommandChildId(formatting, font), "Font Name"},
    };
    for (const Case& c : cases) {
        events.clear();
        c.change();
        PumpFor(50);
        EXPECT_TRUE(Saw(c.event, c.window, c.child)) << c.name << "; seen: " << Describe();
        ComPtr<IAccessible> object;
        VARIANT child;
        ASSERT_EQ(AccessibleObjectFromEvent(c.window, OBJID_CLIENT, c.child, object.Receive(), &child), S_OK) << c.name;
        Text name;
        object->get_accName(child, name.Receive());
        EXPECT_EQ(name.Ansi(), c.childName) << c.name;
    }
    // A change to what it already is announces nothing.
    events.clear();
    // The second row left Save enabled, so this call sets the value it already has.
    tbm->SetCommandEnabled("Save", true);
    PumpFor(50);
    EXPECT_FALSE(Saw(EVENT_OBJECT_STATECHANGE, Window("File").Handle(), save)) << Describe();
}

TEST_F(Events, AClickedToggleAnnouncesItsNewState) {
    ComPtr<IAccessible> menu;
    tbm->PopupToolbar("View Menu", true);  // torn off: a floating menu that stays
    SettleInput();
    ASSERT_TRUE(Window("View Menu").Visible());
    menu = FromWindow(Window("View Menu").Handle());
    const long wrap = Find(*menu, "Word wrap");
    // Zero would mean the menu itself, so a usable item id must be positive.
    ASSERT_GT(wrap, 0);
    // Only the checked bit is kept, and the test compares against it later instead of assuming how
    // the toggle starts.
    const long before = State(*menu, wrap) & STATE_SYSTEM_CHECKED;
    StartEvents();
    const RECT r = Location(*menu, wrap);
    // Nine pixels in from the corner puts the pointer inside the item and off its border.
    RealMove(POINT{r.left + 9, r.top + 9});
    RealClick();
    PumpFor(50);
    EXPECT_TRUE(Saw(EVENT_OBJECT_STATECHANGE, Window("View Menu").Handle(), wrap)) << Describe();
    // The event is required in either case; the new state is read back only if the menu is still
    // shown after the click.
    if (Window("View Menu").Visible()) {
        EXPECT_NE(State(*menu, wrap) & STATE_SYSTEM_CHECKED, before);
    }
}

}  // namespace
}  // namespace kestrel::test
