// Pressing and releasing commands of floating toolbars: what fires, when, with which value, and
// how a pressed button looks while the pointer leaves it and comes back.
#include "pointer_fixture.h"

namespace kestrel::test {
namespace {

using Firing = PointerTest;

// Drives toolbar windows with moves, presses and releases and compares three things: the commands
// recorded in `fired`, the toolbar's pressed and hot state, and who holds the mouse capture. Plain
// commands must fire at a release over the button that was pressed, toggles already at the press,
// and disabled commands not at all. Each parameterised suite reads a row of its table through
// GetParam, and the row's name labels the test. The pointer is moved onto a button before it is
// pressed, and several tests count the firings again after Settle, so that a late second one would
// show.
struct ClickCase {
    const char* name;
    const char* caption;  // on the "File" toolbar
    const char* command;  // its identifier
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickOn : public PointerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickOn, PressAndReleaseFireOnceAtTheRelease) {
    const ClickCase& c = GetParam();
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    tbCommand* command = CommandOf(t, c.caption);
    ASSERT_NE(command, nullptr);
    const POINT p = Centre(w, c.caption);

    Move(w, p);
    Press(w, p);
    EXPECT_TRUE(fired.empty()) << "fired at the press: " << Describe(fired);
    EXPECT_EQ(t.PressedCommand, command);
    // The coordinates are compared one at a time because POINT has no equality operator.
    EXPECT_EQ(t.PressedPoint.x, t.HitPoint.x);
    EXPECT_EQ(t.PressedPoint.y, t.HitPoint.y);
    // With the capture held, moves and the release reach this window even when the pointer is
    // outside it; the drag-off tests depend on that.
    EXPECT_EQ(GetCapture(), w.Handle());

    Release(w, p);
    // An assertion rather than an expectation, since fired[0] is read next and must exist.
    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(fired[0].category, "File Menu");
    EXPECT_EQ(fired[0].command, c.command);
    EXPECT_EQ(fired[0].caption, c.caption);
    EXPECT_FALSE(fired[0].value);
    EXPECT_EQ(t.PressedCommand, nullptr);
    // Tracking goes on: the command under the resting pointer is hot again.
    EXPECT_EQ(t.HotCommand, command);
    EXPECT_EQ(GetCapture(), w.Handle());
    Settle();
    EXPECT_EQ(fired.size(), 1u) << Describe(fired);
}

// The caption is the lookup key and must match the toolbar's text exactly, ampersand and dots
// included. The identifier is a separate string: "Save &As....." has to report "SaveAs". The names
// become part of the test names, so they must be unique and free of spaces.
const ClickCase kClicks[] = {{"New", "&New", "New"},
                             {"Open", "&Open...", "Open"},
                             {"Save", "&Save", "Save"},
                             {"SaveAs", "Save &As.....", "SaveAs"},
                             {"Print", "&Print", "Print"}};
INSTANTIATE_TEST_SUITE_P(Cases, ClickOn, ::testing::ValuesIn(kClicks),
                         [](const ::testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.name); });

struct DragOffCase {
    const char* name;
    const char* over;  // caption of the command the pointer is dragged over; none: off the window
    POINT away;        // used without `over`, client coordinates of the toolbar
};
void PrintTo(const DragOffCase& c, std::ostream* os) { *os << c.name; }

class DragOff : public PointerTest, public ::testing::WithParamInterface<DragOffCase> {
protected:
    // `over` wins when it is set and `away` is then ignored, which is why the first row can leave
    // it at {0, 0}. The centre is worked out from the window at each call.
    POINT Away(TfrmTB& w) const { return GetParam().over ? Centre(w, GetParam().over) : GetParam().away; }
};

TEST_P(DragOff, ButtonSpringsUpAndAReleaseThereFiresNothing) {
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    tbCommand* open = CommandOf(t, "&Open...");
    const POINT p = Centre(w, "&Open...");
    Move(w, p);
    // Taken after the move and before the press, so it shows the button hot but not down. The look
    // after dragging off is compared with this picture.
    const auto hot = CellPixels(w, "&Open...");
    Press(w, p);
    const auto down = CellPixels(w, "&Open...");
    EXPECT_NE(down, hot) << "the pressed button is not drawn down";

    // MK_LBUTTON marks the move as a drag with the button still held.
    Move(w, Away(w), MK_LBUTTON);
    // The command stays recorded as pressed although its button is drawn up. The next test relies
    // on this when the pointer returns.
    EXPECT_EQ(t.PressedCommand, open);
    EXPECT_EQ(GetCapture(), w.Handle());
    EXPECT_EQ(CellPixels(w, "&Open..."), hot) << "the button did not spring up";

    // Releasing elsewhere must end the press without firing, even when the pointer is over another
    // command, as in the row that ends on "&Save".
    Release(w, Away(w));
    EXPECT_TRUE(fired.empty()) << Describe(fired);
    EXPECT_EQ(t.PressedCommand, nullptr);
}

TEST_P(DragOff, DraggedBackItGoesDownAgainAndFiresOnce) {
    TfrmTB& w = Win("File");
    tbToolbar& t = *w.Toolbar();
    const RECT cell = Cell(w, "&Open...");
    const POINT p = Centre(w, "&Open...");
    Move(w, p);
    Press(w, p);
    const auto down = CellPixels(w, "&Open...");
    Move(w, Away(w), MK_LBUTTON);
    // If the button still looked pressed here, finding it down after the return would prove
    // nothing, so the test stops.
    ASSERT_NE(CellPixels(w, "&Open..."), down);
    // Back at another place inside the button.
    const POINT back{cell.left + 3, cell.top + 3};
    // The return point is three pixels in from the cell's corner instead of the centre that was
    // pressed, so going down again has to depend on the cell and not on the exact point.
    Move(w, back, MK_LBUTTON);
    EXPECT_EQ(CellPixels(w, "&Open..."), down) << "the button did not go down again";
    EXPECT_TRUE(fired.empty()) << Describe(fired);

    Release(w, back);
    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(fired[0].command, "Open");
    EXPECT_EQ(t.PressedCommand, nullptr);
}

// One row ends on another button and two give plain points. In the last one x is -30, left of the
// client area, so only the capture brings that move to the toolbar.
const DragOffCase kDragOffs[] = {{"OntoTheNextButton", "&Save", {0, 0}},
                                 {"OntoTheCaption", nullptr, {60, 8}},
                                 {"OffTheWindow", nullptr, {-30, 30}}};
INSTANTIATE_TEST_SUITE_P(Cases, DragOff, ::testing::ValuesIn(kDragOffs),
                         [](const ::testing::TestParamInfo<DragOffCase>& p) { return std::string(p.param.name); });

struct ToggleCase {
    const char* name;
    const char* caption;  // on the "Formatting" toolbar
    bool downBefore;
};
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class ToggleOn : public PointerTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleOn, FlipsAndFiresAtThePressAndTheReleaseAddsNothing) {
    const ToggleCase& c = GetParam();
    TfrmTB& w = Win("Formatting");
    w.Show();
    Settle();
    tbToolbar& t = *w.Toolbar();
    tbCommand* command = CommandOf(t, c.caption);
    ASSERT_NE(command, nullptr);
    // Guards the premise: a plain command would fire at the release, and the expectations below
    // would not apply to it.
    ASSERT_TRUE(command->Toggle);
    // Sets the starting state directly, so the case does not depend on how the catalogue left the
    // command.
    command->Down = c.downBefore;
    const POINT p = Centre(w, c.caption);

    Move(w, p);
    Press(w, p);
    EXPECT_EQ(command->Down, !c.downBefore);
    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(fired[0].category, "Formatting");
    EXPECT_EQ(fired[0].command, command->Command);
    EXPECT_EQ(fired[0].caption, c.caption);
    // The value reported is the state after the flip: "BoldOff" starts down and must report false,
    // "UnderlineOn" starts up and must report true.
    EXPECT_EQ(fired[0].value, !c.downBefore);

    // Held, moved off and back, released: nothing more.
    Move(w, POINT{-20, 20}, MK_LBUTTON);
    // The pointer is back on the button before the release, the very place where a plain command
    // would fire.
    Move(w, p, MK_LBUTTON);
    Release(w, p);
    Settle();
    EXPECT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(command->Down, !c.downBefore);
}

