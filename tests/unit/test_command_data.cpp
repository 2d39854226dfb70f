// The data tool's codec: Windows-1252 and base64 text, JSON in both directions, and the
// byte-for-byte round trip binary -> JSON -> binary.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "command_data.h"
#include "json_import.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/key_names.h"
#include "model/layout_engine.h"
#include "test_support.h"
#include "text_encoding.h"

namespace kestrel {
namespace {

using nlohmann::json;
using tools::CommandData;

TEST(Base64, KnownVectorsBothWays) {
    // The lengths run from zero to six bytes, so each padding case occurs: two signs, one sign and
    // none. The last row needs an explicit length of 3 because its first byte is zero. Its bits
    // 000000 001111 111100 010000 are the values 0, 15, 60 and 16, which give "AP8Q".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\x10", 3), "AP8Q"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(tools::Base64Encode(bytes), text);
        EXPECT_EQ(tools::Base64Decode(text), bytes);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // These lengths leave 2, 0 and 1 bytes after the last full group of three, so the high byte
    // values are tried with one padding sign, with none and with two.
    for (size_t len : {size_t{254}, size_t{255}, size_t{256}}) {
        const std::string bytes = all.substr(0, len);
        EXPECT_EQ(tools::Base64Decode(tools::Base64Encode(bytes)), bytes) << len;
    }
}

// The encoder takes its bytes in pieces of twelve and six where it can: against base64 made a bit
// at a time, for every length around those pieces and random bytes.
TEST(Base64, EncodingMatchesEncodingBitByBit) {
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Reads the input as one stream of bits, highest bit of a byte first, and turns each six into
    // a character. For "f", 0x66 or 01100110, the groups are 011001 and 100000, that is 25 and 32,
    // so "Zg", which is padded to "Zg==".
    const auto bitByBit = [&](const std::string& bytes) {
        std::string out;
        for (size_t bit = 0; bit < 8 * bytes.size(); bit += 6) {
            int value = 0;
            for (size_t k = bit; k < bit + 6; ++k) {
                // Bits past the end count as zero, which fills up the last group when the length
                // is no multiple of three.
                const int b = k < 8 * bytes.size() ? (static_cast<unsigned char>(bytes[k / 8]) >> (7 - k % 8)) & 1 : 0;
                value = value * 2 + b;
            }
            out += alphabet[value];
        }
        while (out.size() % 4 != 0) out += '=';
        return out;
    };
    // The fixed seed makes the generator give the same bytes in each run, so a failing length can
    // be reproduced.
    std::mt19937 random(7);
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 64; ++n) lengths.push_back(n);
    // Divided into pieces of twelve, these long inputs leave 4, 7 and 9 bytes over, so a long run
    // of full pieces is followed by a tail of a different size each time.
    for (size_t n : {size_t{1000}, size_t{4099}, size_t{65536 + 5}}) lengths.push_back(n);
    for (size_t n : lengths) {
        std::string bytes(n, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        EXPECT_EQ(tools::Base64Encode(bytes), bitByBit(bytes)) << n << " bytes";
    }
}

TEST(Base64, MalformedTextRaises) {
    // The cases cover a length that is no multiple of four, padding that comes too early, stands
    // alone or is followed by more text, and characters outside the alphabet. The text with a zero
    // byte is given its length, since it would otherwise end after "Zm".
    const std::vector<std::string> cases = {"Zg=",      "Zg",   "Z===", "Zg=a", "Zg==Zg==", "Zm9v!A==",
                                            "Zm 9", std::string("Zm\0v", 4), "====", "Zm9v\n"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(tools::Base64Decode(text), std::runtime_error);
    }
}

TEST(PlainFileName, OnlyNamesDirectlyInTheFolder) {
    // Device names are refused in either case of letters, and with an extension or a space after
    // them. They count as a whole only: "console" and "con2" merely begin with one, and "COM0" is
    // accepted although "Com1" is not. Control characters are refused, while UTF-8 letters and
    // inner spaces are fine.
    const std::pair<const char*, bool> cases[] = {
        {"new.bmp", true}, {"02-05-Bold.bmp", true}, {"", false},          {".", false},
        {"..", false},     {"../new.bmp", false},    {"a/b.bmp", false},   {"a\\b.bmp", false},
        {"..\\x", false},  {"C:x.bmp", false},       {"/etc/passwd", false},
        {"CON", false},    {"nul.bmp", false},       {"Com1.bmp", false},  {"LPT9", false},
        {"aux .bmp", false}, {"COM0.bmp", true},     {"console.bmp", true}, {"con2.bmp", true},
        {"*.bmp", false},    {"a?.bmp", false},      {"a|b.bmp", false},   {"<a>.bmp", false},
        {"\"a\".bmp", false}, {"a\tb.bmp", false},  {"a\x7F.bmp", false}, {"caf\xC3\xA9.bmp", true},
        {"a b.bmp", true},
    };
    for (const auto& [name, plain] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(tools::IsPlainFileName(name), plain);
    }
}

std::vector<uint8_t> DemoBytes() { return ReadWholeFile(KESTREL_DEMO_COMMANDS); }

std::vector<uint8_t> Encode(const CommandData& data) {
    MemoryStream out;
    tools::WriteCommandData(out, data);
    return out.Bytes();
}

void Decode(const std::vector<uint8_t>& bytes, CommandData& data) {
    // The caller sets data.hasCatalogue before the call: the tests whose bytes hold toolbars alone
    // put it to false, and the demo data is read with the default.
    MemoryStream s(bytes);
    tools::ReadCommandData(s, data);
}

// binary -> JSON text -> binary, with the pictures embedded.
std::vector<uint8_t> ThroughJsonText(const std::vector<uint8_t>& bytes, bool hasCatalogue) {
    CommandData first;
    first.hasCatalogue = hasCatalogue;
    Decode(bytes, first);
    // Without a saver the pictures go into the document itself. Dumping to text and parsing that
    // again also tests what an in-memory document would hide, such as text that is not valid
    // UTF-8, on which dump throws.
    const std::string text = tools::ToJson(first, nullptr).dump(2);
    CommandData second;
    tools::FromJson(json::parse(text), nullptr, second);
    // `second` was never told whether there is a catalogue, so FromJson must have found it out
    // from the document.
    EXPECT_EQ(second.hasCatalogue, hasCatalogue);
    return Encode(second);
}

TEST(CommandDataRoundTrip, DemoDataIsByteIdenticalWithEmbeddedPictures) {
    const std::vector<uint8_t> bytes = DemoBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(ThroughJsonText(bytes, true), bytes);
}

TEST(CommandDataRoundTrip, DemoDataIsByteIdenticalWithPictureFiles) {
    const std::vector<uint8_t> bytes = DemoBytes();
    CommandData first;
    Decode(bytes, first);
    std::map<std::string, std::vector<uint8_t>> folder;
    // ToJson hands the saver a picture's category and command index and writes the name it returns
    // into the document. Building the name from both indices keeps the names distinct, which the
    // folder's size below relies on: two pictures under one name would leave fewer than 19
    // entries.
    const auto saver = [&](size_t cat, size_t cmd, const tbCommand& c) {
        const std::string name = std::to_string(cat) + "-" + std::to_string(cmd) + ".bmp";
        folder[name] = c.bmap.BmpFile();
        return name;
    };
    const json doc = json::parse(tools::ToJson(first, saver).dump());
    EXPECT_EQ(folder.size(), 19u);
    int loads = 0;
    const auto loader = [&](const std::string& name) {
        ++loads;
        // `at` throws for a name that was never saved, so a name changed on its way through JSON
        // fails the test instead of yielding an empty picture.
        return folder.at(name);
    };
    CommandData second;
    tools::FromJson(doc, loader, second);
    // Together with the 19 saved files this shows one load for each picture. The byte comparison
    // after it shows that each came back to its own command.
    EXPECT_EQ(loads, 19);
    EXPECT_EQ(Encode(second), bytes);
}

TEST(CommandDataRoundTrip, WriterProducedArrangementIsByteIdentical) {
    tbCategories cats;
    tbCategory& cat = cats.Add("C");
    for (const char* caption : {"&New", "Caf\xC3\xA9", "Shared"}) cat.Add().Caption = caption;
    // The caption "Shared" now exists in two categories, so it is ambiguous in the catalogue. The
    // arrangement stores captions alone, so this must not alter what is written or read back.
    cats.Add("D").Add().Caption = "Shared";
    tbToolbars bars(&cats);
    test::FakeWindow window;
    window.visible = true;
    window.topLeft = {-20, 300};
    window.dockNumber = 3;
    // The three toolbars differ in their flags, and the last one alone has a window, so both the
    // window's position and dock number and the values written without a window go through the
    // round trip.
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_unique<tbToolbar>();
        t->Name = "Bar " + std::to_string(i);
        t->Groups = std::make_unique<tbGroups>();
        t->Groups->push_back(std::make_unique<tbGroup>());
        for (size_t k = 0; k < cat.Count(); ++k) t->Groups->back()->Items.push_back(&cat[k]);
        t->Groups->push_back(std::make_unique<tbGroup>());  // empty
        t->Menu = i == 1;
        t->MainMenu = i == 0;
        t->Unclosable = i == 0;
        t->CaptionStyle = static_cast<uint8_t>(i);
        t->HiddenMark = i != 2;
        if (i == 2) {
            t->Window = &window;
            t->Docked = true;
        }
        bars.Add(std::move(t));
    }
    MemoryStream s;
    // These bytes come from the toolbars' own SaveToStream, not from WriteCommandData. Equality
    // below therefore means that the tool's reader and writer agree with the format the toolbars
    // themselves use.
    bars.SaveToStream(s);
    const std::vector<uint8_t> bytes = s.Bytes();
    EXPECT_EQ(ThroughJsonText(bytes, false), bytes);

