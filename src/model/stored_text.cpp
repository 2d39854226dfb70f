/*
 * Stores text in Windows-1252 fields and keeps what the code page cannot hold in a trailing
 * extension. On writing, FieldWriter numbers each field, StoredFormOf gives its bytes, and texts
 * that do not fit are added to a TextExtension for the caller to write last. On reading,
 * FieldReader counts fields the same way and fetches the extension once, at the first field with a
 * "?". The numbers are the only link between the two, so writer and reader must meet a section's
 * fields in the same order.
 */
#include "model/stored_text.h"

#include <algorithm>
#include <limits>

#include "model/byte_stream.h"
#include "model/text/utf8.h"

namespace kestrel {
namespace {

constexpr size_t kHeaderSize = 3 + 1 + 4;      // "Utf", version, size
constexpr size_t kEntryHeaderSize = 1 + 4 + 2;  // section, field, length

// Built byte by byte, so neither the alignment of p nor the machine's byte order matters.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Orders by section, then field. Add's sorted_ flag and Find's binary search both rely on this one
// order.
bool EntryBefore(const TextExtension::Entry& a, TextSection section, uint32_t field) {
    return a.section != section ? a.section < section : a.field < field;
}

// The bytes from a stream's position to its end: where they lie when the stream holds them in
// memory, else a copy. The stream is left where it was.
class RestOfStream {
public:
    explicit RestOfStream(ByteStream& stream) {
        const uint64_t start = stream.Position();
        const uint64_t left = stream.Remaining();
        if (left == 0 || left > std::numeric_limits<size_t>::max()) return;
        size_ = static_cast<size_t>(left);
        data_ = stream.ReadInPlace(size_);
        if (!data_) {
            copy_.resize(size_);
            // A read may deliver less than asked for; the size shrinks to the bytes really there.
            size_ = stream.Read(copy_.data(), size_);
            data_ = copy_.data();
        }
        stream.Seek(start);
    }

    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    // Points into the stream's memory or into copy_, and stays null when nothing is left; it must
    // not outlive either.
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    std::vector<uint8_t> copy_;
};

}  // namespace

StoredForm StoredFormOf(std::string_view text, size_t width) {
    StoredForm form;
    if (width == 0) {
        form.fits = true;
        return form;
    }
    // Without a zero character find gives npos, and substr then keeps the whole text.
    text = text.substr(0, text.find('\0'));
    if (text::FitsCp1252(text)) {
        // The code page's bytes, one a character: cut as the field has always cut them.
        form.field = text::Utf8ToCp1252(text);
        // One byte of the width is left for the closing zero: width 4 cuts "abcdef" to "abc". The
        // whole text is then rebuilt from the cut bytes so that both forms agree.
        if (form.field.size() > width - 1) {
            form.field.resize(width - 1);
            form.whole = text::Cp1252ToUtf8(form.field);
        } else {
            form.whole = std::string(text);
        }
        form.fits = true;
        return form;
    }
    // Repair comes before counting, so that a replaced bad sequence counts towards the width as
    // the U+FFFD it becomes.
    form.whole = std::string(text::FirstCodePoints(text::ValidUtf8(text, text::OnInvalid::Replace), width - 1));
    form.field = text::Utf8ToCp1252(form.whole);
    // With width 3, "ab" followed by a Cyrillic letter is cut to "ab", which fits and needs no
    // entry.
    form.fits = text::FitsCp1252(form.whole);  // what the code page lacked may have been cut off
    return form;
}

FieldReader::FieldReader(TextSection section, ByteStream& stream, std::vector<SectionSkipper> sections)
    : section_(section), stream_(stream), start_(stream.Position()), sections_(std::move(sections)) {}

const TextExtension& FieldReader::Extension() {
    if (!found_) {
        // Set even if no extension turns up, so the search through the sections runs at most once.
        found_ = true;
        const uint64_t at = stream_.Position();
        stream_.Seek(start_);
        extension_ = TextExtension::After(stream_, sections_);
        // The caller is in the middle of its section and goes on reading from here.
        stream_.Seek(at);
    }
    return extension_;
}

std::string FieldReader::Read(std::string field, size_t width) {
    // Counted for every field, with or without a "?", because the writer also numbers the fields
    // that get no entry.
    const uint32_t number = next_++;
    // Only a field with a "?" can be the form of a text the code page cannot hold.
    if (field.find('?') != std::string::npos) {
        const std::string* whole = Extension().Find(section_, number);
        // An entry "a" plus a Cyrillic letter has the form "a?" and replaces a field holding just
        // that; if the field was since changed to "b?", the forms differ and the field's own bytes
        // count.
        if (whole && text::CountCodePoints(*whole) < width && text::Utf8ToCp1252(*whole) == field) return *whole;
    }
    return text::Cp1252ToUtf8(field);
}

std::string FieldWriter::Field(std::string_view text, size_t width) {
    const uint32_t number = next_++;
    StoredForm form = StoredFormOf(text, width);
    if (!form.fits) extension_.Add(section_, number, std::move(form.whole));
    return std::move(form.field);
}

void TextExtension::Add(TextSection section, uint32_t field, std::string text) {
    // An equal key clears the flag too, and it is never set again: Find then searches from the
    // front.
    if (!entries_.empty() && !EntryBefore(entries_.back(), section, field)) sorted_ = false;
    entries_.push_back(Entry{section, field, std::move(text)});
}

// The pointer leads into entries_, so a later Add may leave it dangling; copy the text if it is
// kept.
const std::string* TextExtension::Find(TextSection section, uint32_t field) const {
    if (sorted_) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(section, field),
                                   [](const Entry& e, const std::pair<TextSection, uint32_t>& key) {
                                       return EntryBefore(e, key.first, key.second);
                                   });
        return it != entries_.end() && it->section == section && it->field == field ? &it->text : nullptr;
    }
    // Entries written out of order: the first one for the field counts.
    for (const Entry& e : entries_)
        if (e.section == section && e.field == field) return &e.text;
    return nullptr;
}

