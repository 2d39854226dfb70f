// Fuzz target for the stored-data readers and the data tool's JSON importer. Every input goes to:
// - the two stored-data readers: the catalogue followed by toolbar records (the manager's command
//   data), and toolbar records alone (an arrangement file), each with the text extension that may
//   follow (seeds/ holds data with texts of several scripts, which has one);
// - the arrangement completeness check the manager applies before loading a file;
// - the JSON importer, as JSON text;
// - the data tool's binary -> JSON text -> binary path.
//
// Besides "no crash, no out-of-bounds read", it checks that whatever the readers or the importer
// accept is written back in a form that reads again to the same bytes, that a stream called
// complete reads to its end, and that every refusal of the importer names a JSON path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

// scripts/fuzz builds the target from the model's sources and this file alone (the CMake build of
// the driver does the same), so the data tool's codec comes in here as source.
#include "../../tools/command_data.cpp"
#include "../../tools/command_names.cpp"
#include "../../tools/command_schema.cpp"
#include "../../tools/json_import.cpp"
#include "../../tools/json_writer.cpp"
#include "../../tools/text_encoding.cpp"

#include "model/byte_stream.h"
#include "model/catalogue.h"
#include "model/diagnostics.h"
#include "model/layout_engine.h"
#include "model/picture.h"
#include "model/stored_text.h"
#include "model/toolbar.h"
#include "model/toolbar_records.h"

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
    // Pictures are decoded when first drawn: a picture the reader took must decode.
    for (const auto& cat : cats.Items)
        for (const auto& c : cat->Commands)
            Check(c->bmap.Pixels().size() == static_cast<size_t>(c->bmap.Width()) * c->bmap.Height(),
                  "a picture that was read does not decode to its size");
    const std::vector<uint8_t> first = Write(withCatalogue ? &cats : nullptr, bars);
    if (!withCatalogue) Check(IsCompleteArrangement(first), "a written arrangement is not complete");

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

// A stream the completeness check calls complete ends with "!!!", or with a text extension right
// after it, and reads to its end.
void Completeness(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    if (!IsCompleteArrangement(bytes)) return;
    const size_t records = SkipToolbarRecords(data, size, 0);
    size_t end = 0;
    Check(records != std::string::npos && records >= 3 && data[records - 3] == '!' && data[records - 2] == '!' &&
              data[records - 1] == '!' && (records == size || (TextExtension::StandsAt(data, size, records, end) && end == size)),
          "a complete arrangement that does not end with the end tag or a text extension after it");
    MemoryStream in(bytes);
    ReadToolbarRecordList(in);
    Check(in.Position() == in.Size(), "a complete arrangement not read to its end");
}

std::vector<uint8_t> Encode(const tools::CommandData& data) {
    MemoryStream out;
    tools::WriteCommandData(out, data);
    return out.Bytes();
}

// binary -> JSON text -> binary as the data tool does it, for bytes the writer produced: reading
// them and importing their JSON form must both succeed.
std::vector<uint8_t> ThroughJsonText(const std::vector<uint8_t>& bytes, bool withCatalogue) {
    tools::CommandData read;
    read.hasCatalogue = withCatalogue;
    MemoryStream in(bytes);
    tools::ReadCommandData(in, read);
    const std::string text = tools::ToJson(read, nullptr).dump(2);
    tools::CommandData back;
    tools::FromJson(tools::ParseJsonText(text), nullptr, back);
    Check(back.hasCatalogue == withCatalogue, "the catalogue lost or gained through JSON");
    return Encode(back);
}

// What the tool reads of `data` is written, and the written bytes come back through JSON the same.
void BinaryThroughJson(const uint8_t* data, size_t size, bool withCatalogue) {
    tools::CommandData read;
    read.hasCatalogue = withCatalogue;
    MemoryStream in(data, size);
    try {
        tools::ReadCommandData(in, read);
    } catch (const StreamError&) {
    } catch (const PictureError&) {
    }
    const std::vector<uint8_t> bytes = Encode(read);
    Check(ThroughJsonText(bytes, withCatalogue) == bytes, "written data changes through JSON");
}

// The importer's picture files: a name ending in ".bmp" is a 16 x 16 picture, one ending in ".txt"
// holds its own name (not a picture), any other is missing.
std::vector<uint8_t> LoadPicture(const std::string& name) {
    static const std::vector<uint8_t> kPicture =
        TBm::FromPixels(16, 16, std::vector<Rgb>(16 * 16, 0x808000)).BmpFile();
    const auto endsWith = [&](const char* tail) {
        const std::string t = tail;
        return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
    };
    if (endsWith(".bmp")) return kPicture;
    if (endsWith(".txt")) return std::vector<uint8_t>(name.begin(), name.end());
    throw StreamError("Cannot open file \"" + name + "\"");
}

// The input as JSON text: a refusal names the path of the offending value; what is taken is written,
// and the written bytes come back through JSON the same.
void ImportJson(const uint8_t* data, size_t size) {
    tools::CommandData imported;
    try {
        tools::FromJson(tools::ParseJsonText(std::string(data, data + size)), LoadPicture, imported);
    } catch (const std::runtime_error& e) {
        Check(e.what()[0] == '$', "an importer message that does not begin with a JSON path");
        return;
    }
    const std::vector<uint8_t> bytes = Encode(imported);
    Check(ThroughJsonText(bytes, imported.hasCatalogue) == bytes, "imported data changes through JSON");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quiet quiet;
    static ScopedTraceSink trace(quiet);
    static ScopedMessageSink messages(quiet);
    RoundTrip(data, size, true);
    RoundTrip(data, size, false);
    Completeness(data, size);
    BinaryThroughJson(data, size, true);
    BinaryThroughJson(data, size, false);
    ImportJson(data, size);
    return 0;
}