    CommandData data;
    data.hasCatalogue = false;
    Decode(bytes, data);
    ASSERT_EQ(data.toolbars.size(), 3u);
    EXPECT_EQ(data.toolbars[2].DockNo, 3);
    EXPECT_EQ(data.toolbars[2].Left, -20);
    // The empty second group must come back as an empty list. Dropping it would shift the groups
    // after it and change the bytes.
    EXPECT_EQ(data.toolbars[0].Groups, (std::vector<std::vector<std::string>>{{"&New", "Caf\xC3\xA9", "Shared"}, {}}));
    const json doc = tools::ToJson(data, nullptr);
    // An arrangement is marked in JSON by having no "categories" key at all; an empty list would
    // be a catalogue without commands.
    EXPECT_FALSE(doc.contains("categories"));
    EXPECT_EQ(doc["toolbars"][0]["Groups"][0][1], "Caf\xC3\xA9");
}

// The floating layout a user sized a toolbar to, kept in its "Tb2" record, comes back through JSON.
TEST(CommandDataRoundTrip, FloatingLayoutSurvivesJson) {
    CommandData data;
    data.hasCatalogue = false;
    data.toolbars.resize(2);
    data.toolbars[0].Name = "Sized";
    data.toolbars[0].LayoutWidth = 120;
    data.toolbars[0].LayoutHeight = 44;
    // The second toolbar sits on the limits: the longest name that may stand beside a layout, the
    // largest width a 16-bit field holds, and a height of 1. A name of 25 characters with a layout
    // is refused in BadValuesNameTheirPath.
    data.toolbars[1].Name = std::string(kLongestNameWithLayout, 'N');
    data.toolbars[1].LayoutWidth = 65535;
    data.toolbars[1].LayoutHeight = 1;
    const std::vector<uint8_t> bytes = Encode(data);
    EXPECT_EQ(ThroughJsonText(bytes, false), bytes);
    // The byte comparison alone would also pass if the writer left the layout out, since both
    // sides would lack it. Comparing the records that were read with the ones that were set rules
    // that out.
    CommandData read;
    read.hasCatalogue = false;
    Decode(bytes, read);
    EXPECT_EQ(read.toolbars, data.toolbars);
}

// What `tbdata to-json` reads (ReadCommandDataFile) and what tbdesign reads (ReadWholeCommandData):
// binary data, or a refusal that says what the file is instead (JSON text above all, which was
// once read as empty data). Only the whole reading refuses data cut short or followed by more.
TEST(CommandDataReading, BinaryDataOrARefusalSayingWhatTheFileIs) {
    const std::vector<uint8_t> demo = ReadWholeFile(KESTREL_DEMO_COMMANDS);
    CommandData arrangement;
    arrangement.hasCatalogue = false;
    arrangement.toolbars.resize(1);
    arrangement.toolbars[0].Name = "Bar";
    arrangement.toolbars[0].Groups = {{"A"}};
    const std::vector<uint8_t> records = Encode(arrangement);
    const auto text = [](const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); };
    std::vector<uint8_t> longer = demo;
    longer.push_back('x');
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool catalogue;
        std::string fileRefusal;   // ReadCommandDataFile; empty: read
        std::string wholeRefusal;  // ReadWholeCommandData; empty: read
    };
    // Refusals are looked for as part of the message, so these texts need not be complete. The
    // second one ends before the total size, which differs between cases.
    const std::string jsonText = "the file holds JSON text, not binary command data";
    const std::string other = "not command data as tbdata writes it: reading stops at byte 0 of";
    const Case cases[] = {
        {"the demo's data", demo, true, "", ""},
        {"an arrangement", records, false, "", ""},
        {"JSON", text("{\"categories\": []}"), true, jsonText, jsonText},
        {"JSON after a byte order mark and space", text("\xEF\xBB\xBF \n{}"), true, jsonText, jsonText},
        {"JSON as an arrangement", text("{\"toolbars\": []}"), false, jsonText, jsonText},
        {"nothing", {}, true, "the file is empty", "the file is empty"},
        {"other bytes", text("MZ\x90\x00 a program"), true, other, other},
        {"other bytes as an arrangement", text("MZ\x90\x00 a program"), false, other, other},
        {"bytes after the end", longer, true, "", "reading stops at byte " + std::to_string(demo.size())},
        {"cut short", test::Prefix(demo, demo.size() - 1), true, "", "it is cut short"},
    };
    using Reading = void (*)(std::vector<uint8_t>, CommandData&);
    for (const Case& c : cases) {
        // Each case goes through both readers with its own expected refusal. Data cut short and
        // data with bytes after the end are where they differ: the file reader accepts both, the
        // whole reader neither.
        for (const auto& [reading, refusal] : {std::pair<Reading, std::string>{&tools::ReadCommandDataFile, c.fileRefusal},
                                               std::pair<Reading, std::string>{&tools::ReadWholeCommandData, c.wholeRefusal}}) {
            SCOPED_TRACE(std::string(c.name) + (reading == &tools::ReadCommandDataFile ? ", file" : ", whole"));
            CommandData data;
            data.hasCatalogue = c.catalogue;
            std::string why;
            try {
                // The readers take the vector by value, so the case keeps its bytes for the second
                // reader and for the comparison below.
                reading(c.bytes, data);
            } catch (const std::runtime_error& e) {
                why = e.what();
            }
            if (refusal.empty()) {
                EXPECT_EQ(why, "");
                // Encoding again can match only where the input was complete and exact. The file
                // reader also accepts the longer and the shortened data, and those could not come
                // back byte for byte.
                if (c.bytes == demo || c.bytes == records) {
                    EXPECT_EQ(Encode(data), c.bytes);
                }
            } else {
                EXPECT_NE(why.find(refusal), std::string::npos) << why;
            }
        }
    }
}

