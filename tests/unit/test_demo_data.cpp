// The demo editor's command data, compiled from resources/demo at build time: every command and
// every toolbar as the editor expects them, and the trace its loading writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "command_data.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/layout_engine.h"
#include "model/shortcut.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Each flag has a bit of its own, so a row can combine them: kEdit | kDDArrow | kReadOnly is 4 + 8
// + 16 = 28. The catalogue test takes them apart with & and compares each bit with the bool of the
// same name; kPicture has no such bool and instead chooses which picture size is expected.
enum Flag : unsigned {
    kPicture = 1,
    kShowCaption = 2,
    kEdit = 4,
    kDDArrow = 8,
    kReadOnly = 16,
    kToggle = 32,
    kDown = 64,
};

// Rows of the command table are filled by position, so the order of these members is part of the
// table. Members with defaults can be left off the end of a row but not skipped: the FontSize row
// has to give an empty subToolbar, an empty hint and a shortcut of 0 to reach its width of 25.
struct DemoCommand {
    const char* category;
    const char* command;
    const char* caption;
    unsigned flags;
    const char* subToolbar = "";
    const char* hint = "";
    uint16_t shortcut = 0;
    int editWidth = 100;
};

const uint16_t kCtrlN = 0x404E, kCtrlS = 0x4053, kCtrlA = 0x4041;

// Kept in catalogue order: category by category, and within one in the order of its commands,
// because the tests compare by index. The trace test counts its picture lines from here: 19 of the
// 30 rows have kPicture.
const DemoCommand kDemoCommands[] = {
    {"Menu Bar", "", "&File", kShowCaption, "File Menu", "File Commands"},
    {"Menu Bar", "", "&Edit", kShowCaption, "Edit Menu"},
    {"Menu Bar", "Help", "&Help", kShowCaption, "Help Menu"},
    {"Menu Bar", "FontMenu", "Fo&nt", kShowCaption, "Font Menu"},
    {"Menu Bar", "MenuView", "&Options", kShowCaption, "View Menu"},
    {"Menu Bar", "Test", "&Test", kShowCaption, "Test Menu"},
    {"File Menu", "New", "&New", kPicture, "", "", kCtrlN},
    {"File Menu", "Open", "&Open...", kPicture},
    {"File Menu", "Save", "&Save", kPicture, "", "", kCtrlS},
    {"File Menu", "SaveAs", "Save &As.....", kShowCaption},
    {"File Menu", "Print", "&Print", kPicture},
    {"File Menu", "Exit", "E&xit", kShowCaption},
    {"Edit Menu", "Undo", "&Undo", kPicture | kShowCaption},
    {"Edit Menu", "Cut", "Cu&t", kPicture | kShowCaption},
    {"Edit Menu", "Copy", "&Copy", kPicture | kShowCaption},
    {"Edit Menu", "Paste", "&Paste", kPicture | kShowCaption},
    {"Edit Menu", "Font", "&Font...", kShowCaption},
    {"Formatting", "FontName", "Font:", kEdit | kDDArrow | kReadOnly, "", "Font Name"},
    {"Formatting", "FontSize", "Size:", kEdit | kDDArrow, "", "", 0, 25},
    {"Formatting", "Bold", "Bold", kPicture | kToggle | kDown},
    {"Formatting", "Italic", "Italic", kPicture | kToggle | kDown},
    {"Formatting", "Underline", "Underline", kPicture | kToggle},
    {"Formatting", "Align Left", "Align Left", kPicture | kToggle | kDown},
    {"Formatting", "Align Centre", "Align Centre", kPicture | kToggle},
    {"Formatting", "Align Right", "Align Right", kPicture | kToggle},
    {"View Menu", "WordWrap", "Word wrap", kPicture | kShowCaption | kToggle},
    {"View Menu", "ReadOnly", "Read-only", kPicture | kShowCaption | kToggle},
    {"Help Menu", "HelpAbout", "&About...", kPicture | kShowCaption, "", "", kCtrlA},
    {"Test Menu", "", "Test &1", kPicture | kDDArrow | kShowCaption, "Test 1"},
    {"Test Menu", "", "Test &2", kPicture | kDDArrow | kShowCaption, "Test 2"},
};

// Toolbars name their commands by caption, so groups holds strings that have to match the captions
// of kDemoCommands, ampersands and dots included. The outer vector is the groups in order, the
// inner one the buttons of a group.
struct DemoToolbar {
    const char* name;
    bool menu;
    bool shown;
    int left, top;
    uint8_t captionStyle;
    bool mainMenu;
    bool unclosable;
    std::vector<std::vector<std::string>> groups;
};

