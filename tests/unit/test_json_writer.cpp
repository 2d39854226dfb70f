// The streaming JSON writer of the data tool: its text must be, byte for byte, what nlohmann's
// dump(2) makes of the same document, whatever the texts hold and wherever the pieces are cut.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "command_data.h"
#include "model/layout_engine.h"
#include "model/text/utf8.h"
#include "test_support.h"
#include "text_encoding.h"

namespace kestrel {
namespace {

using nlohmann::ordered_json;
using tools::CommandData;
using tools::JsonWriter;

// Piece sizes the writer is run with: one byte (every value outgrows the buffer), a few bytes
// (pieces cut inside values), and the size the tool uses.
const size_t kPieceSizes[] = {1, 7, JsonWriter::kPieceSize};

// A sink that appends the pieces to `text`, checking that none is empty.
tools::TextSink Into(std::string& text) {
    // Captures the string by reference, so it must outlive any writer given this sink. The piece
    // is copied before the call returns, so the view need not stay valid afterwards.
    return [&text](std::string_view piece) {
        EXPECT_FALSE(piece.empty());
        text.append(piece.data(), piece.size());
    };
}

// Writes a parsed document through the writer's calls, as the tool's own documents are written.
void Stream(JsonWriter& out, const ordered_json& value) {
    // The stored type of the value picks the writer call, and objects and arrays recurse between
    // their Begin and End calls. Types without a case, such as floating point numbers, end in the
    // default branch and fail the test.
    switch (value.type()) {
        case ordered_json::value_t::object:
            out.BeginObject();
            for (const auto& [key, member] : value.items()) {
                // The name has to go out directly before its value. Since ordered_json iterates in
                // insertion order, the members reach the writer in the order dump() prints them.
                out.Key(key);
                Stream(out, member);
            }
            out.EndObject();
            break;
        case ordered_json::value_t::array:
            out.BeginArray();
            for (const auto& element : value) Stream(out, element);
            out.EndArray();
            break;
        case ordered_json::value_t::string: out.String(value.get_ref<const std::string&>()); break;
        case ordered_json::value_t::boolean: out.Bool(value.get<bool>()); break;
        case ordered_json::value_t::number_integer:
        // The parser stores non-negative integers as unsigned, so both kinds are narrowed to
        // int64_t here. 9223372036854775807 still fits; a larger unsigned value would change on
        // the way, so test documents must stay within the signed range.
        case ordered_json::value_t::number_unsigned: out.Int(value.get<int64_t>()); break;
        case ordered_json::value_t::null: out.Null(); break;
        // FAIL() returns from the current call alone, which is why this function returns void.
        // Outer levels of the recursion still go on and close their containers.
        default: FAIL() << "no writer call for " << value.type_name();
    }
}

// The string is declared before the writer so that it outlives the sink's reference to it.
// Finish() comes before the return so that text still in the buffer reaches the string.
std::string Streamed(const ordered_json& doc, size_t pieceSize) {
    std::string text;
    JsonWriter writer(Into(text), pieceSize);
    Stream(writer, doc);
    writer.Finish();
    return text;
}

TEST(JsonWriter, DocumentsAsDumpWritesThem) {
    const char* cases[] = {
        "{}",
        "[]",
        "null",
        "true",
        "-9223372036854775808",
        "9223372036854775807",
        R"("plain")",
        R"({"a": {}, "b": [], "c": [[], {}, [[]]], "d": null})",
        R"([1, -1, 0, false, true, null, "x", [1, [2, [3, {"deep": [{}]}]]]])",
        R"({"quote\"key": "back\\slash", "ctl\u0001": "\b\f\n\r\t\u0000\u001f\u007f/"})",
        R"({"caf\u00e9": "\u20ac \u2122 \ud83d\ude00", "": ""})",
        R"({"categories": [{"Name": "C", "commands": []}], "toolbars": [{"Groups": [[], ["A"], []]}]})",
    };
    for (const char* text : cases) {
        const ordered_json doc = ordered_json::parse(text);
        for (size_t piece : kPieceSizes) {
            SCOPED_TRACE(std::string(text) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(Streamed(doc, piece), doc.dump(2));
        }
    }
}

TEST(JsonWriter, Utf8ThatIsNotRaisesAsDumpDoes) {
    // In order: a lead byte with nothing after it, a continuation byte without a lead, an encoded
    // surrogate, a five-byte form, and an overlong form of the slash.
    for (const char* bad : {"\xC3", "a\x80z", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80", "\xC0\xAF"}) {
        SCOPED_TRACE(bad);
        // Constructing the value does not check its bytes; dump() does, with its default strict
        // handling. This pins down the library's behaviour that the writer is then held to.
        EXPECT_THROW(ordered_json(bad).dump(), ordered_json::type_error);
        std::string text;
        JsonWriter writer(Into(text));
        EXPECT_THROW(writer.String(bad), ordered_json::type_error);
    }
}

TEST(JsonWriter, TextsOfEveryScriptAsDumpWritesThem) {
    // Each Windows-1252 character alone and all of them together, and texts of other scripts.
    std::vector<std::string> texts;
    std::string all;
    // Starts at 0, so the NUL character is covered too. The strings are built with an explicit
    // length or by appending, so the NUL does not end them.
    for (int b = 0; b < 256; ++b) {
        texts.push_back(text::Cp1252ToUtf8(std::string(1, static_cast<char>(b))));
        all += static_cast<char>(b);
    }
    texts.push_back(text::Cp1252ToUtf8(all));
    texts.push_back(text::Cp1252ToUtf8("Caf\xE9 \"&Save\" C:\\path\t\x80\x81\x9F\x7F end"));
    // Mixes characters of one, two, three and four UTF-8 bytes, so with small pieces the cuts can
    // fall inside a character. The newline and quote at the end add escapes after the longest
    // character.
    texts.push_back("&\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB \xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xE5\xB7\xA5\xE5\x85\xB7 \xF0\x9F\x98\x80\n\"");
    texts.push_back("");
    for (const std::string& utf8 : texts) {
        // The dumped form is used for the trace because it shows control characters as visible
        // escapes in a failure message.
        SCOPED_TRACE(ordered_json(utf8).dump());
        for (size_t piece : kPieceSizes) {
            std::string text;
            JsonWriter writer(Into(text), piece);
            writer.Text(utf8);
            writer.Finish();
            // A lone string has no indentation, so dump() and dump(2) give the same text here.
            EXPECT_EQ(text, ordered_json(utf8).dump()) << "pieces of " << piece;
        }
    }
}

TEST(JsonWriter, Base64AsTheEncoderWritesIt) {
    std::vector<uint8_t> bytes;
    // Runs the sizes 0 to 8 one by one, then 81, 154, 227 and 300. Base64 turns three bytes into
    // four characters, so the small sizes meet each possible remainder, and thus each form of
    // padding, more than once.
    for (size_t size = 0; size <= 300; size += size < 8 ? 1 : 73) {
        while (bytes.size() < size) bytes.push_back(static_cast<uint8_t>(bytes.size() * 151 + 7));
        SCOPED_TRACE(size);
        std::string text;
        // Five is not a multiple of the four characters in a base64 group, so the buffer size does
        // not line up with the groups.
        JsonWriter writer(Into(text), 5);
        writer.Base64(bytes);
        writer.Finish();
        EXPECT_EQ(text, "\"" + tools::Base64Encode(std::string(bytes.begin(), bytes.end())) + "\"");
    }
}

// --- the tool's documents ---

// A saver that records its calls and names some pictures and embeds the others.
struct RecordingSaver {
    std::vector<std::string> calls;
    // The returned function holds a pointer to this object, so the object must stay in place and
    // outlive it. Every call is recorded before the answer is chosen, embedded pictures included.
    tools::PictureSaver Saver() {
        return [this](size_t cat, size_t cmd, const tbCommand& c) {
            calls.push_back(std::to_string(cat) + "/" + std::to_string(cmd));
            // An empty name means that the picture is embedded. For commands 0 to 3 the answers
            // are a name from PictureFileName, embedded, the name with a quote and an accent, and
            // embedded again.
            if (cmd % 2 == 1) return std::string();                              // embedded
            if (cmd == 2) return std::string("caf\xC3\xA9 \"") + c.Command + "\".bmp";  // needs escaping
            return tools::PictureFileName(cat, cmd, c);
        };
    }
};

// Every text field of one command, Command through Hint, set to `text`.
void SetTexts(tbCommand& c, const std::string& text) {
    c.Command = c.Caption = c.GroupName = c.SubToolbar = c.Text = c.Hint = text;
}

// The characters of the Windows-1252 bytes `first` to `last`, in UTF-8.
std::string AllBytesFrom(int first, int last) {
    // Both ends are included, so 0x80 to 0xBF gives 64 characters. The counter is an int because a
    // char could not count past 0xFF to end the loop.
    std::string s;
    for (int b = first; b <= last; ++b) s += static_cast<char>(b);
    return text::Cp1252ToUtf8(s);
}

struct DataCase {
    const char* name;
    std::function<void(CommandData&)> fill;
    bool withSaver;
};

const DataCase kDataCases[] = {
    {"nothing at all", [](CommandData&) {}, false},
    {"arrangement without a catalogue",
     [](CommandData& d) {
         d.hasCatalogue = false;
         ToolbarRecord t;
         t.Name = "Only";
         // Puts empty groups before and after a filled one, and an empty entry inside it, so that
         // empty arrays and strings appear next to others.
         t.Groups = {{}, {"&A", ""}, {}};
         d.toolbars.push_back(t);
         d.toolbars.push_back(ToolbarRecord());  // no groups
     },
     false},
    {"control characters, quotes and backslashes",
     [](CommandData& d) {
         tbCategory& cat = d.categories.Add(AllBytesFrom(1, 31) + "\x7F");
         SetTexts(cat.Add(), "\"quoted\" \\back\\slash\\ /slash/");
         // The explicit length of 10 keeps the NUL and what follows it; without it the string
         // would end after "nul".
         SetTexts(cat.Add(), std::string("nul\0inside", 10));
         SetTexts(cat.Add(), "\b\f\n\r\t");
         ToolbarRecord t;
         t.Name = "\"\\";
         t.Groups = {{"\"quoted\" \\back\\slash\\ /slash/", "\b\f\n\r\t"}};
         d.toolbars.push_back(t);
     },
     false},
    {"Windows-1252 bytes beyond ASCII",
     [](CommandData& d) {
         tbCategory& cat = d.categories.Add(text::Cp1252ToUtf8("\xC4pfel \x80 \x85"));
         SetTexts(cat.Add(), AllBytesFrom(0x80, 0xBF));
         SetTexts(cat.Add(), AllBytesFrom(0xC0, 0xFF));
         ToolbarRecord t;
         t.Name = "Caf\xC3\xA9";
         t.Groups = {{AllBytesFrom(0x80, 0xBF)}};
         d.toolbars.push_back(t);
     },
     false},
    {"Cyrillic, Greek, CJK and characters beyond the basic plane",
     [](CommandData& d) {
         tbCategory& cat = d.categories.Add("\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");  // Файл
         SetTexts(cat.Add(), "&\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \"\xE5\xB7\xA5\xE5\x85\xB7\" \xF0\x9F\x98\x80");
         ToolbarRecord t;
         t.Name = "\xD0\x98\xD0\xBD\xD1\x81\xD1\x82 \xE5\xB7\xA5\xE5\x85\xB7";
         t.Groups = {{"&\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \"\xE5\xB7\xA5\xE5\x85\xB7\" \xF0\x9F\x98\x80"}};
         d.toolbars.push_back(t);
     },
     false},
    {"empty categories and commands without pictures",
     [](CommandData& d) {
         d.categories.Add("");
         tbCategory& cat = d.categories.Add("Some");
         cat.Hidden = true;
         cat.Add();
         cat.Add().bmap = TBm::NoPicture();
         cat.Add().bmap = TBm();
         d.categories.Add("Empty again");
     },
     false},
    {"every field at its extremes",
     [](CommandData& d) {
         tbCommand& c = d.categories.Add("C").Add();
         c.Edit = c.DDArrow = c.DDSelect = c.ReadOnly = c.Toggle = c.Down = true;
         c.ShowCaption = false;
         c.EditWidth = 65535;
         // This value has no text form as a shortcut, so it takes the path where a shortcut is
         // written as a number.
         c.Shortcut = 0xFFFF;
         ToolbarRecord low;
         low.Left = INT32_MIN;
         low.Top = INT32_MAX;
         low.DockNo = -1;
         low.CaptionStyle = 255;
         low.Menu = low.Visible = low.MainMenu = low.Unclosable = true;
         low.HiddenMark = false;
         d.toolbars.push_back(low);
     },
     false},
    {"pictures embedded",
     [](CommandData& d) {
         tbCategory& cat = d.categories.Add("Pictures");
         const std::vector<std::pair<int, int>> sizes = {{16, 16}, {32, 16}, {5, 3}, {2, 1}, {7, 2}};
         for (const auto& [w, h] : sizes) {
             tbCommand& c = cat.Add();
             c.Command = "P" + std::to_string(w) + "x" + std::to_string(h);
             c.bmap = test::SolidPicture(w, h, 0x3070C0);
         }
     },
     false},
    {"pictures as files and embedded",
     [](CommandData& d) {
         for (int k = 0; k < 2; ++k) {
             tbCategory& cat = d.categories.Add("Cat " + std::to_string(k));
             for (int i = 0; i < 4; ++i) {
                 tbCommand& c = cat.Add();
                 c.Command = "Cmd" + std::to_string(i);
                 // The fourth command of each category gets no picture here. Command names and
                 // colours repeat in both categories, so a picture is told apart by its category
                 // index.
                 if (i != 3) c.bmap = test::SolidPicture(16, 16, static_cast<Rgb>(0x102030 * (i + 1)));
             }
         }
     },
     true},
};

TEST(JsonWriter, CommandDataAsTheDocumentDumps) {
    for (const DataCase& c : kDataCases) {
        CommandData data;
        c.fill(data);
        SCOPED_TRACE(c.name);
        RecordingSaver domSaver;
        // Each path gets a saver of its own, so the two lists of calls can be compared. Without a
        // saver, nullptr is passed to both.
        const ordered_json doc = tools::ToJson(data, c.withSaver ? domSaver.Saver() : nullptr);
        const std::string expected = doc.dump(2);
        RecordingSaver streamSaver;
        std::string text;
        tools::WriteJson(Into(text), data, c.withSaver ? streamSaver.Saver() : nullptr);
        EXPECT_EQ(text, expected);
        // Compares whole lists, so the order of the calls and any repeats must agree as well as
        // the commands asked for.
        EXPECT_EQ(streamSaver.calls, domSaver.calls);
        // The same document through the writer in small pieces.
        for (size_t piece : kPieceSizes) EXPECT_EQ(Streamed(doc, piece), expected) << "pieces of " << piece;
    }
}

TEST(JsonWriter, LayoutsAsTheDocumentDumps) {
    tbCategories cats;
    tbCategory& cat = cats.Add("C");
    std::vector<tbCommand*> commands;
    for (const std::string& caption : {std::string("&One \"1\""), std::string("Tw\\o\t"), AllBytesFrom(0x80, 0x9F),
                                       std::string("Four"), std::string(), std::string("\x01\x7F")}) {
        tbCommand& c = cat.Add();
        c.Caption = caption;
        // The byte length of the caption varies the commands: the first, of 8 bytes, shows its
        // caption and gets no picture, the second, of 5, hides it, and the empty one has both the
        // flag and a picture.
        c.ShowCaption = caption.size() % 2 == 0;
        if (caption.size() % 3 == 0) c.bmap = test::SolidPicture(16, 16, 0);
        // These pointers are used after further Add() calls, so the test relies on commands
        // keeping their addresses while the category grows.
        commands.push_back(&c);
    }
    tbToolbars bars(&cats);
    FixedTextMeasurer canvas;
    const auto add = [&](const std::string& name, std::vector<std::vector<size_t>> groups, bool menu, bool layouts) {
        auto t = std::make_unique<tbToolbar>();
        t->Name = name;
        t->Menu = menu;
        // The list is created even when no groups are given, so "No groups" tests an empty list
        // and not a null pointer.
        t->Groups = std::make_unique<tbGroups>();
        for (const auto& g : groups) {
            t->Groups->push_back(std::make_unique<tbGroup>());
            for (size_t i : g) t->Groups->back()->Items.push_back(commands[i]);
        }
        if (layouts) BuildLayouts(*t, canvas);
        bars.Add(std::move(t));
    };
    add("Bar \"\xC3\xA9\"", {{0, 1, 2}, {3}, {4, 5}}, false, true);
    add("Menu", {{0, 1}, {2, 3, 4, 5}}, true, true);
    add("No groups", {}, false, true);
    add("No layouts", {{0}}, false, false);
    // Groups that changed places since the candidates were built: rows still name the groups as
    // they were, which now lie elsewhere in the toolbar; and one group that is not the toolbar's
    // any more.
    add("Groups moved", {{0, 1}, {2, 3}, {4}, {5}}, false, true);
    tbGroups& moved = *bars.Items.back()->Groups;
    // Swaps the owning pointers; the groups themselves keep their addresses, so rows built earlier
    // still point to them, now at other positions.
    std::swap(moved[0], moved[1]);
    auto gone = std::move(moved[3]);
    // The copy has equal contents but another address, so a row that points to the old group finds
    // no match by address. The old group stays alive in the local pointer while both texts are
    // made.
    moved[3] = std::make_unique<tbGroup>(*gone);

    const std::string expected = tools::LayoutsToJson(bars).dump(2);
    std::string text;
    tools::WriteLayoutsJson(Into(text), bars);
    EXPECT_EQ(text, expected);

    gone.reset();  // after the text: the rows still point at it
    tbToolbars none(&cats);
    // The sink appends, so the earlier text has to go before the string is used again.
    text.clear();
    tools::WriteLayoutsJson(Into(text), none);
    EXPECT_EQ(text, tools::LayoutsToJson(none).dump(2));
}

// A run of texts copied a range at a time writes what Text() writes for each, in any piece size,
// wherever the ranges begin and end, as the first elements of an array or later ones.
TEST(JsonWriter, TextRunsAsTheTextsOneByOne) {
    const std::vector<std::string> texts = {"One", "", "T\xC3\xA9xt \"quoted\"", AllBytesFrom(1, 40), "\xE5\xB7\xA5\xE5\x85\xB7", "Last"};
    std::vector<std::string_view> views(texts.begin(), texts.end());
    // Both ends of a range are included: {0, 0} is one text and {3, 5} runs to the last of the
    // six.
    const std::vector<std::pair<size_t, size_t>> ranges = {{0, 0}, {1, 3}, {4, 4}, {0, 4}, {2, 2}, {3, 5}};
    for (size_t piece : kPieceSizes) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        std::string byRun, oneByOne;
        JsonWriter runs(Into(byRun), piece), each(Into(oneByOne), piece);
        for (JsonWriter* out : {&runs, &each}) {
            out->BeginObject();
            out->Key("rows").BeginArray();
        }
        for (size_t r = 0; r < ranges.size(); ++r) {
            for (JsonWriter* out : {&runs, &each}) {
                out->BeginArray();
                if (r % 2 == 1) out->Text("before");  // the run comes after an element
            }
            // Made afresh inside each row's array, because a run can be written only at the depth
            // it was made for.
            const JsonWriter::TextRun run = runs.MakeTextRun(views);
            EXPECT_EQ(run.Count(), texts.size());
            runs.Texts(run, ranges[r].first, ranges[r].second);
            // This row ends up with eight elements: "before", the five texts 0 to 4, then texts 2
            // and 3 again.
            if (r == 3) runs.Texts(run, 2, 3);  // two runs in one array
            for (size_t i = ranges[r].first; i <= ranges[r].second; ++i) each.Text(texts[i]);
            if (r == 3)
                for (size_t i = 2; i <= 3; ++i) each.Text(texts[i]);
            for (JsonWriter* out : {&runs, &each}) out->EndArray();
        }
        for (JsonWriter* out : {&runs, &each}) {
            out->EndArray();
            out->EndObject();
            out->Finish();
        }
        EXPECT_EQ(byRun, oneByOne);
    }
}

TEST(JsonWriter, TextRunsAreWrittenOnlyInArraysOfTheirDepth) {
    std::string text;
    JsonWriter out(Into(text));
    out.BeginArray();
    const JsonWriter::TextRun run = out.MakeTextRun({"a", "b"});
    // With two texts the last valid index is 1, and the end index is itself included. The same
    // writer is used after each refusal, so a refused call must leave it able to go on.
    EXPECT_THROW(out.Texts(run, 0, 2), std::logic_error);  // beyond the run
    EXPECT_THROW(out.Texts(run, 1, 0), std::logic_error);
    out.BeginArray();
    EXPECT_THROW(out.Texts(run, 0, 1), std::logic_error);  // one deeper
    out.EndArray();
    out.BeginObject();
    out.Key("k");
    EXPECT_THROW(out.Texts(run, 0, 1), std::logic_error);  // a member's value
}

// A member name made when compiling writes what the same name given at run time writes.
TEST(JsonWriter, NamesMadeWhenCompilingAsNamesGivenLater) {
    static constexpr tools::JsonName kName{"ShortcutWidth"};
    static constexpr tools::JsonName kEmpty{""};
    EXPECT_EQ(kName.Name(), "ShortcutWidth");
    for (size_t piece : kPieceSizes) {
        std::string compiled, given;
        JsonWriter a(Into(compiled), piece), b(Into(given), piece);
        a.BeginObject();
        b.BeginObject();
        a.Key(kName).Int(1);
        b.Key("ShortcutWidth").Int(1);
        // The first name opens the object and this one follows another member, so compiled names
        // are tried both without and with a comma before them.
        a.Key(kEmpty).BeginArray();
        b.Key("").BeginArray();
        a.EndArray();
        b.EndArray();
        a.EndObject();
        b.EndObject();
        a.Finish();
        b.Finish();
        EXPECT_EQ(compiled, given) << "pieces of " << piece;
    }
}

}  // namespace
}  // namespace kestrel
