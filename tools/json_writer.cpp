// JsonWriter: JSON text written as it goes, in pieces, byte for byte as nlohmann's dump(2) writes
// the same document, with UTF-8 texts escaped eight bytes at a time.
#include "command_data.h"

#include <array>
#include <cstring>

#include "model/text/utf8.h"
#include "text_encoding.h"

namespace kestrel::tools {

using nlohmann::ordered_json;

namespace {

// A byte of UTF-8 text as it appears inside a JSON string: at most six characters ("\u001f") in a
// field of seven, followed by their count, copied whole (eight bytes) so that the copy has a fixed
// size.
struct EscapedByte {
    char bytes[7];
    uint8_t size;
};
constexpr size_t kMaxEscapedSize = sizeof(EscapedByte::bytes);

// What dump() makes of one byte of well-formed UTF-8: the escapes \" \\ \b \f \n \r \t, \u00xx for
// the other control characters, the byte itself for the rest.
constexpr EscapedByte Escaped(int b) {
    constexpr char kHex[] = "0123456789abcdef";
    EscapedByte e{};
    const auto put = [&e](int c) { e.bytes[e.size++] = static_cast<char>(c); };
    const char shortEscape = b == '"' ? '"' : b == '\\' ? '\\' : b == '\b' ? 'b' : b == '\f' ? 'f' : b == '\n' ? 'n'
                           : b == '\r' ? 'r' : b == '\t' ? 't' : 0;
    if (shortEscape) {
        put('\\');
        put(shortEscape);
    } else if (b < 0x20) {
        for (const int c : {'\\', 'u', '0', '0'}) put(c);
        put(kHex[b >> 4]);
        put(kHex[b & 15]);
    } else {
        put(b);
    }
    return e;
}

constexpr std::array<EscapedByte, 256> kEscapedBytes = [] {
    std::array<EscapedByte, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = Escaped(b);
    return t;
}();

// Bytes written as they are: printable ASCII other than the quote and the backslash, and DEL
// (dump() leaves it unescaped).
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

// Room for a text written by WriteQuotedText: the quotes, and at most seven bytes a byte (each
// escaped byte is copied as all eight bytes of its entry, the last one ending at most seven past
// the room for its text).
size_t QuotedTextRoom(size_t size) { return size * kMaxEscapedSize + 2; }

// Writes well-formed UTF-8 text as its JSON string at `out`; returns its end.
char* WriteQuotedText(char* out, std::string_view utf8) {
    out[0] = '"';
    char* p = CopyPlain(out + 1, utf8.data(), utf8.size());
    if (!p) {
        p = out + 1;
        for (const char c : utf8) {
            const EscapedByte& e = kEscapedBytes[static_cast<unsigned char>(c)];
            std::memcpy(p, &e, sizeof e);
            p += e.size;
        }
    }
    *p++ = '"';
    return p;
}

// Raises the type_error dump() raises for text that is not UTF-8.
[[noreturn]] void RaiseNotUtf8(std::string_view text) {
    (void)ordered_json(std::string(text)).dump();
    throw std::logic_error("text taken for UTF-8 is not");  // dump() raised above
}

}  // namespace

JsonWriter::JsonWriter(TextSink sink, size_t pieceSize) : sink_(std::move(sink)), buffer_(pieceSize > 0 ? pieceSize : 1) {}

void JsonWriter::Finish() { Flush(); }

JsonWriter& JsonWriter::Key(std::string_view utf8) {
    char* const start = ValueRoom(QuotedTextRoom(utf8.size()) + 2);
    if (!text::IsValidUtf8(utf8)) RaiseNotUtf8(utf8);
    char* end = WriteQuotedText(start, utf8);
    std::memcpy(end, ": ", 2);
    used_ += static_cast<size_t>(end + 2 - start);
    afterKey_ = true;
    return *this;
}

void JsonWriter::Null() {
    std::memcpy(ValueRoom(4), "null", 4);
    used_ += 4;
}

void JsonWriter::String(std::string_view utf8) {
    char* const start = ValueRoom(QuotedTextRoom(utf8.size()));
    if (!text::IsValidUtf8(utf8)) RaiseNotUtf8(utf8);
    used_ += static_cast<size_t>(WriteQuotedText(start, utf8) - start);
}

void JsonWriter::Base64(const uint8_t* bytes, size_t size) {
    const size_t length = Base64Size(size);
    char* p = ValueRoom(length + 2);
    p[0] = '"';
    EncodeBase64(bytes, size, p + 1);
    p[length + 1] = '"';
    used_ += length + 2;
}

JsonWriter::TextRun JsonWriter::MakeTextRun(const std::vector<std::string_view>& utf8) const {
    TextRun run;
    run.depth_ = hasElements_.size();
    const size_t indent = 2 * run.depth_;
    std::vector<char> element;
    for (const std::string_view text : utf8) {
        if (!text::IsValidUtf8(text)) RaiseNotUtf8(text);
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
