// Edited command data written back into the JSON text it was read from: untouched text kept byte
// for byte, only what changed written anew, defaults left out, new records laid out as their
// neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "command_data.h"
#include "json_import.h"
#include "json_rewrite.h"
#include "model/file_io.h"
#include "test_support.h"
#include "text_encoding.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using tools::CommandData;

// A JSON file of the project with the folder of its pictures.
struct Source {
    // Used to label the failures of a source in the test's trace.
    const char* name;
    fs::path file;
    // The folder in which the "File" names of the JSON text are looked up.
    fs::path pictures;
};

// Built at the first call and kept until the program ends, so callers may hold on to the
// reference.
const Source& Demo() {
    static const Source s{"demo", fs::path(KESTREL_SOURCE_DIR) / "resources/demo/commands.json",
                          fs::path(KESTREL_SOURCE_DIR) / "resources/demo/pictures"};
    return s;
}

// The bytes of the file as they are, with no conversion of line ends, since the tests compare
// texts byte for byte.
std::string TextOf(const fs::path& file) { return test::AsString(ReadWholeFile(file.string())); }

// Reads `text` as tbdesign does, applies `edit` and writes the data back into the text; pictures
// read from a file keep its name, new ones are embedded.
std::string Rewritten(const std::string& text, const fs::path& pictures, const std::function<void(CommandData&)>& edit) {
    // Remembers which file each picture came from, because CommandData holds only the picture.
    // Filled by `load` while the text is read and searched by `names` when the data is turned back
    // into JSON, so reading has to come first.
    std::vector<std::pair<TBm, std::string>> files;
    const auto load = [&](const std::string& name) {
        std::vector<uint8_t> bytes = ReadWholeFile((pictures / name).string());
        // Decoded here only to have a value to compare with; the importer is given the raw bytes
        // and decodes them for itself.
        files.emplace_back(TBm::FromBmpFile(bytes), name);
        return bytes;
    };
    CommandData data;
    tools::FromJson(tools::ParseJsonText(text), load, data);
    edit(data);
    // Finds the name by comparing pictures, not by the position of the command, so it still fits
    // after an edit has added, removed or renamed commands. Where two files hold equal pictures,
    // the one loaded first gives the name.
    const tools::PictureSaver names = [&](size_t, size_t, const tbCommand& c) -> std::string {
        for (const auto& [picture, name] : files)
            if (picture == c.bmap) return name;
        // An empty name stands for a picture that came from no file, which is then embedded as
        // "Data".
        return "";
    };
    // The original text goes in beside the new JSON: the text supplies the layout, the JSON says
    // what the result must mean.
    return tools::RewriteCommandJson(text, tools::ToJson(data, names));
}

// `text` with `from` replaced by `to`, where `from` occurs exactly once.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
    // The second search starts one character after the first hit, so overlapping occurrences count
    // too. A fragment that is missing or ambiguous throws, which stops the test instead of letting
    // it compare with a wrongly built text. An empty `to` deletes the fragment.
    const size_t at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos)
        throw std::runtime_error("not exactly once in the text: " + from);
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// Searches by caption, with its "&" and dots, not by the identifier in Command. The category must
// exist, as the result of Find is used without a check; a caption that is not found throws.
tbCommand& CommandOf(CommandData& data, const std::string& category, const std::string& caption) {
    for (const auto& c : data.categories.Find(category)->Commands)
        if (c->Caption == caption) return *c;
    throw std::runtime_error("no command " + caption);
}

// Returns the record itself and not a copy, so that an edit can assign to its fields.
ToolbarRecord& ToolbarOf(CommandData& data, const std::string& name) {
    for (ToolbarRecord& t : data.toolbars)
        if (t.Name == name) return t;
    throw std::runtime_error("no toolbar " + name);
}

// As the manager does it: a command deleted leaves the toolbars, one renamed stays on them.
void DeleteCommand(CommandData& data, const std::string& category, const std::string& caption) {
    // The toolbars are changed only once the command has been found; an unknown caption throws and
    // leaves the data as it was.
    auto& commands = data.categories.Find(category)->Commands;
    for (auto it = commands.begin(); it != commands.end(); ++it) {
        if ((*it)->Caption != caption) continue;
        commands.erase(it);
        // Groups hold captions, so entries are matched by caption alone, whatever the category. A
        // group that loses its last entry stays as an empty group.
        for (ToolbarRecord& t : data.toolbars)
            for (auto& g : t.Groups) g.erase(std::remove(g.begin(), g.end(), caption), g.end());
        // Leaves at once, because the erase has made the iterator of the loop invalid.
        return;
    }
    throw std::runtime_error("no command " + caption);
}

