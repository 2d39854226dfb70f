// The accessible objects of the toolbars and dock areas, reached from outside as a screen reader
// reaches them: what they report, where their commands lie, what their default actions do, and
// how they fail once their windows are gone.
#include <windows.h>
#include <oleacc.h>
#include <richedit.h>

#include <functional>

#include "access_fixture.h"
#include "accessibility/command_text.h"
#include "model/hit_test.h"
#include "model/win/gdi_canvas.h"

namespace kestrel::test {
namespace {

// What one child of a toolbar must report. The states are a minimum: further bits may be set, and
// 0 asks for none.
struct Expected {
    const char* name;
    long role;
    const char* shortcut;     // the mnemonic, "(none)" without one
    const char* accelerator;  // the description, "(none)" without one
    long states;              // bits that must be set
};

const long Sep = ROLE_SYSTEM_SEPARATOR;
const long Item = ROLE_SYSTEM_MENUITEM;
const long Button = ROLE_SYSTEM_PUSHBUTTON;
const long Check = ROLE_SYSTEM_CHECKBUTTON;
const long Combo = ROLE_SYSTEM_COMBOBOX;
// The same text that Text::Ansi gives for a null BSTR, so a row with None expects that the object
// handed out no string; an empty string would not match it.
const char* const None = "(none)";

class Objects : public AccessibilityTest {
protected:
    // The Formatting bar docked in the top area, the File Menu dropped as a menu.
    void ShowEverything() {
        // Together with the bars already on show, this gives the tests a docked toolbar, reached
        // through its area, and a dropped menu, reached from its own window.
        tbm->DockToolbar("Formatting", form->daTop);
        tbm->PopupToolbar("File Menu", false);
        SettleInput();
        ASSERT_TRUE(tbm->Toolbars.Find("Formatting")->Docked);
        ASSERT_TRUE(Window("File Menu").Visible());
    }
};

// The same command reports by the toolbar it stands on: New is a push button on File and a menu
// item on File Menu. Separators are children too and take ids, so on File the fourth child is a
// separator and Save As..... is the fifth.
TEST_F(Objects, ToolbarsAndTheirCommandsReportNamesRolesShortcutsAndStates) {
    ShowEverything();
    struct Case {
        const char* toolbar;
        long role;
        std::vector<Expected> children;
    } cases[] = {
        {"Menu Bar", ROLE_SYSTEM_MENUBAR,
         {{"File", Item, "Alt+F", None, STATE_SYSTEM_HASPOPUP},
          {"Edit", Item, "Alt+E", None, STATE_SYSTEM_HASPOPUP},
          {"Options", Item, "Alt+O", None, STATE_SYSTEM_HASPOPUP},
          {"Test", Item, "Alt+T", None, STATE_SYSTEM_HASPOPUP},
          {"Help", Item, "Alt+H", None, STATE_SYSTEM_HASPOPUP}}},
        {"File", ROLE_SYSTEM_TOOLBAR,
         {{"New", Button, "N", "Ctrl+N", 0},
          {"Open...", Button, "O", None, 0},
          {"Save", Button, "S", "Ctrl+S", 0},
          {None, Sep, None, None, 0},
          {"Save As.....", Button, "A", None, 0},
          {None, Sep, None, None, 0},
          {"Print", Button, "P", None, 0}}},
        {"File Menu", ROLE_SYSTEM_MENUPOPUP,
         {{"New", Item, "N", "Ctrl+N", 0},
          {"Open...", Item, "O", None, 0},
          {"Save", Item, "S", "Ctrl+S", 0},
          {"Save As.....", Item, "A", None, 0},
          {None, Sep, None, None, 0},
          {"Print", Item, "P", None, 0},
          {None, Sep, None, None, 0},
          {"Exit", Item, "X", None, 0}}},
        {"Formatting", ROLE_SYSTEM_TOOLBAR,
         {{"Font Name", Combo, None, None, 0},
          {"Size:", Combo, None, None, 0},
          {"Font...", Button, "F", None, 0},
          {None, Sep, None, None, 0},
          {"Bold", Check, None, None, 0},
          {"Italic", Check, None, None, 0},
          {"Underline", Check, None, None, 0},
          {None, Sep, None, None, 0},
          {"Align Left", Check, None, None, 0},
          {"Align Centre", Check, None, None, 0},
          {"Align Right", Check, None, None, 0}}},
    };
    for (const Case& c : cases) {
        ComPtr<IAccessible> object = ObjectOf(c.toolbar);
        ASSERT_TRUE(object) << c.toolbar;
        EXPECT_EQ(Name(*object, CHILDID_SELF), c.toolbar);
        EXPECT_EQ(Role(*object, CHILDID_SELF), c.role) << c.toolbar;
        // State gives -1 when the call fails. That has every bit set, so a failed call cannot pass
        // for a visible toolbar.
        EXPECT_EQ(State(*object, CHILDID_SELF) & STATE_SYSTEM_INVISIBLE, 0) << c.toolbar;
        // Stops here on a different count, since the rows below are matched to children by
        // position alone.
        ASSERT_EQ(Count(*object), static_cast<long>(c.children.size())) << c.toolbar;
        for (size_t i = 0; i < c.children.size(); ++i) {
            const Expected& e = c.children[i];
            // Child ids start at 1, because 0 is CHILDID_SELF, the toolbar itself: row 0 is child
            // 1.
            const long id = static_cast<long>(i + 1);
            const std::string where = std::string(c.toolbar) + " child " + std::to_string(id);
            EXPECT_EQ(Name(*object, id), e.name) << where;
            EXPECT_EQ(Role(*object, id), e.role) << where;
            Text shortcut, description;
            // The results of these two calls are not looked at. A child without a shortcut or
            // description leaves the Text null, which reads "(none)" as the table has it.
            object->get_accKeyboardShortcut(ChildId(id), shortcut.Receive());
            object->get_accDescription(ChildId(id), description.Receive());
            EXPECT_EQ(shortcut.Ansi(), e.shortcut) << where;
            EXPECT_EQ(description.Ansi(), e.accelerator) << where;
            // A failed State call would pass this line, as -1 contains all the bits asked for; the
            // next line catches it, because -1 has the unavailable bit as well.
            EXPECT_EQ(State(*object, id) & e.states, e.states) << where;
            EXPECT_EQ(State(*object, id) & STATE_SYSTEM_UNAVAILABLE, 0) << where;
        }
    }
}

TEST_F(Objects, StatesFollowEnabledDownAndTextPushedByTheHost) {
    ShowEverything();
    // The objects and ids are taken before the host changes anything, so the checks below show
    // that an object a client already holds reports the present state, not the one at its
    // creation.
    ComPtr<IAccessible> file = ObjectOf("File");
    ComPtr<IAccessible> formatting = ObjectOf("Formatting");
    const long save = Find(*file, "Save");
    const long bold = Find(*formatting, "Bold");
    const long font = Find(*formatting, "Font Name");
    // Find gives 0 for a missing name, and 0 as a child id means the toolbar itself. Without these
    // checks the calls below would quietly ask about the whole bar.
    ASSERT_GT(save, 0);
    ASSERT_GT(bold, 0);
    ASSERT_GT(font, 0);

    tbm->SetCommandEnabled("Save", false);
    EXPECT_NE(State(*file, save) & STATE_SYSTEM_UNAVAILABLE, 0);
    // E_FAIL, not E_INVALIDARG: the id is good and the command is there, it just cannot act now.
    EXPECT_EQ(file->accDoDefaultAction(ChildId(save)), E_FAIL) << "a disabled command does nothing";
    tbm->SetCommandEnabled("Save", true);
    EXPECT_EQ(State(*file, save) & STATE_SYSTEM_UNAVAILABLE, 0);

    tbm->SetCommandDown("Bold", true);
    // Down must show as both bits at once, so the masked value is compared with the pair; a test
    // against 0 would pass with either one.
    EXPECT_EQ(State(*formatting, bold) & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED),
              STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED);
    tbm->SetCommandDown("Bold", false);
    EXPECT_EQ(State(*formatting, bold) & STATE_SYSTEM_CHECKED, 0);

