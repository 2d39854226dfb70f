// The drop-down list: the host fills it through OnDropdown, it opens under the field with the
// current text selected, and picking, keys, presses elsewhere and a change of activation close
// it, reporting a new text through OnEditChanged.
#include "editfield_fixture.h"

#include "platform/list_box.h"

namespace kestrel::test {
namespace {

using DropDown = EditFieldTest;

// Reads the rows from index 0 upwards, so comparing the result with a vector checks order and
// duplicates as well as content. An empty list box gives an empty vector.
std::vector<std::string> Items(platform::ListBox& lb) {
    std::vector<std::string> items;
    for (int i = 0; i < lb.Count(); ++i) items.push_back(lb.Item(i));
    return items;
}

// The brackets keep empty and multi-word values apart in a failure message: {"8", "", "12"}
// becomes "[8][][12]".
std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "[" + s + "]";
    return out;
}

// FontSize: command width 41, edit width 25, arrow box from hit + 25, 11 wide. FontName: width
// 116, edit width 100, read-only.
struct PlaceCase {
    const char* name;
    const char* command;
    // For FontSize the arrow box covers offsets 25 to 35, so 30 lies on it; for FontName it starts
    // at 100, so 105 does. An offset of 40 lies on FontName's text, which drops the list too
    // because the field is read-only.
    int dx, dy;      // the press, from the command's hit point
    // 25 + 11 = 36 for FontSize and 100 + 11 = 111 for FontName.
    int listWidth;   // edit width + 11 (the scroll bar's width comes on top)
};

const PlaceCase kPlaces[] = {
    {"arrow of an editable field", "FontSize", 30, 10, 36},
    {"arrow of a read-only field", "FontName", 105, 10, 111},
    {"text of a read-only field", "FontName", 40, 10, 111},
};

TEST_F(DropDown, OpensUnderTheFieldFilledByTheHost) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.name);
        // The loop leaves its list open, so this closes the previous one and empties the records;
        // without it the count of requests below would grow with each case.
        NextCase();
        const Point hit = HitOf(c.command);
        PressAt(c.command, c.dx, c.dy);
        TfrmDD& list = List();
        ASSERT_TRUE(list.Visible());
        // One opening asks the host exactly once.
        ASSERT_EQ(asked.size(), 1u);
        // The sender here is the toolbar's window, unlike OnEditChanged, whose sender is the
        // manager.
        EXPECT_EQ(asked[0].sender, static_cast<void*>(&Formatting()));
        EXPECT_EQ(asked[0].category, "Formatting");
        EXPECT_EQ(asked[0].command, c.command);
        EXPECT_EQ(Items(list.lb), dropValues[c.command]) << Join(Items(list.lb));
        // The selected row holds the field's present text: "10" at index 1 for FontSize, "Arial"
        // at index 0 for FontName.
        EXPECT_EQ(list.lb.Item(list.lb.ItemIndex()), Cmd(c.command).Text);
        EXPECT_EQ(list.ListCommand, &Cmd(c.command));
        EXPECT_EQ(list.ListToolbar, &Bar());
        EXPECT_EQ(list.ListSite, tbm);
        EXPECT_FALSE(EditorOpen());

        // Left: the arrow box's right end less the list's own width, one more to the left; that
        // is the cell's left edge. Top: 19 below the hit point. The list reaches past the arrow
        // by the scroll bar's width.
        RECT r;
        GetWindowRect(list.Handle(), &r);
        // HitOf gives client coordinates of the floating window while GetWindowRect gives screen
        // coordinates, so the expected rectangle is shifted by the window's client origin. For
        // FontSize the left edge is hit + 25 + 11 - 36 - 1, which is hit - 1.
        const POINT origin = ToScreen(Formatting().Handle(), POINT{0, 0});
        const RECT expected{origin.x + hit.x - 1, origin.y + hit.y + 19,
                            origin.x + hit.x - 1 + c.listWidth + GetSystemMetrics(SM_CXVSCROLL),
                            origin.y + hit.y + 19 + TfrmDD::kDesignedHeight};
        EXPECT_TRUE(SameRect(r, expected)) << Describe(r) << " expected " << Describe(expected);
        // The list is the active window, its list box has the focus.
        EXPECT_EQ(GetActiveWindow(), list.Handle());
        EXPECT_EQ(GetFocus(), list.lb.Handle());
        EXPECT_EQ(list.lb.ItemHeight(), 13);
        // The release of the opening press changes nothing.
        ReleaseAt(c.command, c.dx, c.dy);
        // If the release counted as a click elsewhere or as a pick, the list would vanish as soon
        // as the user let go of the button.
        EXPECT_TRUE(list.Visible());
        EXPECT_TRUE(fired.empty());
        EXPECT_TRUE(changes.empty()) << Describe(changes);
    }
}

