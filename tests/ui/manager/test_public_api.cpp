// What a host program sees of the framework: its lifetime object, commands and toolbars made in
// code, the typed command events and the errors reported to it.
#include <stdexcept>

#include "framework/library.h"
#include "manager_fixture.h"
#include "model/repaint_geometry.h"
#include "model/shortcut.h"
#include "model/win/gdi_canvas.h"
#include "toolbar/painting.h"

namespace kestrel::test {
namespace {

// Drives the toolbar manager through the calls and callbacks a host program would use, then checks
// return values, window sizes, fired events and reported errors. Apart from the library lifetime
// test, the tests build a real editor or form, and its manager's error handler appends to one
// shared list. Commands and toolbars are added by identifier first; synthetic mouse messages or
// direct calls then run them. Error handlers have to be in place before a form finishes creating,
// because loading can already report.
class PublicApiTest : public ManagerTest {
protected:
    // Clicks the first command with this identifier on a floating toolbar's window, as a hand
    // does; false when the command is not laid out on it.
    static bool ClickCommand(TfrmTB& window, const std::string& identifier) {
        // The loops run on after a match, so the null check on `command` is what keeps the first
        // one when an identifier occurs twice.
        tbCommand* command = nullptr;
        if (window.Toolbar()->Groups)
            for (const auto& g : *window.Toolbar()->Groups)
                for (tbCommand* c : g->Items)
                    if (!command && c->Command == identifier) command = c;
        if (!command) return false;
        GdiTextMeasurer canvas(window.CanvasDC());
        const std::vector<Rect> cells = CommandRects(*window.Toolbar(), command, canvas);
        if (cells.empty()) return false;
        // The middle of the first cell: edges 10 and 50 give 30. `p` stays in client coordinates
        // for the mouse messages, while its copy becomes screen coordinates for the cursor.
        const POINT p{(cells[0].left + cells[0].right) / 2, (cells[0].top + cells[0].bottom) / 2};
        POINT screen = p;
        ClientToScreen(window.Handle(), &screen);
        // The real cursor goes there before the messages, since hot tracking asks the system which
        // window lies under it.
        SetCursorPos(screen.x, screen.y);
        const LPARAM at = MAKELPARAM(p.x, p.y);
        // SendMessageA returns only when the window has handled the message, so move, press and
        // release arrive in this order with nothing posted between them.
        SendMessageA(window.Handle(), WM_MOUSEMOVE, 0, at);
        SendMessageA(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(window.Handle(), WM_LBUTTONUP, 0, at);
        PumpFor(30);
        // Parks the cursor away from the toolbar, so that hovering left over from this click
        // cannot affect the next one.
        SetCursorPos(1270, 1010);
        PumpFor(30);
        return true;
    }

    // An editor whose manager reports its errors into `reported`.
    std::unique_ptr<demo::TMainForm> MakeReportingEditor(const std::string& autoSave = "") {
        // The handler goes in through the setup callback and not after the return: an unreadable
        // arrangement is reported while the editor is still being made, and a later assignment
        // would miss it.
        return MakeEditor(autoSave, [this](demo::TMainForm& f) {
            f.tbm->OnError = [this](const FrameworkError& e) { reported.push_back(e); };
        });
    }

    // Grows across all editors and forms of one test. A test that wants a count per call has to
    // clear it itself.
    std::vector<FrameworkError> reported;
};

// Caption and hint share their text, ampersand included: "&Hello" gives the hint "&Hello hint".
// The shortcut keeps its default unless the caller sets it.
CommandSpec Spec(const std::string& id, const std::string& caption, CommandKind kind = CommandKind::Button) {
    CommandSpec spec;
    spec.Command = id;
    spec.Caption = caption;
    spec.Hint = caption + " hint";
    spec.Kind = kind;
    return spec;
}

// The outer list holds groups and the inner ones command identifiers: {{"Hello"}, {"Bye"}} makes
// two groups, {{"Hello", "Bye"}} a single group of two.
ToolbarSpec Bar(const std::string& name, std::vector<std::vector<std::string>> groups) {
    ToolbarSpec spec;
    spec.Name = name;
    spec.Groups = std::move(groups);
    spec.Left = 300;
    spec.Top = 300;
    return spec;
}

TEST_F(PublicApiTest, LibraryHoldsTheProgramWideResourcesForItsLifetime) {
    // The library can exist only once at a time, so one left alive by the fixture would make the
    // construction below throw.
    ASSERT_FALSE(Library::Alive());
    {
        Library lib(GetModuleHandleA(nullptr));
        EXPECT_TRUE(Library::Alive());
        EXPECT_NE(Drawing().ChevronRightGlyph.get(), nullptr);  // from this program's resources
        EXPECT_NE(Drawing().CheckGlyph.get(), nullptr);
        EXPECT_THROW(Library second(GetModuleHandleA(nullptr)), std::logic_error);
        EXPECT_TRUE(Library::Alive());  // the refused second one took nothing down
        // Leaves a form in the program-wide slot on purpose: the library's destructor must clear
        // it at the end of this scope, along with the glyphs.
        ManagerProgram().CustomiseDialog = std::make_unique<platform::Form>(nullptr);
    }
    EXPECT_FALSE(Library::Alive());
    EXPECT_EQ(ManagerProgram().CustomiseDialog, nullptr);
    EXPECT_EQ(Drawing().ChevronRightGlyph.get(), nullptr);
    EXPECT_EQ(Drawing().CheckGlyph.get(), nullptr);
}

TEST_F(PublicApiTest, CommandAddedInCodeAppearsOnItsToolbarAndFiresEveryAttachedHandler) {
    auto form = MakeReportingEditor();
    TToolbarManager& tbm = *form->tbm;
    ASSERT_NE(tbm.AddCommand("Code", Spec("Hello", "&Hello")), nullptr);
    ASSERT_NE(tbm.AddCommand("Code", Spec("Bye", "Bye")), nullptr);
    ASSERT_NE(tbm.AddToolbar(Bar("Code bar", {{"Hello"}, {"Bye"}})), nullptr);
    TfrmTB* window = WindowOf(tbm, "Code bar");
    ASSERT_NE(window, nullptr) << "the windows exist: the new toolbar gets one at once";
    EXPECT_TRUE(IsWindowVisible(window->Handle()));

    std::vector<CommandEvent> first, second, any;
    // Only this registration's handle is kept, because it is the one detached later while the
    // other handler for the same command stays.
    const CommandListener one = tbm.OnCommand("Hello", [&](const CommandEvent& e) { first.push_back(e); });
    tbm.OnCommand("Hello", [&](const CommandEvent& e) { second.push_back(e); });
    tbm.OnCommand("", [&](const CommandEvent& e) { any.push_back(e); });
    std::vector<std::string> selected;
    tbm.OnCommandSelected = [&](void*, const std::string&, const std::string& command, const std::string&, bool) {
        selected.push_back(command);
    };

    ASSERT_TRUE(ClickCommand(*window, "Hello"));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Command, "Hello");
    EXPECT_EQ(first[0].Category, "Code");
    EXPECT_EQ(first[0].Caption, "&Hello");
    EXPECT_EQ(first[0].Source, CommandSource::Click);
    // Equal addresses show that the event refers to the manager itself; the event was copied into
    // the vector, yet its manager was not.
    EXPECT_EQ(&first[0].Manager, &tbm);
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(selected, std::vector<std::string>{"Hello"}) << "the untyped event still fires";

