/*
 * Turns a stream of three-letter tagged records into handler calls, and writes records of the same
 * layout back. ReadToolbarRecords runs the main loop and hands each run of groups to ReadGroups;
 * the handler decides what is kept, so one walk serves both to build a list of records and to
 * check and count an arrangement. SkipToolbarRecords steps over the same layout in raw bytes
 * without decoding it. A change to a record's size or tag therefore has to be made in the reader,
 * the skipper and ToolbarRecordWriter together.
 */
#include "model/toolbar_records.h"

#include <algorithm>

#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/stored_text.h"

namespace kestrel {
namespace {

// The run of "Grp" and "Cmd" records that holds a toolbar's groups.
void ReadGroups(ByteStream& stream, ToolbarRecordHandler& handler, FieldReader& texts) {
    // The stream stands at the "Grp" the main loop stepped back over, so the first pass reads that
    // tag again and opens the first group.
    std::string tag;
    while (ReadTag(stream, tag)) {
        if (IsTag(tag, "Grp")) {
            handler.OnGroup();
        } else if (IsTag(tag, "Cmd")) {
            handler.OnGroupCommand(texts.Read(RecordReader(stream, kToolbarCommandField).Text(kToolbarCommandField), kToolbarCommandField));
        } else {
            // The tag belongs to the main loop: stepping back its three bytes lets that loop read
            // it and report it through OnTag.
            stream.SeekBy(-3);
            break;
        }
    }
    handler.OnGroupsEnd();
}

}  // namespace

void ReadToolbarRecords(ByteStream& stream, ToolbarRecordHandler& handler) {
    FieldReader texts(TextSection::Toolbars, stream, {SkipToolbarRecords});
    std::string tag;
    bool ended = false;
    while (ReadTag(stream, tag)) {
        // Reported before the tag is judged, so "!!!" and unknown tags arrive too. A run of groups
        // gives one call, for its first "Grp", since ReadGroups consumes the rest.
        handler.OnTag(tag);
        RecordReader r(stream);
        if (IsTag(tag, "Tbr")) {
            std::string name = texts.Read(r.Text(kToolbarNameField), kToolbarNameField);
            bool menu = r.U8() == 1;
            bool visible = r.U8() == 1;
            handler.OnToolbar(name, menu, visible);
        } else if (IsTag(tag, "Tb2")) {
            // The field is taken as raw bytes because what follows the name's zero byte may carry
            // the layout. Without a zero byte the name is all 30 bytes, and `after` becomes 31,
            // which rules a layout out.
            uint8_t field[kToolbarNameField];
            r.Bytes(field, sizeof field);
            const uint8_t* end = std::find(field, field + sizeof field, uint8_t{0});
            const std::string name =
                texts.Read(std::string(reinterpret_cast<const char*>(field), static_cast<size_t>(end - field)), kToolbarNameField);
            int32_t left = r.I32();
            int32_t top = r.I32();
            bool hidden = r.U8() == 1;
            handler.OnTb2(name, left, top, hidden);
            // What follows the name's zero byte: a kept floating layout, or nothing of meaning.
            const size_t after = static_cast<size_t>(end - field) + 1;
            // With a 24-character name `after` is 25 and 25 + 5 just fits the 30 bytes; with 25
            // characters it would be 31, so the mark is not even looked at.
            if (after + kFloatingLayoutBytes <= sizeof field && field[after] == kFloatingLayoutMark) {
                const uint8_t* p = field + after + 1;
                // Low byte first: the bytes 0x2C 0x01 give 300.
                const auto width = static_cast<uint16_t>(p[0] | (p[1] << 8));
                const auto height = static_cast<uint16_t>(p[2] | (p[3] << 8));
                if (width && height) handler.OnFloatingLayout(width, height);
            }
        } else if (IsTag(tag, "CSt")) {
            handler.OnCaptionStyle(r.U8());
        } else if (IsTag(tag, "Dok")) {
            handler.OnDock(r.I32());
        } else if (IsTag(tag, "MMn")) {
            handler.OnMainMenu();
        } else if (IsTag(tag, "UNC")) {
            handler.OnUnclosable();
        } else if (IsTag(tag, "Grp")) {
            stream.SeekBy(-3);
            ReadGroups(stream, handler, texts);
        } else if (IsTag(tag, "!!!")) {
            ended = true;
            break;
        } else {
            // Leaves the stream at the foreign tag, so that the caller can go on reading there.
            stream.SeekBy(-3);
            break;
        }
    }
    // An extension is looked for only behind "!!!"; after any other ending the stream must stay
    // where the loop left it.
    if (ended) TextExtension::SkipAt(stream);
    handler.OnEnd();
}

size_t SkipToolbarRecords(const uint8_t* bytes, size_t size, size_t at) {
    bool inGroups = false;  // after "Grp" or a group's "Cmd": another "Cmd" belongs to the group
    // Testing `at <= size` first keeps the unsigned subtraction from wrapping round.
    while (at <= size && size - at >= 3) {
        const uint32_t tag = static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
                             (static_cast<uint32_t>(bytes[at + 2]) << 16);
        size_t record = 0;
        bool group = false;
        switch (tag) {
            // Sizes exclude the tag: "Tbr" has 30 name bytes and two flags, 32 in all; "Tb2" has
            // 30, two 32-bit numbers and a flag, 39.
            case TagCode("Tbr"): record = kToolbarNameField + 2; break;
            case TagCode("Tb2"): record = kToolbarNameField + 4 + 4 + 1; break;
            case TagCode("CSt"): record = 1; break;
            case TagCode("Dok"): record = 4; break;
            case TagCode("MMn"): case TagCode("UNC"): break;
            case TagCode("Grp"): group = true; break;
            case TagCode("Cmd"):
                // The main loop of the reader has no case for "Cmd" either, so one outside a run
                // of groups ends the records for both.
                if (!inGroups) return at;
                record = kToolbarCommandField;
                group = true;
                break;
            case TagCode("!!!"): return at + 3;
            default: return at;
        }
        at += 3;
        // Compared before advancing, so a record cut short gives npos and `at` never passes
        // `size`.
        if (size - at < record) return std::string::npos;
        at += record;
        inGroups = group;
    }
    // Fewer than three bytes are left and no "!!!" was met, even if the last record was whole.
    return std::string::npos;
}

// `extension_` refers to `own_`, and `texts_` is built on `extension_`; the members' declaration
// order makes each ready before the next needs it.
ToolbarRecordWriter::ToolbarRecordWriter(ByteStream& stream)
    : stream_(stream), extension_(own_), owned_(true), texts_(TextSection::Toolbars, extension_) {}

ToolbarRecordWriter::ToolbarRecordWriter(ByteStream& stream, TextExtension& texts)
    : stream_(stream), extension_(texts), owned_(false), texts_(TextSection::Toolbars, extension_) {}

void ToolbarRecordWriter::Write(const ToolbarRecord& t) {
    RecordWriter w(stream_);
    // The name passes through Field once for "Tbr" and again for "Tb2", matching the reader, which
    // makes a separate Read call for each of the two fields.
    const std::string name = texts_.Field(t.Name, kToolbarNameField);
    w.Tag("Tbr");
    w.Text(name, kToolbarNameField);
    w.Bool(t.Menu);
    w.Bool(t.Visible);
    w.Tag("Tb2");
    const std::string name2 = texts_.Field(t.Name, kToolbarNameField);
    if (t.LayoutWidth && t.LayoutHeight && name2.size() <= kLongestNameWithLayout) {
        w.Bytes(name2.data(), name2.size());
        w.U8(0);
        w.U8(kFloatingLayoutMark);
        w.U16(t.LayoutWidth);
        w.U16(t.LayoutHeight);
        // Fills the field to exactly 30 bytes so that Left follows where the reader expects it: a
        // 10-character name takes 14 zeros, a 24-character one none.
        w.Zeros(kToolbarNameField - name2.size() - 1 - kFloatingLayoutBytes);
    } else {
        w.Text(name2, kToolbarNameField);
    }
    w.I32(t.Left);
    w.I32(t.Top);
    w.Bool(t.HiddenMark);
    // Left out at 0, which is what a new ToolbarRecord holds, so reading back gives the same
    // value. "MMn" and "UNC" likewise say true by being present.
    if (t.DockNo != 0) {
        w.Tag("Dok");
        w.I32(t.DockNo);
    }
    w.Tag("CSt");
    w.U8(t.CaptionStyle);
    if (t.MainMenu) w.Tag("MMn");
    if (t.Unclosable) w.Tag("UNC");
    for (const auto& group : t.Groups) {
        // Written even for a group without captions, so empty groups survive a round trip.
        w.Tag("Grp");
        for (const auto& caption : group) {
            w.Tag("Cmd");
            w.Text(texts_.Field(caption, kToolbarCommandField), kToolbarCommandField);
        }
    }
}

void ToolbarRecordWriter::EndMark() { RecordWriter(stream_).Tag("!!!"); }

// The mark has to come first, because the reader skips an extension only right behind "!!!". A
// caller's own extension is left for the caller to write.
void ToolbarRecordWriter::End() {
    EndMark();
    if (owned_) own_.Write(stream_);
}

namespace {

// Each "Tbr" starts a new record and the records after it fill in the latest one. Those that come
// before the first "Tbr" are dropped, as Current then gives null.
class RecordListBuilder final : public ToolbarRecordHandler {
public:
    std::vector<ToolbarRecord> records;

