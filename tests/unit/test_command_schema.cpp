// The one table of the JSON form's keys: the importer takes exactly its keys, with its defaults;
// the schema made from it accepts what tbdata writes and the project's files and refuses what the
// importer refuses for their shape; docs/command-data.md lists it as it stands.
#include <gtest/gtest.h>

#include <filesystem>

#include "command_data.h"
#include "command_schema.h"
#include "json_import.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/key_names.h"
#include "test_support.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;
using tools::CommandData;

// A validator for the parts of JSON Schema the command data's schema uses; says why a value fails.
class SchemaCheck {
public:
    explicit SchemaCheck(json schema) : root_(std::move(schema)) {}

    // An empty result means the value is accepted. Otherwise it is the path from "$" to the first
    // failure met, followed by the reason, and checking stops there.
    std::string Why(const json& value) const { return Why(root_, value, "$"); }

private:
    // Applies the keywords of schema s to v and calls itself for members, items and options, with
    // at growing into a path such as "$.toolbars[0].Left". A keyword applies only to values of the
    // kind it concerns, so "minimum" says nothing about a string. A keyword with no branch here is
    // ignored, so one newly used in the schema needs a branch or its rule goes unchecked.
    std::string Why(const json& s, const json& v, const std::string& at) const {
        if (s.contains("$ref")) {
            const std::string ref = s["$ref"];
            const std::string prefix = "#/$defs/";
            // A reference of any other form is reported as a failure, so that it can't pass
            // unchecked. Keywords beside "$ref" aren't looked at, since the referenced definition
            // gives the whole answer.
            if (ref.compare(0, prefix.size(), prefix) != 0) return at + ": unknown reference " + ref;
            return Why(root_["$defs"][ref.substr(prefix.size())], v, at);
        }
        // "type" has to be a single name: a list of types would make the conversion to a string
        // throw.
        if (s.contains("type") && !OfType(s["type"], v)) return at + ": not " + s["type"].get<std::string>();
        // Both limits are inclusive. The values are compared as doubles, which hold 32-bit limits
        // exactly.
        if (s.contains("minimum") && v.is_number() && v.get<double>() < s["minimum"].get<double>()) return at + ": too small";
        if (s.contains("maximum") && v.is_number() && v.get<double>() > s["maximum"].get<double>()) return at + ": too large";
        if (v.is_string()) {
            size_t n = 0;
            // Lengths count characters, not bytes. UTF-8 continuation bytes have the form 10xxxxxx
            // and are skipped: "é" is C3 A9, of which C3 counts and A9 doesn't, so n is 1.
            for (unsigned char c : v.get<std::string>()) n += (c & 0xC0) != 0x80;
            if (s.contains("maxLength") && n > s["maxLength"].get<size_t>()) return at + ": too long";
            if (s.contains("minLength") && n < s["minLength"].get<size_t>()) return at + ": too short";
        }
        if (s.contains("required") && v.is_object())
            for (const auto& key : s["required"])
                if (!v.contains(key.get<std::string>())) return at + ": no " + key.get<std::string>();
        // A key that is present demands its companions: {"a": ["b"]} refuses {"a": 1} with "$: a
        // without b" and accepts an object that has no "a".
        if (s.contains("dependentRequired") && v.is_object())
            for (const auto& [key, needs] : s["dependentRequired"].items())
                if (v.contains(key))
                    for (const auto& need : needs)
                        if (!v.contains(need.get<std::string>())) return at + ": " + key + " without " + need.get<std::string>();
        if (v.is_object()) {
            for (const auto& [key, member] : v.items()) {
                // A member with its own schema is checked against it. One without is let through
                // unless "additionalProperties" is false, and that is how a misspelt key gets
                // caught.
                if (s.contains("properties") && s["properties"].contains(key)) {
                    const std::string why = Why(s["properties"][key], member, at + "." + key);
                    if (!why.empty()) return why;
                } else if (s.value("additionalProperties", true) == false) {
                    return at + ": no key " + key;
                }
            }
        }
        if (s.contains("items") && v.is_array())
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string why = Why(s["items"], v[i], at + "[" + std::to_string(i) + "]");
                if (!why.empty()) return why;
            }
        // Exactly one option must accept the value. With none, the message carries the reason of
        // the last option tried, as in "$: 0 of oneOf ($: not string)"; with two or more it gives
        // just the number, as the options overlap.
        if (s.contains("oneOf")) {
            size_t matches = 0;
            std::string last;
            for (const auto& option : s["oneOf"]) {
                const std::string why = Why(option, v, at);
                matches += why.empty();
                if (!why.empty()) last = why;
            }
            if (matches != 1) return at + ": " + std::to_string(matches) + " of oneOf" + (matches ? "" : " (" + last + ")");
        }
        return "";
    }

    // A number written with a fraction is stored as a float and so is no "integer", which is what
    // refuses 2.5. A type name not listed here matches nothing, so the value fails visibly instead
    // of passing.
    static bool OfType(const json& type, const json& v) {
        const std::string t = type;
        if (t == "object") return v.is_object();
        if (t == "array") return v.is_array();
        if (t == "string") return v.is_string();
        if (t == "boolean") return v.is_boolean();
        if (t == "null") return v.is_null();
        if (t == "integer") return v.is_number_integer();
        return false;
    }

    // The whole schema is kept because "$ref" is looked up from its root, however deep the check
    // has gone.
    json root_;
};