    EXPECT_TRUE(tbm.Detach(one));
    // The first call used the handle up, so detaching again finds nothing and returns false
    // without reporting an error.
    EXPECT_FALSE(tbm.Detach(one));
    ASSERT_TRUE(ClickCommand(*window, "Hello"));
    ASSERT_TRUE(ClickCommand(*window, "Bye"));
    EXPECT_EQ(first.size(), 1u) << "a detached handler runs no more";
    EXPECT_EQ(second.size(), 2u);
    // This handler hears both commands: two clicks on Hello and one on Bye make three events, with
    // Bye last at index 2.
    ASSERT_EQ(any.size(), 3u);
    EXPECT_EQ(any[2].Command, "Bye");
    EXPECT_TRUE(reported.empty());
}

TEST_F(PublicApiTest, ChangesInCodeLayTheToolbarOutAgain) {
    auto form = MakeReportingEditor();
    TToolbarManager& tbm = *form->tbm;
    tbm.AddCommand("Code", Spec("Hello", "Hi"));
    tbm.AddCommand("Code", Spec("Bye", "Bye"));
    tbm.AddToolbar(Bar("Code bar", {{"Hello"}}));
    TfrmTB* window = WindowOf(tbm, "Code bar");
    ASSERT_NE(window, nullptr);
    const int narrow = window->Width();
    // The width is read straight after the call with no message pumping between, so the new layout
    // must be done by the time it returns.
    EXPECT_TRUE(tbm.SetCommandCaption("Hello", "A much longer caption than before"));
    const int wide = window->Width();
    const int high = window->Height();
    EXPECT_GT(wide, narrow);
    EXPECT_TRUE(tbm.SetToolbarGroups("Code bar", {{"Hello", "Bye"}}));
    // Compares areas because the second command may make the window wider or add a row; either way
    // the product grows.
    EXPECT_GT(window->Width() * window->Height(), wide * high) << "room for the second command";
    EXPECT_TRUE(tbm.SetCommandShortcut("Hello", "Ctrl+Shift+H"));
    // The parsed text is the modifier flags combined with the key's character code. The cast is
    // needed because combining them promotes the value to int.
    EXPECT_EQ(tbm.FindCommand("Hello")->Shortcut, static_cast<uint16_t>(kShortcutCtrl | kShortcutShift | 'H'));
    EXPECT_TRUE(tbm.RemoveCommand("Bye"));
    EXPECT_EQ(tbm.FindCommand("Bye"), nullptr);
    EXPECT_EQ(window->Width() * window->Height(), wide * high) << "the removed command left the toolbar";
    EXPECT_TRUE(tbm.RemoveToolbar("Code bar"));
    EXPECT_EQ(tbm.Toolbars.Find("Code bar"), nullptr);
    // Hello was never removed by itself, so its absence afterwards shows that a category takes its
    // commands with it.
    EXPECT_TRUE(tbm.RemoveCategory("Code"));
    EXPECT_EQ(tbm.FindCommand("Hello"), nullptr);
    EXPECT_TRUE(reported.empty());
}

TEST_F(PublicApiTest, OneToggleRuleForTheProgramAndThePointer) {
    auto form = MakeReportingEditor();
    TToolbarManager& tbm = *form->tbm;
    tbm.AddCommand("Code", Spec("Wrap", "Wrap", CommandKind::Toggle));
    tbm.AddToolbar(Bar("Code bar", {{"Wrap"}}));
    std::vector<CommandEvent> events;
    tbm.OnCommand("Wrap", [&](const CommandEvent& e) { events.push_back(e); });
    // The toggle starts up. Running it from code puts it down, and the click then raises it again,
    // so both routes flip the same state and differ only in the event's source.
    ASSERT_TRUE(tbm.ExecuteCommand("Wrap"));
    ASSERT_TRUE(ClickCommand(*WindowOf(tbm, "Code bar"), "Wrap"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Source, CommandSource::Program);
    EXPECT_TRUE(events[0].Down);
    EXPECT_EQ(events[1].Source, CommandSource::Click);
    EXPECT_FALSE(events[1].Down);
    EXPECT_FALSE(tbm.FindCommand("Wrap")->Down);
}

TEST_F(PublicApiTest, UnknownNamesAreReportedAndChangeNothing) {
    auto form = MakeReportingEditor();
    TToolbarManager& tbm = *form->tbm;
    RecordingTrace trace;
    ScopedTraceSink traceGuard{trace};
    const size_t toolbars = tbm.Toolbars.Count();
    struct Case {
        const char* what;
        std::function<bool()> call;
        ErrorKind kind;
        std::string subject;
    };
    // Each call is wrapped to return a bool, with pointer results compared to null, so that one
    // loop can check them all for failure.
    const std::vector<Case> cases = {
        {"SetCommandDown", [&] { return tbm.SetCommandDown("NoSuch", true); }, ErrorKind::UnknownCommand, "NoSuch"},
        {"SetCommandText", [&] { return tbm.SetCommandText("NoSuch", "x"); }, ErrorKind::UnknownCommand, "NoSuch"},
        {"ExecuteCommand", [&] { return tbm.ExecuteCommand("NoSuch"); }, ErrorKind::UnknownCommand, "NoSuch"},
        {"RemoveCommand", [&] { return tbm.RemoveCommand("NoSuch"); }, ErrorKind::UnknownCommand, "NoSuch"},
        {"AddToolbar", [&] { return tbm.AddToolbar(Bar("Bad", {{"NoSuch"}})) != nullptr; }, ErrorKind::UnknownCommand,
         "NoSuch"},
        {"SetToolbarGroups", [&] { return tbm.SetToolbarGroups("Nowhere", {}); }, ErrorKind::UnknownToolbar, "Nowhere"},
        {"RemoveToolbar", [&] { return tbm.RemoveToolbar("Nowhere"); }, ErrorKind::UnknownToolbar, "Nowhere"},
        {"AddCommand shortcut", [&] {
             // Category and identifier are acceptable here and only the shortcut text cannot be
             // parsed. The error's subject is still the command's identifier, not the shortcut.
             CommandSpec s = Spec("Brand new", "Brand new");
             s.Shortcut = "Ctrl+Nothing";
             return tbm.AddCommand("Code", s) != nullptr;
         }, ErrorKind::InvalidArgument, "Brand new"},
    };
    for (const Case& c : cases) {
        // Both logs are emptied before each call, so the checks for exactly one entry apply to
        // that call alone.
        reported.clear();
        trace.lines.clear();
        EXPECT_FALSE(c.call()) << c.what;
        ASSERT_EQ(reported.size(), 1u) << c.what;
        EXPECT_EQ(reported[0].Kind, c.kind) << c.what;
        EXPECT_EQ(reported[0].Subject, c.subject) << c.what;
        ASSERT_EQ(trace.lines.size(), 1u) << c.what;
        EXPECT_EQ(trace.lines[0], "Error: " + reported[0].Message) << c.what;
    }
    // A toolbar naming an unknown command must be refused whole: had "Bad" been added without its
    // command, the count would be one higher.
    EXPECT_EQ(tbm.Toolbars.Count(), toolbars);
    EXPECT_EQ(tbm.FindCommand("Brand new"), nullptr);
    EXPECT_TRUE(messages.shown.empty()) << "no message box for what the host took";
}

TEST_F(PublicApiTest, MissingCommandDataIsReportedAtFinishCreate) {
    TestForm form;
    form.Name = "NoSuchForm";
    auto& tbm = form.Create<TToolbarManager>();
    tbm.Name = "tbm";
    // Set before FinishCreate, which looks for the command data and raises the error. The names
    // also have to be set by then, as they form the key: form name, underscore, manager name.
    tbm.OnError = [this](const FrameworkError& e) { reported.push_back(e); };
    form.FinishCreate();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Kind, ErrorKind::MissingCommandData);
    EXPECT_EQ(reported[0].Subject, "NoSuchForm_tbm");
    EXPECT_FALSE(tbm.CommandDataFound());
    EXPECT_TRUE(messages.shown.empty());

    auto editor = MakeReportingEditor();
    EXPECT_TRUE(editor->tbm->CommandDataFound());
    // Still the one error from the form above, since the list was not cleared; a second entry
    // would have come from the editor.
    EXPECT_EQ(reported.size(), 1u) << "the editor's data is there";
}

TEST_F(PublicApiTest, ResetArrangementBringsTheDataToolbarsBack) {
    auto form = MakeReportingEditor();
    TToolbarManager& tbm = *form->tbm;
    const auto before = Records(tbm);
    tbm.HideToolbar("File");
    tbm.DockToolbar("Formatting", tbm.FindDockArea(1));
    ASSERT_TRUE(tbm.RemoveToolbar("Test 2"));
    // Guards the test itself: without a real difference from the starting records, the reset below
    // would prove nothing.
    ASSERT_NE(Records(tbm), before);
    tbm.ResetArrangement();
    ASSERT_NE(tbm.Toolbars.Find("Test 2"), nullptr);
    EXPECT_NE(WindowOf(tbm, "Test 2"), nullptr);
    EXPECT_FALSE(tbm.Toolbars.Find("Formatting")->Docked);
    TfrmTB* file = WindowOf(tbm, "File");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(IsWindowVisible(file->Handle()));
}

TEST_F(PublicApiTest, ToolbarsTheSavedArrangementLacksAppearWithTheirDefaults) {
    const std::string saved = temp.File("saved.tb");
    {
        auto form = MakeReportingEditor();
        // The saved file therefore knows nothing of "File", and finding that toolbar in the second
        // editor means it came from the program's own data.
        ASSERT_TRUE(form->tbm->RemoveToolbar("File"));  // as if saved before the program had it
        form->tbm->HideToolbar("Formatting");
        form->tbm->Toolbars.SaveToFile(saved);
    }
    auto form = MakeReportingEditor(saved);
    ASSERT_NE(form->tbm->Toolbars.Find("File"), nullptr);
    TfrmTB* file = WindowOf(*form->tbm, "File");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(IsWindowVisible(file->Handle())) << "with its defaults: shown";
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PublicApiTest, AForeignArrangementIsReportedAndTheDefaultsKept) {
    const std::string foreign = temp.File("foreign.tb");
    {
        // A separate category and toolbar set, unrelated to the editor's, writes a file in the
        // right format whose only toolbar the editor does not have.
        tbCategories categories;
        tbToolbars other(&categories);
        auto t = std::make_unique<tbToolbar>();
        t->Name = "Someone else's";
        t->Groups = std::make_unique<tbGroups>();
        other.Add(std::move(t));
        other.SaveToFile(foreign);
    }
    auto form = MakeReportingEditor(foreign);
    // Ten is the editor's default set. The foreign toolbar is neither added to it nor put in its
    // place.
    EXPECT_EQ(form->tbm->Toolbars.Count(), 10u);
    EXPECT_EQ(form->tbm->Toolbars.Find("Someone else's"), nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Kind, ErrorKind::UnreadableArrangement);
    EXPECT_EQ(reported[0].Subject, foreign);
    EXPECT_TRUE(messages.shown.empty()) << "the host took the error: no message box";
}

}  // namespace
}  // namespace kestrel::test
