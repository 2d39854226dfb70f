/*
 * Reads and writes command data, an optional catalogue followed by toolbar records, in binary
 * form, and describes it and the computed toolbar layouts as JSON. The binary readers share one
 * parser that reports where it stopped, and differ in how strictly they judge what follows. The
 * JSON documents are each described once, in templates that drive either an in-memory builder or a
 * streaming writer with the same calls. Whether a catalogue is present is not detected: the caller
 * sets hasCatalogue before reading, and it must match the bytes.
 */
#include "command_data.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "command_names.h"
#include "model/byte_stream.h"
#include "model/key_names.h"
#include "model/layout_engine.h"
#include "model/picture.h"
#include "model/stored_text.h"
#include "model/text/utf8.h"
#include "text_encoding.h"

namespace kestrel::tools {

using nlohmann::ordered_json;

// The toolbar records are read from wherever the catalogue ended, so the order of the two reads is
// part of the format. Exceptions pass through unchanged, and if the records fail, the catalogue
// already loaded stays in `data`.
void ReadCommandData(ByteStream& stream, CommandData& data) {
    if (data.hasCatalogue) {
        data.categories.NormalisePictures = false;
        data.categories.LoadFromFile(&stream);
    }
    data.toolbars = ReadToolbarRecordList(stream);
}

void WriteCommandData(ByteStream& stream, const CommandData& data) {
    // One collector serves both the catalogue and the toolbar records, so it can be written only
    // after both, behind the records' end.
    TextExtension texts;
    if (data.hasCatalogue) data.categories.SaveToFile(stream, texts);
    ToolbarRecordWriter writer(stream, texts);
    for (const auto& t : data.toolbars) writer.Write(t);
    writer.End();
    texts.Write(stream);
}

// Only the first character after an optional byte order mark and white space is looked at. EF BB
// BF 0A 7B skips to index 4, finds "{" and is Json. Empty or blank input, and JSON that starts
// with "[", count as Binary. The size is tested before each access, so a size of 0 reads nothing.
DataForm DetectDataForm(const uint8_t* bytes, size_t size) {
    size_t at = 0;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) at = 3;
    while (at < size && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
    return at < size && bytes[at] == '{' ? DataForm::Json : DataForm::Binary;
}

namespace {

// Where reading binary command data stopped: the toolbar records' start and the end of what was
// read.
struct ReadStop {
    // Without a catalogue nothing is read before the records, so this is the position the stream
    // started at.
    size_t toolbarsAt;
    size_t stop;
};

// Reads binary command data as ReadCommandData does; refuses bytes that are no such data at all
// (empty, JSON text) and names the byte where a failed read stopped.
// `bytes` and `size` are what `stream` holds.
ReadStop ReadStoredData(ByteStream& stream, const uint8_t* bytes, size_t size, CommandData& data) {
    // Tested ahead of the form, because empty input counts as Binary there and would go on to the
    // parser.
    if (size == 0) throw std::runtime_error("the file is empty");
    if (DetectDataForm(bytes, size) == DataForm::Json)
        throw std::runtime_error("the file holds JSON text, not binary command data (tbdata from-json compiles JSON into it)");
    if (data.hasCatalogue) {
        data.categories.NormalisePictures = false;
        try {
            data.categories.LoadFromFile(&stream);
        } catch (const PictureError& e) {
            // Handlers are tried in order, so an unreadable picture gets this message, which gives
            // no byte position, ahead of the general one.
            throw std::runtime_error(std::string("a command's picture cannot be read: ") + e.what());
        } catch (const std::exception& e) {
            throw std::runtime_error("the command catalogue is cut short or damaged near byte " +
                                     std::to_string(stream.Position()) + " (" + e.what() + ")");
        }
    }
    // Taken before the records are read, because ReadWholeCommandData examines the bytes from here
    // to the end once more.
    const size_t toolbarsAt = static_cast<size_t>(stream.Position());
    try {
        data.toolbars = ReadToolbarRecordList(stream);
    } catch (const std::exception& e) {
        // The position is asked for after the failure, so it tells how far reading got, which may
        // lie a little past the damage; hence "near".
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

// The lenient reader: bytes left over after the records are accepted, and only a read that
// consumed nothing is refused. If reading stops at byte 480 of 500, this succeeds, where
// ReadWholeCommandData goes on to judge the rest.
void ReadCommandDataBytes(const SharedBytes& bytes, CommandData& data) {
    SharedBytesStream stream(bytes);
    const ReadStop read = ReadStoredData(stream, bytes.data(), bytes.size(), data);
    if (read.stop == 0) throw std::runtime_error(StopsAt(0, bytes.size()));
}

// The vector is taken by value and moved on, so a caller that moves its bytes in pays for no copy
// here.
void ReadCommandDataFile(std::vector<uint8_t> bytes, CommandData& data) {
    ReadCommandDataBytes(SharedBytes(std::move(bytes)), data);
}

// The strict reader: everything from the first toolbar record to the end of the file must form a
// complete arrangement. `data` is filled before that is checked, so it holds what was read even
// when this throws.
void ReadWholeCommandData(std::vector<uint8_t> bytes, CommandData& data) {
    MemoryStream stream(std::move(bytes));
    const ReadStop read = ReadStoredData(stream, stream.Bytes().data(), stream.Bytes().size(), data);
    // The parameter was moved into the stream, so from here on the bytes are reached through the
    // stream only.
    const std::vector<uint8_t>& all = stream.Bytes();
    if (IsCompleteArrangement(std::vector<uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(read.toolbarsAt), all.end())))
        return;
    // Tells the two failures apart. A stop at 150 of 200 means that something there is no record;
    // a stop at 200 of 200 means that the data ran out before its end mark.
    if (read.stop < all.size()) throw std::runtime_error(StopsAt(read.stop, all.size()));
    throw std::runtime_error("the file ends before the end mark of its data: it is cut short");
}

namespace {

// The member names of the tool's documents.
namespace key {
// These strings are the document format: changing one changes the output of both the builder and
// the writer. They are case-sensitive, and the lower-case ones are meant literally.
constexpr JsonName Caption{"Caption"};
constexpr JsonName CaptionStyle{"CaptionStyle"};
constexpr JsonName Command{"Command"};
constexpr JsonName DDArrow{"DDArrow"};
constexpr JsonName DDSelect{"DDSelect"};
constexpr JsonName Data{"Data"};
constexpr JsonName DockNo{"DockNo"};
constexpr JsonName Down{"Down"};
constexpr JsonName Edit{"Edit"};
constexpr JsonName EditWidth{"EditWidth"};
constexpr JsonName File{"File"};
constexpr JsonName GroupName{"GroupName"};
constexpr JsonName Groups{"Groups"};
constexpr JsonName Height{"Height"};
constexpr JsonName Hidden{"Hidden"};
constexpr JsonName HiddenMark{"HiddenMark"};
constexpr JsonName Hint{"Hint"};
constexpr JsonName HorzLength{"HorzLength"};
constexpr JsonName LayoutHeight{"LayoutHeight"};
constexpr JsonName LayoutWidth{"LayoutWidth"};
constexpr JsonName Left{"Left"};
constexpr JsonName MainMenu{"MainMenu"};
constexpr JsonName Menu{"Menu"};
constexpr JsonName Name{"Name"};
constexpr JsonName ReadOnly{"ReadOnly"};
constexpr JsonName Shortcut{"Shortcut"};
constexpr JsonName ShortcutWidth{"ShortcutWidth"};
constexpr JsonName ShowCaption{"ShowCaption"};
constexpr JsonName SubToolbar{"SubToolbar"};
constexpr JsonName Text{"Text"};
constexpr JsonName Toggle{"Toggle"};
constexpr JsonName Top{"Top"};
constexpr JsonName Unchecked{"Unchecked"};
constexpr JsonName Unclosable{"Unclosable"};
constexpr JsonName VertLength{"VertLength"};
constexpr JsonName Visible{"Visible"};
constexpr JsonName Width{"Width"};
constexpr JsonName bmap{"bmap"};
constexpr JsonName candidates{"candidates"};
constexpr JsonName categories{"categories"};
constexpr JsonName commands{"commands"};
constexpr JsonName rows{"rows"};
constexpr JsonName toolbars{"toolbars"};
}  // namespace key

// Builds the document in memory from the calls JsonWriter takes, so that one description of the
// document serves both.
class JsonBuilder {
public:
    // Moves the document out, so it is to be called once, after the last container is closed.
    ordered_json Take() { return std::move(root_); }

    void BeginObject() { Open(ordered_json::object()); }
    void EndObject() { open_.pop_back(); }
    void BeginArray() { Open(ordered_json::array()); }
    void EndArray() { open_.pop_back(); }
    // Only remembers the name; the next value uses it. A container is stored under its key as soon
    // as it opens, so keys set inside it may overwrite this one.
    JsonBuilder& Key(const JsonName& name) {
        key_ = name.Name();
        return *this;
    }

    void Null() { Put(nullptr); }
    void Bool(bool value) { Put(value); }
    void Int(int64_t value) { Put(value); }
    void String(std::string_view utf8) { Put(std::string(utf8)); }
    // The same as String in this builder; both exist because the shared templates call both.
    void Text(std::string_view utf8) { Put(std::string(utf8)); }
    void Base64(const uint8_t* bytes, size_t size) { Put(Base64Encode(std::string(bytes, bytes + size))); }

private:
    // Stores a value where the document stands: as the root when nothing is open, under the
    // remembered key in an object, at the end of an array. Key "a" and then Int(1) inside an
    // object gives {"a":1}; a key repeated in one object keeps the last value. The returned
    // reference is to the stored value, which Open needs for its pointer.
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
    // The caller has already written the key, so a command without a picture must still produce a
    // value.
    if (!c.HasPicture()) return out.Null();
    out.BeginObject();
    out.Key(key::Width).Int(c.bmap.Width());
    out.Key(key::Height).Int(c.bmap.Height());
    // The saver may be absent, and it may return an empty name; in both cases the picture's bytes
    // go into the document itself.
    const std::string name = saver ? saver(cat, cmd, c) : std::string();
    if (!name.empty()) {
        out.Key(key::File).String(name);
    } else {
        size_t size = 0;
        // A statement of its own, because the call fills `size` and the order in which function
        // arguments are evaluated is not fixed.
        const uint8_t* file = c.bmap.BmpFileData(size);
        out.Key(key::Data).Base64(file, size);
    }
    out.EndObject();
}

// A shortcut as its text, "" for none, and as its number when it has no text.
template <class Out>
void EmitShortcut(Out& out, uint16_t shortcut) {
    char text[kMaxShortcutText];
    const size_t size = WriteShortcutText(shortcut, text);
    // Zero takes the text branch even when no text was made, so a command without a shortcut gives
    // "" and not the number 0.
    if (size > 0 || shortcut == 0) out.String(std::string_view(text, size));
    else out.Int(shortcut);
}

template <class Out>
void EmitCommand(Out& out, size_t cat, size_t cmd, const tbCommand& c, const PictureSaver& saver) {
    out.BeginObject();
    out.Key(key::Command).Text(c.Command);
    out.Key(key::Caption).Text(c.Caption);
    out.Key(key::Edit).Bool(c.Edit);
    out.Key(key::DDArrow).Bool(c.DDArrow);
    out.Key(key::DDSelect).Bool(c.DDSelect);
    out.Key(key::ShowCaption).Bool(c.ShowCaption);
    out.Key(key::ReadOnly).Bool(c.ReadOnly);
    out.Key(key::GroupName).Text(c.GroupName);
    out.Key(key::SubToolbar).Text(c.SubToolbar);
    out.Key(key::Toggle).Bool(c.Toggle);
    out.Key(key::EditWidth).Int(c.EditWidth);
    out.Key(key::Text).Text(c.Text);
    out.Key(key::Down).Bool(c.Down);
    out.Key(key::Hint).Text(c.Hint);
    // For the last two members the key is written here and the value by a helper, which must write
    // exactly one value on every path.
    out.Key(key::Shortcut);
    EmitShortcut(out, c.Shortcut);
    out.Key(key::bmap);
    EmitPicture(out, cat, cmd, c, saver);
    out.EndObject();
}

// `forms`: how each caption is written; none for an arrangement, whose captions are plain text.
template <class Out>
void EmitToolbarRecord(Out& out, const ToolbarRecord& t, const CaptionForms* forms) {
    out.BeginObject();
    out.Key(key::Name).Text(t.Name);
    out.Key(key::Menu).Bool(t.Menu);
    out.Key(key::Visible).Bool(t.Visible);
    out.Key(key::Left).Int(t.Left);
    out.Key(key::Top).Int(t.Top);
    out.Key(key::HiddenMark).Bool(t.HiddenMark);
    out.Key(key::CaptionStyle).Int(t.CaptionStyle);
    out.Key(key::DockNo).Int(t.DockNo);
    out.Key(key::MainMenu).Bool(t.MainMenu);
    out.Key(key::Unclosable).Bool(t.Unclosable);
    out.Key(key::LayoutWidth).Int(t.LayoutWidth);
    out.Key(key::LayoutHeight).Int(t.LayoutHeight);
    out.Key(key::Groups).BeginArray();
    for (const auto& g : t.Groups) {
        out.BeginArray();
        for (const auto& caption : g) {
            // A caption in Text form is a bare string, such as "Cut". The other forms are objects:
            // {"Caption":"Cut"}, with "Unchecked":true added for the Unchecked form only.
            const EntryForm form = forms ? forms->Of(caption) : EntryForm::Text;
            if (form == EntryForm::Text) {
                out.Text(caption);
                continue;
            }
            out.BeginObject();
            out.Key(key::Caption).Text(caption);
            if (form == EntryForm::Unchecked) out.Key(key::Unchecked).Bool(true);
            out.EndObject();
        }
        out.EndArray();
    }
    out.EndArray();
    out.EndObject();
}

template <class Out>
void EmitCommandData(Out& out, const CommandData& data, const PictureSaver& saver) {
    out.BeginObject();
    // How the toolbars' captions are written, learnt from each command while it is written.
    std::optional<CaptionForms> forms;
    // Needed only when there are both commands to learn from and toolbar captions to write;
    // otherwise the captions go out as plain text.
    if (data.hasCatalogue && !data.toolbars.empty()) forms.emplace(data.toolbars);
    if (data.hasCatalogue) {
        out.Key(key::categories).BeginArray();
        for (size_t i = 0; i < data.categories.Count(); ++i) {
            const tbCategory& cat = data.categories[i];
            out.BeginObject();
            out.Key(key::Name).Text(cat.Name);
            out.Key(key::Hidden).Bool(cat.Hidden);
            out.Key(key::commands).BeginArray();
            for (size_t k = 0; k < cat.Count(); ++k) {
                EmitCommand(out, i, k, cat[k], saver);
                // All commands must be noted before the first toolbar is written, which is why the
                // categories come first in the document.
                if (forms) forms->Note(i, cat[k].Command, cat[k].Caption);
            }
            out.EndArray();
            out.EndObject();
        }
        out.EndArray();
    }
    out.Key(key::toolbars).BeginArray();
    for (const ToolbarRecord& t : data.toolbars) EmitToolbarRecord(out, t, forms ? &*forms : nullptr);
    out.EndArray();
    out.EndObject();
}

// The captions of the commands of a candidate's rows, each written as it comes.
struct CaptionsOneByOne {
    // Ignores its argument; it is there so that EmitLayouts can construct either caption writer in
    // the same way.
    explicit CaptionsOneByOne(const tbGroups*) {}

    template <class Out>
    void Write(Out& out, const tbGroupSeg* segs, size_t count) {
        // End is inclusive: Start 2 and End 4 write three captions, and End below Start writes
        // none.
        for (const tbGroupSeg* seg = segs; seg != segs + count; ++seg)
            for (int i = seg->Start; i <= seg->End; ++i) out.Text((*seg->Group)[static_cast<size_t>(i)]->Caption);
    }
};

// The same for the streaming writer: every candidate holds the toolbar's commands over again, in
// order, so the captions of all its groups are made into one run once, and each row (its
// segments follow on from group to group) is copied from it in one piece.
class CaptionRuns {
public:
    // The run is not made here, since that takes the writer; the first lookup makes it. One object
    // therefore belongs to one toolbar and one writer, and the groups must not change while it is
    // in use.
    explicit CaptionRuns(const tbGroups* groups) : groups_(groups) {}

    // Joins neighbouring segments into the longest possible stretch of the run. With groups of 3
    // and 2 commands, the segments [0, 2] and [0, 1] lie at 0 to 2 and 3 to 4; the second starts
    // at last + 1, so one Texts call writes 0 to 4. A gap or a step back ends the stretch and
    // starts another.
    void Write(JsonWriter& out, const tbGroupSeg* segs, size_t count) {
        bool pending = false;  // commands [first, last] of the run, not written yet
        size_t first = 0, last = 0;
        for (size_t s = 0; s < count;) {
            // Segments that follow on in one group (often one command each) go together.
            const tbGroupSeg& start = segs[s];
            int end = start.End;
            for (++s; s < count && segs[s].Group == start.Group && segs[s].Start == end + 1; ++s) end = segs[s].End;
            size_t at = 0;
            if (!Find(out, start.Group, start.Start, end, at)) {
                // Not one of the toolbar's groups as they are now: the captions one by one.
                if (pending) out.Texts(run_, first, last);
                // What was pending has just gone out ahead of these captions, which keeps the
                // row's order; without the reset it would be written again.
                pending = false;
                const tbGroupSeg seg{start.Group, start.Start, end};
                CaptionsOneByOne(nullptr).Write(out, &seg, 1);
                continue;
            }
            if (pending && at == last + 1) {
                last = at + static_cast<size_t>(end - start.Start);
                continue;
            }
            if (pending) out.Texts(run_, first, last);
            pending = true;
            first = at;
            last = at + static_cast<size_t>(end - start.Start);
        }
        if (pending) out.Texts(run_, first, last);
    }

private:
    // Where command `from` of `group` lies in the run; false when the group is not one of the
    // toolbar's or [from, to] is not inside it.
    bool Find(JsonWriter& out, const tbGroup* group, int from, int to, size_t& at) {
        if (!made_) Make(out);
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        // The group is read here before it is looked up, so it must be a live object even if it is
        // not one of the toolbar's.
        if (from < 0 || to < from || static_cast<size_t>(to) >= group->Count()) return false;
        // Rows go through the groups in order: the search starts at the group found last.
        for (size_t k = 0, i = last_; k < starts_.size(); ++k, i = i + 1 < starts_.size() ? i + 1 : 0) {
            // `k` counts the tries while `i` wraps around: with four groups and last_ at 2 the
            // order is 2, 3, 0, 1, so each group is tried at most once.
            if (starts_[i].first != group) continue;
            last_ = i;
            at = starts_[i].second + static_cast<size_t>(from);
            return true;
        }
        return false;
    }
    void Make(JsonWriter& out) {
        // Set even when there are no groups; lookups then find nothing, and the captions are
        // written one by one.
        made_ = true;
        // Views into the commands' own captions, so those strings must stay unchanged until the
        // run is made.
        std::vector<std::string_view> captions;
        if (groups_) {
            for (const auto& group : *groups_) {
                // The number of captions gathered so far is where this group begins: groups of 3
                // and 2 commands start at 0 and 3, which puts the second group's command 1 at 4.
                starts_.emplace_back(group.get(), captions.size());
                for (const tbCommand* c : group->Items) captions.emplace_back(c->Caption);
            }
        }
        run_ = out.MakeTextRun(captions);
    }

    const tbGroups* groups_;  // the toolbar's; not owned
    bool made_ = false;
    JsonWriter::TextRun run_;
    std::vector<std::pair<const tbGroup*, size_t>> starts_;  // each group and where its commands begin in run_
    // Where the next search starts, an index into starts_. It affects speed only, since the search
    // goes through all groups if need be.
    size_t last_ = 0;
};

template <class Out>
struct CaptionsOf {
    using type = CaptionsOneByOne;
};
// Chosen at compile time: runs are made by JsonWriter, so any other output takes the captions one
// by one.
template <>
struct CaptionsOf<JsonWriter> {
    using type = CaptionRuns;
};

template <class Out>
void EmitLayouts(Out& out, const tbToolbars& toolbars) {
    out.BeginObject();
    out.Key(key::toolbars).BeginArray();
    for (const auto& t : toolbars.Items) {
        // Made once per toolbar, outside the loop over candidates, so that all candidates share
        // the same run.
        typename CaptionsOf<Out>::type captions(t->Groups.get());
        out.BeginObject();
        out.Key(key::Name).Text(t->Name);
        // A toolbar without layouts still gets every member, with zero lengths and an empty
        // candidate list.
        const tbLayouts* layouts = t->Layouts.get();
        out.Key(key::HorzLength).Int(layouts ? layouts->HorzLength : 0);
        out.Key(key::VertLength).Int(layouts ? layouts->VertLength : 0);
        out.Key(key::ShortcutWidth).Int(layouts ? layouts->ShortcutWidth : 0);
        out.Key(key::candidates).BeginArray();
        if (layouts) {
            for (const auto& layout : layouts->Items) {
                out.BeginObject();
                out.Key(key::Width).Int(layout->Width);
                out.Key(key::Height).Int(layout->Height);
                out.Key(key::rows).BeginArray();
                // Rows not filled yet are not kept: the candidates of a long toolbar hold its
                // commands many times over.
                layout->ForEachRow([&](const tbGroupSeg* segs, size_t count, int width, int height) {
                    out.BeginObject();
                    out.Key(key::Width).Int(width);
                    out.Key(key::Height).Int(height);
                    out.Key(key::commands).BeginArray();
                    captions.Write(out, segs, count);
                    out.EndArray();
                    out.EndObject();
                });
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

// Makes a file name part: letters and digits stay, each stretch of other characters becomes one
// "_", and none is left at the start. "&Save As..." gives "Save_As". Text without a letter or
// digit gives an empty stem. The loop variable is unsigned because isalnum is undefined for
// negative values.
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

// The two indexes keep names apart even when stems are equal. Category 3, command 12 with the text
// "FileSave" gives "03-12-FileSave.bmp", and with an empty stem "03-12.bmp". Indexes above 99
// simply take more digits, and the buffer has room for two 20-digit numbers.
std::string PictureFileName(size_t category, size_t command, const tbCommand& c) {
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "%02zu-%02zu", category, command);
    const std::string stem = SafeStem(c.Command.empty() ? c.Caption : c.Command);
    return std::string(prefix) + (stem.empty() ? "" : "-" + stem) + ".bmp";
}

// Holds the whole document in memory, inline pictures included; WriteJson sends the same
// description to a sink instead.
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

// Reports the layouts as they stand and computes none itself, so the caller has to lay out the
// toolbars first.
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

}  // namespace kestrel::tools
