#include "command_data.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "model/byte_stream.h"
#include "model/layout_engine.h"
#include "model/picture.h"
#include "text_encoding.h"

namespace kestrel::tools {

using nlohmann::ordered_json;

void ReadCommandData(ByteStream& stream, CommandData& data) {
    if (data.hasCatalogue) {
        data.categories.NormalisePictures = false;
        data.categories.LoadFromFile(&stream);
    }
    data.toolbars = ReadToolbarRecordList(stream);
}

void WriteCommandData(ByteStream& stream, const CommandData& data) {
    if (data.hasCatalogue) data.categories.SaveToFile(stream);
    for (const auto& t : data.toolbars) WriteToolbarRecord(stream, t);
    WriteToolbarsEnd(stream);
}

DataForm DetectDataForm(const std::vector<uint8_t>& bytes) {
    size_t at = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) at = 3;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
    return at < bytes.size() && bytes[at] == '{' ? DataForm::Json : DataForm::Binary;
}

namespace {

// Where reading binary command data stopped: the toolbar records' start and the end of what was
// read.
struct ReadStop {
    size_t toolbarsAt;
    size_t stop;
};

// Reads binary command data as ReadCommandData does; refuses bytes that are no such data at all
// (empty, JSON text) and names the byte where a failed read stopped.
ReadStop ReadStoredData(MemoryStream& stream, CommandData& data) {
    const std::vector<uint8_t>& bytes = stream.Bytes();
    if (bytes.empty()) throw std::runtime_error("the file is empty");
    if (DetectDataForm(bytes) == DataForm::Json)
        throw std::runtime_error("the file holds JSON text, not binary command data (tbdata from-json compiles JSON into it)");
    if (data.hasCatalogue) {
        data.categories.NormalisePictures = false;
        try {
            data.categories.LoadFromFile(&stream);
        } catch (const PictureError& e) {
            throw std::runtime_error(std::string("a command's picture cannot be read: ") + e.what());
        } catch (const std::exception& e) {
            throw std::runtime_error("the command catalogue is cut short or damaged near byte " +
                                     std::to_string(stream.Position()) + " (" + e.what() + ")");
        }
    }
    const size_t toolbarsAt = static_cast<size_t>(stream.Position());
    try {
        data.toolbars = ReadToolbarRecordList(stream);
    } catch (const std::exception& e) {
        throw std::runtime_error("the toolbar records are cut short near byte " + std::to_string(stream.Position()) + " (" +
                                 e.what() + ")");
    }
    return ReadStop{toolbarsAt, static_cast<size_t>(stream.Position())};
}

std::string StopsAt(size_t stop, size_t size) {
    return "not command data as tbdata writes it: reading stops at byte " + std::to_string(stop) + " of " +
           std::to_string(size) + ", at something that is not a record";
}

}  // namespace

void ReadCommandDataFile(std::vector<uint8_t> bytes, CommandData& data) {
    MemoryStream stream(std::move(bytes));
    const ReadStop read = ReadStoredData(stream, data);
    if (read.stop == 0) throw std::runtime_error(StopsAt(0, stream.Bytes().size()));
}

void ReadWholeCommandData(std::vector<uint8_t> bytes, CommandData& data) {
    MemoryStream stream(std::move(bytes));
    const ReadStop read = ReadStoredData(stream, data);
    const std::vector<uint8_t>& all = stream.Bytes();
    if (IsCompleteArrangement(std::vector<uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(read.toolbarsAt), all.end())))
        return;
    if (read.stop < all.size()) throw std::runtime_error(StopsAt(read.stop, all.size()));
    throw std::runtime_error("the file ends before the end mark of its data: it is cut short");
}

namespace {

// Builds the document in memory from the calls JsonWriter takes, so that one description of the
// document serves both.
class JsonBuilder {
public:
    ordered_json Take() { return std::move(root_); }

