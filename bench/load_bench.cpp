// Loading a large program's command data: 10,000 commands in 100 categories (half with pictures,
// with hints, shortcuts and edit fields) and eleven toolbars (ten of 30 commands, one of 1,000),
// read from a file into the catalogue and toolbar records with GDI measuring the layouts, as a
// ratio to a plain read of the same file's bytes measured in the same run. Goal: at most 3x.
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

using namespace kestrel;

namespace {

// The command data written to bytes: the catalogue, then the toolbar records.
std::vector<uint8_t> MakeData() {
    tbCategories categories;
    const TBm picture = TBm::FromPixels(16, 16, std::vector<Rgb>(16 * 16, 0x3070C0));
    std::vector<tbCommand*> all;
    for (int k = 0; k < 100; ++k) {
        tbCategory& category = categories.Add("Category " + std::to_string(k));
        for (int i = 0; i < 100; ++i) {
            tbCommand& c = category.Add();
            c.Command = "Cmd" + std::to_string(k) + "_" + std::to_string(i);
            c.Caption = "Command &" + std::to_string(k * 100 + i);
            c.Hint = "Does what command " + std::to_string(k * 100 + i) + " does";
            c.Shortcut = i % 10 == 0 ? static_cast<uint16_t>(0x4000 | ('A' + i / 10)) : 0;
            c.ShowCaption = i % 3 == 0;
            c.Edit = i % 17 == 0;
            if (i % 2 == 0) c.bmap = picture;
            all.push_back(&c);
        }
    }
    tbToolbars toolbars(&categories);
    const auto add = [&](const std::string& name, size_t first, size_t count) {
        auto t = std::make_unique<tbToolbar>();
        t->Name = name;
        t->CaptionStyle = 2;
        t->Visible = true;
        t->Groups = std::make_unique<tbGroups>();
        for (size_t i = 0; i < count; ++i) {
            if (i % 6 == 0) t->Groups->push_back(std::make_unique<tbGroup>());
            t->Groups->back()->Items.push_back(all[(first + i * 7) % all.size()]);
        }
        toolbars.Add(std::move(t));
    };
    for (int t = 0; t < 10; ++t) add("Bar " + std::to_string(t), static_cast<size_t>(t) * 500, 30);
    add("Long", 3, 1000);
    MemoryStream out;
    categories.WriteData(out);
    toolbars.WriteData(out);
    return out.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    char folder[MAX_PATH] = {};
    char path[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    GetTempFileNameA(folder, "kld", 0, path);
    const std::vector<uint8_t> data = MakeData();
    WriteFileAtomically(path, data);

    HDC dc = CreateCompatibleDC(nullptr);
    GdiTextMeasurer canvas(dc);
    const int rounds = quick ? 2 : 10;
    double plain = 1e300, load = 1e300;
    size_t commands = 0, entries = 0;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        plain = std::min(plain, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (bytes != data) {
            std::printf("FAILED: the file does not read back\n");
            return 1;
        }

        t0 = std::chrono::steady_clock::now();
        tbCategories categories;
        tbToolbars toolbars(&categories);
        {
            MemoryStream in(ReadWholeFile(path));
            categories.ReadData(in);
            toolbars.ReadData(canvas, in);
        }
        load = std::min(load, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        commands = 0;
        for (const auto& c : categories.Items) commands += c->Count();
        entries = 0;
        for (const auto& t : toolbars.Items)
            for (const auto& g : *t->Groups) entries += g->Count();
    }
    DeleteFileA(path);
    DeleteDC(dc);
    int status = 0;
    if (commands != 10000 || entries != 10 * 30 + 1000) {
        std::printf("FAILED: read %zu commands and %zu toolbar entries\n", commands, entries);
        status = 1;
    }
    std::printf("loading %zu commands and 11 toolbars (%zu bytes): %.2f ms\n", commands, data.size(), load);
    std::printf("  baseline: a plain read of the same file: %.3f ms\n", plain);
    std::printf("  ratio: %.1fx the plain read (goal at most 3x)\n", load / plain);
    return status;
}
