// Text in the stored formats. A text field holds Windows-1252 bytes; a text that fits the code
// page is stored there alone, byte for byte as it always was. A text the code page cannot hold is
// stored twice: in its field in Windows-1252 with "?" for each character the code page lacks
// (what readers that know no more show), and whole, in UTF-8, in the text extension.
//
// The text extension stands after the last end mark of the data (after the toolbar records' "!!!"
// in command data and arrangement files; after the catalogue's "!!!" in a catalogue written
// alone), where readers of the older form never look:
//
//   "Utf", version: 1 byte (1), size: 32-bit unsigned, then `size` bytes of entries, each
//   section: 1 byte (1 catalogue, 2 toolbar records), field: 32-bit unsigned (the field's number
//   among the text fields of its section, counted from 0 in stream order), length: 16-bit
//   unsigned, then `length` bytes of UTF-8.
//
// A field takes its entry's text only when the entry's Windows-1252 form is what the field holds,
// so an entry never lands on a field it was not written for. A text holds at most width - 1 code
// points in the extension, as a field of that width holds width - 1 characters: up to 4 bytes a
// character, 124 bytes in a 32-byte field, 252 in the 64-byte "Text" field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class ByteStream;

enum class TextSection : uint8_t { Catalogue = 1, Toolbars = 2 };

constexpr uint8_t kTextExtensionVersion = 1;

// Where a section's records end among `size` bytes, starting at `at`: after its end mark, or at the
// first tag it does not take; npos when the bytes end inside it.
using SectionSkipper = size_t (*)(const uint8_t* bytes, size_t size, size_t at);

// The entries of the text extension of one stream.
class TextExtension {
public:
    struct Entry {
        TextSection section;
        uint32_t field;
        std::string text;  // well-formed UTF-8, no zero character
    };

    // The extension that follows the sections from the stream's position on, skipped in turn by
    // `sections`; empty when none follows them. The stream is left where it was.
    static TextExtension After(ByteStream& stream, const std::vector<SectionSkipper>& sections);
    // Whether an extension header stands at `at` in the bytes, whatever its version; its end in
    // `end` (npos when its size runs past the bytes).
    static bool StandsAt(const uint8_t* bytes, size_t size, size_t at, size_t& end);
    // When a whole extension stands at the stream's position, moves past it and returns true;
    // otherwise reads nothing.
    static bool SkipAt(ByteStream& stream);

    // When a whole extension stands at the stream's position, moves past it and returns true (the
    // entries of a version this reader knows are added to this one's); otherwise reads nothing.
    // An extension cut short by the end of the stream is left where it stands.
    bool ReadAt(ByteStream& stream);
    // Writes the extension; nothing when there are no entries.
    void Write(ByteStream& stream) const;

    void Add(TextSection section, uint32_t field, std::string text);
    // The entry of a field; null when there is none.
    const std::string* Find(TextSection section, uint32_t field) const;
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    // The size of the extension's body when a whole one stands at the stream's position, which is
    // then past its header; else npos, and the stream is where it was.
    static size_t EnterAt(ByteStream& stream);
    void Parse(const uint8_t* body, size_t size);

    std::vector<Entry> entries_;  // in the order written
    bool sorted_ = true;          // entries_ in order of section and field
};

// Writing: the text fields of one section, numbered as its writer meets them. Entries for texts
// the code page cannot hold go to `extension`, which the caller writes after the last end mark.
class FieldWriter {
public:
    FieldWriter(TextSection section, TextExtension& extension) : section_(section), extension_(extension) {}

    // The bytes to write into the next field of `width` bytes (at most width - 1 of them, no zero
    // byte). The text ends at a zero character and is cut to width - 1 code points; bad UTF-8
    // counts as U+FFFD. A text the code page cannot hold is added to the extension.
    std::string Field(std::string_view text, size_t width);

private:
    TextSection section_;
    TextExtension& extension_;
    uint32_t next_ = 0;  // the number of the next field
};

// Reading: the text fields of one section, numbered as its reader meets them. The extension is
// looked for only when a field could be the form of a text it holds (one with a "?"), by skipping
// `sections` from where the section began; data without such texts is read in one pass.
class FieldReader {
public:
    // `stream` is at the section's first record; `sections` skip from there to the extension.
    FieldReader(TextSection section, ByteStream& stream, std::vector<SectionSkipper> sections);

    // The text of the next field from its bytes up to its zero byte: the extension's text when it
    // holds one for this field that these bytes are the form of, else the bytes read as
    // Windows-1252.
    std::string Read(std::string field, size_t width);

private:
    const TextExtension& Extension();

    TextSection section_;
    ByteStream& stream_;
    uint64_t start_;  // the stream's position at the section's first record
    std::vector<SectionSkipper> sections_;
    bool found_ = false;  // extension_ looked for
    TextExtension extension_;
    uint32_t next_ = 0;  // the number of the next field
};

// The form a text takes in a field of `width` bytes, and the text as it is kept whole (cut to its
// width as FieldWriter::Field cuts it).
struct StoredForm {
    std::string field;  // Windows-1252
    std::string whole;  // UTF-8
    bool fits;          // the code page holds the whole text: no extension entry
};
StoredForm StoredFormOf(std::string_view text, size_t width);

}  // namespace kestrel
