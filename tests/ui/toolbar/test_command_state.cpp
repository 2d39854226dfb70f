// The draw state of a command from the toolbar's interaction state.
#include <functional>

#include "toolbar_fixture.h"

namespace kestrel::test {
namespace {

// One row of the table: the toolbar's orientation and popup flags, a callback that sets up the
// interaction fields, and the exact bits expected back. An expected value of 0 means that no bit
// may be set.
struct StateCase {
    const char* name;
    bool vertical;
    bool menu;           // a popup menu (not docked)
    bool subPopupOpen;
    // Runs after the flags above are copied to the toolbar, so a row can also set fields that have
    // no column, such as MainMenu.
    std::function<void(tbToolbar&, tbCommand& subject, tbCommand& other)> arrange;
    Point pointer;       // in toolbar coordinates
    DrawState expected;  // for `subject` in the cell at (10, 20)
};

constexpr int kX = 10;
constexpr int kY = 20;
// Cell size across the bar: its height in the horizontal rows (y 20 to 41) and its width in the
// vertical ones (x 10 to 31).
constexpr int kS = 22;

class CommandStateTable : public ToolbarTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CommandStateTable, GivesTheExpectedBits) {
    const StateCase& c = GetParam();
    tbCommand& subject = Command("Subject");
    tbCommand& other = Command("Other");
    tbToolbar& t = Toolbar("T", {{&subject, &other}});
    t.Vertical = c.vertical;
    // Vertical rows are also docked and horizontal ones are not; no row covers the two flags
    // separately.
    t.Docked = c.vertical;
    t.Menu = c.menu;
    c.arrange(t, subject, other);
    FixedTextMeasurer canvas;
    // The whole value is compared, so an unexpected extra bit fails a row just as a lacking one
    // does.
    EXPECT_EQ(CommandState(t, subject, kX, kY, kS, nullptr, c.pointer, c.subPopupOpen, canvas), c.expected);
}

// The subject's width with the fixed measurer: caption "Subject" and the plain-text button.
int SubjectWidth() {
    // The caption repeats the string the test body passes to Command. The two rows at the right
    // edge are exact only while both commands measure the same width.
    tbCommand c;
    c.Caption = "Subject";
    FixedTextMeasurer canvas;
    return c.Width(canvas, false, false);
}

// Outside the cell in either orientation, so bits expected with this pointer come from the
// toolbar's stored state.
const Point kFar{500, 500};
const Point kInside{kX + 2, kY + 2};

// Built during static initialisation, before any fixture exists, which is why SubjectWidth makes
// its own command and measurer. The hot rows allow the hit point to be one pixel off on each axis:
// (11, 19) matches the cell at (10, 20), (12, 20) does not. Vertical bars store points as (along,
// across), so there the cell is looked up near (20, 10).
const StateCase kStateCases[] = {
    {"Idle", false, false, false, [](tbToolbar&, tbCommand&, tbCommand&) {}, kFar, 0},
    {"HotAtHitPoint", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) { t.HotCommand = &s; t.HitPoint = {kX + 1, kY - 1}; }, kFar, dsHot},
    {"HotTwoPixelsOffIsNot", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) { t.HotCommand = &s; t.HitPoint = {kX + 2, kY}; }, kFar, 0},
    {"HotVerticalUsesAlongAcross", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) { t.HotCommand = &s; t.HitPoint = {kY, kX}; }, kFar, 0},
    {"HotVertical", true, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) { t.HotCommand = &s; t.HitPoint = {kY, kX + 1}; }, kFar, dsHot},
    {"DisabledUnderPointerIsNotHot", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         s.Enabled = false;
         t.HotCommand = &s;
         t.HitPoint = {kX, kY};
     },
     kInside, dsDisabled},
    {"DisabledKeepsDown", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         // A checked state survives disabling; only the hot bit is dropped.
         s.Enabled = false;
         s.Down = true;
         t.HotCommand = &s;
         t.HitPoint = {kX, kY};
     },
     kInside, dsDown | dsDisabled},
    {"DisabledPressedKeepsDownLosesHot", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         s.Enabled = false;
         t.PressedCommand = &s;
         t.PressedPoint = {kX, kY};
     },
     kInside, dsDown | dsDisabled},
    {"CheckedButton", false, false, false, [](tbToolbar&, tbCommand& s, tbCommand&) { s.Down = true; }, kFar, dsDown},
    {"CheckedEditIsNotDown", false, false, false,
     [](tbToolbar&, tbCommand& s, tbCommand&) {
         s.Down = true;
         s.Edit = true;
     },
     kFar, 0},
    {"PressedPointerInside", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         t.PressedCommand = &s;
         t.PressedPoint = {kX, kY};
     },
     kInside, dsHot | dsDown},
    {"PressedPointerAtLastPixelInside", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         // The far edges are exclusive: y = 20 + 22 - 1 = 41 is still inside, while 42 is below
         // the cell.
         t.PressedCommand = &s;
         t.PressedPoint = {kX, kY};
     },
     Point{kX + SubjectWidth() - 1, kY + kS - 1}, dsHot | dsDown},
    {"PressedPointerJustRight", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         // Leaving the cell during a press clears the down bit but keeps the hot one.
         t.PressedCommand = &s;
         t.PressedPoint = {kX, kY};
     },
     Point{kX + SubjectWidth(), kY + 2}, dsHot},
    {"PressedPointerJustBelow", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         t.PressedCommand = &s;
         t.PressedPoint = {kX, kY};
     },
     Point{kX + 2, kY + kS}, dsHot},
    {"PressedElsewhereCell", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         // Unlike the hot point, a press point one pixel along a horizontal bar, (11, 20), already
         // counts as another cell.
         t.PressedCommand = &s;
         t.PressedPoint = {kX + 1, kY};
     },
     kInside, 0},
    {"PressedOtherCommand", false, false, false,
     [](tbToolbar& t, tbCommand&, tbCommand& o) {
         t.PressedCommand = &o;
         t.PressedPoint = {kX, kY};
     },
     kInside, 0},
    {"PressedVertical", true, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         // The stored point is (20, 11), along first, while the pointer stays in plain x and y.
         // Its x of 31 is the last pixel across the bar; 32 in the next row is off it.
         t.PressedCommand = &s;
         t.PressedPoint = {kY, kX + 1};
     },
     Point{kX + kS - 1, kY + 2}, dsHot | dsDown},
    {"PressedVerticalOff", true, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         t.PressedCommand = &s;
         t.PressedPoint = {kY, kX + 1};
     },
     Point{kX + kS, kY + 2}, dsHot},
    {"PressedWinsOverHot", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand& o) {
         // A press anywhere on the bar suppresses the hot command, even though its hit point
         // matches this cell exactly.
         t.PressedCommand = &o;
         t.PressedPoint = {kX + 100, kY};
         t.HotCommand = &s;
         t.HitPoint = {kX, kY};
     },
     kInside, 0},
    {"EditedCommandIsHot", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         // The edit point has the same one-pixel tolerance: (9, 21) matches, and (10, 22) in the
         // next row does not.
         t.EditCommand = &s;
         t.EditPoint = {kX - 1, kY + 1};
     },
     kFar, dsHot},
    {"EditedCommandElsewhereIsNotHot", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         t.EditCommand = &s;
         t.EditPoint = {kX, kY + 2};
     },
     kFar, 0},
    {"WhileEditingHotCommandIsNotHot", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand& o) {
         t.EditCommand = &o;
         t.EditPoint = {kX, kY};
         t.HotCommand = &s;
         t.HitPoint = {kX, kY};
     },
     kInside, 0},
    {"WhileEditingPressedCommandIsNotHot", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand& o) {
         // Editing outranks a press as well, so neither hot nor down is set although the pointer
         // is inside the pressed cell.
         t.EditCommand = &o;
         t.EditPoint = {kX, kY};
         t.PressedCommand = &s;
         t.PressedPoint = {kX, kY};
     },
     kInside, 0},
    {"MenuBarItemWithOpenMenuIsDown", false, false, true,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         // Down comes from the open submenu here, since nothing is pressed or checked.
         t.MainMenu = true;
         s.SubToolbar = "File Menu";
         t.HotCommand = &s;
         t.HitPoint = {kX, kY};
     },
     kFar, dsHot | dsDown},
    {"MenuBarItemWithoutOpenMenuIsNotDown", false, false, false,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         t.MainMenu = true;
         s.SubToolbar = "File Menu";
         t.HotCommand = &s;
         t.HitPoint = {kX, kY};
     },
     kFar, dsHot},
    {"PopupItemWithOpenSubMenuIsNotDown", false, true, true,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         // Same open submenu, but on a popup menu, where the item stays hot without looking
         // pressed.
         s.SubToolbar = "Sub Menu";
         t.HotCommand = &s;
         t.HitPoint = {kX, kY};
     },
     kFar, dsHot},
    {"OpenMenuWithoutSubToolbarIsNotDown", false, false, true,
     [](tbToolbar& t, tbCommand& s, tbCommand&) {
         // An open popup alone is not enough: this command names no SubToolbar.
         t.HotCommand = &s;
         t.HitPoint = {kX, kY};
     },
     kFar, dsHot},
};

// The row name becomes the test name suffix, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandStateTable, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kestrel::test
