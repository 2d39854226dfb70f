// Loading the editor window's toolbars: the trace it leaves, the user's arrangement file (good,
// damaged and cut short) and the dock areas that toolbars read from a file end up in.
#include <algorithm>
#include <fstream>

#include "manager_fixture.h"
#include "model/byte_stream.h"
#include "model/layout_engine.h"
#include "model/toolbar_records.h"

namespace kestrel::test {
namespace {

using ManagerLoading = ManagerTest;

// The six leading spaces belong to the trace text. The part after the dash is the record's tag,
// such as Tbr, or !!! for the end mark. The layout and Done lines have a dot instead of the dash,
// so this prefix does not match them.
const std::string kTagPrefix = "      TB.ReadData - ";

// A string shorter than the prefix simply compares unequal. Position 0 is valid even in an empty
// string, so nothing is thrown.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Binary mode keeps bytes that look like line ends from being translated, and trunc drops whatever
// the file held before. The stream closes on return, so the file is complete before a form is
// started on it.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Binary mode again, so that the result can be compared byte for byte with what was written. A
// file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The index i walks through the trace once, from the first line to the last. Each stage leaves it
// on the first line it has not consumed, so the stages depend on their order. The size checks
// before each access are ASSERTs, because a short trace would otherwise be read past its end.
TEST_F(ManagerLoading, TraceFollowsTheReadingStepByStep) {
    RecordingTrace trace;
    ScopedTraceSink traceGuard{trace};
    {
        // The form lives only in this block, so the trace is examined after the form has been
        // destroyed and includes anything its teardown wrote.
        auto form = MakeEditor("");
        ASSERT_EQ(form->tbm->Toolbars.Count(), 10u);
    }
    const auto& lines = trace.lines;
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Reading Toolbar data for form 'Corvane Kestrel Toolbar SDK Demo'");
    EXPECT_EQ(lines[1], "Cats.ReadData in");

    // Pictures: pairs of Tbm lines up to the end of the catalogue.
    size_t i = 2;
    int pictures = 0;
    // Two lines are taken at a time, so the loop needs i + 1 to be in range as well. It stops at
    // the first line that does not open a pair, which has to be the catalogue's closing line.
    while (i + 1 < lines.size() && lines[i] == "Tbm.ReadData in") {
        EXPECT_EQ(lines[i + 1], "Tbm.ReadData out") << "line " << i + 1;
        ++pictures;
        i += 2;
    }
    EXPECT_GT(pictures, 0);
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(lines[i++], "Cats.ReadData out");
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(lines[i++], "Toolbars.ReadData in:  Toolbar count: 0");

    // Each toolbar starts with its header record; its layouts are built when the next header (or
    // the end mark) has been read, so the layout lines follow that tag line. One Done at the end.
    ASSERT_LT(i, lines.size());
    // The index is not advanced here: the loop below has to meet this line again to count the
    // first header.
    EXPECT_EQ(lines[i], kTagPrefix + "Tbr") << "the first toolbar's header follows the collection's first line";
    int headers = 0, layoutPairs = 0;
    bool endMark = false;
    while (i < lines.size() && lines[i] != "      TB.ReadData.Done") {
        if (lines[i] == "      TB.ReadData.GetLayouts in") {
            // A pair must come directly after a tag line. A second pair after the same tag fails,
            // because the line before it would be the out line of the first pair. Ten headers and
            // one end mark make eleven tags for ten pairs: the first header has no earlier toolbar
            // to finish, and the end mark finishes the tenth.
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1], "      TB.ReadData.GetLayouts out") << "line " << i + 1;
            EXPECT_TRUE(lines[i - 1] == kTagPrefix + "Tbr" || lines[i - 1] == kTagPrefix + "!!!")
                << "line " << i - 1 << ": " << lines[i - 1];
            ++layoutPairs;
            i += 2;
            continue;
        }
        ASSERT_TRUE(StartsWith(lines[i], kTagPrefix)) << "line " << i << ": " << lines[i];
        // This is tested before the flag is set below, so the end mark itself passes once, while a
        // second end mark or a later header fails.
        EXPECT_FALSE(endMark) << "tag after the end mark, line " << i;
        if (lines[i] == kTagPrefix + "Tbr") ++headers;
        if (lines[i] == kTagPrefix + "!!!") endMark = true;
        ++i;
    }
    const int toolbars = headers;
    EXPECT_TRUE(endMark);
    EXPECT_EQ(layoutPairs, 10);
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(lines[i++], "      TB.ReadData.Done");
    EXPECT_EQ(toolbars, 10);
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(lines[i++], "Toolbars.ReadData out: Toolbar count: 10");
    // Nothing about reading comes after the collection's last line.
    for (; i < lines.size(); ++i) EXPECT_FALSE(StartsWith(lines[i], "      TB.ReadData")) << lines[i];
}