    // The manager takes the command's identifier, FontName, while the object was searched by the
    // name it reports, Font Name.
    tbm->SetCommandText("FontName", "Liberation Serif");
    Text value;
    EXPECT_EQ(formatting->get_accValue(ChildId(font), value.Receive()), S_OK);
    EXPECT_EQ(value.Ansi(), "Liberation Serif");
    Text none;
    EXPECT_EQ(formatting->get_accValue(ChildId(bold), none.Receive()), DISP_E_MEMBERNOTFOUND) << "a button has no value";
}

// Every command lies where the pointer finds it: the centre of its location hit-tests to it in
// our object and in the framework's own pointer hit test.
TEST_F(Objects, LocationsAreWhereThePointerFindsEachCommand) {
    ShowEverything();
    for (const char* name : {"Menu Bar", "File", "File Menu", "Formatting"}) {
        ComPtr<IAccessible> object = ObjectOf(name);
        ASSERT_TRUE(object) << name;
        tbToolbar& t = *tbm->Toolbars.Find(name);
        const RECT whole = Location(*object, CHILDID_SELF);
        for (long id = 1; id <= Count(*object); ++id) {
            // A separator is no command, so the pointer search has nothing to find at its centre.
            if (Role(*object, id) == ROLE_SYSTEM_SEPARATOR) continue;
            const std::string where = std::string(name) + " " + Name(*object, id);
            const RECT r = Location(*object, id);
            // Location starts from zeros, so a failed accLocation call also ends up as an empty
            // rectangle and stops the test here, before a centre is taken from it.
            ASSERT_FALSE(IsRectEmpty(&r)) << where;
            EXPECT_TRUE(r.left >= whole.left && r.top >= whole.top && r.right <= whole.right &&
                        r.bottom <= whole.bottom)
                << where << " " << Describe(r) << " outside " << Describe(whole);
            // In screen coordinates, as accLocation gives and accHitTest takes them. The division
            // rounds down: edges at 10 and 33 give 21, still inside.
            const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            VARIANT hit;
            ASSERT_EQ(object->accHitTest(centre.x, centre.y, &hit), S_OK) << where;
            EXPECT_EQ(hit.vt, VT_I4) << where;
            EXPECT_EQ(hit.lVal, id) << where;
            // Where the pointer code looks for the command at that point.
            POINT p = centre;
            Point at;
            // The pointer search wants a point relative to the toolbar. A docked bar is drawn in
            // its area's window, so the area's client point is moved by the bar's place in it:
            // (130, 12) with DockRect at (100, 2) becomes (30, 10). On a vertical bar the axes are
            // then swapped, giving (10, 30).
            if (t.Docked) {
                auto* area = dynamic_cast<TToolbarDockArea*>(t.DockArea);
                ScreenToClient(area->Handle(), &p);
                at = Point{p.x - t.DockRect.left, p.y - t.DockRect.top};
                if (t.Vertical) std::swap(at.x, at.y);
            } else {
                // An undocked toolbar has a window of its own, whose client coordinates serve as
                // they are.
                ScreenToClient(Window(name).Handle(), &p);
                at = Point{p.x, p.y};
            }
            // The toolbar's own window supplies the device context for measuring text, even while
            // the bar is docked and shown in the area's window.
            GdiTextMeasurer canvas(Window(name).CanvasDC());
            // A window hit-tests its menu rows across the whole row, as the pointer moves do.
            const tbCommand* found = CommandFromPoint(t, canvas, at, !t.Docked && t.Menu);
            ASSERT_NE(found, nullptr) << where;
            // One side gives a child id and the other a command pointer, so the two are compared
            // by the name they lead to.
            EXPECT_EQ(access::CommandName(t, *found), Name(*object, id)) << where;
        }
        VARIANT outside;
        // Five pixels beyond the top left corner belongs to no child and not to the bar. The
        // object must then answer S_FALSE and mark the result empty.
        EXPECT_EQ(object->accHitTest(whole.left - 5, whole.top - 5, &outside), S_FALSE) << name;
        EXPECT_EQ(outside.vt, VT_EMPTY) << name;
    }
}

TEST_F(Objects, NavigationWalksTheChildrenAndStopsAtTheEnds) {
    ComPtr<IAccessible> file = ObjectOf("File");
    const long n = Count(*file);
    // n is the id of the last child. Separators are not skipped: moving right from Save, child 3,
    // lands on the separator, child 4. A command is a plain id without children, so asking for its
    // first child is an invalid argument and not merely an end.
    struct Case {
        long direction;
        long from;
        HRESULT result;
        long to;  // 0: none
    } cases[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1}, {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, n},
        {NAVDIR_NEXT, 1, S_OK, 2},                   {NAVDIR_PREVIOUS, 2, S_OK, 1},
        {NAVDIR_PREVIOUS, 1, S_FALSE, 0},            {NAVDIR_NEXT, n, S_FALSE, 0},
        {NAVDIR_RIGHT, 3, S_OK, 4},                  {NAVDIR_FIRSTCHILD, 1, E_INVALIDARG, 0},
    };
    for (const Case& c : cases) {
        // Left uninitialised on purpose of the checks below: the object has to fill it on each
        // outcome, with VT_EMPTY when there is nowhere to go, even when it refuses the request.
        VARIANT end;
        EXPECT_EQ(file->accNavigate(c.direction, ChildId(c.from), &end), c.result) << c.direction << " from " << c.from;
        if (c.to) {
            EXPECT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, c.to) << c.direction << " from " << c.from;
        } else {
            EXPECT_EQ(end.vt, VT_EMPTY) << c.direction << " from " << c.from;
        }
    }
}

