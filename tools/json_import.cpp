/*
 * Turns JSON text into the binary command data in two passes: a parse that tracks its own
 * position, then a walk over the finished tree that fills the records. CompileJsonFile drives
 * them, calling ParseJsonText, FromJson and WriteCommandData in turn and writing the output only
 * at the end. Both passes report a wrong value through Refuse, whose exception text starts with
 * the path; the parse takes that path from PathTracker, the walk from the strings handed down
 * through Reader. Categories have to be read before toolbars, because toolbar entries are looked
 * up in the catalogue just built from them.
 */
#include "json_import.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include "command_names.h"
#include "command_schema.h"
#include "model/byte_stream.h"
#include "model/catalogue.h"
#include "model/file_io.h"
#include "model/key_names.h"
#include "model/picture.h"
#include "model/text/utf8.h"
#include "model/toolbar_records.h"
#include "text_encoding.h"

namespace kestrel::tools {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Being noreturn lets callers use it where a value would be due, as in a catch block, without a
// return after it.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) { throw std::runtime_error(path + ": " + what); }

// A text as a message quotes it: JSON-escaped, and when `shorten`, cut after 40 bytes (at a
// character boundary).
std::string Quote(std::string text, bool shorten = true) {
    // The limit counts bytes, not characters, so the cut has to avoid splitting a UTF-8 sequence.
    constexpr size_t kShown = 40;
    bool cut = false;
    if (shorten && text.size() > kShown) {
        // Steps back while the first byte to be dropped is a continuation byte. With a two-byte
        // character at bytes 39 and 40, text[40] is such a byte, so n becomes 39 and the character
        // goes as a whole.
        size_t n = kShown;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        text.resize(n);
        cut = true;
    }
    // The replace handler matters because the text quoted may be the very one refused for bad
    // UTF-8; the default handler would throw a JSON exception here and hide the real message.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace) + (cut ? "..." : "");
}

// A value as a message shows it: scalars as written, containers by their kind.
std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        // The parser gives this type to negative numbers and the unsigned type to the others, so
        // both need a branch to print the full range of either.
        case json::value_t::number_integer:
            return std::to_string(v.get<int64_t>());
        case json::value_t::number_unsigned:
            return std::to_string(v.get<uint64_t>());
        // JSON has no form for infinity or NaN and dump would write "null" for them, which would
        // mislead in a message.
        case json::value_t::number_float:
            return std::isfinite(v.get<double>()) ? v.dump() : "a number that is not finite";
        case json::value_t::string:
            return Quote(v.get<std::string>());
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "a value JSON text cannot hold";
    }
}

