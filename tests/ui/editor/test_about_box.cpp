// The about box: its parts, its memory figures, the ways it is closed, and when the editor
// shows it (once after start, and for every command of the help menu).
#include "demo/editor_values.h"
#include "editor_fixture.h"

namespace kestrel::test {
namespace {

// Tests one about box three ways: by reading its parts and captions, by running it modally, and by
// letting the editor bring it up. The fixture makes the box beside the editor but does not join
// them; a test that wants the editor to show it sets the editor's AboutBox itself. ShowModal holds
// the test until the box closes, so an AboutBoxCloser has to exist beforehand: its timer ticks
// inside the modal loop, closes the box, and leaves one sighting per showing for the test to
// count.
class AboutBoxTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        box = std::make_unique<demo::TAboutBox>(nullptr);
        box->FinishCreate();
    }
    void TearDown() override {
        // The editor outlives the box here and holds a bare pointer to it, so the pointer is
        // cleared first. The editor is null if the base setup stopped at its assertion.
        if (editor) editor->AboutBox = nullptr;
        box.reset();
        EditorTest::TearDown();
    }

    std::unique_ptr<demo::TAboutBox> box;
};

TEST_F(AboutBoxTest, HasItsPartsWhereTheyBelong) {
    EXPECT_EQ(box->Caption(), "Pellacore Kestrel SDK Demo");
    EXPECT_EQ(box->ClientWidth(), 329);
    EXPECT_EQ(box->ClientHeight(), 213);
    EXPECT_FALSE(IsWindowVisible(box->Handle())) << "made hidden";
    EXPECT_EQ(box->GetFont().Name, "MS Sans Serif");

    const struct {
        platform::Control* part;
        int left, top;
    } places[] = {{box->Image1, 0, 0},    {box->Label2, 27, 93},   {box->Label5, 27, 117}, {box->Bevel1, 24, 146},
                  {box->Label3, 27, 157}, {box->PhysMem, 126, 157}, {box->Label4, 27, 179}, {box->FreeRes, 126, 179},
                  {box->OKButton, 226, 172}};
    for (const auto& p : places) {
        EXPECT_EQ(p.part->Bounds().left, p.left) << p.part->Name;
        EXPECT_EQ(p.part->Bounds().top, p.top) << p.part->Name;
    }
    EXPECT_EQ(box->Image1->Width(), 329);
    EXPECT_EQ(box->Image1->Height(), 85);
    EXPECT_NE(box->Image1->Picture(), nullptr) << "the banner";
    // The line and the OK button end at the same right edge: 24 + 277 and 226 + 75 are both 301.
    EXPECT_EQ(box->Bevel1->Width(), 277);
    EXPECT_EQ(box->OKButton->Width(), 75);
    EXPECT_EQ(box->OKButton->Height(), 25);
    EXPECT_EQ(box->OKButton->Caption(), "OK");
    // OK is both the default and the cancel button, which is why Enter and Escape alike end at it.
    EXPECT_TRUE(box->OKButton->Default());
    EXPECT_TRUE(box->OKButton->Cancel);
    EXPECT_EQ(box->Label3->Caption(), "Physical Memory");
    EXPECT_EQ(box->Label4->Caption(), "Memory in Use:");
    EXPECT_FALSE(box->Label2->Caption().empty());
    EXPECT_FALSE(box->Label5->Caption().empty());

    // White and silver text on black.
    const struct {
        platform::Label* label;
        COLORREF text;
    } colours[] = {{box->Label2, RGB(192, 192, 192)}, {box->Label5, RGB(255, 255, 255)},
                   {box->Label3, RGB(255, 255, 255)}, {box->PhysMem, RGB(255, 255, 255)},
                   {box->Label4, RGB(255, 255, 255)}, {box->FreeRes, RGB(255, 255, 255)}};
    for (const auto& c : colours) {
        EXPECT_EQ(c.label->TextColor(), c.text) << c.label->Name;
        EXPECT_EQ(c.label->Color(), RGB(0, 0, 0)) << c.label->Name;
    }
    Rendering label(box->Label3->Handle());
    // The corner pixel shows the background; for the text only the presence of pure white is
    // asked, since the glyph shapes depend on the font.
    EXPECT_EQ(label.At(0, 0), RGB(0, 0, 0));
    EXPECT_GT(label.Count(RGB(255, 255, 255)), 0) << "its text is drawn in white";
}