TEST(CommandDataRoundTrip, EveryCommandFieldSurvivesJson) {
    CommandData data;
    tbCategory& cat = data.categories.Add("\xC3\x84pfel");
    cat.Hidden = true;
    tbCommand& c = cat.Add();
    // Every flag is moved away from its default where the default is known to matter: ShowCaption
    // is true by default, as MissingKeysTakeTheDefaults shows, so here it is false. A field that
    // JSON lost would fall back and change the bytes.
    c.Edit = c.DDArrow = c.DDSelect = c.ReadOnly = c.Toggle = c.Down = true;
    c.ShowCaption = false;
    c.Command = "Id";
    c.GroupName = "G";
    c.Caption = "&Caption \xE2\x82\xAC";
    c.SubToolbar = "Sub";
    // The largest width accepted; 65536 is refused in BadValuesNameTheirPath.
    c.EditWidth = 65535;
    c.Text = "T";
    c.Hint = "H";
    // All three modifiers with the letter A: 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt
    // make 0xE000, and the key is 0x41.
    c.Shortcut = 0xE041;
    c.bmap = test::SolidPicture(16, 16, 0x808000);
    // A category without commands has to survive as well, and keep its place after the first.
    data.categories.Add("Empty");
    ToolbarRecord t;
    t.Name = "T";
    t.DockNo = -1;
    t.CaptionStyle = 255;
    t.Groups = {{"&Caption \xE2\x82\xAC"}};
    data.toolbars.push_back(t);
    const std::vector<uint8_t> bytes = Encode(data);
    CommandData back;
    tools::FromJson(json::parse(tools::ToJson(data, nullptr).dump()), nullptr, back);
    // Equal bytes cover all that the writer stores. The checks after this look at the fields
    // directly, so a value that the writer left out on both sides would still show.
    EXPECT_EQ(Encode(back), bytes);
    const tbCommand& b = back.categories[0][0];
    EXPECT_EQ(back.categories[0].Name, "\xC3\x84pfel");
    EXPECT_EQ(b.Caption, "&Caption \xE2\x82\xAC");
    EXPECT_EQ(b.Shortcut, 0xE041);
    EXPECT_EQ(b.bmap.Width(), 16);  // pictures are taken as stored
    EXPECT_EQ(back.toolbars, data.toolbars);
}

