// Writes small BMP files field by field, so that decoding can be checked against pixels chosen
// here and headers can be made to lie.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/canvas.h"

namespace kestrel::test {

struct BmpLayout {
    int width = 4;
    int height = 3;
    int bits = 24;
    bool topDown = false;
    bool coreHeader = false;  // 12-byte header with 3-byte palette entries
    uint32_t compression = 0;
    std::vector<uint32_t> masks;  // written after the header when not empty (bit fields)
    std::vector<Rgb> palette;
    // The stored value of pixel (x, y), top row first: a palette index up to 8 bits, else the raw
    // 16-, 24- or 32-bit value.
    std::function<uint32_t(int x, int y)> value;
};

inline void PutLe(std::vector<uint8_t>& v, size_t at, uint32_t x, int n) {
    for (int i = 0; i < n; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (8 * i));
}

inline std::vector<uint8_t> MakeBmp(const BmpLayout& s) {
    const size_t headerSize = s.coreHeader ? 12 : 40;
    const size_t entry = s.coreHeader ? 3 : 4;
    const size_t stride = ((static_cast<size_t>(s.width) * s.bits + 31) / 32) * 4;
    const size_t offBits = 14 + headerSize + 4 * s.masks.size() + entry * s.palette.size();
    std::vector<uint8_t> f(offBits + stride * static_cast<size_t>(s.height), 0);
    f[0] = 'B';
    f[1] = 'M';
    PutLe(f, 2, static_cast<uint32_t>(f.size()), 4);
    PutLe(f, 10, static_cast<uint32_t>(offBits), 4);
    PutLe(f, 14, static_cast<uint32_t>(headerSize), 4);
    if (s.coreHeader) {
        PutLe(f, 18, static_cast<uint32_t>(s.width), 2);
        PutLe(f, 20, static_cast<uint32_t>(s.height), 2);
        PutLe(f, 22, 1, 2);
        PutLe(f, 24, static_cast<uint32_t>(s.bits), 2);
    } else {
        PutLe(f, 18, static_cast<uint32_t>(s.width), 4);
        PutLe(f, 22, static_cast<uint32_t>(s.topDown ? -s.height : s.height), 4);
        PutLe(f, 26, 1, 2);
        PutLe(f, 28, static_cast<uint32_t>(s.bits), 2);
        PutLe(f, 30, s.compression, 4);
        PutLe(f, 46, static_cast<uint32_t>(s.palette.size()), 4);
    }
    size_t at = 14 + headerSize;
    for (uint32_t m : s.masks) {
        PutLe(f, at, m, 4);
        at += 4;
    }
    for (Rgb c : s.palette) {
        f[at] = static_cast<uint8_t>(c);
        f[at + 1] = static_cast<uint8_t>(c >> 8);
        f[at + 2] = static_cast<uint8_t>(c >> 16);
        at += entry;
    }
    for (int y = 0; y < s.height; ++y) {
        const int stored = s.topDown ? y : s.height - 1 - y;
        uint8_t* row = f.data() + offBits + stride * static_cast<size_t>(stored);
        for (int x = 0; x < s.width; ++x) {
            const uint32_t v = s.value(x, y);
            if (s.bits <= 8) {
                const size_t bit = static_cast<size_t>(x) * s.bits;
                row[bit / 8] |= static_cast<uint8_t>(v << (8 - s.bits - bit % 8));
            } else {
                const size_t bytes = static_cast<size_t>(s.bits) / 8;
                for (size_t k = 0; k < bytes; ++k) row[x * bytes + k] = static_cast<uint8_t>(v >> (8 * k));
            }
        }
    }
    return f;
}

}  // namespace kestrel::test
