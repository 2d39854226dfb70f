// The completeness check the manager applies to an arrangement file before loading it.
#include <gtest/gtest.h>

#include "model/byte_stream.h"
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

std::vector<uint8_t> Append(std::vector<uint8_t> bytes, const std::vector<uint8_t>& tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

TEST(ArrangementCheck, Cases) {
    const std::vector<uint8_t> whole = WholeArrangement();
    const std::vector<uint8_t> oneToolbar = Bytes().Tag("Tbr").Text("T", 30).U8(0).U8(1).data;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool complete;
    };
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
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        EXPECT_FALSE(IsCompleteArrangement(test::Prefix(whole, n)));
    }
}

}  // namespace
}  // namespace kestrel