// Compares bytes, folding case with tolower. The length test comes first so that the loop can't
// run past the end of `b`.
bool SameIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A stored text: any Unicode (the stored form keeps what Windows-1252 cannot hold in its text
// extension), no zero character (it would end the text early), and one character less than its
// field so that the zero after it fits.
std::string StoredText(const json& v, const std::string& path, size_t field) {
    // The order of the checks matters: the type is settled before get_ref, which throws on another
    // type, and the UTF-8 is known to be valid before its characters are counted.
    if (!v.is_string()) Refuse(path, "expected a string, found " + Describe(v));
    const std::string& text = v.get_ref<const std::string&>();
    if (!text::IsValidUtf8(text)) Refuse(path, "text is not valid UTF-8");
    if (text.find('\0') != std::string::npos) Refuse(path, "text has a zero character (U+0000), which would end it early");
    // The limit is in code points, not bytes: with a field of 10, nine accented letters pass
    // though they take 18 bytes, and ten are refused.
    const size_t characters = text::CountCodePoints(text);
    if (characters >= field)
        Refuse(path, "text of " + std::to_string(characters) + " characters is too long: the field holds at most " +
                         std::to_string(field - 1));
    return text;
}

// Reads typed values out of a JSON object and names the path of whatever is wrong.
class Reader {
public:
    // Keeps a reference to the object, not a copy, so the JSON value has to outlive the Reader.
    // `expected` only words the refusal, for places where something besides an object is allowed.
    Reader(const json& object, std::string path, const char* expected = "an object")
        : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) Refuse(path_, std::string("expected ") + expected + ", found " + Describe(object_));
    }

    // Refuses the first key that is not one of the record's.
    void Keys(const char* record) const { Keys(CommandDataRecord(record).Names()); }
    // Run before the fields are read, so that a misspelt key is refused instead of leaving its
    // field silently at the default. A key differing only in case, such as "shortcut", gets the
    // proper spelling as its hint; for other keys the hint lists the allowed ones.
    void Keys(const std::vector<const char*>& allowed) const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (known) continue;
            std::string hint;
            for (const char* k : allowed)
                if (SameIgnoringCase(it.key(), k)) hint = "keys are case-sensitive: did you mean \"" + std::string(k) + "\"?";
            if (hint.empty()) {
                hint = "the keys here are";
                for (const char* k : allowed) hint += std::string(" ") + k + (k == *(allowed.end() - 1) ? "" : ",");
            }
            Refuse(MemberPath(path_, it.key()), "unknown key (" + hint + ")");
        }
    }
    bool Has(const char* key) const { return object_.contains(key); }
    const json& At(const char* key) const { return object_.at(key); }
    std::string PathOf(const char* key) const { return MemberPath(path_, key); }

    // As with Number and Text, an absent key leaves `out` as it was, so the caller's initial value
    // is the default. A key that is present with null is refused, not treated as absent.
    void Bool(const char* key, bool& out) const {
        if (!Has(key)) return;
        if (!At(key).is_boolean()) Fail(key, "true or false");
        out = At(key).get<bool>();
    }
    // A whole number from `lo` to `hi`; 2.0 and 1e3 are refused with the rest of the fractions.
    template <typename Int>
    void Number(const char* key, Int& out, long long lo, long long hi) const {
        if (!Has(key)) return;
        const json& v = At(key);
        bool whole = false;
        long long value = 0;
        // This test has to come first, since is_number_integer is true for unsigned values too. A
        // value above LLONG_MAX stays not whole and is refused; 18446744073709551615 converted
        // directly would turn into -1 and could pass a range that allows negatives.
        if (v.is_number_unsigned()) {
            whole = v.get<uint64_t>() <= static_cast<uint64_t>(LLONG_MAX);
            value = whole ? static_cast<long long>(v.get<uint64_t>()) : 0;
        } else if (v.is_number_integer()) {
            whole = true;
            value = v.get<int64_t>();
        }
        // Floating-point values reach this point with `whole` still false. The range test is made
        // on the long long, before the narrowing below, so the cast keeps the value as long as
        // `lo` and `hi` fit in Int.
        if (!whole || value < lo || value > hi)
            Fail(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = static_cast<Int>(value);
    }
    void Text(const char* key, std::string& out, size_t field) const {
        if (Has(key)) out = StoredText(At(key), PathOf(key), field);
    }
    const json& Array(const char* key) const {
        // Static because a reference to it is returned; with it, callers can loop over an absent
        // array as over an empty one.
        static const json kEmpty = json::array();
        if (!Has(key)) return kEmpty;
        if (!At(key).is_array()) Fail(key, "an array");
        return At(key);
    }
    // Call only for a key that is present: At throws the library's own exception, without a path,
    // for one that is not.
    [[noreturn]] void Fail(const char* key, const std::string& expected) const {
        Refuse(PathOf(key), "expected " + expected + ", found " + Describe(At(key)));
    }

private:
    const json& object_;
    std::string path_;
};

