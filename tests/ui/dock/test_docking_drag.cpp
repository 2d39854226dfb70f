// Docking and undocking by dragging, with the pointer driven through the system's input queue:
// a floating toolbar dragged by its caption into an area's zone docks at once and moves along in
// the area; dragged away it floats again under the pointer; a docked toolbar dragged by its grip
// comes out under the pointer; dragged straight onto another area it undocks, then docks there.
#include "dock_fixture.h"

namespace kestrel::test {
namespace {

class DockingDrag : public DockTest {
protected:
    void SetUp() override {
        DockTest::SetUp();
        Activate();
        file = &Bar("File");
        // The toolbar floats well below the top area, over the editor's text.
        Win("File").MoveTo(editorLeft() + 150, editorTop() + 200);
        Settle();
    }

    int editorLeft() { return ScreenRect(editor->Handle()).left; }
    int editorTop() { return ScreenRect(editor->Handle()).top; }
    // The top area's client origin on the screen.
    POINT TopOrigin() { return AreaToScreen(Top(), POINT{0, 0}); }
    // A point on the floating window's caption strip, `along` pixels from its left.
    POINT OnCaption(int along) {
        const RECT r = ScreenRect(Win("File").Handle());
        return POINT{r.left + along, r.top + 8};
    }
    static POINT Cursor() {
        POINT p;
        GetCursorPos(&p);
        return p;
    }