TEST(CommandDataReading, PicturesStayAsStored) {
    CommandData data;
    Decode(DemoBytes(), data);
    const tbCommand& bold = data.categories[3][2];
    // The command is found by its position in the demo data. This stops the test if that data has
    // been rearranged, before the sizes of some other picture are compared.
    ASSERT_EQ(bold.Caption, "Bold");
    EXPECT_EQ(bold.bmap.Width(), 16);
    EXPECT_EQ(bold.bmap.Height(), 16);
}

// Applies `edit` to a valid document and expects FromJson to refuse it with `path` in the message.
void ExpectRefused(const std::function<void(json&)>& edit, const std::string& path) {
    json doc = json::parse(R"({
        "categories": [{"Name": "C", "commands": [
            {"Command": "A", "Caption": "&A"},
            {"Command": "B", "Caption": "&B"}
        ]}],
        "toolbars": [
            {"Name": "T", "Groups": [["&A"], ["&B"]]},
            {"Name": "U"}
        ]})");
    edit(doc);
    CommandData data;
    try {
        // The loader returns no bytes, so a picture given by a plain file name gets past the name
        // check and fails as a bitmap. The case "picture file unreadable as a bitmap" depends on
        // this.
        tools::FromJson(doc, [](const std::string&) { return std::vector<uint8_t>(); }, data);
        ADD_FAILURE() << "accepted; expected an error at " << path;
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // The colon is compared along with the path, so the path must match as a whole: an error
        // at "$.categories[0]" does not pass for an expected "$.categories".
        EXPECT_EQ(message.compare(0, path.size() + 1, path + ":"), 0) << message;
    }
}