    void OnTag(const std::string&) override {}
    void OnToolbar(const std::string& name, bool menu, bool visible) override {
        records.emplace_back();
        records.back().Name = name;
        records.back().Menu = menu;
        records.back().Visible = visible;
    }
    void OnTb2(const std::string& name, int32_t left, int32_t top, bool hiddenMark) override {
        if (ToolbarRecord* t = Current()) {
            // Replaces the name from "Tbr", so when both records are present the later "Tb2"
            // decides.
            t->Name = name;
            t->Left = left;
            t->Top = top;
            t->HiddenMark = hiddenMark;
        }
    }
    void OnFloatingLayout(uint16_t width, uint16_t height) override {
        if (ToolbarRecord* t = Current()) {
            t->LayoutWidth = width;
            t->LayoutHeight = height;
        }
    }
    void OnCaptionStyle(uint8_t style) override {
        if (ToolbarRecord* t = Current()) t->CaptionStyle = style;
    }
    void OnDock(int32_t number) override {
        if (ToolbarRecord* t = Current()) t->DockNo = number;
    }
    void OnMainMenu() override {
        if (ToolbarRecord* t = Current()) t->MainMenu = true;
    }
    void OnUnclosable() override {
        if (ToolbarRecord* t = Current()) t->Unclosable = true;
    }
    void OnGroup() override {
        if (ToolbarRecord* t = Current()) t->Groups.emplace_back();
    }
    void OnGroupCommand(const std::string& caption) override {
        ToolbarRecord* t = Current();
        if (t && !t->Groups.empty()) t->Groups.back().push_back(caption);
    }
    void OnGroupsEnd() override {}
    void OnEnd() override {}

private:
    // The pointer holds only until the next OnToolbar, which may move the vector's elements.
    ToolbarRecord* Current() { return records.empty() ? nullptr : &records.back(); }
};

}  // namespace

std::vector<ToolbarRecord> ReadToolbarRecordList(ByteStream& stream) {
    RecordListBuilder builder;
    ReadToolbarRecords(stream, builder);
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return.
    return std::move(builder.records);
}

namespace {

// Notes whether the last tag of the main loop was the end tag, and counts toolbars and entries.
class EndSeen final : public ToolbarRecordHandler {
public:
    bool end = false;
    size_t toolbars = 0, entries = 0;

