// JsonWriter: JSON text written as it goes, in pieces, byte for byte as nlohmann's dump(2) writes
// the same document, with Windows-1252 texts escaped eight bytes at a time.
#include "command_data.h"

#include <array>
#include <cstring>

#include "text_encoding.h"

namespace kestrel::tools {

using nlohmann::ordered_json;

namespace {

// A byte of Windows-1252 text as it appears inside a JSON string: at most six characters
// ("\u001f") in a field of seven, followed by their count, copied whole (eight bytes) so that the
// copy has a fixed size.
struct EscapedByte {
    char bytes[7];
    uint8_t size;
};
constexpr size_t kMaxEscapedSize = sizeof(EscapedByte::bytes);

// What dump() makes of the character AnsiToUtf8 gives for one byte: the escapes \" \\ \b \f \n
// \r \t, \u00xx for the other control characters, the character's UTF-8 bytes for the rest.
constexpr EscapedByte Escaped(int b) {
    // Code points of the bytes 0x80 to 0x9F; every other byte is its own code point.
    constexpr uint16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    constexpr char kHex[] = "0123456789abcdef";
    EscapedByte e{};
    const auto put = [&e](int c) { e.bytes[e.size++] = static_cast<char>(c); };
    const uint32_t cp = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<uint32_t>(b);
    const char shortEscape = b == '"' ? '"' : b == '\\' ? '\\' : b == '\b' ? 'b' : b == '\f' ? 'f' : b == '\n' ? 'n'
                           : b == '\r' ? 'r' : b == '\t' ? 't' : 0;
    if (shortEscape) {
        put('\\');
        put(shortEscape);
    } else if (cp < 0x20) {
        for (const int c : {'\\', 'u', '0', '0'}) put(c);
        put(kHex[cp >> 4]);
        put(kHex[cp & 15]);
    } else if (cp < 0x80) {
        put(static_cast<int>(cp));
    } else if (cp < 0x800) {
        put(static_cast<int>(0xC0 | (cp >> 6)));
        put(static_cast<int>(0x80 | (cp & 0x3F)));
    } else {
        put(static_cast<int>(0xE0 | (cp >> 12)));
        put(static_cast<int>(0x80 | ((cp >> 6) & 0x3F)));
        put(static_cast<int>(0x80 | (cp & 0x3F)));
    }
    return e;
}

constexpr std::array<EscapedByte, 256> kEscapedBytes = [] {
    std::array<EscapedByte, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = Escaped(b);
    return t;
}();

// Bytes written as they are in both encodings: printable ASCII other than the quote and the
// backslash, and DEL (dump() leaves it unescaped).
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Whether every byte of the word `x` is plain: none below 0x20 or above 0x7F, no quote and no
// backslash. (A byte below 0x20 sets its top bit when 0x20 is taken from it; a borrow that reaches
// the next byte comes from one that was below already.)
template <class Word>
bool AllPlain(Word x) {
    constexpr Word kOnes = static_cast<Word>(~Word{0}) / 255;
    constexpr Word kTop = kOnes * 0x80;
    const auto hasZero = [](Word v) { return static_cast<Word>((v - kOnes) & ~v & kTop); };
    return ((((x - kOnes * 0x20) | x) & kTop) | hasZero(x ^ (kOnes * '"')) | hasZero(x ^ (kOnes * '\\'))) == 0;
}

template <class Word>
Word Load(const char* at) {
    Word w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

// Copies the `size` bytes at `text` to `out` when they are all plain and returns the end of the
// copy; null (with some of them copied) when any is not. Words of eight bytes at a time, the last
// one overlapping the one before where the length is not a multiple of eight.
char* CopyPlain(char* out, const char* text, size_t size) {
    if (size >= 8) {
        for (size_t i = 0; i + 8 < size; i += 8) {
            const auto word = Load<uint64_t>(text + i);
            if (!AllPlain(word)) return nullptr;
            std::memcpy(out + i, &word, 8);
        }
        const auto last = Load<uint64_t>(text + size - 8);
        if (!AllPlain(last)) return nullptr;
        std::memcpy(out + size - 8, &last, 8);
    } else if (size >= 4) {
        const auto first = Load<uint32_t>(text);
        const auto last = Load<uint32_t>(text + size - 4);
        if (!AllPlain(first) || !AllPlain(last)) return nullptr;
        std::memcpy(out, &first, 4);
        std::memcpy(out + size - 4, &last, 4);
    } else {
        for (size_t i = 0; i < size; ++i) {
            if (!kPlain[static_cast<unsigned char>(text[i])]) return nullptr;
            out[i] = text[i];
        }
    }
    return out + size;
}

// Room for a Windows-1252 text written by WriteQuotedText: the quotes, and at most seven bytes a
// character (each escaped byte is copied as all eight bytes of its entry, the last one ending at
// most seven past the room for its text).
size_t QuotedTextRoom(size_t size) { return size * kMaxEscapedSize + 2; }

// Writes a Windows-1252 text as the JSON string of its UTF-8 form at `out`; returns its end.
char* WriteQuotedText(char* out, std::string_view ansi) {
    out[0] = '"';
    char* p = CopyPlain(out + 1, ansi.data(), ansi.size());
    if (!p) {
        p = out + 1;
        for (const char c : ansi) {
            const EscapedByte& e = kEscapedBytes[static_cast<unsigned char>(c)];
            std::memcpy(p, &e, sizeof e);
            p += e.size;
        }
    }
    *p++ = '"';
    return p;
}


}  // namespace

JsonWriter::JsonWriter(TextSink sink, size_t pieceSize) : sink_(std::move(sink)), buffer_(pieceSize > 0 ? pieceSize : 1) {}

void JsonWriter::Finish() { Flush(); }

JsonWriter& JsonWriter::Key(std::string_view utf8) {
    const size_t size = utf8.size();
    char* const start = ValueRoom(size + 4);
    start[0] = '"';
    if (char* end = CopyPlain(start + 1, utf8.data(), size)) {
        std::memcpy(end, "\": ", 3);
        used_ += size + 4;
    } else {
        WriteEscaped(utf8);
        std::memcpy(Room(2), ": ", 2);
        used_ += 2;
    }
    afterKey_ = true;
    return *this;
}

void JsonWriter::Null() {
    std::memcpy(ValueRoom(4), "null", 4);
    used_ += 4;
}

void JsonWriter::String(std::string_view utf8) {
    char* const start = ValueRoom(utf8.size() + 2);
    start[0] = '"';
    if (char* end = CopyPlain(start + 1, utf8.data(), utf8.size())) {
        *end = '"';
        used_ += utf8.size() + 2;
    } else {
        WriteEscaped(utf8);
    }
}

void JsonWriter::WriteEscaped(std::string_view utf8) {
    // Escapes, or bytes above ASCII, which must be checked to be UTF-8: as dump() does it.
    const std::string escaped = ordered_json(std::string(utf8)).dump();
    Append(escaped.data(), escaped.size());
}

void JsonWriter::Text(std::string_view ansi) {
    char* const start = ValueRoom(QuotedTextRoom(ansi.size()));
    used_ += static_cast<size_t>(WriteQuotedText(start, ansi) - start);
}

void JsonWriter::Base64(const uint8_t* bytes, size_t size) {
    const size_t length = Base64Size(size);
    char* p = ValueRoom(length + 2);
    p[0] = '"';
    EncodeBase64(bytes, size, p + 1);
    p[length + 1] = '"';
    used_ += length + 2;
}

JsonWriter::TextRun JsonWriter::MakeTextRun(const std::vector<std::string_view>& ansi) const {
    TextRun run;
    run.depth_ = hasElements_.size();
    const size_t indent = 2 * run.depth_;
    std::vector<char> element;
    for (const std::string_view text : ansi) {
        run.starts_.push_back(run.text_.size());
        element.resize(2 + indent + QuotedTextRoom(text.size()));
        element[0] = ',';
        element[1] = '\n';
        std::memset(element.data() + 2, ' ', indent);
        const char* end = WriteQuotedText(element.data() + 2 + indent, text);
        run.text_.append(element.data(), static_cast<size_t>(end - element.data()));
    }
    run.starts_.push_back(run.text_.size());
    return run;
}

void JsonWriter::Texts(const TextRun& run, size_t first, size_t last) {
    if (afterKey_ || hasElements_.empty() || hasElements_.size() != run.depth_ || first > last || last >= run.Count())
        throw std::logic_error("text run written outside its arrays");
    const char* from = run.text_.data() + run.starts_[first];
    if (!hasElements_.back()) ++from;  // the array's first element follows no comma
    hasElements_.back() = 1;
    Append(from, static_cast<size_t>(run.text_.data() + run.starts_[last + 1] - from));
}

void JsonWriter::Append(const char* text, size_t size) {
    while (size > 0) {
        if (used_ == buffer_.size()) Flush();
        const size_t n = std::min(size, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, text, n);
        used_ += n;
        text += n;
        size -= n;
    }
}

char* JsonWriter::LineRoom(bool comma, size_t indent, size_t count) {
    char* p;
    if (indent < kIndentRun) {
        p = Room(1 + kIndentRun + count);
        *p = ',';  // counted only when it is wanted
        p += comma;
        std::memcpy(p, kLineStart.data(), kIndentRun);
    } else {
        p = Room(2 + indent + count);
        *p = ',';
        p += comma;
        *p = '\n';
        std::memset(p + 1, ' ', indent);
    }
    p += 1 + indent;
    used_ = static_cast<size_t>(p - buffer_.data());
    return p;
}

void JsonWriter::MakeRoom(size_t count) {
    Flush();
    if (buffer_.size() < count) buffer_.resize(count);
}

void JsonWriter::Flush() {
    if (used_ == 0) return;
    sink_(std::string_view(buffer_.data(), used_));
    used_ = 0;
}

}  // namespace kestrel::tools
