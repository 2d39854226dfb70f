// Docked toolbars used like floating ones, with the pointer and keys driven through the system's
// input queue: hot tracking with the hint, presses that fire, the docked menu bar's menus, keys,
// edit fields and lists, and the right-click menus.
#include <windows.h>
#include <commctrl.h>

#include "dialog_driver.h"
#include "dock_fixture.h"
#include "platform/edit.h"
#include "toolbar/edit_field.h"

namespace kestrel::test {
namespace {

class DockInput : public DockTest {
protected:
    void SetUp() override {
        DockTest::SetUp();
        Activate();
    }

    // The first command of a docked toolbar with that caption, and its cell in the area.
    tbCommand* CommandOf(const std::string& bar, const std::string& caption) {
        for (const auto& g : *Bar(bar).Groups)
            for (tbCommand* c : g->Items)
                if (c->Caption == caption) return c;
        return nullptr;
    }
    Rect CellOf(TToolbarDockArea& area, const std::string& bar, const std::string& caption) {
        tbCommand* c = CommandOf(bar, caption);
        if (!c) throw std::runtime_error("no " + caption + " on " + bar);
        GdiTextMeasurer canvas(area.CanvasDC());
        const std::vector<Rect> cells = CommandRects(Bar(bar), c, canvas);
        if (cells.empty()) throw std::runtime_error(caption + " is not laid out");
        return cells[0];
    }
    // The screen point at the middle of a docked command.
    POINT OnCommand(TToolbarDockArea& area, const std::string& bar, const std::string& caption) {
        const Rect r = CellOf(area, bar, caption);
        return AreaToScreen(area, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // The pixels of a cell of the area on the screen.
    static std::vector<COLORREF> ScreenCell(TToolbarDockArea& area, const Rect& r) {
        UpdateWindow(area.Handle());
        platform::WindowDC dc(area.Handle());
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(GetPixel(dc.get(), x, y));
        return out;
    }
};

TEST_F(DockInput, HotFaceAndHintOverADockedCommand) {
    tbm->DockToolbar("File", &Top());
    Top().PaintNow();
    tbCommand* print = CommandOf("File", "&Print");
    print->Hint = "Print the document";
    const Rect cell = CellOf(Top(), "File", "&Print");
    const auto plain = ScreenCell(Top(), cell);
    RealMove(OnCommand(Top(), "File", "&Print"));
    EXPECT_EQ(Top().HotToolbar, &Bar("File"));
    EXPECT_EQ(Bar("File").HotCommand, print);
    EXPECT_EQ(GetCapture(), Top().Handle()) << "the area holds the capture while the pointer is over it";
    EXPECT_NE(ScreenCell(Top(), cell), plain) << "the hot command is drawn raised";
    EXPECT_EQ(editor->StatusBar->SimpleText(), "Print the document") << "the status bar shows the hint";
    // The hint popup comes up after the usual pause.
    HWND tip = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (HWND w = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr); w;
                 w = FindWindowExA(nullptr, w, TOOLTIPS_CLASSA, nullptr))
                if (IsWindowVisible(w)) tip = w;
            return tip != nullptr;
        },
        3000))
        << "no hint popped up";
    char text[128] = {};
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = Top().Handle();
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "Print the document");
    // Off the toolbars the area lets the capture go and nothing is hot.
    RealMove(AreaToScreen(Top(), POINT{Top().ClientWidth() - 20, 13}));
    EXPECT_EQ(Bar("File").HotCommand, nullptr);
    RealMove(POINT{5, 5});
    EXPECT_NE(GetCapture(), Top().Handle());
    EXPECT_EQ(ScreenCell(Top(), cell), plain);
}

