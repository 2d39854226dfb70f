// The toolbar collection's stream and file form: writer, reader, traces and file replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/layout_engine.h"
#include "model/toolbar.h"
#include "model/toolbar_records.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::Bytes;
using test::FakeWindow;

// A catalogue in which "Shared" is a caption of two categories.
class ToolbarFile : public ::testing::Test {
protected:
    // The captions are picked for lookup by name: "Shared" occurs once in A and twice in B, so a
    // test can tell one match per category from one match overall or from all matches.
    ToolbarFile() {
        tbCategory& a = cats.Add("A");
        newCmd = &AddCommand(a, "&New");
        openCmd = &AddCommand(a, "&Open...");
        sharedA = &AddCommand(a, "Shared");
        tbCategory& b = cats.Add("B");
        otherCmd = &AddCommand(b, "Other");
        sharedB = &AddCommand(b, "Shared");
        AddCommand(b, "Shared");  // a second one in the same category is never taken
    }

    // The fixture keeps the addresses of the returned commands while more are added to the same
    // category, so the tests rely on a category not moving its commands as it grows.
    static tbCommand& AddCommand(tbCategory& cat, const std::string& caption) {
        tbCommand& c = cat.Add();
        c.Caption = caption;
        c.bmap = test::SolidPicture(32, 16, 0xC0C0C0);
        return c;
    }

    // The collection takes ownership of the toolbar; the returned reference is good until
    // ClearToolbars or the end of the fixture. Groups hold plain pointers to commands that belong
    // to the catalogue, and an empty inner vector gives an empty group, not a missing one.
    tbToolbar& AddToolbar(const std::string& name, std::vector<std::vector<tbCommand*>> groups) {
        auto t = std::make_unique<tbToolbar>();
        t->Name = name;
        t->Groups = std::make_unique<tbGroups>();
        for (auto& g : groups) {
            t->Groups->push_back(std::make_unique<tbGroup>());
            t->Groups->back()->Items = g;
        }
        return bars.Add(std::move(t));
    }

    // Saving is not free of side effects: a toolbar with a window has its own fields brought up to
    // date from that window while it is written.
    std::vector<uint8_t> Written() {
        MemoryStream s;
        bars.SaveToStream(s);
        return s.Bytes();
    }

    // Reads `bytes` into a fresh collection over the same catalogue.
    std::unique_ptr<tbToolbars> ReadBack(const std::vector<uint8_t>& bytes) {
        // Using the same catalogue makes the captions resolve to the very same command objects, so
        // a test can compare groups by pointer with those it set up.
        auto back = std::make_unique<tbToolbars>(&cats);
        MemoryStream s(bytes);
        back->LoadFromStream(canvas, &s);
        return back;
    }

    // Flattens the groups to command pointers. Equality then means the same commands in the same
    // order with the same group borders, empty groups included.
    static std::vector<std::vector<tbCommand*>> GroupsOf(const tbToolbar& t) {
        std::vector<std::vector<tbCommand*>> out;
        for (const auto& g : *t.Groups) out.push_back(g->Items);
        return out;
    }

    // Declared before `bars`, which receives its address on construction; members are destroyed in
    // reverse order, so the catalogue outlives the toolbars that point into it.
    tbCategories cats;
    tbToolbars bars{&cats};
    FixedTextMeasurer canvas;
    tbCommand* newCmd = nullptr;
    tbCommand* openCmd = nullptr;
    tbCommand* sharedA = nullptr;
    tbCommand* sharedB = nullptr;
    tbCommand* otherCmd = nullptr;
};

// Even with no toolbars the end tag is written, so an empty arrangement is 3 bytes long and not an
// empty stream.
TEST_F(ToolbarFile, EmptyCollectionWritesExactlyTheEndTag) { EXPECT_EQ(test::AsString(Written()), "!!!"); }

TEST_F(ToolbarFile, WritesTheRecordsFieldByField) {
    tbToolbar& t = AddToolbar("Bar", {{newCmd, openCmd}, {}, {otherCmd}});
    t.Menu = true;
    t.Visible = true;
    t.Left = -5;
    t.Top = 0x01020304;
    t.HiddenMark = false;
    t.DockNo = 3;  // no window: the number read from a file is written again
    t.CaptionStyle = 1;
    t.MainMenu = true;
    t.Unclosable = true;
    // Names and captions sit in fixed 30-byte fields. "MMn" and "UNC" carry no data: their
    // presence alone means true. The empty middle group is a bare "Grp", which keeps the third
    // group in its place.
    const std::vector<uint8_t> expected = Bytes()
                                              .Tag("Tbr").Text("Bar", 30).U8(1).U8(1)
                                              .Tag("Tb2").Text("Bar", 30).I32(-5).I32(0x01020304).U8(0)
                                              .Tag("Dok").I32(3)
                                              .Tag("CSt").U8(1)
                                              .Tag("MMn")
                                              .Tag("UNC")
                                              .Tag("Grp").Tag("Cmd").Text("&New", 30).Tag("Cmd").Text("&Open...", 30)
                                              .Tag("Grp")
                                              .Tag("Grp").Tag("Cmd").Text("Other", 30)
                                              .Tag("!!!")
                                              .data;
    EXPECT_EQ(Written(), expected);
}

// The caption style is written even at its default, while "Dok", "MMn" and "UNC" appear only when
// they have something to say. Hence "One" has five records and "Two" gains an "MMn" before its
// groups.
TEST_F(ToolbarFile, RecordOrderForSeveralToolbars) {
    AddToolbar("One", {{newCmd}});
    tbToolbar& two = AddToolbar("Two", {{openCmd}, {otherCmd}});
    two.MainMenu = true;
    EXPECT_EQ(test::Tags(test::WalkRecords(Written(), false)),
              (std::vector<std::string>{"Tbr", "Tb2", "CSt", "Grp", "Cmd",                       // One
                                        "Tbr", "Tb2", "CSt", "MMn", "Grp", "Cmd", "Grp", "Cmd",  // Two
                                        "!!!"}));
}

