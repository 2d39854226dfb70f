// The ruler: its ticks and line, the markers placed from the paragraph's indents, dragging them
// with the mouse, and the text's margins as the window changes size.
#include <functional>

#include "editor_fixture.h"

namespace kestrel::test {
namespace {

class RulerTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Document("The first paragraph of the text.\r\nThe second one.");
        Select(3, 0);
    }

    int RulerWidth() { return editor->Ruler->ClientWidth(); }
    static int LeftOf(platform::Label* marker) { return marker->Bounds().left; }

    // Sets the caret's paragraph's indents, then moves the caret there as the user would.
    void Indents(int first, int left, int right) {
        edit->SetFirstIndent(first);
        edit->SetLeftIndent(left);
        edit->SetRightIndent(right);
        Select(0, 0);
        Select(3, 0);
    }

    // A press at `pressX` on the marker, moves that bring its left edge to each of `lefts` (the
    // pointer's x is in the marker's own coordinates, which move with it), then the release
    // where the pointer is. `down` and `up` are the button's messages.
    void Drag(platform::Label* marker, int pressX, const std::vector<int>& lefts, UINT down = WM_LBUTTONDOWN,
              UINT up = WM_LBUTTONUP) {
        HWND h = marker->Handle();
        const int grab = marker->Width() / 2;
        SendMessageA(h, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(pressX, 4));
        EXPECT_TRUE(editor->MarkerDragging);
        EXPECT_EQ(editor->MarkerGrabX, grab);
        EXPECT_EQ(GetCapture(), h) << "the marker holds the mouse while dragged";
        for (int target : lefts) {
            const int x = target - LeftOf(marker) + grab;  // the pointer where the middle will be
            SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(x), 4));
            EXPECT_EQ(LeftOf(marker), target) << "the marker follows the pointer";
        }
        SendMessageA(h, up, 0, MAKELPARAM(grab, 4));
        EXPECT_FALSE(editor->MarkerDragging);
    }

    void ExpectIndents(int first, int left, int right, const std::string& name) {
        const platform::ParagraphAttributes p = edit->Paragraph();
        EXPECT_EQ(p.FirstIndent, first) << name;
        EXPECT_EQ(p.LeftIndent, left) << name;
        EXPECT_EQ(p.RightIndent, right) << name;
    }
    void ExpectMarkers(int first, int left, int right, const std::string& name) {
        EXPECT_EQ(LeftOf(editor->FirstInd), first) << name << ": first-line marker";
        EXPECT_EQ(LeftOf(editor->LeftInd), left) << name << ": left marker";
        EXPECT_EQ(LeftOf(editor->RightInd), right) << name << ": right marker";
    }
};

TEST_F(RulerTest, IsSetUpWithTicksLineAndMarkers) {
    std::string ticks;
    for (int i = 0; i < 100; ++i) ticks += "\t|";
    EXPECT_EQ(editor->Ruler->Caption(), ticks);
    EXPECT_EQ(editor->Ruler->Caption().size(), 200u);
    EXPECT_EQ(editor->Ruler->Height(), 26);
    EXPECT_EQ(editor->Ruler->GetAlign(), platform::Align::Top);
    EXPECT_EQ(editor->Ruler->BorderWidth(), 1);
    EXPECT_EQ(editor->Ruler->BevelInner(), platform::BevelKind::None);
    EXPECT_EQ(editor->Ruler->Alignment(), platform::TextAlignment::Left);

    const struct {
        platform::Label* marker;
        const char* glyph;
        int top, width, height;
    } markers[] = {{editor->FirstInd, "\xEA", 2, 10, 9}, {editor->LeftInd, "\xE9", 12, 10, 11}};
    for (const auto& m : markers) {
        EXPECT_EQ(m.marker->Caption(), m.glyph) << m.marker->Name;
        EXPECT_EQ(m.marker->GetFont().Name, "Wingdings") << m.marker->Name;
        EXPECT_FALSE(m.marker->AutoSize()) << m.marker->Name;
        EXPECT_EQ(m.marker->Bounds().top, m.top) << m.marker->Name;
        EXPECT_EQ(m.marker->Width(), m.width) << m.marker->Name;
        EXPECT_EQ(m.marker->Height(), m.height) << m.marker->Name;
    }
    EXPECT_EQ(editor->RightInd->Caption(), "\xF1");
    EXPECT_EQ(editor->RightInd->GetFont().Name, "Wingdings");
    EXPECT_TRUE(editor->RightInd->AutoSize());
    EXPECT_EQ(editor->RightInd->Bounds().top, 14);

    const RECT line = editor->RulerLine->Bounds();
    EXPECT_EQ(line.left, 4);
    EXPECT_EQ(line.top, 12);
    EXPECT_EQ(line.bottom - line.top, 2);
    EXPECT_EQ(line.right - line.left, RulerWidth() - 8);
}

