// How toolbar groups in JSON name their commands: by caption or identifier, resolved when the JSON
// is compiled to the caption that brings in that command alone; what names no command, or more than
// the one it means, is refused with the entry's JSON path. And the other way: what tbdata to-json
// writes for the captions of binary data reads back as the same captions.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <random>

#include "command_data.h"
#include "command_names.h"
#include "json_import.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "text_encoding.h"

namespace kestrel {
namespace {

using nlohmann::json;
using tools::CommandData;

// The catalogue the entries are resolved against.
const char kCatalogue[] = R"([
    {"Name": "File", "commands": [
        {"Command": "New", "Caption": "&New"},
        {"Command": "Print", "Caption": "&Print"},
        {"Command": "Preview", "Caption": "Print"},
        {"Command": "Bold", "Caption": "Bold"},
        {"Command": "Copy", "Caption": "&Copy"},
        {"Command": "ShareOne", "Caption": "Shared"},
        {"Command": "", "Caption": "&File"},
        {"Command": "Long", "Caption": "A caption of thirty characters"}
    ]},
    {"Name": "Edit", "commands": [
        {"Command": "Copy", "Caption": "Copy &again"},
        {"Command": "ShareTwo", "Caption": "Shared"},
        {"Command": "Twice", "Caption": "Same"},
        {"Command": "Twice", "Caption": "Other"},
        {"Command": "First", "Caption": "Dup"},
        {"Command": "Second", "Caption": "Dup"},
        {"Command": "Caf\u00e9", "Caption": "&Caf\u00e9"}
    ]}
])";

// Compiles `entry` as the only entry of a toolbar's second group: the caption stored, or the
// refusal's message.
std::string Compiled(const json& entry, bool withCatalogue = true) {
    json doc = json::object();
    if (withCatalogue) doc["categories"] = json::parse(kCatalogue);
    // The first group is left empty so that the entry sits at Groups[1][0], which makes the
    // indices in a refusal's path differ. Wrapping the entry with json::array keeps it a single
    // element, whether it is text, an object or null.
    doc["toolbars"] = json::array({{{"Name", "T"}, {"Groups", json::array({json::array(), json::array({entry})})}}});
    CommandData data;
    try {
        tools::FromJson(doc, nullptr, data);
    } catch (const std::runtime_error& e) {
        // The prefix keeps a refusal from being mistaken for a stored caption. Other kinds of
        // exception are not caught here and fail the calling test.
        return std::string("refused: ") + e.what();
    }
    return data.toolbars.at(0).Groups.at(1).at(0);
}

TEST(GroupEntries, NameTheirCommandByCaptionOrIdentifier) {
    // What is stored is always a caption, whichever way the entry names its command. "Print" shows
    // why the object form exists: it is the caption of one command and the identifier of another,
    // so {"Caption": "Print"} stores "Print" and {"Command": "Print"} stores "&Print". "Unchecked"
    // lets a caption through that no command has, such as "Gone".
    const struct {
        const char* name;
        json entry;
        const char* caption;
    } cases[] = {
        {"an identifier", "New", "&New"},
        {"a caption", "&New", "&New"},
        {"an identifier in an object", {{"Command", "New"}}, "&New"},
        {"a caption in an object", {{"Caption", "&New"}}, "&New"},
        {"an identifier that is its own caption", "Bold", "Bold"},
        {"an identifier of two commands, with the category", {{"Category", "Edit"}, {"Command", "Copy"}}, "Copy &again"},
        {"the other of them", {{"Category", "File"}, {"Command", "Copy"}}, "&Copy"},
        {"a caption of two categories, which brings in both", "Shared", "Shared"},
        {"a caption that is another command's identifier, in an object", {{"Caption", "Print"}}, "Print"},
        {"that identifier, in an object", {{"Command", "Print"}}, "&Print"},
        {"a command without identifier, by caption", "&File", "&File"},
        {"the first of a caption given twice in a category", "Dup", "Dup"},
        {"the first of them by identifier", "First", "Dup"},
        {"an identifier outside ASCII", "Caf\u00e9", "&Caf\u00e9"},
        {"a caption kept unchecked", {{"Caption", "Gone"}, {"Unchecked", true}}, "Gone"},
        {"an existing caption kept unchecked", {{"Caption", "&New"}, {"Unchecked", true}}, "&New"},
        {"an unchecked flag that is false", {{"Caption", "&New"}, {"Unchecked", false}}, "&New"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Compiled(c.entry), c.caption);
    }
}