// In the order of the records in the data. Two tests depend on it beyond the comparison by index:
// the model test takes bars[1] for the file menu, and the trace test ends with a count of 10
// written out as text, which has to follow the number of rows here.
const DemoToolbar kDemoToolbars[] = {
    {"Menu Bar", false, true, 216, 163, 2, true, true, {{"&File", "&Edit", "&Options", "&Test", "&Help"}}},
    {"File Menu", true, false, 186, 273, 0, false, false, {{"&New", "&Open...", "&Save", "Save &As....."}, {"&Print"}, {"E&xit"}}},
    {"Edit Menu", true, false, 274, 419, 2, false, false, {{"&Undo", "Cu&t", "&Copy", "&Paste"}}},
    {"Formatting", false, false, 53, 249, 2, false, false,
     {{"Font:", "Size:", "&Font..."}, {"Bold", "Italic", "Underline"}, {"Align Left", "Align Centre", "Align Right"}}},
    {"View Menu", true, false, 365, 236, 0, false, false, {{"Word wrap", "Read-only"}}},
    {"Help Menu", true, false, 392, 371, 0, false, false, {{"&About..."}}},
    {"Test 1", true, false, 199, 388, 2, false, false, {{"Word wrap"}, {"Bold", "Italic", "Underline", "Read-only", "&Help"}}},
    {"Test 2", false, false, 76, 647, 2, false, false,
     {{"Font:", "Align Left", "Align Centre", "Align Right", "&Font..."}, {"&Undo", "&About..."}}},
    {"Test Menu", true, false, 424, 477, 0, false, false, {{"Test &1", "Test &2"}}},
    {"File", false, true, 331, 305, 2, false, false, {{"&New", "&Open...", "&Save"}, {"Save &As....."}, {"&Print"}}},
};

class DemoData : public ::testing::Test {
protected:
    // Reads the file anew on each call, so a test gets its own copy to cut or stream.
    // KESTREL_DEMO_COMMANDS has to expand to the path of the compiled data.
    static std::vector<uint8_t> Bytes() { return ReadWholeFile(KESTREL_DEMO_COMMANDS); }

    // The commands in catalogue order, with their category.
    static std::vector<const tbCommand*> AllCommands(const tbCategories& cats) {
        // The pointers belong to the catalogue and stay usable just as long as cats lives and
        // keeps its commands.
        std::vector<const tbCommand*> all;
        for (const auto& cat : cats.Items)
            for (const auto& c : cat->Commands) all.push_back(c.get());
        return all;
    }
};

TEST_F(DemoData, CatalogueHoldsEveryCommandOfTheTable) {
    MemoryStream s(Bytes());
    tools::CommandData data;
    tools::ReadCommandData(s, data);  // pictures as stored
    const std::vector<const tbCommand*> all = AllCommands(data.categories);
    // Asserted rather than expected: with more commands than rows, the loop below would index past
    // the end of kDemoCommands.
    ASSERT_EQ(all.size(), std::size(kDemoCommands));
    const char* categories[] = {"Menu Bar", "File Menu", "Edit Menu", "Formatting", "View Menu", "Help Menu", "Test Menu"};
    ASSERT_EQ(data.categories.Count(), std::size(categories));
    for (size_t i = 0; i < data.categories.Count(); ++i) {
        EXPECT_EQ(data.categories[i].Name, categories[i]);
        EXPECT_FALSE(data.categories[i].Hidden);
    }
    for (size_t i = 0; i < all.size(); ++i) {
        const DemoCommand& want = kDemoCommands[i];
        const tbCommand& c = *all[i];
        SCOPED_TRACE(std::string(want.category) + " / " + want.caption);
        ASSERT_NE(c.Category, nullptr);
        EXPECT_EQ(c.Category->Name, want.category);
        EXPECT_EQ(c.Command, want.command);
        EXPECT_EQ(c.Caption, want.caption);
        EXPECT_EQ(c.ShowCaption, (want.flags & kShowCaption) != 0);
        EXPECT_EQ(c.Edit, (want.flags & kEdit) != 0);
        EXPECT_EQ(c.DDArrow, (want.flags & kDDArrow) != 0);
        EXPECT_EQ(c.ReadOnly, (want.flags & kReadOnly) != 0);
        EXPECT_EQ(c.Toggle, (want.flags & kToggle) != 0);
        EXPECT_EQ(c.Down, (want.flags & kDown) != 0);
        EXPECT_FALSE(c.DDSelect);
        EXPECT_EQ(c.SubToolbar, want.subToolbar);
        EXPECT_EQ(c.Hint, want.hint);
        EXPECT_EQ(c.Shortcut, want.shortcut);
        EXPECT_EQ(c.EditWidth, want.editWidth);
        EXPECT_EQ(c.Text, "");
        EXPECT_EQ(c.GroupName, "");
        // A picture is stored as one 16 by 16 square. The same pictures are 32 wide in the model
        // test, where loading adds the disabled half.
        if (want.flags & kPicture) {
            EXPECT_EQ(c.bmap.Width(), 16);
            EXPECT_EQ(c.bmap.Height(), 16);
        } else {
            EXPECT_FALSE(c.HasPicture());
        }
    }
}

