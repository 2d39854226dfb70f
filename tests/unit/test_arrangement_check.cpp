// The checks the manager applies to an arrangement file before loading it: complete, and within
// what a person arranges.
#include <gtest/gtest.h>

#include <fstream>

#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/toolbar_records.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::Bytes;

// Two toolbars with every kind of record: dock number, caption style, main menu, unclosable, groups
// (one of them empty) and their commands.
std::vector<uint8_t> WholeArrangement() {
    ToolbarRecord a;
    a.Name = "Alpha";
    a.DockNo = 2;
    a.MainMenu = true;
    a.Unclosable = true;
    a.Groups = {{"&New", "&Open..."}, {}, {"!!!"}};
    ToolbarRecord b;
    b.Name = "Beta";
    b.Left = -40;
    b.Groups = {{"Bold"}};
    MemoryStream s;
    {
        ToolbarRecordWriter writer(s);
        writer.Write(a);
        writer.Write(b);
        writer.End();
    }
    return s.Bytes();
}

// Takes the bytes by value and extends that copy, so whole and oneToolbar can be reused as the
// start of several cases.
std::vector<uint8_t> Append(std::vector<uint8_t> bytes, const std::vector<uint8_t>& tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

TEST(ArrangementCheck, Cases) {
    const std::vector<uint8_t> whole = WholeArrangement();
    // A complete record without an end tag: 3 bytes of tag, 30 of name and two single bytes, 35 in
    // all.
    const std::vector<uint8_t> oneToolbar = Bytes().Tag("Tbr").Text("T", 30).U8(0).U8(1).data;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool complete;
    };
    // A file counts as complete when the end tag is met where a record may begin and nothing
    // follows it. One spare zero byte, a second end tag or a further toolbar each spoil it, and so
    // does a tag that is not a toolbar's, even when a proper end tag follows.
    const Case cases[] = {
        {"whole arrangement", whole, true},
        {"end tag alone (no toolbars)", Bytes().Tag("!!!").data, true},
        {"one toolbar and the end tag", Append(oneToolbar, Bytes().Tag("!!!").data), true},
        {"empty", {}, false},
        {"toolbar without the end tag", oneToolbar, false},
        {"one byte after the end tag", Append(whole, {0}), false},
        {"a second end tag", Append(whole, Bytes().Tag("!!!").data), false},
        {"a toolbar after the end tag", Append(whole, oneToolbar), false},
        {"an end tag cut short", Append(oneToolbar, Bytes().Raw("!!").data), false},
        {"an unknown tag before the end tag", Append(oneToolbar, Bytes().Tag("Xyz").Tag("!!!").data), false},
        {"command data (a catalogue first)", Bytes().Tag("Cat").Text("C", 30).Tag("!!!").Tag("!!!").data, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsCompleteArrangement(c.bytes), c.complete);
    }
}

TEST(ArrangementCheck, EveryCutOfAWholeFileIsIncomplete) {
    const std::vector<uint8_t> whole = WholeArrangement();
    ASSERT_TRUE(IsCompleteArrangement(whole));
    // The loop runs from the empty file to the file short of its last byte. The uncut file is
    // asserted first, because the cuts would prove nothing if the whole were refused as well.
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        EXPECT_FALSE(IsCompleteArrangement(test::Prefix(whole, n)));
    }
}

// `toolbars` toolbars, each with every record it can have and a name of the longest kind, then
// `entries` entries: one group (on the last toolbar) and commands after it, each caption as long
// as its field; and the end tag. `padding` caption-style records more on the first toolbar.
std::vector<uint8_t> ArrangementOf(size_t toolbars, size_t entries, size_t padding = 0) {
    MemoryStream s;
    RecordWriter w(s);
    ToolbarRecordWriter records(s);
    for (size_t t = 0; t < toolbars; ++t) {
        ToolbarRecord r;
        r.Name = "Toolbar " + std::to_string(t) + std::string(40, 'n');
        r.DockNo = 3;
        r.MainMenu = r.Unclosable = true;
        records.Write(r);
        for (size_t i = 0; t == 0 && i < padding; ++i) {
            w.Tag("CSt");
            w.U8(2);
        }
    }
    for (size_t e = 0; e < entries; ++e) {
        if (e == 0) {
            w.Tag("Grp");
        } else {
            w.Tag("Cmd");
            w.Text(std::string(40, 'c'), kToolbarCommandField);
        }
    }
    records.End();
    return s.Bytes();
}

// The most toolbars and entries a person could arrange are loaded; one more, or a file longer
// than the longest arrangement within them, is not (it is complete all the same).
TEST(ArrangementLimits, BeyondThemAnArrangementIsNotLoaded) {
    const struct {
        const char* name;
        size_t toolbars, entries, padding;
        bool loadable;
    } cases[] = {
        {"the most toolbars", kMostArrangedToolbars, 0, 0, true},
        {"a toolbar more", kMostArrangedToolbars + 1, 0, 0, false},
        {"the most entries", 1, kMostArrangedEntries, 0, true},
        {"an entry more", 1, kMostArrangedEntries + 1, 0, false},
        {"the most of both", kMostArrangedToolbars, kMostArrangedEntries, 0, true},
        {"the most of both, padded to the longest", kMostArrangedToolbars, kMostArrangedEntries, 7, true},
        {"the most of both, padded past the longest", kMostArrangedToolbars, kMostArrangedEntries, 8, false},
        {"a few", 3, 12, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = ArrangementOf(c.toolbars, c.entries, c.padding);
        EXPECT_TRUE(IsCompleteArrangement(bytes));
        EXPECT_EQ(IsLoadableArrangement(bytes), c.loadable);
        EXPECT_EQ(bytes.size() <= kLongestArrangement, c.padding < 8);
    }
    // What is not complete is not loaded either.
    const std::vector<uint8_t> few = ArrangementOf(3, 12);
    EXPECT_FALSE(IsLoadableArrangement(test::Prefix(few, few.size() - 1)));
    EXPECT_FALSE(IsLoadableArrangement({}));
}

// The longest arrangement within the limits is read whole; a longer file is read no further than
// shows that, and gives nothing.
TEST(ArrangementLimits, ReadingAFileLongerThanAnyArrangementGivesNothing) {
    test::TempDir folder;
    const std::string path = folder.File("save.tb");
    for (const size_t size : {size_t{0}, size_t{70000}, kLongestArrangement, kLongestArrangement + 1,
                              kLongestArrangement + 5 * 65536 + 3}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
        EXPECT_EQ(ReadArrangementFile(path), size <= kLongestArrangement ? bytes : std::vector<uint8_t>{});
        // The read stops at the most asked for.
        EXPECT_EQ(ReadWholeFile(path, 70001), test::Prefix(bytes, std::min<size_t>(size, 70001)));
        EXPECT_EQ(ReadWholeFile(path), bytes);
    }
    EXPECT_THROW(ReadArrangementFile(folder.File("missing.tb")), StreamError);
}

}  // namespace
}  // namespace kestrel