struct SelectionCase {
    const char* name;
    std::vector<std::string> values;
    const char* text;
    // Row expected to be selected, or -1 when no value equals the text exactly. With duplicates
    // the last match counts: "10" in {10, 12, 10, 8} gives 2.
    int selected;
};

TEST_F(DropDown, TheCurrentTextIsSelected) {
    const SelectionCase cases[] = {
        {"text among the values", {"8", "10", "12"}, "10", 1},
        {"text twice among the values: the later one", {"10", "12", "10", "8"}, "10", 2},
        {"text not among the values", {"8", "12"}, "11", -1},
        {"empty text", {"8", "12"}, "", -1},
        {"an empty value matches an empty text", {"8", "", "12"}, "", 1},
        {"no match by prefix or case", {"100", "1", "Ten"}, "10", -1},
        {"a single value", {"9"}, "9", 0},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        // Values and text must be set after NextCase, which puts the text back to "10", and before
        // the press, because the handler reads dropValues at the moment the list is dropped.
        dropValues["FontSize"] = c.values;
        tbm->SetCommandText("FontSize", c.text);
        PressAt("FontSize", 30, 10);
        ASSERT_TRUE(List().Visible());
        EXPECT_EQ(Items(List().lb), c.values);
        EXPECT_EQ(List().lb.ItemIndex(), c.selected);
    }
}

enum class Act {
    ClickItem, Enter, Down, Up, Escape, Tab, Deactivate, PressOtherCommand, PressThroughToolbar, PressArrowAgain, HideToolbar
};

struct CloseCase {
    const char* name;
    const char* text;   // FontSize's text before (values 8, 10, 12, 14)
    Act act;
    // HideToolbar uses this too: 0 leaves the selection where it is, any other value is the row to
    // select before hiding.
    int item;           // for clicks: the item
    const char* after;  // the text afterwards
    // False also when a value was picked but equals the old text, as when the selected "10" is
    // clicked.
    bool changed;       // one OnEditChanged, text -> after
    bool open;          // the list is open afterwards
};

// With "10" as the text the list opens on row 1, so Down lands on row 2, "12", and Up on row 0,
// "8". "11" is not among the values, so those cases start with nothing selected.
const CloseCase kCloses[] = {
    {"clicking another item", "10", Act::ClickItem, 3, "14", true, false},
    {"clicking the selected item", "10", Act::ClickItem, 1, "10", false, false},
    {"clicking an item when none was selected", "11", Act::ClickItem, 0, "8", true, false},
    {"Enter takes the selected item", "10", Act::Enter, 0, "10", false, false},
    {"Enter with nothing selected keeps the text", "11", Act::Enter, 0, "11", false, false},
    {"Down moves the selection and commits at once", "10", Act::Down, 0, "12", true, false},
    {"Up moves the selection and commits at once", "10", Act::Up, 0, "8", true, false},
    {"Escape closes without a change", "10", Act::Escape, 0, "10", false, false},
    {"Tab leaves the list open", "10", Act::Tab, 0, "10", false, true},
    {"another window becoming active", "10", Act::Deactivate, 0, "10", false, false},
    {"a press on another command of the toolbar", "10", Act::PressOtherCommand, 0, "10", false, false},
    {"a press on the list that came to the toolbar", "10", Act::PressThroughToolbar, 2, "12", true, false},
    {"a press on the arrow again drops the list anew", "10", Act::PressArrowAgain, 0, "10", false, true},
    {"the toolbar being hidden", "10", Act::HideToolbar, 0, "10", false, false},
    {"the toolbar being hidden after the selection moved", "10", Act::HideToolbar, 3, "14", true, false},
};