TEST_F(DemoData, ShortcutsReadAsTheMenusShowThem) {
    EXPECT_EQ(ShortcutToText(kCtrlN), "Ctrl+N");
    EXPECT_EQ(ShortcutToText(kCtrlS), "Ctrl+S");
    EXPECT_EQ(ShortcutToText(kCtrlA), "Ctrl+A");
}

TEST_F(DemoData, ArrangementHoldsEveryToolbarOfTheTable) {
    MemoryStream s(Bytes());
    tools::CommandData data;
    tools::ReadCommandData(s, data);
    // The reader has to take the catalogue and the toolbars up to the last byte; anything left
    // over would mean it stopped early.
    EXPECT_EQ(s.Remaining(), 0u);
    ASSERT_EQ(data.toolbars.size(), std::size(kDemoToolbars));
    for (size_t i = 0; i < data.toolbars.size(); ++i) {
        const DemoToolbar& want = kDemoToolbars[i];
        const ToolbarRecord& t = data.toolbars[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(t.Name, want.name);
        EXPECT_EQ(t.Menu, want.menu);
        EXPECT_EQ(t.Visible, want.shown);
        EXPECT_EQ(t.Left, want.left);
        EXPECT_EQ(t.Top, want.top);
        EXPECT_EQ(t.CaptionStyle, want.captionStyle);
        EXPECT_EQ(t.MainMenu, want.mainMenu);
        EXPECT_EQ(t.Unclosable, want.unclosable);
        EXPECT_TRUE(t.HiddenMark);
        EXPECT_EQ(t.DockNo, 0);
        EXPECT_EQ(t.Groups, want.groups);
    }
}

TEST_F(DemoData, ModelReadsItWithDisabledHalvesAndFindsEveryCaption) {
    test::CapturedDiagnostics diag;
    MemoryStream s(Bytes());
    tbCategories cats;
    // cats comes first because bars is given its address, and locals are destroyed in reverse
    // order, so the catalogue outlives the toolbars that point into it.
    tbToolbars bars(&cats);
    FixedTextMeasurer canvas;
    // The order is fixed by the data: the catalogue is stored first, and the toolbars are read
    // from where it ends and look up their captions in it.
    cats.ReadData(s);
    bars.ReadData(canvas, s);
    EXPECT_EQ(s.Remaining(), 0u);
    EXPECT_TRUE(diag.messages.shown.empty());
    const std::vector<const tbCommand*> all = AllCommands(cats);
    ASSERT_EQ(all.size(), std::size(kDemoCommands));
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(kDemoCommands[i].caption);
        // Loading widens a 16-pixel square to 32 by adding its disabled half; a command without a
        // picture ends up with a bitmap 1 wide.
        EXPECT_EQ(all[i]->bmap.Width(), (kDemoCommands[i].flags & kPicture) ? 32 : 1);
        EXPECT_TRUE(all[i]->Enabled);
        EXPECT_TRUE(all[i]->HotTrack);
    }
    ASSERT_EQ(bars.Count(), std::size(kDemoToolbars));
    for (size_t i = 0; i < bars.Count(); ++i) {
        const DemoToolbar& want = kDemoToolbars[i];
        const tbToolbar& t = bars[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(t.Name, want.name);
        ASSERT_EQ(t.Groups->size(), want.groups.size());
        for (size_t g = 0; g < want.groups.size(); ++g) {
            const tbGroup& group = *(*t.Groups)[g];
            ASSERT_EQ(group.Count(), want.groups[g].size());
            for (size_t k = 0; k < group.Count(); ++k) {
                EXPECT_EQ(group[k]->Caption, want.groups[g][k]);
                // Compares addresses, not captions: a button has to be the catalogue's own
                // command, so that a change to the command reaches the toolbars showing it.
                EXPECT_NE(std::find(all.begin(), all.end(), group[k]), all.end());
            }
        }
        ASSERT_TRUE(t.Layouts);
        // A menu has exactly two candidate layouts and other toolbars a different number;
        // comparing the two bools checks both directions at once.
        EXPECT_EQ(t.Layouts->Count() == 2, want.menu);
    }
    // The file menu's shortcut column is as wide as its widest key name.
    EXPECT_EQ(bars[1].Layouts->ShortcutWidth, CaptionTextWidth(canvas, "Ctrl+N"));
}

TEST_F(DemoData, LoadingTracesEveryStepInOrder) {
    test::CapturedDiagnostics diag;
    MemoryStream s(Bytes());
    tbCategories cats;
    tbToolbars bars(&cats);
    FixedTextMeasurer canvas;
    cats.ReadData(s);
    bars.ReadData(canvas, s);

    std::vector<std::string> expected = {"Cats.ReadData in"};
    for (const DemoCommand& c : kDemoCommands) {
        if (c.flags & kPicture) {
            expected.push_back("Tbm.ReadData in");
            expected.push_back("Tbm.ReadData out");
        }
    }
    expected.push_back("Cats.ReadData out");
    expected.push_back("Toolbars.ReadData in:  Toolbar count: 0");
    const std::string p = "      TB.ReadData";
    bool first = true;
    for (const DemoToolbar& t : kDemoToolbars) {
        expected.push_back(p + " - Tbr");
        // A toolbar's layouts are made when the next record begins, so the first toolbar has no
        // GetLayouts lines before it and the last gets its pair after the end mark below. Ten
        // toolbars thus give nine pairs in the loop and one after it.
        if (!first) {
            expected.push_back(p + ".GetLayouts in");
            expected.push_back(p + ".GetLayouts out");
        }
        first = false;
        expected.push_back(p + " - Tb2");
        expected.push_back(p + " - CSt");
        if (t.mainMenu) expected.push_back(p + " - MMn");
        if (t.unclosable) expected.push_back(p + " - UNC");
        expected.push_back(p + " - Grp");
    }
    expected.push_back(p + " - !!!");
    expected.push_back(p + ".GetLayouts in");
    expected.push_back(p + ".GetLayouts out");
    expected.push_back(p + ".Done");
    expected.push_back("Toolbars.ReadData out: Toolbar count: 10");
    EXPECT_EQ(diag.trace.lines, expected);
}

// Cutting the demo data anywhere in its toolbar records loses only what follows the cut.
TEST_F(DemoData, CutToolbarRecordsKeepTheToolbarsBeforeTheCut) {
    const std::vector<uint8_t> bytes = Bytes();
    size_t toolbarsStart = 0;
    // The first Tbr record marks where the catalogue ends and the toolbars begin. The offset stays
    // 0 when none is found, which the assertion below catches.
    for (const auto& r : test::WalkRecords(bytes, true)) {
        if (r.tag == "Tbr") {
            toolbarsStart = r.offset;
            break;
        }
    }
    ASSERT_GT(toolbarsStart, 0u);
    FixedTextMeasurer canvas;
    tbCategories cats;
    MemoryStream whole(bytes);
    cats.LoadFromFile(&whole);
    ASSERT_EQ(whole.Position(), toolbarsStart);
    // The shortest cut keeps no toolbar byte at all, the longest lacks just the last byte of the
    // data. cats is shared by the rounds, while the toolbars are made anew for each.
    for (size_t n = toolbarsStart; n < bytes.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        test::CapturedDiagnostics diag;
        MemoryStream s(test::Prefix(bytes, n));
        s.Seek(toolbarsStart);
        tbToolbars bars(&cats);
        bars.LoadFromStream(canvas, &s);
        // Even when the data breaks off inside a record, reading goes on to the last byte there
        // is.
        ASSERT_EQ(s.Position(), n);
        ASSERT_LE(bars.Count(), std::size(kDemoToolbars));
        // The last toolbar may be incomplete, so it is not compared. Writing the bound as i + 1 <
        // Count() matters when there are no toolbars: Count() - 1 would wrap round to a huge
        // unsigned number.
        for (size_t i = 0; i + 1 < bars.Count(); ++i) {
            EXPECT_EQ(bars[i].Name, kDemoToolbars[i].name);
            EXPECT_EQ(bars[i].Groups->size(), kDemoToolbars[i].groups.size());
        }
        EXPECT_TRUE(diag.messages.shown.empty());
    }
}

TEST_F(DemoData, WritingItBackGivesTheSameBytes) {
    const std::vector<uint8_t> bytes = Bytes();
    MemoryStream s(bytes);
    tools::CommandData data;
    tools::ReadCommandData(s, data);
    MemoryStream out;
    tools::WriteCommandData(out, data);
    EXPECT_EQ(out.Bytes(), bytes);
    EXPECT_NO_THROW(test::WalkRecords(bytes, true));
}

}  // namespace
}  // namespace kestrel
