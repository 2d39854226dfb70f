// Writes the arrangement files (save.tb) the start-up benchmark starts the demo with: the demo's
// own toolbars as its command data has them, followed by toolbars made of the demo's commands.
//
//   startup_arrangement COMMANDS OUT KIND
//
// COMMANDS is the demo's compiled command data; KIND one of
//   commands  50 more toolbars of 20 commands each (1,000 entries), 10 of them shown floating
//   hidden    as many more toolbars of 5 commands each, all hidden, as make 10,000 in all (the
//             most an arrangement file may hold)
//   shown     1,000 more toolbars of 5 commands each, all shown floating
// Exits 1 when the command data cannot be read or the file written, 2 on a usage error.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "model/byte_stream.h"
#include "model/catalogue.h"
#include "model/file_io.h"
#include "model/toolbar_records.h"

namespace {

using namespace kestrel;

struct Kind {
    const char* name;
    int toolbars;  // added; or, below 0, as many as make minus that many in all
    int commandsEach;
    int shown;
};

const Kind kKinds[] = {{"commands", 50, 20, 10}, {"hidden", -10000, 5, 0}, {"shown", 1000, 5, 1000}};

// The captions of the plain buttons of the catalogue (no edit field, no sub-toolbar), each once.
std::vector<std::string> PlainCaptions(const tbCategories& categories) {
    std::vector<std::string> captions;
    for (const auto& category : categories.Items)
        for (const auto& c : category->Commands)
            if (!c->Edit && c->SubToolbar.empty() && !c->Caption.empty() &&
                std::find(captions.begin(), captions.end(), c->Caption) == captions.end())
                captions.push_back(c->Caption);
    return captions;
}

int Main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_arrangement COMMANDS OUT commands|hidden|shown\n");
        return 2;
    }
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (argv[3] == std::string(k.name)) kind = &k;
    if (!kind) {
        std::fprintf(stderr, "startup_arrangement: unknown kind %s\n", argv[3]);
        return 2;
    }
    MemoryStream in(ReadWholeFile(argv[1]));
    tbCategories categories;
    categories.NormalisePictures = false;
    categories.LoadFromFile(&in);
    std::vector<ToolbarRecord> records = ReadToolbarRecordList(in);
    const std::vector<std::string> captions = PlainCaptions(categories);
    if (captions.empty()) throw std::runtime_error("the command data has no plain commands");

    const int added = kind->toolbars >= 0 ? kind->toolbars : -kind->toolbars - static_cast<int>(records.size());
    size_t next = 0;
    for (int i = 0; i < added; ++i) {
        ToolbarRecord r;
        r.Name = "Bench " + std::to_string(i + 1);
        r.Visible = i < kind->shown;
        // Shown ones tiled over the screen, a little apart, so that each draws some of itself.
        r.Left = 40 + (i % 40) * 23;
        r.Top = 60 + (i / 40 % 25) * 27;
        r.CaptionStyle = 2;
        r.Groups.emplace_back();
        for (int k = 0; k < kind->commandsEach; ++k) {
            if (k > 0 && k % 5 == 0) r.Groups.emplace_back();
            r.Groups.back().push_back(captions[next++ % captions.size()]);
        }
        records.push_back(std::move(r));
    }
    MemoryStream out;
    ToolbarRecordWriter writer(out);
    for (const ToolbarRecord& r : records) writer.Write(r);
    writer.End();
    WriteFileAtomically(argv[2], out.Bytes());
    std::printf("%s: %zu toolbars (%d added, %d of them shown)\n", argv[2], records.size(), added,
                kind->shown);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_arrangement: %s\n", e.what());
        return 1;
    }
}
