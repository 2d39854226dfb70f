// The in-place editor: where it opens and with what, how typing, keys, the focus and presses
// close it, and when the host hears of a new text.
#include "editfield_fixture.h"

#include "toolbar/pointer.h"

namespace kestrel::test {
namespace {

using Editor = EditFieldTest;

// FontSize: edit width 25, command width 41, drop-down arrow, no caption.
TEST_F(Editor, OpensOverTheFieldWithItsTextSelected) {
    const Point hit = HitOf("FontSize");
    PressAt("FontSize", 12, 10);
    ASSERT_TRUE(EditorOpen());
    platform::Edit& ed = Ed();
    EXPECT_EQ(GetParent(ed.Handle()), Formatting().Handle());
    // Left: hit + width - edit width - 3 - 11 (the arrow); top: hit + 3 + 1 on a toolbar.
    const RECT expected{hit.x + 2, hit.y + 4, hit.x + 2 + 21, hit.y + 4 + 15};
    EXPECT_TRUE(SameRect(EditorBounds(), expected)) << Describe(EditorBounds()) << " expected " << Describe(expected);
    EXPECT_EQ(ed.Text(), "10");
    EXPECT_EQ(ed.SelStart(), 0);
    EXPECT_EQ(ed.SelLength(), 2);
    EXPECT_EQ(GetFocus(), ed.Handle());
    EXPECT_EQ(Bar().EditPoint, hit);
    EXPECT_EQ(Bar().EditCommand, &Cmd("FontSize"));
    // The release of the opening press fires nothing.
    ReleaseAt("FontSize", 12, 10);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(EditorOpen());
}

enum class Close { Enter, Tab, Escape, FocusToHost, ClickOutsideCaptured, ClickOutsideFree, PressOtherCommand, PressOtherArrow };

struct CloseCase {
    const char* name;
    const char* typed;  // characters posted to the editor ("\b" deletes)
    Close how;
    const char* text;      // FontSize's text afterwards
    bool changed;          // OnEditChanged was raised (once, 10 -> text)
};

const CloseCase kCloses[] = {
    {"Enter stores the typed text", "14", Close::Enter, "14", true},
    {"Tab stores the typed text", "9", Close::Tab, "9", true},
    {"Escape stores the typed text as well", "16", Close::Escape, "16", true},
    {"Enter with nothing typed", "", Close::Enter, "10", false},
    {"the same text typed again", "10", Close::Enter, "10", false},
    {"typing, deleting and typing again", "1\b72", Close::Enter, "72", true},
    {"everything deleted", "\b", Close::Enter, "", true},
    {"the focus moves to the host", "11", Close::FocusToHost, "11", true},
    {"the focus moves with nothing typed", "", Close::FocusToHost, "10", false},
    {"a click outside, the toolbar holding the capture", "12", Close::ClickOutsideCaptured, "12", true},
    {"a click outside, after the pointer rested on the editor", "17", Close::ClickOutsideFree, "17", true},
    {"a press on another command of the toolbar", "18", Close::PressOtherCommand, "18", true},
    {"a press on another field's arrow", "20", Close::PressOtherArrow, "20", true},
};

TEST_F(Editor, ClosingStoresTheTextAndReportsAChange) {
    for (const CloseCase& c : kCloses) {
        SCOPED_TRACE(c.name);
        NextCase();
        PressAt("FontSize", 12, 10);
        ReleaseAt("FontSize", 12, 10);
        ASSERT_TRUE(EditorOpen());
        HWND ed = Ed().Handle();
        Type(ed, c.typed);
        switch (c.how) {
            case Close::Enter: Key(ed, VK_RETURN); break;
            case Close::Tab: Key(ed, VK_TAB); break;
            case Close::Escape: Key(ed, VK_ESCAPE); break;
            case Close::FocusToHost:
                host->Text->SetFocus();
                Settle();
                break;
            case Close::ClickOutsideCaptured:
            case Close::ClickOutsideFree: {
                HWND bar = Formatting().Handle();
                if (c.how == Close::ClickOutsideCaptured) {
                    // The pointer comes back to the toolbar, which takes the capture and keeps
                    // it while its field is open, also when the pointer leaves it.
                    const Point bold = HitOf("Bold");
                    Move(bar, POINT{bold.x + 8, bold.y + 8});
                    ASSERT_EQ(GetCapture(), bar);
                } else {
                    // The pointer rested on the editor: the toolbar let the capture go.
                    ASSERT_EQ(GetCapture(), nullptr);
                }
                RECT hostText;
                GetWindowRect(host->Text->Handle(), &hostText);
                ClickOnScreen(POINT{(hostText.left + hostText.right) / 2, (hostText.top + hostText.bottom) / 2});
                break;
            }
            case Close::PressOtherCommand: {
                const Point bold = HitOf("Bold");
                Move(Formatting().Handle(), POINT{bold.x + 8, bold.y + 8});
                Press(Formatting().Handle(), POINT{bold.x + 8, bold.y + 8});
                Release(Formatting().Handle(), POINT{bold.x + 8, bold.y + 8});
                EXPECT_EQ(fired, std::vector<std::string>{"Bold"});
                break;
            }
            case Close::PressOtherArrow:
                PressAt("FontName", 105, 10);
                EXPECT_TRUE(List().Visible());
                EXPECT_EQ(List().ListCommand, &Cmd("FontName"));
                break;
        }
        EXPECT_FALSE(EditorOpen());
        EXPECT_EQ(Cmd("FontSize").Text, c.text);
        if (c.how != Close::PressOtherArrow) {
            EXPECT_EQ(Bar().EditCommand, nullptr);
            EXPECT_EQ(ToolbarProgram().EditOwner, nullptr);
        }
        EXPECT_EQ(GetParent(ed), Formatting().Handle());
        EXPECT_NE(GetFocus(), ed);
        if (c.changed) {
            ASSERT_EQ(changes.size(), 1u) << Describe(changes);
            EXPECT_EQ(changes[0].sender, static_cast<void*>(tbm));
            EXPECT_EQ(changes[0].category, "Formatting");
            EXPECT_EQ(changes[0].command, "FontSize");
            EXPECT_EQ(changes[0].oldText, "10");
            EXPECT_EQ(changes[0].newText, c.text);
        } else {
            EXPECT_TRUE(changes.empty()) << Describe(changes);
        }
    }
}

TEST_F(Editor, ClosingGivesTheFocusBackToTheHost) {
    PressAt("FontSize", 12, 10);
    ASSERT_TRUE(EditorOpen());
    Key(Ed().Handle(), VK_RETURN);
    EXPECT_EQ(GetFocus(), host->Text->Handle());
}

TEST_F(Editor, APressOverTheOpenEditorReachesIt) {
    HWND bar = Formatting().Handle();
    PressAt("FontSize", 12, 10);
    ASSERT_TRUE(EditorOpen());
    ASSERT_EQ(Ed().SelLength(), 2);
    ASSERT_EQ(GetCapture(), bar);
    // The toolbar has the capture, so the press comes to it and is passed on to the editor,
    // which puts the caret where it was pressed.
    const RECT r = EditorBounds();
    const POINT inside{r.right - 2, (r.top + r.bottom) / 2};
    Press(bar, inside);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(Ed().SelLength(), 0);
    EXPECT_EQ(GetFocus(), Ed().Handle());
    POINT edPoint = ToScreen(bar, inside);
    ScreenToClient(Ed().Handle(), &edPoint);
    SendMessageA(GetCapture() ? GetCapture() : Ed().Handle(), WM_LBUTTONUP, 0, At(edPoint));
    Settle();
    EXPECT_TRUE(EditorOpen());
    EXPECT_TRUE(changes.empty()) << Describe(changes);
}

TEST_F(Editor, PointerMovesOverTheEditorStopHotTracking) {
    HWND bar = Formatting().Handle();
    PressAt("FontSize", 12, 10);
    ASSERT_TRUE(EditorOpen());
    const RECT r = EditorBounds();
    Move(bar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    // The move went on to the editor: the field keeps its command hot and the toolbar gives
    // the capture up (the editor takes the pointer's input from here).
    EXPECT_EQ(Bar().HotCommand, &Cmd("FontSize"));
    EXPECT_NE(GetCapture(), bar);
    EXPECT_TRUE(EditorOpen());
}

TEST_F(Editor, OneFieldAtATimeInTheProgram) {
    // An editor opened directly on another toolbar's field closes the first one, storing it.
    PressAt("FontSize", 12, 10);
    ASSERT_TRUE(EditorOpen());
    Type(Ed().Handle(), "22");
    TfrmTB& other = *WindowOf(*tbm, "Test 2");
    other.ApplyBounds(kToolbarLeft, kToolbarTop + 200, other.Width(), other.Height());
    other.Show();
    tbToolbar& t2 = *other.Toolbar();
    tbCommand& fontName = CommandOf(t2, "FontName");
    fontName.ReadOnly = false;
    t2.HitPoint = HitOf(other, fontName);
    OpenEditor(other, fontName, nullptr);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(Cmd("FontSize").Text, "22");
    EXPECT_TRUE(EditorVisible(t2));
    EXPECT_EQ(ToolbarProgram().EditOwner, &t2);
    CloseEditor(t2);
    EXPECT_EQ(ToolbarProgram().EditOwner, nullptr);
    ASSERT_EQ(changes.size(), 1u) << Describe(changes);
    EXPECT_EQ(changes[0].newText, "22");
}

TEST_F(Editor, OpensOnlyOncePerToolbar) {
    PressAt("FontSize", 12, 10);
    ASSERT_TRUE(EditorOpen());
    Type(Ed().Handle(), "13");
    // A second opening while the field is open changes nothing, the typed text included.
    OpenEditor(Formatting(), Cmd("FontSize"), nullptr);
    EXPECT_EQ(Ed().Text(), "13");
    OpenDropDown(Bar(), nullptr);
    EXPECT_FALSE(List().Visible());
    EXPECT_TRUE(asked.empty());
}

TEST_F(Editor, ReadOnlyAndDisabledFieldsNeverOpenAnEditor) {
    struct Case {
        const char* name;
        const char* command;
        bool enabled;
    } cases[] = {{"read-only", "FontName", true}, {"disabled", "FontSize", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        tbm->SetCommandEnabled(c.command, c.enabled);
        Bar().HitPoint = HitOf(c.command);
        OpenEditor(Formatting(), Cmd(c.command), nullptr);
        EXPECT_FALSE(EditorOpen());
        EXPECT_EQ(Bar().EditCommand, nullptr);
    }
}

TEST_F(Editor, OnADockedToolbarItLiesInTheDockArea) {
    TToolbarDockArea* area = host->Dock;
    const Point hit = DockFormattingAt("FontSize");
    ASSERT_TRUE(Bar().Docked);
    tbCommand& size = Cmd("FontSize");
    const Rect& dock = Bar().DockRect;
    Bar().HitPoint = hit;
    OpenEditor(Formatting(), size, area);
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(GetParent(Ed().Handle()), area->Handle());
    const RECT expected{dock.left + hit.x + 2, dock.top + hit.y + 4, dock.left + hit.x + 23, dock.top + hit.y + 19};
    EXPECT_TRUE(SameRect(EditorBounds(), expected)) << Describe(EditorBounds()) << " expected " << Describe(expected);
    Type(Ed().Handle(), "30");
    Key(Ed().Handle(), VK_RETURN);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(GetParent(Ed().Handle()), Formatting().Handle());
    EXPECT_EQ(size.Text, "30");
    EXPECT_EQ(changes.size(), 1u) << Describe(changes);
}

TEST_F(Editor, TheHostGoingAwayWithTheEditorOpen) {
    PressAt("FontSize", 12, 10);
    ASSERT_TRUE(EditorOpen());
    Type(Ed().Handle(), "15");
    host.reset();
    Settle();
    // The text is stored, but the host hears nothing from a toolbar on its way out.
    EXPECT_TRUE(changes.empty()) << Describe(changes);
    // The windows went with their manager; nothing is left pointing at them.
    EXPECT_EQ(ToolbarProgram().EditOwner, nullptr);
    if (TfrmDD* list = DropDownWindow()) {
        EXPECT_EQ(list->ListToolbar, nullptr);
    }
}

}  // namespace
}  // namespace kestrel::test