TEST_F(DropDown, ClosingTakesThePickedValue) {
    for (const CloseCase& c : kCloses) {
        SCOPED_TRACE(c.name);
        NextCase();
        tbm->SetCommandText("FontSize", c.text);
        PressAt("FontSize", 30, 10);
        // The opening click is finished first, so that what follows is a separate action and not
        // the end of this one.
        ReleaseAt("FontSize", 30, 10);
        TfrmDD& list = List();
        ASSERT_TRUE(list.Visible());
        // Kept for the checks after closing, where the capture is compared with this handle.
        HWND lb = list.lb.Handle();
        const RECT item = list.lb.ItemRect(c.item);
        // The middle of the row, in the list box's client coordinates, keeps clicks away from the
        // borders between rows.
        const POINT itemPoint{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        switch (c.act) {
            case Act::ClickItem:
                ClickOnScreen(ToScreen(lb, itemPoint));
                break;
            case Act::Enter: Key(lb, VK_RETURN); break;
            case Act::Down: Key(lb, VK_DOWN); break;
            case Act::Up: Key(lb, VK_UP); break;
            case Act::Escape: Key(lb, VK_ESCAPE); break;
            case Act::Tab: Key(lb, VK_TAB); break;
            case Act::Deactivate:
                // Only the activation changes here; no key or press is involved in the closing.
                SetActiveWindow(host->Handle());
                Settle();
                break;
            case Act::PressOtherCommand: {
                const Point bold = HitOf("Bold");
                const POINT p{bold.x + 8, bold.y + 8};
                Move(Formatting().Handle(), p);
                Press(Formatting().Handle(), p);
                Release(Formatting().Handle(), p);
                // The press that closes the list is not swallowed: it also works the button, once.
                EXPECT_EQ(fired, std::vector<std::string>{"Bold"});
                break;
            }
            case Act::PressThroughToolbar: {
                // The toolbar takes the capture when the pointer passes over it; the press over
                // the list then comes to the toolbar, which hands it to the list box.
                const Point bold = HitOf("Bold");
                HWND bar = Formatting().Handle();
                Move(bar, POINT{bold.x + 8, bold.y + 8});
                ASSERT_EQ(GetCapture(), bar);
                // The row's point goes from the list box through the screen to the toolbar's
                // client coordinates, since the capture makes the toolbar the receiver. It may lie
                // outside the toolbar's own area.
                POINT p = ToScreen(lb, itemPoint);
                ScreenToClient(bar, &p);
                Press(bar, p);
                EXPECT_TRUE(list.Visible()) << "the press reached the list and nothing else";
                EXPECT_EQ(GetCapture(), lb);
                // The list box took the capture with the press, so the release goes straight to
                // it. Only then is row 2, "12", taken and the list closed.
                SendMessageA(lb, WM_LBUTTONUP, 0, At(itemPoint));
                Settle();
                break;
            }
            case Act::PressArrowAgain:
                PressAt("FontSize", 30, 10);
                // The second request shows that the list was closed and filled again, not merely
                // left standing. The text stays "10", so no change is reported in between.
                EXPECT_EQ(asked.size(), 2u);
                break;
            case Act::HideToolbar:
                // A selection moved without the list box telling (as no user can) is what a
                // commit from outside takes.
                list.lb.SetItemIndex(c.item == 0 ? list.lb.ItemIndex() : c.item);
                tbm->HideToolbar("Formatting");
                Settle();
                // NextCase does not show the toolbar again, and the next case needs a visible
                // window to press on.
                Formatting().Show();
                break;
        }
        EXPECT_EQ(list.Visible(), c.open);
        EXPECT_EQ(Cmd("FontSize").Text, c.after);
        if (c.changed) {
            ASSERT_EQ(changes.size(), 1u) << Describe(changes);
            // Changes are reported in the manager's name, though the request for values came from
            // the toolbar's window.
            EXPECT_EQ(changes[0].sender, static_cast<void*>(tbm));
            EXPECT_EQ(changes[0].category, "Formatting");
            EXPECT_EQ(changes[0].command, "FontSize");
            EXPECT_EQ(changes[0].oldText, c.text);
            EXPECT_EQ(changes[0].newText, c.after);
        } else {
            EXPECT_TRUE(changes.empty()) << Describe(changes);
        }
        // Once closed, neither the toolbar, the program nor the list may still refer to the field,
        // and the list box must not hold the mouse. Cases that end with an open list rightly keep
        // these, so they are left out.
        if (!c.open) {
            EXPECT_EQ(Bar().EditCommand, nullptr);
            EXPECT_EQ(ToolbarProgram().EditOwner, nullptr);
            EXPECT_EQ(list.ListToolbar, nullptr);
            EXPECT_NE(GetCapture(), lb);
        }
    }
}

TEST_F(DropDown, ClosingGivesTheFocusBackToTheHost) {
    PressAt("FontSize", 30, 10);
    ASSERT_TRUE(List().Visible());
    // Rows are 13 high, so y = 13 * 3 + 5 = 44 falls in row 3, which spans 39 to 51 and holds
    // "14".
    ClickOnScreen(ToScreen(List().lb.Handle(), POINT{10, 13 * 3 + 5}));
    EXPECT_FALSE(List().Visible());
    EXPECT_EQ(Cmd("FontSize").Text, "14");
    // The host's edit is the manager's MainFocusControl, which is where focus returns after a
    // pick.
    EXPECT_EQ(GetFocus(), host->Text->Handle());
}

TEST_F(DropDown, AHostWithoutValuesLeavesTheToolbarUsable) {
    struct Case {
        const char* name;
        bool handler;
    } cases[] = {{"a handler that adds nothing", true}, {"no handler", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        dropValues["FontSize"].clear();
        // A copy, because NextCase restores neither the handler nor dropValues; both are put back
        // at the end of the loop.
        auto handler = tbm->OnDropdown;
        if (!c.handler) tbm->OnDropdown = nullptr;
        PressAt("FontSize", 30, 10);
        ReleaseAt("FontSize", 30, 10);
        // List() throws if there is no drop-down window, so this expects the window to exist but
        // stay hidden.
        EXPECT_FALSE(List().Visible());
        EXPECT_EQ(Bar().EditCommand, nullptr);
        EXPECT_EQ(ToolbarProgram().EditOwner, nullptr);
        EXPECT_EQ(asked.size(), c.handler ? 1u : 0u);
        // Nothing is stuck: the text field opens its editor and a button fires.
        PressAt("FontSize", 12, 10);
        EXPECT_TRUE(EditorOpen());
        // Enter closes the editor with "10" unchanged, so the press on Bold that follows meets a
        // toolbar with no open field.
        Key(Ed().Handle(), VK_RETURN);
        const Point bold = HitOf("Bold");
        Move(Formatting().Handle(), POINT{bold.x + 8, bold.y + 8});
        Press(Formatting().Handle(), POINT{bold.x + 8, bold.y + 8});
        Release(Formatting().Handle(), POINT{bold.x + 8, bold.y + 8});
        EXPECT_EQ(fired, std::vector<std::string>{"Bold"});
        tbm->OnDropdown = handler;
        dropValues["FontSize"] = {"8", "10", "12", "14"};
    }
}

TEST_F(DropDown, TheHostMayReplaceTheList) {
    tbm->OnDropdown = [this](void* sender, const std::string& category, const std::string& command,
                             platform::StringList& values) {
        asked.push_back({sender, category, command});
        platform::StringList mine;
        mine.Add("Courier New");
        mine.Add("Arial");
        // The handler swaps the whole list instead of adding to it. The host's order must survive:
        // "Arial" is expected at row 1, behind "Courier New", not sorted to the front.
        values.Assign(mine);
    };
    PressAt("FontName", 50, 10);
    ASSERT_TRUE(List().Visible());
    EXPECT_EQ(Items(List().lb), (std::vector<std::string>{"Courier New", "Arial"}));
    EXPECT_EQ(List().lb.ItemIndex(), 1);
    // Up goes from row 1 to row 0 and commits at once, so no Enter is needed.
    Key(List().lb.Handle(), VK_UP);
    EXPECT_EQ(Cmd("FontName").Text, "Courier New");
    ASSERT_EQ(changes.size(), 1u) << Describe(changes);
    EXPECT_EQ(changes[0].command, "FontName");
    EXPECT_EQ(changes[0].oldText, "Arial");
}

TEST_F(DropDown, AFailingHostHandlerLeavesNothingOpen) {
    tbm->OnDropdown = [](void*, const std::string&, const std::string&, platform::StringList& values) {
        // A value is added before the throw, so the list is already partly filled when the opening
        // has to be abandoned.
        values.Add("8");
        throw std::runtime_error("host failed");
    };
    PressAt("FontSize", 30, 10);
    // The failure is reported at the window procedure; the field is not left open.
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();
    EXPECT_FALSE(List().Visible());
    EXPECT_EQ(Bar().EditCommand, nullptr);
    EXPECT_EQ(ToolbarProgram().EditOwner, nullptr);
}

TEST_F(DropDown, OnADockedToolbarItOpensUnderTheDockedField) {
    TToolbarDockArea* area = host->Dock;
    const Point hit = DockFormattingAt("FontSize");
    ASSERT_TRUE(Bar().Docked);
    tbCommand& size = Cmd("FontSize");
    const Rect& dock = Bar().DockRect;
    // OpenDropDown is given no command or point, so the state a pointer move would have left is
    // set by hand: the hit point in toolbar coordinates and the hot command.
    Bar().HitPoint = hit;
    Bar().HotCommand = &size;
    OpenDropDown(Bar(), area);
    ASSERT_TRUE(List().Visible());
    // The toolbar's origin on the screen is the dock area's plus DockRect's left and top.
    const POINT origin = ToScreen(area->Handle(), POINT{dock.left, dock.top});
    RECT r;
    GetWindowRect(List().Handle(), &r);
    // The offsets from the hit point are those of the floating case; only the origin differs.
    EXPECT_EQ(r.left, origin.x + hit.x - 1);
    EXPECT_EQ(r.top, origin.y + hit.y + 19);
    EXPECT_EQ(r.right - r.left, 36 + GetSystemMetrics(SM_CXVSCROLL));
    Key(List().lb.Handle(), VK_DOWN);
    EXPECT_FALSE(List().Visible());
    // Picking works the same while docked: Down moves from "10" to "12", commits and closes.
    EXPECT_EQ(size.Text, "12");
    EXPECT_EQ(Bar().EditCommand, nullptr);
}

TEST_F(DropDown, TheToolbarGoingAwayClosesItsList) {
    PressAt("FontSize", 30, 10);
    ASSERT_TRUE(List().Visible());
    // Destroys the form with its manager and toolbars while the list is open. From here the
    // fixture's tbm and Bar() must not be used, since they would reach into destroyed objects.
    host.reset();
    Settle();
    // The drop-down window outlives the host, so it is fetched again and checked for leftover
    // pointers to the destroyed toolbar and command.
    TfrmDD* list = DropDownWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(list->ListToolbar, nullptr);
    EXPECT_EQ(list->ListCommand, nullptr);
    EXPECT_EQ(ToolbarProgram().EditOwner, nullptr);
    // The selection was never moved from "10", and the departing toolbar reports nothing to the
    // host.
    EXPECT_TRUE(changes.empty()) << Describe(changes);
}

}  // namespace
}  // namespace kestrel::test