TEST(GroupEntries, ThatNameNoCommandOrSeveralAreRefusedWithTheirPath) {
    // The path that Compiled gives its entry: first toolbar, second group, first entry. A message
    // that continues with a dot and a key blames that key inside the entry's object.
    const std::string at = "refused: $.toolbars[0].Groups[1][0]";
    // An identifier is refused when storing its caption would bring in something else. "ShareOne"
    // would also place the "Shared" of the other category, "Second" would give the earlier "Dup",
    // and the caption of "Long" has 30 characters where an entry holds 29. The message texts are
    // part of the test, with their hints on how to write the entry instead.
    const struct {
        const char* name;
        json entry;
        std::string message;  // the start of the refusal
        // True unless a row says otherwise; the last row turns it off to try an identifier where
        // there is no catalogue to resolve it in.
        bool withCatalogue = true;
    } cases[] = {
        {"a misspelt text", "Nwe", at + ": names no command: no command has \"Nwe\" as its caption or identifier"},
        {"a caption in the wrong case", "&new", at + ": names no command: no command has \"&new\" as its caption or identifier (did you mean \"&New\"?)"},
        {"a caption without its mark", {{"Caption", "New"}}, at + ": names no command: no command has the caption \"New\" (it is an identifier: write {\"Command\": \"New\"})"},
        {"an unknown identifier", {{"Command", "Nope"}}, at + ": names no command: no command has the identifier \"Nope\""},
        {"an identifier in the wrong case", {{"Command", "new"}}, at + ": names no command: no command has the identifier \"new\" (did you mean \"New\"?)"},
        {"a caption as an identifier", {{"Command", "&New"}}, at + ": names no command: no command has the identifier \"&New\" (it is a caption: write {\"Caption\": \"&New\"})"},
        {"an identifier of two commands", "Copy",
         at + ": names no command alone: 2 commands have the identifier \"Copy\" (in the categories \"File\", \"Edit\"): give the "
              "category too, as in {\"Category\": \"File\", \"Command\": \"Copy\"}"},
        {"an identifier of two commands of one category", {{"Category", "Edit"}, {"Command", "Twice"}},
         at + ": names no command alone: 2 commands of the category \"Edit\" have the identifier \"Twice\": name it by its caption"},
        {"an identifier not in the category", {{"Category", "File"}, {"Command", "Twice"}},
         at + ": names no command: no command of the category \"File\" has the identifier \"Twice\""},
        {"an unknown category", {{"Category", "View"}, {"Command", "New"}}, at + ": names no command: no category with commands is named \"View\""},
        {"a caption that is another command's identifier", "Print",
         at + ": \"Print\" is both the caption of the command \"Print\" of category \"File\" and the identifier of the command "
              "\"&Print\" of category \"File\": write {\"Caption\": \"Print\"} or {\"Command\": \"Print\"}"},
        {"an identifier whose caption another category has", "ShareOne",
         at + ": the identifier \"ShareOne\" names the command \"Shared\" of category \"File\", but its caption is also that of a "
              "command of category \"Edit\", and toolbars name commands by caption: that one would be placed too"},
        {"an identifier whose caption an earlier command has", "Second",
         at + ": the identifier \"Second\" names the command \"Dup\" of category \"Edit\", but an earlier command of its category "
              "has the same caption"},
        {"an identifier whose caption is too long for an entry", "Long",
         at + ": the identifier \"Long\" names the command \"A caption of thirty characters\" of category \"File\", but its "
              "caption is longer than a toolbar entry holds (29 characters)"},
        {"an empty text", "", at + ": names no command: no command has \"\" as its caption or identifier"},
        {"a number", 5, at + ": expected a string, found 5"},
        {"null", nullptr, at + ": expected a string, found null"},
        {"an empty object", json::object(), at + ": expected exactly one of \"Caption\" and \"Command\""},
        {"both a caption and an identifier", {{"Caption", "&New"}, {"Command", "New"}}, at + ": expected exactly one of"},
        {"a category with a caption", {{"Category", "File"}, {"Caption", "&New"}}, at + ".Category: a category is given with \"Command\""},
        {"unchecked with an identifier", {{"Command", "New"}, {"Unchecked", true}}, at + ".Unchecked: \"Unchecked\" goes with \"Caption\""},
        {"unchecked that is no flag", {{"Caption", "&New"}, {"Unchecked", 1}}, at + ".Unchecked: expected true or false"},
        {"an unknown key", {{"Caption", "&New"}, {"Hint", "x"}}, at + ".Hint: unknown key"},
        {"an identifier that is no text", {{"Command", 3}}, at + ".Command: expected a string, found 3"},
        {"a caption outside Windows-1252 that no command has", "\xC4\x80",
         at + ": names no command: no command has \"\xC4\x80\" as its caption or identifier"},
        {"an identifier in an arrangement", {{"Command", "New"}}, at + ".Command: an arrangement has no catalogue", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string got = Compiled(c.entry, c.withCatalogue);
        // The start is enough, so a row may give just the first part of a long message. An
        // accepted entry fails here too, since a bare caption does not begin with "refused: ".
        EXPECT_EQ(got.compare(0, c.message.size(), c.message), 0) << got;
    }
    // An arrangement's captions are taken as they are: it has no catalogue to find them in.
    EXPECT_EQ(Compiled("Anything", false), "Anything");
    EXPECT_EQ(Compiled(json{{"Caption", "Anything"}}, false), "Anything");
}

// A catalogue that has none of the commands its toolbars name refuses them all, even empty.
TEST(GroupEntries, AnEmptyCatalogueNamesNothing) {
    CommandData data;
    // An empty list of categories still counts as a catalogue, so the entry is checked and
    // refused. Without the key the document would be an arrangement, and "&New" would be taken as
    // it is.
    const json doc = json::parse(R"({"categories": [], "toolbars": [{"Groups": [["&New"]]}]})");
    EXPECT_THROW(tools::FromJson(doc, nullptr, data), std::runtime_error);
}

// Random catalogues full of the cases above: captions in several categories and twice in one,
// identifiers shared, identifiers that are other commands' captions, long captions, and toolbar
// entries that name no command. Whatever the stored form holds, what ToJson writes for it compiles
// back to the same bytes, and the to-json forms agree with the names' own.
TEST(GroupEntries, WhatToJsonWritesForAnyCaptionsReadsBackAsThem) {
    // With a fixed seed the rounds are the same in each run, and the traced round number finds a
    // failure again. An added or removed draw changes what all later rounds contain.
    std::mt19937 random(27);
    // The pool is small so that captions and identifiers collide often. It holds the empty text, a
    // run of thirty letters that is too long for a toolbar entry, and texts outside ASCII, two of
    // them outside Windows-1252 as well.
    const std::vector<std::string> texts = {"A", "B", "&C", "D d", "", "Caf\xC3\xA9", std::string(30, 'L'), "Bold",
                                            "&\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", std::string(15, 'L') + "\xE5\xB7\xA5\xE5\x85\xB7"};
    // Takes a remainder by the size, so the list must not be empty; the choice of an entry below
    // checks `captions` first for that reason.
    const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        CommandData data;
        std::vector<std::string> captions;
        const int categories = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < categories; ++i) {
            // There are two possible names for up to three categories, so some catalogues have
            // categories of the same name, where giving the category does not settle which command
            // is meant.
            tbCategory& cat = data.categories.Add("Cat" + std::to_string(random() % 2));
            for (int k = static_cast<int>(random() % 5); k > 0; --k) {
                tbCommand& c = cat.Add();
                c.Caption = pick(texts);
                c.Command = pick(texts);
                captions.push_back(c.Caption);
            }
        }
        // Counting down to zero inclusive gives one to three toolbars, and the same for groups,
        // while the entries run from none to three. Empty groups therefore occur as well.
        for (int t = static_cast<int>(random() % 3); t >= 0; --t) {
            ToolbarRecord bar;
            bar.Name = "T";
            for (int g = static_cast<int>(random() % 3); g >= 0; --g) {
                bar.Groups.emplace_back();
                for (int e = static_cast<int>(random() % 4); e > 0; --e) {
                    // Entries mostly repeat a caption of the catalogue. About one in four comes
                    // from the whole pool and may name no command, which is the case that has to
                    // be written as unchecked to be accepted again.
                    std::string entry = captions.empty() || random() % 4 == 0 ? pick(texts) : pick(captions);
                    // Longer entries are cut to one byte less than the field, as they would be
                    // after a trip through the binary form. The cut text no longer equals the
                    // caption it came from, which makes it another entry that may match nothing.
                    if (entry.size() >= kToolbarCommandField) entry.resize(kToolbarCommandField - 1);  // as stored
                    bar.Groups.back().push_back(entry);
                }
            }
            data.toolbars.push_back(bar);
        }
        MemoryStream bytes;
        tools::WriteCommandData(bytes, data);
        CommandData back;
        const std::string text = tools::ToJson(data, nullptr).dump(2);
        // A refusal here means ToJson wrote an entry that FromJson does not take. The test stops
        // at once, because `back` would be incomplete and the comparison after it would say
        // nothing.
        ASSERT_NO_THROW(tools::FromJson(json::parse(text), nullptr, back)) << text;
        MemoryStream again;
        tools::WriteCommandData(again, back);
        EXPECT_EQ(again.Bytes(), bytes.Bytes()) << text;

        // Two ways to the same answer: CaptionForms is built with the toolbars at hand,
        // CommandNames from the catalogue alone. For each caption in use, both must choose the
        // same form of entry.
        const tools::CaptionForms forms(data.categories, data.toolbars);
        const tools::CommandNames names(data.categories);
        for (const ToolbarRecord& bar : data.toolbars)
            for (const auto& g : bar.Groups)
                for (const std::string& caption : g)
                    EXPECT_EQ(forms.Of(caption), names.CaptionEntry(caption).form) << caption << "\n" << text;
    }
}