std::string Repeated(const std::string& text, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += text;
    return out;
}

std::string PictureBase64(int width, int height) {
    // Gives a complete BMP file as base64, the form the "Data" key takes, so a case can be wrong
    // in its size or its neighbours while the bitmap itself is readable.
    const TBm picture = test::SolidPicture(width, height, 0);
    const std::vector<uint8_t>& f = picture.BmpFile();
    return tools::Base64Encode(std::string(f.begin(), f.end()));
}

TEST(CommandDataJson, BadValuesNameTheirPath) {
    // The edits go to the second command, so the index in the expected path is 1 and a path that
    // always said 0 would be noticed.
    const std::string cmd = "$.categories[0].commands[1]";
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::string path;
    };
    // Each edit spoils one thing in a fresh copy of the valid document. Where a key is missing,
    // the path names the absent one: LayoutWidth alone is reported at LayoutHeight. Number limits
    // are tried one step outside the range, such as 65536 for a 16-bit field and 2147483648 for a
    // signed 32-bit one.
    const Case cases[] = {
        {"document not an object", [](json& d) { d = json::array(); }, "$"},
        {"unknown top key", [](json& d) { d["extra"] = 1; }, "$.extra"},
        {"categories not a list", [](json& d) { d["categories"] = 5; }, "$.categories"},
        {"category not an object", [](json& d) { d["categories"][0] = "C"; }, "$.categories[0]"},
        {"category name", [](json& d) { d["categories"][0]["Name"] = 5; }, "$.categories[0].Name"},
        {"hidden flag", [](json& d) { d["categories"][0]["Hidden"] = "yes"; }, "$.categories[0].Hidden"},
        {"unknown command key", [](json& d) { d["categories"][0]["commands"][1]["Colour"] = 1; }, cmd + ".Colour"},
        {"edit flag", [](json& d) { d["categories"][0]["commands"][1]["Edit"] = 1; }, cmd + ".Edit"},
        {"edit width too big", [](json& d) { d["categories"][0]["commands"][1]["EditWidth"] = 65536; }, cmd + ".EditWidth"},
        {"edit width not whole", [](json& d) { d["categories"][0]["commands"][1]["EditWidth"] = 1.5; }, cmd + ".EditWidth"},
        {"negative shortcut", [](json& d) { d["categories"][0]["commands"][1]["Shortcut"] = -1; }, cmd + ".Shortcut"},
        {"caption of 32 characters outside Windows-1252",
         [](json& d) { d["categories"][0]["commands"][1]["Caption"] = Repeated("\xD0\x96", 32); }, cmd + ".Caption"},
        {"picture not an object", [](json& d) { d["categories"][0]["commands"][1]["bmap"] = 5; }, cmd + ".bmap"},
        {"picture with neither file nor data", [](json& d) { d["categories"][0]["commands"][1]["bmap"] = json::object(); }, cmd + ".bmap"},
        {"picture with both",
         [](json& d) { d["categories"][0]["commands"][1]["bmap"] = {{"File", "a.bmp"}, {"Data", PictureBase64(2, 1)}}; },
         cmd + ".bmap"},
        {"picture data not base64", [](json& d) { d["categories"][0]["commands"][1]["bmap"] = {{"Data", "@@@@"}}; }, cmd + ".bmap.Data"},
        {"picture data not a string", [](json& d) { d["categories"][0]["commands"][1]["bmap"] = {{"Data", 7}}; }, cmd + ".bmap.Data"},
        {"picture data not a bitmap", [](json& d) { d["categories"][0]["commands"][1]["bmap"] = {{"Data", "AAAA"}}; }, cmd + ".bmap.Data"},
        {"picture size that does not match",
         [](json& d) { d["categories"][0]["commands"][1]["bmap"] = {{"Width", 3}, {"Height", 16}, {"Data", PictureBase64(32, 16)}}; },
         cmd + ".bmap.Width"},
        {"picture one pixel wide", [](json& d) { d["categories"][0]["commands"][1]["bmap"] = {{"Data", PictureBase64(1, 16)}}; }, cmd + ".bmap"},
        {"picture file unreadable as a bitmap", [](json& d) { d["categories"][0]["commands"][1]["bmap"] = {{"File", "a.bmp"}}; }, cmd + ".bmap.File"},
        {"toolbars not a list", [](json& d) { d["toolbars"] = json::object(); }, "$.toolbars"},
        {"toolbar name of 30 characters beyond the basic plane",
         [](json& d) { d["toolbars"][1]["Name"] = Repeated("\xF0\x9F\x98\x80", 30); }, "$.toolbars[1].Name"},
        {"caption style", [](json& d) { d["toolbars"][1]["CaptionStyle"] = 256; }, "$.toolbars[1].CaptionStyle"},
        {"left beyond 32 bits", [](json& d) { d["toolbars"][0]["Left"] = 2147483648LL; }, "$.toolbars[0].Left"},
        {"dock number text", [](json& d) { d["toolbars"][0]["DockNo"] = "1"; }, "$.toolbars[0].DockNo"},
        {"unknown toolbar key", [](json& d) { d["toolbars"][0]["Docked"] = true; }, "$.toolbars[0].Docked"},
        {"layout width alone", [](json& d) { d["toolbars"][0]["LayoutWidth"] = 100; }, "$.toolbars[0].LayoutHeight"},
        {"layout height alone", [](json& d) { d["toolbars"][0]["LayoutHeight"] = 100; }, "$.toolbars[0].LayoutWidth"},
        {"layout too wide", [](json& d) { d["toolbars"][0]["LayoutWidth"] = 65536; }, "$.toolbars[0].LayoutWidth"},
        {"layout beside a name too long for it",
         [](json& d) {
             // The name is acceptable by itself but too long to stand beside a layout, so the
             // error is expected at the layout and not at the name.
             d["toolbars"][0]["Name"] = std::string(25, 'N');
             d["toolbars"][0]["LayoutWidth"] = 100;
             d["toolbars"][0]["LayoutHeight"] = 40;
         },
         "$.toolbars[0].LayoutWidth"},
        {"group not a list", [](json& d) { d["toolbars"][0]["Groups"][1] = "&B"; }, "$.toolbars[0].Groups[1]"},
        {"group caption not text", [](json& d) { d["toolbars"][0]["Groups"][1][0] = 1; }, "$.toolbars[0].Groups[1][0]"},
        {"group caption of no command", [](json& d) { d["toolbars"][0]["Groups"][0].push_back("\xC4\x80"); }, "$.toolbars[0].Groups[0][1]"},
        {"layout beside a name of 25 Cyrillic characters",
         [](json& d) {
             // The same limit with 25 characters that take two bytes each in UTF-8, 50 bytes in
             // all.
             d["toolbars"][0]["Name"] = Repeated("\xD0\x96", 25);
             d["toolbars"][0]["LayoutWidth"] = 100;
             d["toolbars"][0]["LayoutHeight"] = 40;
         },
         "$.toolbars[0].LayoutWidth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.edit, c.path);
    }
}

