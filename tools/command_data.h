// Command data as stored: a catalogue followed by toolbar records (or, for an arrangement file,
// toolbar records only), and its JSON form as written out.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/catalogue.h"
#include "model/toolbar.h"
#include "model/toolbar_records.h"

namespace kestrel::tools {

struct CommandData {
    bool hasCatalogue = true;  // false for an arrangement file
    tbCategories categories;
    std::vector<ToolbarRecord> toolbars;
};

// Reads the records as stored: pictures as they are (no disabled half added), toolbar groups as
// the captions written. Stops quietly where the readers stop; stream and picture errors raise.
void ReadCommandData(ByteStream& stream, CommandData& data);
void WriteCommandData(ByteStream& stream, const CommandData& data);

enum class DataForm { Binary, Json };

// JSON when the first byte after a UTF-8 byte order mark and white space is "{"; binary otherwise
// (binary command data begins with a three-letter record tag).
DataForm DetectDataForm(const uint8_t* bytes, size_t size);
inline DataForm DetectDataForm(const std::vector<uint8_t>& bytes) { return DetectDataForm(bytes.data(), bytes.size()); }

// Reads the bytes of a file as ReadCommandData does (a catalogue when data.hasCatalogue, then
// toolbar records), stopping quietly where the readers stop, but refuses bytes that are not
// binary command data at all: raises std::runtime_error saying what they are when they are empty,
// are JSON text or begin with nothing the readers know, and naming the byte where a failed read
// stopped. The bytes are read where they lie.
void ReadCommandDataBytes(const SharedBytes& bytes, CommandData& data);
// The same for bytes of its own.
void ReadCommandDataFile(std::vector<uint8_t> bytes, CommandData& data);
// The same for data that must fill the bytes exactly, up to the end mark at the very end: data
// cut short, or followed by anything, is refused too.
void ReadWholeCommandData(std::vector<uint8_t> bytes, CommandData& data);

// Where pictures go in JSON: returns the file name (inside the pictures folder) the picture was
// saved under, or an empty name to embed that picture as base64. Not set: every picture is
// embedded.
using PictureSaver = std::function<std::string(size_t category, size_t command, const tbCommand& c)>;
nlohmann::ordered_json ToJson(const CommandData& data, const PictureSaver& saver);
// Receives JSON text in order, in pieces, as it is made.
using TextSink = std::function<void(std::string_view piece)>;
// Writes the text ToJson(data, saver).dump(2) gives, byte for byte, without building the
// document; the saver is called in the same order.
void WriteJson(const TextSink& sink, const CommandData& data, const PictureSaver& saver);

// The file name a picture is written under: the command's place in the catalogue, then its
// identifier (or else its caption) in letters and digits, as in "02-05-Bold.bmp".
std::string PictureFileName(size_t category, size_t command, const tbCommand& c);
// Reading JSON back is the importer's work: json_import.h.

// The candidate layouts of every toolbar of a collection.
nlohmann::ordered_json LayoutsToJson(const tbToolbars& toolbars);
// Writes the text LayoutsToJson(toolbars).dump(2) gives, byte for byte.
void WriteLayoutsJson(const TextSink& sink, const tbToolbars& toolbars);

// A member name known when the program is compiled, kept as its JSON text ("Name": ) so that
// writing it is one copy. Names made at compile time of anything but printable ASCII without the
// quote and the backslash (which would need escaping) do not compile.
class JsonName {
public:
    static constexpr size_t kTextSize = 32;

    template <size_t N>
    explicit constexpr JsonName(const char (&name)[N]) : size_(N - 1) {
        static_assert(N + 3 <= kTextSize, "member name too long");
        text_[0] = '"';
        for (size_t i = 0; i + 1 < N; ++i) {
            if (name[i] < 0x20 || name[i] > 0x7E || name[i] == '"' || name[i] == '\\')
                throw std::logic_error("member name that needs escaping");
            text_[1 + i] = name[i];
        }
        text_[N] = '"';
        text_[N + 1] = ':';
        text_[N + 2] = ' ';
    }

    std::string_view Name() const { return std::string_view(text_ + 1, size_); }

private:
    friend class JsonWriter;
    char text_[kTextSize] = {};  // the quoted name, ": ", zeros to the end
    size_t size_;                // of the name
};

// Writes JSON text as it goes, in the form nlohmann's dump(2) gives the same document: members
// and elements one per line, indented by two spaces a level, "key": value, empty containers as
// {} and [], strings escaped as dump() escapes them (\" \\ \b \f \n \r \t, \u00xx for the
// other control characters, everything else passed through as UTF-8).
// The caller nests the calls correctly: Key before each member of an object, none in an array.
// The text gathers in a buffer of `pieceSize` bytes that goes to the sink whenever the next piece
// of text does not fit, and at Finish, so that the whole text is never held at once.
class JsonWriter {
public:
    static constexpr size_t kPieceSize = 64 * 1024;

    explicit JsonWriter(TextSink sink, size_t pieceSize = kPieceSize);
    // Hands the text not yet written to the sink; call once the document is complete.
    void Finish();

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    JsonWriter& Key(std::string_view utf8);  // then the member's value
    inline JsonWriter& Key(const JsonName& name);