    void BeginObject() { Open(ordered_json::object()); }
    void EndObject() { open_.pop_back(); }
    void BeginArray() { Open(ordered_json::array()); }
    void EndArray() { open_.pop_back(); }
    JsonBuilder& Key(std::string_view utf8) {
        key_ = utf8;
        return *this;
    }

    void Null() { Put(nullptr); }
    void Bool(bool value) { Put(value); }
    void Int(int64_t value) { Put(value); }
    void String(std::string_view utf8) { Put(std::string(utf8)); }
    void Text(std::string_view ansi) { Put(AnsiToUtf8(std::string(ansi))); }
    void Base64(const std::vector<uint8_t>& bytes) { Put(Base64Encode(std::string(bytes.begin(), bytes.end()))); }

private:
    ordered_json& Put(ordered_json value) {
        if (open_.empty()) return root_ = std::move(value);
        ordered_json& parent = *open_.back();
        if (parent.is_object()) return parent[key_] = std::move(value);
        parent.push_back(std::move(value));
        return parent.back();
    }
    // A container's parent is not changed while the container is open, so the pointer holds.
    void Open(ordered_json container) { open_.push_back(&Put(std::move(container))); }

    ordered_json root_;
    std::vector<ordered_json*> open_;  // the open containers, outermost first; inside root_
    std::string key_;                  // the key of the member that comes next
};

template <class Out>
void EmitPicture(Out& out, size_t cat, size_t cmd, const tbCommand& c, const PictureSaver& saver) {
    if (!c.HasPicture()) return out.Null();
    out.BeginObject();
    out.Key("Width").Int(c.bmap.Width());
    out.Key("Height").Int(c.bmap.Height());
    const std::string name = saver ? saver(cat, cmd, c) : std::string();
    if (!name.empty()) {
        out.Key("File").String(name);
    } else {
        out.Key("Data").Base64(c.bmap.BmpFile());
    }
    out.EndObject();
}

template <class Out>
void EmitCommand(Out& out, size_t cat, size_t cmd, const tbCommand& c, const PictureSaver& saver) {
    out.BeginObject();
    out.Key("Command").Text(c.Command);
    out.Key("Caption").Text(c.Caption);
    out.Key("Edit").Bool(c.Edit);
    out.Key("DDArrow").Bool(c.DDArrow);
    out.Key("DDSelect").Bool(c.DDSelect);
    out.Key("ShowCaption").Bool(c.ShowCaption);
    out.Key("ReadOnly").Bool(c.ReadOnly);
    out.Key("GroupName").Text(c.GroupName);
    out.Key("SubToolbar").Text(c.SubToolbar);
    out.Key("Toggle").Bool(c.Toggle);
    out.Key("EditWidth").Int(c.EditWidth);
    out.Key("Text").Text(c.Text);
    out.Key("Down").Bool(c.Down);
    out.Key("Hint").Text(c.Hint);
    out.Key("Shortcut").Int(c.Shortcut);
    out.Key("bmap");
    EmitPicture(out, cat, cmd, c, saver);
    out.EndObject();
}

template <class Out>
void EmitToolbarRecord(Out& out, const ToolbarRecord& t) {
    out.BeginObject();
    out.Key("Name").Text(t.Name);
    out.Key("Menu").Bool(t.Menu);
    out.Key("Visible").Bool(t.Visible);
    out.Key("Left").Int(t.Left);
    out.Key("Top").Int(t.Top);
    out.Key("HiddenMark").Bool(t.HiddenMark);
    out.Key("CaptionStyle").Int(t.CaptionStyle);
    out.Key("DockNo").Int(t.DockNo);
    out.Key("MainMenu").Bool(t.MainMenu);
    out.Key("Unclosable").Bool(t.Unclosable);
    out.Key("Groups").BeginArray();
    for (const auto& g : t.Groups) {
        out.BeginArray();
        for (const auto& caption : g) out.Text(caption);
        out.EndArray();
    }
    out.EndArray();
    out.EndObject();
}

template <class Out>
void EmitCommandData(Out& out, const CommandData& data, const PictureSaver& saver) {
    out.BeginObject();
    if (data.hasCatalogue) {
        out.Key("categories").BeginArray();
        for (size_t i = 0; i < data.categories.Count(); ++i) {
            const tbCategory& cat = data.categories[i];
            out.BeginObject();
            out.Key("Name").Text(cat.Name);
            out.Key("Hidden").Bool(cat.Hidden);
            out.Key("commands").BeginArray();
            for (size_t k = 0; k < cat.Count(); ++k) EmitCommand(out, i, k, cat[k], saver);
            out.EndArray();
            out.EndObject();
        }
        out.EndArray();
    }
    out.Key("toolbars").BeginArray();
    for (const ToolbarRecord& t : data.toolbars) EmitToolbarRecord(out, t);
    out.EndArray();
    out.EndObject();
}

template <class Out>
void EmitLayouts(Out& out, const tbToolbars& toolbars) {
    out.BeginObject();
    out.Key("toolbars").BeginArray();
    for (const auto& t : toolbars.Items) {
        out.BeginObject();
        out.Key("Name").Text(t->Name);
        const tbLayouts* layouts = t->Layouts.get();
        out.Key("HorzLength").Int(layouts ? layouts->HorzLength : 0);
        out.Key("VertLength").Int(layouts ? layouts->VertLength : 0);
        out.Key("ShortcutWidth").Int(layouts ? layouts->ShortcutWidth : 0);
        out.Key("candidates").BeginArray();
        if (layouts) {
            for (const auto& layout : layouts->Items) {
                out.BeginObject();
                out.Key("Width").Int(layout->Width);
                out.Key("Height").Int(layout->Height);
                out.Key("rows").BeginArray();
                for (const tbLayoutRow& row : layout->Rows()) {
                    out.BeginObject();
                    out.Key("Width").Int(row.Width);
                    out.Key("Height").Int(row.Height);
                    out.Key("commands").BeginArray();
                    for (const tbGroupSeg& seg : row.Segs)
                        for (int i = seg.Start; i <= seg.End; ++i) out.Text((*seg.Group)[static_cast<size_t>(i)]->Caption);
                    out.EndArray();
                    out.EndObject();
                }
                out.EndArray();
                out.EndObject();
            }
        }
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

std::string SafeStem(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c)) out += static_cast<char>(c);
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.substr(0, 40);
}

}  // namespace