struct DamagedFileCase {
    // Becomes the last part of the test's name, so it may hold only letters and digits and must
    // differ from case to case.
    const char* name;
    // Builds the damaged file's bytes from a good one.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> damage;
};

// Starts at the middle record and moves on to the first one longer than three bytes, then cuts
// halfway through what follows its first three bytes. A record of 11 bytes is cut after 3 + 8 / 2
// = 7 of them, one of 4 bytes after 3. A record of exactly three bytes would be kept whole and the
// cut would fall between records, which is why those are passed over.
std::vector<uint8_t> CutInsideAMiddleRecord(const std::vector<uint8_t>& good) {
    const auto records = WalkRecords(good, false);
    size_t at = records.size() / 2;
    while (at < records.size() && records[at].size <= 3) ++at;
    // If no record from the middle onwards is long enough, at() throws and the test fails instead
    // of reading out of range.
    const StoredRecord& r = records.at(at);
    return Prefix(good, r.offset + 3 + (r.size - 3) / 2);
}

// The good arrangement with `toolbars` more toolbars (shown ones) and a toolbar of `entries`
// entries (commands of the catalogue) after its own, and `padding` more caption-style records:
// beyond what a person arranges, so that a start that loaded it would take minutes.
std::vector<uint8_t> Grown(const std::vector<uint8_t>& good, size_t toolbars, size_t entries, size_t padding) {
    MemoryStream s;
    s.Write(good.data(), good.size() - 3);  // without the end tag
    RecordWriter w(s);
    ToolbarRecordWriter records(s);
    for (size_t t = 0; t < toolbars; ++t) {
        ToolbarRecord r;
        r.Name = "More " + std::to_string(t);
        r.Visible = true;
        r.Left = static_cast<int32_t>(t % 50) * 20;
        r.Groups = {{"&New", "Bold"}};
        records.Write(r);
    }
    if (entries > 0) {
        ToolbarRecord r;
        r.Name = "Long";
        r.Visible = true;
        r.Groups = {std::vector<std::string>(entries - 1, "Bold")};
        records.Write(r);
    }
    for (size_t i = 0; i < padding; ++i) {
        w.Tag("CSt");
        w.U8(2);
    }
    records.End();
    return s.Bytes();
}

class DamagedArrangement : public ManagerTest, public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedArrangement, DefaultToolbarsStayAndTheFileIsSetAside) {
    // A good arrangement to damage.
    const std::string good = temp.File("good.tb");
    {
        auto form = MakeEditor("");
        form->tbm->Toolbars.SaveToFile(good);
    }
    const std::vector<uint8_t> damaged = GetParam().damage(ReadBytes(good));
    ASSERT_FALSE(damaged.empty());
    const std::string path = temp.File("save.tb");
    WriteBytes(path, damaged);

    bool loaded = false;
    auto form = MakeEditor(path, [&](demo::TMainForm& f) {
        auto previous = f.tbm->OnLoaded;
        f.tbm->OnLoaded = [&loaded, previous](void* sender) {
            loaded = true;
            if (previous) previous(sender);
        };
    });
    EXPECT_TRUE(loaded);
    ASSERT_EQ(form->tbm->Toolbars.Count(), 10u);
    for (const auto& t : form->tbm->Toolbars.Items) EXPECT_NE(dynamic_cast<TfrmTB*>(t->Window), nullptr) << t->Name;
    EXPECT_NE(form->tbm->Toolbars.Find("Menu Bar"), nullptr);
    EXPECT_FALSE(FileThere(path));
    ASSERT_TRUE(FileThere(path + ".bad"));
    EXPECT_EQ(ReadBytes(path + ".bad"), damaged);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "The toolbar arrangement in '" + path + "' could not be read (the file is damaged). " +
                                     "It was renamed to '" + path + ".bad'. The default toolbars are used.");
    // The OnLoaded handler of the editor ran on the default toolbars.
    const tbToolbar* view = form->tbm->Toolbars.Find("View Menu");
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE((*view->Groups)[0]->Items.empty());
    EXPECT_TRUE((*view->Groups)[0]->Items[0]->Down) << "WordWrap";
    messages.shown.clear();
}