    tbToolbar* file = nullptr;
};

TEST_F(DockingDrag, CaptionDragDocksWithinTheZoneMovesAlongAndUndocksAway) {
    const RECT floating = ScreenRect(Win("File").Handle());
    const int grab = 40;  // where the caption is held, from the window's left
    RealMove(OnCaption(grab));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
    ASSERT_TRUE(file->Moving) << "the caption press starts a move";

    // Within Leeway below the (empty) top area: it docks at once.
    const POINT zone{TopOrigin().x + 200, TopOrigin().y + Top().Leeway - 3};
    RealGlide(OnCaption(grab), zone, 10);
    ASSERT_TRUE(file->Docked) << "not docked within the zone";
    EXPECT_EQ(file->DockArea, &Top());
    EXPECT_FALSE(IsWindowVisible(Win("File").Handle()));
    EXPECT_EQ(Top().Height(), 26);
    Top().PaintNow();
    // The pointer keeps its place along the bar.
    const int expectedAlong = grab * file->Layouts->HorzLength / file->Layout->Width;
    POINT inArea = Cursor();
    ScreenToClient(Top().Handle(), &inArea);
    EXPECT_NEAR(inArea.x - file->DockRect.left, expectedAlong, 2);

    // Along the area: the bar follows.
    const int before = file->DockRect.left;
    RealGlide(zone, POINT{zone.x + 60, zone.y}, 6);
    Top().PaintNow();
    EXPECT_EQ(file->DockRect.left, before + 60);
    EXPECT_TRUE(file->Docked);

    // Away from the zone: it floats again, under the pointer, held where it was held.
    const POINT away{zone.x, zone.y + 150};
    RealGlide(POINT{zone.x + 60, zone.y}, away, 10);
    EXPECT_FALSE(file->Docked);
    EXPECT_EQ(file->DockArea, nullptr);
    EXPECT_TRUE(IsWindowVisible(Win("File").Handle()));
    EXPECT_EQ(Top().Height(), 0);
    const RECT now = ScreenRect(Win("File").Handle());
    EXPECT_EQ(now.left, away.x - grab);
    EXPECT_EQ(now.right - now.left, floating.right - floating.left) << "floating again at its floating size";
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_FALSE(file->Moving) << "the move ends with the release";
    EXPECT_TRUE(fired.empty());
}

TEST_F(DockingDrag, ReleasedInTheZoneItStaysDocked) {
    RealMove(OnCaption(30));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
    const POINT zone{TopOrigin().x + 120, TopOrigin().y + 4};
    RealGlide(OnCaption(30), zone, 10);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_TRUE(file->Docked);
    EXPECT_FALSE(file->Moving);
    EXPECT_FALSE(IsWindowVisible(Win("File").Handle()));
    EXPECT_NE(GetCapture(), CaptureWindow()->Handle()) << "the move is over";
    // Saved and read back, it is docked in the first area.
    const std::string path = temp.File("save.tb");
    tbm->Toolbars.SaveToFile(path);
    tbToolbars back(&tbm->Categories);
    back.LoadFromFile(tbm->OwnerCanvas(), path);
    ASSERT_NE(back.Find("File"), nullptr);
    EXPECT_EQ(back.Find("File")->DockNo, 1);
}

// The zones: top and bottom areas reach Leeway past both ends and inwards; left and right areas
// only inwards.
TEST_F(DockingDrag, LeftAreaZoneReachesInwardOnly) {
    tbm->DockToolbar("Test 2", &Left());  // gives the left area its width
    ASSERT_EQ(Left().Width(), 27);
    const Rect zone = Left().DockingZone();
    EXPECT_EQ(zone.left, 0);
    EXPECT_EQ(zone.right, 27 + Left().Leeway);
    const Rect top = Top().DockingZone();
    EXPECT_EQ(top.left, -Top().Leeway);
    EXPECT_EQ(top.bottom, Top().Height() + Top().Leeway);
    const Rect bottom = Bottom().DockingZone();
    EXPECT_EQ(bottom.top, -Bottom().Leeway);
    EXPECT_EQ(bottom.bottom, Bottom().Height());
    const Rect right = Right().DockingZone();
    EXPECT_EQ(right.left, -Right().Leeway);
    EXPECT_EQ(right.right, Right().Width());
}

TEST_F(DockingDrag, GripDragTakesADockedToolbarOutUnderThePointer) {
    tbm->DockToolbar("File", &Top());
    Top().PaintNow();
    const Rect r = file->DockRect;
    const POINT grip = AreaToScreen(Top(), POINT{r.left + 5, r.top + 12});
    RealMove(grip);
    ASSERT_EQ(Top().HotToolbar, file) << "the area tracks the pointer over its toolbars";
    ASSERT_EQ(file->HotCommand, nullptr) << "the grip has no command";
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
    EXPECT_TRUE(file->Moving);
    EXPECT_EQ(GetCapture(), CaptureWindow()->Handle());
    // Still within the zone while inside the area.
    EXPECT_TRUE(file->Docked);
    // Down and to the right, clear of the left area's zone along the editor's left edge.
    const POINT away{grip.x + 150, grip.y + 160};
    RealGlide(grip, away, 12);
    EXPECT_FALSE(file->Docked);
    EXPECT_TRUE(IsWindowVisible(Win("File").Handle()));
    EXPECT_EQ(Top().Height(), 0);
    // The pointer is 6 pixels into the window's strip, at the same place along it.
    const RECT w = ScreenRect(Win("File").Handle());
    EXPECT_EQ(away.y - w.top, 6);
    EXPECT_EQ(away.x - w.left, 5 * (w.right - w.left) / r.Width());
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_FALSE(file->Moving);
    EXPECT_TRUE(fired.empty());
}

TEST_F(DockingDrag, GripDragWithinTheAreaMovesTheBarAlongItsRow) {
    tbm->DockToolbar("File", &Top());
    Top().PaintNow();
    const Rect r = file->DockRect;
    const POINT grip = AreaToScreen(Top(), POINT{r.left + 5, r.top + 12});
    RealMove(grip);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
    RealGlide(grip, POINT{grip.x + 80, grip.y}, 8);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
    Top().PaintNow();
    EXPECT_TRUE(file->Docked);
    EXPECT_EQ(Top().Height(), 26);
    // The pointer keeps its place along the bar, to the rounding of the scaling between the
    // docked and the floating length.
    EXPECT_NEAR(file->DockRect.left, r.left + 80, 1);
}

// Straight from the top area onto the left one: out of the first, then into the second.
TEST_F(DockingDrag, DraggedOntoAnotherAreaItUndocksThenDocksThere) {
    tbm->DockToolbar("Test 2", &Left());  // the left area needs width to be reached
    tbm->DockToolbar("File", &Top());
    Top().PaintNow();
    const Rect r = file->DockRect;
    const POINT grip = AreaToScreen(Top(), POINT{r.left + 5, r.top + 12});
    RealMove(grip);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
    const POINT left = AreaToScreen(Left(), POINT{10, 120});
    RealGlide(grip, left, 14);
    EXPECT_TRUE(file->Docked);
    EXPECT_EQ(file->DockArea, &Left());
    EXPECT_TRUE(file->Vertical);
    EXPECT_FALSE(Top().Holds(file));
    EXPECT_EQ(Top().Height(), 0);
    EXPECT_EQ(Left().Width(), 2 * 27);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
}

// A bar held by the pointer moves along its row by copying the pictures of the bars that change
// places: the area then shows exactly what a whole repaint draws.
TEST_F(DockTest, MovingAlongARowShowsWhatARepaintDraws) {
    editor->SetBounds(0, 300, 1270, 400);  // wide enough for three bars in a row
    Settle();
    for (const char* name : {"File", "Test 2", "Formatting"}) tbm->DockToolbar(name, &Top());
    Top().PaintNow();
    // All three in the first row.
    Top().MoveToolbar(&Bar("Test 2"), Point{Bar("File").DockRect.right + 2, 18});
    Top().PaintNow();
    Top().MoveToolbar(&Bar("Formatting"), Point{Bar("Test 2").DockRect.right + 2, 18});
    Top().PaintNow();
    ASSERT_EQ(Top().Height(), 26);
    tbToolbar& held = Bar("Test 2");
    held.Moving = true;
    for (int step : {7, 19, 3, 40, 0}) {
        SCOPED_TRACE("along " + std::to_string(step));
        const int paints = Top().Paints;
        Top().MoveToolbar(&held, Point{Bar("File").DockRect.right + step, 18});
        EXPECT_EQ(Top().Paints, paints) << "the move was painted, not copied";
        EXPECT_EQ(GetUpdateRect(Top().Handle(), nullptr, FALSE), FALSE);
        // The screen against a whole paint of the same state.
        const Rendering painted(Top().Handle());
        platform::WindowDC dc(Top().Handle());
        int differ = 0;
        for (int y = 0; y < painted.height; y += 2)
            for (int x = 0; x < painted.width; x += 2) differ += GetPixel(dc.get(), x, y) != painted.At(x, y);
        EXPECT_EQ(differ, 0);
    }
    held.Moving = false;
}

// Over a command of a docked bar, horizontal or vertical, the area's hint carrier covers that
// command's cell and carries its hint; off the commands it goes.
TEST_F(DockingDrag, HintCarrierCoversTheHotCommandOfHorizontalAndVerticalBars) {
    struct Case {
        const char* bar;
        TToolbarDockArea& (DockTest::*area)();
        const char* caption;
    } cases[] = {{"File", &DockTest::Top, "&Open..."}, {"Test 2", &DockTest::Left, "&Undo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        TToolbarDockArea& area = (this->*c.area)();
        tbm->DockToolbar(c.bar, &area);
        area.PaintNow();
        tbToolbar& t = Bar(c.bar);
        tbCommand* command = nullptr;
        for (const auto& g : *t.Groups)
            for (tbCommand* k : g->Items)
                if (k->Caption == c.caption) command = k;
        ASSERT_NE(command, nullptr);
        GdiTextMeasurer canvas(area.CanvasDC());
        const std::vector<Rect> cells = CommandRects(t, command, canvas);
        ASSERT_FALSE(cells.empty());
        const Rect cell = cells[0];
        RealMove(AreaToScreen(area, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
        ASSERT_EQ(area.HotToolbar, &t);
        EXPECT_EQ(t.HotCommand, command);
        const Rect tip = area.TipArea();
        // From the hit point, a pixel inside the cell's corner.
        EXPECT_LE(tip.left, cell.left + 1);
        EXPECT_LE(tip.top, cell.top + 1);
        EXPECT_GE(tip.right, cell.right);
        EXPECT_GE(tip.bottom, cell.bottom);
        EXPECT_EQ(area.HintAt(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}), command->Hint);
        // Onto the grip: no command, no carrier.
        RealMove(AreaToScreen(area, POINT{t.DockRect.left + 5, t.DockRect.top + 5}));
        EXPECT_EQ(t.HotCommand, nullptr);
        EXPECT_TRUE(area.TipArea().Empty());
        RealMove(POINT{5, 5});
        tbm->HideToolbar(c.bar);
    }
}

// A window that has never been shown does not take position changes into its record.
TEST_F(DockTest, WindowNeverShownIgnoresPositionChanges) {
    tbToolbar& t = Bar("Edit Menu");
    TfrmTB& w = Win("Edit Menu");
    ASSERT_FALSE(t.PosTracking);
    const int left = t.Left;
    const int top = t.Top;
    SetWindowPos(w.Handle(), nullptr, left + 37, top + 11, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(t.Left, left);
    EXPECT_EQ(t.Top, top);
}

}  // namespace
}  // namespace kestrel::test