// Built on the first call and shared by the tests. The schema goes through its text, so that what
// is checked is the JSON a reader of the dumped schema would get.
const SchemaCheck& Schema() {
    static const SchemaCheck check(json::parse(tools::CommandDataSchema().dump()));
    return check;
}

// The keys of each record are those tbdata to-json writes, in its order; a key left out takes the
// table's default.
TEST(CommandSchema, TheTableIsTheFormsKeysWithTheirDefaults) {
    CommandData data;
    // One record of each kind, with no more keys than needed. "X" names no command in the data, so
    // the entry is written as an object with "Caption" and "Unchecked" and shows its keys.
    tools::FromJson(json::parse(R"({"categories": [{"commands": [{}]}], "toolbars": [{"Groups": [[{"Caption": "X", "Unchecked": true}]]}]})"),
                    nullptr, data);
    // The picture is there just to make the first document write a "bmap" object with its keys. It
    // and the groups are taken out again before the second document, which has to show the values
    // of keys that weren't given.
    data.categories[0][0].bmap = test::SolidPicture(16, 16, 0);
    const ordered_json doc = tools::ToJson(data, nullptr);
    data.categories[0][0].bmap = TBm::NoPicture();
    data.toolbars[0].Groups.clear();
    const ordered_json defaults = tools::ToJson(data, nullptr);  // as read, with no keys given
    const struct {
        const char* record;
        // written supplies the keys and their order, read the values to hold against the defaults.
        // A null read, as for the picture and the entry, skips the comparison of defaults.
        ordered_json written, read;
    } cases[] = {
        {"document", doc, defaults},
        {"category", doc["categories"][0], defaults["categories"][0]},
        {"command", doc["categories"][0]["commands"][0], defaults["categories"][0]["commands"][0]},
        {"picture", doc["categories"][0]["commands"][0]["bmap"], nullptr},
        {"toolbar", doc["toolbars"][0], defaults["toolbars"][0]},
        {"entry", doc["toolbars"][0]["Groups"][0][0], nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const tools::JsonRecord& record = tools::CommandDataRecord(c.record);
        std::vector<std::string> keys, table;
        for (const auto& [key, value] : c.written.items()) keys.push_back(key);
        for (const tools::JsonKey& key : record.keys) {
            const std::string name = key.name;
            // Not written: a picture's File when it is embedded, the document's "$schema", and the
            // entry forms other than this one.
            const bool entry = std::string(c.record) == "entry";
            if (name == "File" || name == "$schema" || (entry && (name == "Command" || name == "Category"))) continue;
            table.push_back(name);
            // "commands" and "toolbars" are left out because the input gave each of them one
            // element, so what was read isn't their default.
            if (key.fallback && c.read.is_object() && name != "commands" && name != "toolbars") {
                EXPECT_EQ(c.read[name], ordered_json::parse(key.fallback)) << name;
            }
        }
        // Comparing the lists as a whole catches a missing key, an extra one and a changed order
        // alike.
        EXPECT_EQ(keys, table);
    }
    // A key beside the table's is refused, in a toolbar entry as anywhere.
    CommandData refused;
    EXPECT_THROW(tools::FromJson(json::parse(R"({"toolbars": [{"Groups": [[{"Caption": "A", "Colour": 1}]]}]})"), nullptr, refused),
                 std::runtime_error);
}

// What tbdata writes and the project's files meet the schema.
TEST(CommandSchema, AcceptsWhatTbdataWritesAndTheProjectsFiles) {
    CommandData demo;
    MemoryStream binary(ReadWholeFile(KESTREL_DEMO_COMMANDS));
    tools::ReadCommandData(binary, demo);
    demo.toolbars[0].Groups[0].push_back("No such command");  // written {"Caption": ..., "Unchecked": true}
    demo.categories[1][0].Shortcut = 0x4007;                    // a key without a name: a number
    EXPECT_EQ(Schema().Why(json::parse(tools::ToJson(demo, nullptr).dump())), "");
    // With a saver, pictures are written by file name instead of embedded, so the two calls cover
    // both forms of "bmap".
    const auto saver = [](size_t, size_t, const tbCommand&) { return std::string("p.bmp"); };
    EXPECT_EQ(Schema().Why(json::parse(tools::ToJson(demo, saver).dump())), "");
    CommandData arrangement;
    // Data without a catalogue, just toolbars, has to be a valid document too.
    arrangement.hasCatalogue = false;
    arrangement.toolbars = demo.toolbars;
    EXPECT_EQ(Schema().Why(json::parse(tools::ToJson(arrangement, nullptr).dump())), "");
    const fs::path root(KESTREL_SOURCE_DIR);
    for (const char* file : {"resources/demo/commands.json", "resources/customise/commands.json", "examples/hello/commands.json"}) {
        SCOPED_TRACE(file);
        const std::vector<uint8_t> text = ReadWholeFile((root / file).string());
        EXPECT_EQ(Schema().Why(json::parse(text.begin(), text.end())), "");
    }
}

// Documents of the wrong shape: the schema and the importer both refuse each.
TEST(CommandSchema, RefusesWhatTheImporterRefusesForItsShape) {
    // Give each document a single fault, since the test sees that it is refused but not why.
    // Several sit just past a range: 65536 is one more than 16 bits hold, 256 one more than a
    // byte, and 2147483648 one more than a signed 32-bit number.
    const char* documents[] = {
        R"([])",
        R"({"toolbar": []})",
        R"({"categories": {}})",
        R"({"categories": [{"Name": 5}]})",
        R"({"categories": [{"Name": "123456789012345678901234567890"}]})",
        R"({"categories": [{"commands": [{"Caption": "12345678901234567890123456789012"}]}]})",
        R"({"categories": [{"commands": [{"Colour": 1}]}]})",
        R"({"categories": [{"commands": [{"Toggle": 1}]}]})",
        R"({"categories": [{"commands": [{"EditWidth": 65536}]}]})",
        R"({"categories": [{"commands": [{"EditWidth": 2.5}]}]})",
        R"({"categories": [{"commands": [{"Shortcut": true}]}]})",
        R"({"categories": [{"commands": [{"Shortcut": -1}]}]})",
        R"({"categories": [{"commands": [{"Shortcut": 65536}]}]})",
        R"({"categories": [{"commands": [{"bmap": 5}]}]})",
        R"({"categories": [{"commands": [{"bmap": {"Width": 16}}]}]})",
        R"({"categories": [{"commands": [{"bmap": {"File": "a.bmp", "Data": "AAAA"}}]}]})",
        R"({"toolbars": [{"Left": 2147483648}]})",
        R"({"toolbars": [{"CaptionStyle": 256}]})",
        R"({"toolbars": [{"Groups": ["A"]}]})",
        R"({"toolbars": [{"Groups": [[5]]}]})",
        R"({"toolbars": [{"Groups": [[{}]]}]})",
        R"({"toolbars": [{"Groups": [[{"Caption": "A", "Command": "B"}]]}]})",
        R"({"toolbars": [{"Groups": [[{"Caption": "A", "Category": "C"}]]}]})",
        R"({"toolbars": [{"Groups": [[{"Command": "B", "Unchecked": true}]]}]})",
        R"({"toolbars": [{"Groups": [[{"Caption": "A", "Unchecked": 1}]]}]})",
        R"({"toolbars": [{"Groups": [["123456789012345678901234567890123"]]}]})",
    };
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        const json doc = json::parse(text);
        EXPECT_NE(Schema().Why(doc), "");
        CommandData data;
        // The loader returns no bytes, so no picture file has to exist. The exception type
        // matters: the JSON library's own exceptions don't derive from std::runtime_error, so one
        // that escaped the importer would fail the test.
        EXPECT_THROW(tools::FromJson(doc, [](const std::string&) { return std::vector<uint8_t>(); }, data), std::runtime_error);
    }
}