TEST_F(RulerTest, MarkersShowTheParagraphsIndents) {
    const int w = RulerWidth();
    ASSERT_GT(w, 100);
    const struct {
        const char* name;
        int first, left, right;
        int firstAt, leftAt, rightAt;
    } cases[] = {
        {"all indents 0", 0, 0, 0, 2, 2, w - 14},
        {"first indent 36", 36, 0, 0, 50, 50, w - 14},
        {"hanging: first 36, the others at 18", 36, -18, 0, 50, 26, w - 14},
        {"left indent 72", 0, 72, 0, 2, 98, w - 14},
        {"first indent 1", 1, 0, 0, 3, 3, w - 14},
        {"first indent 2", 2, 0, 0, 5, 5, w - 14},
        {"right indent 12", 0, 0, 12, 2, 2, w - 30},
        {"right indent 1", 0, 0, 1, 2, 2, w - 15},
        {"all three", 18, 18, 6, 26, 50, w - 22},
        {"back to 0", 0, 0, 0, 2, 2, w - 14},
    };
    for (const auto& c : cases) {
        Indents(c.first, c.left, c.right);
        ExpectIndents(c.first, c.left, c.right, c.name);
        ExpectMarkers(c.firstAt, c.leftAt, c.rightAt, c.name);
    }
    // The other paragraph keeps its own indents and markers.
    Select(40, 0);
    ExpectMarkers(2, 2, w - 14, "the second paragraph");
}

TEST_F(RulerTest, DraggingAMarkerSetsItsIndent) {
    const int w = RulerWidth();
    const struct {
        const char* name;
        int first, left, right;            // the indents before
        platform::Label* marker;           // the dragged one
        int pressX;                        // where on the marker the press is
        std::vector<int> lefts;            // the marker's left edge after each move
        int firstAfter, leftAfter, rightAfter;
        int firstAt, leftAt, rightAt;      // the markers afterwards
    } cases[] = {
        // The other lines keep their place on the ruler.
        {"first-line marker to 36 points", 0, 0, 0, editor->FirstInd, 5, {20, 40, 50}, 36, -36, 0, 50, 2, w - 14},
        {"first-line marker back to 0", 36, -36, 0, editor->FirstInd, 5, {30, 2}, 0, 0, 0, 2, 2, w - 14},
        {"left marker to 18 points", 36, -36, 0, editor->LeftInd, 5, {26}, 36, -18, 0, 50, 26, w - 14},
        {"left marker under the first line", 36, -18, 0, editor->LeftInd, 5, {80, 50}, 36, 0, 0, 50, 50, w - 14},
        {"right marker 12 points in", 0, 0, 0, editor->RightInd, editor->RightInd->Width() / 2, {w - 30}, 0, 0, 12,
         2, 2, w - 30},
        {"right marker back out", 0, 0, 12, editor->RightInd, editor->RightInd->Width() / 2, {w - 50, w - 14}, 0, 0, 0,
         2, 2, w - 14},
        // Between two points: the nearest point, a half going to the even one.
        {"first-line marker 4 pixels in", 0, 0, 0, editor->FirstInd, 5, {6}, 3, -3, 0, 6, 2, w - 14},
        {"first-line marker 2 pixels in (1.5 points)", 0, 0, 0, editor->FirstInd, 5, {4}, 2, -2, 0, 5, 2, w - 14},
        {"first-line marker 6 pixels in (4.5 points)", 0, 0, 0, editor->FirstInd, 5, {8}, 4, -4, 0, 7, 2, w - 14},
        // A press off the middle: the marker jumps so that its middle is under the pointer.
        {"press near the right end of the marker", 0, 0, 0, editor->FirstInd, 9, {}, 3, -3, 0, 6, 2, w - 14},
        {"press at the left end of the marker", 36, -36, 0, editor->FirstInd, 0, {}, 32, -32, 0, 45, 2, w - 14},
        // A click in the middle changes nothing.
        {"click on the first-line marker", 36, -18, 6, editor->FirstInd, 5, {}, 36, -18, 6, 50, 26, w - 22},
        {"click on the left marker", 36, -18, 6, editor->LeftInd, 5, {}, 36, -18, 6, 50, 26, w - 22},
        {"click on the right marker", 36, -18, 6, editor->RightInd, editor->RightInd->Width() / 2, {}, 36, -18, 6, 50,
         26, w - 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Indents(c.first, c.left, c.right);
        Drag(c.marker, c.pressX, c.lefts);
        ExpectIndents(c.firstAfter, c.leftAfter, c.rightAfter, c.name);
        ExpectMarkers(c.firstAt, c.leftAt, c.rightAt, c.name);
        // Only the caret's paragraph.
        Select(40, 0);
        ExpectIndents(0, 0, 0, std::string(c.name) + ", the other paragraph");
        Select(3, 0);
    }
}

TEST_F(RulerTest, AnyButtonDragsAMarker) {
    Drag(editor->FirstInd, 5, {50}, WM_RBUTTONDOWN, WM_RBUTTONUP);
    ExpectIndents(36, -36, 0, "right button");
    Drag(editor->FirstInd, 5, {2}, WM_MBUTTONDOWN, WM_MBUTTONUP);
    ExpectIndents(0, 0, 0, "middle button");
}

TEST_F(RulerTest, MovesWithoutAPressDoNothing) {
    Indents(36, 0, 0);
    for (int x : {0, 30, -20}) {
        SendMessageA(editor->FirstInd->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(x), 4));
        EXPECT_EQ(LeftOf(editor->FirstInd), 50) << "move to " << x;
    }
}