// Both places must change together: the groups refer to a command by its caption, and an entry
// with the old one would no longer name this command.
void RenameCommand(CommandData& data, const std::string& category, const std::string& caption, const std::string& to) {
    CommandOf(data, category, caption).Caption = to;
    for (ToolbarRecord& t : data.toolbars)
        for (auto& g : t.Groups) std::replace(g.begin(), g.end(), caption, to);
}

// Written back unedited, every layout of the project's files and the one tbdata to-json writes
// comes out byte for byte.
TEST(JsonRewrite, UneditedTextIsKeptByteForByte) {
    const fs::path root(KESTREL_SOURCE_DIR);
    // Files laid out by hand in different ways; the trace gives the name of the one that fails.
    const Source sources[] = {
        Demo(),
        {"customise dialog", root / "resources/customise/commands.json", root / "resources/customise/pictures"},
        {"example", root / "examples/hello/commands.json", root / "examples/hello/pictures"},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        const std::string text = TextOf(s.file);
        EXPECT_EQ(Rewritten(text, s.pictures, [](CommandData&) {}), text);
    }
    // As tbdata to-json writes it: every field spelled out, embedded pictures, a byte order mark.
    CommandData demo;
    // The demo's data in the binary format, so that the text below is produced entirely by ToJson
    // and owes nothing to the layout of commands.json.
    MemoryStream binary(ReadWholeFile(KESTREL_DEMO_COMMANDS));
    tools::ReadCommandData(binary, demo);
    // The first three bytes are the UTF-8 byte order mark. Without a function for picture names
    // ToJson embeds the pictures, and dump(2) indents by two spaces.
    const std::string spelled = "\xEF\xBB\xBF" + tools::ToJson(demo, nullptr).dump(2) + "\n";
    EXPECT_EQ(Rewritten(spelled, Demo().pictures, [](CommandData&) {}), spelled);
}

