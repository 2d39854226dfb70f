// Where the parts of an edit command lie: the text area, the arrow box, the editor and the list
// window as pure functions of the command and its place, and how they agree with the face the
// toolbar draws.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../toolbar/toolbar_fixture.h"
#include "model/edit_geometry.h"
#include "platform/edit.h"
#include "toolbar/edit_field.h"

namespace kestrel::test {
namespace {

std::string Str(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

enum class Kind { Toolbar, PopupMenu, DockedMenu, MainMenu, DockedToolbar };

void Shape(tbToolbar& t, Kind kind) {
    t.Menu = kind == Kind::PopupMenu || kind == Kind::DockedMenu;
    t.MainMenu = kind == Kind::MainMenu;
    t.Docked = kind == Kind::DockedMenu || kind == Kind::DockedToolbar;
}

struct GeometryCase {
    const char* name;
    Kind kind;
    bool caption, arrow;
    int editWidth;
    Point hit;
    int width;  // the command's width in the toolbar
    Rect area, arrowBox, editor;
};

const GeometryCase kCases[] = {
    // No caption, arrow: area right = 7 + 41 - 5 - 11; editor left = 7 + 41 - 25 - 3 - 11,
    // top = 22 + 3 + 1.
    {"toolbar, arrow, no caption", Kind::Toolbar, false, true, 25, {7, 22}, 41,
     {7, 25, 32, 43}, {32, 22, 43, 42}, {9, 26, 30, 41}},
    {"toolbar, no arrow, no caption", Kind::Toolbar, false, false, 60, {7, 22}, 65,
     {7, 25, 67, 43}, {56, 22, 67, 42}, {9, 26, 65, 41}},
    // A shown caption moves the box 3 to the right.
    {"toolbar, caption, no arrow", Kind::Toolbar, true, false, 60, {7, 22}, 98,
     {43, 25, 103, 43}, {92, 22, 103, 42}, {45, 26, 101, 41}},
    {"toolbar, caption, arrow", Kind::Toolbar, true, true, 60, {30, 50}, 109,
     {66, 53, 126, 71}, {126, 50, 137, 70}, {68, 54, 124, 69}},
    // Every item of a popup menu shows its caption; menus put the editor 1 higher.
    {"popup menu item, arrow", Kind::PopupMenu, false, true, 40, {4, 5}, 100,
     {51, 8, 91, 26}, {91, 5, 102, 25}, {53, 8, 89, 23}},
    {"docked menu, no caption", Kind::DockedMenu, false, false, 40, {16, 2}, 45,
     {16, 5, 56, 23}, {45, 2, 56, 22}, {18, 5, 54, 20}},
    {"main menu, no caption", Kind::MainMenu, false, false, 40, {7, 5}, 45,
     {7, 8, 47, 26}, {36, 5, 47, 25}, {9, 8, 45, 23}},
    {"docked toolbar, no caption", Kind::DockedToolbar, false, true, 25, {16, 2}, 41,
     {16, 5, 41, 23}, {41, 2, 52, 22}, {18, 6, 39, 21}},
    // Bad data never gives a negative editor.
    {"edit width below the margins", Kind::Toolbar, false, false, 2, {7, 22}, 7,
     {7, 25, 9, 43}, {-2, 22, 9, 42}, {9, 26, 9, 41}},
};

TEST(EditGeometry, PartsOfTheField) {
    for (const GeometryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        tbToolbar t;
        Shape(t, c.kind);
        tbCommand command;
        command.Edit = true;
        command.ShowCaption = c.caption;
        command.DDArrow = c.arrow;
        command.EditWidth = c.editWidth;
        EXPECT_EQ(EditArea(t, command, c.hit, c.width), c.area) << Str(EditArea(t, command, c.hit, c.width));
        EXPECT_EQ(ArrowBox(t, command, c.hit, c.width), c.arrowBox) << Str(ArrowBox(t, command, c.hit, c.width));
        EXPECT_EQ(EditorRect(t, command, c.hit, c.width), c.editor) << Str(EditorRect(t, command, c.hit, c.width));
    }
}

TEST(EditGeometry, EditAreaEdges) {
    // The field of the first case: (7, 25) to (32, 43), right and bottom exclusive.
    tbToolbar t;
    Shape(t, Kind::Toolbar);
    tbCommand command;
    command.Edit = true;
    command.ShowCaption = false;
    command.DDArrow = true;
    command.EditWidth = 25;
    const Rect cell{7, 22, 48, 41};
    const struct {
        const char* name;
        Point p;
        bool inside;
    } points[] = {
        {"top-left corner", {7, 25}, true},     {"left of it", {6, 25}, false},
        {"above it", {7, 24}, false},           {"bottom-right pixel", {31, 42}, true},
        {"right end", {32, 42}, false},         {"bottom end", {31, 43}, false},
        {"the hit point itself", {7, 22}, false}, {"the middle", {19, 34}, true},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(IsInEditArea(t, cell, command, p.p), p.inside);
    }
}

TEST(EditGeometry, ListWindowPlacement) {
    const struct {
        const char* name;
        Kind kind;
        bool caption;
        int editWidth;
        Point hit;
        int width;
        Point origin;
        int scroll;
        ListPlacement expected;
    } cases[] = {
        // Left: origin + arrow right - (edit width + 11) - 1; top: origin + hit y + 19.
        {"toolbar, no caption", Kind::Toolbar, false, 25, {7, 22}, 41, {100, 200}, 17, {106, 241, 53}},
        {"toolbar, caption", Kind::Toolbar, true, 60, {30, 50}, 109, {0, 0}, 16, {65, 69, 87}},
        {"popup menu item", Kind::PopupMenu, false, 40, {4, 5}, 100, {300, 10}, 17, {350, 34, 68}},
        {"no scroll bar width", Kind::Toolbar, false, 25, {7, 22}, 41, {0, 0}, 0, {6, 41, 36}},
        {"negative edit width", Kind::Toolbar, false, -50, {7, 22}, 41, {0, 0}, 17, {81, 41, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tbToolbar t;
        Shape(t, c.kind);
        tbCommand command;
        command.Edit = true;
        command.ShowCaption = c.caption;
        command.DDArrow = true;
        command.EditWidth = c.editWidth;
        const ListPlacement got = ListWindowPlacement(t, command, c.hit, c.width, c.origin, c.scroll);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.width, c.expected.width);
    }
}

// The geometry against the pixels: the editor covers the white box the face draws, the box
// begins where the text area begins, and the drawn arrow lies in the arrow box, clear of the
// text area.
using FieldFace = ToolbarTest;

TEST_F(FieldFace, GeometryAgreesWithTheDrawnField) {
    const struct {
        const char* name;
        bool menu, mainMenu, caption, arrow;
        int editWidth;
    } cases[] = {
        {"toolbar, no caption, no arrow", false, false, false, false, 60},
        {"toolbar, no caption, arrow", false, false, false, true, 60},
        {"toolbar, caption, arrow", false, false, true, true, 50},
        {"toolbar, narrow field with arrow", false, false, false, true, 25},
        {"popup menu item, arrow", true, false, false, true, 60},
        {"main menu, arrow", false, true, false, true, 40},
    };
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tbCommand& command = Command("Size:");
        command.Edit = true;
        command.ShowCaption = c.caption;
        command.DDArrow = c.arrow;
        command.EditWidth = c.editWidth;
        tbToolbar& t = Toolbar(c.name, {{&command}});
        t.Menu = c.menu;
        t.MainMenu = c.mainMenu;
        t.CaptionStyle = c.menu ? 0 : 2;
        TfrmTB& w = Window(t);
        GdiTextMeasurer canvas(w.CanvasDC());
        const std::vector<Rect> cells = CommandRects(t, &command, canvas);
        ASSERT_EQ(cells.size(), 1u);
        const Point hit{cells[0].left + 1, cells[0].top + 1};
        const int width = command.Width(canvas, t.Menu, t.Docked);
        const Rect area = EditArea(t, command, hit, width);
        const Rect arrow = ArrowBox(t, command, hit, width);
        const Rect editor = EditorRect(t, command, hit, width);
        const Rendering face(w.Handle());

        // The editor lies on white, except its lowest row, which may reach one below the box.
        for (int y = editor.top; y < editor.bottom - 1; ++y)
            for (int x = editor.left; x < editor.right; ++x)
                ASSERT_EQ(face.At(x, y), white) << "editor pixel (" << x << "," << y << ") off the white box";
        // The white box begins with the text area (the painter's cell starts one pixel right of
        // the hit test's, so the area may begin one pixel before the box), and at most 2 left
        // of the editor.
        const int row = (editor.top + editor.bottom) / 2;
        int boxLeft = editor.left;
        while (boxLeft > 0 && face.At(boxLeft - 1, row) == white) --boxLeft;
        EXPECT_GE(boxLeft, area.left);
        EXPECT_LE(boxLeft - area.left, 1);
        EXPECT_LE(editor.left - boxLeft, 2);
        // The box's top row is at most one above the text area and the editor.
        int boxTop = row;
        while (boxTop > 0 && face.At(editor.left, boxTop - 1) == white) --boxTop;
        EXPECT_GE(area.top, boxTop);
        EXPECT_LE(area.top - boxTop, 1);
        EXPECT_LE(editor.top - boxTop, 2);

        if (!c.arrow) continue;
        // The arrow glyph: the black pixels right of the box's start (the caption is left of it).
        int glyph = 0;
        std::string outside, inArea;
        const int s = t.Menu || t.MainMenu ? 19 : 22;
        for (int y = cells[0].top; y < cells[0].top + s; ++y)
            for (int x = boxLeft; x < cells[0].right - 1; ++x) {
                if (face.At(x, y) != black) continue;
                ++glyph;
                const Point p{x, y};
                const std::string at = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
                if (!Contains(arrow, p)) outside += at;
                if (Contains(area, p)) inArea += at;
            }
        EXPECT_EQ(outside, "") << "arrow pixels outside the arrow box " << Str(arrow);
        EXPECT_EQ(inArea, "") << "arrow pixels in the text area " << Str(area);
        EXPECT_GT(glyph, 3) << "no arrow drawn";

        // The editor opened over the field sits where the geometry says.
        t.HitPoint = hit;
        OpenEditor(w, command, nullptr);
        platform::Edit& ed = EditorOf(w);
        ASSERT_TRUE(ed.Visible());
        const RECT r = WindowRectInParent(ed.Handle());
        EXPECT_TRUE(SameRect(r, RECT{editor.left, editor.top, editor.right, editor.bottom})) << Describe(r);
        CloseEditor(t);
        EXPECT_FALSE(ed.Visible());
    }
}

}  // namespace
}  // namespace kestrel::test
