#include "text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <tmmintrin.h>
#endif

namespace kestrel::tools {
namespace {

// The eight bytes at `p` as one number, the first byte the highest.
uint64_t BigEndian64(const uint8_t* p) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
#else
    uint64_t v = 0;
    for (size_t k = 0; k < 8; ++k) v = (v << 8) | p[k];
    return v;
#endif
}

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64Encode(const std::string& bytes) {
    std::string out(Base64Size(bytes.size()), '\0');
    EncodeBase64(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &out[0]);
    return out;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KESTREL_BASE64_SSSE3 1

// Twelve bytes (sixteen characters) at a time with the byte shuffle of SSSE3, for processors
// that have it; returns how many bytes it encoded (a multiple of 12; the rest is left).
__attribute__((target("ssse3"))) size_t EncodeBase64Ssse3(const uint8_t* bytes, size_t size, char* out) {
    size_t i = 0;
    for (; i + 16 <= size; i += 12) {  // reads 16 bytes, encodes the first 12
        __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // Each 32-bit lane gets the three bytes of one group of four characters (as b1 b0 b2 b1),
        // then each 6-bit value is moved into a byte of its own.
        in = _mm_shuffle_epi8(in, _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1));
        const __m128i t0 = _mm_and_si128(in, _mm_set1_epi32(0x0fc0fc00));
        const __m128i t1 = _mm_mulhi_epu16(t0, _mm_set1_epi32(0x04000040));
        const __m128i t2 = _mm_and_si128(in, _mm_set1_epi32(0x003f03f0));
        const __m128i t3 = _mm_mullo_epi16(t2, _mm_set1_epi32(0x01000010));
        const __m128i values = _mm_or_si128(t1, t3);
        // Value to character by adding the offset of its range of the alphabet: A-Z, a-z, 0-9, +, /.
        __m128i range = _mm_subs_epu8(values, _mm_set1_epi8(51));
        range = _mm_sub_epi8(range, _mm_cmpgt_epi8(values, _mm_set1_epi8(25)));
        const __m128i offsets = _mm_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi8(values, _mm_shuffle_epi8(offsets, range)));
        out += 16;
    }
    return i;
}
#endif

void EncodeBase64(const uint8_t* bytes, size_t size, char* out) {
#if KESTREL_BASE64_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        const size_t done = EncodeBase64Ssse3(bytes, size, out);
        bytes += done;
        size -= done;
        out += Base64Size(done);
    }
#endif
    // Two characters at a time: every 12-bit value with its pair of alphabet characters.
    static const std::array<char, 2 * 4096> pairs = [] {
        std::array<char, 2 * 4096> p{};
        for (size_t v = 0; v < 4096; ++v) {
            p[2 * v] = kAlphabet[v >> 6];
            p[2 * v + 1] = kAlphabet[v & 63];
        }
        return p;
    }();
    const auto pair = [&](uint64_t v, char* at) { std::memcpy(at, &pairs[2 * (v & 4095)], 2); };
    size_t i = 0;
    // Six bytes (eight characters) at a time, from the first eight bytes read as one number.
    for (; i + 8 <= size; i += 6) {
        const uint64_t v = BigEndian64(bytes + i);
        pair(v >> 52, out);
        pair(v >> 40, out + 2);
        pair(v >> 28, out + 4);
        pair(v >> 16, out + 6);
        out += 8;
    }
    for (; i + 2 < size; i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        pair(v >> 12, out);
        pair(v, out + 2);
        out += 4;
    }
    if (i < size) {  // one or two bytes left, padded to four characters
        const bool two = i + 1 < size;
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (two ? uint32_t{bytes[i + 1]} << 8 : 0);
        out[0] = kAlphabet[v >> 18];
        out[1] = kAlphabet[(v >> 12) & 63];
        out[2] = two ? kAlphabet[(v >> 6) & 63] : '=';
        out[3] = '=';
    }
}

// Empty text gives an empty result. Line breaks and spaces are refused like any other character
// outside the alphabet.
std::string Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) throw std::runtime_error("base64 data has a bad length");
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int d;
            // Padding is accepted only in the last two places of the last group; elsewhere "="
            // fails the alphabet search.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                d = 0;
                ++pad;
            } else {
                // Once padding has begun, nothing but "=" may follow, so "TQ=a" is refused.
                if (pad) throw std::runtime_error("base64 data has a bad padding");
                const char* p = c ? std::char_traits<char>::find(kAlphabet, 64, c) : nullptr;
                if (!p) throw std::runtime_error("base64 data has a bad character");
                d = static_cast<int>(p - kAlphabet);
            }
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        out += static_cast<char>(v >> 16);
        // Each "=" drops one byte from the end of the group: "TQ==" yields only 4D.
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

}  // namespace kestrel::tools