// One category with one command whose picture is the file `name`.
json DocumentWithPictureFile(const std::string& name) {
    json bmap = json::object();
    bmap["File"] = name;
    json command = json::object();
    command["Caption"] = "X";
    command["bmap"] = bmap;
    json category = json::object();
    category["Name"] = "C";
    // json::array makes a list of one element for certain. Plain braces round a single json value
    // can be taken as a copy of that value, depending on the compiler.
    category["commands"] = json::array({command});
    json doc = json::object();
    doc["categories"] = json::array({category});
    return doc;
}

TEST(CommandDataJson, PictureFileNamesOutsideTheFolderAreRefusedUnread) {
    for (const char* name : {"../new.bmp", "sub/new.bmp", "sub\\new.bmp", "..", "C:new.bmp", ""}) {
        SCOPED_TRACE(name);
        const json doc = DocumentWithPictureFile(name);
        int loads = 0;
        CommandData data;
        try {
            tools::FromJson(doc, [&](const std::string&) { ++loads; return std::vector<uint8_t>(); }, data);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("$.categories[0].commands[0].bmap.File"), std::string::npos) << e.what();
        }
        // The loader returns no bytes, which would be refused under the same path as no bitmap.
        // The count is what tells the two apart: zero means the name was refused before anything
        // was loaded.
        EXPECT_EQ(loads, 0);
    }
}