TEST_F(DockInput, PressAndReleaseOnADockedToggleFiresOnce) {
    tbm->DockToolbar("Formatting", &Top());
    Top().PaintNow();
    tbCommand* bold = CommandOf("Formatting", "Bold");
    const bool before = bold->Down;
    RealMove(OnCommand(Top(), "Formatting", "Bold"));
    RealClick();
    Settle();
    EXPECT_EQ(fired, std::vector<std::string>{"Bold"});
    EXPECT_EQ(bold->Down, !before);
    // A plain button fires at the release, once.
    fired.clear();
    tbm->DockToolbar("File", &Top());
    Top().PaintNow();
    RealMove(OnCommand(Top(), "File", "&Save"));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
    EXPECT_TRUE(fired.empty()) << "fired at the press";
    EXPECT_EQ(Top().PressedToolbar, &Bar("File"));
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_EQ(fired, std::vector<std::string>{"Save"});
    EXPECT_EQ(Top().PressedToolbar, nullptr);
}

TEST_F(DockInput, DockedMenuBarDropsItsMenusAndSwitchesAlongTheBar) {
    tbm->DockToolbar("Menu Bar", &Top());
    Top().PaintNow();
    TfrmTB& fileMenu = Win("File Menu");
    TfrmTB& editMenu = Win("Edit Menu");
    const POINT file = OnCommand(Top(), "Menu Bar", "&File");
    RealMove(file);
    RealClick();
    ASSERT_TRUE(PumpUntil([&] { return fileMenu.Visible(); }, 2000)) << "File Menu did not drop";
    RECT m;
    GetWindowRect(fileMenu.Handle(), &m);
    EXPECT_GE(m.top, AreaToScreen(Top(), POINT{0, 19}).y) << "the menu drops below the bar";
    // Along the bar: the next menu at once.
    RealGlide(file, OnCommand(Top(), "Menu Bar", "&Edit"), 6);
    ASSERT_TRUE(PumpUntil([&] { return editMenu.Visible(); }, 2000)) << "Edit Menu did not drop";
    EXPECT_FALSE(fileMenu.Visible());
    // Down onto the open menu: it stays and takes the pointer.
    GetWindowRect(editMenu.Handle(), &m);
    const POINT edit = OnCommand(Top(), "Menu Bar", "&Edit");
    RealGlide(edit, POINT{edit.x, m.top + 12}, 6);
    PumpFor(100);
    EXPECT_TRUE(editMenu.Visible());
    EXPECT_EQ(GetCapture(), editMenu.Handle());
    // Back up and onto the bar's empty length: the menu closes.
    RealGlide(POINT{edit.x, m.top + 12}, edit, 6);
    RealGlide(edit, AreaToScreen(Top(), POINT{Top().ClientWidth() - 30, 11}), 8);
    PumpFor(100);
    EXPECT_FALSE(editMenu.Visible());
    EXPECT_FALSE(fileMenu.Visible());
    EXPECT_TRUE(fired.empty());
}

// The hint of a docked menu bar's item does not pop up over the menu dropped from it, nor over
// the menus opened along the bar.
TEST_F(DockInput, DockedMenuBarItemsHintGivesWayToItsMenu) {
    tbm->DockToolbar("Menu Bar", &Top());
    Top().PaintNow();
    auto tools = [this] {
        const HWND popup = Top().HintPopup();
        return popup ? static_cast<int>(SendMessageA(popup, TTM_GETTOOLCOUNT, 0, 0)) : 0;
    };
    const POINT file = OnCommand(Top(), "Menu Bar", "&File");
    RealMove(file);
    EXPECT_EQ(tools(), 1) << "the item has its hint";
    RealClick();
    ASSERT_TRUE(PumpUntil([&] { return Win("File Menu").Visible(); }, 2000)) << "File Menu did not drop";
    EXPECT_EQ(tools(), 0) << "the hint would pop up over the open menu";
    RealGlide(file, OnCommand(Top(), "Menu Bar", "&Edit"), 6);
    ASSERT_TRUE(PumpUntil([&] { return Win("Edit Menu").Visible(); }, 2000)) << "Edit Menu did not drop";
    EXPECT_EQ(tools(), 0) << "the hint would pop up over the menu opened along the bar";
    Win("Edit Menu").Hide();
}

