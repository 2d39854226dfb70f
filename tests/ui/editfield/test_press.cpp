// What a press on an edit command does, by where it lands: its text area opens the editor (or,
// for a read-only field, the list), its arrow drops the list, the rest of it is an ordinary
// press; a disabled field does nothing at all.
#include "editfield_fixture.h"

namespace kestrel::test {
namespace {

using EditPress = EditFieldTest;

enum class Outcome { Editor, List, Pressed, Nothing };

const char* Name(Outcome o) {
    switch (o) {
        case Outcome::Editor: return "editor";
        case Outcome::List: return "list";
        case Outcome::Pressed: return "pressed";
        case Outcome::Nothing: return "nothing";
    }
    return "?";
}

struct PressCase {
    const char* name;
    const char* command;  // FontSize: edit width 25, with arrow; FontName: width 100, read-only, arrow
    int dx, dy;           // the press, from the command's hit point
    bool enabled;
    Outcome expected;
};

// FontSize is 41 pixels wide (25 + 5 + 11): text area x 0..24, y 3..20; arrow box x 25..35,
// y 0..19. FontName is 116 wide: text area x 0..99; arrow box x 100..110.
const PressCase kPresses[] = {
    {"text area, middle", "FontSize", 12, 10, true, Outcome::Editor},
    {"text area, first pixel", "FontSize", 0, 3, true, Outcome::Editor},
    {"text area, last pixel", "FontSize", 24, 20, true, Outcome::Editor},
    {"just above the text area", "FontSize", 12, 2, true, Outcome::Pressed},
    {"arrow box, middle", "FontSize", 30, 10, true, Outcome::List},
    {"arrow box, first pixel", "FontSize", 25, 0, true, Outcome::List},
    {"arrow box, last pixel", "FontSize", 35, 19, true, Outcome::List},
    {"right of the arrow box", "FontSize", 37, 10, true, Outcome::Pressed},
    {"read-only text area, middle", "FontName", 50, 10, true, Outcome::List},
    {"read-only text area, first pixel", "FontName", 0, 3, true, Outcome::List},
    {"read-only text area, last pixel", "FontName", 99, 20, true, Outcome::List},
    {"read-only arrow box", "FontName", 105, 10, true, Outcome::List},
    {"above the read-only text area", "FontName", 50, 1, true, Outcome::Pressed},
    {"disabled text area", "FontSize", 12, 10, false, Outcome::Nothing},
    {"disabled arrow box", "FontSize", 30, 10, false, Outcome::Nothing},
    {"disabled read-only text area", "FontName", 50, 10, false, Outcome::Nothing},
    {"disabled read-only arrow box", "FontName", 105, 10, false, Outcome::Nothing},
};

TEST_F(EditPress, OutcomeByPlace) {
    for (const PressCase& c : kPresses) {
        SCOPED_TRACE(c.name);
        NextCase();
        tbm->SetCommandEnabled(c.command, c.enabled);
        tbCommand& command = Cmd(c.command);
        PressAt(c.command, c.dx, c.dy);
        Outcome got = Outcome::Nothing;
        if (EditorOpen()) got = Outcome::Editor;
        else if (List().Visible()) got = Outcome::List;
        else if (Bar().PressedCommand == &command) got = Outcome::Pressed;
        EXPECT_STREQ(Name(got), Name(c.expected));

        switch (c.expected) {
            case Outcome::Editor:
            case Outcome::List:
                EXPECT_EQ(Bar().EditCommand, &command);
                EXPECT_EQ(ToolbarProgram().EditOwner, &Bar());
                EXPECT_EQ(asked.size(), c.expected == Outcome::List ? 1u : 0u);
                break;
            case Outcome::Pressed:
                // An ordinary press: it fires on its release, like a button.
                EXPECT_EQ(Bar().EditCommand, nullptr);
                ReleaseAt(c.command, c.dx, c.dy);
                EXPECT_EQ(fired, std::vector<std::string>{c.command});
                break;
            case Outcome::Nothing:
                EXPECT_EQ(Bar().EditCommand, nullptr);
                EXPECT_EQ(ToolbarProgram().EditOwner, nullptr);
                EXPECT_TRUE(asked.empty());
                ReleaseAt(c.command, c.dx, c.dy);
                EXPECT_TRUE(fired.empty());
                break;
        }
        EXPECT_TRUE(changes.empty()) << Describe(changes);
    }
}

}  // namespace
}  // namespace kestrel::test
