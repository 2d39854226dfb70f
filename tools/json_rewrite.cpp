#include "json_rewrite.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "command_data.h"
#include "command_names.h"
#include "json_import.h"
#include "model/key_names.h"
#include "text_encoding.h"

namespace kestrel::tools {

using nlohmann::ordered_json;

namespace {

// What a value of the command data is, by its place in the document.
enum class Kind {
    Plain, Document, Category, Command, Toolbar, Picture, Shortcut,
    Categories, Commands, Toolbars, Groups, Group, Entry
};

bool IsRecord(Kind k) { return k == Kind::Document || k == Kind::Category || k == Kind::Command || k == Kind::Toolbar; }
bool IsList(Kind k) {
    return k == Kind::Categories || k == Kind::Commands || k == Kind::Toolbars || k == Kind::Groups || k == Kind::Group;
}

Kind MemberKind(Kind record, const std::string& key) {
    switch (record) {
        case Kind::Document: return key == "categories" ? Kind::Categories : key == "toolbars" ? Kind::Toolbars : Kind::Plain;
        case Kind::Category: return key == "commands" ? Kind::Commands : Kind::Plain;
        case Kind::Command: return key == "bmap" ? Kind::Picture : key == "Shortcut" ? Kind::Shortcut : Kind::Plain;
        case Kind::Toolbar: return key == "Groups" ? Kind::Groups : Kind::Plain;
        default: return Kind::Plain;
    }
}

Kind ElementKind(Kind list) {
    switch (list) {
        case Kind::Categories: return Kind::Category;
        case Kind::Commands: return Kind::Command;
        case Kind::Toolbars: return Kind::Toolbar;
        case Kind::Groups: return Kind::Group;
        case Kind::Group: return Kind::Entry;
        default: return Kind::Plain;
    }
}

// The key a category, command or toolbar is known by; always written.
const char* IdentityKey(Kind record) {
    switch (record) {
        case Kind::Category:
        case Kind::Toolbar: return "Name";
        case Kind::Command: return "Caption";
        default: return nullptr;
    }
}

// The values missing keys take when read: ToJson of records made with their defaults.
const ordered_json& Defaults(Kind record) {
    static const struct Table {
        ordered_json document, category, command, toolbar, none = ordered_json::object();
        Table() {
            CommandData data;
            data.categories.Add("").Add();
            data.toolbars.emplace_back();
            const ordered_json doc = ToJson(data, nullptr);
            command = doc["categories"][0]["commands"][0];
            category = doc["categories"][0];
            category["commands"] = ordered_json::array();
            toolbar = doc["toolbars"][0];
            document = ordered_json::object();
            document["toolbars"] = ordered_json::array();
        }
    } table;
    switch (record) {
        case Kind::Document: return table.document;
        case Kind::Category: return table.category;
        case Kind::Command: return table.command;
        case Kind::Toolbar: return table.toolbar;
        default: return table.none;
    }
}

// Whether member `key` of a record is written: its name or caption, a key the text gave (when
// `given` is the record as the text held it), or a value other than the default.
bool Wanted(Kind record, const std::string& key, const ordered_json& value, const ordered_json* given) {
    const char* identity = IdentityKey(record);
    if (identity && key == identity) return true;
    if (given && given->is_object() && given->contains(key)) return true;
    const ordered_json& defaults = Defaults(record);
    return !(defaults.contains(key) && defaults.at(key) == value);
}

// A shortcut's value, written as text or as a number; none for anything else.
std::optional<uint16_t> ShortcutValue(const ordered_json& v) {
    uint16_t shortcut = 0;
    std::string why;
    if (v.is_string() && ParseShortcutText(v.get<std::string>(), shortcut, why)) return shortcut;
    if (v.is_number_unsigned() && v.get<uint64_t>() <= 0xFFFF) return static_cast<uint16_t>(v.get<uint64_t>());
    if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 0xFFFF) return static_cast<uint16_t>(v.get<int64_t>());
    return std::nullopt;
}

// The names group entries give commands by, in the edited catalogue; none for an arrangement.
std::unique_ptr<CommandNames> NamesOf(const ordered_json& edited) {
    if (!edited.is_object() || !edited.contains("categories")) return nullptr;
    std::vector<NamedCommand> commands;
    std::vector<size_t> categoryOf;
    const ordered_json& cats = edited.at("categories");
    for (size_t i = 0; i < cats.size(); ++i) {
        if (!cats[i].contains("commands")) continue;
        for (const ordered_json& c : cats[i].at("commands")) {
            commands.push_back({cats[i].value("Name", ""), c.value("Command", ""), c.value("Caption", "")});
            categoryOf.push_back(i);
        }
    }
    return std::make_unique<CommandNames>(std::move(commands), std::move(categoryOf));
}

// A member of the text that the data has no value for and that is kept as it is: the document's
// "$schema", which the importer does not read.
bool KeptAsGiven(Kind record, const std::string& key) { return record == Kind::Document && key == "$schema"; }

// A picture is the same when it names the same file, or embeds the same bytes however encoded.
bool SamePicture(const ordered_json& given, const ordered_json& now) {
    if (now.is_null() || given.is_null()) return now.is_null() && given.is_null();
    if (!now.is_object() || !given.is_object()) return false;
    if (now.contains("File")) return given.contains("File") && given.at("File") == now.at("File");
    if (!now.contains("Data") || !given.contains("Data") || !given.at("Data").is_string()) return false;
    try {
        return Base64Decode(given.at("Data").get<std::string>()) == Base64Decode(now.at("Data").get<std::string>());
    } catch (const std::exception&) {
        return false;
    }
}

// A value of the text: where it lies, and for a container where its members or elements lie.
struct Node {
    size_t begin = 0, end = 0;
    bool object = false;
    struct Member {
        size_t begin;     // where its key begins
        size_t keyEnd;    // just after its key
        Node* value;
    };
    std::vector<Member> members;    // object
    std::vector<Node*> elements;    // array
};

// Finds the values of a JSON text that the parser has taken already (so it is well-formed).
class Scanner {
public:
    explicit Scanner(const std::string& text) : text_(text) {}