// Ids in an area follow the order of DockedToolbars, so the test reads names from that list and
// does not rely on where the two bars were placed.
TEST_F(Objects, DockAreasHoldTheirDockedToolbarsAsChildren) {
    tbm->DockToolbar("Formatting", form->daTop);
    tbm->DockToolbar("File", form->daTop);
    SettleInput();
    TToolbarDockArea& area = *form->daTop;
    ComPtr<IAccessible> object = FromWindow(area.Handle());
    ASSERT_TRUE(object);
    EXPECT_EQ(Name(*object, CHILDID_SELF), "Top dock area");
    ASSERT_EQ(Count(*object), static_cast<long>(area.DockedToolbars.size()));
    for (size_t k = 0; k < area.DockedToolbars.size(); ++k) {
        const long id = static_cast<long>(k + 1);
        EXPECT_EQ(Name(*object, id), area.DockedToolbars[k]->Name);
        ComPtr<IDispatch> child;
        // A docked toolbar is a full object with children, so the area hands out an interface for
        // it; the commands of a toolbar are reached by id alone.
        ASSERT_EQ(object->get_accChild(ChildId(id), child.Receive()), S_OK);
        ComPtr<IAccessible> toolbar;
        ASSERT_EQ(child->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(toolbar.Receive())), S_OK);
        // Its parent is the area again, and a point on its first command leads to it.
        ComPtr<IDispatch> parent;
        ASSERT_EQ(toolbar->get_accParent(parent.Receive()), S_OK);
        ComPtr<IAccessible> parentObject;
        parent->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(parentObject.Receive()));
        EXPECT_EQ(Name(*parentObject, CHILDID_SELF), "Top dock area");
        // The first command's place comes from the toolbar's object in screen coordinates, so its
        // centre can be given to the area's hit test unchanged.
        const RECT r = Location(*toolbar, 1);
        VARIANT hit;
        ASSERT_EQ(object->accHitTest((r.left + r.right) / 2, (r.top + r.bottom) / 2, &hit), S_OK);
        // The area answers with the toolbar's object, not with an id. The type is checked first
        // because pdispVal means something only for VT_DISPATCH.
        ASSERT_EQ(hit.vt, VT_DISPATCH) << area.DockedToolbars[k]->Name;
        // The hit carries a reference that the caller owns. Adopting it has it released at the end
        // of the pass; a lost one would show as a leaked object when the fixture counts them.
        ComPtr<IDispatch> hitToolbar = ComPtr<IDispatch>::Adopt(hit.pdispVal);
        ComPtr<IAccessible> hitObject;
        hitToolbar->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(hitObject.Receive()));
        EXPECT_EQ(Name(*hitObject, CHILDID_SELF), area.DockedToolbars[k]->Name);
    }
}