const ToggleCase kToggles[] = {{"BoldOff", "Bold", true},
                               {"UnderlineOn", "Underline", false},
                               {"AlignCentreOn", "Align Centre", false}};
INSTANTIATE_TEST_SUITE_P(Cases, ToggleOn, ::testing::ValuesIn(kToggles),
                         [](const ::testing::TestParamInfo<ToggleCase>& p) { return std::string(p.param.name); });

struct DisabledCase {
    const char* name;
    const char* toolbar;
    const char* caption;
    const char* command;
};
void PrintTo(const DisabledCase& c, std::ostream* os) { *os << c.name; }

class Disabled : public PointerTest, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(Disabled, PressAndReleaseFireNothingAndChangeNothing) {
    const DisabledCase& c = GetParam();
    TfrmTB& w = Win(c.toolbar);
    w.Show();
    Settle();
    tbToolbar& t = *w.Toolbar();
    tbCommand* command = CommandOf(t, c.caption);
    ASSERT_NE(command, nullptr);
    // Commands are disabled by identifier, not caption. The assertion that follows proves that the
    // toolbar's own command was reached.
    tbm->SetCommandEnabled(c.command, false);
    ASSERT_FALSE(command->Enabled);
    // Remembered because a click on an enabled toggle would flip it; here it must come out
    // unchanged.
    const bool down = command->Down;
    const POINT p = Centre(w, c.caption);