TEST_F(ToolbarFile, RoundTripKeepsEveryStoredField) {
    // Every field set below differs from the value a freshly read toolbar would have, so a record
    // that was dropped on the way shows up. "Second" is left alone to check those defaults.
    tbToolbar& t = AddToolbar("Bar", {{newCmd, openCmd}, {otherCmd}});
    t.Menu = true;
    t.Visible = true;
    t.Left = 123;
    t.Top = -45;
    t.HiddenMark = false;
    t.DockNo = 2;
    t.CaptionStyle = 1;
    t.MainMenu = true;
    t.Unclosable = true;
    AddToolbar("Second", {{sharedA}});
    auto back = ReadBack(Written());
    ASSERT_EQ(back->Count(), 2u);
    const tbToolbar& b = (*back)[0];
    EXPECT_EQ(b.Name, "Bar");
    EXPECT_TRUE(b.Menu);
    EXPECT_TRUE(b.Visible);
    EXPECT_EQ(b.Left, 123);
    EXPECT_EQ(b.Top, -45);
    EXPECT_FALSE(b.HiddenMark);
    EXPECT_EQ(b.DockNo, 2);
    EXPECT_EQ(b.CaptionStyle, 1);
    EXPECT_TRUE(b.MainMenu);
    EXPECT_TRUE(b.Unclosable);
    EXPECT_EQ(GroupsOf(b), GroupsOf(t));
    ASSERT_TRUE(b.Layouts);
    EXPECT_EQ(b.Layouts->Count(), 2u);  // a menu: docked bar and drop-down
    const tbToolbar& second = (*back)[1];
    EXPECT_EQ(second.Name, "Second");
    EXPECT_FALSE(second.Menu);
    EXPECT_TRUE(second.HiddenMark);
    EXPECT_EQ(second.DockNo, 0);
    EXPECT_EQ(second.CaptionStyle, 2);
    // "Shared" is in both categories: one command from each.
    EXPECT_EQ(GroupsOf(second), (std::vector<std::vector<tbCommand*>>{{sharedA, sharedB}}));
    ASSERT_TRUE(second.Layouts);
    EXPECT_GE(second.Layouts->Count(), 1u);
}

