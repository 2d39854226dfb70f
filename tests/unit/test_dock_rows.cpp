// Rows of a dock area: thickness, row finding, moving, removing, renumbering, push-back and the
// placement walk of a paint, worked out by hand on toolbars of known docked lengths.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <sstream>

#include "layout_fixture.h"
#include "model/dock_rows.h"
#include "model/layout_engine.h"
#include "test_support.h"

namespace kestrel {
namespace {

using Rects = std::vector<Rect>;

const char* AlignName(TTBDAAlign align) {
    switch (align) {
        case TTBDAAlign::daTop: return "daTop";
        case TTBDAAlign::daBottom: return "daBottom";
        case TTBDAAlign::daLeft: return "daLeft";
        case TTBDAAlign::daRight: return "daRight";
    }
    return "?";
}

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
    return s.str();
}

// Toolbar records with known docked lengths, horizontal / vertical:
//   a 100/110, b 80/90, c 60/70, d 50/60: ordinary bars;
//   m 120/130 and n 90/100: Menus; M 150/160: the MainMenu; L 400/410: longer than the areas
//   here.
class Toolbars {
public:
    // The lengths differ from one another, so a result such as 240 = 300 - 60 shows which toolbar
    // was measured. The number given is the horizontal length; Make adds 10 for the vertical one,
    // so a test also notices when the wrong orientation is used.
    Toolbars() {
        Make("a", 100, false, false);
        Make("b", 80, false, false);
        Make("c", 60, false, false);
        Make("d", 50, false, false);
        Make("m", 120, true, false);
        Make("n", 90, true, false);
        Make("M", 150, false, true);
        Make("L", 400, false, false);
    }
    // at throws for an unknown name, so a misspelt toolbar in a test's rows fails instead of
    // adding a null entry to the map.
    tbToolbar& operator[](const std::string& name) { return *bars_.at(name); }

private:
    void Make(const std::string& name, int length, bool menu, bool mainMenu) {
        auto t = std::make_unique<tbToolbar>();
        t->Name = name;
        t->Menu = menu;
        t->MainMenu = mainMenu;
        // Groups has to be there first, as the layouts are made from *t->Groups. The two lengths
        // are then set by hand, so a test knows them exactly without any layout being computed for
        // real buttons.
        t->Groups = std::make_unique<tbGroups>();
        t->Layouts = std::make_unique<tbLayouts>(canvas_, *t->Groups, menu, mainMenu);
        t->Layouts->HorzLength = length;
        t->Layouts->VertLength = length + 10;
        bars_[name] = std::move(t);
    }

    // Declared before bars_, so it is destroyed after the layouts that were made with it.
    FixedTextMeasurer canvas_;
    std::map<std::string, std::unique_ptr<tbToolbar>> bars_;
};

// One dock area: its edge, its length along the rows, the docked list and its thickness, which
// the area takes after every operation as the window would.
class Area {
public:
    explicit Area(TTBDAAlign align, int length = 300) : align_(align), length_(length) {}

    Toolbars bars;
    std::vector<tbToolbar*> list;
    // Fed back into the next DockRows as the size across. Bottom and right areas count rows from
    // the far side, so with a stale thickness a point would land in the wrong row.
    int thickness = 0;

    bool Vertical() const { return IsVerticalAlign(align_); }
    int Width() const { return Vertical() ? thickness : length_; }
    int Height() const { return Vertical() ? length_ : thickness; }
    // Makes a new DockRows each time, on the same list and with the size as it is now. What lasts
    // from one operation to the next is therefore in the list and in the toolbars' own fields.
    DockRows Rows() { return DockRows(list, align_, Width(), Height()); }

    // Rows separated by "|", each toolbar as name@DockPos, e.g. "a@0 c@150 | b@-1".
    void Arrange(const std::string& rows) {
        // Tokens are split at white space, so the bar between rows needs a space on both sides.
        // For a@0 c@150 | b@-1 the toolbars a and c get row 0 and b row 1; an empty string leaves
        // an empty area of thickness 0.
        list.clear();
        std::istringstream in(rows);
        std::string token;
        int row = 0;
        while (in >> token) {
            if (token == "|") {
                ++row;
                continue;
            }
            const size_t at = token.find('@');
            tbToolbar& t = bars[token.substr(0, at)];
            t.DockRow = row;
            t.DockPos = std::stoi(token.substr(at + 1));
            // Clears the rectangle of any earlier paint. Push-back works from these rectangles,
            // and an empty one pushes nothing.
            t.DockRect = Rect{};
            t.Vertical = Vertical();
            list.push_back(&t);
        }
        thickness = Rows().Thickness();
    }

    // The list in the same form; rows by changes of DockRow.
    std::string Describe() const {
        // A new row is shown wherever DockRow changes, whatever the numbers are: rows 0 and 5 read
        // the same as 0 and 1. NumberedWithoutGaps is there to check the numbers themselves.
        std::string out;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += list[i]->DockRow != list[i - 1]->DockRow ? " | " : " ";
            out += list[i]->Name + "@" + std::to_string(list[i]->DockPos);
        }
        return out;
    }

    // The rows' numbers run 0, 1, 2, ... along the list.
    bool NumberedWithoutGaps() const {
        // Starting at 0 also fixes the first number: a list that begins with row 3 fails at once.
        // Rows 0, 2 fail at the second toolbar, where 1 is expected. An empty list passes.
        int expected = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0 && list[i]->DockRow != list[i - 1]->DockRow) ++expected;
            if (list[i]->DockRow != expected) return false;
        }
        return true;
    }

    std::optional<int> Move(const std::string& name, Point p) { return Apply(Rows().MoveToolbar(&bars[name], p)); }
    std::optional<int> Remove(const std::string& name) { return Apply(Rows().RemoveToolbar(&bars[name])); }
    // What docking by program does: add, then move beyond every row.
    void Dock(const std::string& name) {
        // AddToolbar puts it last with a position of -1 and leaves the area's thickness as it was;
        // the move gives it its real position and brings the thickness up to date. The move finds
        // nothing unless the toolbar was added first.
        Rows().AddToolbar(&bars[name]);
        Move(name, BeyondEveryRow(align_));
    }

private:
    std::optional<int> Apply(std::optional<int> result) {
        if (result) thickness = *result;
        return result;
    }

    TTBDAAlign align_;
    int length_;
};

// Sizes as the toolbar painter would give them: the docked length along and a row's thickness
// across, unless a test says otherwise.
class FakeSizer final : public ToolbarSizer {
public:
    explicit FakeSizer(bool vertical) : vertical_(vertical) {}
    // Sizes for single toolbars that differ from the default, keyed by address. A test can change
    // an entry between two paints to make a toolbar grow.
    std::map<const tbToolbar*, PaintedSize> sizes;

    PaintedSize PaintedSizeOf(const tbToolbar& t) override {
        const auto it = sizes.find(&t);
        if (it != sizes.end()) return it->second;
        const int length = DockedLength(t, vertical_);
        const int across = RowThickness(t, vertical_);
        // A size is width and height, so along and across change places in a vertical area: the
        // toolbar a is 100 by 26 lying and 27 by 110 standing.
        return vertical_ ? PaintedSize{across, length} : PaintedSize{length, across};
    }

private:
    bool vertical_;
};

// ---------------------------------------------------------------------------------------------
// Small helpers

