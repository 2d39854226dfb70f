// How the toolbar groups of the JSON form name their commands. The stored form names a command by
// its caption, and a caption brings in the first command with it in each category; JSON may also
// name a command by its identifier (its Command field), which is resolved here, when the JSON is
// compiled, to the caption that brings in that command and no other.
//
// An entry is one of:
//   "text"                                    a caption or an identifier (below)
//   {"Caption": "&Greet"}                     a caption
//   {"Command": "Greet"}                      the one command with this identifier
//   {"Category": "Hello", "Command": "Greet"} the one command of the category with it
//   {"Caption": "&Gone", "Unchecked": true}   a caption stored as it is, whether a command has it
//                                             or not (to-json writes it for entries of binary
//                                             data that name no command, so that they come back)
// A plain string is taken as a caption when commands have it as their caption, and as an
// identifier when none has; a string that is the caption of some commands and the identifier of
// another is refused as ambiguous. An identifier given to several commands names none of them
// alone: the entry gives the category too. An identifier names a command only when its caption
// brings in exactly that command: no earlier command of its category and no command of another
// category has the same caption, and the caption fits a toolbar entry (29 characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/catalogue.h"
#include "model/toolbar_records.h"

namespace kestrel::tools {

// The forms a group entry is written in.
enum class EntryForm {
    Text,                  // the caption as a plain string
    CaptionObject,         // {"Caption": ...}: as a plain string it would be ambiguous
    Unchecked,             // {"Caption": ..., "Unchecked": true}: no command has the caption
    Identifier,            // the command's identifier as a plain string
    IdentifierInCategory,  // {"Category": ..., "Command": ...}
};

// The form of each caption of the toolbars' groups that reads back as that caption, by caption:
// what `tbdata to-json` writes. Made in a few allocations from the toolbars, then told about each
// command of the catalogue in order (so that a writer can do it while the command is at hand); the
// texts it was given must stay as they are while it is used.
class CaptionForms {
public:
    explicit CaptionForms(const std::vector<ToolbarRecord>& toolbars);
    // With every command of `categories` noted.
    CaptionForms(const tbCategories& categories, const std::vector<ToolbarRecord>& toolbars);

    // The next command of the catalogue, of the category with index `category`.
    void Note(size_t category, std::string_view command, std::string_view caption);

    // Text, CaptionObject or Unchecked, for a caption of the toolbars' groups.
    EntryForm Of(std::string_view caption) const;

private:
    struct Slot {
        std::string_view text;
        size_t category = 0;  // the pairs of seen_
        uint32_t hash = 0;
        bool used = false;
        bool named = false;    // entries_: a command has the caption
        bool clashes = false;  // entries_: the identifier of a command the caption does not bring in
    };
    // Open addressing, a power of two long, at most about two thirds full.
    static std::vector<Slot> Table(size_t count);
    static Slot& Find(std::vector<Slot>& table, std::string_view text, size_t category, uint32_t hash);
    // The slot of `text` in entries_ (const or not), or null.
    template <class Slots>
    static auto Lookup(Slots& table, std::string_view text, uint32_t hash) -> decltype(&table[0]);

    // Most commands of a large catalogue are on no toolbar: a bit per hash value, in a table that
    // stays in the processor's nearest cache, tells most of them apart without a probe of entries_.
    static constexpr size_t kMaybeBits = 1 << 17;
    void MarkMaybe(uint32_t hash) { maybe_[(hash >> 7) % kMaybeBits / 64] |= uint64_t{1} << (hash >> 7) % 64; }
    bool Maybe(uint32_t hash) const { return maybe_[(hash >> 7) % kMaybeBits / 64] >> (hash >> 7) % 64 & 1; }

    std::vector<uint64_t> maybe_ = std::vector<uint64_t>(kMaybeBits / 64);  // hash values of entries_
    std::vector<Slot> entries_;  // the captions of the groups
    std::vector<Slot> seen_;     // (caption, category) of the commands whose caption is an entry
    size_t seenCount_ = 0;       // of seen_
    bool empty_ = true;          // the groups hold no caption
};

// A command as group entries see it; UTF-8 texts.
struct NamedCommand {
    std::string category;
    std::string command;
    std::string caption;
};

// Resolves the entries of JSON text against a catalogue; UTF-8 throughout.
class CommandNames {
public:
    explicit CommandNames(const tbCategories& categories);
    // `commands` in catalogue order, `categoryOf` giving each one's category index.
    CommandNames(std::vector<NamedCommand> commands, std::vector<size_t> categoryOf);

    // The caption an entry is stored as. Each raises std::runtime_error saying why the entry names
    // no command, or more than the one it means.
    std::string ByCaption(const std::string& caption) const;
    std::string ByIdentifier(const std::string& identifier) const;
    std::string ByIdentifierIn(const std::string& category, const std::string& identifier) const;
    std::string ByText(const std::string& text) const;

    struct Entry {
        EntryForm form = EntryForm::Text;
        std::string category, command;  // the identifier forms
    };
    // The entry naming the command of the stored caption `caption` by caption.
    Entry CaptionEntry(const std::string& caption) const;
    // The entry naming it by identifier when its identifier names it alone (plainly where it can),
    // else by caption.
    Entry IdentifierEntry(const std::string& caption) const;

private:
    void Index();
    // The commands the caption brings in: the first with it in each category, in order.
    std::vector<size_t> Placed(const std::string& caption) const;
    const std::vector<size_t>* WithIdentifier(const std::string& identifier) const;
    // A command with the identifier `text` that the caption `text` (bringing in `placed`) does not
    // bring in; SIZE_MAX for none.
    size_t Stray(const std::string& text, const std::vector<size_t>& placed) const;
    // The caption of command `k` when it brings in that command alone; raises otherwise.
    std::string CaptionNaming(size_t k, const std::string& asked) const;
    std::string Describe(size_t k) const;
    // " (did you mean ...?)" with the caption or identifier closest to `text`, when one is close.
    std::string Nearest(const std::string& text, bool captions, bool identifiers) const;

    std::vector<NamedCommand> commands_;
    std::vector<size_t> categoryOf_;                                     // per command
    std::unordered_map<std::string, std::vector<size_t>> byCaption_;     // in catalogue order
    std::unordered_map<std::string, std::vector<size_t>> byIdentifier_;  // non-empty ones, in order
};

}  // namespace kestrel::tools