// Named by identifier where the identifier names the command alone, the entry reads back as its
// caption; where it cannot, by category and identifier, or else by caption.
TEST(GroupEntries, IdentifierEntriesReadBackAsTheirCaptions) {
    CommandData data;
    // The catalogue is read without toolbars, so nothing but the commands themselves decides the
    // forms. It is the same text that Compiled uses, which lets the entries found here be compiled
    // back further down.
    tools::FromJson(json::parse(std::string(R"({"categories": )") + kCatalogue + "}"), nullptr, data);
    const tools::CommandNames names(data.categories);
    // "&Copy" and "Copy &again" share the identifier "Copy", so each needs its category. "Dup" is
    // named by "First", the earlier of its two commands, since GroupEntries refuses "Second" for
    // it. "Gone" belongs to no command and can be kept only as unchecked.
    const struct {
        const char* caption;
        tools::EntryForm form;
        const char* category;
        const char* command;
    } cases[] = {
        {"&New", tools::EntryForm::Identifier, "File", "New"},
        {"Bold", tools::EntryForm::Identifier, "File", "Bold"},
        {"&Copy", tools::EntryForm::IdentifierInCategory, "File", "Copy"},
        {"Copy &again", tools::EntryForm::IdentifierInCategory, "Edit", "Copy"},
        {"Print", tools::EntryForm::Identifier, "File", "Preview"},
        {"&Print", tools::EntryForm::IdentifierInCategory, "File", "Print"},  // "Print" alone is a caption
        {"Shared", tools::EntryForm::Text, "", ""},                           // brings in two commands
        {"&File", tools::EntryForm::Text, "", ""},                            // has no identifier
        {"Dup", tools::EntryForm::Identifier, "Edit", "First"},
        {"Gone", tools::EntryForm::Unchecked, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const tools::CommandNames::Entry e = names.IdentifierEntry(c.caption);
        EXPECT_EQ(e.form, c.form);
        // The form decides which of the other fields mean something, so with a wrong form, already
        // reported above, they are not compared.
        if (e.form != c.form) continue;
        if (c.form == tools::EntryForm::Identifier || c.form == tools::EntryForm::IdentifierInCategory) {
            EXPECT_EQ(e.category, c.category);
            EXPECT_EQ(e.command, c.command);
            // The entry is written as a JSON author would write it: the bare identifier where that
            // suffices, otherwise an object with category and identifier.
            const json entry = c.form == tools::EntryForm::Identifier ? json(e.command) : json{{"Category", e.category}, {"Command", e.command}};
            // Closes the circle: the entry made for a caption has to compile to that very caption.
            EXPECT_EQ(Compiled(entry), c.caption);
        }
    }
}

// This test's own reading of the shortcuts the project's files write: modifiers, then a letter, a
// digit or a function key.
uint16_t ShortcutNumber(std::string text) {
    uint16_t value = 0;
    // Each modifier is looked for once, at the start of what is left, in the order Ctrl, Alt,
    // Shift. "Ctrl+Shift+N" is read, but "Shift+Ctrl+N" leaves "Ctrl+N" over and ends in the
    // exception below.
    for (const auto& [name, bit] : {std::pair<std::string, uint16_t>{"Ctrl+", 0x4000}, {"Alt+", 0x8000}, {"Shift+", 0x2000}}) {
        if (text.compare(0, name.size(), name) == 0) {
            value |= bit;
            text = text.substr(name.size());
        }
    }
    // The character's own code is the key, so letters must be capitals: "Ctrl+N" gives 0x4000 |
    // 0x4E = 0x404E, while a small n would give 0x6E. This comes before the function keys, so a
    // lone "F" is the letter.
    if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) return value | static_cast<uint16_t>(text[0]);
    // F1 is 0x70, hence 0x6F plus the number: F12 gives 0x7B.
    if (text.size() >= 2 && text[0] == 'F') return value | static_cast<uint16_t>(0x6F + std::stoi(text.substr(1)));
    throw std::runtime_error("a shortcut this test cannot read: " + text);
}