// A shortcut as its text ("Ctrl+Shift+N") or as the stored number.
void ShortcutFromJson(const Reader& r, uint16_t& out) {
    if (!r.Has("Shortcut")) return;
    const json& v = r.At("Shortcut");
    if (!v.is_string() && !v.is_number()) r.Fail("Shortcut", "a shortcut such as \"Ctrl+N\" or a whole number from 0 to 65535");
    // Fractions get past the type test above and are refused by Number, which also checks the
    // 16-bit range.
    if (!v.is_string()) return r.Number("Shortcut", out, 0, 0xFFFF);
    std::string why;
    if (!ParseShortcutText(v.get_ref<const std::string&>(), out, why))
        Refuse(r.PathOf("Shortcut"), Describe(v) + " is not a shortcut: " + why +
                                         " (shortcuts are written as \"Ctrl+N\", \"Ctrl+Shift+F5\", \"Alt+BkSp\", or as numbers)");
}

std::vector<uint8_t> PictureFileBytes(const Reader& r, const PictureLoader& loader) {
    const json& v = r.At("File");
    if (!v.is_string()) r.Fail("File", "a file name");
    const std::string& name = v.get_ref<const std::string&>();
    // Checked before the loader is called, because the loader joins the name to a folder and
    // relies on it having no folder part of its own.
    if (!IsPlainFileName(name))
        Refuse(r.PathOf("File"), Describe(v) + " is not a plain file name: a picture file is named without any folder, "
                                               "drive or device and looked up in the pictures folder");
    if (!loader) Refuse(r.PathOf("File"), "no pictures folder to look " + Describe(v) + " up in");
    // Whatever the loader throws is raised again with the path of "File" in front, so that the
    // message leads to the entry and not just to a file.
    try {
        return loader(name);
    } catch (const std::exception& e) {
        Refuse(r.PathOf("File"), e.what());
    }
}

std::vector<uint8_t> PictureDataBytes(const Reader& r) {
    const json& v = r.At("Data");
    if (!v.is_string()) r.Fail("Data", "a base64 string");
    std::string raw;
    try {
        raw = Base64Decode(v.get_ref<const std::string&>());
    } catch (const std::runtime_error& e) {
        Refuse(r.PathOf("Data"), e.what());
    }
    return std::vector<uint8_t>(raw.begin(), raw.end());
}

// Null gives the explicit no-picture value. An object needs one source of bytes, and its "Width"
// and "Height" are no more than checks: the size kept is the one in the BMP itself.
TBm PictureFromJson(const json& value, const std::string& path, const PictureLoader& loader) {
    if (value.is_null()) return TBm::NoPicture();
    Reader r(value, path, "an object or null");
    r.Keys("picture");
    // Equal answers mean both keys or neither, and either case is refused.
    if (r.Has("File") == r.Has("Data")) Refuse(path, "expected exactly one of \"File\" and \"Data\"");
    // Zero can't mark an absent size, since it is within the accepted range and has to be compared
    // with the picture like other given sizes.
    int width = -1, height = -1;  // -1: not given
    r.Number("Width", width, 0, TBm::kMaxPixels);
    r.Number("Height", height, 0, TBm::kMaxPixels);
    const char* source = r.Has("File") ? "File" : "Data";
    std::vector<uint8_t> bytes = r.Has("File") ? PictureFileBytes(r, loader) : PictureDataBytes(r);
    TBm picture;
    try {
        // The bytes are moved into the decoder, so `bytes` must not be used after this.
        picture = TBm::FromBmpFile(std::move(bytes));
    } catch (const std::exception& e) {
        Refuse(r.PathOf(source), std::string("not a BMP picture we can read: ") + e.what());
    }
    const std::string size = std::to_string(picture.Width()) + " x " + std::to_string(picture.Height());
    if (width >= 0 && width != picture.Width()) Refuse(r.PathOf("Width"), "the picture is " + size + " pixels");
    if (height >= 0 && height != picture.Height()) Refuse(r.PathOf("Height"), "the picture is " + size + " pixels");
    // A command shows no picture for one this narrow (tbCommand::HasPicture): null says so plainly.
    if (picture.Width() <= 1) Refuse(path, "a picture " + size + " pixels stands for no picture: write null");
    return picture;
}