TEST_F(ToolbarFile, VisibleFlagAsWritten) {
    struct Case {
        const char* name;
        uint8_t captionStyle;
        bool hasWindow;
        bool windowVisible;
        bool docked;
        bool visible;  // the record's own value
        uint8_t written;
    };
    // With a window, the byte is 1 when the window is visible or the toolbar is docked, and the
    // record's own Visible is ignored. Without a window the record's value is used. Caption style
    // 0 overrides both: the row docked with a visible window is still written 0.
    const Case cases[] = {
        {"no window keeps its value", 2, false, false, false, true, 1},
        {"no window, hidden", 2, false, false, false, false, 0},
        {"window shown", 2, true, true, false, false, 1},
        {"window hidden by the user", 2, true, false, false, true, 0},
        {"docked counts as shown", 2, true, false, true, false, 1},
        {"tear-off strip", 1, true, true, false, false, 1},
        {"caption style 0 never", 0, true, true, false, true, 0},
        {"caption style 0 docked", 0, true, true, true, true, 0},
        {"caption style 0 without window", 0, false, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the toolbar of the previous case, so that the one added below is first in the
        // stream and its flag lies at a known offset.
        bars.ClearToolbars();
        FakeWindow window;
        window.visible = c.windowVisible;
        window.dockNumber = 1;
        tbToolbar& t = AddToolbar("T", {{newCmd}});
        t.CaptionStyle = c.captionStyle;
        t.Visible = c.visible;
        t.Docked = c.docked;
        if (c.hasWindow) t.Window = &window;
        const std::vector<uint8_t> bytes = Written();
        // The "Tbr" record takes 35 bytes: 3 for the tag, 30 for the name, one for Menu and one
        // for Visible. Visible is therefore the byte at offset 34.
        ASSERT_GE(bytes.size(), 35u);
        EXPECT_EQ(bytes[34], c.written);
        EXPECT_EQ((*ReadBack(bytes))[0].Visible, c.written == 1);
    }
}

// Only the main menu bar that cannot be closed is always written shown: a start without it would
// leave the program without menus.
TEST_F(ToolbarFile, TheUnclosableMainMenuBarIsNeverWrittenHidden) {
    struct Case {
        const char* name;
        bool mainMenu;
        bool unclosable;
        uint8_t written;
    };
    // The window is hidden in each case, so a written 1 can come only from the exception. It takes
    // both flags together; either one alone leaves the toolbar written as hidden.
    const Case cases[] = {
        {"unclosable main menu bar", true, true, 1},
        {"closable main menu bar", true, false, 0},
        {"unclosable toolbar", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bars.ClearToolbars();
        FakeWindow window;
        window.visible = false;
        tbToolbar& t = AddToolbar("T", {{newCmd}});
        t.MainMenu = c.mainMenu;
        t.Unclosable = c.unclosable;
        t.Window = &window;
        const std::vector<uint8_t> bytes = Written();
        ASSERT_GE(bytes.size(), 35u);
        EXPECT_EQ(bytes[34], c.written);
    }
}

TEST_F(ToolbarFile, PositionAndVisibilityAreTakenFromTheWindow) {
    FakeWindow window;
    window.visible = true;
    window.topLeft = {321, -7};
    tbToolbar& t = AddToolbar("T", {{newCmd}});
    // Set to values unlike the window's, so the results below can come only from the window. A
    // negative coordinate is included because the top left corner may lie off the screen and must
    // keep its sign.
    t.Left = 1;
    t.Top = 2;
    t.Window = &window;
    auto back = ReadBack(Written());
    EXPECT_EQ((*back)[0].Left, 321);
    EXPECT_EQ((*back)[0].Top, -7);
    EXPECT_TRUE(t.Visible);  // the record itself is brought up to date
    EXPECT_EQ(t.Left, 321);
}

TEST_F(ToolbarFile, DockRecord) {
    struct Case {
        const char* name;
        bool hasWindow;
        bool docked;
        int windowDockNumber;
        int dockNo;  // the record's own value
        int written;  // 0: no "Dok" record
    };
    // A window decides by itself: docked gives the window's number, floating gives none, even with
    // 5 left in the record. Without a window the record's number is passed on, so loading and
    // saving again does not lose a dock position.
    const Case cases[] = {
        {"docked window", true, true, 2, 0, 2},
        {"floating window ignores a stale number", true, false, 2, 5, 0},
        {"no window, number from a file", false, false, 0, 4, 4},
        {"no window, not docked", false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bars.ClearToolbars();
        FakeWindow window;
        window.visible = true;
        window.dockNumber = c.windowDockNumber;
        tbToolbar& t = AddToolbar("T", {{newCmd}});
        t.Docked = c.docked;
        t.DockNo = c.dockNo;
        if (c.hasWindow) t.Window = &window;
        const auto records = test::WalkRecords(Written(), false);
        const std::vector<std::string> tags = test::Tags(records);
        const bool hasDok = std::find(tags.begin(), tags.end(), "Dok") != tags.end();
        EXPECT_EQ(hasDok, c.written != 0);
        if (hasDok) {
            // Index 0 is "Tbr" and index 1 is "Tb2", so the dock record must be the third.
            EXPECT_EQ(tags[2], "Dok");  // right after "Tb2"
        }
        // When the record is left out the reader keeps 0, so "no record" and "not docked" are the
        // same value to a caller.
        EXPECT_EQ((*ReadBack(Written()))[0].DockNo, c.written);
    }
}

// Failing to get the dock number costs only the "Dok" record. The user sees one message, and the
// records after it, groups included, are still written; the toolbar therefore comes back with
// DockNo 0 but complete.
TEST_F(ToolbarFile, DockNumberFailureIsShownAndTheRestWritten) {
    test::CapturedDiagnostics diag;
    FakeWindow window;
    window.dockNumberThrows = true;
    tbToolbar& t = AddToolbar("T", {{newCmd, openCmd}});
    t.Docked = true;
    t.Window = &window;
    t.Left = 10;
    const std::vector<uint8_t> bytes = Written();
    EXPECT_EQ(diag.messages.shown, std::vector<std::string>{"Exception getting DockNo"});
    auto back = ReadBack(bytes);
    ASSERT_EQ(back->Count(), 1u);
    EXPECT_EQ((*back)[0].DockNo, 0);
    EXPECT_TRUE((*back)[0].Visible);  // docked
    EXPECT_EQ(GroupsOf((*back)[0]), GroupsOf(t));
}

TEST_F(ToolbarFile, WindowFailureWritesTheValuesAtHand) {
    test::CapturedDiagnostics diag;
    FakeWindow window;
    // The failure comes from asking for visibility, yet the position must not be taken from the
    // window either: 99, 99 is there to show up if it were. The record keeps its own three values
    // as a set, and no part of them is mixed with the window's.
    window.visibleThrows = true;
    window.topLeft = {99, 99};
    tbToolbar& t = AddToolbar("T", {{newCmd}});
    t.Visible = true;
    t.Left = 7;
    t.Top = 8;
    t.Window = &window;
    auto back = ReadBack(Written());
    ASSERT_EQ(back->Count(), 1u);
    EXPECT_TRUE((*back)[0].Visible);
    EXPECT_EQ((*back)[0].Left, 7);
    EXPECT_EQ((*back)[0].Top, 8);
    EXPECT_EQ(GroupsOf((*back)[0]), GroupsOf(t));
}

// A 30-byte field has room for 29 characters and the closing zero byte. The 45-character name
// comes back with 29, and the 32-character caption (31 times 'c' and an 'x') is cut to 29 times
// 'c'.
TEST_F(ToolbarFile, LongNamesAndCaptionsAreCutToTwentyNine) {
    tbCommand& longCmd = AddCommand(cats[0], std::string(29, 'c'));
    tbCommand& tooLong = AddCommand(cats[0], std::string(31, 'c') + "x");
    // Only the overlong command is in the toolbar. Since commands are stored by caption alone, its
    // cut caption is matched against the catalogue like any other and can land on a different
    // command.
    AddToolbar(std::string(45, 'n'), {{&tooLong}});
    const std::vector<uint8_t> bytes = Written();
    EXPECT_EQ(test::Tags(test::WalkRecords(bytes, false)), (std::vector<std::string>{"Tbr", "Tb2", "CSt", "Grp", "Cmd", "!!!"}));
    auto back = ReadBack(bytes);
    EXPECT_EQ((*back)[0].Name, std::string(29, 'n'));
    // The cut caption now names the 29-character command.
    EXPECT_EQ(GroupsOf((*back)[0]), (std::vector<std::vector<tbCommand*>>{{&longCmd}}));
}

TEST_F(ToolbarFile, CaptionChangedInTheCatalogueIsDroppedTheRestIntact) {
    AddToolbar("T", {{newCmd, openCmd, otherCmd}, {openCmd}, {newCmd}});
    const std::vector<uint8_t> bytes = Written();
    // Renamed after saving, so the file still holds "&Open...", which no command carries now. The
    // lookup fails for that entry only: the second group loses its sole command but stays as an
    // empty group, and the third keeps its position.
    openCmd->Caption = "&Open a file...";
    auto back = ReadBack(bytes);
    ASSERT_EQ(back->Count(), 1u);
    EXPECT_EQ(GroupsOf((*back)[0]), (std::vector<std::vector<tbCommand*>>{{newCmd, otherCmd}, {}, {newCmd}}));
}

// The file stores no category, so a caption shared by two categories cannot be told apart. The
// first match of each category is taken in catalogue order: writing sharedB alone gives back
// sharedA, then sharedB, ahead of newCmd. The second "Shared" of category B stays out.
TEST_F(ToolbarFile, CaptionInTwoCategoriesBringsOneCommandFromEach) {
    AddToolbar("T", {{sharedB, newCmd}});
    auto back = ReadBack(Written());
    EXPECT_EQ(GroupsOf((*back)[0]), (std::vector<std::vector<tbCommand*>>{{sharedA, sharedB, newCmd}}));
}

TEST_F(ToolbarFile, ReadingAppends) {
    AddToolbar("One", {{newCmd}});
    AddToolbar("Two", {{openCmd}});
    const std::vector<uint8_t> bytes = Written();
    // Loading does not clear the collection first; a caller that wants to replace the arrangement
    // has to call ClearToolbars before it. Each round uses a new stream, because the first one has
    // been read to its end.
    tbToolbars twice(&cats);
    for (int i = 0; i < 2; ++i) {
        MemoryStream s(bytes);
        twice.LoadFromStream(canvas, &s);
    }
    ASSERT_EQ(twice.Count(), 4u);
    const char* names[] = {"One", "Two", "One", "Two"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(twice[i].Name, names[i]);
    // Names need not be unique after appending. Of the two toolbars called "Two", the search gives
    // the earlier one, at index 1 and not at 3.
    EXPECT_EQ(twice.Find("Two"), &twice[1]);
}

TEST_F(ToolbarFile, NullStreamReadsNothing) {
    AddToolbar("Kept", {});
    // A null stream is accepted as "nothing to read", and the toolbars already present stay.
    bars.LoadFromStream(canvas, nullptr);
    EXPECT_EQ(bars.Count(), 1u);
}

TEST_F(ToolbarFile, ClearToolbarsLeavesTheCatalogue) {
    // Clearing an empty collection is allowed. The second call, with a toolbar in place, checks
    // that groups only refer to commands: after it category A still has its three commands and the
    // fixture's pointers can be used.
    bars.ClearToolbars();
    EXPECT_EQ(bars.Count(), 0u);
    AddToolbar("T", {{newCmd, sharedB}});
    bars.ClearToolbars();
    EXPECT_EQ(bars.Count(), 0u);
    ASSERT_EQ(cats.Count(), 2u);
    EXPECT_EQ(cats[0].Count(), 3u);
    EXPECT_EQ(newCmd->Caption, "&New");
}

// A flag byte is compared with 1 and not with zero, so 2 and 0xFF read as false. HiddenMark is the
// telling one, as its default is true: a byte of 0 or 2 has to switch it off.
TEST_F(ToolbarFile, FlagBytesAreTrueOnlyWhenOne) {
    for (uint8_t byte : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{0xFF}}) {
        SCOPED_TRACE(static_cast<int>(byte));
        auto back = ReadBack(Bytes()
                                 .Tag("Tbr").Text("T", 30).U8(byte).U8(byte)
                                 .Tag("Tb2").Text("T", 30).I32(0).I32(0).U8(byte)
                                 .Tag("!!!")
                                 .data);
        ASSERT_EQ(back->Count(), 1u);
        EXPECT_EQ((*back)[0].Menu, byte == 1);
        EXPECT_EQ((*back)[0].Visible, byte == 1);
        EXPECT_EQ((*back)[0].HiddenMark, byte == 1);
    }
}

TEST_F(ToolbarFile, SecondNameReplacesTheFirstAndDefaultsHold) {
    // The "Tb2" name wins over the one in "Tbr". The second toolbar has nothing but its "Tbr"
    // record, and the stream stops without an end tag; it still gets its defaults, an empty group
    // list and its layouts.
    auto back = ReadBack(Bytes()
                             .Tag("Tbr").Text("First", 30).U8(0).U8(0)
                             .Tag("Tb2").Text("Second", 30).I32(1).I32(2).U8(1)
                             .Tag("Tbr").Text("Bare", 30).U8(1).U8(0)
                             .data);
    ASSERT_EQ(back->Count(), 2u);
    EXPECT_EQ((*back)[0].Name, "Second");
    const tbToolbar& bare = (*back)[1];
    EXPECT_EQ(bare.Name, "Bare");
    EXPECT_TRUE(bare.HiddenMark);
    EXPECT_EQ(bare.CaptionStyle, 2);
    EXPECT_FALSE(bare.MainMenu);
    ASSERT_TRUE(bare.Groups);
    EXPECT_TRUE(bare.Groups->empty());
    ASSERT_TRUE(bare.Layouts);
}

TEST_F(ToolbarFile, RecordsBeforeAnyToolbarAreSkipped) {
    // The skipped records must still be consumed in full, or the reader would lose step before it
    // reached "Tbr". The orphan "Grp" has to take its "Cmd" along too, since a "Cmd" met outside a
    // group counts as unknown and would end the reading. None of the skipped values may leak into
    // "Real".
    auto back = ReadBack(Bytes()
                             .Tag("Tb2").Text("Orphan", 30).I32(1).I32(2).U8(0)
                             .Tag("CSt").U8(0)
                             .Tag("Dok").I32(3)
                             .Tag("MMn")
                             .Tag("UNC")
                             .Tag("Grp").Tag("Cmd").Text("&New", 30)
                             .Tag("Tbr").Text("Real", 30).U8(0).U8(1)
                             .Tag("Grp").Tag("Cmd").Text("&Open...", 30)
                             .Tag("!!!")
                             .data);
    ASSERT_EQ(back->Count(), 1u);
    const tbToolbar& t = (*back)[0];
    EXPECT_EQ(t.Name, "Real");
    EXPECT_EQ(t.CaptionStyle, 2);
    EXPECT_EQ(t.DockNo, 0);
    EXPECT_FALSE(t.MainMenu);
    EXPECT_FALSE(t.Unclosable);
    EXPECT_EQ(GroupsOf(t), (std::vector<std::vector<tbCommand*>>{{openCmd}}));
}

TEST_F(ToolbarFile, UnknownTagEndsReadingWithTheStreamAtIt) {
    // Complete toolbar records without an end tag; the tail added for each case decides how the
    // reading stops.
    const std::vector<uint8_t> toolbars = Bytes()
                                              .Tag("Tbr").Text("T", 30).U8(0).U8(1)
                                              .Tag("Grp").Tag("Cmd").Text("&New", 30)
                                              .data;
    for (const char* next : {"Xyz", "Cat", "Cmd", "Cm2"}) {
        SCOPED_TRACE(next);
        std::vector<uint8_t> bytes = toolbars;
        // "Cmd" right after a group belongs to the group; put the unknown tag after a
        // non-group record so that it reaches the main reader.
        Bytes tail;
        tail.Tag("CSt").U8(1).Raw(std::string(next)).Tag("Tbr").Text("Never", 30).U8(0).U8(0);
        bytes.insert(bytes.end(), tail.data.begin(), tail.data.end());
        // The tail starts with "CSt" and its one byte, 4 bytes in all, so this is the offset of
        // the unknown tag's first character. The reader has to step back over a tag it does not
        // know, so that whoever reads next from the same stream finds it whole.
        const size_t at = toolbars.size() + 4;
        test::CapturedDiagnostics diag;
        MemoryStream s(bytes);
        tbToolbars back(&cats);
        back.LoadFromStream(canvas, &s);
        EXPECT_EQ(s.Position(), at);
        // "Never" stands after the unknown tag in a valid record, so a count of 2 would mean the
        // reader had skipped the tag and gone on.
        ASSERT_EQ(back.Count(), 1u);
        EXPECT_EQ(back[0].CaptionStyle, 1);
        EXPECT_EQ(GroupsOf(back[0]), (std::vector<std::vector<tbCommand*>>{{newCmd}}));
        // The unknown tag is traced as "Else", and the layouts of the last toolbar are still built
        // afterwards. Stopping early is treated as a normal end, not as an error.
        EXPECT_EQ(diag.trace.lines, (std::vector<std::string>{"      TB.ReadData - Tbr", "      TB.ReadData - Grp",
                                                              "      TB.ReadData - CSt", "      TB.ReadData - Else",
                                                              "      TB.ReadData.GetLayouts in",
                                                              "      TB.ReadData.GetLayouts out", "      TB.ReadData.Done"}));
    }
}

TEST_F(ToolbarFile, UnknownTagInsideGroupsEndsTheGroupsThenTheToolbar) {
    MemoryStream s = Bytes()
                         .Tag("Tbr").Text("T", 30).U8(0).U8(1)
                         .Tag("Grp").Tag("Cmd").Text("&New", 30)
                         .Tag("Grp")
                         .Tag("Hky").U16(0)
                         .Stream();
    tbToolbars back(&cats);
    back.LoadFromStream(canvas, &s);
    // The offset of "Hky": 35 bytes of "Tbr", 3 of "Grp", 33 of "Cmd" (tag and caption field) and
    // 3 of the second "Grp", 74 in total. The tag is first seen while reading groups and then
    // again by the main reader, and both must leave it unread.
    EXPECT_EQ(s.Position(), 35u + 3 + 33 + 3);
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(GroupsOf(back[0]), (std::vector<std::vector<tbCommand*>>{{newCmd}, {}}));
}

TEST_F(ToolbarFile, CatalogueFollowedByToolbarsLeavesTheStreamAtTbr) {
    AddToolbar("T", {{newCmd}});
    MemoryStream s;
    cats.SaveToFile(s);
    const uint64_t catalogueEnd = s.Position();
    // Without the catalogue's "!!!" the toolbar records follow the last category directly.
    std::vector<uint8_t> bytes = s.Bytes();
    // Cuts off the 3 bytes of the end tag. The catalogue reader then meets "Tbr", a tag that is
    // not its own, and must stop in front of it for the toolbar reader to begin there.
    bytes.resize(bytes.size() - 3);
    const std::vector<uint8_t> toolbars = Written();
    bytes.insert(bytes.end(), toolbars.begin(), toolbars.end());
    MemoryStream in(bytes);
    tbCategories readCats;
    readCats.LoadFromFile(&in);
    // catalogueEnd was taken with the end tag included, so 3 less is where the catalogue's records
    // end and the first toolbar begins.
    EXPECT_EQ(in.Position(), catalogueEnd - 3);
    EXPECT_EQ(readCats.Count(), 2u);
    tbToolbars readBars(&readCats);
    readBars.LoadFromStream(canvas, &in);
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(readBars.Count(), 1u);
    ASSERT_EQ(readBars[0].Groups->size(), 1u);
    // The command comes from readCats, not from the fixture's catalogue: captions are resolved
    // against the catalogue the collection was built with.
    EXPECT_EQ((*readBars[0].Groups)[0]->Items[0], &readCats[0][0]);
}

TEST_F(ToolbarFile, ArrangementFileTraceLines) {
    tbToolbar& menu = AddToolbar("Menu", {{newCmd}, {openCmd}});
    menu.Menu = true;
    menu.MainMenu = true;
    menu.Unclosable = true;
    FakeWindow window;
    window.dockNumber = 1;
    tbToolbar& docked = AddToolbar("Docked", {});
    docked.Window = &window;
    docked.Docked = true;
    const std::vector<uint8_t> bytes = Written();
    // Capturing starts only after the toolbars were written, so the list below holds lines from
    // reading alone.
    test::CapturedDiagnostics diag;
    tbToolbars back(&cats);
    MemoryStream s(bytes);
    back.LoadFromStream(canvas, &s);
    const std::string p = "      TB.ReadData";
    // "Grp" is traced once for the two groups of "Menu", because a run of groups is read in one
    // go. Layouts depend on the finished groups and flags, so they are built when the next "Tbr"
    // or the end shows that a toolbar is complete; that is why "GetLayouts" follows the second
    // "Tbr" line.
    EXPECT_EQ(diag.trace.lines,
              (std::vector<std::string>{p + " - Tbr", p + " - Tb2", p + " - CSt", p + " - MMn", p + " - UNC", p + " - Grp",
                                        p + " - Tbr", p + ".GetLayouts in", p + ".GetLayouts out",
                                        p + " - Tb2", p + " - Dok", p + " - CSt", p + " - !!!",
                                        p + ".GetLayouts in", p + ".GetLayouts out", p + ".Done"}));
    EXPECT_TRUE(diag.messages.shown.empty());
}

TEST_F(ToolbarFile, ReadDataTracesTheCountBeforeAndAfter) {
    AddToolbar("One", {{newCmd}});
    AddToolbar("Two", {{openCmd}});
    MemoryStream s(Written());
    test::CapturedDiagnostics diag;
    tbToolbars back(&cats);
    back.ReadData(canvas, s);
    // Back to the start, so the second call appends the same two toolbars and begins with a count
    // of 2.
    s.Seek(0);
    back.ReadData(canvas, s);
    ASSERT_GE(diag.trace.lines.size(), 4u);
    EXPECT_EQ(diag.trace.lines.front(), "Toolbars.ReadData in:  Toolbar count: 0");
    const auto second = std::find(diag.trace.lines.begin(), diag.trace.lines.end(), "Toolbars.ReadData in:  Toolbar count: 2");
    ASSERT_NE(second, diag.trace.lines.end());
    // The line just before the second "in" must be the first call's "out", which shows that
    // nothing is traced between the calls and that the pair encloses all other lines.
    EXPECT_EQ(*(second - 1), "Toolbars.ReadData out: Toolbar count: 2");
    EXPECT_EQ(diag.trace.lines.back(), "Toolbars.ReadData out: Toolbar count: 4");
    MemoryStream out;
    back.WriteData(out);
    // Four toolbars with five records each (Tbr, Tb2, CSt, Grp, Cmd) and the end tag make 21.
    EXPECT_EQ(test::Tags(test::WalkRecords(out.Bytes(), false)).size(), 4u * 5 + 1);
}

// Every prefix of a written arrangement reads without error; the toolbars that come back are the
// originals up to the cut, and the last one holds what arrived of it.
TEST_F(ToolbarFile, TruncationAtEveryOffset) {
    FakeWindow window;
    window.dockNumber = 2;
    tbToolbar& a = AddToolbar("Alpha", {{newCmd, openCmd}, {sharedA}});
    a.Window = &window;
    a.Docked = true;
    a.MainMenu = true;
    a.Unclosable = true;
    tbToolbar& b = AddToolbar("Beta", {{otherCmd}, {}, {newCmd}});
    b.Menu = true;
    b.Left = 100;
    b.Top = 200;
    const std::vector<uint8_t> full = Written();
    // The cut versions are compared with a full reading and not with the toolbars set up above,
    // because reading changes them: sharedA comes back as the two commands captioned "Shared".
    auto whole = ReadBack(full);
    ASSERT_EQ(whole->Count(), 2u);
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        test::CapturedDiagnostics diag;
        MemoryStream s(test::Prefix(full, n));
        tbToolbars back(&cats);
        ASSERT_NO_THROW(back.LoadFromStream(canvas, &s));
        // Every byte up to the cut is consumed, even a tag of which only one or two characters
        // arrived. Only a complete unknown tag is given back to the stream.
        EXPECT_EQ(s.Position(), n);
        EXPECT_TRUE(diag.messages.shown.empty());
        ASSERT_LE(back.Count(), 2u);
        for (size_t i = 0; i < back.Count(); ++i) {
            const tbToolbar& got = back[i];
            const tbToolbar& want = (*whole)[i];
            ASSERT_TRUE(got.Layouts);
            ASSERT_TRUE(got.Groups);
            // The name may itself be cut, so it only has to be a beginning of the full name; an
            // empty one passes as well.
            EXPECT_EQ(want.Name.compare(0, got.Name.size(), got.Name), 0);
            ASSERT_LE(got.Groups->size(), want.Groups->size());
            for (size_t g = 0; g < got.Groups->size(); ++g) {
                const auto& gotItems = (*got.Groups)[g]->Items;
                const auto& wantItems = (*want.Groups)[g]->Items;
                ASSERT_LE(gotItems.size(), wantItems.size());
                for (size_t k = 0; k < gotItems.size(); ++k) {
                    // A cut caption matches no command, so what did come is the original run.
                    EXPECT_EQ(gotItems[k], wantItems[k]);
                }
            }
            // A toolbar followed by another was read to its end, so it must match in full. Only
            // the last one may be partial.
            if (i + 1 < back.Count()) {
                EXPECT_EQ(got.Name, want.Name);
                EXPECT_EQ(GroupsOf(got), GroupsOf(want));
                EXPECT_EQ(got.DockNo, want.DockNo);
            }
        }
    }
}

TEST_F(ToolbarFile, CutTb2IsTakenWithZeros) {
    // Left is stored low byte first as FF 7F 00 00. Dropping the last two bytes removes only
    // zeros, so filling the gap with zeros gives 0x7FFF again.
    std::vector<uint8_t> bytes = Bytes()
                                     .Tag("Tbr").Text("T", 30).U8(0).U8(1)
                                     .Tag("Tb2").Text("Renamed", 30).I32(0x7FFF)
                                     .data;
    bytes.resize(bytes.size() - 2);  // Left loses its two high bytes, Top and HiddenMark are missing
    auto back = ReadBack(bytes);
    ASSERT_EQ(back->Count(), 1u);
    EXPECT_EQ((*back)[0].Name, "Renamed");
    EXPECT_EQ((*back)[0].Left, 0x7FFF);
    EXPECT_EQ((*back)[0].Top, 0);
    // The missing byte counts as 0, which makes the flag false. This differs from a toolbar with
    // no "Tb2" record at all, where HiddenMark keeps its default of true.
    EXPECT_FALSE((*back)[0].HiddenMark);
}

// The layout a user sized a floating toolbar to is kept in the "Tb2" name field, after the zero
// byte that ends the name: a mark and the layout's width and height. Only a floating toolbar
// that does not show its widest layout keeps one, and only when its name leaves room.
class KeptLayout : public ToolbarFile {
protected:
    // A floating toolbar of four picture buttons with a window, showing candidate `layout`.
    tbToolbar& Sized(const std::string& name, size_t layout) {
        tbToolbar& t = AddToolbar(name, {{newCmd, openCmd}, {otherCmd, newCmd}});
        // The layouts have to exist before one is chosen, because Layout points into the list made
        // here. Building them again would leave that pointer behind.
        BuildLayouts(t, canvas);
        t.Window = &window;
        // Index 0 is the widest candidate and the last is the narrowest. Larger indexes are held
        // to the last one, so a test can pass 99 without knowing how many layouts the commands
        // give.
        t.Layout = &(*t.Layouts)[std::min(layout, t.Layouts->Count() - 1)];
        return t;
    }
    // The 30 bytes of the first "Tb2" name field written.
    std::vector<uint8_t> Tb2NameField() {
        // The offset of a record is that of its tag, so the name field starts 3 bytes further on
        // and covers the next 30.
        const std::vector<uint8_t> bytes = Written();
        for (const auto& r : test::WalkRecords(bytes, false))
            if (r.tag == "Tb2")
                return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(r.offset + 3),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(r.offset + 3 + 30));
        // No "Tb2" record found; the empty result fails the callers' comparisons with a 30-byte
        // field.
        return {};
    }
    FakeWindow window;
};

TEST_F(KeptLayout, ANarrowerFloatingLayoutIsWrittenAfterTheName) {
    tbToolbar& t = Sized("Bar", 1);
    // Makes sure that candidate 1 exists and was not held back to index 0, which is the widest
    // layout and would not be stored.
    ASSERT_GT(t.Layouts->Count(), 2u);
    const tbLayout& chosen = *t.Layout;
    // The field adds up to 30 bytes: 3 for "Bar", 1 for the zero byte, 1 for the mark, 2 each for
    // width and height, and 21 zeros.
    EXPECT_EQ(Tb2NameField(), Bytes().Raw("Bar", 3).U8(0).U8('L').U16(static_cast<uint16_t>(chosen.Width))
                                  .U16(static_cast<uint16_t>(chosen.Height)).Zeros(30 - 3 - 1 - 5).data);
    auto back = ReadBack(Written());
    ASSERT_EQ(back->Count(), 1u);
    EXPECT_EQ((*back)[0].Name, "Bar");
    EXPECT_EQ((*back)[0].FloatingLayoutWidth, chosen.Width);
    EXPECT_EQ((*back)[0].FloatingLayoutHeight, chosen.Height);
    // Read back without a window, the kept layout is written again as it was read.
    std::vector<uint8_t> again;
    {
        MemoryStream out;
        back->SaveToStream(out);
        again = out.Bytes();
    }
    // Without this, a load and save in a session that never shows the toolbar would lose the size
    // the user gave it.
    EXPECT_EQ(again, Written());
}

TEST_F(KeptLayout, WrittenOnlyForAFloatingToolbarAwayFromItsWidestAndWhereTheNameLeavesRoom) {
    struct Case {
        const char* what;
        std::string name;
        size_t layout;
        bool docked, menu;
        bool kept;
    };
    // The mark and the two sizes need 5 bytes after the zero byte. A name of 24 characters just
    // fits (24 + 1 + 5 = 30), while 25 would need 31, so the layout is given up and the name is
    // kept whole.
    const Case cases[] = {
        {"the widest layout", "Bar", 0, false, false, false},
        {"the narrowest layout", "Bar", 99, false, false, true},
        {"docked", "Bar", 1, true, false, false},
        {"a menu", "Bar", 1, false, true, false},
        {"a name of 24 characters", std::string(24, 'n'), 1, false, false, true},
        {"a name of 25 characters", std::string(25, 'n'), 1, false, false, false},
        {"a name of 29 characters", std::string(29, 'n'), 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bars.ClearToolbars();
        tbToolbar& t = Sized(c.name, c.layout);
        t.Docked = c.docked;
        t.Menu = c.menu;
        const std::vector<uint8_t> field = Tb2NameField();
        ASSERT_EQ(field.size(), 30u);
        // The name and its zero byte as ever; after it the mark or nothing but zeros.
        EXPECT_EQ(std::string(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(c.name.size())), c.name);
        EXPECT_EQ(field[c.name.size()], 0);
        // The size test comes first because a 29-character name puts its zero byte at index 29,
        // the last of the field; the byte after it would lie outside.
        const bool marked = c.name.size() + 1 < 30 && field[c.name.size() + 1] == 'L';
        EXPECT_EQ(marked, c.kept);
        if (!c.kept) {
            // Starts at the zero byte that ends the name, so no half-written mark or size may
            // remain when the layout is not kept.
            EXPECT_TRUE(std::all_of(field.begin() + static_cast<std::ptrdiff_t>(c.name.size()), field.end(),
                                    [](uint8_t b) { return b == 0; }));
        }
        auto back = ReadBack(Written());
        ASSERT_EQ(back->Count(), 1u);
        EXPECT_EQ((*back)[0].Name, c.name);
        EXPECT_EQ((*back)[0].FloatingLayoutWidth != 0, c.kept);
    }
}

// A reader that knows nothing of the kept layout (the format as it stood) takes the same records
// of the same sizes and the same names from a file that keeps layouts; the file is complete.
TEST_F(KeptLayout, OlderReadersReadTheSameRecords) {
    Sized("Bar", 1);
    AddToolbar("Second", {{otherCmd}});
    const std::vector<uint8_t> bytes = Written();
    // The kept layout lies inside the existing field and adds no bytes, so the completeness check
    // must accept the file as it does any other.
    EXPECT_TRUE(IsCompleteArrangement(bytes));
    std::vector<std::string> names;
    for (const auto& r : test::WalkRecords(bytes, false)) {
        if (r.tag != "Tb2") continue;
        // The name: the characters before the field's first zero byte.
        const auto field = bytes.begin() + static_cast<std::ptrdiff_t>(r.offset + 3);
        // The search is limited to the 30 bytes of the field. It stops at the zero byte in front
        // of the mark, so "Bar" comes out without the 'L' behind it.
        names.emplace_back(field, std::find(field, field + 30, uint8_t{0}));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bar", "Second"}));
    // The record list is read without a catalogue or layouts, which gives a second reading of the
    // same bytes that is independent of tbToolbars.
    const std::vector<ToolbarRecord> records = [&] {
        MemoryStream s(bytes);
        return ReadToolbarRecordList(s);
    }();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Name, "Bar");
    EXPECT_EQ(records[0].Groups.size(), 2u);
    EXPECT_EQ(records[1].Name, "Second");
}

// What older writers left after the name (zeros, or bytes of no meaning) keeps no layout.
TEST_F(KeptLayout, OtherBytesAfterTheNameKeepNone) {
    struct Case {
        const char* what;
        std::vector<uint8_t> after;  // the bytes after "T" and its zero byte
    };
    // Each entry is 28 bytes, what the 30-byte field has left after "T" and its zero byte; the
    // marked ones are 1 + 2 + 2 + 23. Width and height must both be non-zero, so a mark with only
    // one of them is ignored as a whole.
    const Case cases[] = {
        {"zeros", std::vector<uint8_t>(28, 0)},
        {"no mark", Bytes().U8('x').U16(40).U16(20).Zeros(23).data},
        {"a mark with no width", Bytes().U8('L').U16(0).U16(20).Zeros(23).data},
        {"a mark with no height", Bytes().U8('L').U16(40).U16(0).Zeros(23).data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file;
        // The name field is put together by hand here, as Text would fill the rest with its own
        // padding. If the pieces did not add up to 30 bytes, the integers after it would be read
        // from the wrong place; the check of Left guards against that.
        file.Tag("Tbr").Text("T", 30).U8(0).U8(1).Tag("Tb2").Raw("T", 1).U8(0);
        file.Raw(c.after.data(), c.after.size());
        file.I32(1).I32(2).U8(1).Tag("CSt").U8(2).Tag("!!!");
        auto back = ReadBack(file.data);
        ASSERT_EQ(back->Count(), 1u);
        EXPECT_EQ((*back)[0].Name, "T");
        EXPECT_EQ((*back)[0].Left, 1);
        EXPECT_EQ((*back)[0].FloatingLayoutWidth, 0);
        EXPECT_EQ((*back)[0].FloatingLayoutHeight, 0);
    }
}

// A stream whose one chosen write fails.
class FailingWriteStream final : public ByteStream {
public:
    // `failingWrite` counts from 1. The chosen call throws before anything reaches `inner`, and
    // the calls after it work again, which lets a test see what a writer still does after an
    // error. `inner` is public so that the bytes can be examined.
    explicit FailingWriteStream(int failingWrite) : failingWrite_(failingWrite) {}
    size_t Read(void* buffer, size_t count) override { return inner.Read(buffer, count); }
    void Write(const void* buffer, size_t count) override {
        if (++writes_ == failingWrite_) throw StreamError("disk full");
        inner.Write(buffer, count);
    }
    uint64_t Position() const override { return inner.Position(); }
    void Seek(uint64_t position) override { inner.Seek(position); }
    uint64_t Size() const override { return inner.Size(); }

    MemoryStream inner;

private:
    int failingWrite_;
    int writes_ = 0;
};

TEST_F(ToolbarFile, WriteErrorReachesTheCallerAfterTheEndTag) {
    AddToolbar("One", {{newCmd}});
    AddToolbar("Two", {{openCmd}});
    // The fifth write falls among the toolbar records and not on the end tag. The writer must hold
    // the error back, finish the stream with "!!!" and only then let it out: the output stays
    // readable and the caller still learns of the failure.
    FailingWriteStream s(5);
    EXPECT_THROW(bars.SaveToStream(s), StreamError);
    const std::vector<uint8_t>& bytes = s.inner.Bytes();
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(test::AsString(std::vector<uint8_t>(bytes.end() - 3, bytes.end())), "!!!");
}

// This level works on captions as plain strings, with no catalogue to look them up in, so unknown
// captions and empty groups come back unchanged.
TEST(ToolbarRecords, RawRecordsRoundTripWithCaptionsAsWritten) {
    ToolbarRecord a;
    a.Name = "Bar";
    a.Menu = true;
    a.Visible = true;
    a.Left = -1;
    a.Top = 77;
    a.HiddenMark = false;
    a.CaptionStyle = 0;
    // Any number other than 0 is stored, and a negative one keeps its sign.
    a.DockNo = -3;
    a.MainMenu = true;
    a.Unclosable = true;
    a.Groups = {{"x", "Nothing like this in any catalogue"}, {}, {"&New"}};
    ToolbarRecord b;
    b.Name = "Plain";
    MemoryStream s;
    {
        ToolbarRecordWriter writer(s);
        writer.Write(a);
        writer.Write(b);
        writer.End();
    }
    s.Seek(0);
    const std::vector<ToolbarRecord> back = ReadToolbarRecordList(s);
    ASSERT_EQ(back.size(), 2u);
    ToolbarRecord cut = a;
    // The caption has 34 characters and the field holds 29, so this is the one place where the
    // result may differ from what was written.
    cut.Groups[0][1] = cut.Groups[0][1].substr(0, 29);
    EXPECT_EQ(back[0], cut);
    // `b` was written with nothing but a name set, so equality here shows that the defaults
    // survive, including those expressed by leaving a record out.
    EXPECT_EQ(back[1], b);
    // The end tag has been consumed as well; the reader does not stop in front of it as it does at
    // an unknown tag.
    EXPECT_EQ(s.Remaining(), 0u);
}

// The list reader follows the same rule as tbToolbars: records ahead of the first "Tbr" are passed
// over whole and not saved up for it. The early "UNC" and the early group must therefore not
// appear in "T".
TEST(ToolbarRecords, ListReaderSkipsRecordsWithoutAToolbar) {
    MemoryStream s = Bytes()
                         .Tag("Tb2").Text("x", 30).I32(1).I32(1).U8(0)
                         .Tag("Grp").Tag("Cmd").Text("c", 30)
                         .Tag("UNC")
                         .Tag("Tbr").Text("T", 30).U8(0).U8(0)
                         .Tag("!!!")
                         .Stream();
    const std::vector<ToolbarRecord> back = ReadToolbarRecordList(s);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Name, "T");
    EXPECT_FALSE(back[0].Unclosable);
    EXPECT_TRUE(back[0].Groups.empty());
}

// Saving to and loading from files.
class ToolbarFiles : public ToolbarFile {
protected:
    // A folder for each test, so that the complete list of names in it can be checked for
    // leftovers.
    test::TempDir dir;
};

TEST_F(ToolbarFiles, SaveThenLoadGivesTheSameArrangement) {
    tbToolbar& t = AddToolbar("T", {{newCmd, openCmd}, {otherCmd}});
    t.Left = 5;
    t.DockNo = 1;
    const std::string file = dir.File("save.tb");
    bars.SaveToFile(file);
    std::vector<uint8_t> onDisk = ReadWholeFile(file);
    EXPECT_EQ(onDisk, Written());
    // The save goes through a temporary file beside the target; the folder listing shows that it
    // is gone once the save has succeeded.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"save.tb"});
    tbToolbars back(&cats);
    back.LoadFromFile(canvas, file);
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(back[0].Left, 5);
    EXPECT_EQ(back[0].DockNo, 1);
    EXPECT_EQ(GroupsOf(back[0]), GroupsOf(t));
}

TEST_F(ToolbarFiles, SaveReplacesAnExistingFile) {
    const std::string file = dir.File("save.tb");
    {
        std::ofstream f(file, std::ios::binary);
        // Much longer than the 3 bytes saved over it: if the old file were merely overwritten from
        // the start, 497 of these characters would remain behind the end tag.
        f << std::string(500, 'x');
    }
    bars.SaveToFile(file);
    EXPECT_EQ(test::AsString(ReadWholeFile(file)), "!!!");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"save.tb"});
}