// A damaged file found at a later start never replaces the copy kept of an earlier one: each
// gets a name of its own, which the message names.
TEST_F(ManagerTest, EachDamagedArrangementIsKeptUnderANameOfItsOwn) {
    const std::string path = temp.File("save.tb");
    // The first copy has no number and the second one gets 2, so start 0 expects .bad and start 2
    // expects .bad3.
    const std::string kept[] = {path + ".bad", path + ".bad2", path + ".bad3"};
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        // Length and content both differ per start: 40 times a, 41 times b, 42 times c. A copy
        // that was overwritten or mixed up with another therefore shows in the comparison.
        const std::vector<uint8_t> damaged(40 + start, static_cast<uint8_t>('a' + start));
        WriteBytes(path, damaged);
        auto form = MakeEditor(path);
        EXPECT_EQ(form->tbm->Toolbars.Count(), 10u);
        EXPECT_FALSE(FileThere(path));
        ASSERT_TRUE(FileThere(kept[start]));
        EXPECT_EQ(ReadBytes(kept[start]), damaged);
        for (int earlier = 0; earlier < start; ++earlier)
            EXPECT_EQ(ReadBytes(kept[earlier]), std::vector<uint8_t>(40 + earlier, static_cast<uint8_t>('a' + earlier)));
        ASSERT_EQ(messages.shown.size(), 1u);
        // The quotes matter: without them the name ending in .bad would also be found inside the
        // one ending in .bad2.
        EXPECT_NE(messages.shown[0].find("'" + kept[start] + "'"), std::string::npos) << messages.shown[0];
        // Emptied so that the next start can again expect exactly one message of its own.
        messages.shown.clear();
    }
}