// Adds the category to `categories` first and fills it in place, so a refusal half way leaves an
// incomplete one behind. The reference `cat` is held through the whole loop; don't add further
// categories within it.
void CategoryFromJson(const json& value, const std::string& path, const PictureLoader& loader, tbCategories& categories) {
    Reader rc(value, path);
    rc.Keys("category");
    tbCategory& cat = categories.Add("");
    rc.Text("Name", cat.Name, kCategoryNameField);
    rc.Bool("Hidden", cat.Hidden);
    const json& cmds = rc.Array("commands");
    for (size_t k = 0; k < cmds.size(); ++k) {
        // The path is built from the position in the array, giving for example
        // "$.categories[0].commands[2]", to which the Reader then adds the key.
        Reader r(cmds[k], ElementPath(rc.PathOf("commands"), k));
        r.Keys("command");
        tbCommand& c = cat.Add();
        r.Text("Command", c.Command, kCommandTextField);
        r.Text("Caption", c.Caption, kCommandTextField);
        r.Bool("Edit", c.Edit);
        r.Bool("DDArrow", c.DDArrow);
        r.Bool("DDSelect", c.DDSelect);
        r.Bool("ShowCaption", c.ShowCaption);
        r.Bool("ReadOnly", c.ReadOnly);
        r.Text("GroupName", c.GroupName, kCommandTextField);
        r.Text("SubToolbar", c.SubToolbar, kCommandTextField);
        r.Bool("Toggle", c.Toggle);
        r.Number("EditWidth", c.EditWidth, 0, 0xFFFF);
        r.Text("Text", c.Text, kEditTextField);
        r.Bool("Down", c.Down);
        r.Text("Hint", c.Hint, kCommandTextField);
        ShortcutFromJson(r, c.Shortcut);
        // Without the key the command keeps the picture it was created with; an explicit null goes
        // through PictureFromJson and assigns NoPicture.
        if (r.Has("bmap")) c.bmap = PictureFromJson(r.At("bmap"), r.PathOf("bmap"), loader);
    }
}

// `names` is only passed on to the group entries; null means they are taken as captions without a
// lookup.
ToolbarRecord ToolbarFromJson(const json& value, const std::string& path, const CommandNames* names) {
    Reader r(value, path);
    r.Keys("toolbar");
    ToolbarRecord t;
    r.Text("Name", t.Name, kToolbarNameField);
    r.Bool("Menu", t.Menu);
    r.Bool("Visible", t.Visible);
    r.Number("Left", t.Left, INT32_MIN, INT32_MAX);
    r.Number("Top", t.Top, INT32_MIN, INT32_MAX);
    r.Bool("HiddenMark", t.HiddenMark);
    r.Number("CaptionStyle", t.CaptionStyle, 0, 255);
    r.Number("DockNo", t.DockNo, INT32_MIN, INT32_MAX);
    r.Bool("MainMenu", t.MainMenu);
    r.Bool("Unclosable", t.Unclosable);
    // The stored form keeps a floating layout of both sizes, beside a name that leaves room for it.
    r.Number("LayoutWidth", t.LayoutWidth, 0, 0xFFFF);
    r.Number("LayoutHeight", t.LayoutHeight, 0, 0xFFFF);
    // Exactly one size being zero is refused, and the path names the zero one: a width of 200 with
    // no height points at "LayoutHeight", even when that key was not written.
    if ((t.LayoutWidth == 0) != (t.LayoutHeight == 0))
        Refuse(r.PathOf(t.LayoutWidth ? "LayoutHeight" : "LayoutWidth"),
               "a floating layout has both a width and a height (0 and 0 for none)");
    // Depends on Name having been read above. The length is counted in code points, as StoredText
    // counts it.
    if (t.LayoutWidth && text::CountCodePoints(t.Name) > kLongestNameWithLayout)
        Refuse(r.PathOf("LayoutWidth"), "a floating layout is kept only for toolbar names of up to " +
                                            std::to_string(kLongestNameWithLayout) + " characters");
    const json& groups = r.Array("Groups");
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string gp = ElementPath(r.PathOf("Groups"), g);
        if (!groups[g].is_array()) Refuse(gp, "expected an array of captions, found " + Describe(groups[g]) + " (or of identifiers)");
        // The group is added before its entries, so an empty inner array is kept as an empty
        // group.
        t.Groups.emplace_back();
        for (size_t k = 0; k < groups[g].size(); ++k) t.Groups.back().push_back(GroupEntryCaption(groups[g][k], ElementPath(gp, k), names));
    }
    return t;
}