    Node* Root() {
        if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
        return Value();
    }

private:
    Node* Value() {
        Space();
        nodes_.emplace_back();
        Node* node = &nodes_.back();
        node->begin = at_;
        const char c = Peek();
        if (c == '{' || c == '[') {
            node->object = c == '{';
            ++at_;
            Space();
            const char close = node->object ? '}' : ']';
            while (Peek() != close) {
                if (node->object) {
                    const size_t key = at_;
                    String();
                    const size_t keyEnd = at_;
                    Space();
                    ++at_;  // ':'
                    node->members.push_back({key, keyEnd, Value()});
                } else {
                    node->elements.push_back(Value());
                }
                Space();
                if (Peek() == ',') ++at_;
                Space();
            }
            ++at_;
        } else if (c == '"') {
            String();
        } else {
            while (at_ < text_.size() && !IsDelimiter(text_[at_])) ++at_;
        }
        node->end = at_;
        return node;
    }
    void String() {
        ++at_;
        while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        ++at_;
    }
    void Space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
    }
    char Peek() const {
        if (at_ >= text_.size()) throw std::runtime_error("the JSON text ends early");
        return text_[at_];
    }
    static bool IsDelimiter(char c) { return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    const std::string& text_;
    size_t at_ = 0;
    std::deque<Node> nodes_;  // every node; addresses stay put as it grows
};

class Rewriter {
public:
    explicit Rewriter(const std::string& text) : text_(text) {}

    std::string Run(const ordered_json& edited) {
        Scanner scanner(text_);
        const Node* root = scanner.Root();
        const ordered_json given = ordered_json::parse(text_);
        names_ = NamesOf(edited);
        LearnManner(given);
        out_ = text_.substr(0, root->begin);
        Value(*root, given, edited, Kind::Document, true);
        out_ += text_.substr(root->end);
        return std::move(out_);
    }

private:
    std::string Text(size_t begin, size_t end) const { return text_.substr(begin, end - begin); }
    std::string Text(const Node& n) const { return Text(n.begin, n.end); }