    void Null();
    inline void Bool(bool value);
    inline void Int(int64_t value);
    // UTF-8 text. Raises nlohmann's type_error for bytes that are not UTF-8, as dump() does.
    void String(std::string_view utf8);
    // A text of the records (UTF-8), written as String writes it.
    void Text(std::string_view utf8) { String(utf8); }
    // Bytes written as the string Base64Encode gives.
    void Base64(const uint8_t* bytes, size_t size);
    void Base64(const std::vector<uint8_t>& bytes) { Base64(bytes.data(), bytes.size()); }

    // Elements of string arrays written over and over in runs (the captions of a toolbar's groups,
    // in the rows of every candidate): the text Text() writes for each, made once, then copied a
    // run at a time.
    class TextRun {
    public:
        size_t Count() const { return starts_.empty() ? 0 : starts_.size() - 1; }

    private:
        friend class JsonWriter;
        size_t depth_ = 0;            // of the arrays it is for
        std::string text_;            // each element as one after the first: ",\n", indentation, value
        std::vector<size_t> starts_;  // where each element begins in text_, then text_'s size
    };
    // A run of these UTF-8 texts for elements of arrays at the depth of the one open now. Raises
    // as String does for bytes that are not UTF-8.
    TextRun MakeTextRun(const std::vector<std::string_view>& utf8) const;
    // Writes elements [first, last] of a run made at this depth: the text Text() would write for
    // each in turn. Raises std::logic_error when no array is open at the run's depth.
    void Texts(const TextRun& run, size_t first, size_t last);

private:
    // A line break and the indentation of lines of any depth below kIndentRun spaces, copied in
    // one piece of fixed size; only the part the line needs is counted.
    static constexpr size_t kIndentRun = 32;
    static constexpr std::array<char, kIndentRun> kLineStart = {
        '\n', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
        ' ',  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

    inline void Open(char bracket);
    inline void Close(char bracket);
    // Writes what comes before a value (nothing after a key; the separator, a line break and the
    // indentation in a container) and returns room for `count` bytes of the value behind it.
    inline char* ValueRoom(size_t count);
    // Writes a comma when `comma` is set, a line break and `indent` spaces, and returns room for
    // `count` more bytes behind them.
    char* LineRoom(bool comma, size_t indent, size_t count);
    // Writes `size` bytes of text, handing the buffer over whenever it is full.
    void Append(const char* text, size_t size);
    // Room for `count` more bytes at the end of the text: the buffer is handed over first when
    // they do not fit, and grows when they would not fit even then.
    char* Room(size_t count) {
        if (buffer_.size() - used_ < count) MakeRoom(count);
        return buffer_.data() + used_;
    }
    void MakeRoom(size_t count);
    void Flush();

    TextSink sink_;
    std::vector<char> buffer_;       // text not yet handed to the sink: the first used_ bytes
    size_t used_ = 0;
    std::vector<char> hasElements_;  // per open container, outermost first: 1 once it has one
    bool afterKey_ = false;          // the value of a member follows its key on the same line
};

// The calls made for every member and element, inline.

JsonWriter& JsonWriter::Key(const JsonName& name) {
    std::memcpy(ValueRoom(JsonName::kTextSize), name.text_, JsonName::kTextSize);
    used_ += name.size_ + 4;
    afterKey_ = true;
    return *this;
}

void JsonWriter::Bool(bool value) {
    char* p = ValueRoom(5);
    std::memcpy(p, value ? "true " : "false", 5);
    used_ += value ? 4 : 5;
}

void JsonWriter::Int(int64_t value) {
    constexpr size_t kMaxDigits = 20;  // "-9223372036854775808"
    char* p = ValueRoom(kMaxDigits);
    used_ += static_cast<size_t>(std::to_chars(p, p + kMaxDigits, value).ptr - p);
}

void JsonWriter::Open(char bracket) {
    *ValueRoom(1) = bracket;
    ++used_;
    hasElements_.push_back(0);
}

void JsonWriter::Close(char bracket) {
    const bool hadElements = hasElements_.back();
    hasElements_.pop_back();
    char* p = hadElements ? LineRoom(false, 2 * hasElements_.size(), 1) : Room(1);
    *p = bracket;
    ++used_;
}

char* JsonWriter::ValueRoom(size_t count) {
    if (afterKey_) {
        afterKey_ = false;
        return Room(count);
    }
    const size_t depth = hasElements_.size();
    if (depth == 0) return Room(count);
    char& hasElements = hasElements_.back();
    const bool comma = hasElements;
    hasElements = 1;
    const size_t indent = 2 * depth;
    if (indent >= kIndentRun || buffer_.size() - used_ < 1 + kIndentRun + count) return LineRoom(comma, indent, count);
    // The usual case, without a call: the line start copied in one piece.
    char* p = buffer_.data() + used_;
    *p = ',';  // counted only when it is wanted
    p += comma;
    std::memcpy(p, kLineStart.data(), kIndentRun);
    p += 1 + indent;
    used_ = static_cast<size_t>(p - buffer_.data());
    return p;
}

}  // namespace kestrel::tools