TEST(CommandDataJson, PictureFileWithoutAFolderIsRefused) {
    const json doc = DocumentWithPictureFile("x.bmp");
    CommandData data;
    // The type matters here: calling an empty std::function throws std::bad_function_call, which
    // is no std::runtime_error, so the missing loader has to be noticed before it is called.
    EXPECT_THROW(tools::FromJson(doc, nullptr, data), std::runtime_error);
}

// A shortcut's text and its number are the same data: both compile to the same bytes.
TEST(CommandDataJson, ShortcutTextCompilesAsItsNumber) {
    const auto compiled = [](const json& shortcut) {
        json command = {{"Caption", "&New"}};
        // A null stands for leaving the key out, which must compile like an empty text.
        if (!shortcut.is_null()) command["Shortcut"] = shortcut;
        CommandData data;
        tools::FromJson(json{{"categories", json::array({{{"Name", "C"}, {"commands", json::array({command})}}})}}, nullptr, data);
        return Encode(data);
    };
    // 16462 is 0x404E: 0x4000 for Ctrl and 0x4E for N. Shift adds 0x2000, which gives 0x604E in
    // whichever order the modifiers are written. F12 is 0x7B, and Alt with Backspace is 0x8000
    // with key 8.
    const std::pair<json, json> cases[] = {
        {"Ctrl+N", 16462},
        {"ctrl+n", 16462},
        {"Shift+Ctrl+N", 0x604E},
        {"Ctrl+Shift+N", 0x604E},
        {"Alt+BkSp", 0x8008},
        {"F12", 0x7B},
        {"", 0},
        {"", nullptr},  // no key at all
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text.dump() + " and " + number.dump());
        EXPECT_EQ(compiled(text), compiled(number));
    }
    // If shortcuts were ignored altogether, the comparisons above would all pass; two different
    // keys must give different bytes.
    EXPECT_NE(compiled("Ctrl+N"), compiled("Ctrl+M"));
}

