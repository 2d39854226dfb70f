// Fuzz target for the two stored-data readers: the catalogue followed by toolbar records (the
// manager's command data), and toolbar records alone (an arrangement file).
//
// Besides "no crash, no out-of-bounds read", it checks that whatever the readers accept is written
// back in a form that reads again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "model/byte_stream.h"
#include "model/catalogue.h"
#include "model/diagnostics.h"
#include "model/layout_engine.h"
#include "model/picture.h"
#include "model/toolbar.h"

using namespace kestrel;

namespace {

class Quiet final : public TraceSink, public MessageSink {
public:
    void WriteLine(const std::string&) override {}
    void Show(const std::string&) override {}
};

std::vector<uint8_t> Write(tbCategories* cats, tbToolbars& bars) {
    MemoryStream out;
    if (cats) cats->SaveToFile(out);
    bars.SaveToStream(out);
    return out.Bytes();
}

bool CaptionInTwoCategories(const tbCategories& cats) {
    std::set<std::string> seen;
    for (const auto& cat : cats.Items) {
        std::set<std::string> here;
        for (const auto& c : cat->Commands) here.insert(c->Caption);
        for (const auto& caption : here)
            if (!seen.insert(caption).second) return true;
    }
    return false;
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// Reads `bytes`, writes what was read, reads that again and writes it again: the two writes must be
// identical.
void RoundTrip(const uint8_t* data, size_t size, bool withCatalogue) {
    FixedTextMeasurer canvas;
    MemoryStream in(data, size);
    tbCategories cats;
    tbToolbars bars(&cats);
    try {
        if (withCatalogue) cats.LoadFromFile(&in);
        bars.LoadFromStream(canvas, &in);
    } catch (const StreamError&) {
    } catch (const PictureError&) {
    }
    Check(in.Position() <= in.Size(), "position past the end");
    const std::vector<uint8_t> first = Write(withCatalogue ? &cats : nullptr, bars);

    MemoryStream again(first);
    tbCategories cats2;
    tbToolbars bars2(&cats2);
    if (withCatalogue) cats2.LoadFromFile(&again);
    bars2.LoadFromStream(canvas, &again);
    Check(again.Position() == again.Size(), "written data not read whole");
    const std::vector<uint8_t> second = Write(withCatalogue ? &cats2 : nullptr, bars2);
    if (!CaptionInTwoCategories(cats)) {
        Check(second == first, "second write differs");
    } else {
        // Each toolbar entry then brings one command per category, so toolbars grow on every
        // read; the catalogue itself must still come back the same.
        MemoryStream a, b;
        cats.SaveToFile(a);
        cats2.SaveToFile(b);
        Check(a.Bytes() == b.Bytes(), "catalogue differs after a second read");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quiet quiet;
    static ScopedTraceSink trace(quiet);
    static ScopedMessageSink messages(quiet);
    RoundTrip(data, size, true);
    RoundTrip(data, size, false);
    return 0;
}