    // How the text writes what is new: group entries by identifier where it names any command by
    // its identifier, shortcuts as numbers where it writes none as text and some as numbers.
    void LearnManner(const ordered_json& given) {
        if (!given.is_object()) return;
        bool text = false, number = false;
        if (given.contains("categories") && given.at("categories").is_array()) {
            for (const ordered_json& cat : given.at("categories")) {
                if (!cat.is_object() || !cat.contains("commands") || !cat.at("commands").is_array()) continue;
                for (const ordered_json& c : cat.at("commands")) {
                    if (!c.is_object() || !c.contains("Shortcut")) continue;
                    text = text || c.at("Shortcut").is_string();
                    number = number || (c.at("Shortcut").is_number() && c.at("Shortcut") != 0);
                }
            }
        }
        numberShortcuts_ = number && !text;
        if (!names_ || !given.contains("toolbars") || !given.at("toolbars").is_array()) return;
        for (const ordered_json& t : given.at("toolbars")) {
            if (!t.is_object() || !t.contains("Groups") || !t.at("Groups").is_array()) continue;
            for (const ordered_json& g : t.at("Groups")) {
                if (!g.is_array()) continue;
                for (const ordered_json& e : g) {
                    const std::optional<std::string> caption = CaptionOf(e);
                    if (e.is_object() && e.contains("Command")) identifiers_ = true;
                    if (e.is_string() && caption && *caption != e.get<std::string>()) identifiers_ = true;
                }
            }
        }
    }