std::string PictureFileName(size_t category, size_t command, const tbCommand& c) {
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "%02zu-%02zu", category, command);
    const std::string stem = SafeStem(c.Command.empty() ? c.Caption : c.Command);
    return std::string(prefix) + (stem.empty() ? "" : "-" + stem) + ".bmp";
}

ordered_json ToJson(const CommandData& data, const PictureSaver& saver) {
    JsonBuilder builder;
    EmitCommandData(builder, data, saver);
    return builder.Take();
}

void WriteJson(const TextSink& sink, const CommandData& data, const PictureSaver& saver) {
    JsonWriter writer(sink);
    EmitCommandData(writer, data, saver);
    writer.Finish();
}

ordered_json LayoutsToJson(const tbToolbars& toolbars) {
    JsonBuilder builder;
    EmitLayouts(builder, toolbars);
    return builder.Take();
}

void WriteLayoutsJson(const TextSink& sink, const tbToolbars& toolbars) {
    JsonWriter writer(sink);
    EmitLayouts(writer, toolbars);
    writer.Finish();
}

// --- JsonWriter ---

namespace {

// A byte of Windows-1252 text as it appears inside a JSON string: at most six characters
// ("\u001f") in a field of seven, copied whole so that the copy has a fixed size.
struct EscapedByte {
    char bytes[7];
    uint8_t size;
};
constexpr size_t kMaxEscapedSize = sizeof(EscapedByte::bytes);

// Made from AnsiToUtf8 and nlohmann's own escaping, one byte at a time: both work on single
// characters, so the text of a whole string is the concatenation of its bytes' entries.
const std::array<EscapedByte, 256>& EscapedBytes() {
    static const std::array<EscapedByte, 256> table = [] {
        std::array<EscapedByte, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::string quoted = ordered_json(AnsiToUtf8(std::string(1, static_cast<char>(b)))).dump();
            const std::string text = quoted.substr(1, quoted.size() - 2);
            t[b].size = static_cast<uint8_t>(text.size());
            std::memcpy(t[b].bytes, text.data(), text.size());
        }
        return t;
    }();
    return table;
}