bool TextExtension::StandsAt(const uint8_t* bytes, size_t size, size_t at, size_t& end) {
    // Checking at > size first keeps size - at from wrapping round, and also turns away npos as a
    // position.
    if (at > size || size - at < kHeaderSize || bytes[at] != 'U' || bytes[at + 1] != 't' || bytes[at + 2] != 'f')
        return false;
    const uint64_t body = Le32(bytes + at + 4);
    // A body of 20 at position 0 ends at 28; with only 27 bytes present, end is npos though the
    // header still counts as found.
    end = body <= size - at - kHeaderSize ? at + kHeaderSize + static_cast<size_t>(body) : std::string::npos;
    return true;
}

size_t TextExtension::EnterAt(ByteStream& stream) {
    const uint64_t start = stream.Position();
    uint8_t header[kHeaderSize];
    size_t end = 0;
    // StandsAt sees only the header here, so its end says nothing about the body; the body's size
    // is compared with what the stream has left after the header.
    if (stream.Remaining() < kHeaderSize || stream.Read(header, kHeaderSize) != kHeaderSize ||
        !StandsAt(header, kHeaderSize, 0, end) || Le32(header + 4) > stream.Remaining()) {
        stream.Seek(start);
        return std::string::npos;
    }
    // May be 0 for an extension without entries, which is why failure is npos and callers must not
    // test for zero.
    return Le32(header + 4);
}

bool TextExtension::SkipAt(ByteStream& stream) {
    const size_t body = EnterAt(stream);
    if (body == std::string::npos) return false;
    stream.SeekBy(static_cast<int64_t>(body));
    return true;
}

bool TextExtension::ReadAt(ByteStream& stream) {
    const uint64_t start = stream.Position();
    const size_t body = EnterAt(stream);
    if (body == std::string::npos) return false;
    uint8_t version = 0;
    // EnterAt reports only the size, so the version is fetched from behind the three tag bytes and
    // the stream then put back at the body.
    stream.Seek(start + 3);
    stream.Read(&version, 1);
    stream.Seek(start + kHeaderSize);
    if (version != kTextExtensionVersion) {
        stream.SeekBy(static_cast<int64_t>(body));  // a later version's entries: not for this reader
        return true;
    }
    if (const uint8_t* bytes = stream.ReadInPlace(body)) {
        Parse(bytes, body);
    } else {
        std::vector<uint8_t> copy(body);
        stream.ReadExact(copy.data(), body);
        Parse(copy.data(), body);
    }
    return true;
}

void TextExtension::Parse(const uint8_t* body, size_t size) {
    size_t at = 0;
    // at never passes size, so the subtraction cannot wrap; fewer than 7 bytes left over are
    // ignored.
    while (size - at >= kEntryHeaderSize) {
        const uint8_t section = body[at];
        const uint32_t field = Le32(body + at + 1);
        const size_t length = static_cast<size_t>(body[at + 5] | (body[at + 6] << 8));
        at += kEntryHeaderSize;
        if (length > size - at) break;  // an entry cut short ends the entries
        // Entries of other sections are passed over by their length, and those after them are
        // still read.
        if (section == static_cast<uint8_t>(TextSection::Catalogue) || section == static_cast<uint8_t>(TextSection::Toolbars)) {
            std::string text = text::ValidUtf8(std::string_view(reinterpret_cast<const char*>(body + at), length),
                                               text::OnInvalid::Replace);
            // find gives npos when there is no zero character, and min then keeps the full size.
            text.resize(std::min(text.size(), text.find('\0')));
            Add(static_cast<TextSection>(section), field, std::move(text));
        }
        at += length;
    }
}

void TextExtension::Write(ByteStream& stream) const {
    if (entries_.empty()) return;
    // The size stands ahead of the entries, so it is added up in a pass of its own: a 5-byte text
    // counts 7 + 5 = 12.
    size_t size = 0;
    for (const Entry& e : entries_) size += kEntryHeaderSize + std::min<size_t>(e.text.size(), 0xFFFF);
    RecordWriter w(stream);
    w.Bytes("Utf", 3);
    w.U8(kTextExtensionVersion);
    w.U32(static_cast<uint32_t>(size));
    for (const Entry& e : entries_) {
        // Texts come cut to their fields' widths, far below the 16-bit length.
        const std::string_view text = text::FirstBytesWhole(e.text, 0xFFFF);
        w.U8(static_cast<uint8_t>(e.section));
        w.U32(e.field);
        w.U16(static_cast<uint16_t>(text.size()));
        w.Bytes(text.data(), text.size());
    }
}

TextExtension TextExtension::After(ByteStream& stream, const std::vector<SectionSkipper>& sections) {
    TextExtension extension;
    const RestOfStream rest(stream);
    size_t at = 0;
    for (SectionSkipper skip : sections) {
        // An extension written right after an earlier section alone counts too.
        size_t end = 0;
        if (StandsAt(rest.Data(), rest.Size(), at, end)) break;
        // At the end of the stream the bytes are null with size 0, so a skipper must accept that.
        at = skip(rest.Data(), rest.Size(), at);
        // The data ends inside a section, so nothing can follow it.
        if (at == std::string::npos) return extension;
    }
    const uint64_t start = stream.Position();
    stream.Seek(start + at);
    // Checks the header again for itself and adds nothing when no whole extension stands here, so
    // the result needs no test.
    extension.ReadAt(stream);
    stream.Seek(start);
    return extension;
}

}  // namespace kestrel