TEST_F(ToolbarFiles, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    const std::string file = dir.File("save.tb");
    AddToolbar("Old", {{newCmd}});
    bars.SaveToFile(file);
    const std::vector<uint8_t> old = ReadWholeFile(file);
    AddToolbar("New", {{openCmd}});
    // The temporary file's place is taken by a folder, so it cannot be created.
    std::filesystem::create_directory(file + ".tmp");
    // Nothing has touched the target when the temporary file fails to open, so the previous
    // arrangement must still be there byte for byte, not cut short or empty.
    EXPECT_THROW(bars.SaveToFile(file), StreamError);
    EXPECT_EQ(ReadWholeFile(file), old);
    // The folder is the test's own obstacle and has to go before the listing is compared.
    std::filesystem::remove(file + ".tmp");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"save.tb"});
}

TEST_F(ToolbarFiles, SaveIntoAMissingFolderRaisesAndLeavesNothing) {
    const std::string file = dir.File("missing") + "/save.tb";
    // The save does not create folders on the way; it raises, and the missing folder must not
    // appear as a side effect.
    EXPECT_THROW(bars.SaveToFile(file), StreamError);
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(ToolbarFiles, SaveOverAFolderRaisesAndRemovesTheTemporaryFile) {
    const std::string target = dir.File("taken");
    std::filesystem::create_directory(target);
    std::filesystem::create_directory(dir.Path() / "taken" / "inside");  // a folder that is not empty
    AddToolbar("T", {{newCmd}});
    // The temporary name is free this time, so the failure comes only when the finished file is to
    // take the target's place. At that point there is a temporary file to clean up, unlike in the
    // case where it could not be created.
    EXPECT_THROW(bars.SaveToFile(target), StreamError);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"taken"});
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(ToolbarFiles, LoadingAMissingFileRaises) {
    AddToolbar("Kept", {});
    EXPECT_THROW(bars.LoadFromFile(canvas, dir.File("nothing.tb")), StreamError);
    // The file is opened before the collection is changed, so a failed load leaves the toolbars as
    // they were.
    EXPECT_EQ(bars.Count(), 1u);
    EXPECT_FALSE(FileExists(dir.File("nothing.tb")));
    // A folder does not count as an existing file, which agrees with the load below raising for
    // it.
    EXPECT_FALSE(FileExists(dir.Path().string()));
    EXPECT_THROW(bars.LoadFromFile(canvas, dir.Path().string()), StreamError);  // a folder
    EXPECT_EQ(bars.Count(), 1u);
}