TEST_F(DockInput, KeysOnTheAreaGoToTheHotToolbar) {
    tbm->DockToolbar("File", &Top());
    Top().PaintNow();
    // Without a hot toolbar the key is dropped.
    SendMessageA(Top().Handle(), WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(Bar("File").HotCommand, nullptr);
    RealMove(OnCommand(Top(), "File", "&New"));
    ASSERT_EQ(Bar("File").HotCommand, CommandOf("File", "&New"));
    Top().SetFocus();
    SendMessageA(Top().Handle(), WM_KEYDOWN, VK_TAB, 1);
    Settle();
    EXPECT_EQ(Bar("File").HotCommand, CommandOf("File", "&Open...")) << "Tab moves to the next command";
    SendMessageA(Top().Handle(), WM_KEYDOWN, VK_RETURN, 1);
    Settle();
    EXPECT_EQ(fired, std::vector<std::string>{"Open"}) << "Enter clicks it";
}

TEST_F(DockInput, SizeFieldOfADockedToolbarOpensItsEditorAndItsList) {
    tbm->DockToolbar("Formatting", &Top());
    Top().PaintNow();
    tbToolbar& formatting = Bar("Formatting");
    const Rect cell = CellOf(Top(), "Formatting", "Size:");
    // In the field's text part: the editor opens, over the area.
    RealMove(AreaToScreen(Top(), POINT{cell.right - 20, (cell.top + cell.bottom) / 2}));
    ASSERT_EQ(formatting.HotCommand, CommandOf("Formatting", "Size:"));
    RealClick();
    ASSERT_TRUE(EditorVisible(formatting)) << "no editor";
    HWND ed = EditorOf(Win("Formatting")).Handle();
    EXPECT_EQ(GetParent(ed), Top().Handle()) << "the editor lies in the area";
    EXPECT_EQ(GetFocus(), ed);
    SendKey(VK_ESCAPE, false);
    SendKey(VK_ESCAPE, true);
    Settle();
    EXPECT_FALSE(EditorVisible(formatting));
    // On its arrow: the list drops.
    RealMove(AreaToScreen(Top(), POINT{cell.right - 6, (cell.top + cell.bottom) / 2}));
    RealClick();
    ASSERT_TRUE(PumpUntil([] { return DropDownVisible(); }, 2000)) << "no list";
    CloseDropDown();
    Settle();
}

TEST_F(DockInput, RightClickOnADockedToolbarOpensTheToolbarsMenu) {
    tbm->DockToolbar("File", &Top());
    Top().PaintNow();
    RealMove(OnCommand(Top(), "File", "&Save"));
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Settle();
    TToolbarManager* context = tbm->ContextManager();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->Owner(), editor.get()) << "owned by the form that holds the area";
    tbToolbar* menu = context->Toolbars.Find("Toolbars");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(kestrel::WindowOf(*menu)->Visible());
    EXPECT_EQ(Win("File").ContextCommand, CommandOf("File", "&Save"));
    kestrel::WindowOf(*menu)->Hide();

    // While customising, a right click on the toolbar's first command opens nothing.
    Bar("File").Customising = true;
    RealMove(OnCommand(Top(), "File", "&New"));
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Settle();
    EXPECT_EQ(tbm->ContextManager(), context) << "a menu was opened";
    Bar("File").Customising = false;
}

// A press that starts a customise drag on a vertical docked toolbar finds the command under the
// pointer, in the along/across form the bar is hit-tested in.
TEST_F(DockInput, CustomiseDragOnAVerticalDockedBarTakesTheCommandUnderThePointer) {
    tbm->DockToolbar("Test 2", &Left());
    Left().PaintNow();
    tbToolbar& t = Bar("Test 2");
    t.Customising = true;
    std::vector<tbCommand*> dragged;
    tbm->Family().BeginCommandDrag = [&](TfrmTB&, tbCommand* c) { dragged.push_back(c); };
    const POINT at = OnCommand(Left(), "Test 2", "&Undo");
    RealMove(at);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    const int cx = GetSystemMetrics(SM_CXDRAG);
    for (int i = 1; i <= 4; ++i) SendMouse(MOUSEEVENTF_MOVE, POINT{at.x + i * (cx + 2), at.y});
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
    tbm->Family().BeginCommandDrag = nullptr;
    t.Customising = false;
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0], CommandOf("Test 2", "&Undo"));
}

}  // namespace
}  // namespace kestrel::test
