#include "model/caption_index.h"

#include <cstring>

namespace kestrel {

// Captions are short: eight bytes at a time are multiplied in, and the rest byte by byte.
uint32_t CaptionHash(std::string_view text) {
    uint64_t h = 0x9E3779B97F4A7C15u ^ text.size();
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDu;
        h ^= h >> 32;
    }
    uint64_t rest = 0;
    for (size_t k = 0; i + k < text.size(); ++k) rest |= static_cast<uint64_t>(static_cast<uint8_t>(text[i + k])) << (8 * k);
    h = (h ^ rest) * 0xC4CEB9FE1A85EC53u;
    h ^= h >> 29;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

CaptionIndex::CaptionIndex(const tbCategories& categories) {
    size_t count = 0;
    for (const auto& category : categories.Items) count += category->Commands.size();
    commands_.reserve(count);
    next_.assign(count, kNone);
    // At most about two thirds full, so that probes stay short.
    size_t size = 16;
    while (size < count + count / 2) size *= 2;
    slots_.resize(size);

    const size_t mask = size - 1;
    uint32_t k = 0;
    for (const auto& category : categories.Items) {
        const uint32_t categoryStart = k;
        for (const auto& c : category->Commands) {
            commands_.push_back(c.get());
            const uint32_t hash = CaptionHash(c->Caption);
            size_t at = hash & mask;
            while (slots_[at].first != kNone &&
                   (slots_[at].hash != hash || commands_[slots_[at].first]->Caption != c->Caption))
                at = (at + 1) & mask;
            Slot& slot = slots_[at];
            if (slot.first == kNone) {
                slot = {hash, k, k};
            } else if (slot.last < categoryStart) {
                // A caption this category has already given is left out.
                next_[slot.last] = k;
                slot.last = k;
            }
            ++k;
        }
    }
}

const CaptionIndex::Slot* CaptionIndex::Lookup(std::string_view caption, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.first == kNone) return nullptr;
        if (slot.hash == hash && commands_[slot.first]->Caption == caption) return &slot;
    }
}

void CaptionIndex::Find(std::string_view caption, std::vector<tbCommand*>& out) const {
    const Slot* slot = Lookup(caption, CaptionHash(caption));
    if (!slot) return;
    for (uint32_t k = slot->first; k != kNone; k = next_[k]) out.push_back(commands_[k]);
}

}  // namespace kestrel