// The project's command data names the toolbars' commands by identifier and writes shortcuts as
// text, and compiles to the bytes the same file gives with captions and numbers in their place.
TEST(ProjectData, CompilesAsWithCaptionsAndNumbers) {
    namespace fs = std::filesystem;
    const fs::path root(KESTREL_SOURCE_DIR);
    const std::pair<const char*, const char*> sources[] = {
        {"resources/demo/commands.json", "resources/demo/pictures"},
        {"resources/customise/commands.json", "resources/customise/pictures"},
        {"examples/hello/commands.json", "examples/hello/pictures"},
    };
    for (const auto& [file, pictures] : sources) {
        SCOPED_TRACE(file);
        const std::vector<uint8_t> bytes = ReadWholeFile((root / file).string());
        const json doc = tools::ParseJsonText(std::string(bytes.begin(), bytes.end()));
        // The folder is worked out once, when the loader is made, and kept in it. Both
        // compilations below use this loader, so their pictures are the same and a difference in
        // the bytes comes from entries or shortcuts.
        const tools::PictureLoader loader = [&, folder = root / pictures](const std::string& name) {
            return ReadWholeFile((folder / name).string());
        };
        // A copy to be rewritten; `doc` keeps its identifiers and shortcut texts, so that the two
        // can be compiled side by side.
        json lowered = doc;
        std::map<std::string, std::string> captionOf;  // by identifier
        size_t textShortcuts = 0, numberShortcuts = 0, byIdentifier = 0, byCaption = 0;
        for (json& category : lowered["categories"]) {
            for (json& command : category["commands"]) {
                // Commands without an identifier are left out, whether the key is missing or
                // empty, because their caption is the one way to name them.
                if (!command.value("Command", "").empty()) captionOf[command["Command"]] = command["Caption"];
                // The check has to come before the access: operator[] on a json object that can be
                // changed adds a missing key with a null value, and `lowered` would then differ
                // from `doc`.
                if (!command.contains("Shortcut")) continue;
                json& shortcut = command["Shortcut"];
                if (shortcut.is_string()) {
                    ++textShortcuts;
                    // Written through a reference, so the text in `lowered` itself becomes a
                    // number. The conversion is this test's own, which keeps a mistake in the
                    // tool's reading of shortcuts from cancelling itself out.
                    shortcut = ShortcutNumber(shortcut);
                } else {
                    ++numberShortcuts;
                }
            }
        }
        std::map<std::string, bool> hasIdentifier;  // by caption
        for (const auto& [identifier, caption] : captionOf) hasIdentifier[caption] = true;
        // A second pass, since an entry can name a command of any category and `captionOf` must be
        // complete first.
        for (json& toolbar : lowered["toolbars"]) {
            for (json& group : toolbar["Groups"]) {
                for (json& entry : group) {
                    // Entries are expected to be plain text; an object in a project file would
                    // throw here.
                    const auto found = captionOf.find(entry.get<std::string>());
                    if (found != captionOf.end()) {  // "Bold" for the command "Bold" is both
                        ++byIdentifier;
                        entry = found->second;
                    } else {
                        ++byCaption;
                        // Holds the project's files to their own rule: a caption is used as an
                        // entry where its command has no identifier. Looking up an unknown caption
                        // yields false, so it passes here and is left for FromJson to judge.
                        EXPECT_FALSE(hasIdentifier[entry]) << entry << " is named by caption but has an identifier";
                    }
                }
            }
        }
        EXPECT_EQ(numberShortcuts, 0u);
        // As the comparison is strict, it also requires that at least one entry is named by
        // identifier; otherwise the two documents would not differ in their entries.
        EXPECT_GT(byIdentifier, byCaption);
        CommandData data, lowData;
        tools::FromJson(doc, loader, data);
        tools::FromJson(lowered, loader, lowData);
        MemoryStream a, b;
        tools::WriteCommandData(a, data);
        tools::WriteCommandData(b, lowData);
        EXPECT_EQ(a.Bytes(), b.Bytes());
        if (std::string(file) == "resources/demo/commands.json") {
            // Pins the number of shortcuts in the demo, so that the comparison of texts with
            // numbers cannot become empty unnoticed.
            EXPECT_EQ(textShortcuts, 3u);
            EXPECT_EQ(a.Bytes(), ReadWholeFile(KESTREL_DEMO_COMMANDS));  // what the build compiled
        }
    }
}

}  // namespace
}  // namespace kestrel