// Each edit changes the text where it lies and nowhere else.
TEST(JsonRewrite, OnlyWhatChangedIsWrittenAnew) {
    const std::string text = TextOf(Demo().file);
    // These fragments are copied from the demo's commands.json and have to occur there exactly
    // once, or Replaced throws. This one has no comma at its end, as it is the last command of its
    // category; the one for FontName does.
    const std::string font = R"(      {"Command": "Font", "Caption": "&Font...", "ShowCaption": true})";
    const std::string paste =
        R"(      {"Command": "Paste", "Caption": "&Paste", "ShowCaption": true, "bmap": {"Width": 16, "Height": 16, "File": "paste.bmp"}})";
    const std::string fontName =
        R"(      {"Command": "FontName", "Caption": "Font:", "ShowCaption": false, "Edit": true, "DDArrow": true, "ReadOnly": true, "Hint": "Font Name"},)";
    const std::string fileBar = R"({"Name": "File", "Menu": false, "Visible": true, "Left": 331, "Top": 305, "CaptionStyle": 2,)";
    // The toolbars in the file name commands by identifier, while the data holds captions.
    // Deleting the command captioned "Font:" is therefore expected to remove "FontName" from the
    // text.
    const std::string formatting = R"(["FontName", "FontSize", "Font"], ["Bold")";
    const std::string test2 = R"("Align Right", "Font"], ["Undo")";
    struct Case {
        const char* name;
        std::function<void(CommandData&)> edit;
        std::string from, to;  // the change of the text
        std::vector<std::pair<std::string, std::string>> more = {};  // and the changes of the toolbars it left
    };
    // A command deleted from the middle takes its own line and line break with it. The last one
    // also takes the comma from the line before, which is why that case replaces two lines at
    // once. The `more` pairs cover the toolbar groups that held the command.
    const Case cases[] = {
        {"a new command: one line with its caption alone, the defaults left out",
         [](CommandData& d) { d.categories.Find("Edit Menu")->Add().Caption = "New Command"; }, font,
         font + ",\n      {\"Caption\": \"New Command\"}"},
        {"a command that was not the last deleted", [](CommandData& d) { DeleteCommand(d, "Formatting", "Font:"); },
         fontName + "\n", "",
         {{formatting, R"(["FontSize", "Font"], ["Bold")"}, {R"(["FontName", "Align Left")", R"(["Align Left")"}}},
        {"the last command deleted", [](CommandData& d) { DeleteCommand(d, "Edit Menu", "&Font..."); },
         paste + ",\n" + font, paste,
         {{formatting, R"(["FontName", "FontSize"], ["Bold")"}, {test2, R"("Align Right"], ["Undo")"}}},
        {"a caption renamed: the toolbars name it by its identifier still",
         [](CommandData& d) { RenameCommand(d, "Edit Menu", "&Font...", "&Fonts..."); }, font,
         R"(      {"Command": "Font", "Caption": "&Fonts...", "ShowCaption": true})"},
        {"a field the text left out, given a value", [](CommandData& d) { CommandOf(d, "Edit Menu", "&Font...").Toggle = true; },
         font, R"(      {"Command": "Font", "Caption": "&Font...", "ShowCaption": true, "Toggle": true})"},
        {"a field the text gave, changed to the default value",
         [](CommandData& d) { CommandOf(d, "Formatting", "Font:").ReadOnly = false; }, R"("ReadOnly": true, "Hint": "Font Name")",
         R"("ReadOnly": false, "Hint": "Font Name")"},
        {"a toolbar moved", [](CommandData& d) { ToolbarOf(d, "File").Left = 400; }, fileBar,
         R"({"Name": "File", "Menu": false, "Visible": true, "Left": 400, "Top": 305, "CaptionStyle": 2,)"},
        {"a command added to a toolbar: named by its identifier, as the others",
         [](CommandData& d) { ToolbarOf(d, "File").Groups.back().push_back("E&xit"); }, R"(["SaveAs"], ["Print"]]})",
         R"(["SaveAs"], ["Print", "Exit"]]})"},
        {"a new toolbar: laid out as the first, the defaults left out",
         [](CommandData& d) {
             // Fields not set here keep their defaults and must not appear in the text: the
             // expected line has no Menu, CaptionStyle or Groups, though the other toolbars spell
             // them out.
             ToolbarRecord t;
             t.Name = "New Toolbar";
             t.Visible = true;
             t.Left = 640;
             t.Top = 512;
             d.toolbars.push_back(t);
         },
         R"(["Print"]]})" "\n  ]", R"(["Print"]]},)" "\n" R"(    {"Name": "New Toolbar", "Visible": true, "Left": 640, "Top": 512})" "\n  ]"},
        {"a new category with a command: laid out as the first",
         [](CommandData& d) { d.categories.Add("Tools").Add().Caption = "&Sort"; },
         "\"Test 2\", \"bmap\": {\"Width\": 16, \"Height\": 16, \"File\": \"test2.bmp\"}}\n    ]}",
         "\"Test 2\", \"bmap\": {\"Width\": 16, \"Height\": 16, \"File\": \"test2.bmp\"}}\n    ]},\n"
         "    {\"Name\": \"Tools\", \"commands\": [\n      {\"Caption\": \"&Sort\"}\n    ]}"},
        {"a new picture", [](CommandData& d) { CommandOf(d, "Edit Menu", "&Font...").bmap = test::SolidPicture(2, 1, 0xFF); },
         font, R"(      {"Command": "Font", "Caption": "&Font...", "ShowCaption": true, "bmap": {"Width": 2, "Height": 1, "Data": ")" +
                   tools::Base64Encode(test::AsString(test::SolidPicture(2, 1, 0xFF).BmpFile())) + "\"}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string want = Replaced(text, c.from, c.to);
        // Applied one after another to the text already changed, so each fragment has to be unique
        // at its turn, not just in the original.
        for (const auto& [from, to] : c.more) want = Replaced(want, from, to);
        // The whole text is compared, so a change anywhere outside the expected places fails the
        // case.
        EXPECT_EQ(Rewritten(text, Demo().pictures, c.edit), want);
    }
}

