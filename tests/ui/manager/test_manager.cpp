// The manager on forms of the test's own: revert, the program-wide manager list, popups.
#include <algorithm>

#include "manager_fixture.h"

namespace kestrel::test {
namespace {

using ManagerOnForm = ManagerTest;

// A bare form named like the editor window, so that its manager "tbm" reads the editor's data.
class HostForm : public platform::Form {
public:
    // The constructor only prepares the form. Each test calls FinishCreate itself, so AllowRevert
    // is already decided by then, and a test can note the state before the toolbars exist.
    explicit HostForm(bool allowRevert) : Form(nullptr) {
        Name = "MainForm";
        Border = platform::BorderStyle::None;
        SetBounds(40, 40, 300, 200);
        tbm = &Create<TToolbarManager>();
        tbm->Name = "tbm";
        tbm->AllowRevert = allowRevert;
    }
    // Made by Create on the form; nothing in this class deletes it.
    TToolbarManager* tbm;
};

// Keeps what follows the last slash or backslash: "C:\Temp\TB1.tmp" gives "TB1.tmp". A path
// without either comes back whole, and one that ends in a separator gives an empty string.
std::string FileNamePart(const std::string& path) {
    const size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// GetTempPathA ends the folder with a backslash, so the result can be compared directly with the
// beginning of a full path. The buffer is zeroed, so a failed call gives an empty string.
std::string TempFolder() {
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(sizeof folder, folder);
    return folder;
}

// Windows paths ignore case, so both sides of a comparison go through this. The cast to unsigned
// char is needed because toupper is undefined for negative values, which a char above 127 can be.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Changes that Revert must undo: a group removed, a toolbar renamed, a window moved.
void ChangeToolbars(TToolbarManager& tbm) {
    tbToolbar* formatting = tbm.Toolbars.Find("Formatting");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(formatting, nullptr);
    ASSERT_EQ(formatting->Groups->size(), 3u);
    // Removes the middle one of three groups; the size check above keeps begin() + 1 in range.
    // Callers count on the numbers: 3 groups again after a revert from the file, 2 after one
    // without it.
    formatting->Groups->erase(formatting->Groups->begin() + 1);
    // The group was taken out of the record directly, so the window is told to lay itself out
    // again.
    dynamic_cast<TfrmTB*>(formatting->Window)->Relayout();
    // Only the record is renamed here. The window's caption is not set, which lets a later caption
    // check show that the window was rebuilt from the record.
    tbm.Toolbars.Find("File")->Name = "Renamed";
    // The move has to reach the record too: the test without a revert file expects Left to be 5
    // afterwards.
    dynamic_cast<TfrmTB*>(tbm.Toolbars.Find("Menu Bar")->Window)->MoveTo(5, 6);
}

TEST_F(ManagerOnForm, RevertRestoresTheToolbarsAsReadAtStart) {
    std::string revertFile;
    {
        HostForm form(true);
        form.FinishCreate();
        TToolbarManager& tbm = *form.tbm;
        // Copied out of the inner block because the form and its manager are gone when the file is
        // looked for at the end.
        revertFile = tbm.RevertFile;
        ASSERT_FALSE(revertFile.empty());
        EXPECT_TRUE(FileThere(revertFile));
        EXPECT_EQ(Upper(revertFile.substr(0, TempFolder().size())), Upper(TempFolder())) << revertFile;
        EXPECT_EQ(Upper(FileNamePart(revertFile)).substr(0, 2), "TB") << revertFile;
        ASSERT_EQ(tbm.Toolbars.Count(), 10u);
        // The serialized records right after loading are the reference that every later comparison
        // in this test uses.
        const std::vector<uint8_t> atStart = Records(tbm);

        ChangeToolbars(tbm);
        // Without a real difference here, the comparison after Revert would prove nothing.
        ASSERT_NE(Records(tbm), atStart);
        TfrmTB* oldWindow = WindowOf(tbm, "Formatting");

        tbm.Revert();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(tbm.Toolbars.Find("Renamed"), nullptr);
        ASSERT_NE(tbm.Toolbars.Find("File"), nullptr);
        EXPECT_EQ(tbm.Toolbars.Find("Formatting")->Groups->size(), 3u);
        for (const auto& t : tbm.Toolbars.Items) {
            auto* w = dynamic_cast<TfrmTB*>(t->Window);
            ASSERT_NE(w, nullptr) << t->Name;
            // The link must hold both ways: the record points to its window and the window back to
            // this same record, not to one replaced by the revert.
            EXPECT_EQ(w->Toolbar(), t.get());
            EXPECT_EQ(w->Caption(), t->Name);
        }
        // ChangeToolbars had moved the menu bar to 5; 216 is its place as loaded.
        EXPECT_EQ(tbm.Toolbars.Find("Menu Bar")->Left, 216);
        EXPECT_EQ(Records(tbm), atStart);
        (void)oldWindow;

        // Revert twice gives the same.
        tbm.Revert();
        // The second run needs the same source again, so the first must neither use up nor alter
        // the revert file.
        EXPECT_EQ(Records(tbm), atStart);
    }
    // The file stays for the program's lifetime; this test removes its own.
    EXPECT_TRUE(FileThere(revertFile));
    DeleteFileA(revertFile.c_str());
    EXPECT_FALSE(FileThere(revertFile));
}

TEST_F(ManagerOnForm, RevertWithoutRevertFileRebuildsTheWindowsFromTheCurrentRecords) {
    HostForm form(false);
    form.FinishCreate();
    TToolbarManager& tbm = *form.tbm;
    EXPECT_TRUE(tbm.RevertFile.empty());
    ChangeToolbars(tbm);
    // Taken after the changes, unlike in the test above: with no revert file, the changed records
    // are what must survive.
    const std::vector<uint8_t> changed = Records(tbm);

    tbm.Revert();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(tbm.Toolbars.Count(), 10u);
    tbToolbar* renamed = tbm.Toolbars.Find("Renamed");
    ASSERT_NE(renamed, nullptr);
    auto* w = dynamic_cast<TfrmTB*>(renamed->Window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "Renamed");
    EXPECT_EQ(tbm.Toolbars.Find("Formatting")->Groups->size(), 2u);
    EXPECT_EQ(tbm.Toolbars.Find("Menu Bar")->Left, 5);
    EXPECT_EQ(Records(tbm), changed);
}

// Gives copies of the entries, so they don't depend on the list, which may not exist at all while
// there is no manager. Returning all matches rather than the first lets callers detect a manager
// entered twice.
std::vector<ManagerListEntry> EntriesOf(TToolbarManager* m) {
    std::vector<ManagerListEntry> out;
    if (!ManagerProgram().ManagerList) return out;
    for (const auto& e : *ManagerProgram().ManagerList)
        if (e.manager == m) out.push_back(e);
    return out;
}

class TwoManagers : public ManagerTest, public ::testing::WithParamInterface<bool> {};

// Two managers on one form; the parameter says whether the first made is freed first.
TEST_P(TwoManagers, EachKeepsAndRemovesOnlyItsOwnEntry) {
    const bool firstGoesFirst = GetParam();
    const int countBefore = ManagerProgram().ManagerCount;
    const bool listBefore = ManagerProgram().ManagerList != nullptr;
    TestForm form;
    auto& first = form.Create<TToolbarManager>();
    auto& second = form.Create<TToolbarManager>();
    const HWND owner = form.Handle();
    // The key is the owner's window handle as decimal text: a handle of 0x1F04 gives "7940". Both
    // managers share one owner and therefore one key.
    const std::string key = std::to_string(reinterpret_cast<UINT_PTR>(owner));

    EXPECT_EQ(ManagerProgram().ManagerCount, countBefore + 2);
    ASSERT_NE(ManagerProgram().ManagerList, nullptr);
    for (TToolbarManager* m : {&first, &second}) {
        const auto entries = EntriesOf(m);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].key, key);
        EXPECT_EQ(m->OwnerHandle, owner);
    }
    // With two entries under the same key, the manager made first is found. Once it is freed, the
    // same lookup must give the second.
    EXPECT_EQ(FindManager(owner), &first);
    EXPECT_EQ(FindManager(nullptr), nullptr);