// Follows the parser through the document so that an error can name the path it stopped at, and
// refuses repeated keys and nesting too deep on the way.
class PathTracker {
public:
    bool OnEvent(json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // Tested before the new level is added, so 32 open containers are accepted and the
                // 33rd is refused, with the path of that container.
                if (levels_.size() >= kMaxJsonDepth)
                    Refuse(Path(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
                levels_.emplace_back();
                levels_.back().array = event == json::parse_event_t::array_start;
                break;
            case json::parse_event_t::key:
                // Key and state are set before the duplicate test so that Path already ends in the
                // repeated key when it is refused. The test has to be made during the parse,
                // because the finished object holds a key only once.
                levels_.back().key = parsed.get<std::string>();
                levels_.back().inValue = true;
                if (!levels_.back().keys.insert(levels_.back().key).second)
                    Refuse(Path(), "the key is given twice in this object");
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The closed container was itself a value of the one around it, so after the pop
                // the parent moves on just as it does after a scalar.
                levels_.pop_back();
                ValueDone();
                break;
            case json::parse_event_t::value:
                ValueDone();
                break;
        }
        // True tells the parser to keep the value; false would drop it from the result.
        return true;
    }

    // The path of the value being parsed: inside each open container, the element or member the
    // parser is at.
    std::string Path() const {
        std::string path = "$";
        for (const Level& l : levels_) {
            // An object between members adds nothing, so the path then ends at the object. For
            // {"a":[1,x the levels are key "a" and index 1, which gives "$.a[1]".
            if (l.array) path = ElementPath(path, l.index);
            else if (l.inValue) path = MemberPath(path, l.key);
        }
        return path;
    }

private:
    struct Level {
        bool array = false;
        size_t index = 0;           // array: the element being parsed
        std::string key;            // object: the last key read
        bool inValue = false;       // object: between a key and the end of its value
        std::set<std::string> keys;  // object: every key read
    };

    // Moves the innermost open container past the value just finished. There is none once the
    // document's outermost value has ended.
    void ValueDone() {
        if (levels_.empty()) return;
        Level& l = levels_.back();
        if (l.array) ++l.index;
        else l.inValue = false;
    }

    std::vector<Level> levels_;
};

// A parser message without the library's "[json.exception.parse_error.101] parse error at " tag.
std::string ParserMessage(const std::string& what) {
    std::string m = what;
    if (m.compare(0, 16, "[json.exception.") == 0 && m.find("] ") != std::string::npos) m = m.substr(m.find("] ") + 2);
    const std::string prefix = "parse error at ";
    if (m.compare(0, prefix.size(), prefix) == 0) m = m.substr(prefix.size());
    return m;
}

}  // namespace