TEST_F(Objects, DefaultActionOnBoldMakesTheSelectionBoldAndFlipsItsState) {
    tbm->DockToolbar("Formatting", form->daTop);
    form->RichEdit1->SetText("Some words");
    // 0 to -1 selects the whole text, so the action has something to make bold.
    SendMessageA(form->RichEdit1->Handle(), EM_SETSEL, 0, -1);
    SettleInput();
    ComPtr<IAccessible> formatting = ObjectOf("Formatting");
    const long bold = Find(*formatting, "Bold");
    ASSERT_GT(bold, 0);
    // The mask bit says that bold is the same throughout the selection. A selection that is bold
    // in part has it cleared and counts as not bold.
    auto selectionBold = [&] {
        CHARFORMATA format{};
        format.cbSize = sizeof format;
        SendMessageA(form->RichEdit1->Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
    };
    // The second pass undoes the first. The action's name is read before it is carried out, so it
    // tells what will happen: Check while the text is plain, Uncheck once it is bold.
    for (bool expected : {true, false}) {
        Text action;
        formatting->get_accDefaultAction(ChildId(bold), action.Receive());
        EXPECT_EQ(action.Ansi(), expected ? "Check" : "Uncheck");
        ASSERT_EQ(formatting->accDoDefaultAction(ChildId(bold)), S_OK);
        SettleInput();
        EXPECT_EQ(selectionBold(), expected);
        EXPECT_EQ((State(*formatting, bold) & STATE_SYSTEM_CHECKED) != 0, expected);
        EXPECT_EQ(tbm->Toolbars.Find("Formatting")->HotCommand, nullptr) << "as after a click";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Objects, DefaultActionsDoWhatAClickDoes) {
    std::vector<std::string> fired;
    tbm->OnCommandSelected = [&](void*, const std::string&, const std::string& command, const std::string&, bool) {
        fired.push_back(command);
    };
    // In each row one of the last two fields is null: a command either fires or opens a menu, and
    // the loop also checks that opening a menu fires nothing.
    struct Case {
        const char* toolbar;
        const char* command;
        const char* action;
        const char* fires;  // the command fired, or none
        const char* opens;  // the toolbar shown, or none
    } cases[] = {
        {"File", "New", "Press", "New", nullptr},
        {"Menu Bar", "File", "Open", nullptr, "File Menu"},
        {"Menu Bar", "Help", "Open", nullptr, "Help Menu"},
    };
    for (const Case& c : cases) {
        fired.clear();
        ComPtr<IAccessible> object = ObjectOf(c.toolbar);
        const long id = Find(*object, c.command);
        ASSERT_GT(id, 0) << c.command;
        Text action;
        object->get_accDefaultAction(ChildId(id), action.Receive());
        EXPECT_EQ(action.Ansi(), c.action) << c.command;
        ASSERT_EQ(object->accDoDefaultAction(ChildId(id)), S_OK) << c.command;
        // Messages are pumped before anything is checked, so that an effect arriving after
        // accDoDefaultAction has returned still counts, as does a command fired by mistake.
        SettleInput();
        PumpFor(100);
        if (c.fires)
            EXPECT_EQ(fired, std::vector<std::string>{c.fires}) << c.command;
        else
            EXPECT_TRUE(fired.empty()) << c.command;
        if (c.opens) {
            EXPECT_TRUE(Window(c.opens).Visible()) << c.command;
            ComPtr<IAccessible> menu = FromWindow(Window(c.opens).Handle());
            EXPECT_EQ(Role(*menu, CHILDID_SELF), ROLE_SYSTEM_MENUPOPUP);
            // Two full presses of Escape, each with its key released, must leave the menu hidden;
            // the next row then starts without the menu of this one.
            SendKey(VK_ESCAPE, false);
            SendKey(VK_ESCAPE, true);
            SettleInput();
            SendKey(VK_ESCAPE, false);
            SendKey(VK_ESCAPE, true);
            SettleInput();
            EXPECT_FALSE(Window(c.opens).Visible()) << c.command;
        }
    }
}

TEST_F(Objects, BadChildIdsAreRefused) {
    ComPtr<IAccessible> file = ObjectOf("File");
    const long n = Count(*file);
    // A variant of the wrong type. Its string is null, so there is nothing to free afterwards.
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    // n + 1 is the nearest id past the children. 0 is not among the bad ids, as it stands for the
    // toolbar itself.
    struct Case {
        const char* name;
        VARIANT child;
    } cases[] = {{"negative", ChildId(-3)}, {"past the end", ChildId(n + 1)}, {"huge", ChildId(0x7FFFFFFF)},
                 {"not a number", text}};
    for (const Case& c : cases) {
        Text name;
        VARIANT v;
        long x, y, w, h;
        // The receiving pointers are good in all four calls, so the child id is the one thing
        // there is to refuse.
        EXPECT_EQ(file->get_accName(c.child, name.Receive()), E_INVALIDARG) << c.name;
        EXPECT_EQ(file->get_accRole(c.child, &v), E_INVALIDARG) << c.name;
        EXPECT_EQ(file->accLocation(&x, &y, &w, &h, c.child), E_INVALIDARG) << c.name;
        EXPECT_EQ(file->accDoDefaultAction(c.child), E_INVALIDARG) << c.name;
    }
    // The reverse case: a good id with nowhere to put the answer has an error code of its own.
    EXPECT_EQ(file->get_accName(ChildId(1), nullptr), E_POINTER);
}

// After its window or area is gone an object answers every call with "not connected", and the
// references held by the client still release it.
TEST_F(Objects, ObjectsOfWindowsThatAreGoneFailCleanly) {
    tbm->DockToolbar("Formatting", form->daTop);
    SettleInput();
    // Covers the kinds of object whose window can go: toolbars, one of them docked for certain,
    // and the dock area itself.
    std::vector<ComPtr<IAccessible>> objects{ObjectOf("File"), ObjectOf("Menu Bar"), ObjectOf("Formatting"),
                                             FromWindow(form->daTop->Handle())};
    for (const auto& o : objects) ASSERT_TRUE(o);
    // Destroys the editor and its windows while the client still holds its references. The fixture
    // resets the same pointer again in TearDown, which then does nothing.
    form.reset();
    SettleInput();
    using Call = std::function<HRESULT(IAccessible&)>;
    // The arguments are ones a living object would accept, so the error can come only from the
    // lost window and not from a bad id or pointer.
    struct Case {
        const char* name;
        Call call;
    } cases[] = {
        {"name", [](IAccessible& a) { Text t; return a.get_accName(ChildId(1), t.Receive()); }},
        {"role", [](IAccessible& a) { VARIANT v; return a.get_accRole(ChildId(CHILDID_SELF), &v); }},
        {"state", [](IAccessible& a) { VARIANT v; return a.get_accState(ChildId(1), &v); }},
        {"count", [](IAccessible& a) { long n; return a.get_accChildCount(&n); }},
        {"location", [](IAccessible& a) { long x, y, w, h; return a.accLocation(&x, &y, &w, &h, ChildId(1)); }},
        {"hit test", [](IAccessible& a) { VARIANT v; return a.accHitTest(10, 10, &v); }},
        {"navigate", [](IAccessible& a) { VARIANT v; return a.accNavigate(NAVDIR_FIRSTCHILD, ChildId(0), &v); }},
        {"default action", [](IAccessible& a) { return a.accDoDefaultAction(ChildId(1)); }},
        {"parent", [](IAccessible& a) { ComPtr<IDispatch> p; return a.get_accParent(p.Receive()); }},
        {"focus", [](IAccessible& a) { VARIANT v; return a.get_accFocus(&v); }},
    };
    for (size_t i = 0; i < objects.size(); ++i)
        for (const Case& c : cases) EXPECT_EQ(c.call(*objects[i]), CO_E_OBJNOTCONNECTED) << "object " << i << ": " << c.name;
    // The windows are gone but the objects are not: they must last as long as the client's
    // references, or the calls above would have reached freed memory.
    EXPECT_GE(access::AccessibleBase::LiveObjects(), static_cast<int>(objects.size()));
    objects.clear();  // the fixture checks that every object went
}

TEST_F(Objects, EveryRequestGivesAnObjectThatGoesWithItsLastReference) {
    const int before = access::AccessibleBase::LiveObjects();
    {
        ComPtr<IAccessible> a = FromWindow(Window("File").Handle());
        ComPtr<IAccessible> b = FromWindow(Window("File").Handle());
        // Two requests for the same window make two objects, not one that is shared.
        EXPECT_EQ(access::AccessibleBase::LiveObjects(), before + 2);
        // The counts are compared with each other and not with fixed numbers, since COM may hold
        // references of its own.
        const ULONG added = a->AddRef();
        EXPECT_EQ(a->Release(), added - 1);
        ComPtr<IDispatch> dispatch;
        EXPECT_EQ(a->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Receive())), S_OK);
        ComPtr<IUnknown> other;
        // A refused interface must also leave the receiving pointer null; otherwise the ComPtr
        // would release something it was never given.
        EXPECT_EQ(a->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(other.Receive())), E_NOINTERFACE);
        EXPECT_FALSE(other);
    }
    // The block's end released its pointers, the one from QueryInterface included, and both
    // objects must have gone with them.
    EXPECT_EQ(access::AccessibleBase::LiveObjects(), before);
    // Other object ids go to the system's own objects.
    ComPtr<IAccessible> window;
    // The window's frame is asked for here, not its client area. The system supplies that object,
    // so the framework's own count must stay where it was.
    ASSERT_EQ(AccessibleObjectFromWindow(Window("File").Handle(), static_cast<DWORD>(OBJID_WINDOW), IID_IAccessible,
                                         reinterpret_cast<void**>(window.Receive())),
              S_OK);
    EXPECT_EQ(access::AccessibleBase::LiveObjects(), before);
}

}  // namespace
}  // namespace kestrel::test
