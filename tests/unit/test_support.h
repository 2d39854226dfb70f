// Helpers shared by the model tests: sinks that record what the model traced and showed, builders
// for stored records, and small fakes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/byte_stream.h"
#include "model/canvas.h"
#include "model/diagnostics.h"
#include "model/picture.h"
#include "model/toolbar.h"

namespace kestrel::test {

// Gives the model tests their recorders, record builders and fakes. CapturedDiagnostics routes
// traces and messages into two lists for as long as it lives. Bytes assembles stored records by
// hand, and WalkRecords cuts stored data back into tagged records by its own table of sizes, so
// that a test can check the model's writer and reader against something independent of both.
// TempDir owns a folder for the tests that need real files.
class RecordingTrace final : public TraceSink {
public:
    std::vector<std::string> lines;
    void WriteLine(const std::string& line) override { lines.push_back(line); }
};

class RecordingMessages final : public MessageSink {
public:
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

// Installs both recorders for the lifetime of the object.
struct CapturedDiagnostics {
    RecordingTrace trace;
    RecordingMessages messages;
    // The guards come after the recorders they refer to. Members are built in this order and
    // destroyed in reverse, so each guard lets go while its recorder still exists.
    ScopedTraceSink traceGuard{trace};
    ScopedMessageSink messageGuard{messages};
};

// Builds stored records byte by byte, little-endian, text fields zero-filled to their width.
class Bytes {
public:
    std::vector<uint8_t> data;

    // Takes exactly three characters and no terminator; a shorter tag would be read past its end.
    Bytes& Tag(const char* tag) { return Raw(tag, 3); }
    Bytes& U8(uint8_t v) { return Raw(&v, 1); }
    Bytes& U16(uint16_t v) {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        return Raw(b, 2);
    }
    // Goes through uint32_t so that the shifts work on the two's complement bits: -5 becomes FB FF
    // FF FF.
    Bytes& I32(int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
        return Raw(b, 4);
    }
    // Text must be shorter than the field, so at least one zero always ends it: a 30-byte field
    // holds 29 characters. Longer text raises instead of being cut, which keeps a mistake in a
    // test from passing as a cut by the model.
    Bytes& Text(const std::string& s, size_t width) {
        if (s.size() >= width) throw std::logic_error("test text does not fit its field");
        std::vector<uint8_t> field(width, 0);
        std::memcpy(field.data(), s.data(), s.size());
        return Raw(field.data(), width);
    }
    Bytes& Zeros(size_t n) {
        data.insert(data.end(), n, 0);
        return *this;
    }
    // The source must not lie inside `data` itself, since growing the vector may move the bytes
    // being copied.
    Bytes& Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        data.insert(data.end(), b, b + n);
        return *this;
    }
    Bytes& Raw(const std::vector<uint8_t>& v) { return Raw(v.data(), v.size()); }
    Bytes& Raw(const std::string& s) { return Raw(s.data(), s.size()); }