    TToolbarManager* gone = firstGoesFirst ? &first : &second;
    TToolbarManager* stays = firstGoesFirst ? &second : &first;
    form.Free(gone);
    EXPECT_EQ(ManagerProgram().ManagerCount, countBefore + 1);
    ASSERT_NE(ManagerProgram().ManagerList, nullptr);
    // The freed manager's address is only compared with the entries, never followed.
    EXPECT_TRUE(EntriesOf(gone).empty());
    ASSERT_EQ(EntriesOf(stays).size(), 1u);
    EXPECT_EQ(FindManager(owner), stays);
    // The owner window still answers its messages.
    EXPECT_NE(SendMessageA(owner, WM_NCACTIVATE, TRUE, 0), 0);

    form.Free(stays);
    EXPECT_EQ(ManagerProgram().ManagerCount, countBefore);
    EXPECT_EQ(FindManager(owner), nullptr);
    EXPECT_EQ(ManagerProgram().ManagerList != nullptr, listBefore);
    // If this test's managers were the only ones, the list itself must go with the last of them.
    if (countBefore == 0) {
        EXPECT_EQ(ManagerProgram().ManagerList, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Order, TwoManagers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "FirstFreedFirst" : "SecondFreedFirst");
                         });

TEST_F(ManagerOnForm, PopupOfAVisibleToolbarFlashesItAndGivesNone) {
    HostForm form(false);
    form.FinishCreate();
    TfrmTB* file = WindowOf(*form.tbm, "File");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(form.tbm->Toolbars.Find("File")->Visible);
    ASSERT_TRUE(file->Visible());
    // A flash already running would make the check after the popup meaningless.
    ASSERT_FALSE(file->Flashing);
    const RECT before = WindowRectInParent(file->Handle());
    EXPECT_EQ(form.tbm->PopupToolbarAt("File", 10, 10, 1, nullptr), nullptr);
    EXPECT_TRUE(file->Flashing);
    // The position 10, 10 passed to the popup call must not move a toolbar that is already
    // showing.
    EXPECT_TRUE(SameRect(WindowRectInParent(file->Handle()), before));
    // The flash ends by itself.
    EXPECT_TRUE(PumpUntil([&] { return !file->Flashing; }, 3000));
    EXPECT_EQ(form.tbm->PopupToolbarAt("No such toolbar", 10, 10, 1, nullptr), nullptr);
}

// One popup and its expected effect. Height changes are in pixels and add up: style 2 to 1 takes 9
// and 1 to 0 takes 6, so 2 to 0 takes 15.
struct PopupCase {
    const char* toolbar;
    bool tearOff;
    int styleBefore;
    int styleAfter;
    int heightChange;
};

class Popup : public ManagerTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(Popup, CaptionStyleAndHeightFollowTheKind) {
    const PopupCase& c = GetParam();
    HostForm form(false);
    form.FinishCreate();
    tbToolbar* t = form.tbm->Toolbars.Find(c.toolbar);
    ASSERT_NE(t, nullptr);
    // The style is written to the record first and the window laid out again, so that the height
    // measured below belongs to styleBefore.
    t->CaptionStyle = static_cast<uint8_t>(c.styleBefore);
    TfrmTB* window = WindowOf(*form.tbm, c.toolbar);
    window->Relayout();
    ASSERT_FALSE(window->Visible());
    const int heightBefore = window->Height();

