// Commands dragged with real pointer input while the customise dialog is open: from the dialog's
// command list onto floating and docked toolbars (before, after, into the gap, below, on the
// caption), off a toolbar onto the editor, cancelled with Escape; the insertion caret read from
// the system's caret while the drag runs.
#include "customise_fixture.h"

#include "dock/dock_area.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "platform/drag_drop.h"

namespace kestrel::test {
namespace {

// Where a command lies on a toolbar: its group and its index there; (-1, -1) when not on it.
struct Place {
    int group = -1;
    int index = -1;
    bool operator==(const Place& o) const { return group == o.group && index == o.index; }
};
std::ostream& operator<<(std::ostream& out, const Place& p) { return out << "(" << p.group << ", " << p.index << ")"; }

std::vector<std::vector<tbCommand*>> GroupsOf(const tbToolbar& t) {
    std::vector<std::vector<tbCommand*>> groups;
    if (t.Groups)
        for (const auto& g : *t.Groups) groups.push_back(g->Items);
    return groups;
}

std::vector<Place> PlacesOf(const tbToolbar& t, const tbCommand* c) {
    std::vector<Place> places;
    if (!t.Groups) return places;
    for (size_t g = 0; g < t.Groups->size(); ++g)
        for (size_t i = 0; i < (*t.Groups)[g]->Items.size(); ++i)
            if ((*t.Groups)[g]->Items[i] == c) places.push_back(Place{static_cast<int>(g), static_cast<int>(i)});
    return places;
}

// The system's caret: the window holding it and its rectangle there; no window when none.
struct Caret {
    HWND window = nullptr;
    RECT rect{};
};
Caret CurrentCaret() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    return Caret{info.hwndCaret, info.rcCaret};
}

class CommandDragTest : public CustomiseTest {
protected:
    void SetUp() override {
        CustomiseTest::SetUp();
        editor->SetBounds(420, 330, 560, 420);
        editor->Show();
        dialog->SetBounds(10, 10, dialog->Width(), dialog->Height());
        file = Bar("File");
        window = WindowOf(*tbm, "File");
        window->MoveTo(460, 60);
        SetForegroundWindow(dialog->Handle());
        SettleInput();
        for (const auto& c : tbm->Categories.Find("Formatting")->Commands)
            if (c->Caption == "Bold") bold = c.get();
        ASSERT_NE(bold, nullptr);
        SelectCommand("Formatting", "Bold");
    }
    void TearDown() override {
        SendMouse(MOUSEEVENTF_LEFTUP);
        SettleInput();
        CustomiseTest::TearDown();
    }

public:  // for the tables of cases
    // The width the layout gives a command of the File toolbar.
    int WidthOf(int group, int index) {
        GdiTextMeasurer canvas(window->CanvasDC());
        return (*file->Groups)[static_cast<size_t>(group)]->Items[static_cast<size_t>(index)]->Width(canvas, file->Menu, file->Docked);
    }
    // The screen rectangle of `command` on toolbar `t` (its first place).
    RECT CommandOnScreen(tbToolbar& t, const tbCommand* command) {
        auto* w = dynamic_cast<TfrmTB*>(t.Window);
        GdiTextMeasurer canvas(w->CanvasDC());
        const std::vector<Rect> rects = CommandRects(t, command, canvas);
        EXPECT_FALSE(rects.empty());
        if (rects.empty()) return RECT{};
        const Rect& r = rects.front();
        RECT out{r.left, r.top, r.right, r.bottom};
        HWND holder = t.Docked ? dynamic_cast<platform::Control*>(t.DockArea)->Handle() : w->Handle();
        MapWindowPoints(holder, nullptr, reinterpret_cast<POINT*>(&out), 2);
        return out;
    }
    // The screen point of the middle of a command list item.
    POINT ListItem(const std::string& caption) {
        const int index = IndexOf(dialog->lbTBECommands, caption);
        EXPECT_GE(index, 0) << caption;
        RECT r = dialog->lbTBECommands.ItemRect(index);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(dialog->lbTBECommands.Handle(), &p);
        return p;
    }
    // Presses at `from`, glides along `path` inside the drag (reading the caret at the end of
    // it), then lets go or presses Escape.
    void Drag(POINT from, std::vector<POINT> path, bool cancel = false) {
        RealMove(from);
        std::vector<std::function<void()>> steps;
        POINT last = from;
        for (const POINT& to : path) {
            for (int i = 1; i <= 4; ++i) {
                const POINT p{last.x + (to.x - last.x) * i / 4, last.y + (to.y - last.y) * i / 4};
                steps.push_back([p] { SendMouse(MOUSEEVENTF_MOVE, p); });
            }
            last = to;
        }
        steps.push_back([] {});  // one tick for the last move's answer
        steps.push_back([this] { caretDuringDrag = CurrentCaret(); });
        if (cancel) {
            steps.push_back([] { SendKey(VK_ESCAPE, false); });
            steps.push_back([] { SendKey(VK_ESCAPE, true); });
        } else {
            steps.push_back([] { SendMouse(MOUSEEVENTF_LEFTUP); });
        }
        InputScript script(std::move(steps));
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        EXPECT_TRUE(PumpUntil([&] { return script.Done() && !platform::Dragging(); }, 10000));
        SettleInput();
    }