TEST_F(AboutBoxTest, ShowsTheMachinesMemoryFigures) {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    const std::string separator = demo::UserThousandSeparator();
    // Total physical memory stays put between the two readings, so it is compared exactly. The
    // load moves all the time, so further down only its form and range are checked.
    EXPECT_EQ(box->PhysMem->Caption(), demo::KilobytesText(status.ullTotalPhys / 1024, separator));
    // "<digits with separators> KB"
    const std::string shown = box->PhysMem->Caption();
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), " KB");
    std::string digits;
    // Drops whatever characters the user's separator consists of, so one of several characters
    // works too.
    for (char ch : shown.substr(0, shown.size() - 3))
        if (separator.find(ch) == std::string::npos) digits += ch;
    EXPECT_EQ(digits, std::to_string(status.ullTotalPhys / 1024));

    const std::string load = box->FreeRes->Caption();
    // One digit plus " %" is the least that leaves std::stoi something to convert; on an empty
    // string it would throw.
    ASSERT_GE(load.size(), 3u);
    EXPECT_EQ(load.substr(load.size() - 2), " %");
    const int percent = std::stoi(load.substr(0, load.size() - 2));
    EXPECT_GE(percent, 0);
    EXPECT_LE(percent, 100);
}

TEST_F(AboutBoxTest, FormatsTheFiguresItIsGiven) {
    const std::string sep = demo::UserThousandSeparator();
    // Bytes go in and whole kilobytes come out: 65536 * 1024 bytes give 65536, grouped as 65 and
    // 536. 1023 bytes are less than one kilobyte and show no digit at all, just " KB". The last
    // two big sizes do not fit in 32 bits, hence the 64-bit field.
    const struct {
        uint64_t bytes;
        int load;
        std::string physical, inUse;
    } cases[] = {
        {65536ull * 1024, 42, "65" + sep + "536 KB", "42 %"},
        {512ull * 1024, 0, "512 KB", "0 %"},
        {4ull * 1024 * 1024 * 1024, 100, "4" + sep + "194" + sep + "304 KB", "100 %"},
        {64ull * 1024 * 1024 * 1024, 7, "67" + sep + "108" + sep + "864 KB", "7 %"},
        {1023, 1, " KB", "1 %"},
    };
    for (const auto& c : cases) {
        box->ShowMemory(c.bytes, c.load);
        EXPECT_EQ(box->PhysMem->Caption(), c.physical) << c.bytes << " bytes";
        EXPECT_EQ(box->FreeRes->Caption(), c.inUse) << c.load << " percent";
    }
}

TEST_F(AboutBoxTest, ClosesOnOkEnterEscapeAndItsCloseBox) {
    const struct {
        const char* name;
        AboutBoxCloser::Way way;
    } ways[] = {{"Enter", AboutBoxCloser::Way::Enter},
                {"Escape", AboutBoxCloser::Way::Escape},
                {"the OK button", AboutBoxCloser::Way::ClickOK},
                {"the close box", AboutBoxCloser::Way::CloseBox}};
    ShowWithoutActivating(*editor);
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        // A new closer for each way, so that its sightings start from none and its timer ends with
        // the turn.
        AboutBoxCloser closer(*box, w.way);
        const platform::DialogResult result = box->ShowModal();
        // Every way gives Cancel, Enter and a click on OK included; a caller cannot tell them
        // apart by the result.
        EXPECT_EQ(result, platform::DialogResult::Cancel);
        ASSERT_EQ(closer.Seen().size(), 1u);
        EXPECT_TRUE(closer.Seen()[0].okHadFocus) << "OK has the focus";
        EXPECT_FALSE(IsWindowVisible(box->Handle()));
        EXPECT_FALSE(box->Modal());
        EXPECT_TRUE(IsWindowEnabled(editor->Handle())) << "the editor is usable again";
    }
}