// With every name for a copy taken (save.tb.bad ... save.tb.bad999 from earlier starts), the
// damaged file still goes aside: in place of the oldest of the newest copies, which the message
// says. Where no copy can be kept the message says that. Every sentence starts with a capital.
TEST_F(ManagerTest, DamagedArrangementIsKeptAsideWhenEveryNameIsTaken) {
    const std::string path = temp.File("save.tb");
    const std::string oldest = path + ".bad4";
    std::vector<std::string> names{path + ".bad"};
    for (int n = 2; n <= 999; ++n) names.push_back(path + ".bad" + std::to_string(n));
    // Made in order, each a few minutes later than the one before; the fourth one the earliest.
    FILETIME when{};
    GetSystemTimeAsFileTime(&when);
    ULARGE_INTEGER t{{when.dwLowDateTime, when.dwHighDateTime}};
    t.QuadPart -= 2000ull * 300 * 10000000;
    for (const std::string& name : names) {
        WriteBytes(name, std::vector<uint8_t>(name.begin(), name.end()));
        ULARGE_INTEGER stamp = t;
        if (name == oldest) stamp.QuadPart -= 3600ull * 10000000 * 24;
        const FILETIME ft{stamp.LowPart, stamp.HighPart};
        HANDLE h = CreateFileA(name.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        SetFileTime(h, nullptr, nullptr, &ft);
        CloseHandle(h);
        t.QuadPart += 300ull * 10000000;
    }
    const std::vector<uint8_t> damaged(77, 'd');
    WriteBytes(path, damaged);

    auto form = MakeEditor(path);
    EXPECT_EQ(form->tbm->Toolbars.Count(), 10u);
    EXPECT_FALSE(FileThere(path));
    EXPECT_EQ(ReadBytes(oldest), damaged);
    for (const std::string& name : names) {
        if (name == oldest) continue;
        EXPECT_EQ(ReadBytes(name), std::vector<uint8_t>(name.begin(), name.end())) << name;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "The toolbar arrangement in '" + path +
                                     "' could not be read (the file is damaged). It was renamed to '" + oldest +
                                     "' in place of the oldest copy kept before. The default toolbars are used.");
    messages.shown.clear();
}

TEST_F(ManagerTest, DamagedArrangementThatCannotBeKeptIsReportedSo) {
    const std::string path = temp.File("save.tb");
    for (int n = 1; n <= 10; ++n)
        ASSERT_TRUE(CreateDirectoryA((path + ".bad" + (n == 1 ? "" : std::to_string(n))).c_str(), nullptr));
    WriteBytes(path, std::vector<uint8_t>(30, 'x'));
    auto form = MakeEditor(path);
    EXPECT_EQ(form->tbm->Toolbars.Count(), 10u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "The toolbar arrangement in '" + path +
                                     "' could not be read (the file is damaged). It could not be kept: every name "
                                     "for a copy is taken by a folder. The default toolbars are used.");
    messages.shown.clear();
    for (int n = 1; n <= 10; ++n) RemoveDirectoryA((path + ".bad" + (n == 1 ? "" : std::to_string(n))).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedArrangement,
    ::testing::Values(DamagedFileCase{"Garbage",
                                      [](const std::vector<uint8_t>&) {
                                          std::vector<uint8_t> bytes;
                                          for (int i = 0; i < 200; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
                                          return bytes;
                                      }},
                      DamagedFileCase{"CutInsideARecord", &CutInsideAMiddleRecord},
                      DamagedFileCase{"EndMarkMissing",
                                      [](const std::vector<uint8_t>& good) { return Prefix(good, good.size() - 3); }},
                      DamagedFileCase{"MoreToolbarsThanAPersonArranges",
                                      [](const std::vector<uint8_t>& good) {
                                          return Grown(good, kMostArrangedToolbars, 0, 0);
                                      }},
                      DamagedFileCase{"MoreEntriesThanAPersonArranges",
                                      [](const std::vector<uint8_t>& good) {
                                          return Grown(good, 0, kMostArrangedEntries, 0);
                                      }},
                      DamagedFileCase{"LongerThanAnyArrangement",
                                      [](const std::vector<uint8_t>& good) {
                                          return Grown(good, 0, 0, kLongestArrangement / 4);
                                      }}),
    [](const ::testing::TestParamInfo<DamagedFileCase>& param) { return std::string(param.param.name); });

TEST_F(ManagerLoading, GoodArrangementFileWinsOverTheBuiltInData) {
    const std::string path = temp.File("save.tb");
    {
        auto form = MakeEditor("");
        TfrmTB* window = WindowOf(*form->tbm, "File");
        ASSERT_NE(window, nullptr);
        // The position is changed through the window and the name in the record, so the saved file
        // must pick up both kinds of change.
        window->MoveTo(123, 77);
        form->tbm->Toolbars.Find("File")->Name = "My Files";
        form->tbm->Toolbars.SaveToFile(path);
    }
    auto form = MakeEditor(path);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(form->tbm->Toolbars.Count(), 10u);
    // If the built-in data had been used or merged in, the old name would still be found.
    EXPECT_EQ(form->tbm->Toolbars.Find("File"), nullptr);
    tbToolbar* t = form->tbm->Toolbars.Find("My Files");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Left, 123);
    EXPECT_EQ(t->Top, 77);
    TfrmTB* window = WindowOf(*form->tbm, "My Files");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Caption(), "My Files");
    EXPECT_TRUE(FileThere(path));
}

// An arrangement saved on another screen (or with made-up positions), or one that hides every
// toolbar, still starts the editor with its menu bar: toolbars out of reach are moved into the
// work area, the main menu bar is shown; a toolbar within reach keeps its place, and the others
// stay hidden as they were.
TEST_F(ManagerLoading, ArrangementOutOfReachStillShowsTheMenuBar) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const struct {
        const char* name;
        POINT place;  // of every floating toolbar
        bool inside;  // within reach already
    } cases[] = {
        {"FarOff", {100000, 100000}, false},
        {"LeftAndAbove", {-5000, -3000}, false},
        {"OnTheScreen", {work.left + 40, work.top + 30}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp.File("save.tb");
        {
            auto form = MakeEditor("");
            // What is saved as shown is what shows on the screen.
            for (const auto& t : form->tbm->Toolbars.Items) {
                WindowOf(*form->tbm, t->Name)->MoveTo(c.place.x, c.place.y);
                WindowOf(*form->tbm, t->Name)->Hide();
            }
            form->tbm->Toolbars.SaveToFile(path);
        }
        auto form = MakeEditor(path);
        EXPECT_TRUE(messages.shown.empty());
        for (const auto& t : form->tbm->Toolbars.Items) {
            SCOPED_TRACE(t->Name);
            TfrmTB* window = WindowOf(*form->tbm, t->Name);
            ASSERT_NE(window, nullptr);
            const RECT r = window->Bounds();
            EXPECT_GE(r.left, work.left);
            EXPECT_GE(r.top, work.top);
            EXPECT_LE(r.right, work.right);
            EXPECT_LE(r.bottom, work.bottom);
            EXPECT_EQ(t->Left, r.left);
            EXPECT_EQ(t->Top, r.top);
            if (c.inside) {
                EXPECT_EQ(t->Left, c.place.x);
                EXPECT_EQ(t->Top, c.place.y);
            }
            EXPECT_EQ(window->Visible(), t->MainMenu);
            EXPECT_EQ(t->Visible, t->MainMenu);
        }
        TfrmTB* bar = WindowOf(*form->tbm, "Menu Bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(IsWindowVisible(bar->Handle()));
    }
}

// Dock areas counted in the editor window's creation order.
TEST_F(ManagerLoading, DockAreasAreNumberedInCreationOrder) {
    auto form = MakeEditor("");
    const struct {
        int number;
        TToolbarDockArea* expected;
    } cases[] = {{1, form->daTop},   {2, form->ToolbarDockArea4}, {3, form->ToolbarDockArea2},
                 {4, form->ToolbarDockArea1}, {0, nullptr}, {-1, nullptr},
                 {5, nullptr},        {9, nullptr}};
    // The numbers run from 1 to 4 and do not follow the digits in the members' names: number 2 is
    // ToolbarDockArea4. Zero, negative and too large numbers give null, and only real areas are
    // also looked up in the other direction.
    for (const auto& c : cases) {
        EXPECT_EQ(form->tbm->FindDockArea(c.number), c.expected) << "dock area " << c.number;
        if (c.expected) {
            EXPECT_EQ(form->tbm->DockAreaNumber(c.expected), c.number);
        }
    }
}

TEST_F(ManagerLoading, DockNumberFromTheFileDocksTheToolbarOnce) {
    const std::string path = temp.File("docks.tb");
    {
        auto form = MakeEditor("");
        form->tbm->DestroyToolbarWindows();  // records without windows keep the number they carry
        form->tbm->Toolbars.Find("Formatting")->DockNo = 2;
        // There are only four dock areas, so 9 names none and this toolbar is expected to float
        // after loading.
        form->tbm->Toolbars.Find("Test 2")->DockNo = 9;
        form->tbm->Toolbars.SaveToFile(path);
    }
    auto form = MakeEditor(path);
    EXPECT_TRUE(messages.shown.empty());
    tbToolbar* docked = form->tbm->Toolbars.Find("Formatting");
    ASSERT_NE(docked, nullptr);
    EXPECT_TRUE(docked->Docked);
    EXPECT_EQ(docked->DockArea, form->ToolbarDockArea4);
    // The number only carries the dock area through the file. Loading turns it into DockArea and
    // sets it back to 0, while the window still reports 2 for the area it sits in.
    EXPECT_EQ(docked->DockNo, 0);
    EXPECT_TRUE(docked->Vertical);
    const auto& inArea = form->ToolbarDockArea4->DockedToolbars;
    EXPECT_EQ(std::count(inArea.begin(), inArea.end(), docked), 1);
    ASSERT_NE(docked->Window, nullptr);
    EXPECT_EQ(docked->Window->DockNumber(), 2);

    tbToolbar* floating = form->tbm->Toolbars.Find("Test 2");
    ASSERT_NE(floating, nullptr);
    EXPECT_FALSE(floating->Docked);
    EXPECT_EQ(floating->DockArea, nullptr);
    EXPECT_EQ(floating->DockNo, 0);
    for (TToolbarDockArea* area : {form->daTop, form->ToolbarDockArea4, form->ToolbarDockArea2, form->ToolbarDockArea1})
        EXPECT_EQ(std::count(area->DockedToolbars.begin(), area->DockedToolbars.end(), floating), 0);
}

// A toolbar's window is made when it is first shown: after loading, the visible toolbars have
// theirs and the menus have none; a menu gets its window when it drops, and keeps it.
TEST_F(ManagerLoading, WindowsAreMadeWhenFirstShown) {
    auto form = MakeEditor("");
    form->Show();
    PumpFor(50);
    int shown = 0;
    for (const auto& t : form->tbm->Toolbars.Items) {
        auto* window = dynamic_cast<TfrmTB*>(t->Window);
        ASSERT_NE(window, nullptr) << t->Name << ": every record has its window object";
        // An equality, so it fails both for a visible toolbar without a system window and for a
        // hidden one that already has it.
        EXPECT_EQ(window->HandleAllocated(), t->Visible || t->Docked) << t->Name;
        if (window->HandleAllocated()) {
            EXPECT_TRUE(IsWindowVisible(window->Handle())) << t->Name;
            ++shown;
        }
    }
    // Without this the loop above would also pass if no toolbar had been shown at all.
    EXPECT_GT(shown, 0);

    TfrmTB* menu = WindowOf(*form->tbm, "File Menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->HandleAllocated());
    ASSERT_EQ(form->tbm->PopupToolbarAt("File Menu", 100, 100, 0, nullptr), menu);
    ASSERT_TRUE(menu->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(menu->Handle()));
    char text[64] = {};
    GetWindowTextA(menu->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "File Menu") << "the window takes the toolbar's name as its text";
    const HWND made = menu->Handle();
    menu->Hide();
    // A different position is used, so moving the menu must not lead to a new window either.
    EXPECT_EQ(form->tbm->PopupToolbarAt("File Menu", 120, 120, 0, nullptr), menu);
    EXPECT_EQ(menu->Handle(), made) << "dropping again reuses the window";
    menu->Hide();
}

// A toolbar hidden from the start is laid out when its window is first made, not while loading:
// until then it has no layouts and no window. Shown, it is fitted to its layout as one shown
// from the start is; and an arrangement saved while it was never shown keeps the layout the
// user sized it to.
TEST_F(ManagerLoading, HiddenToolbarIsLaidOutWhenFirstShown) {
    const std::string path = temp.File("save.tb");
    int narrowWidth = 0, narrowHeight = 0;
    {
        auto form = MakeEditor("");
        TfrmTB* window = WindowOf(*form->tbm, "Test 2");
        ASSERT_NE(window, nullptr);
        tbToolbar& t = *form->tbm->Toolbars.Find("Test 2");
        ASSERT_FALSE(t.Visible);
        EXPECT_FALSE(window->HandleAllocated());
        EXPECT_FALSE(window->LaidOut());
        EXPECT_EQ(t.Layouts, nullptr) << "no layouts are built for a hidden toolbar";
        window->Show();
        ASSERT_TRUE(window->LaidOut());
        ASSERT_NE(t.Layouts, nullptr);
        ASSERT_NE(t.Layout, nullptr);
        EXPECT_EQ(window->Width(), std::max(window->BorderWidth() + t.Layout->Width, window->MinimumWidth()));
        EXPECT_EQ(window->Height(), window->TopOffset() + t.Layout->Height);
        ASSERT_GT(t.Layouts->Count(), 1u);
        // Sized to its narrowest layout, hidden, and the arrangement saved.
        int w = 1, h = 1;
        window->FitSize(0, 0, w, h);
        window->SetBounds(window->Bounds().left, window->Bounds().top, w, h);
        ASSERT_NE(t.Layout, &(*t.Layouts)[0]);
        narrowWidth = t.Layout->Width;
        narrowHeight = t.Layout->Height;
        window->Hide();
        form->tbm->Toolbars.SaveToFile(path);
    }
    const std::string again = temp.File("again.tb");
    {
        auto form = MakeEditor(path);
        TfrmTB* window = WindowOf(*form->tbm, "Test 2");
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->LaidOut());
        form->tbm->Toolbars.SaveToFile(again);
    }
    MemoryStream stream(ReadBytes(again));
    bool found = false;
    for (const ToolbarRecord& r : ReadToolbarRecordList(stream)) {
        if (r.Name != "Test 2") continue;
        found = true;
        EXPECT_EQ(r.LayoutWidth, narrowWidth) << "saved before it was shown again, it keeps its layout";
        EXPECT_EQ(r.LayoutHeight, narrowHeight);
    }
    EXPECT_TRUE(found);
    auto form = MakeEditor(again);
    TfrmTB* window = WindowOf(*form->tbm, "Test 2");
    ASSERT_NE(window, nullptr);
    window->Show();
    tbToolbar& t = *form->tbm->Toolbars.Find("Test 2");
    ASSERT_NE(t.Layout, nullptr);
    EXPECT_EQ(t.Layout->Width, narrowWidth);
    EXPECT_EQ(t.Layout->Height, narrowHeight);
    window->Hide();
}

}  // namespace
}  // namespace kestrel::test