// Whatever the layout of the text and whatever the edit, the text written reads as the edited data.
TEST(JsonRewrite, WrittenTextReadsAsTheEditedData) {
    // After the demo come a text on one line without spaces; one with CRLF, tabs, spaces before
    // colons, escaped characters and "commands" ahead of "Name"; one with empty lists; and one
    // that has no toolbars member at all, which an edit may have to add.
    const std::string texts[] = {
        TextOf(Demo().file),
        R"({"categories":[{"Name":"A","commands":[{"Caption":"x"},{"Caption":"y","Toggle":true}]},{"Name":"B"}],"toolbars":[{"Name":"T","Groups":[["x"]]}]})",
        "{\r\n\t\"toolbars\" : [ ] ,\r\n\t\"categories\" : [\r\n\t\t{ \"commands\" : [ { \"Hint\" : \"a \\\"quoted\\\" \\u0041\", "
        "\"Caption\" : \"\\u00e9t\\u00e9\" } ] , \"Name\" : \"Caf\\u00e9\" }\r\n\t]\r\n}",
        R"({"categories": [{"Name": "Empty", "commands": []}], "toolbars": []})",
        R"({"categories": []})",
    };
    struct Edit {
        const char* name;
        std::function<void(CommandData&)> apply;
    };
    // The edits know nothing of the texts they are applied to, so they loop over whatever is there
    // and must also work with no categories or toolbars.
    const Edit edits[] = {
        {"none", [](CommandData&) {}},
        {"a command added everywhere",
         [](CommandData& d) {
             for (size_t i = 0; i < d.categories.Count(); ++i) {
                 tbCommand& c = d.categories[i].Add();
                 c.Caption = "Added";
                 // The \t is a real tab character, which JSON does not allow inside a string as it
                 // is; it has to be written escaped and read back as a tab.
                 c.Hint = "tab\there";
                 c.EditWidth = 7;
             }
         }},
        {"first commands deleted",
         [](CommandData& d) {
             // The count is checked first because erasing at begin() of an empty list is not
             // allowed. Unlike DeleteCommand, this leaves the toolbars alone, so an entry may name
             // a command that is gone and must still survive the round trip.
             for (size_t i = 0; i < d.categories.Count(); ++i)
                 if (d.categories[i].Count() > 0) d.categories[i].Commands.erase(d.categories[i].Commands.begin());
         }},
        {"everything renamed",
         [](CommandData& d) {
             // The groups keep the old captions here, other than with RenameCommand: in the second
             // text the toolbar still says "x" when the command has become "x!".
             for (size_t i = 0; i < d.categories.Count(); ++i) {
                 d.categories[i].Name += " 2";
                 for (size_t k = 0; k < d.categories[i].Count(); ++k) d.categories[i][k].Caption += "!";
             }
             for (ToolbarRecord& t : d.toolbars) t.Name += " 2";
         }},
        {"a category and a toolbar added",
         [](CommandData& d) {
             d.categories.Add("New").Add().Caption = "One";
             ToolbarRecord t;
             t.Name = "New";
             // The second group is empty on purpose: it has to be written and read back as a group
             // of its own.
             t.Groups = {{"One"}, {}};
             t.DockNo = 3;
             d.toolbars.push_back(t);
         }},
        {"categories and toolbars cleared",
         [](CommandData& d) {
             // Removes all records while the text still holds them, down to lists with nothing
             // left between their brackets.
             d.categories.Items.clear();
             d.toolbars.clear();
         }},
    };
    for (size_t n = 0; n < std::size(texts); ++n) {
        for (const Edit& edit : edits) {
            SCOPED_TRACE("text " + std::to_string(n) + ", " + edit.name);
            const std::string written = Rewritten(texts[n], Demo().pictures, edit.apply);
            // `want` is made without the rewriter, by reading the original text and applying the
            // same edit to the data; `got` is read from the rewritten text. An error in the
            // rewriting cannot hide in both.
            CommandData want, got;
            tools::FromJson(tools::ParseJsonText(texts[n]),
                            [](const std::string& name) { return ReadWholeFile((Demo().pictures / name).string()); }, want);
            edit.apply(want);
            ASSERT_NO_THROW(tools::FromJson(tools::ParseJsonText(written),
                                            [](const std::string& name) {
                                                return ReadWholeFile((Demo().pictures / name).string());
                                            },
                                            got))
                << written;
            // Both are compared in their binary form, so one comparison covers the fields that
            // format stores, and differences in the JSON's layout play no part.
            MemoryStream a, b;
            tools::WriteCommandData(a, want);
            tools::WriteCommandData(b, got);
            EXPECT_EQ(a.Bytes(), b.Bytes()) << written;
        }
    }
}