// A drag that loses the mouse (Alt+Tab, a dialog taking the capture) ends there: the marker goes
// back to the indent, which stays, and later moves without a press do not drag it.
TEST_F(RulerTest, ADragThatLosesTheMouseEndsAndChangesNothing) {
    const struct {
        const char* name;
        std::function<void()> loseIt;
    } cases[] = {
        {"CaptureReleased", [] { ReleaseCapture(); }},
        {"CaptureTakenByAnotherWindow", [this] { SetCapture(editor->RichEdit1->Handle()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Indents(36, 0, 0);
        platform::Label* marker = editor->FirstInd;
        HWND h = marker->Handle();
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 4));
        SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 4));
        ASSERT_TRUE(editor->MarkerDragging);
        ASSERT_NE(LeftOf(marker), 50);
        c.loseIt();
        EXPECT_FALSE(editor->MarkerDragging);
        EXPECT_EQ(LeftOf(marker), 50) << "the marker shows the indent again";
        for (int x : {0, 60}) {
            SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(x), 4));
            EXPECT_EQ(LeftOf(marker), 50) << "a hover dragged it to " << x;
        }
        ExpectIndents(36, 0, 0, c.name);
        ReleaseCapture();
    }
}

// The format rectangle as the control reports it, as distances from the client edges.
struct Margins {
    int left, top, right, bottom;
};
Margins MarginsOf(platform::RichEdit& edit) {
    const RECT r = edit.FormatRect();
    return {r.left, r.top, edit.ClientWidth() - r.right, edit.ClientHeight() - r.bottom};
}
std::string Describe(const Margins& m) {
    return std::to_string(m.left) + "," + std::to_string(m.top) + "," + std::to_string(m.right) + "," +
           std::to_string(m.bottom);
}
bool operator==(const Margins& a, const Margins& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(RulerTest, ResizingKeepsTheRightMarkerAndTheTextMargins) {
    Indents(0, 0, 12);
    // What the control reports for the rectangle 6 pixels in from either side.
    edit->SetFormatRect(RECT{6, 0, edit->ClientWidth() - 6, edit->ClientHeight()});
    const Margins inset = MarginsOf(*edit);
    editor->InsetEditRect();
    ASSERT_EQ(MarginsOf(*edit), inset) << Describe(MarginsOf(*edit));
    POINTL firstChar{};
    SendMessageA(edit->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&firstChar), 0);

    const struct {
        const char* name;
        int width, height;
    } sizes[] = {{"wider", 640, 400}, {"narrower", 380, 300}, {"much wider", 900, 500}, {"back", 457, 339}};
    for (const auto& s : sizes) {
        const RECT b = editor->Bounds();
        editor->SetBounds(b.left, b.top, s.width, s.height);
        const int w = RulerWidth();
        EXPECT_EQ(editor->Ruler->Width(), editor->Panel1->ClientWidth()) << s.name;
        EXPECT_EQ(LeftOf(editor->RightInd), w - 30) << s.name;
        EXPECT_EQ(LeftOf(editor->FirstInd), 2) << s.name;
        EXPECT_EQ(editor->RulerLine->Width(), w - 8) << s.name;
        EXPECT_EQ(MarginsOf(*edit), inset) << s.name << ": " << Describe(MarginsOf(*edit));
        POINTL now{};
        SendMessageA(edit->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&now), 0);
        EXPECT_EQ(now.x, firstChar.x) << s.name << ": the text starts at the margin";
    }
}

// The text area can change size without the window (a dock area beside it growing).
TEST_F(RulerTest, TheTextKeepsItsMarginsWhenOnlyItsAreaChanges) {
    edit->SetFormatRect(RECT{6, 0, edit->ClientWidth() - 6, edit->ClientHeight()});
    const Margins inset = MarginsOf(*edit);
    const RECT b = edit->Bounds();
    for (int shrink : {20, 60, 0}) {
        edit->SetBounds(b.left, b.top, (b.right - b.left) - shrink, (b.bottom - b.top) - shrink);
        EXPECT_EQ(MarginsOf(*edit), inset) << "smaller by " << shrink << ": " << Describe(MarginsOf(*edit));
    }
}

}  // namespace
}  // namespace kestrel::test