TEST(UnusedFileName, FirstFreeNameWithANumberFromTwo) {
    const struct {
        const char* name;
        std::vector<std::string> existing;  // names in the folder beforehand
        std::string expected;               // "" for none
    } cases[] = {
        {"FreeBaseName", {}, "save.tb.bad"},
        {"BaseTaken", {"save.tb.bad"}, "save.tb.bad2"},
        {"SeveralTaken", {"save.tb.bad", "save.tb.bad2", "save.tb.bad3"}, "save.tb.bad4"},
        {"GapIsFilled", {"save.tb.bad", "save.tb.bad3"}, "save.tb.bad2"},
        {"OnlyNumberedTaken", {"save.tb.bad2"}, "save.tb.bad"},
        {"AFolderCountsAsTaken", {"save.tb.bad/"}, "save.tb.bad2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        for (const std::string& e : c.existing) {
            // A trailing slash marks a folder in the table; it is stripped before the name is
            // used.
            if (e.back() == '/') {
                std::filesystem::create_directory(dir.File(e.substr(0, e.size() - 1)));
            } else {
                std::ofstream(dir.File(e)) << "x";
            }
        }
        // The plain name is tried first, then 2, 3 and so on, and the first gap wins: with
        // "save.tb.bad" and "save.tb.bad3" present the answer is "save.tb.bad2". A free plain name
        // is chosen even if numbered ones exist.
        EXPECT_EQ(UnusedFileName(dir.File("save.tb.bad")), dir.File(c.expected));
    }
}