// Bytes written as they are in both encodings: printable ASCII other than the quote and the
// backslash, and DEL (dump() leaves it unescaped).
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();
bool IsPlain(unsigned char c) { return kPlain[c]; }

}  // namespace

JsonWriter::JsonWriter(TextSink sink, size_t pieceSize) : sink_(std::move(sink)), buffer_(pieceSize > 0 ? pieceSize : 1) {}

void JsonWriter::Finish() { Flush(); }

JsonWriter& JsonWriter::Key(std::string_view utf8) {
    String(utf8);
    Append(": ", 2);
    afterKey_ = true;
    return *this;
}

void JsonWriter::Null() {
    BeforeValue();
    Append("null", 4);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    if (value) Append("true", 4);
    else Append("false", 5);
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    constexpr size_t kMaxDigits = 20;  // "-9223372036854775808"
    char* p = Room(kMaxDigits);
    used_ += static_cast<size_t>(std::to_chars(p, p + kMaxDigits, value).ptr - p);
}

void JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    for (unsigned char c : utf8) {
        if (!IsPlain(c)) {
            const std::string escaped = ordered_json(std::string(utf8)).dump();
            Append(escaped.data(), escaped.size());
            return;
        }
    }
    char* p = Room(utf8.size() + 2);
    *p++ = '"';
    std::memcpy(p, utf8.data(), utf8.size());
    p[utf8.size()] = '"';
    used_ += utf8.size() + 2;
}

void JsonWriter::Text(std::string_view ansi) {
    BeforeValue();
    const auto& escaped = EscapedBytes();
    char* const start = Room(ansi.size() * kMaxEscapedSize + 2);
    char* p = start;
    *p++ = '"';
    for (char c : ansi) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsPlain(byte)) {
            *p++ = c;
        } else {
            const EscapedByte& e = escaped[byte];
            std::memcpy(p, e.bytes, kMaxEscapedSize);
            p += e.size;
        }
    }
    *p++ = '"';
    used_ += static_cast<size_t>(p - start);
}

void JsonWriter::Base64(const std::vector<uint8_t>& bytes) {
    BeforeValue();
    const size_t size = Base64Size(bytes.size());
    char* p = Room(size + 2);
    *p++ = '"';
    EncodeBase64(bytes.data(), bytes.size(), p);
    p[size] = '"';
    used_ += size + 2;
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    Append(&bracket, 1);
    hasElements_.push_back(0);
}

void JsonWriter::Close(char bracket) {
    const bool hadElements = hasElements_.back();
    hasElements_.pop_back();
    const size_t indent = hadElements ? 2 * hasElements_.size() : 0;
    char* p = Room(indent + 2);
    if (hadElements) {
        *p++ = '\n';
        std::memset(p, ' ', indent);
        p += indent;
        ++used_;
    }
    *p = bracket;
    used_ += indent + 1;
}

void JsonWriter::NewElement() {
    const bool separate = hasElements_.back();
    hasElements_.back() = 1;
    const size_t indent = 2 * hasElements_.size();
    char* p = Room(indent + 2);
    if (separate) *p++ = ',';
    *p++ = '\n';
    std::memset(p, ' ', indent);
    used_ += (separate ? 2 : 1) + indent;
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
