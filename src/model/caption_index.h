// Finds catalogue commands by caption: what toolbar records name their commands by.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/catalogue.h"

namespace kestrel {

// The hash of a short text such as a caption or an identifier, for tables of them.
uint32_t CaptionHash(std::string_view text);

// The commands of each caption in a catalogue: the first command with that caption in each
// category, in catalogue order. The keys are the catalogue's own captions, so the catalogue must
// not change while the index is used. Made in a handful of allocations, whatever the size.
class CaptionIndex {
public:
    explicit CaptionIndex(const tbCategories& categories);

    // Appends the commands with `caption` to `out`, in catalogue order.
    void Find(std::string_view caption, std::vector<tbCommand*>& out) const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Slot {
        uint32_t hash = 0;
        uint32_t first = kNone;  // into commands_: the caption's first command
        uint32_t last = kNone;   // into commands_: the caption's command recorded last
    };

    const Slot* Lookup(std::string_view caption, uint32_t hash) const;

    std::vector<tbCommand*> commands_;  // the whole catalogue in order
    std::vector<uint32_t> next_;        // per command: the caption's next command, in a later category
    std::vector<Slot> slots_;           // open addressing, a power of two long
};

}  // namespace kestrel