TEST(UnusedFileName, NoneWhenEveryNumberIsTaken) {
    test::TempDir dir;
    std::ofstream(dir.File("f")) << "x";
    // Together with the plain "f" this takes 999 names. The search ends at 999 and reports failure
    // by an empty string, which a caller has to check before using it as a path.
    for (int n = 2; n <= 999; ++n) std::ofstream(dir.File("f" + std::to_string(n))) << "x";
    EXPECT_EQ(UnusedFileName(dir.File("f")), "");
}

// A copy to keep aside takes the first free of its `limit` names; when all are taken it replaces
// the one modified longest ago (never a folder), and none is found only when all are folders.
TEST(AsideFileName, FirstFreeNameElseTheOldestCopy) {
    const struct {
        const char* name;
        std::vector<std::string> existing;  // oldest first; "name/" is a folder
        std::string expected;               // "" for none
        bool replaces;
    } cases[] = {
        {"NoneTaken", {}, "f", false},
        {"SomeTaken", {"f", "f2"}, "f3", false},
        {"AllTakenOldestFirst", {"f", "f2", "f3"}, "f", true},
        {"AllTakenOldestInTheMiddle", {"f2", "f3", "f"}, "f2", true},
        {"FoldersAreNotReplaced", {"f/", "f3", "f2"}, "f3", true},
        {"OnlyFolders", {"f/", "f2/", "f3/"}, "", false},
        {"NamesBeyondTheLimitDoNotCount", {"f4", "f5", "f", "f2", "f3"}, "f", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        // Starting a day back keeps the times in the past, and steps of five minutes keep them
        // apart even on a file system that stores times coarsely.
        auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        for (const std::string& e : c.existing) {
            const std::string path = dir.File(e.back() == '/' ? e.substr(0, e.size() - 1) : e);
            when += std::chrono::minutes(5);
            if (e.back() == '/') {
                std::filesystem::create_directory(path);  // its time does not count
                continue;
            }
            // The unnamed stream is closed at the end of this statement. The time must be set
            // after that, since writing out the content would replace it with the current time.
            std::ofstream(path) << "x";
            std::filesystem::last_write_time(path, when);
        }
        // With a limit of 3 the candidates are "f", "f2" and "f3"; "f4" and "f5" are neither
        // offered nor considered as the oldest, although in the last case they are older than the
        // rest.
        const AsideName aside = AsideFileName(dir.File("f"), 3);
        EXPECT_EQ(aside.name, c.expected.empty() ? "" : dir.File(c.expected));
        // False covers two outcomes, a free name and no name at all, so the name has to be looked
        // at as well before the result is used.
        EXPECT_EQ(aside.replaces, c.replaces);
    }
}

}  // namespace
}  // namespace kestrel
