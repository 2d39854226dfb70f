// Loading a large program's command data: 10,000 commands in 100 categories (half with pictures,
// with hints, shortcuts and edit fields) and eleven toolbars (ten of 30 commands, one of 1,000),
// read from a file into the catalogue and toolbar records with GDI measuring the layouts, as a
// ratio to a plain read of the same file's bytes measured in the same run. Goal: at most 3x.
// The same for a tenth of the data shows how the time grows with it.
//
//   load_bench [--quick]     --quick: fewer rounds; fails only when what is read differs
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/byte_stream.h"
#include "model/catalogue.h"
#include "model/file_io.h"
#include "model/toolbar.h"
#include "model/win/gdi_canvas.h"
#include "load_data.h"

using namespace kestrel;

namespace {

struct Figures {
    double load = 1e300;   // ms, best of the rounds
    double plain = 1e300;  // ms, best of the rounds
    double catalogue = 1e300;  // ms, the part of `load` that reads the catalogue
    size_t bytes = 0, commands = 0, entries = 0;
    bool readBack = true;
};

// Loads the data of `categoryCount` categories from a file `rounds` times, and reads the same
// file's bytes as many times.
Figures Measure(int categoryCount, int rounds, TextMeasurer& canvas) {
    char folder[MAX_PATH] = {};
    char path[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    GetTempFileNameA(folder, "kld", 0, path);
    const std::vector<uint8_t> data = bench::MakeLoadData(categoryCount);
    WriteFileAtomically(path, data);
    Figures f;
    f.bytes = data.size();
    for (int r = 0; r < rounds; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        f.plain = std::min(f.plain, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (bytes != data) f.readBack = false;

        t0 = std::chrono::steady_clock::now();
        tbCategories categories;
        tbToolbars toolbars(&categories);
        {
            MemoryStream in(ReadWholeFile(path));
            const auto t1 = std::chrono::steady_clock::now();
            categories.ReadData(in);
            f.catalogue = std::min(f.catalogue, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count());
            toolbars.ReadData(canvas, in);
        }
        f.load = std::min(f.load, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        f.commands = 0;
        for (const auto& c : categories.Items) f.commands += c->Count();
        f.entries = 0;
        for (const auto& t : toolbars.Items)
            for (const auto& g : *t->Groups) f.entries += g->Count();
    }
    DeleteFileA(path);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    GdiTextMeasurer canvas(dc);
    const int rounds = quick ? 2 : 30;
    const Figures small = Measure(10, rounds, canvas);
    const Figures large = Measure(100, rounds, canvas);
    DeleteDC(dc);

    int status = 0;
    for (const Figures* f : {&small, &large}) {
        const size_t categories = f->commands / 100;
        if (!f->readBack) {
            std::printf("FAILED: the file does not read back\n");
            status = 1;
        }
        if (f->commands != categories * 100 || f->entries != 10 * 30 + categories * 10 || categories == 0) {
            std::printf("FAILED: read %zu commands and %zu toolbar entries\n", f->commands, f->entries);
            status = 1;
        }
        std::printf("loading %zu commands and 11 toolbars (%zu bytes): %.2f ms (the catalogue alone: %.2f ms)\n",
                    f->commands, f->bytes, f->load, f->catalogue);
        std::printf("  baseline: a plain read of the same file: %.3f ms\n", f->plain);
        std::printf("  ratio: %.1fx the plain read (goal at most 3x)\n", f->load / f->plain);
    }
    std::printf("growth from %zu to %zu commands: %.1fx the time for %.1fx the commands (linear: the same; "
                "the plain read grows %.1fx)\n",
                small.commands, large.commands, large.load / small.load,
                static_cast<double>(large.commands) / static_cast<double>(small.commands), large.plain / small.plain);
    return status;
}