// docs/command-data.md holds the table of every record as the table stands, and names every key
// a shortcut can have.
TEST(CommandSchema, TheReferenceListsEveryKey) {
    const std::vector<uint8_t> bytes = ReadWholeFile((fs::path(KESTREL_SOURCE_DIR) / "docs" / "command-data.md").string());
    const std::string doc(bytes.begin(), bytes.end());
    for (const tools::JsonRecord& record : tools::CommandDataRecords()) {
        SCOPED_TRACE(record.name);
        const std::string table = tools::ReferenceTable(record);
        // The generated table must appear in the document character for character. On failure the
        // message prints it whole, ready to be pasted in.
        EXPECT_NE(doc.find(table), std::string::npos) << "the reference should hold, under its heading:\n" << table;
        const size_t heading = doc.find("## " + std::string(record.title));
        EXPECT_NE(heading, std::string::npos);
        EXPECT_LT(heading, doc.find(table));
    }
    // Its example compiles, with the example program's pictures.
    const size_t example = doc.find("```json\n");
    // Has to stop the test: npos + 8 would wrap round to 7 and the text would be cut from the
    // wrong place.
    ASSERT_NE(example, std::string::npos);
    // 8 is the length of the opening fence: three backticks, "json" and the line break. The
    // closing fence is searched for from here, so the opening one isn't found again.
    const size_t begin = example + 8;
    const json text = tools::ParseJsonText(doc.substr(begin, doc.find("```", begin) - begin));
    EXPECT_EQ(Schema().Why(text), "");
    CommandData data;
    // The pictures named in the document's example are read from the example program's folder, so
    // renaming one there breaks this test.
    EXPECT_NO_THROW(tools::FromJson(text, [](const std::string& name) {
        return ReadWholeFile((fs::path(KESTREL_SOURCE_DIR) / "examples" / "hello" / "pictures" / name).string());
    }, data));
    // Codes without a name are passed over. The backticks in the search keep a short name from
    // being found inside an ordinary word.
    for (int code = 1; code < 256; ++code) {
        const std::string_view name = KeyName(static_cast<uint8_t>(code));
        if (!name.empty()) {
            EXPECT_NE(doc.find("`" + std::string(name) + "`"), std::string::npos) << name;
        }
    }
}

}  // namespace
}  // namespace kestrel