// Shortcuts and toolbar entries that say what the text said keep its text, however it wrote
// them; new ones are written as the text writes its others: entries by identifier where it names
// commands by identifier, shortcuts as numbers where it writes them as numbers.
TEST(JsonRewrite, ShortcutsAndEntriesKeepTheFormOfTheText) {
    // Mixes the forms a text may use: a shortcut in lower case and one as a number, and toolbar
    // entries as a plain identifier, as an object with a caption and as an object with a category.
    // Both categories have a command "One", so that identifier alone does not say which is meant.
    const std::string byIdentifier =
        R"({"categories": [{"Name": "A", "commands": [{"Command": "One", "Caption": "&One", "Shortcut": "ctrl+o"}, )"
        R"({"Command": "Two", "Caption": "&Two", "Shortcut": 16462}, {"Command": "Three", "Caption": "T&hree"}]}, )"
        R"({"Name": "B", "commands": [{"Command": "One", "Caption": "Uno"}]}], )"
        R"("toolbars": [{"Name": "T", "Groups": [["Two", {"Caption": "&One"}], [{"Category": "B", "Command": "One"}]]}]})";
    // Here the one toolbar entry is a caption and the one shortcut a number, so these are the
    // forms that new entries and shortcuts must follow.
    const std::string byCaption =
        R"({"categories": [{"Name": "A", "commands": [{"Command": "One", "Caption": "&One", "Shortcut": 16463}, )"
        R"({"Command": "Two", "Caption": "&Two"}]}], "toolbars": [{"Name": "T", "Groups": [["&One"]]}]})";
    struct Case {
        const char* name;
        // A reference to one of the two strings above, which must therefore outlive the cases.
        const std::string& text;
        std::function<void(CommandData&)> edit;
        std::vector<std::pair<std::string, std::string>> changes;  // of the text, in turn
    };
    // The shortcut cases set numbers and expect the form of the text: 0x4050 becomes "Ctrl+P"
    // where shortcuts are written as text, and 0x4054 becomes its decimal value 16468 where they
    // are numbers.
    const Case cases[] = {
        {"nothing edited", byIdentifier, [](CommandData&) {}, {}},
        {"nothing edited, by caption", byCaption, [](CommandData&) {}, {}},
        {"a caption renamed: the identifier names it still", byIdentifier,
         [](CommandData& d) { RenameCommand(d, "A", "&Two", "&Deux"); }, {{R"("Caption": "&Two")", R"("Caption": "&Deux")"}}},
        {"a caption renamed where the toolbar names it by caption", byCaption,
         [](CommandData& d) { RenameCommand(d, "A", "&One", "&Uno"); },
         {{R"("Caption": "&One")", R"("Caption": "&Uno")"}, {R"([["&One"]])", R"([["&Uno"]])"}}},
        {"a shortcut changed: as text", byIdentifier, [](CommandData& d) { CommandOf(d, "A", "&One").Shortcut = 0x4050; },
         {{R"("ctrl+o")", R"("Ctrl+P")"}}},
        {"a shortcut changed where the text writes numbers", byCaption,
         [](CommandData& d) { CommandOf(d, "A", "&Two").Shortcut = 0x4054; },
         {{R"({"Command": "Two", "Caption": "&Two"})", R"({"Command": "Two", "Caption": "&Two", "Shortcut": 16468})"}}},
        {"commands added to a toolbar: by identifier, by category where it is shared", byIdentifier,
         [](CommandData& d) {
             // The data takes captions, and the text is expected to give identifiers: "T&hree"
             // becomes "Three" and "&Two" becomes "Two". "Uno" has the identifier "One", which
             // category A uses as well, so its entry must carry the category.
             d.toolbars[0].Groups[0].push_back("T&hree");
             d.toolbars[0].Groups[1].push_back("&Two");
             d.toolbars[0].Groups[1].push_back("Uno");
         },
         {{R"(["Two", {"Caption": "&One"}])", R"(["Two", {"Caption": "&One"}, "Three"])"},
          {R"([{"Category": "B", "Command": "One"}])",
           R"([{"Category": "B", "Command": "One"}, "Two", {"Category": "B", "Command": "One"}])"}}},
        {"a command added to a toolbar: by caption, as the others", byCaption,
         [](CommandData& d) { d.toolbars[0].Groups[0].push_back("&Two"); }, {{R"([["&One"]])", R"([["&One", "&Two"]])"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string want = c.text;
        // With no changes listed the loop does nothing, and the text has to come back exactly as
        // it went in.
        for (const auto& [from, to] : c.changes) want = Replaced(want, from, to);
        const std::string written = Rewritten(c.text, Demo().pictures, c.edit);
        EXPECT_EQ(written, want);
        // And it reads as the edited data.
        CommandData edited, read;
        // No picture loader is passed, as neither text has a picture.
        tools::FromJson(tools::ParseJsonText(c.text), nullptr, edited);
        c.edit(edited);
        ASSERT_NO_THROW(tools::FromJson(tools::ParseJsonText(written), nullptr, read)) << written;
        MemoryStream a, b;
        tools::WriteCommandData(a, edited);
        tools::WriteCommandData(b, read);
        EXPECT_EQ(a.Bytes(), b.Bytes());
    }
}

// The document's "$schema", which the importer does not read, stays where it was.
TEST(JsonRewrite, TheSchemaMemberIsKept) {
    // The member stands before the categories, so the rewriter has to step over something that has
    // no counterpart in the data.
    const std::string text =
        R"({"$schema": "command-data.schema.json", "categories": [{"Name": "A", "commands": [{"Caption": "&One"}]}], )"
        R"("toolbars": [{"Name": "T", "Left": 1, "Groups": [["&One"]]}]})";
    EXPECT_EQ(Rewritten(text, Demo().pictures, [](CommandData&) {}), text);
    // Tried with an edit as well, since a text that comes back unchanged does not show that the
    // member survives when something is written anew.
    EXPECT_EQ(Rewritten(text, Demo().pictures, [](CommandData& d) { d.toolbars[0].Left = 2; }),
              Replaced(text, R"("Left": 1)", R"("Left": 2)"));
}

// Text written with every field spelled out keeps its layout; a new command follows it, with the
// defaults left out. The demo's 6 KB are not blown up by an edit (they once became 21 KB).
TEST(JsonRewrite, NewRecordsFollowTheLayoutAroundThem) {
    CommandData demo;
    MemoryStream binary(ReadWholeFile(KESTREL_DEMO_COMMANDS));
    tools::ReadCommandData(binary, demo);
    const std::string spelled = tools::ToJson(demo, nullptr).dump(2) + "\n";
    // Sets two fields only, so the expected record shows both the layout taken over and the
    // defaults left out; the shortcut 112 is expected as "F1".
    const auto addCommand = [](CommandData& d) {
        tbCommand& c = d.categories.Find("Help Menu")->Add();
        c.Caption = "&Tips";
        c.Shortcut = 112;
    };
    // The end of the Help Menu's commands, where the new one goes.
    const size_t end = spelled.find("\n      ]", spelled.find("\"Name\": \"Help Menu\""));
    ASSERT_NE(end, std::string::npos);
    // The new record goes between the last command and the bracket: a comma first, then an object
    // indented by eight spaces like its neighbours.
    EXPECT_EQ(Rewritten(spelled, Demo().pictures, addCommand),
              spelled.substr(0, end) + ",\n        {\n          \"Caption\": \"&Tips\",\n          \"Shortcut\": \"F1\"\n        }" +
                  spelled.substr(end));

    const std::string text = TextOf(Demo().file);
    const std::string edited = Rewritten(text, Demo().pictures, [](CommandData& d) {
        d.categories.Find("Edit Menu")->Add().Caption = "New Command";
        ToolbarOf(d, "File").Top = 10;
    });
    // The new command adds 34 characters: a comma, a line break, six spaces and the 26 of
    // {"Caption": "New Command"}. Top going from 305 to 10 saves one, so 33 are expected, and the
    // limit of 40 leaves little room for anything else written anew.
    EXPECT_LT(edited.size(), text.size() + 40);
}

}  // namespace
}  // namespace kestrel