    tbToolbar* file = nullptr;
    TfrmTB* window = nullptr;
    tbCommand* bold = nullptr;
    Caret caretDuringDrag;
};

// The drop cases on a floating toolbar: where the pointer is released, where "Bold" lands, and
// the caret shown just before.
TEST_F(CommandDragTest, DropCasesOnAFloatingToolbar) {
    struct Case {
        const char* name;
        // The release point from the rectangles of the commands it is measured from.
        std::function<POINT(CommandDragTest&)> at;
        Place landed;       // where Bold is afterwards; (-1, -1): not on the toolbar
        bool caret;         // a caret was shown
        std::function<POINT(CommandDragTest&)> caretAt;  // its top-left, screen
    };
    auto first = [](CommandDragTest& t, int group, int index) {
        return t.CommandOnScreen(*t.file, (*t.file->Groups)[static_cast<size_t>(group)]->Items[static_cast<size_t>(index)]);
    };
    const Case cases[] = {
        {"over a command: before it",
         [&](CommandDragTest& t) { RECT r = first(t, 1, 0); return POINT{r.left + 4, r.top + 5}; }, Place{1, 0}, true,
         [&](CommandDragTest& t) { RECT r = first(t, 1, 0); return POINT{r.left, r.top}; }},
        {"in the gap before a group: the end of the group before",
         [&](CommandDragTest& t) { RECT r = first(t, 1, 0); return POINT{r.left - 3, r.top + 5}; }, Place{0, 3}, true,
         [&](CommandDragTest& t) { RECT r = first(t, 0, 2); return POINT{r.left + t.WidthOf(0, 2), r.top}; }},
        {"right of the row's last command: after it",
         [&](CommandDragTest& t) { RECT r = first(t, 2, 0); return POINT{r.right + 1, r.top + 5}; }, Place{2, 1}, true,
         [&](CommandDragTest& t) { RECT r = first(t, 2, 0); return POINT{r.left + t.WidthOf(2, 0), r.top}; }},
        {"on the caption: refused",
         [&](CommandDragTest& t) {
             RECT w;
             GetWindowRect(t.window->Handle(), &w);
             return POINT{w.left + 30, w.top + 6};
         },
         Place{}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        const POINT target = c.at(*this);
        const POINT caretAt = c.caretAt ? c.caretAt(*this) : POINT{};
        const size_t groups = file->Groups->size();
        Drag(ListItem("Bold"), {POINT{target.x - 40, target.y + 2}, target});
        const std::vector<Place> places = PlacesOf(*file, bold);
        if (c.landed.group < 0) {
            EXPECT_TRUE(places.empty());
            EXPECT_EQ(file->Groups->size(), groups);
        } else {
            ASSERT_EQ(places.size(), 1u);
            EXPECT_EQ(places[0], c.landed);
        }
        EXPECT_EQ(caretDuringDrag.window != nullptr, c.caret);
        if (c.caret) {
            EXPECT_EQ(caretDuringDrag.window, window->Handle());
            POINT p{caretDuringDrag.rect.left, caretDuringDrag.rect.top};
            ClientToScreen(caretDuringDrag.window, &p);
            EXPECT_EQ(p.x, caretAt.x);
            EXPECT_EQ(p.y, caretAt.y);
            EXPECT_EQ(caretDuringDrag.rect.right - caretDuringDrag.rect.left, 2);
            EXPECT_EQ(caretDuringDrag.rect.bottom - caretDuringDrag.rect.top, 25);
        }
        // The caret went with the drop.
        EXPECT_EQ(CurrentCaret().window, nullptr);
        EXPECT_TRUE(messages.shown.empty());
        // Back to where the toolbar was, for the next case.
        for (const Place& p : places) {
            auto& items = (*file->Groups)[static_cast<size_t>(p.group)]->Items;
            items.erase(items.begin() + p.index);
            if (items.empty()) file->Groups->erase(file->Groups->begin() + p.group);
        }
        window->Relayout();
        SettleInput();
    }
}

// Docked on the top edge the caret is in the dock area; docked on a side it is a horizontal
// bar there, and the drop lands before the command under the pointer.
TEST_F(CommandDragTest, DropOnDockedToolbars) {
    for (TToolbarDockArea* area : {editor->daTop, editor->ToolbarDockArea4}) {
        SCOPED_TRACE(area->Vertical() ? "left edge" : "top edge");
        tbm->DockToolbar("File", area);
        SettleInput();
        ASSERT_TRUE(file->Docked);
        const tbCommand* save = (*file->Groups)[0]->Items[2];
        const RECT r = CommandOnScreen(*file, save);
        const POINT target = area->Vertical() ? POINT{r.left + 8, r.top + 3} : POINT{r.left + 3, r.top + 8};
        Drag(ListItem("Bold"), {POINT{target.x + 60, target.y + 60}, target});
        EXPECT_EQ(caretDuringDrag.window, area->Handle());
        const int w = caretDuringDrag.rect.right - caretDuringDrag.rect.left;
        const int h = caretDuringDrag.rect.bottom - caretDuringDrag.rect.top;
        if (area->Vertical()) {
            EXPECT_EQ(h, 2);
            EXPECT_EQ(w, 24);
        } else {
            EXPECT_EQ(w, 2);
            EXPECT_EQ(h, 25);
        }
        const std::vector<Place> places = PlacesOf(*file, bold);
        ASSERT_EQ(places.size(), 1u);
        EXPECT_EQ(places[0], (Place{0, 2}));
        // The area's row was laid out again: the toolbar grew by the new button.
        EXPECT_TRUE(area->Holds(file));
        (*file->Groups)[0]->Items.erase((*file->Groups)[0]->Items.begin() + 2);
        window->Relayout();
        area->RelayoutRows();
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Dropped onto a toolbar without commands, the command makes its first group.
TEST_F(CommandDragTest, DropOnAnEmptyToolbarMakesItsFirstGroup) {
    SendMessageA(dialog->btnTBETNew.Handle(), BM_CLICK, 0, 0);
    tbToolbar* made = Bar("New Toolbar");
    ASSERT_NE(made, nullptr);
    RECT w;
    GetWindowRect(WindowOf(*tbm, "New Toolbar")->Handle(), &w);
    Drag(ListItem("Bold"), {POINT{w.left - 30, w.bottom + 30}, POINT{(w.left + w.right) / 2, w.bottom - 3}});
    ASSERT_TRUE(made->Groups);
    ASSERT_EQ(made->Groups->size(), 1u);
    EXPECT_EQ((*made->Groups)[0]->Items, std::vector<tbCommand*>{bold});
    EXPECT_EQ(caretDuringDrag.window, nullptr);  // no command to show a caret at
    // The window is laid out for it: the command's face lies inside.
    RECT after;
    GetWindowRect(WindowOf(*tbm, "New Toolbar")->Handle(), &after);
    const RECT shown = CommandOnScreen(*made, bold);
    EXPECT_GT(shown.right, shown.left);
    EXPECT_TRUE(shown.left >= after.left && shown.right <= after.right && shown.top >= after.top &&
                shown.top + 22 <= after.bottom)
        << Describe(shown) << " in " << Describe(after);
}

// A command dragged off a toolbar and let go over the editor leaves that toolbar only; the only
// command of a group takes its group with it.
TEST_F(CommandDragTest, DraggedOffAToolbarItIsRemovedFromThatToolbarOnly) {
    const tbCommand* print = (*file->Groups)[2]->Items[0];
    ASSERT_EQ((*file->Groups)[2]->Items.size(), 1u);
    const size_t groups = file->Groups->size();
    const RECT r = CommandOnScreen(*file, print);
    RECT text;
    GetWindowRect(editor->RichEdit1->Handle(), &text);
    Drag(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, {POINT{(text.left + text.right) / 2, (text.top + text.bottom) / 2}});
    EXPECT_TRUE(PlacesOf(*file, print).empty());
    EXPECT_EQ(file->Groups->size(), groups - 1);
    bool inCatalogue = false;
    for (const auto& c : tbm->Categories.Items)
        for (const auto& m : c->Commands) inCatalogue |= m.get() == print;
    EXPECT_TRUE(inCatalogue);
    // The dialog shows the dragged command selected.
    EXPECT_EQ(dialog->SelCommand, print);
    EXPECT_TRUE(messages.shown.empty());
}

// Escape during a drag from the list, or from a toolbar onto another place, changes nothing more.
TEST_F(CommandDragTest, EscapeChangesNothing) {
    const std::vector<uint8_t> before = Records(*tbm);
    const RECT r = CommandOnScreen(*file, (*file->Groups)[1]->Items[0]);
    Drag(ListItem("Bold"), {POINT{r.left + 4, r.top + 5}}, true);
    EXPECT_EQ(Records(*tbm), before);
    EXPECT_EQ(CurrentCaret().window, nullptr);
}

// A command dragged off a toolbar goes back where it was when the drag is cancelled with Escape,
// and when it is let go on a toolbar that does not take it there (the caption strip): only a
// drop away from every toolbar takes it off. Also the only command of a group, whose group the
// drag took away, and a command of a docked toolbar.
TEST_F(CommandDragTest, CancelledOrRefusedDragsFromAToolbarPutTheCommandBack) {
    struct Case {
        const char* name;
        int group, index;
        bool docked;
        bool cancel;  // Escape; else let go on the caption strip of the floating File toolbar
    };
    const Case cases[] = {
        {"inside a group, Escape", 0, 1, false, true},
        {"alone in its group, Escape", 2, 0, false, true},
        {"first of a group, on the caption", 1, 0, false, false},
        {"docked, Escape", 0, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.docked != file->Docked) {
            if (c.docked) {
                tbm->DockToolbar("File", editor->daTop);
            } else {
                tbm->HideToolbar("File");
                window->Show();
            }
            SettleInput();
        }
        ASSERT_EQ(file->Docked, c.docked);
        const std::vector<std::vector<tbCommand*>> before = GroupsOf(*file);
        tbCommand* dragged = before[static_cast<size_t>(c.group)][static_cast<size_t>(c.index)];
        const RECT r = CommandOnScreen(*file, dragged);
        RECT text;
        GetWindowRect(editor->RichEdit1->Handle(), &text);
        RECT frame;
        GetWindowRect(window->Handle(), &frame);
        const POINT away = c.cancel ? POINT{(text.left + text.right) / 2, (text.top + text.bottom) / 2}
                                    : POINT{frame.left + 30, frame.top + 8};
        Drag(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, {away}, c.cancel);
        EXPECT_EQ(GroupsOf(*file), before);
        EXPECT_EQ(file->Docked, c.docked);
        EXPECT_TRUE(messages.shown.empty());
        // Laid out with it again: its place on the screen is where it was.
        const RECT again = CommandOnScreen(*file, dragged);
        EXPECT_EQ(Describe(again), Describe(r));
    }
}

// A press without movement on a customised toolbar neither fires nor moves anything.
TEST_F(CommandDragTest, PressWithoutMovementDoesNothing) {
    std::vector<std::string> fired;
    tbm->OnCommandSelected = [&](void*, const std::string&, const std::string& command, const std::string&, bool) {
        fired.push_back(command);
    };
    const std::vector<std::vector<tbCommand*>> before = GroupsOf(*file);
    const RECT r = CommandOnScreen(*file, (*file->Groups)[0]->Items[0]);
    RealMove(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    RealClick(true);
    PumpFor(100);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(GroupsOf(*file), before);
}

// The list's selection may follow the pointer while the button is down: the command pressed on
// is the one dropped.
TEST_F(CommandDragTest, TheCommandPressedOnIsTheOneDropped) {
    const POINT boldItem = ListItem("Bold");
    const POINT lastItem = ListItem("Align Right");
    const RECT r = CommandOnScreen(*file, (*file->Groups)[1]->Items[0]);
    Drag(boldItem, {POINT{boldItem.x, lastItem.y}, POINT{r.left + 4, r.top + 5}});
    const std::vector<Place> places = PlacesOf(*file, bold);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0], (Place{1, 0}));
}

// The dialog's own property toolbars take no commands.
TEST_F(CommandDragTest, PropertyToolbarsRefuseDrops) {
    TfrmTB* properties = dialog->tbman.PopupToolbarAt("Command Properties", 480, 500, 1, nullptr);
    ASSERT_NE(properties, nullptr);
    tbToolbar& t = *properties->Toolbar();
    const std::vector<uint8_t> before = Records(dialog->tbman);
    const tbCommand* firstCommand = (*t.Groups)[0]->Items[0];
    const RECT r = CommandOnScreen(t, firstCommand);
    Drag(ListItem("Bold"), {POINT{r.left + 4, r.top + 5}});
    EXPECT_EQ(caretDuringDrag.window, nullptr);
    EXPECT_EQ(Records(dialog->tbman), before);
}

// A command whose category the dialog does not list stays on its toolbar when dragged.
class HiddenCategoryDragTest : public CommandDragTest {
protected:
    void BeforeLoad(demo::TMainForm&) override {}
};

TEST_F(HiddenCategoryDragTest, CommandOfAnUnlistedCategoryStays) {
    const tbCommand* newCommand = (*file->Groups)[0]->Items[0];
    newCommand->Category->Hidden = true;
    dialog = &OpenCustomiseDialog(*tbm);
    dialog->SetBounds(10, 10, dialog->Width(), dialog->Height());
    SettleInput();
    const std::vector<uint8_t> before = Records(*tbm);
    const RECT r = CommandOnScreen(*file, newCommand);
    RECT text;
    GetWindowRect(editor->RichEdit1->Handle(), &text);
    RealMove(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    InputScript script({[&] { SendMouse(MOUSEEVENTF_MOVE, POINT{text.left + 50, text.top + 50}); },
                        [] { SendMouse(MOUSEEVENTF_LEFTUP); }});
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(PumpUntil([&] { return script.Done(); }, 5000));
    SettleInput();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Error setting Command Category for BeginDrag");
    EXPECT_EQ(Records(*tbm), before);
}

}  // namespace
}  // namespace kestrel::test