// Reduces the accepted forms of an entry to one caption. What a lookup returns goes through
// StoredText again, because a short identifier may stand for a caption too long for the toolbar
// field.
std::string GroupEntryCaption(const json& v, const std::string& path, const CommandNames* names) {
    // Puts the entry's path in front of a failed lookup. Only std::runtime_error is caught; other
    // exceptions pass through as they are.
    const auto resolved = [&](const std::function<std::string()>& resolve) {
        try {
            return resolve();
        } catch (const std::runtime_error& e) {
            Refuse(path, e.what());
        }
    };
    // Checks a text used for a lookup: string, valid UTF-8 and no zero character, but no length
    // limit, since it is the caption stored in the end that has to fit.
    const auto utf8 = [](const json& text, const std::string& at) {
        StoredText(text, at, SIZE_MAX);  // text without a zero character
        return text.get<std::string>();
    };
    if (v.is_string()) {
        // With no catalogue the string can only be a caption and is stored as written.
        if (!names) return StoredText(v, path, kToolbarCommandField);
        const std::string text = utf8(v, path);
        return StoredText(json(resolved([&] { return names->ByText(text); })), path, kToolbarCommandField);
    }
    if (!v.is_object())
        Refuse(path, "expected a string, found " + Describe(v) +
                         " (an entry is a caption or an identifier, or an object naming a command by one of them)");
    Reader r(v, path, "an object");
    r.Keys("entry");
    if (r.Has("Caption") == r.Has("Command")) Refuse(path, "expected exactly one of \"Caption\" and \"Command\"");
    if (r.Has("Caption")) {
        if (r.Has("Category")) Refuse(r.PathOf("Category"), "a category is given with \"Command\", not with \"Caption\"");
        bool unchecked = false;
        r.Bool("Unchecked", unchecked);
        const std::string caption = utf8(r.At("Caption"), r.PathOf("Caption"));
        // Called only for the exception it raises when the caption is not accepted; the result is
        // dropped and the caption is stored as written. "Unchecked": true skips this, and without
        // a catalogue there is nothing to check against.
        if (names && !unchecked) resolved([&] { return names->ByCaption(caption); });
        return StoredText(r.At("Caption"), r.PathOf("Caption"), kToolbarCommandField);
    }
    if (r.Has("Unchecked")) Refuse(r.PathOf("Unchecked"), "\"Unchecked\" goes with \"Caption\", not with \"Command\"");
    if (!names)
        Refuse(r.PathOf("Command"), "an arrangement has no catalogue to find identifiers in: name the command by its caption");
    const std::string identifier = utf8(r.At("Command"), r.PathOf("Command"));
    // Without "Category" the identifier is looked up on its own; with it, the lookup below is
    // given the category too.
    if (!r.Has("Category")) return StoredText(json(resolved([&] { return names->ByIdentifier(identifier); })), path, kToolbarCommandField);
    const std::string category = utf8(r.At("Category"), r.PathOf("Category"));
    return StoredText(json(resolved([&] { return names->ByIdentifierIn(category, identifier); })), path, kToolbarCommandField);
}

json ParseJsonText(const std::string& text) {
    // Caught here because the parser would report blank text as a syntax error, which says less.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) Refuse("$", "the file holds no JSON (it is empty)");
    PathTracker tracker;
    try {
        // The tracker is declared outside the try block so that the handlers can still ask it
        // where parsing stopped. Its own refusals are std::runtime_error, which the library's
        // exceptions don't derive from, so they pass both handlers with their path unchanged.
        return json::parse(text, [&](int, json::parse_event_t event, json& parsed) { return tracker.OnEvent(event, parsed); });
    } catch (const json::parse_error& e) {
        Refuse(tracker.Path(), "not valid JSON at " + ParserMessage(e.what()));
    } catch (const json::exception& e) {
        // Takes the library's errors that are not about syntax, such as a number like 1e999 that
        // overflows a double. It has to follow the parse_error handler, whose type derives from
        // this one.
        Refuse(tracker.Path(), ParserMessage(e.what()));
    }
}