TEST(DockRowThickness, ByKindAndOrientation) {
    struct Case {
        const char* name;
        bool menu, mainMenu, vertical;
        int thickness;
    };
    // A row is the button size plus 4 in a horizontal area and plus 5 in a vertical one: 22 gives
    // 26 and 27, 19 gives 23 and 24. The main menu has the small buttons of a menu although its
    // Menu flag is off.
    const Case cases[] = {
        {"bar, horizontal", false, false, false, 26}, {"menu, horizontal", true, false, false, 23},
        {"main menu, horizontal", false, true, false, 23}, {"bar, vertical", false, false, true, 27},
        {"menu, vertical", true, false, true, 24}, {"main menu, vertical", false, true, true, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tbToolbar t;
        t.Menu = c.menu;
        t.MainMenu = c.mainMenu;
        EXPECT_EQ(RowThickness(t, c.vertical), c.thickness);
        EXPECT_EQ(DockedButtonSize(t), c.menu || c.mainMenu ? 19 : 22);
    }
}

TEST(DockedLength, FromTheCandidateLayouts) {
    // Three 22-pixel buttons in one group: 66 wide on one row, docked 66 + 19 and 66 + 22.
    FixedTextMeasurer canvas;
    test::LayoutCommands make;
    tbToolbar t;
    t.Groups = test::Groups({{&make.Button(), &make.Button(), &make.Button()}});
    EXPECT_EQ(DockedLength(t, false), 0) << "no candidates yet";
    EXPECT_EQ(DockedLength(t, true), 0) << "no candidates yet";
    BuildLayouts(t, canvas);
    EXPECT_EQ(DockedLength(t, false), 85);
    EXPECT_EQ(DockedLength(t, true), 88);
}

TEST(BeyondEveryRow, PerEdge) {
    struct Case {
        TTBDAAlign align;
        Point point;
    };
    // The far coordinate is the one across the rows, with its sign turned for bottom and right,
    // where rows are counted inwards from the far edge. The other stays 0, and so a toolbar docked
    // by program begins at the start of its row.
    const Case cases[] = {{TTBDAAlign::daTop, {0, 9999}},
                          {TTBDAAlign::daBottom, {0, -9999}},
                          {TTBDAAlign::daLeft, {9999, 0}},
                          {TTBDAAlign::daRight, {-9999, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(AlignName(c.align));
        EXPECT_EQ(BeyondEveryRow(c.align), c.point);
        EXPECT_EQ(IsVerticalAlign(c.align), c.align == TTBDAAlign::daLeft || c.align == TTBDAAlign::daRight);
    }
}

// ---------------------------------------------------------------------------------------------
// Adding

TEST(DockAddToolbar, AppendsInARowOfItsOwn) {
    for (TTBDAAlign align : {TTBDAAlign::daTop, TTBDAAlign::daBottom, TTBDAAlign::daLeft, TTBDAAlign::daRight}) {
        SCOPED_TRACE(AlignName(align));
        Area area(align);
        // Starts with the wrong orientation, so the check below shows that AddToolbar sets it.
        area.bars["a"].Vertical = !IsVerticalAlign(align);
        EXPECT_TRUE(area.Rows().AddToolbar(&area.bars["a"]));
        EXPECT_TRUE(area.Rows().AddToolbar(&area.bars["b"]));
        EXPECT_EQ(area.Describe(), "a@-1 | b@-1");
        EXPECT_EQ(area.bars["a"].DockRow, 0);
        EXPECT_EQ(area.bars["b"].DockRow, 1);
        EXPECT_EQ(area.bars["a"].Vertical, IsVerticalAlign(align));
        EXPECT_EQ(area.bars["b"].Vertical, IsVerticalAlign(align));
    }
}

TEST(DockAddToolbar, RefusesAToolbarThatIsThereAndNone) {
    Area area(TTBDAAlign::daTop);
    area.Arrange("a@0 c@150 | b@0");
    EXPECT_FALSE(area.Rows().AddToolbar(&area.bars["c"]));
    EXPECT_FALSE(area.Rows().AddToolbar(nullptr));
    EXPECT_EQ(area.Describe(), "a@0 c@150 | b@0");
    EXPECT_EQ(area.bars["c"].DockRow, 0);
}

TEST(DockAddToolbar, NumbersItAfterTheLastRow) {
    // In a list relaid out the index is already a fresh number; in one numbered with gaps the
    // new row still comes after the last.
    Area area(TTBDAAlign::daTop);
    area.Arrange("a@0 | b@0");
    area.Rows().AddToolbar(&area.bars["c"]);
    EXPECT_EQ(area.bars["c"].DockRow, 2);
    area.Arrange("a@0");
    // The list has one toolbar, so an index would give row 1; the last row's number 5 plus one
    // gives 6. Arrange cleared the list before, which is why c can be added again.
    area.bars["a"].DockRow = 5;
    area.Rows().AddToolbar(&area.bars["c"]);
    EXPECT_EQ(area.bars["c"].DockRow, 6);
}

TEST(DockRowsList, NullEntriesAreDroppedAndNegativeSizesCountAsZero) {
    Area area(TTBDAAlign::daTop);
    area.Arrange("a@0 | b@0");
    // One null between the toolbars and one at the end. Making the DockRows takes them out of the
    // caller's own list, so b moves from index 2 to 1.
    area.list.insert(area.list.begin() + 1, nullptr);
    area.list.push_back(nullptr);
    DockRows rows(area.list, TTBDAAlign::daTop, -5, -5);
    EXPECT_EQ(area.list.size(), 2u);
    EXPECT_EQ(rows.AlongLength(), 0);
    EXPECT_EQ(rows.IndexOf(nullptr), DockRows::npos);
    EXPECT_EQ(rows.IndexOf(&area.bars["b"]), 1u);
}

// ---------------------------------------------------------------------------------------------
// Docking by program and the area's thickness

TEST(DockThickness, GrowsByARowPerToolbarDockedByProgram) {
    struct Case {
        TTBDAAlign align;
        int one, two, menuBar;
    };
    const Case cases[] = {{TTBDAAlign::daTop, 26, 52, 23},
                          {TTBDAAlign::daBottom, 26, 52, 23},
                          {TTBDAAlign::daLeft, 27, 54, 24},
                          {TTBDAAlign::daRight, 27, 54, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(AlignName(c.align));
        Area area(c.align);
        EXPECT_EQ(area.Rows().RelayoutRows(), 0) << "an empty area takes no room";
        area.Dock("a");
        EXPECT_EQ(area.thickness, c.one);
        area.Dock("b");
        EXPECT_EQ(area.thickness, c.two);
        EXPECT_EQ(area.Describe(), "a@0 | b@0");
        EXPECT_TRUE(area.NumberedWithoutGaps());

        Area menuArea(c.align);
        menuArea.Dock("M");
        EXPECT_EQ(menuArea.thickness, c.menuBar);
        EXPECT_EQ(menuArea.Describe(), "M@0");
    }
}

TEST(DockThickness, DockingAfterAMoveLandsInANewLastRowAtZero) {
    Area area(TTBDAAlign::daBottom);
    area.Dock("a");
    area.Dock("b");
    area.Move("b", Point{150, 52 - 18});  // into the middle of row 0, 18 pixels from the outer edge
    EXPECT_EQ(area.Describe(), "a@0 b@150");
    // The move emptied b's own row, so the area is 26 thick at this point; the new row brings it
    // back to 52. c gets position 0 whatever the positions in the other row.
    area.Dock("c");
    EXPECT_EQ(area.Describe(), "a@0 b@150 | c@0");
    EXPECT_EQ(area.thickness, 52);
}

// ---------------------------------------------------------------------------------------------
// RowAt: bands

// The worked bands: before, in row, after as inclusive offset ranges from the row's edge.
struct BandCase {
    const char* name;
    TTBDAAlign align;
    bool menu;
    int thickness;
    // The middle of the row counts as before: beforeTo is half the thickness rounded down, and
    // inRowTo is the thickness minus 3, which leaves two pixels for after. With 26 that gives 0 to
    // 13, 14 to 23, and 24 and 25; with 23 it gives 0 to 11, 12 to 20, and 21 and 22.
    int beforeTo, inRowTo;  // before 0..beforeTo, in row ..inRowTo, after the rest
};

TEST(DockRowAt, BandsOfEachRowThickness) {
    const BandCase cases[] = {
        {"26: bar, horizontal", TTBDAAlign::daTop, false, 26, 13, 23},
        {"23: menu, horizontal", TTBDAAlign::daTop, true, 23, 11, 20},
        {"27: bar, vertical", TTBDAAlign::daLeft, false, 27, 13, 24},
        {"24: menu, vertical", TTBDAAlign::daLeft, true, 24, 12, 21},
    };
    for (const BandCase& c : cases) {
        // Two rows of the kind; placed: a toolbar of the same kind (nothing refused) that is not
        // in the list, and the second row's toolbar, which is.
        Area area(c.align);
        area.Arrange(c.menu ? "m@0 | n@0" : "a@0 | b@0");
        // This one is alone in the last row, and the probe is of the same kind as both rows, so
        // neither is refused and the bare bands show.
        tbToolbar& placed = area.bars[c.menu ? "n" : "b"];
        tbToolbar probe;
        probe.Menu = c.menu;
        for (int row = 0; row < 2; ++row) {
            for (int r = 0; r < c.thickness; ++r) {
                // The offset runs through both rows: with a thickness of 26, pixel 14 of row 1 is
                // offset 40. The bands have to repeat from each row's own edge.
                const int offset = row * c.thickness + r;
                SCOPED_TRACE(std::string(c.name) + ", row " + std::to_string(row) + ", offset " + std::to_string(r));
                const bool before = r <= c.beforeTo;
                const bool inRow = !before && r <= c.inRowTo;
                for (const tbToolbar* t : {static_cast<const tbToolbar*>(&probe), static_cast<const tbToolbar*>(&placed)}) {
                    const RowHit hit = area.Rows().RowAt(offset, *t);
                    EXPECT_EQ(hit.row, row);
                    EXPECT_EQ(hit.before, before);
                    EXPECT_EQ(hit.inRow, inRow);
                    EXPECT_EQ(hit.after, !before && !inRow);
                }
            }
        }
    }
}

TEST(DockRowAt, OutsideTheRows) {
    struct Case {
        const char* name;
        const char* rows;
        int offset;
        int row;
        bool before, after;
    };
    // Two bar rows end at 52, so 51 is the last offset inside and 52 the first beyond. Beyond them
    // the answer is the last row with after; above the outer edge, and in an empty area, there is
    // no row and it is -1.
    const Case cases[] = {
        {"above the outer edge", "a@0 | b@0", -1, -1, true, false},
        {"far above the outer edge", "a@0 | b@0", -9999, -1, true, false},
        {"just beyond the last row", "a@0 | b@0", 52, 1, false, true},
        {"far beyond the last row", "a@0 | b@0", 9999, 1, false, true},
        {"empty area", "", 10, -1, false, true},
        {"empty area, above", "", -3, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Area area(TTBDAAlign::daTop);
        area.Arrange(c.rows);
        const RowHit hit = area.Rows().RowAt(c.offset, area.bars["c"]);
        EXPECT_EQ(hit.row, c.row);
        EXPECT_EQ(hit.before, c.before);
        EXPECT_FALSE(hit.inRow);
        EXPECT_EQ(hit.after, c.after);
    }
}

// ---------------------------------------------------------------------------------------------
// RowAt: rows that cannot be shared

TEST(DockRowAt, RefusesRowsThatCannotBeShared) {
    enum Band { Before, InRow, After };
    struct Case {
        const char* name;
        const char* rows;
        const char* placed;
        // From the area's outer edge, so 26 + 18 is 18 pixels into the second row when the first
        // is a bar row. 18 is in the middle band of a 26-pixel row, 14 to 23, and 16 in that of a
        // 23-pixel row, 12 to 20. By the pixels alone each case would be in the row; where it is
        // before or after instead, the row refused the toolbar.
        int offset;
        int row;
        // Which side a refused toolbar goes to: a newly docked bar goes before an ordinary menu's
        // row but after the main menu's, so the main menu keeps the outer place. A toolbar that
        // already comes before the row stays before it.
        Band band;
    };
    // Rows: bars 26 thick, menu and main menu rows 23; offsets in the middle band.
    const Case cases[] = {
        // The placed toolbar comes after the row (newly docked ones are last).
        {"bar into a bar row joins", "a@0 | c@-1", "c", 18, 0, InRow},
        {"bar into a menu row: before", "m@0 | c@-1", "c", 16, 0, Before},
        {"bar into the main menu row: after", "M@0 | c@-1", "c", 16, 0, After},
        {"menu into a bar row: after", "a@0 | m@-1", "m", 18, 0, After},
        {"menu into the main menu row: after", "M@0 | m@-1", "m", 16, 0, After},
        {"main menu into a bar row: after", "a@0 | M@-1", "M", 18, 0, After},
        {"main menu into a menu row: after", "m@0 | M@-1", "M", 16, 0, After},
        // The placed toolbar comes before the row or begins it.
        {"first of its row, followed by a bar", "c@0 a@100 | b@0", "c", 18, 0, InRow},
        {"first of its row, followed by a menu", "c@0 m@100 | b@0", "c", 18, 0, Before},
        {"first of its row, followed by the main menu", "c@0 M@100 | b@0", "c", 18, 0, Before},
        {"main menu first of its row", "M@0 a@100 | b@0", "M", 16, 0, Before},
        {"bar from above into a bar row", "c@0 | a@0 | b@0", "c", 26 + 18, 1, InRow},
        {"bar from above into a menu row", "c@0 | m@0 | b@0", "c", 26 + 16, 1, Before},
        {"bar from above into the main menu row", "c@0 | M@0 | a@0", "c", 26 + 16, 1, Before},
        {"bar from above into the last row, a menu", "c@0 | a@0 | m@0", "c", 52 + 16, 2, Before},
        {"menu from above into a bar row", "m@0 | a@0 | b@0", "m", 23 + 18, 1, Before},
        {"main menu from above into a bar row", "M@0 | a@0 | b@0", "M", 23 + 18, 1, Before},
        // Alone in the last row: nothing to refuse.
        {"alone in the last row, its own row", "a@0 | c@0", "c", 26 + 18, 1, InRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Area area(TTBDAAlign::daTop);
        area.Arrange(c.rows);
        const RowHit hit = area.Rows().RowAt(c.offset, area.bars[c.placed]);
        EXPECT_EQ(hit.row, c.row);
        EXPECT_EQ(hit.before, c.band == Before);
        EXPECT_EQ(hit.inRow, c.band == InRow);
        EXPECT_EQ(hit.after, c.band == After);
    }
}

TEST(DockRowAt, RefusesForAToolbarNotInTheList) {
    // A toolbar about to be docked: the row's first toolbar decides, also in the last row.
    struct Case {
        const char* name;
        const char* rows;
        const char* placed;
        bool before, inRow;
    };
    const Case cases[] = {
        {"bar row", "b@0 | a@0", "c", false, true},
        {"menu row", "b@0 | m@0", "c", true, false},
        {"main menu row", "b@0 | M@0", "c", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Area area(TTBDAAlign::daTop);
        area.Arrange(c.rows);
        // 42 is 16 pixels into the second row, which is in the middle band for a bar row (14 to
        // 23) and for a menu row (12 to 20), so one offset serves the three cases.
        const RowHit hit = area.Rows().RowAt(26 + 16, area.bars[c.placed]);
        EXPECT_EQ(hit.row, 1);
        EXPECT_EQ(hit.before, c.before);
        EXPECT_EQ(hit.inRow, c.inRow);
        EXPECT_EQ(hit.after, !c.before && !c.inRow);
    }
}

// ---------------------------------------------------------------------------------------------
// Moving by a point

struct MoveCase {
    const char* name;
    TTBDAAlign align;
    const char* rows;
    const char* moved;
    // Relative to the area's own top left corner, whichever edge it is docked to; turning it into
    // along and across is up to the move.
    Point point;
    const char* result;
    int thickness;
};

void RunMoveCases(const std::vector<MoveCase>& cases) {
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(std::string(AlignName(c.align)) + ": " + c.name);
        Area area(c.align);
        area.Arrange(c.rows);
        const std::optional<int> thickness = area.Move(c.moved, c.point);
        ASSERT_TRUE(thickness.has_value());
        EXPECT_EQ(area.Describe(), c.result);
        EXPECT_EQ(*thickness, c.thickness);
        // The number returned has to be what a new DockRows works out from the list left behind,
        // or the area would be given a size that does not fit its rows.
        EXPECT_EQ(area.Rows().Thickness(), c.thickness);
        EXPECT_TRUE(area.NumberedWithoutGaps());
        EXPECT_EQ(area.bars[c.moved].Vertical, IsVerticalAlign(c.align));
    }
}

// Along the row: the position wanted is held between 0 and the area's length minus the toolbar's.
// c is 60 long, so x 280 becomes 300 - 60 = 240 and x -30 becomes 0. L is 400 long, and its
// position comes out as 300 - 400 = -100, below 0. The main menu is the exception and goes to 0
// wherever the pointer is.
TEST(DockMoveToolbar, TopArea) {
    // Width 300; rows 26 thick (23 for menus): a row's bands are before 0-13, in 14-23, after 24-25.
    const TTBDAAlign top = TTBDAAlign::daTop;
    // Across the rows: a row the toolbar was alone in closes when it leaves. With a | c | b and y
    // at 52 + 18, c joins b in the third row, its own row goes and two rows of 26 are left, 52. In
    // the before or after band it gets a row of its own instead, and the thickness is 78 with
    // three bar rows. The order within a row follows the positions, so c at 20 goes in front of b
    // at 100.
    RunMoveCases({
        {"joins a row at the pointer", top, "a@0 | b@0 | c@-1", "c", {150, 26 + 18}, "a@0 | b@0 c@150", 52},
        {"joins before a toolbar wanted further along", top, "a@0 | b@100 | c@-1", "c", {20, 26 + 18},
         "a@0 | c@20 b@100", 52},
        {"joins at the band's first pixel", top, "a@0 | b@0 | c@-1", "c", {150, 26 + 14}, "a@0 | b@0 c@150", 52},
        {"joins at the band's last pixel", top, "a@0 | b@0 | c@-1", "c", {150, 26 + 23}, "a@0 | b@0 c@150", 52},
        {"before band: a new row above", top, "a@0 | b@0 | c@-1", "c", {10, 26 + 13}, "a@0 | c@10 | b@0", 78},
        {"after band: a new row below", top, "a@0 | b@0 | c@-1", "c", {10, 24}, "a@0 | c@10 | b@0", 78},
        {"after band of the last row", top, "a@0 | b@0 | c@-1", "c", {10, 26 + 24}, "a@0 | b@0 | c@10", 78},
        {"below the last row", top, "a@0 | b@0 | c@-1", "c", {10, 200}, "a@0 | b@0 | c@10", 78},
        {"above the outer edge: a new first row", top, "a@0 | b@0 | c@-1", "c", {10, -5}, "c@10 | a@0 | b@0", 78},
        {"past the far end: ends at the area's end", top, "a@0 | c@-1", "c", {280, 18}, "a@0 c@240", 26},
        {"exactly to the end", top, "a@0 | c@-1", "c", {240, 18}, "a@0 c@240", 26},
        {"longer than the area", top, "a@0 | L@-1", "L", {50, 100}, "a@0 | L@-100", 52},
        {"before the row start: at 0, first of the row", top, "a@0 | c@-1", "c", {-30, 18}, "c@0 a@0", 26},
        {"alone in its row, into the next row", top, "a@0 | c@0 | b@0", "c", {150, 52 + 18}, "a@0 | b@0 c@150", 52},
        {"alone in its row, into the next row's before band", top, "a@0 | c@0 | b@0", "c", {40, 52 + 3},
         "a@0 | c@40 | b@0", 78},
        {"alone in its row, into the previous row", top, "a@0 | c@0 | b@0", "c", {150, 18}, "a@0 c@150 | b@0", 52},
        {"alone in its row, along it", top, "a@0 | c@0 | b@0", "c", {40, 26 + 18}, "a@0 | c@40 | b@0", 78},
        {"alone in its row, its after band", top, "a@0 | c@0 | b@0", "c", {40, 26 + 25}, "a@0 | c@40 | b@0", 78},
        {"alone in the first row, into the last", top, "c@0 | a@0 | b@0", "c", {150, 52 + 18}, "a@0 | b@0 c@150", 52},
        {"from a shared row into a new row below", top, "a@0 c@150 | b@0", "c", {0, 26 + 25}, "a@0 | b@0 | c@0", 78},
        {"from a shared row into a new row above", top, "a@0 c@150 | b@0", "c", {0, 5}, "c@0 | a@0 | b@0", 78},
        {"first of a shared row, along it", top, "c@0 a@100 | b@0", "c", {200, 18}, "a@100 c@200 | b@0", 52},
        {"last of a shared row, before its first", top, "a@100 c@200 | b@0", "c", {50, 18}, "c@50 a@100 | b@0", 52},
        {"a new bar over a menu row goes above it", top, "m@0 | a@0 | c@-1", "c", {150, 16}, "c@150 | m@0 | a@0", 75},
        {"a new bar over the main menu row goes below it", top, "M@0 | a@0 | c@-1", "c", {150, 16},
         "M@0 | c@150 | a@0", 75},
        {"a bar from above over the main menu row stays above it", top, "c@0 | M@0 | a@0", "c", {100, 26 + 16},
         "c@100 | M@0 | a@0", 75},
        {"a new menu over a bar row goes below it", top, "a@0 | m@-1", "m", {50, 18}, "a@0 | m@50", 49},
        {"the main menu sits at 0", top, "a@0 | M@-1", "M", {100, 200}, "a@0 | M@0", 49},
        {"the main menu over a bar row goes below it at 0", top, "a@0 | M@-1", "M", {100, 18}, "a@0 | M@0", 49},
        {"the only toolbar", top, "c@-1", "c", {30, 18}, "c@30", 26},
    });
}

// y runs down while the rows are counted up from the bottom edge, so a smaller y is a row further
// in. A y of 78 - 44 = 34 is 44 pixels across: 26 for row 0 and 18 into row 1, which is its middle
// band.
TEST(DockMoveToolbar, BottomAreaCountsFromItsBottomEdge) {
    // Three rows, 78 high: row 0 is the bottom 26 pixels; across = 78 - y.
    const TTBDAAlign bottom = TTBDAAlign::daBottom;
    RunMoveCases({
        {"joins the middle row", bottom, "a@0 | b@0 | c@-1", "c", {150, 78 - 44}, "a@0 | b@0 c@150", 52},
        {"joins the outer row", bottom, "a@0 | b@0 | c@-1", "c", {150, 78 - 18}, "a@0 c@150 | b@0", 52},
        {"before band of the outer row", bottom, "a@0 | b@0 | c@-1", "c", {10, 78 - 5}, "c@10 | a@0 | b@0", 78},
        {"the bottom edge itself is the outer row's before band", bottom, "a@0 | b@0 | c@-1", "c", {10, 78},
         "c@10 | a@0 | b@0", 78},
        {"below the bottom edge: a new outer row", bottom, "a@0 | b@0 | c@-1", "c", {10, 90}, "c@10 | a@0 | b@0", 78},
        {"beyond every row", bottom, "a@0 | b@0 | c@-1", "c", {10, -9999}, "a@0 | b@0 | c@10", 78},
        {"past the far end", bottom, "a@0 | c@-1", "c", {290, 52 - 18}, "a@0 c@240", 26},
    });
}

TEST(DockMoveToolbar, VerticalAreas) {
    // Height 300; rows 27 thick; along is y, the vertical lengths (length + 10) count.
    const TTBDAAlign left = TTBDAAlign::daLeft;
    // Right areas count x from their right edge: three rows of 27 are 81 wide, and x 81 - 45 = 36
    // is 45 across, 18 into the second row.
    const TTBDAAlign right = TTBDAAlign::daRight;
    // The bands for 27 are 0 to 13, 14 to 24, and 25 and 26. The length along is now the vertical
    // one: c is 70 long, so y 290 becomes 300 - 70 = 230, not the 240 of a horizontal area. A menu
    // row followed by a bar row is 24 + 27 = 51.
    RunMoveCases({
        {"joins a row at the pointer", left, "a@0 | b@0 | c@-1", "c", {27 + 18, 150}, "a@0 | b@0 c@150", 54},
        {"before band: a new row", left, "a@0 | b@0 | c@-1", "c", {27 + 5, 10}, "a@0 | c@10 | b@0", 81},
        {"beyond every row", left, "a@0 | b@0 | c@-1", "c", {9999, 0}, "a@0 | b@0 | c@0", 81},
        {"past the far end: the vertical length counts", left, "a@0 | c@-1", "c", {18, 290}, "a@0 c@230", 27},
        {"a menu row is 24 thick", left, "m@0 | a@0 | c@-1", "c", {24 + 18, 100}, "m@0 | a@0 c@100", 51},
        {"right: the middle row, from the right edge", right, "a@0 | b@0 | c@-1", "c", {81 - 45, 150},
         "a@0 | b@0 c@150", 54},
        {"right: the outer row", right, "a@0 | b@0 | c@-1", "c", {81 - 18, 150}, "a@0 c@150 | b@0", 54},
        {"right: beyond every row", right, "a@0 | b@0 | c@-1", "c", {-9999, 0}, "a@0 | b@0 | c@0", 81},
        {"right: outside the right edge", right, "a@0 | b@0 | c@-1", "c", {90, 5}, "c@5 | a@0 | b@0", 81},
    });
}

TEST(DockMoveToolbar, AToolbarNotInTheAreaChangesNothing) {
    Area area(TTBDAAlign::daTop);
    area.Arrange("a@0 c@150 | b@0");
    EXPECT_FALSE(area.Move("d", Point{10, 10}).has_value());
    EXPECT_FALSE(area.Rows().MoveToolbar(nullptr, Point{10, 10}).has_value());
    EXPECT_EQ(area.Describe(), "a@0 c@150 | b@0");
    EXPECT_EQ(area.thickness, 52);
}

TEST(DockMoveToolbar, ExtremePointsStayDefined) {
    for (TTBDAAlign align : {TTBDAAlign::daTop, TTBDAAlign::daBottom, TTBDAAlign::daLeft, TTBDAAlign::daRight}) {
        // Counting from the bottom edge takes y from the height, and with INT_MIN that difference
        // does not fit an int, which in C++ is undefined behaviour. The test asks for a position
        // within the area for each corner of the range on each edge.
        for (Point p : {Point{INT_MIN, INT_MIN}, Point{INT_MAX, INT_MAX}, Point{INT_MIN, INT_MAX}, Point{INT_MAX, INT_MIN}}) {
            SCOPED_TRACE(std::string(AlignName(align)) + " " + std::to_string(p.x) + ", " + std::to_string(p.y));
            Area area(align);
            area.Arrange("a@0 | b@0 | c@-1");
            ASSERT_TRUE(area.Move("c", p).has_value());
            EXPECT_TRUE(area.NumberedWithoutGaps());
            const int pos = area.bars["c"].DockPos;
            EXPECT_GE(pos, 0);
            EXPECT_LE(pos, 300 - DockedLength(area.bars["c"], IsVerticalAlign(align)));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Removing

TEST(DockRemoveToolbar, ARowItLeavesEmptyCloses) {
    struct Case {
        const char* name;
        const char* rows;
        const char* removed;
        const char* result;
        int horizontal, vertical;  // the thickness afterwards
    };
    const Case cases[] = {
        {"sharing a row: the rows stay", "a@0 c@150 | b@0", "c", "a@0 | b@0", 52, 54},
        {"first of a shared row", "c@0 a@100 | b@0", "c", "a@100 | b@0", 52, 54},
        {"alone in its row: the gap closes", "a@0 | c@0 | b@0", "c", "a@0 | b@0", 52, 54},
        {"alone in the first row", "c@0 | a@0 | b@0", "c", "a@0 | b@0", 52, 54},
        {"alone in the last row", "a@0 | c@0", "c", "a@0", 26, 27},
        {"the only toolbar", "c@0", "c", "", 0, 0},
        {"a menu row goes", "m@0 | a@0", "m", "a@0", 26, 27},
    };
    for (TTBDAAlign align : {TTBDAAlign::daTop, TTBDAAlign::daRight}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AlignName(align)) + ": " + c.name);
            Area area(align);
            area.Arrange(c.rows);
            // Set even for the top area, where it is not true, so the check below can see that
            // removing resets it to horizontal.
            area.bars[c.removed].Vertical = true;
            const std::optional<int> thickness = area.Remove(c.removed);
            ASSERT_TRUE(thickness.has_value());
            EXPECT_EQ(area.Describe(), c.result);
            EXPECT_EQ(*thickness, IsVerticalAlign(align) ? c.vertical : c.horizontal);
            EXPECT_TRUE(area.NumberedWithoutGaps());
            EXPECT_FALSE(area.bars[c.removed].Vertical);
        }
    }
}

TEST(DockRemoveToolbar, AToolbarNotInTheAreaChangesNothing) {
    Area area(TTBDAAlign::daLeft);
    area.Arrange("a@0 c@150 | b@0");
    // A mark to show that a refused removal does not touch the toolbar: a removal that succeeds
    // would have set it to false.
    area.bars["d"].Vertical = true;
    EXPECT_FALSE(area.Remove("d").has_value());
    EXPECT_FALSE(area.Rows().RemoveToolbar(nullptr).has_value());
    EXPECT_EQ(area.Describe(), "a@0 c@150 | b@0");
    EXPECT_TRUE(area.bars["d"].Vertical);
}

// ---------------------------------------------------------------------------------------------
// Renumbering

TEST(DockRelayoutRows, NumbersRowsWithoutGaps) {
    struct Case {
        const char* name;
        std::vector<int> rows;
        // Rows are formed by the numbers growing along the list. A jump from 0 to 2 or from 2 to 5
        // becomes one step; a number lower than the one before it starts no new row, so 0, 2, 1
        // becomes 0, 1, 1; and a negative first number counts as 0, so the 0 after it shares its
        // row.
        std::vector<int> result;
        int thickness;
    };
    const Case cases[] = {
        {"already numbered", {0, 0, 1}, {0, 0, 1}, 52},
        {"a gap in the middle", {0, 2, 2, 5}, {0, 1, 1, 2}, 78},
        {"not starting at 0", {3, 3, 4}, {0, 0, 1}, 52},
        {"every toolbar in a row of its own", {0, 1, 2, 3}, {0, 1, 2, 3}, 104},
        {"a number below the previous joins that row", {0, 2, 1}, {0, 1, 1}, 52},
        {"a negative first number", {-1, 0, 1}, {0, 0, 1}, 52},
        {"empty", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Area area(TTBDAAlign::daTop);
        const char* names[] = {"a", "b", "c", "d"};
        for (size_t i = 0; i < c.rows.size(); ++i) {
            area.list.push_back(&area.bars[names[i]]);
            area.list.back()->DockRow = c.rows[i];
        }
        EXPECT_EQ(area.Rows().RelayoutRows(), c.thickness);
        std::vector<int> rows;
        for (const tbToolbar* t : area.list) rows.push_back(t->DockRow);
        EXPECT_EQ(rows, c.result);
    }
}

TEST(DockRelayoutRows, TheMainMenuSitsAtZero) {
    Area area(TTBDAAlign::daTop);
    area.Arrange("M@40 | a@30");
    area.Rows().RelayoutRows();
    EXPECT_EQ(area.Describe(), "M@0 | a@30");
}

TEST(DockRelayoutRows, RowBandsAcrossFromTheOuterEdge) {
    // Rows a (bar), m (menu), b (bar); the along sides of each DockRect are kept.
    struct Case {
        TTBDAAlign align;
        int thickness;
        // From the area's top or left edge, in the list's order. For bottom and right the bands
        // run the other way: with 75 pixels in all, the first bar's 26 are 49 to 75, since row 0
        // lies at the outer edge.
        std::vector<std::pair<int, int>> bands;  // across, per toolbar
    };
    const Case cases[] = {
        {TTBDAAlign::daTop, 75, {{0, 26}, {26, 49}, {49, 75}}},
        {TTBDAAlign::daBottom, 75, {{49, 75}, {26, 49}, {0, 26}}},
        {TTBDAAlign::daLeft, 78, {{0, 27}, {27, 51}, {51, 78}}},
        {TTBDAAlign::daRight, 78, {{51, 78}, {27, 51}, {0, 27}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AlignName(c.align));
        Area area(c.align);
        area.Arrange("a@0 | m@0 | b@0");
        const bool vertical = IsVerticalAlign(c.align);
        for (tbToolbar* t : area.list) t->DockRect = Rect{5, 6, 105, 106};
        EXPECT_EQ(area.Rows().RelayoutRows(), c.thickness);
        for (size_t i = 0; i < area.list.size(); ++i) {
            SCOPED_TRACE(area.list[i]->Name);
            const Rect r = area.list[i]->DockRect;
            const Rect expected = vertical ? Rect{c.bands[i].first, 6, c.bands[i].second, 106}
                                           : Rect{5, c.bands[i].first, 105, c.bands[i].second};
            EXPECT_EQ(r, expected) << Show(r);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Push-back and fitting a row

// Toolbars of one row (or two) with the DockRects of a last paint, along only.
struct Span {
    const char* name;
    int row;
    int start, end;  // along
    // The position wanted, which may differ from start: start and end are where the last paint put
    // the toolbar. Push-back measures by those two and writes just the position.
    int pos;
    bool moving;
};

// Takes the place of a paint by setting each DockRect directly. The side across is the same for
// each toolbar, even in a second row, as rows are told apart by DockRow. The area's thickness is
// not set, so these tests rest on the sizes along the row alone.
void Lay(Area& area, const std::vector<Span>& spans, bool vertical) {
    area.list.clear();
    for (const Span& s : spans) {
        tbToolbar& t = area.bars[s.name];
        t.DockRow = s.row;
        t.DockPos = s.pos;
        t.Moving = s.moving;
        t.DockRect = vertical ? Rect{0, s.start, 27, s.end} : Rect{s.start, 0, s.end, 26};
        area.list.push_back(&t);
    }
}

std::vector<int> Positions(const Area& area) {
    std::vector<int> out;
    for (const tbToolbar* t : area.list) out.push_back(t->DockPos);
    return out;
}

// PushBack gives back how far the toolbar at index can move now, and asks the one before it for
// the rest. With a at 20 to 120, b at 130 and 30 needed, the gap gives 10 and a is asked for 20,
// so a goes to 0. The result is still 10: the room a makes shows in the rectangles only after the
// next paint. A moving toolbar gives 0 and asks nobody.
TEST(DockPushBack, HowFarAToolbarMovesBack) {
    struct Case {
        const char* name;
        std::vector<Span> spans;
        size_t index;
        int need;
        int moved;
        // The toolbar at index keeps its position, since moving it is left to the caller. In the
        // chain of three, c is asked for 40: its gap gives 10, b is asked for 30 and has a gap of
        // 10, so b goes from 70 to 60, and a, asked for 20, has just 10 and goes to 0.
        std::vector<int> positions;  // afterwards
    };
    const Case cases[] = {
        {"first of the row, room enough", {{"a", 0, 20, 120, 20, false}}, 0, 10, 10, {20}},
        {"first of the row, less room than needed", {{"a", 0, 20, 120, 20, false}}, 0, 30, 20, {20}},
        {"first of the row at the start", {{"a", 0, 0, 100, 0, false}}, 0, 30, 0, {0}},
        {"first of the row, moving", {{"a", 0, 20, 120, 20, true}}, 0, 10, 0, {20}},
        {"a second row's first", {{"a", 0, 0, 100, 0, false}, {"b", 1, 40, 120, 40, false}}, 1, 10, 10, {0, 40}},
        {"the gap is enough", {{"a", 0, 20, 120, 20, false}, {"b", 0, 130, 210, 130, false}}, 1, 5, 5, {20, 130}},
        {"the gap exactly", {{"a", 0, 20, 120, 20, false}, {"b", 0, 130, 210, 130, false}}, 1, 10, 10, {20, 130}},
        {"the one before is pushed first",
         {{"a", 0, 20, 120, 20, false}, {"b", 0, 130, 210, 130, false}},
         1,
         30,
         10,
         {0, 130}},
        {"the one before has less room than asked",
         {{"a", 0, 20, 120, 20, false}, {"b", 0, 130, 210, 130, false}},
         1,
         50,
         10,
         {0, 130}},
        {"a chain of three",
         {{"a", 0, 10, 60, 10, false}, {"b", 0, 70, 120, 70, false}, {"c", 0, 130, 180, 130, false}},
         2,
         40,
         10,
         {0, 60, 130}},
        {"the one before is moving", {{"a", 0, 20, 120, 20, true}, {"b", 0, 130, 210, 130, false}}, 1, 30, 10,
         {20, 130}},
        {"itself moving", {{"a", 0, 20, 120, 20, false}, {"b", 0, 130, 210, 130, true}}, 1, 30, 0, {20, 130}},
        {"no gap", {{"a", 0, 0, 100, 0, false}, {"b", 0, 100, 180, 100, false}}, 1, 30, 0, {0, 100}},
        {"overlapping old rectangles count as no gap", {{"a", 0, 0, 80, 0, false}, {"b", 0, 50, 100, 50, false}}, 1,
         10, 0, {0, 50}},
        {"nothing needed", {{"a", 0, 20, 120, 20, false}}, 0, 0, 0, {20}},
        {"out of range", {{"a", 0, 20, 120, 20, false}}, 5, 10, 0, {20}},
    };
    for (bool vertical : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (vertical ? ", vertical" : ""));
            Area area(vertical ? TTBDAAlign::daLeft : TTBDAAlign::daTop, 300);
            Lay(area, c.spans, vertical);
            EXPECT_EQ(area.Rows().PushBack(c.index, c.need), c.moved);
            EXPECT_EQ(Positions(area), c.positions);
        }
    }
}

// FitRow goes through one row and pulls a toolbar back by what it has too much at its end. d at
// 280 to 330 is 30 beyond 300 and goes to 250. In the middle of a row the limit is the next
// toolbar's wanted position: a ends at 150, b wants 120, so a goes back 30, from 50 to 20.
TEST(DockFitRow, PullsBackWhatEndsBeyondTheAreaOrOverTheNext) {
    struct Case {
        const char* name;
        std::vector<Span> spans;
        // The index of the row's first toolbar in the list, not the number of the row. The walk
        // stops where DockRow changes, so b in row 1 keeps 250 although it ends at 330.
        size_t first;
        std::vector<int> positions;
    };
    // The area is 300 long.
    const Case cases[] = {
        {"fits", {{"a", 0, 0, 100, 0, false}, {"b", 0, 150, 230, 150, false}}, 0, {0, 150}},
        {"the last ends beyond the area", {{"a", 0, 0, 100, 0, false}, {"d", 0, 280, 330, 280, false}}, 0, {0, 250}},
        {"the last ends beyond the area, the first is pushed too",
         {{"a", 0, 20, 120, 20, false}, {"d", 0, 130, 340, 130, false}},
         0,
         {0, 120}},
        {"a toolbar alone longer than the area", {{"L", 0, 0, 400, -100, false}}, 0, {-100}},
        {"a moving toolbar does not move", {{"a", 0, 20, 120, 20, false}, {"d", 0, 280, 330, 280, true}}, 0,
         {20, 280}},
        {"over the next one's position", {{"a", 0, 50, 150, 50, false}, {"b", 0, 150, 230, 120, false}}, 0,
         {20, 120}},
        {"only the row that begins at first",
         {{"a", 0, 0, 100, 0, false}, {"d", 0, 280, 330, 280, false}, {"b", 1, 250, 330, 250, false}},
         0,
         {0, 250, 250}},
        {"a later row", {{"a", 0, 0, 100, 0, false}, {"b", 1, 250, 330, 250, false}}, 1, {0, 220}},
        {"out of range", {{"a", 0, 0, 400, 0, false}}, 3, {0}},
    };
    for (bool vertical : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (vertical ? ", vertical" : ""));
            Area area(vertical ? TTBDAAlign::daRight : TTBDAAlign::daBottom, 300);
            Lay(area, c.spans, vertical);
            area.Rows().FitRow(c.first);
            EXPECT_EQ(Positions(area), c.positions);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The placement walk of a paint

struct Placed {
    const char* name;
    Rect dockRect;
    // Background to fill before this toolbar is painted, in order: first what is left at the end
    // of the row before, if this one begins a row, then the gap in front of it. Where two toolbars
    // touch there is none.
    Rects fillsBefore;
    bool cut;
    // How many pixels along the row lie within the area when the toolbar is cut; 0 when it is not
    // cut, which does not mean it is hidden.
    int visible;
};

void ExpectPlan(const DockPaintPlan& plan, const std::vector<Placed>& expected, const Rects& fillsAfter) {
    ASSERT_EQ(plan.toolbars.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const DockPlacement& p = plan.toolbars[i];
        const Placed& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(p.index, i);
        EXPECT_EQ(p.toolbar->Name, e.name);
        EXPECT_EQ(p.dockRect, e.dockRect) << Show(p.dockRect);
        // Planning is not free of effects: it writes the rectangle into the toolbar, and the next
        // plan's push-back starts from it.
        EXPECT_EQ(p.toolbar->DockRect, e.dockRect) << "the paint sets DockRect";
        EXPECT_EQ(p.fillsBefore, e.fillsBefore);
        EXPECT_EQ(p.cut, e.cut);
        EXPECT_EQ(p.visible, e.visible);
    }
    EXPECT_EQ(plan.fillsAfter, fillsAfter);
}

TEST(DockPlanPaint, EmptyArea) {
    Area area(TTBDAAlign::daTop);
    FakeSizer sizer(false);
    const DockPaintPlan plan = area.Rows().PlanPaint(sizer);
    EXPECT_TRUE(plan.toolbars.empty());
    EXPECT_TRUE(plan.fillsAfter.empty());
}

TEST(DockPlanPaint, RowsStackFromTheOuterEdge) {
    // Rows "a@0 c@150 | b@20" in a 300-long area: a 100, c 60, b 80 long.
    struct Case {
        TTBDAAlign align;
        std::vector<Placed> placed;
        Rects fillsAfter;
    };
    // b begins row 1, so it first fills the end of row 0, 210 to 300, and then its own gap, 0 to
    // 20. What follows b has no toolbar after it to fill it and is in fillsAfter.
    const Case cases[] = {
        {TTBDAAlign::daTop,
         {{"a", {0, 0, 100, 26}, {}, false, 0},
          {"c", {150, 0, 210, 26}, {{100, 0, 150, 26}}, false, 0},
          {"b", {20, 26, 100, 52}, {{210, 0, 300, 26}, {0, 26, 20, 52}}, false, 0}},
         {{100, 26, 300, 52}}},
        {TTBDAAlign::daBottom,
         {{"a", {0, 26, 100, 52}, {}, false, 0},
          {"c", {150, 26, 210, 52}, {{100, 26, 150, 52}}, false, 0},
          {"b", {20, 0, 100, 26}, {{210, 26, 300, 52}, {0, 0, 20, 26}}, false, 0}},
         {{100, 0, 300, 26}}},
        // Vertical lengths are 10 longer: a 110, c 70, b 90; rows 27 thick.
        {TTBDAAlign::daLeft,
         {{"a", {0, 0, 27, 110}, {}, false, 0},
          {"c", {0, 150, 27, 220}, {{0, 110, 27, 150}}, false, 0},
          {"b", {27, 20, 54, 110}, {{0, 220, 27, 300}, {27, 0, 54, 20}}, false, 0}},
         {{27, 110, 54, 300}}},
        {TTBDAAlign::daRight,
         {{"a", {27, 0, 54, 110}, {}, false, 0},
          {"c", {27, 150, 54, 220}, {{27, 110, 54, 150}}, false, 0},
          {"b", {0, 20, 27, 110}, {{27, 220, 54, 300}, {0, 0, 27, 20}}, false, 0}},
         {{0, 110, 27, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AlignName(c.align));
        Area area(c.align);
        area.Arrange("a@0 c@150 | b@20");
        area.Rows().RelayoutRows();
        FakeSizer sizer(IsVerticalAlign(c.align));
        ExpectPlan(area.Rows().PlanPaint(sizer), c.placed, c.fillsAfter);
        // Relayout and paint agree on every band across.
        const std::vector<Rect> painted = {area.bars["a"].DockRect, area.bars["c"].DockRect, area.bars["b"].DockRect};
        area.Rows().RelayoutRows();
        for (size_t i = 0; i < painted.size(); ++i) EXPECT_EQ(area.list[i]->DockRect, painted[i]) << i;
    }
}

TEST(DockPlanPaint, AToolbarFollowsOneThatReachesFurther) {
    // c wants 50 but a ends at 100: c follows right after a, with no gap fill.
    Area area(TTBDAAlign::daTop);
    area.Arrange("a@0 c@50");
    FakeSizer sizer(false);
    ExpectPlan(area.Rows().PlanPaint(sizer),
               {{"a", {0, 0, 100, 26}, {}, false, 0}, {"c", {100, 0, 160, 26}, {}, false, 0}},
               {{160, 0, 300, 26}});
}

TEST(DockPlanPaint, ANegativePositionCountsAsZero) {
    Area area(TTBDAAlign::daTop);
    area.Arrange("a@-1 | c@-40");
    FakeSizer sizer(false);
    // The fill before c is what is left of a's row, so the negative position adds no gap of its
    // own.
    ExpectPlan(area.Rows().PlanPaint(sizer),
               {{"a", {0, 0, 100, 26}, {}, false, 0}, {"c", {0, 26, 60, 52}, {{100, 0, 300, 26}}, false, 0}},
               {{60, 26, 300, 52}});
}

TEST(DockPlanPaint, CutsAtTheAreasEnd) {
    struct Case {
        const char* name;
        TTBDAAlign align;
        const char* rows;
        std::vector<Placed> placed;
    };
    // What can be seen is the area's length minus the start: d at 280 shows 300 - 280 = 20 of its
    // 50 pixels. A toolbar pushed to 400 by the one before it shows 0 and is still cut. Ending
    // exactly at 300 is no cut.
    const Case cases[] = {
        {"longer than the area", TTBDAAlign::daTop, "L@-100", {{"L", {0, 0, 400, 26}, {}, true, 300}}},
        {"not at the row start", TTBDAAlign::daTop, "a@0 d@280",
         {{"a", {0, 0, 100, 26}, {}, false, 0}, {"d", {280, 0, 330, 26}, {{100, 0, 280, 26}}, true, 20}}},
        {"ends exactly at the end", TTBDAAlign::daTop, "a@0 d@250",
         {{"a", {0, 0, 100, 26}, {}, false, 0}, {"d", {250, 0, 300, 26}, {{100, 0, 250, 26}}, false, 0}}},
        {"begins beyond the area", TTBDAAlign::daTop, "L@0 d@0",
         {{"L", {0, 0, 400, 26}, {}, true, 300}, {"d", {400, 0, 450, 26}, {}, true, 0}}},
        {"vertical", TTBDAAlign::daLeft, "a@0 d@250",
         {{"a", {0, 0, 27, 110}, {}, false, 0}, {"d", {0, 250, 27, 310}, {{0, 110, 27, 250}}, true, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Area area(c.align);
        area.Arrange(c.rows);
        FakeSizer sizer(IsVerticalAlign(c.align));
        const DockPaintPlan plan = area.Rows().PlanPaint(sizer);
        ExpectPlan(plan, c.placed, {});
    }
}

TEST(DockPlanPaint, TheCutsFrameAndChevronSpots) {
    struct Case {
        const char* name;
        TTBDAAlign align;
        const char* rows;
        size_t index;
        // In the toolbar's own coordinates, from 0 to the visible length, not in those of the
        // area: d starts at 280 but its frame is 0 to 20.
        Rect frame;
        // 16 pixels before the cut: 300 - 16 = 284, or 20 - 16 = 4. The probe keeps the order
        // along, across in a vertical area too, unlike the fill and the chevron's spot, which
        // swap.
        Point probe;
        Rect chevronFill;
        Point chevronAt;
        // The toolbar's whole painted size, including what is cut off: 400 by 26 for L, 50 by 26
        // for d. In the vertical case it is 37 wide, 10 more than the row's 27.
        Rect scratchClear;
    };
    const Case cases[] = {
        {"horizontal", TTBDAAlign::daTop, "L@0", 0, {0, 0, 300, 26}, {284, 4}, {284, 1, 299, 24}, {283, 1},
         {0, 0, 400, 26}},
        {"horizontal, not at the row start", TTBDAAlign::daTop, "a@0 d@280", 1, {0, 0, 20, 26}, {4, 4},
         {4, 1, 19, 24}, {3, 1}, {0, 0, 50, 26}},
        {"vertical", TTBDAAlign::daRight, "L@0", 0, {0, 0, 27, 300}, {284, 4}, {1, 284, 26, 299}, {1, 283},
         {0, 0, 37, 410}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Area area(c.align);
        area.Arrange(c.rows);
        FakeSizer sizer(IsVerticalAlign(c.align));
        const DockPaintPlan plan = area.Rows().PlanPaint(sizer);
        ASSERT_GT(plan.toolbars.size(), c.index);
        const DockPlacement& p = plan.toolbars[c.index];
        ASSERT_TRUE(p.cut);
        EXPECT_EQ(p.visibleFrame, c.frame) << Show(p.visibleFrame);
        EXPECT_EQ(p.chevronProbe, c.probe);
        EXPECT_EQ(p.chevronFill, c.chevronFill) << Show(p.chevronFill);
        EXPECT_EQ(p.chevronAt, c.chevronAt);
        EXPECT_EQ(p.scratchClear, c.scratchClear) << Show(p.scratchClear);
    }
}

TEST(DockPlanPaint, NothingVisibleHasAnEmptyFrame) {
    Area area(TTBDAAlign::daTop);
    area.Arrange("L@0 d@0");
    FakeSizer sizer(false);
    const DockPaintPlan plan = area.Rows().PlanPaint(sizer);
    ASSERT_EQ(plan.toolbars.size(), 2u);
    // L already reaches 400, so d starts beyond the end: cut with nothing visible, and its frame
    // must be empty rather than reversed, since 300 - 400 is below 0.
    EXPECT_TRUE(plan.toolbars[1].cut);
    EXPECT_EQ(plan.toolbars[1].visible, 0);
    EXPECT_TRUE(plan.toolbars[1].visibleFrame.Empty());
    EXPECT_TRUE(plan.fillsAfter.empty()) << "the row is full";
}

TEST(DockPlanPaint, ARowThatDoesNotFitIsPushedBackAtTheNextPaint) {
    // First paint: d is cut at 280 (the DockRects of no earlier paint push nothing). Second
    // paint: d's old rectangle ends 30 beyond the area and the gap after a gives the room.
    Area area(TTBDAAlign::daTop);
    area.Arrange("a@0 d@280");
    FakeSizer sizer(false);
    // Positions are fitted at the start of a plan, from the rectangles of the plan before. Arrange
    // emptied those, so nothing tells yet that d ends at 330.
    const DockPaintPlan first = area.Rows().PlanPaint(sizer);
    EXPECT_TRUE(first.toolbars[1].cut);
    const DockPaintPlan second = area.Rows().PlanPaint(sizer);
    EXPECT_EQ(area.Describe(), "a@0 d@250");
    ExpectPlan(second,
               {{"a", {0, 0, 100, 26}, {}, false, 0}, {"d", {250, 0, 300, 26}, {{100, 0, 250, 26}}, false, 0}}, {});
}

TEST(DockPlanPaint, PushBackReachesTheToolbarsBefore) {
    // a at 150 and d at 260 in a 300 area: d ends 10 beyond; the 10-pixel gap after a gives it.
    // Then c is dragged (Moving) to the end: it does not move, and the row keeps a and d.
    Area area(TTBDAAlign::daTop);
    area.Arrange("a@150 d@260");
    FakeSizer sizer(false);
    area.Rows().PlanPaint(sizer);  // a [150, 250), d [260, 310)
    area.Rows().PlanPaint(sizer);
    EXPECT_EQ(area.Describe(), "a@150 d@250");
    // Now d wants 30 more than the gap (0): a is pushed back; d takes the room at the paint after.
    area.bars["d"].DockPos = 250;
    // d grows from 50 to 80 pixels. The next paint still sees the old rectangle, 250 to 300, which
    // fits, and so it just records 250 to 330.
    sizer.sizes[&area.bars["d"]] = PaintedSize{80, 26};
    area.Rows().PlanPaint(sizer);  // d [250, 330)
    area.Rows().PlanPaint(sizer);
    EXPECT_EQ(area.Describe(), "a@120 d@250");
    // The paint before moved a to 120 but found no gap in front of d. Now a's rectangle ends at
    // 220, the gap is 30, and d takes it: 250 - 30 = 220.
    area.Rows().PlanPaint(sizer);
    EXPECT_EQ(area.Describe(), "a@120 d@220");
    const DockPaintPlan settled = area.Rows().PlanPaint(sizer);
    EXPECT_EQ(area.Describe(), "a@120 d@220");
    EXPECT_FALSE(settled.toolbars[1].cut);

    area.bars["d"].Moving = true;
    // 260 to 340 is 40 beyond the area, which would push an ordinary toolbar back at the second
    // paint.
    area.bars["d"].DockPos = 260;
    area.Rows().PlanPaint(sizer);
    area.Rows().PlanPaint(sizer);
    EXPECT_EQ(area.Describe(), "a@120 d@260") << "a moving toolbar stays where it is dragged";
}

TEST(DockPlanPaint, SizesBelowZeroCountAsZero) {
    Area area(TTBDAAlign::daTop);
    area.Arrange("a@0 c@0");
    FakeSizer sizer(false);
    sizer.sizes[&area.bars["a"]] = PaintedSize{-50, -3};
    const DockPaintPlan plan = area.Rows().PlanPaint(sizer);
    ASSERT_EQ(plan.toolbars.size(), 2u);
    EXPECT_EQ(plan.toolbars[0].dockRect, (Rect{0, 0, 0, 0}));
    // a takes no room along and adds none across, so c starts at 0 and the row is c's 26 thick.
    EXPECT_EQ(plan.toolbars[1].dockRect, (Rect{0, 0, 60, 26}));
}

// ---------------------------------------------------------------------------------------------
// The chevron

TEST(DockChevron, WantedWhereACommandLiesBeforeTheCut) {
    // Docked: 22-pixel buttons in groups {1, 2} {3} from x 15 in a row from y 1: [15, 37)
    // [37, 59), the separator, [65, 87). The hit fields name the second group beforehand.
    FixedTextMeasurer canvas;
    test::LayoutCommands make;
    tbToolbar t;
    t.Groups = test::Groups({{&make.Button(), &make.Button()}, {&make.Button()}});
    BuildLayouts(t, canvas);
    t.Docked = true;
    // Points to the second group, so a lookup that finds a command in the first group, or none,
    // would show if it left its result behind.
    tbGroup* const group = (*t.Groups)[1].get();
    struct Case {
        const char* name;
        bool cut;
        // The cut is at visible, and the probe is 16 before it: 60 gives 44, within the second
        // button, 37 to 59; 30 gives 14, one short of the first button; 76 gives 60, on the
        // separator. The right end does not count: 103 gives 87, just past 65 to 87.
        int visible;
        bool wanted;
    };
    const Case cases[] = {
        {"a command at the probe", true, 60, true},
        {"the probe on the first command's left edge", true, 31, true},
        {"the probe in the grip", true, 30, false},
        {"the probe on the separator", true, 76, false},
        {"the probe on the last command", true, 81, true},
        {"the probe past the last command", true, 103, false},
        {"nothing visible", true, 0, false},
        {"not cut", false, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DockPlacement p;
        p.toolbar = &t;
        p.cut = c.cut;
        p.visible = c.visible;
        p.chevronProbe = Point{c.visible - 16, 4};
        t.HitGroup = group;
        t.HitIndex = 7;
        t.HitBeyond = true;
        EXPECT_EQ(ChevronWanted(t, canvas, p), c.wanted);
        EXPECT_EQ(t.HitGroup, group) << "the hit fields are left alone";
        EXPECT_EQ(t.HitIndex, 7);
        EXPECT_TRUE(t.HitBeyond);
    }
}

}  // namespace
}  // namespace kestrel