// Every shortcut a command can hold comes back through JSON: as its text where it has one, else
// as its number (keys without a name, bits besides the modifiers).
TEST(CommandDataRoundTrip, EveryShortcutSurvivesJson) {
    CommandData data;
    tbCategory& cat = data.categories.Add("C");
    std::vector<uint16_t> values;
    for (uint16_t modifiers : {0x0000, 0x2000, 0x4000, 0x8000, 0x6000, 0xA000, 0xC000, 0xE000})
        for (int key = 0; key < 256; ++key) values.push_back(static_cast<uint16_t>(modifiers | key));
    // The bits from 0x0100 to 0x1F00 lie between the key and the modifiers. With the 8 times 256
    // values above and 0xFFFF below, this makes 2048 + 31 + 1 = 2080 commands.
    for (int bits = 1; bits < 0x20; ++bits) values.push_back(static_cast<uint16_t>(bits << 8 | 'A'));
    values.push_back(0xFFFF);
    for (uint16_t v : values) {
        tbCommand& c = cat.Add();
        c.Caption = std::to_string(v);
        c.Shortcut = v;
    }
    const json doc = json::parse(tools::ToJson(data, nullptr).dump());
    CommandData back;
    tools::FromJson(doc, nullptr, back);
    EXPECT_EQ(Encode(back), Encode(data));
    const json& commands = doc["categories"][0]["commands"];
    ASSERT_EQ(commands.size(), values.size());
    for (size_t k = 0; k < values.size(); ++k) {
        const json& written = commands[k]["Shortcut"];
        const std::string text = ShortcutDataText(values[k]);
        // Zero comes first because no shortcut is written as an empty text, not as the number 0
        // that the next branch would expect.
        if (values[k] == 0) {
            EXPECT_EQ(written, "");
        } else if (text.empty()) {
            EXPECT_EQ(written, values[k]);
        } else {
            EXPECT_EQ(written, text) << values[k];
        }
    }
    // These two texts are spelled out because the loop takes its expectation from ShortcutDataText
    // and would follow a mistake there. The values stand in blocks of 256 for each modifier set,
    // and Ctrl is the third block, hence 2 * 256 + 0x4E.
    EXPECT_EQ(commands[0x4E]["Shortcut"], "N");
    EXPECT_EQ(commands[2 * 256 + 0x4E]["Shortcut"], "Ctrl+N");
}

TEST(CommandDataJson, MissingKeysTakeTheDefaults) {
    // The category has no name, and the command and the toolbar are empty objects, so whatever is
    // read from them is a default.
    const json doc = json::parse(R"({"categories": [{"commands": [{}]}], "toolbars": [{}]})");
    CommandData data;
    tools::FromJson(doc, nullptr, data);
    ASSERT_EQ(data.categories.Count(), 1u);
    const tbCommand& c = data.categories[0][0];
    EXPECT_EQ(c.EditWidth, 100);
    EXPECT_TRUE(c.ShowCaption);
    EXPECT_FALSE(c.HasPicture());
    ASSERT_EQ(data.toolbars.size(), 1u);
    EXPECT_EQ(data.toolbars[0], ToolbarRecord());
}

TEST(CommandDataJson, LayoutsListEveryCandidateWithItsRows) {
    tbCategories cats;
    tbCategory& cat = cats.Add("C");
    std::vector<tbCommand*> buttons;
    for (const char* caption : {"&One", "Two", "Three"}) {
        tbCommand& c = cat.Add();
        c.Caption = caption;
        c.ShowCaption = false;
        c.bmap = test::SolidPicture(32, 16, 0);
        buttons.push_back(&c);
    }
    tbToolbars bars(&cats);
    auto t = std::make_unique<tbToolbar>();
    t->Name = "Bar";
    t->Groups = std::make_unique<tbGroups>();
    t->Groups->push_back(std::make_unique<tbGroup>());
    t->Groups->back()->Items = buttons;
    FixedTextMeasurer canvas;
    // The layouts are built while `t` still owns the toolbar; after the move below it is null.
    BuildLayouts(*t, canvas);
    bars.Add(std::move(t));
    const json doc = json::parse(tools::LayoutsToJson(bars).dump());
    const json& bar = doc["toolbars"][0];
    EXPECT_EQ(bar["Name"], "Bar");
    EXPECT_EQ(bar["HorzLength"], 85);
    EXPECT_EQ(bar["VertLength"], 88);
    // Three buttons give three candidates. The one at index 1 has two rows, with the first two
    // buttons above the third, and its rows name the commands by caption with the "&" kept.
    ASSERT_EQ(bar["candidates"].size(), 3u);
    EXPECT_EQ(bar["candidates"][1]["Width"], 44);
    EXPECT_EQ(bar["candidates"][1]["Height"], 52);
    EXPECT_EQ(bar["candidates"][1]["rows"][0]["commands"], json::array({"&One", "Two"}));
    EXPECT_EQ(bar["candidates"][1]["rows"][1]["commands"], json::array({"Three"}));
}

}  // namespace
}  // namespace kestrel