// Adds to `data` without clearing it, so pass a fresh one.
void FromJson(const json& doc, const PictureLoader& loader, CommandData& data) {
    Reader top(doc, "$");
    top.Keys("document");
    if (top.Has("$schema") && !top.At("$schema").is_string()) top.Fail("$schema", "a string");
    // Presence counts, not content: an empty "categories" array still makes a catalogue, and
    // toolbar entries are then looked up in it.
    data.hasCatalogue = top.Has("categories");
    const json& cats = top.Array("categories");
    for (size_t i = 0; i < cats.size(); ++i)
        CategoryFromJson(cats[i], ElementPath(top.PathOf("categories"), i), loader, data.categories);
    const json& bars = top.Array("toolbars");
    std::optional<CommandNames> names;
    // Built only once the categories are complete, and only when there are toolbars to resolve.
    // Left empty, it makes the toolbars below get a null pointer, the form for an arrangement.
    if (data.hasCatalogue && !bars.empty()) names.emplace(data.categories);
    for (size_t i = 0; i < bars.size(); ++i)
        data.toolbars.push_back(ToolbarFromJson(bars[i], ElementPath(top.PathOf("toolbars"), i), names ? &*names : nullptr));
}

void CompileJsonFile(const std::string& input, const std::string& pictures, const std::string& output) {
    const std::vector<uint8_t> text = ReadWholeFile(input);
    std::error_code ignored;
    // The error_code form is needed because the output often doesn't exist yet: the call then
    // returns false instead of throwing. Comparing the files and not the path texts also catches
    // two spellings of one file.
    if (fs::equivalent(input, output, ignored)) throw std::runtime_error(output + ": the output would replace the input");
    // For an input given without a folder, parent_path is empty and the picture names are then
    // relative to the current directory.
    const fs::path folder = pictures.empty() ? fs::path(input).parent_path() : fs::path(pictures);
    const PictureLoader loader = [&](const std::string& name) { return ReadWholeFile((folder / fs::u8path(name)).string()); };
    // The binary form is built in memory first, so a failure in reading or converting comes before
    // the output is touched.
    MemoryStream binary;
    try {
        CommandData data;
        FromJson(ParseJsonText(std::string(text.begin(), text.end())), loader, data);
        WriteCommandData(binary, data);
    } catch (const std::exception& e) {
        throw std::runtime_error(input + ": " + e.what());
    }
    // Outside the try block, so that a failed write is not reported as an error in the input file.
    WriteFileAtomically(output, binary.Bytes());
}

// Bytes from 0x80 up are accepted, so names in UTF-8 pass. Control characters are tested before
// strchr, which would otherwise find the zero byte at the end of its list.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || std::strchr("/\\:<>\"|?*", c)) return false;
    // Windows opens a device, not a file, for these names whatever the extension.
    std::string stem = name.substr(0, name.find('.'));
    // The stem ends at the first dot, so "nul.tar.bmp" is compared as "NUL". Trailing spaces go as
    // well, which makes "com1 .bmp" count as "COM1".
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* d : kDevices)
        if (stem == d) return false;
    // Needs exactly four characters ending in 1 to 9, so "COM10.bmp" and "COM0.bmp" are accepted.
    if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
        stem[3] <= '9')
        return false;
    return true;
}

std::string MemberPath(const std::string& parent, const std::string& key) {
    bool plain = !key.empty() && !std::isdigit(static_cast<unsigned char>(key[0]));
    // The test against 0x80 keeps letters that isalnum may accept in some locales out of the plain
    // form. A key such as "$schema" is not plain because of its dollar sign and is written
    // $["$schema"].
    for (unsigned char c : key) plain = plain && (std::isalnum(c) || c == '_') && c < 0x80;
    // Quoted without shortening, since a path cut short would no longer identify the key.
    return plain ? parent + "." + key : parent + "[" + Quote(key, false) + "]";
}

std::string ElementPath(const std::string& parent, size_t index) { return parent + "[" + std::to_string(index) + "]"; }

}  // namespace kestrel::tools