    // The caption a group entry is stored as (UTF-8); none when it names no command.
    std::optional<std::string> CaptionOf(const ordered_json& entry) const {
        try {
            return GroupEntryCaption(nlohmann::json(entry), "$", names_.get());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // Two values that say the same: shortcuts however written, entries naming the same caption.
    bool Same(const ordered_json& given, const ordered_json& now, Kind kind) const {
        switch (kind) {
            case Kind::Picture: return SamePicture(given, now);
            case Kind::Shortcut: {
                const std::optional<uint16_t> a = ShortcutValue(given), b = ShortcutValue(now);
                return a && b && *a == *b;
            }
            case Kind::Entry: {
                const std::optional<std::string> a = CaptionOf(given), b = CaptionOf(now);
                return a && b && *a == *b;
            }
            default: return given == now;
        }
    }

    // `value` with the default members of its records left out, all the way down, and shortcuts
    // and group entries written in the manner of the text.
    ordered_json Pruned(const ordered_json& value, Kind kind) const {
        if (IsRecord(kind) && value.is_object()) {
            ordered_json out = ordered_json::object();
            for (const auto& [key, member] : value.items())
                if (Wanted(kind, key, member, nullptr)) out[key] = Pruned(member, MemberKind(kind, key));
            return out;
        }
        if (IsList(kind) && value.is_array()) {
            ordered_json out = ordered_json::array();
            for (const auto& element : value) out.push_back(Pruned(element, ElementKind(kind)));
            return out;
        }
        if (kind == Kind::Shortcut && numberShortcuts_) {
            if (const std::optional<uint16_t> shortcut = ShortcutValue(value)) return *shortcut;
        }
        if (kind == Kind::Entry && names_) {
            if (const std::optional<std::string> caption = CaptionOf(value)) return EntryText(*caption);
        }
        return value;
    }

    // The entry for a stored caption, in the manner of the text.
    ordered_json EntryText(const std::string& caption) const {
        const CommandNames::Entry e = identifiers_ ? names_->IdentifierEntry(caption) : names_->CaptionEntry(caption);
        ordered_json out = ordered_json::object();
        switch (e.form) {
            case EntryForm::Text: return caption;
            case EntryForm::Identifier: return e.command;
            case EntryForm::CaptionObject: out["Caption"] = caption; break;
            case EntryForm::Unchecked:
                out["Caption"] = caption;
                out["Unchecked"] = true;
                break;
            case EntryForm::IdentifierInCategory:
                out["Category"] = e.category;
                out["Command"] = e.command;
                break;
        }
        return out;
    }

    // Writes `now` where the text held `given` in `node`. `keepGiven`: the keys `given` has are
    // kept even where their values are defaults (false when `node` is only a pattern to follow).
    void Value(const Node& node, const ordered_json& given, const ordered_json& now, Kind kind, bool keepGiven) {
        const bool same = Same(given, now, kind);
        if (same) {
            out_ += Text(node);
        } else if (IsRecord(kind) && node.object && !node.members.empty() && given.is_object() && now.is_object()) {
            Record(node, given, now, kind, keepGiven);
        } else if (IsList(kind) && !node.object && !node.elements.empty() && given.is_array() && now.is_array()) {
            List(node, given, now, kind, keepGiven);
        } else {
            New(Pruned(now, kind), Text(node));
        }
    }

    void Record(const Node& node, const ordered_json& given, const ordered_json& now, Kind kind, bool keepGiven) {
        // The members written: those of the text in its order, then the new ones in ToJson's.
        struct Item {
            std::string key;
            int place;  // in the text; -1 for a new member
        };
        std::vector<Item> items;
        int place = 0;
        for (const auto& [key, value] : given.items()) {
            if (now.contains(key) ? Wanted(kind, key, now.at(key), keepGiven ? &given : nullptr) : KeptAsGiven(kind, key))
                items.push_back({key, place});
            ++place;
        }
        for (const auto& [key, value] : now.items())
            if (!given.contains(key) && Wanted(kind, key, value, nullptr)) items.push_back({key, -1});
        if (items.empty()) {
            out_ += "{}";
            return;
        }
        const Layout layout = LayoutOf(node.begin, node.end, Starts(node), Ends(node));
        out_ += layout.open;
        int last = -2;
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (i > 0) out_ += Separator(layout, last, item.place);
            if (item.place >= 0) {
                const Node::Member& m = node.members[static_cast<size_t>(item.place)];
                out_ += Text(m.begin, m.value->begin);
                if (now.contains(item.key)) Value(*m.value, given.at(item.key), now.at(item.key), MemberKind(kind, item.key), keepGiven);
                else out_ += Text(*m.value);
            } else {
                // Its key followed by the colon and spaces of the record's first member.
                const Node::Member& first = node.members.front();
                out_ += ordered_json(item.key).dump() + Text(first.keyEnd, first.value->begin);
                New(Pruned(now.at(item.key), MemberKind(kind, item.key)), Text(node));
            }
            last = item.place;
        }
        out_ += layout.close;
    }

    void List(const Node& node, const ordered_json& given, const ordered_json& now, Kind kind, bool keepGiven) {
        const Kind element = ElementKind(kind);
        const char* identity = IdentityKey(element);
        // Each new element's element in the text: the first unused one of the same name or
        // caption (of a record; of the command a group entry names), else the next unused one in
        // order (a renamed one).
        std::vector<int> match(now.size(), -1);
        std::vector<bool> used(given.size(), false);
        const auto name = [&](const ordered_json& v) -> std::optional<std::string> {
            if (element == Kind::Entry) return CaptionOf(v);
            if (identity && v.is_object() && v.contains(identity)) return v.at(identity).dump();
            return std::nullopt;
        };
        std::map<std::string, std::deque<size_t>> byName;  // the text's elements by name, in order
        for (size_t i = 0; i < given.size(); ++i)
            if (const std::optional<std::string> had = name(given[i])) byName[*had].push_back(i);
        for (size_t j = 0; j < now.size(); ++j) {
            const std::optional<std::string> wanted = name(now[j]);
            const auto found = wanted ? byName.find(*wanted) : byName.end();
            if (found == byName.end() || found->second.empty()) continue;
            match[j] = static_cast<int>(found->second.front());
            used[found->second.front()] = true;
            found->second.pop_front();
        }
        size_t next = 0;
        for (size_t j = 0; j < now.size(); ++j) {
            if (match[j] >= 0) continue;
            while (next < given.size() && used[next]) ++next;
            if (next == given.size()) break;
            match[j] = static_cast<int>(next);
            used[next] = true;
        }
        if (now.empty()) {
            out_ += "[]";
            return;
        }
        const Layout layout = LayoutOf(node.begin, node.end, Starts(node), Ends(node));
        out_ += layout.open;
        for (size_t j = 0; j < now.size(); ++j) {
            if (j > 0) out_ += Separator(layout, match[j - 1], match[j]);
            if (match[j] >= 0) {
                const size_t i = static_cast<size_t>(match[j]);
                Value(*node.elements[i], given[i], now[j], element, keepGiven);
            } else if (IsRecord(element)) {
                // Laid out as the first element, with none of its values or keys kept.
                Value(*node.elements[0], given[0], Pruned(now[j], element), element, false);
            } else {
                New(Pruned(now[j], element), Text(*node.elements[0]));
            }
        }
        out_ += layout.close;
    }

    // A container's text around its members or elements: up to the first, between two of them,
    // and after the last.
    struct Layout {
        std::string open, close;
        std::vector<std::string> between;  // between neighbours in the text
        std::string separator;             // between any other two
    };
    static std::vector<size_t> Starts(const Node& node) {
        std::vector<size_t> starts;
        if (node.object) {
            for (const auto& m : node.members) starts.push_back(m.begin);
        } else {
            for (const Node* e : node.elements) starts.push_back(e->begin);
        }
        return starts;
    }
    static std::vector<size_t> Ends(const Node& node) {
        std::vector<size_t> ends;
        if (node.object) {
            for (const auto& m : node.members) ends.push_back(m.value->end);
        } else {
            for (const Node* e : node.elements) ends.push_back(e->end);
        }
        return ends;
    }
    Layout LayoutOf(size_t begin, size_t end, const std::vector<size_t>& starts, const std::vector<size_t>& ends) const {
        Layout l;
        l.open = Text(begin, starts.front());
        l.close = Text(ends.back(), end);
        for (size_t i = 0; i + 1 < starts.size(); ++i) l.between.push_back(Text(ends[i], starts[i + 1]));
        if (!l.between.empty()) l.separator = l.between.front();
        else if (l.open.find('\n') != std::string::npos) l.separator = "," + l.open.substr(1);
        else l.separator = ", ";
        return l;
    }
    static std::string Separator(const Layout& l, int before, int after) {
        if (before >= 0 && after == before + 1) return l.between[static_cast<size_t>(before)];
        return l.separator;
    }

    // A value the text does not hold: on one line where `beside` (the text it replaces or is
    // added to) is a line of text with something in it, else as dump(2) writes it, indented as
    // the line it begins on.
    void New(const ordered_json& value, const std::string& beside) {
        const bool emptyContainer = beside == "[]" || beside == "{}";
        if (!value.is_structured() || (beside.find('\n') == std::string::npos && !emptyContainer)) {
            out_ += OneLine(value);
            return;
        }
        const size_t lineStart = out_.rfind('\n') == std::string::npos ? 0 : out_.rfind('\n') + 1;
        size_t indent = 0;
        while (lineStart + indent < out_.size() && out_[lineStart + indent] == ' ') ++indent;
        const std::string text = value.dump(2);
        for (char c : text) {
            out_ += c;
            if (c == '\n') out_.append(indent, ' ');
        }
    }
    static std::string OneLine(const ordered_json& value) {
        std::string s;
        if (value.is_object()) {
            s = "{";
            for (auto it = value.begin(); it != value.end(); ++it)
                s += (it == value.begin() ? "" : ", ") + ordered_json(it.key()).dump() + ": " + OneLine(it.value());
            return s + "}";
        }
        if (value.is_array()) {
            s = "[";
            for (size_t i = 0; i < value.size(); ++i) s += (i ? ", " : "") + OneLine(value[i]);
            return s + "]";
        }
        return value.dump();
    }

    const std::string& text_;
    std::string out_;
    std::unique_ptr<CommandNames> names_;  // of the edited catalogue; none for an arrangement
    bool identifiers_ = false;             // the text names a command of its groups by identifier
    bool numberShortcuts_ = false;         // the text writes its shortcuts as numbers
};

}  // namespace

std::string RewriteCommandJson(const std::string& original, const ordered_json& edited) {
    return Rewriter(original).Run(edited);
}

}  // namespace kestrel::tools
