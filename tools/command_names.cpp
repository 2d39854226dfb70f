/*
 * Decides how toolbar group entries name commands, in both directions between stored captions and
 * JSON. One half takes the captions of the toolbars into a hash table, is told of each catalogue
 * command in order, and then answers which written form reads back as each caption. The other half
 * indexes the catalogue by caption and by identifier, turns an entry into the caption to store, or
 * raises a message that says why it cannot and often how to write it instead. Both rest on one
 * rule: a caption brings in the first command that has it in each category, so commands must
 * arrive in catalogue order, category by category.
 */
#include "command_names.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "model/caption_index.h"
#include "model/toolbar_records.h"
#include "text_encoding.h"

namespace kestrel::tools {

namespace {

// Marked noreturn because ByCaption and ByText end in this call with no return statement after it.
[[noreturn]] void Raise(const std::string& why) { throw std::runtime_error(why); }

// The replace handler puts a replacement character where bytes are not UTF-8, so building an error
// message does not itself raise a JSON error in place of the intended one.
std::string InQuotes(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Characters of UTF-8 text: every Windows-1252 character is one.
size_t Characters(const std::string& utf8) {
    size_t n = 0;
    // Counts the bytes that are not continuation bytes (10xxxxxx): "é" is C3 A9, and only C3 adds
    // to the count.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// A text as people mistake it for another: without "&" and without regard to case.
std::string Loose(const std::string& text) {
    std::string out;
    // The unsigned char matters: std::tolower is undefined for the negative values a plain char
    // may give for bytes above 0x7F.
    for (unsigned char c : text)
        if (c != '&') out += static_cast<char>(std::tolower(c));
    return out;
}

// The edits (a character inserted, deleted or replaced) that make one text the other.
size_t Distance(const std::string& a, const std::string& b) {
    // One row of the edit distance table is enough. Before pass i, row[j] is the distance between
    // the first i - 1 bytes of a and the first j bytes of b. It works on bytes, so replacing one
    // accented letter can count as two edits.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the value up and to the left, which the write to row[j - 1] has already replaced
        // by the time row[j] is worked out.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

// --- CaptionForms ------------------------------------------------------------------------------

std::vector<CaptionForms::Slot> CaptionForms::Table(size_t count) {
    // The length must be a power of two because probing masks the hash with size - 1. A count of
    // 20 asks for 30 slots and gets 32; a count of 0 still gets 16. The spare slots are also what
    // ends a probe for a text that is not there.
    size_t size = 16;
    while (size < count + count / 2) size *= 2;
    return std::vector<Slot>(size);
}

// Returns the matching slot or, when there is none, the unused slot where it belongs, which the
// caller fills in. Nothing is ever removed from a table, so an unused slot proves the text is
// absent. The loop ends only because the tables are never full.
CaptionForms::Slot& CaptionForms::Find(std::vector<Slot>& table, std::string_view text, size_t category, uint32_t hash) {
    const size_t mask = table.size() - 1;
    size_t at = hash & mask;
    while (table[at].used && !(table[at].hash == hash && table[at].category == category && table[at].text == text))
        at = (at + 1) & mask;
    return table[at];
}

// A template so that Of, which is const, gets a const pointer and Note one it can change. The
// category is not compared, since every slot of entries_ has category 0.
template <class Slots>
auto CaptionForms::Lookup(Slots& table, std::string_view text, uint32_t hash) -> decltype(&table[0]) {
    const size_t mask = table.size() - 1;
    for (size_t at = hash & mask; table[at].used; at = (at + 1) & mask)
        if (table[at].hash == hash && table[at].text == text) return &table[at];
    return nullptr;
}

CaptionForms::CaptionForms(const std::vector<ToolbarRecord>& toolbars) {
    // Counts every entry, repeats included, so entries_ cannot outgrow its table and needs no
    // growth later.
    size_t count = 0;
    for (const ToolbarRecord& t : toolbars)
        for (const auto& g : t.Groups) count += g.size();
    entries_ = Table(count);
    seen_ = Table(count);
    for (const ToolbarRecord& t : toolbars) {
        for (const auto& g : t.Groups) {
            for (const std::string& caption : g) {
                const uint32_t hash = CaptionHash(caption);
                Slot& slot = Find(entries_, caption, 0, hash);
                // The slot keeps a view of the caption and not a copy, so the toolbars must
                // outlive this object. A repeated caption finds its slot used and changes nothing.
                if (!slot.used) slot = Slot{caption, 0, hash, true, false, false};
                MarkMaybe(hash);
            }
        }
    }
    empty_ = count == 0;
}

CaptionForms::CaptionForms(const tbCategories& categories, const std::vector<ToolbarRecord>& toolbars) : CaptionForms(toolbars) {
    // The order of these loops gives Note what it relies on: the first command noted with a
    // caption in a category is the one the caption brings in.
    for (size_t i = 0; i < categories.Count(); ++i)
        for (const auto& c : categories[i].Commands) Note(i, c->Command, c->Caption);
}

void CaptionForms::Note(size_t category, std::string_view command, std::string_view caption) {
    if (empty_) return;
    const uint32_t captionHash = CaptionHash(caption);
    // A clear bit proves that no entry has this hash. A set bit may come from another hash that
    // shares it, so the lookup still has to confirm.
    Slot* entry = Maybe(captionHash) ? Lookup(entries_, caption, captionHash) : nullptr;
    // Whether the caption brings this command in: it is the first of its category with it.
    bool first = false;
    if (entry) {
        entry->named = true;
        Slot& pair = Find(seen_, caption, category, captionHash);
        first = !pair.used;
        if (first) {
            pair = Slot{caption, category, captionHash, true, false, false};
            // With 16 slots the eleventh pair triggers this (33 >= 32), and Table(22) gives 64.
            // The move leaves pair referring into the old table, so it must not be used after this
            // point; first was taken from it beforehand.
            if (++seenCount_ * 3 >= seen_.size() * 2) {
                // More commands have entries' captions than there are entries: room for more.
                std::vector<Slot> old = std::move(seen_);
                seen_ = Table(2 * seenCount_);
                for (const Slot& s : old)
                    if (s.used) Find(seen_, s.text, s.category, s.hash) = s;
            }
        }
    }
    if (command.empty()) return;
    Slot* named = entry;
    // When identifier and caption are the same text, the entry found above serves for both and is
    // not looked up again.
    if (command != caption) {
        const uint32_t hash = CaptionHash(command);
        named = Maybe(hash) ? Lookup(entries_, command, hash) : nullptr;
    }
    // An entry clashes when its text is the identifier of a command it does not bring in. With
    // caption and identifier both "Bold", the first such command of a category is no clash, but a
    // second one in that category is, because the caption places only the first.
    if (named && !(command == caption && first)) named->clashes = true;
}

EntryForm CaptionForms::Of(std::string_view caption) const {
    const Slot* slot = Lookup(entries_, caption, CaptionHash(caption));
    // Tested before clashes: a caption no command has may still equal some identifier, and as a
    // plain string it would then be read as that identifier.
    if (!slot || !slot->named) return EntryForm::Unchecked;
    return slot->clashes ? EntryForm::CaptionObject : EntryForm::Text;
}

// --- CommandNames -------------------------------------------------------------------------------

CommandNames::CommandNames(const tbCategories& categories) {
    for (size_t i = 0; i < categories.Count(); ++i) {
        for (const auto& c : categories[i].Commands) {
            commands_.push_back({categories[i].Name, c->Command, c->Caption});
            // The index is kept beside the name because two categories may share a name and must
            // still count as separate ones.
            categoryOf_.push_back(i);
        }
    }
    Index();
}

CommandNames::CommandNames(std::vector<NamedCommand> commands, std::vector<size_t> categoryOf)
    : commands_(std::move(commands)), categoryOf_(std::move(categoryOf)) {
    Index();
}

void CommandNames::Index() {
    // Going through the commands in order keeps each list ascending, which Placed needs. Empty
    // identifiers are left out, so commands without one are never found by identifier.
    for (size_t k = 0; k < commands_.size(); ++k) {
        byCaption_[commands_[k].caption].push_back(k);
        if (!commands_[k].command.empty()) byIdentifier_[commands_[k].command].push_back(k);
    }
}

std::vector<size_t> CommandNames::Placed(const std::string& caption) const {
    std::vector<size_t> placed;
    const auto found = byCaption_.find(caption);
    if (found == byCaption_.end()) return placed;
    // Comparing with the last one placed is enough because the commands of a category follow one
    // another. If commands 0 and 1 of one category and 4 of the next share a caption, the result
    // is 0 and 4.
    for (size_t k : found->second)
        if (placed.empty() || categoryOf_[placed.back()] != categoryOf_[k]) placed.push_back(k);
    return placed;
}

const std::vector<size_t>* CommandNames::WithIdentifier(const std::string& identifier) const {
    const auto found = byIdentifier_.find(identifier);
    return found == byIdentifier_.end() ? nullptr : &found->second;
}

std::string CommandNames::Describe(size_t k) const {
    const NamedCommand& c = commands_[k];
    return "the command " + InQuotes(c.caption) + " of category " + InQuotes(c.category);
}

std::string CommandNames::CaptionNaming(size_t k, const std::string& asked) const {
    const std::string& caption = commands_[k].caption;
    const std::string named = "the identifier " + InQuotes(asked) + " names " + Describe(k) + ", but ";
    if (Characters(caption) >= kToolbarCommandField)
        Raise(named + "its caption is longer than a toolbar entry holds (" + std::to_string(kToolbarCommandField - 1) +
             " characters), and toolbars name commands by caption");
    const std::vector<size_t> placed = Placed(caption);
    // If k is not the first of its category with the caption, an earlier command stands here in
    // its place, so the loop raises. It falls through only when k is the sole command placed.
    for (size_t other : placed) {
        if (other == k) continue;
        if (categoryOf_[other] == categoryOf_[k])
            Raise(named + "an earlier command of its category has the same caption, and toolbars name commands by caption: "
                         "that one would be placed instead");
        Raise(named + "its caption is also that of a command of category " + InQuotes(commands_[other].category) +
             ", and toolbars name commands by caption: that one would be placed too (write {\"Caption\": " + InQuotes(caption) +
             "} to place both, or give them different captions)");
    }
    return caption;
}

std::string CommandNames::Nearest(const std::string& text, bool captions, bool identifiers) const {
    // Texts that differ in case and "&" alone first, then those a couple of typing slips away.
    const std::string loose = Loose(text);
    // The slips allowed grow with the length: none below three bytes, one for three to five, two
    // from six on. Short texts would otherwise be close to almost anything.
    const size_t most = std::min<size_t>(2, loose.size() / 3);
    const std::string* best = nullptr;
    size_t bestDistance = most + 1;
    for (const NamedCommand& c : commands_) {
        for (const std::string* name : {captions ? &c.caption : nullptr, identifiers ? &c.command : nullptr}) {
            if (!name || name->empty()) continue;
            const size_t d = Loose(*name) == loose ? 0 : Distance(Loose(*name), loose);
            // The strict comparison keeps the earliest of equally close names, and a command's
            // caption ahead of its identifier.
            if (d < bestDistance) {
                best = name;
                bestDistance = d;
            }
        }
    }
    return best ? " (did you mean " + InQuotes(*best) + "?)" : std::string();
}

std::string CommandNames::ByCaption(const std::string& caption) const {
    if (byCaption_.count(caption)) return caption;
    std::string hint;
    if (!caption.empty() && WithIdentifier(caption)) hint = " (it is an identifier: write {\"Command\": " + InQuotes(caption) + "})";
    if (hint.empty()) hint = Nearest(caption, true, false);
    Raise("names no command: no command has the caption " + InQuotes(caption) + hint);
}

std::string CommandNames::ByIdentifier(const std::string& identifier) const {
    const std::vector<size_t>* found = WithIdentifier(identifier);
    if (!found) {
        std::string hint;
        if (byCaption_.count(identifier)) hint = " (it is a caption: write {\"Caption\": " + InQuotes(identifier) + "})";
        if (hint.empty()) hint = Nearest(identifier, false, true);
        Raise("names no command: no command has the identifier " + InQuotes(identifier) + hint);
    }
    // An identifier shared by several commands is refused even if only one of them could be placed
    // by its caption.
    if (found->size() > 1) {
        std::string where;
        for (size_t k : *found) where += (where.empty() ? "" : ", ") + InQuotes(commands_[k].category);
        Raise("names no command alone: " + std::to_string(found->size()) + " commands have the identifier " + InQuotes(identifier) +
              " (in the categories " + where + "): give the category too, as in {\"Category\": " +
              InQuotes(commands_[found->front()].category) + ", \"Command\": " + InQuotes(identifier) + "}");
    }
    return CaptionNaming(found->front(), identifier);
}

std::string CommandNames::ByIdentifierIn(const std::string& category, const std::string& identifier) const {
    bool categoryFound = false;
    // Only categories that have commands are seen here, so an empty category is reported in the
    // same way as an unknown one.
    for (const NamedCommand& c : commands_) categoryFound = categoryFound || c.category == category;
    std::vector<size_t> in;
    if (const std::vector<size_t>* found = WithIdentifier(identifier))
        for (size_t k : *found)
            if (commands_[k].category == category) in.push_back(k);
    if (in.empty())
        Raise("names no command: " + std::string(categoryFound ? "no command of the category " + InQuotes(category) + " has the identifier " + InQuotes(identifier)
                                                              : "no category with commands is named " + InQuotes(category)));
    if (in.size() > 1)
        Raise("names no command alone: " + std::to_string(in.size()) + " commands of the category " + InQuotes(category) +
             " have the identifier " + InQuotes(identifier) + ": name it by its caption");
    return CaptionNaming(in.front(), identifier);
}

// A command that has the same text as caption and identifier is no stray as long as the caption
// places it, so such a text stays usable as a plain string.
size_t CommandNames::Stray(const std::string& text, const std::vector<size_t>& placed) const {
    const std::vector<size_t>* identified = text.empty() ? nullptr : WithIdentifier(text);
    if (!identified) return SIZE_MAX;
    for (size_t k : *identified) {
        bool inPlaced = false;
        for (size_t p : placed) inPlaced = inPlaced || p == k;
        if (!inPlaced) return k;
    }
    return SIZE_MAX;
}

std::string CommandNames::ByText(const std::string& text) const {
    const std::vector<size_t> placed = Placed(text);
    if (!placed.empty()) {
        // Captions are tried first, but a text that would also identify a command outside those
        // placed is refused rather than silently read as a caption.
        const size_t stray = Stray(text, placed);
        if (stray != SIZE_MAX)
            Raise(InQuotes(text) + " is both the caption of " + Describe(placed.front()) + " and the identifier of " +
                 Describe(stray) + ": write {\"Caption\": " + InQuotes(text) + "} or {\"Command\": " + InQuotes(text) + "}");
        return text;
    }
    if (!text.empty() && WithIdentifier(text)) return ByIdentifier(text);
    Raise("names no command: no command has " + InQuotes(text) + " as its caption or identifier" + Nearest(text, true, true));
}

CommandNames::Entry CommandNames::CaptionEntry(const std::string& caption) const {
    Entry e;
    const std::vector<size_t> placed = Placed(caption);
    if (placed.empty()) e.form = EntryForm::Unchecked;
    else if (Stray(caption, placed) != SIZE_MAX) e.form = EntryForm::CaptionObject;
    return e;
}

CommandNames::Entry CommandNames::IdentifierEntry(const std::string& caption) const {
    const std::vector<size_t> placed = Placed(caption);
    if (placed.size() == 1 && !commands_[placed.front()].command.empty()) {
        const NamedCommand& c = commands_[placed.front()];
        // Each candidate form is tried by resolving it just as reading would, and is kept only if
        // the stored caption comes back. A refusal, such as for an overlong caption, just means
        // that the form does not serve.
        const auto names = [&](const std::function<std::string()>& resolve) {
            try {
                return resolve() == caption;
            } catch (const std::runtime_error&) {
                return false;
            }
        };
        // The shorter form goes first. If "Greet" identifies commands in two categories, ByText
        // raises, and the form with the category is tried next.
        if (names([&] { return ByText(c.command); })) return Entry{EntryForm::Identifier, c.category, c.command};
        if (names([&] { return ByIdentifierIn(c.category, c.command); }))
            return Entry{EntryForm::IdentifierInCategory, c.category, c.command};
    }
    return CaptionEntry(caption);
}

}  // namespace kestrel::tools
