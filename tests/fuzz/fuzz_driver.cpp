// A small mutation driver for builds without libFuzzer (g++ with ASan/UBSan): runs every seed
// file given, then a fixed number of deterministic random mutations of them.
//
//   fuzz_driver ITERATIONS SEED_FILE...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Stands in for the libFuzzer runtime by calling the target's entry point itself. main collects
// the seeds in memory, and Mutate builds each further input from a randomly chosen one. One
// generator with a fixed seed is passed by reference through every random choice, so the same
// binary given the same count and the same files in the same order repeats its inputs. The
// target's return value is ignored: a failing input shows by ending the process before the summary
// line is printed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Edits its own copy, so the seeds stay as loaded. One to four edits are applied in a row, each to
// the result of the one before. An edit that finds too little data does nothing but still counts
// as a step, so a mutant may equal its seed.
std::vector<uint8_t> Mutate(std::vector<uint8_t> v, const std::vector<std::vector<uint8_t>>& seeds, std::mt19937& rng) {
    // Gives an index below n, or 0 when n is 0, which avoids a modulo by zero. Indexing with the
    // result still needs a non-empty container.
    auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    static const char* const kTags[] = {"Cat", "CHd", "Cmd", "Bmp", "Cm2", "Cm3", "Hnt", "Hky", "R/O", "!!!",
                                        "Tbr", "Tb2", "Dok", "CSt", "MMn", "UNC", "Grp"};
    // Pieces of JSON text for the importer: structure, values at the edges of their fields, keys.
    static const char* const kJson[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "true", "-1", "0", "65536",
                                        "2147483648", "18446744073709551615", "1e400", "2.5", "\"\\u0000\"",
                                        "\"\\u0100\"", "\"File\"", "\"Data\"", "\"../x.bmp\"", "\"x.txt\"",
                                        "\"Width\"", "\"Caption\"", "\"Groups\"", "\"bmap\"", "\"categories\"",
                                        "\"toolbars\"", "\"commands\"", "\"0123456789012345678901234567890123\""};
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        switch (rng() % 8) {
            case 0:  // flip bits
                if (!v.empty()) v[pick(v.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:  // truncate
                // The + 1 makes the full size a possible result, and nothing larger, so this never
                // grows the input.
                v.resize(pick(v.size() + 1));
                break;
            case 2:  // set a byte to an interesting value
                if (!v.empty()) {
                    static const uint8_t kValues[] = {0, 1, 2, 0x7F, 0x80, 0xFF};
                    v[pick(v.size())] = kValues[rng() % 6];
                }
                break;
            case 3: {  // insert a tag
                const char* t = kTags[rng() % (sizeof kTags / sizeof *kTags)];
                // Position size() is allowed, which appends. Only the three characters are copied,
                // not the terminating zero.
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(pick(v.size() + 1)), t, t + 3);
                break;
            }
            case 4:  // delete a run
                if (!v.empty()) {
                    size_t at = pick(v.size());
                    // At least one byte goes and the run stops at the end: with 10 bytes and at =
                    // 7, n is at most 3.
                    size_t n = std::min(v.size() - at, 1 + pick(16));
                    v.erase(v.begin() + static_cast<std::ptrdiff_t>(at), v.begin() + static_cast<std::ptrdiff_t>(at + n));
                }
                break;
            case 5: {  // splice in part of another seed
                const auto& other = seeds[pick(seeds.size())];
                if (other.empty()) break;
                size_t from = pick(other.size());
                size_t n = std::min(other.size() - from, 1 + pick(64));
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(pick(v.size() + 1)), other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + n));
                break;
            }
            case 6:  // overwrite a 32-bit count with a large value
                if (v.size() >= 4) {
                    // Leaves room for four bytes: with 10 bytes, at is at most 6 and the loop
                    // writes up to index 9.
                    size_t at = pick(v.size() - 3);
                    uint32_t x = rng();
                    // Low byte first: 0x01020304 is stored as 04 03 02 01.
                    for (int k = 0; k < 4; ++k) v[at + k] = static_cast<uint8_t>(x >> (8 * k));
                }
                break;
            case 7: {  // insert a piece of JSON
                const std::string t = kJson[rng() % (sizeof kJson / sizeof *kJson)];
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(pick(v.size() + 1)), t.begin(), t.end());
                break;
            }
        }
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_driver ITERATIONS SEED_FILE...\n");
        return 2;
    }
    // Text that does not start with a number gives 0, and then only the seeds run.
    const long iterations = std::strtol(argv[1], nullptr, 10);
    // These two built-in seeds keep the list non-empty, which the modulo by seeds.size() below
    // relies on.
    std::vector<std::vector<uint8_t>> seeds = {{}, {'!', '!', '!'}};
    for (int i = 2; i < argc; ++i) {
        std::ifstream f(argv[i], std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "fuzz_driver: cannot read %s\n", argv[i]);
            return 2;
        }
        seeds.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
    std::mt19937 rng(12345);
    for (long i = 0; i < iterations; ++i) {
        const auto input = Mutate(seeds[static_cast<size_t>(rng() % seeds.size())], seeds, rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("fuzz_driver: %zu seeds and %ld mutations ran clean\n", seeds.size(), iterations);
    return 0;
}