    // Overwritten at each tag, so it stays true only if "!!!" was the last one read.
    void OnTag(const std::string& tag) override { end = IsTag(tag, "!!!"); }
    void OnToolbar(const std::string&, bool, bool) override { ++toolbars; }
    void OnTb2(const std::string&, int32_t, int32_t, bool) override {}
    void OnCaptionStyle(uint8_t) override {}
    void OnDock(int32_t) override {}
    void OnMainMenu() override {}
    void OnUnclosable() override {}
    // Groups and commands share one count: two groups with three commands between them make five
    // entries.
    void OnGroup() override { ++entries; }
    void OnGroupCommand(const std::string&) override { ++entries; }
    void OnGroupsEnd() override {}
    void OnEnd() override {}
};

// Walks the whole stream; true when it is complete.
bool WalkArrangement(const std::vector<uint8_t>& bytes, EndSeen& handler) {
    MemoryStream stream(bytes);
    ReadToolbarRecords(stream, handler);
    // The end tag alone is not enough: bytes left over behind it, or behind the extension, make
    // the arrangement incomplete.
    return handler.end && stream.Position() == stream.Size();
}

}  // namespace

bool IsCompleteArrangement(const std::vector<uint8_t>& bytes) {
    EndSeen handler;
    return WalkArrangement(bytes, handler);
}

bool IsLoadableArrangement(const std::vector<uint8_t>& bytes) {
    // Checked before the walk, so an oversized buffer is not parsed at all. The limit works out at
    // 10000 * 94 + 100000 * 33 + 3 = 4240003 bytes.
    if (bytes.size() > kLongestArrangement) return false;
    EndSeen handler;
    return WalkArrangement(bytes, handler) && handler.toolbars <= kMostArrangedToolbars &&
           handler.entries <= kMostArrangedEntries;
}

std::vector<uint8_t> ReadArrangementFile(const std::string& fileName) {
    // The one extra byte tells a file that is too long from one of exactly the greatest length.
    // The emptied result then fails both arrangement checks, since no end tag is found in it.
    std::vector<uint8_t> bytes = ReadWholeFile(fileName, kLongestArrangement + 1);
    if (bytes.size() > kLongestArrangement) bytes.clear();
    return bytes;
}

}  // namespace kestrel
