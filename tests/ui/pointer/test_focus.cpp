// Toolbar windows and the host form: clicks never take the activation, the focus goes back to
// the main focus control, the system's close command closes the host instead, and the right
// button asks for the toolbars menu.
#include "pointer_fixture.h"

namespace kestrel::test {
namespace {

void Input(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

enum class StartFocus { Form, RichEdit };

struct ActivationCase {
    const char* name;
    const char* toolbar;
    const char* caption;  // pressed; none: the caption bar
    const char* menuItem;  // chosen in the dropped menu afterwards; none: no menu
    StartFocus focus;
    const char* fires;  // the command fired; none: nothing
};
void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

class Activation : public PointerTest, public ::testing::WithParamInterface<ActivationCase> {
protected:
    // A click of the user's hand at a place of `w`, through the system's input.
    static void RealClick(TfrmTB& w, POINT client) {
        Cursor(w, client);
        Input(MOUSEEVENTF_LEFTDOWN);
        Settle();
        Input(MOUSEEVENTF_LEFTUP);
        Settle();
    }
};

TEST_P(Activation, ClickLeavesTheHostActiveAndTheFocusOnTheMainFocusControl) {
    const ActivationCase& c = GetParam();
    ShowWindow(editor->Handle(), SW_SHOW);
    SetForegroundWindow(editor->Handle());
    if (c.focus == StartFocus::Form)
        SetFocus(editor->Handle());
    else
        editor->RichEdit1->SetFocus();
    Settle();
    ASSERT_EQ(GetForegroundWindow(), editor->Handle());
    ASSERT_EQ(tbm->MainFocusControl, editor->RichEdit1);

    TfrmTB& w = Win(c.toolbar);
    const POINT p = c.caption ? Centre(w, c.caption) : POINT{w.Width() / 2, 9};
    RealClick(w, p);
    if (c.menuItem) {
        ASSERT_TRUE(PumpUntil([&] { return w.SubPopup && w.SubPopup->Visible(); }, 2000));
        TfrmTB* menu = w.SubPopup;
        const POINT q = Centre(*menu, c.menuItem);
        // Into the menu: the bar hands the capture over on the first move.
        UserMove(*menu, q);
        UserMove(*menu, q);
        ASSERT_EQ(GetCapture(), menu->Handle());
        RealClick(*menu, q);
        EXPECT_FALSE(menu->Visible());
    }
    Settle();

    EXPECT_EQ(GetActiveWindow(), editor->Handle());
    EXPECT_EQ(GetForegroundWindow(), editor->Handle());
    EXPECT_EQ(GetFocus(), editor->RichEdit1->Handle());
    if (c.fires) {
        ASSERT_EQ(fired.size(), 1u) << Describe(fired);
        EXPECT_EQ(fired[0].command, c.fires);
    } else {
        EXPECT_TRUE(fired.empty()) << Describe(fired);
    }
    // The caption press started a move through the capture window; the release ended it where
    // it began.
    EXPECT_NE(GetCapture(), CaptureWindow()->Handle());
}

const ActivationCase kActivations[] = {
    {"ToolbarButton", "File", "&Open...", nullptr, StartFocus::Form, "Open"},
    {"ToolbarButtonFocusAlreadyThere", "File", "&Save", nullptr, StartFocus::RichEdit, "Save"},
    {"ToolbarCaption", "File", nullptr, nullptr, StartFocus::Form, nullptr},
    {"MenuItem", "Menu Bar", "&File", "&Print", StartFocus::RichEdit, "Print"},
};
INSTANTIATE_TEST_SUITE_P(Cases, Activation, ::testing::ValuesIn(kActivations),
                         [](const ::testing::TestParamInfo<ActivationCase>& p) { return std::string(p.param.name); });

using DoubleClick = PointerTest;

// Toolbar windows have no double clicks: the second press of a quick pair is a press again.
TEST_F(DoubleClick, ButtonFiresForEachClickOfADoubleClick) {
    TfrmTB& w = Win("File");
    Cursor(w, Centre(w, "&Open..."));
    for (int i = 0; i < 2; ++i) {
        Input(MOUSEEVENTF_LEFTDOWN);
        Input(MOUSEEVENTF_LEFTUP);
    }
    Settle();
    ASSERT_EQ(fired.size(), 2u) << Describe(fired);
    EXPECT_EQ(fired[1].command, "Open");
}

using HiddenHost = PointerTest;

TEST_F(HiddenHost, PointerOverItsToolbarsNeverActivatesIt) {
    // The editor was made but never shown: its windows must stay out of the activation.
    ASSERT_FALSE(IsWindowVisible(editor->Handle()));
    const HWND activeBefore = GetActiveWindow();
    TfrmTB& w = Win("File");
    Move(w, Centre(w, "&New"));
    Click(w, Centre(w, "&Open..."));
    Settle();
    EXPECT_NE(GetActiveWindow(), editor->Handle());
    EXPECT_EQ(GetActiveWindow(), activeBefore);
    EXPECT_FALSE(IsWindowVisible(editor->Handle()));
    ASSERT_EQ(fired.size(), 1u) << Describe(fired);
}

struct CloseCase {
    const char* name;
    const char* toolbar;
    bool customising;
    int closeRequests;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class SystemClose : public PointerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SystemClose, AsksTheHostToCloseAndTheToolbarStays) {
    const CloseCase& c = GetParam();
    int asked = 0;
    editor->OnCloseQuery = [&] {
        ++asked;
        return false;  // the host refuses: it stays for the rest of the test
    };
    TfrmTB& w = Win(c.toolbar);
    w.Toolbar()->Customising = c.customising;
    ASSERT_TRUE(w.Visible());
    SendMessageA(w.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle();
    w.Toolbar()->Customising = false;
    EXPECT_EQ(asked, c.closeRequests);
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(IsWindow(w.Handle()));
    EXPECT_TRUE(IsWindow(editor->Handle()));
}

const CloseCase kCloses[] = {{"Toolbar", "File", false, 1},
                             {"MenuBar", "Menu Bar", false, 1},
                             {"WhileCustomising", "File", true, 0}};
INSTANTIATE_TEST_SUITE_P(Cases, SystemClose, ::testing::ValuesIn(kCloses),
                         [](const ::testing::TestParamInfo<CloseCase>& p) { return std::string(p.param.name); });

struct RightCase {
    const char* name;
    const char* toolbar;
    const char* caption;  // under the pointer
    bool contextMenu;     // the toolbar is marked as one of the built-in right-click menus
    bool popup;           // shown as a drop-down menu first
    bool asks;            // the toolbars menu is asked for
};
void PrintTo(const RightCase& c, std::ostream* os) { *os << c.name; }

class RightButton : public PointerTest, public ::testing::WithParamInterface<RightCase> {};

TEST_P(RightButton, ReleaseOnAToolbarWithACaptionOpensTheToolbarsMenu) {
    const RightCase& c = GetParam();
    TToolbarManager* contextBefore = tbm->ContextManager();
    if (c.popup) {
        ASSERT_NE(tbm->PopupToolbarAt(c.toolbar, 600, 400, 0, nullptr), nullptr);
    }
    TfrmTB& w = Win(c.toolbar);
    tbToolbar& t = *w.Toolbar();
    t.IsContextMenu = c.contextMenu;
    const POINT p = Centre(w, c.caption);
    Move(w, p);
    tbCommand* hot = t.HotCommand;
    ASSERT_EQ(hot, CommandOf(t, c.caption));
    const tbGroup* group = t.HitGroup;
    const int index = t.HitIndex;

    SendMessageA(w.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, At(p));
    SendMessageA(w.Handle(), WM_RBUTTONUP, 0, At(p));
    Settle();
    // What the right-click menus work on is kept in any case.
    EXPECT_EQ(w.ContextToolbar, &t);
    EXPECT_EQ(w.ContextCommand, hot);
    EXPECT_EQ(w.ContextGroup, group);
    EXPECT_EQ(w.ContextIndex, index);
    TToolbarManager* context = tbm->ContextManager();
    if (!c.asks) {
        EXPECT_EQ(context, contextBefore) << "a menu was opened";
        return;
    }
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->Owner(), &w) << "the menu's manager belongs to the clicked window";
    tbToolbar* menu = context->Toolbars.Find("Toolbars");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(kestrel::WindowOf(*menu), nullptr);
    EXPECT_TRUE(kestrel::WindowOf(*menu)->Visible());
    EXPECT_EQ(t.HotCommand, nullptr) << "the hot command was not cleared";
    kestrel::WindowOf(*menu)->Hide();
}

const RightCase kRights[] = {{"Toolbar", "File", "&Save", false, false, true},
                             {"MenuBar", "Menu Bar", "&Edit", false, false, true},
                             {"ContextMenu", "File", "&Save", true, false, false},
                             {"DropDownMenu", "File Menu", "&Open...", false, true, false}};
INSTANTIATE_TEST_SUITE_P(Cases, RightButton, ::testing::ValuesIn(kRights),
                         [](const ::testing::TestParamInfo<RightCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kestrel::test