TEST_F(AboutBoxTest, HoldsTheEditorWhileShown) {
    ShowWithoutActivating(*editor);
    TfrmTB* menuBar = WindowOf(*tbm, "Menu Bar");
    ASSERT_NE(menuBar, nullptr);
    ShowWithoutActivating(*menuBar);
    editor->AboutBox = box.get();
    const struct {
        const char* name;
        HWND window;
        std::function<void()> meanwhile;
    } held[] = {
        {"the editor window", editor->Handle(), {}},
        {"its menu bar", menuBar->Handle(), {}},
        // Hidden when the box came up, shown while it is up (as floating toolbars come back
        // when the application is activated again).
        {"a toolbar shown while the box is up", menuBar->Handle(), [menuBar] { ShowWithoutActivating(*menuBar); }},
    };
    for (const auto& h : held) {
        // Hidden again so that the box comes up without it; the closer then runs the callback
        // before it notes whether the window is disabled.
        if (h.meanwhile) ShowWindow(menuBar->Handle(), SW_HIDE);
        AboutBoxCloser closer(*box, AboutBoxCloser::Way::Enter, h.window, h.meanwhile);
        // Returns only once the closer has closed the box, so the sighting is complete on the next
        // line.
        editor->tbmCommandSelected(tbm, "Help Menu", "HelpAbout", "&About...", false);
        ASSERT_EQ(closer.Seen().size(), 1u) << h.name;
        EXPECT_TRUE(closer.Seen()[0].watchedDisabled) << h.name << " took no input meanwhile";
        EXPECT_TRUE(IsWindowEnabled(h.window)) << h.name << " is usable again";
    }
    menuBar->Hide();
}

TEST_F(AboutBoxTest, EveryHelpMenuCommandShowsIt) {
    editor->AboutBox = box.get();
    // One closer serves all ten calls. Should a box come up before a tick has seen the previous
    // one gone, it is still counted, once the closer's 150 ms wait has passed.
    AboutBoxCloser closer(*box, AboutBoxCloser::Way::Escape);
    const char* const identifiers[] = {"HelpAbout", "Anything", "", "Bold", "Exit"};
    size_t shown = 0;
    for (const char* id : identifiers) {
        for (bool value : {false, true}) {
            // The identifiers are unrelated on purpose: with this category, neither the identifier
            // nor the value may change the outcome.
            editor->tbmCommandSelected(tbm, "Help Menu", id, "caption", value);
            EXPECT_EQ(closer.Seen().size(), ++shown) << "\"" << id << "\"";
        }
    }
    // Nothing else is done for them: "Bold" and "Exit" of the help menu leave the editor alone.
    EXPECT_FALSE(edit->SelAttributes().Bold);
    EXPECT_FALSE(editor->Closing());
}

TEST_F(AboutBoxTest, ShownOnceAThirdOfASecondAfterStart) {
    // The timer of the fixture's editor has been running since setup, so a new editor is made to
    // measure from a known start.
    editor.reset();
    const DWORD made = GetTickCount();
    editor = MakeEditor("", [this](demo::TMainForm& f) { f.AboutBox = box.get(); });
    // Both pointers still refer to the editor just destroyed and must be taken anew.
    tbm = editor->tbm;
    edit = editor->RichEdit1;
    EXPECT_EQ(editor->timerAbout->Interval(), 333u);
    AboutBoxCloser closer(*box, AboutBoxCloser::Way::Enter);
    // The timer's tick runs the box modally inside this pump, so the condition is next looked at
    // when the box has already closed.
    EXPECT_TRUE(PumpUntil([&] { return !closer.Seen().empty(); }, 3000));
    ASSERT_EQ(closer.Seen().size(), 1u);
    const DWORD after = closer.Seen()[0].at - made;
    // The lower bound lies under 333 because GetTickCount advances in steps of some 10 to 16 ms;
    // the upper one leaves room for making the editor and for the closer's 20 ms polling.
    EXPECT_GE(after, 300u);
    EXPECT_LE(after, 1000u);
    EXPECT_FALSE(editor->timerAbout->Enabled()) << "its first tick that finds the box stops it";
    // Long enough for three more intervals of 333 ms, had the timer kept running.
    PumpFor(1200);
    EXPECT_EQ(closer.Seen().size(), 1u) << "shown once only";
}

TEST_F(AboutBoxTest, TimerWaitsForTheBoxToExist) {
    AboutBoxCloser closer(*box, AboutBoxCloser::Way::Enter);
    // Covers at least two intervals, so the timer has found no box and must still be running
    // afterwards.
    PumpFor(800);  // ticks without a box do nothing
    EXPECT_TRUE(closer.Seen().empty());
    EXPECT_TRUE(editor->timerAbout->Running());
    editor->AboutBox = box.get();
    EXPECT_TRUE(PumpUntil([&] { return !closer.Seen().empty(); }, 1500));
    EXPECT_FALSE(editor->timerAbout->Running());
}

}  // namespace
}  // namespace kestrel::test
