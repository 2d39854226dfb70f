/*
 * One constant table describes the keys of every JSON record, and the functions below derive their
 * results from it. ObjectSchema turns a record's rows into an object schema by parsing the JSON
 * text they carry. CommandDataSchema puts the document's keys at the top and the other records
 * under "$defs", where the "$ref" strings of the rows point, and then adds the rules between keys
 * that single rows cannot express. ReferenceTable prints the same rows as Markdown. The table is
 * not changed after it is built, so callers may keep references into it.
 */
#include "command_schema.h"

#include <stdexcept>

namespace kestrel::tools {

using nlohmann::ordered_json;

namespace {

// Text fields hold one character less than their width in the stored form: 29, 31 or 63.
#define KESTREL_TEXT(n) "{\"type\": \"string\", \"maxLength\": " #n "}"
// These are pieces of JSON text, not JSON values: ObjectSchema parses them again for each key that
// uses them, so a mistake in one shows up as an exception when the schema is built, not at compile
// time.
constexpr const char* kFlag = "{\"type\": \"boolean\"}";
// JSON Schema's "integer" has no width, so the bounds of a signed 32-bit field are spelled out.
constexpr const char* kInt32 = "{\"type\": \"integer\", \"minimum\": -2147483648, \"maximum\": 2147483647}";

// The order of the rows is the order of the keys in the schema and in the reference. A fallback is
// JSON text, so "\"\"" is the empty string and "null" a real default of null, while a null pointer
// says that there is no default. A "$ref" to a new name also needs an entry under "$defs" in
// CommandDataSchema. Type and meaning go into a Markdown row unescaped, so they must hold no "|"
// and no line break. The table is built during static initialisation, so the static initialisers
// of other files must not rely on it.
const std::vector<JsonRecord> kRecords = {
    {"document",
     "The document",
     {
         {"$schema", "text", nullptr, R"({"type": "string"})",
          "Not read: it tells an editor where the schema of the file is, such as a file that tbdata schema wrote."},
         {"categories", "array of categories", nullptr, R"({"type": "array", "items": {"$ref": "#/$defs/category"}})",
          "The command catalogue, in order. A document without it is an arrangement (toolbar records alone, as in a "
          "user's save.tb), whose toolbar entries are captions taken as they are."},
         {"toolbars", "array of toolbars", "[]", R"({"type": "array", "items": {"$ref": "#/$defs/toolbar"}})",
          "The toolbar records, in order."},
     }},
    {"category",
     "A category",
     {
         {"Name", "text, up to 29 characters", "\"\"", KESTREL_TEXT(29),
          "The category's name, as the customise dialog lists it."},
         {"Hidden", "boolean", "false", kFlag, "The customise dialog does not offer the category to the user."},
         {"commands", "array of commands", "[]", R"({"type": "array", "items": {"$ref": "#/$defs/command"}})",
          "The category's commands, in order."},
     }},
    {"command",
     "A command",
     {
         {"Command", "text, up to 31 characters", "\"\"", KESTREL_TEXT(31),
          "The identifier the host is given in every event of the command; toolbar groups may name the command by it. "
          "Several commands may share one."},
         {"Caption", "text, up to 31 characters", "\"\"", KESTREL_TEXT(31),
          "The text shown; \"&\" marks the accelerator letter. The stored toolbar records name their commands by it, in "
          "at most 29 characters."},
         {"Edit", "boolean", "false", kFlag, "The command is an edit field (a text box on the toolbar), not a button or menu item."},
         {"DDArrow", "boolean", "false", kFlag, "The command has a drop-down arrow part."},
         {"DDSelect", "boolean", "false", kFlag,
          "The customise dialog offers it as \"Drop down when edited\"; it is stored and edited but changes no behaviour."},
         {"ShowCaption", "boolean", "true", kFlag, "The caption is shown on toolbars (menus always show it)."},
         {"ReadOnly", "boolean", "false", kFlag,
          "The text of an edit command cannot be typed; clicking it opens its drop-down list instead."},
         {"GroupName", "text, up to 31 characters", "\"\"", KESTREL_TEXT(31),
          "The name of a group of related toggles (the customise dialog's \"Group:\"); the host keeps them exclusive."},
         {"SubToolbar", "text, up to 31 characters", "\"\"", KESTREL_TEXT(31),
          "The name of the toolbar that drops down from the command; empty for none."},
         {"Toggle", "boolean", "false", kFlag, "Firing the command flips Down."},
         {"EditWidth", "whole number, 0 to 65535", "100", R"({"type": "integer", "minimum": 0, "maximum": 65535})",
          "The width in pixels of the text box of an edit command."},
         {"Text", "text, up to 63 characters", "\"\"", KESTREL_TEXT(63), "The text of an edit command."},
         {"Down", "boolean", "false", kFlag, "The pressed-in state of a toggle or check item."},
         {"Hint", "text, up to 31 characters", "\"\"", KESTREL_TEXT(31), "The hint shown for the command."},
         {"Shortcut", "shortcut: text such as \"Ctrl+Shift+N\", or a whole number, 0 to 65535", "\"\"",
          R"({"$ref": "#/$defs/shortcut"})",
          "The shortcut key (see Shortcuts); \"\" or 0 for none."},
         {"bmap", "picture or null", "null", R"({"oneOf": [{"type": "null"}, {"$ref": "#/$defs/picture"}]})",
          "The command's picture; null for none."},
     }},
    {"picture",
     "A picture",
     {
         {"Width", "whole number", nullptr, R"({"type": "integer", "minimum": 0, "maximum": 16777216})",
          "The picture's width in pixels; when given, it must be the width of the BMP."},
         {"Height", "whole number", nullptr, R"({"type": "integer", "minimum": 0, "maximum": 16777216})",
          "The picture's height in pixels; when given, it must be the height of the BMP."},
         {"File", "file name", nullptr, R"({"type": "string", "minLength": 1})",
          "A BMP file in the pictures folder (tbdata from-json --pictures; by default the JSON file's folder), named "
          "without folder, drive or device. A picture has exactly one of File and Data."},
         {"Data", "base64 text", nullptr, R"({"type": "string", "contentEncoding": "base64"})",
          "The bytes of a BMP file, in base64."},
     }},
    {"toolbar",
     "A toolbar",
     {
         {"Name", "text, up to 29 characters", "\"\"", KESTREL_TEXT(29),
          "The toolbar's name; commands name the toolbar that drops down from them by it (SubToolbar)."},
         {"Menu", "boolean", "false", kFlag, "The toolbar is a drop-down menu: items stacked vertically, captions always shown."},
         {"Visible", "boolean", "false", kFlag, "The toolbar is shown."},
         {"Left", "whole number (32 bits)", "0", kInt32, "The screen position of the floating window: left edge."},
         {"Top", "whole number (32 bits)", "0", kInt32, "The screen position of the floating window: top edge."},
         {"HiddenMark", "boolean", "true", kFlag,
          "A flag carried through the arrangement file, toggled only by the window's \"Hidden\" menu item."},
         {"CaptionStyle", "whole number, 0 to 255", "2", R"({"type": "integer", "minimum": 0, "maximum": 255})",
          "The strip above the commands of the floating window: 0 none, 1 a tear-off strip, 2 a caption with a close box."},
         {"DockNo", "whole number (32 bits)", "0", kInt32,
          "The dock area the toolbar is docked in, counting the owner form's dock areas from 1; 0 for floating."},
         {"MainMenu", "boolean", "false", kFlag, "The toolbar is the program's main menu bar."},
         {"Unclosable", "boolean", "false", kFlag, "The user cannot close the toolbar."},
         {"LayoutWidth", "whole number, 0 to 65535", "0", R"({"type": "integer", "minimum": 0, "maximum": 65535})",
          "The width in pixels of the floating layout the user sized the toolbar to; 0, with LayoutHeight 0, for its "
          "widest. Kept for names of up to 24 characters."},
         {"LayoutHeight", "whole number, 0 to 65535", "0", R"({"type": "integer", "minimum": 0, "maximum": 65535})",
          "The height in pixels of that layout; 0 with LayoutWidth."},
         {"Groups", "array of groups, each an array of entries", "[]",
          R"({"type": "array", "items": {"type": "array", "items": {"$ref": "#/$defs/entry"}}})",
          "The toolbar's commands, in groups (a separator between two groups); each entry names a command (see Toolbar "
          "entries)."},
     }},
    {"entry",
     "A toolbar entry",
     {
         {"Caption", "text, up to 29 characters", nullptr, KESTREL_TEXT(29),
          "Names the commands with this caption: the first with it in each category."},
         {"Command", "text, up to 31 characters", nullptr, KESTREL_TEXT(31),
          "Names the one command with this identifier."},
         {"Category", "text, up to 29 characters", nullptr, KESTREL_TEXT(29),
          "With Command: the category of the command, for an identifier that commands of several categories have."},
         {"Unchecked", "boolean", "false", kFlag,
          "With Caption: the caption is stored as written, whether a command has it or not (tbdata to-json writes it "
          "for entries of binary data that name no command)."},
     }},
};

#undef KESTREL_TEXT

// A record's object schema: its keys, no others, each with its default and meaning.
ordered_json ObjectSchema(const JsonRecord& record) {
    // An ordered_json prints its keys in the order they were added, so the assignments below fix
    // the layout of the output. Starting from object() makes a record without keys give {} and not
    // null.
    ordered_json schema = ordered_json::object();
    schema["type"] = "object";
    schema["description"] = record.title;
    ordered_json properties = ordered_json::object();
    // For example, the EditWidth row becomes {"type": "integer", "minimum": 0, "maximum": 65535,
    // "description": ..., "default": 100}.
    for (const JsonKey& key : record.keys) {
        ordered_json p = ordered_json::parse(key.schema);
        // In rows such as Shortcut the description and the default stand beside a "$ref". Draft
        // 2020-12 allows that; drafts before 2019-09 ignored whatever stood next to a "$ref".
        p["description"] = key.meaning;
        // Parsing gives the default its JSON type: the text 100 becomes a number and false a
        // boolean, not strings. The test is for a null pointer, so the text "null" of bmap still
        // yields a default.
        if (key.fallback) p["default"] = ordered_json::parse(key.fallback);
        // Assigning by name means that a second row with the same name would replace the first
        // without an error.
        properties[key.name] = p;
    }
    schema["properties"] = properties;
    // A key without a row in the table fails validation, so a new key has to be added there before
    // documents may use it.
    schema["additionalProperties"] = false;
    return schema;
}

}  // namespace

// The pointers are those of the table's string literals, so they stay valid after the returned
// vector is gone.
std::vector<const char*> JsonRecord::Names() const {
    std::vector<const char*> names;
    for (const JsonKey& key : keys) names.push_back(key.name);
    return names;
}

const std::vector<JsonRecord>& CommandDataRecords() { return kRecords; }

// The search compares the text of the names, not their addresses. An unknown name is a mistake in
// the calling code rather than in a user's file, hence logic_error. The reference returned points
// into the table and stays valid for the whole run.
const JsonRecord& CommandDataRecord(const std::string& name) {
    for (const JsonRecord& r : kRecords)
        if (name == r.name) return r;
    throw std::logic_error("no record " + name);
}

ordered_json CommandDataSchema() {
    ordered_json schema = ObjectSchema(CommandDataRecord("document"));
    // The short title must go before the copy loop below, which would otherwise overwrite the
    // longer description set on the output.
    schema.erase("description");
    ordered_json out = ordered_json::object();
    // The heading keys are set first so that they are printed first. This "$schema" names the
    // dialect of the schema itself; the document's own "$schema" key sits under "properties", so
    // the two do not collide.
    out["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    out["title"] = "Kestrel command data";
    out["description"] =
        "The JSON form of command data (a catalogue of commands, then toolbar records) and of arrangement files "
        "(toolbar records alone), as tbdata from-json compiles it and tbdata to-json writes it. Texts may hold "
        "any Unicode character; a field holds a number of characters (code points) whatever their script.";
    for (auto& [key, value] : schema.items()) out[key] = value;

    ordered_json defs = ordered_json::object();
    // These three records need nothing beyond their rows. The document is absent because its keys
    // are already at the top level; picture and entry get extra rules below.
    for (const char* name : {"category", "command", "toolbar"}) defs[name] = ObjectSchema(CommandDataRecord(name));
    ordered_json picture = ObjectSchema(CommandDataRecord("picture"));
    // "oneOf" wants exactly one branch to hold. A picture with both File and Data satisfies both
    // branches and one with neither satisfies none, so both are rejected.
    picture["oneOf"] = ordered_json::array({{{"required", {"File"}}}, {{"required", {"Data"}}}});
    defs["picture"] = picture;
    ordered_json object = ObjectSchema(CommandDataRecord("entry"));
    object["oneOf"] = ordered_json::array({{{"required", {"Caption"}}}, {{"required", {"Command"}}}});
    // A key on the left requires the key on the right. Together with the "oneOf" above this also
    // rules out Category beside Unchecked: they would need both Command and Caption, which "oneOf"
    // refuses.
    object["dependentRequired"] = {{"Category", {"Command"}}, {"Unchecked", {"Caption"}}};
    // The object schema built above becomes one branch and a plain string the other; a value
    // cannot be both, so "oneOf" is never ambiguous. The string may be a caption (up to 29
    // characters) or an identifier (up to 31), so the larger limit applies, and a string of 30
    // characters passes here even where it is meant as a caption.
    defs["entry"] = ordered_json{
        {"description",
         "A command of a toolbar group: a caption or an identifier as a plain string (a caption when a command has it, "
         "else an identifier), or an object naming it."},
        {"oneOf", ordered_json::array({{{"type", "string"}, {"maxLength", 31}}, object})}};
    // A shortcut is a single value and not an object with keys, so it has no record in the table
    // and is written out here. The schema checks only the type and the range: any string passes,
    // and the key names are given in the description alone. As a worked number, Ctrl+Shift+N is
    // 0x4E + 0x4000 + 0x2000 = 0x604E, or 24654.
    defs["shortcut"] = ordered_json{
        {"description",
         "A shortcut as text: modifiers Ctrl, Alt and Shift in any order, each followed by \"+\", then a key name "
         "(\"N\", \"F5\", \"BkSp\", \"Num0\", ...; see docs/command-data.md), without regard to case; \"\" for none. Or the "
         "stored number: the virtual-key code plus 0x2000 for Shift, 0x4000 for Ctrl, 0x8000 for Alt."},
        {"oneOf", ordered_json::array({{{"type", "string"}}, {{"type", "integer"}, {"minimum", 0}, {"maximum", 65535}}})}};
    // By now the definitions hold all six names that the rows refer to: category, command,
    // picture, toolbar, entry and shortcut.
    out["$defs"] = defs;
    return out;
}

// Each row is built by plain concatenation, for example "| `ShowCaption` | boolean | `true` | The
// caption is shown ... |".
std::string ReferenceTable(const JsonRecord& record) {
    std::string table = "| Key | Type | Default | Meaning |\n|---|---|---|---|\n";
    for (const JsonKey& key : record.keys) {
        // The default is shown as its JSON text, so an empty string appears as two quotation
        // marks, while "none" without backticks marks a key that has no default. The explicit
        // std::string makes the first + join strings, since two character pointers cannot be
        // added.
        table += std::string("| `") + key.name + "` | " + key.type + " | " +
                 (key.fallback ? std::string("`") + key.fallback + "`" : std::string("none")) + " | " + key.meaning + " |\n";
    }
    return table;
}

}  // namespace kestrel::tools