    MemoryStream Stream() const { return MemoryStream(data); }
};

// A stream over bytes in memory that reads only by copying, as a stream over a file would.
class CopyingStream final : public ByteStream {
public:
    explicit CopyingStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    size_t Read(void* buffer, size_t count) override { return bytes_.Read(buffer, count); }
    void Write(const void* buffer, size_t count) override { bytes_.Write(buffer, count); }
    uint64_t Position() const override { return bytes_.Position(); }
    void Seek(uint64_t position) override { bytes_.Seek(position); }
    uint64_t Size() const override { return bytes_.Size(); }

private:
    MemoryStream bytes_;
};

inline std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// `n` must not exceed the size; 0 gives an empty vector.
inline std::vector<uint8_t> Prefix(const std::vector<uint8_t>& bytes, size_t n) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

inline TBm SolidPicture(int width, int height, Rgb colour) {
    return TBm::FromPixels(width, height, std::vector<Rgb>(static_cast<size_t>(width) * height, colour));
}

// One record of stored data as found by walking it with the known record sizes.
struct StoredRecord {
    std::string tag;
    size_t offset;
    size_t size;  // including the tag
};

// Splits stored data into records: catalogue records up to the catalogue's "!!!" when
// `catalogueFirst`, toolbar records after it (or from the start). Raises on a tag it does not know.
inline std::vector<StoredRecord> WalkRecords(const std::vector<uint8_t>& bytes, bool catalogueFirst) {
    std::vector<StoredRecord> out;
    // The state decides how a tag is read, because "Cmd" exists in both parts: 76 bytes in the
    // catalogue, 33 (tag and 30-byte caption) in a toolbar.
    bool catalogue = catalogueFirst;
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 3) throw std::logic_error("stored data ends inside a tag");
        const std::string tag(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 3));
        // Tags that are only a marker, such as "Grp" or "!!!", keep this size.
        size_t size = 3;
        if (catalogue) {
            if (tag == "Cat") size = 33;
            else if (tag == "Cmd") size = 76;
            else if (tag == "Cm2") size = 102;
            else if (tag == "Cm3" || tag == "Hnt") size = 35;
            else if (tag == "Hky") size = 5;
            else if (tag == "Bmp") {
                // The length field ends at byte 11 of the record, so that much must be there
                // before it is read.
                if (bytes.size() - at < 11) throw std::logic_error("cut Bmp");
                const uint8_t* n = bytes.data() + at + 7;
                // Header plus the little-endian length at offset 7: bytes 00 01 00 00 mean 256, so
                // the record takes 267. The top byte is widened first, as shifting it by 24 could
                // overflow an int.
                size = 11 + (n[0] | (n[1] << 8) | (n[2] << 16) | (static_cast<size_t>(n[3]) << 24));
            } else if (tag != "CHd" && tag != "R/O" && tag != "!!!") {
                throw std::logic_error("unknown catalogue tag " + tag);
            }
        } else {
            if (tag == "Tbr") size = 35;
            else if (tag == "Tb2") size = 42;
            else if (tag == "Dok") size = 7;
            else if (tag == "CSt") size = 4;
            else if (tag == "Cmd") size = 33;
            else if (tag != "MMn" && tag != "UNC" && tag != "Grp" && tag != "!!!") {
                throw std::logic_error("unknown toolbar tag " + tag);
            }
        }
        out.push_back({tag, at, size});
        at += size;
        // Only the catalogue's end tag switches the table; after a toolbar "!!!" the walk goes on
        // with whatever follows.
        if (catalogue && tag == "!!!") catalogue = false;
    }
    // A cut last record carries `at` past the end: 34 bytes of a "Tbr" leave it at 35, and the
    // walk raises.
    if (at != bytes.size()) throw std::logic_error("stored data ends inside a record");
    return out;
}

inline std::vector<std::string> Tags(const std::vector<StoredRecord>& records) {
    std::vector<std::string> tags;
    for (const auto& r : records) tags.push_back(r.tag);
    return tags;
}

// What a toolbar record sees of its window.
class FakeWindow final : public ToolbarWindowLink {
public:
    bool visible = false;
    Point topLeft;
    int dockNumber = 0;
    bool dockNumberThrows = false;
    bool visibleThrows = false;

    bool IsWindowVisible() const override {
        if (visibleThrows) throw std::runtime_error("window gone");
        return visible;
    }
    Point WindowTopLeft() const override { return topLeft; }
    int DockNumber() const override {
        if (dockNumberThrows) throw std::runtime_error("dock area not found");
        return dockNumber;
    }
};

// A measurer that always fails.
class FailingMeasurer final : public TextMeasurer {
public:
    int TextWidth(const std::string&) override { throw std::runtime_error("no font"); }
};

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto candidate = std::filesystem::temp_directory_path() /
                                   ("kestrel-test-" + std::to_string(random()) + std::to_string(random()));
            // Returns false when the folder already exists, and another name is tried. So the
            // folder is new, and the destructor cannot delete someone else's files.
            if (std::filesystem::create_directory(candidate)) {
                path_ = candidate;
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary folder");
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time, under the other object's feet.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }
    // Names of everything in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        // The directory iterator gives no fixed order, so tests can compare lists only after
        // sorting.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace kestrel::test