    TfrmTB* shown = form.tbm->PopupToolbar(c.toolbar, c.tearOff);
    ASSERT_EQ(shown, window);
    EXPECT_EQ(t->CaptionStyle, c.styleAfter);
    EXPECT_EQ(window->Height(), heightBefore + c.heightChange);
    EXPECT_TRUE(t->Visible);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    EXPECT_EQ(window->ParentPopup, nullptr);
    // PopupToolbar is given no position; the window's top left corner is expected at the mouse
    // cursor.
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT r;
    GetWindowRect(window->Handle(), &r);
    EXPECT_EQ(r.left, cursor.x);
    EXPECT_EQ(r.top, cursor.y);
}

// A toolbar with a caption ends at style 1 when it can be torn off and at 0 when not. A menu that
// starts at 0 stays there either way, with its height unchanged.
INSTANTIATE_TEST_SUITE_P(Kinds, Popup,
                         ::testing::Values(PopupCase{"Formatting", true, 2, 1, -9},
                                           PopupCase{"Formatting", false, 2, 0, -15},
                                           PopupCase{"Formatting", true, 1, 1, 0},
                                           PopupCase{"Formatting", false, 1, 0, -6},
                                           PopupCase{"File Menu", true, 0, 0, 0},
                                           PopupCase{"File Menu", false, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<PopupCase>& p) {
                             // Test names may not contain spaces, so "File Menu" can't be used as
                             // it is. Both toolbar names start with F, hence the look at the
                             // second letter. The first case becomes "ToolbarStyle2TearOff".
                             return std::string(p.param.toolbar[0] == 'F' && p.param.toolbar[1] == 'o' ? "Toolbar" : "Menu") +
                                    "Style" + std::to_string(p.param.styleBefore) +
                                    (p.param.tearOff ? "TearOff" : "Plain");
                         });

TEST_F(ManagerOnForm, PopupAtPlacesTheWindowAndRemembersItsParent) {
    HostForm form(false);
    form.FinishCreate();
    TfrmTB* parent = WindowOf(*form.tbm, "Menu Bar");
    TfrmTB* shown = form.tbm->PopupToolbarAt("Edit Menu", 120, 90, 2, parent);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, WindowOf(*form.tbm, "Edit Menu"));
    EXPECT_EQ(shown->ParentPopup, parent);
    RECT r;
    GetWindowRect(shown->Handle(), &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 90);
    // The 2 passed to the popup call arrives in the record as its caption style.
    EXPECT_EQ(form.tbm->Toolbars.Find("Edit Menu")->CaptionStyle, 2);
}

// Toolbar windows never take the activation: destroying them must not deactivate the program,
// which would mark every toolbar hidden.
TEST_F(ManagerOnForm, ShowingToolbarWindowsLeavesTheActivationAlone) {
    HostForm form(false);
    // Noted before FinishCreate, since making the toolbar windows is part of what must leave the
    // activation unchanged.
    const HWND activeBefore = GetActiveWindow();
    form.FinishCreate();
    TfrmTB* file = WindowOf(*form.tbm, "File");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(IsWindowVisible(file->Handle()));
    // A popup is included, so that menus are covered as well as the toolbars visible from the
    // start.
    EXPECT_NE(form.tbm->PopupToolbarAt("Edit Menu", 30, 30, 1, nullptr), nullptr);
    for (const auto& t : form.tbm->Toolbars.Items) {
        auto* w = dynamic_cast<TfrmTB*>(t->Window);
        ASSERT_NE(w, nullptr);
        EXPECT_NE(GetActiveWindow(), w->Handle()) << t->Name;
        EXPECT_NE(GetForegroundWindow(), w->Handle()) << t->Name;
    }
    EXPECT_EQ(GetActiveWindow(), activeBefore);
    form.tbm->DestroyToolbarWindows();
    // Destroying the windows must leave the records marked visible, because CreateToolbarWindows
    // below has to bring File back on screen.
    EXPECT_TRUE(form.tbm->Toolbars.Find("File")->Visible);
    EXPECT_TRUE(form.tbm->Toolbars.Find("Menu Bar")->Visible);
    form.tbm->CreateToolbarWindows();
    // The window is looked up anew; the earlier pointer belongs to a window that has been
    // destroyed.
    EXPECT_TRUE(IsWindowVisible(WindowOf(*form.tbm, "File")->Handle()));
}

// A modal dialog or message box disables the editor window and nothing else of the program: the
// manager disables its toolbar windows and menus with it and enables them again afterwards, all
// but one that was disabled before for a reason of its own.
TEST_F(ManagerOnForm, ToolbarWindowsFollowTheOwnerIntoAndOutOfAModalRun) {
    auto form = MakeEditor("");
    ShowWithoutActivating(*form);
    TfrmTB* file = WindowOf(*form->tbm, "File");
    TfrmTB* bar = WindowOf(*form->tbm, "Menu Bar");
    TfrmTB* menu = WindowOf(*form->tbm, "Test 2");
    ASSERT_TRUE(file && bar && menu);
    ASSERT_TRUE(IsWindowVisible(file->Handle()) && IsWindowVisible(bar->Handle()));
    // "Test 2" starts hidden, so its window has to be made before it can be disabled.
    menu->Handle();
    EnableWindow(menu->Handle(), FALSE);  // disabled before, for a reason of its own

    // EnableWindow sends WM_ENABLE before it returns, so the toolbars can be checked at once
    // without pumping messages.
    EnableWindow(form->Handle(), FALSE);
    EXPECT_FALSE(IsWindowEnabled(file->Handle()));
    EXPECT_FALSE(IsWindowEnabled(bar->Handle()));
    EnableWindow(form->Handle(), TRUE);
    EXPECT_TRUE(IsWindowEnabled(file->Handle()));
    EXPECT_TRUE(IsWindowEnabled(bar->Handle()));
    EXPECT_FALSE(IsWindowEnabled(menu->Handle()));
    // Twice in a row changes nothing.
    EnableWindow(form->Handle(), FALSE);
    // A repeated disable must not make the manager take File, which it disabled itself, for one
    // disabled beforehand; File would then stay disabled after the single enable below.
    EnableWindow(form->Handle(), FALSE);
    EnableWindow(form->Handle(), TRUE);
    EXPECT_TRUE(IsWindowEnabled(file->Handle()));
    EXPECT_FALSE(IsWindowEnabled(menu->Handle()));
    EnableWindow(menu->Handle(), TRUE);
}

}  // namespace
}  // namespace kestrel::test