    Click(w, p);
    Settle();
    EXPECT_TRUE(fired.empty()) << Describe(fired);
    EXPECT_EQ(t.PressedCommand, nullptr);
    EXPECT_EQ(command->Down, down);
}

const DisabledCase kDisabled[] = {{"Button", "File", "&Save", "Save"},
                                  {"CaptionButton", "File", "Save &As.....", "SaveAs"},
                                  {"Toggle", "Formatting", "Italic", "Italic"}};
INSTANTIATE_TEST_SUITE_P(Cases, Disabled, ::testing::ValuesIn(kDisabled),
                         [](const ::testing::TestParamInfo<DisabledCase>& p) { return std::string(p.param.name); });

// A click fires the commands that match in both identifier and caption. Of the four commands
// concerned, the clicked one and its twin fire, in that order, and the two near matches stay
// silent.
TEST_F(Firing, EveryCatalogueCommandWithTheSameIdentifierAndCaptionFires) {
    // Three more commands in a category of the test's own: one twin of "Open", and two that
    // differ from it in identifier or caption only.
    tbCategory& extra = tbm->Categories.Add("Extra");
    tbCommand& twin = extra.Add();
    twin.Command = "Open";
    twin.Caption = "&Open...";
    // Makes the twin differ from the clicked command in state, so a value copied from one to the
    // other would show.
    twin.Down = true;
    tbCommand& otherCaption = extra.Add();
    otherCaption.Command = "Open";
    otherCaption.Caption = "&Open";
    tbCommand& otherCommand = extra.Add();
    otherCommand.Command = "OpenFile";
    otherCommand.Caption = "&Open...";

    TfrmTB& w = Win("File");
    Click(w, Centre(w, "&Open..."));
    ASSERT_EQ(fired.size(), 2u) << Describe(fired);
    EXPECT_EQ(fired[0].category, "File Menu");
    EXPECT_FALSE(fired[0].value);
    EXPECT_EQ(fired[1].category, "Extra");
    EXPECT_EQ(fired[1].command, "Open");
    EXPECT_EQ(fired[1].caption, "&Open...");
    EXPECT_TRUE(fired[1].value) << "each command fires with its own Down";
}

TEST_F(Firing, HandlerRunsInsideOneUpdateAndTheCaptureComesBackAfterIt) {
    TfrmTB& w = Win("File");
    // Starts at -1, a value no running update would give, so a handler that never ran cannot pass
    // for a count of 1.
    int updateCount = -1;
    onFire = [&] {
        updateCount = tbm->UpdateCount;
        // A handler may take the capture away (a dialog would).
        ReleaseCapture();
    };
    Click(w, Centre(w, "&New"));
    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
    EXPECT_EQ(updateCount, 1);
    EXPECT_EQ(tbm->UpdateCount, 0);
    // The handler gave the capture away, so it can be back only if the toolbar takes it again
    // after the handlers have run.
    EXPECT_EQ(GetCapture(), w.Handle());
}

}  // namespace
}  // namespace kestrel::test
