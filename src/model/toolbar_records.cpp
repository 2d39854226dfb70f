#include "model/toolbar_records.h"

#include <algorithm>

#include "model/byte_stream.h"
#include "model/file_io.h"

namespace kestrel {
namespace {

// The run of "Grp" and "Cmd" records that holds a toolbar's groups.
void ReadGroups(ByteStream& stream, ToolbarRecordHandler& handler) {
    std::string tag;
    while (ReadTag(stream, tag)) {
        if (IsTag(tag, "Grp")) {
            handler.OnGroup();
        } else if (IsTag(tag, "Cmd")) {
            handler.OnGroupCommand(RecordReader(stream, kToolbarCommandField).Text(kToolbarCommandField));
        } else {
            stream.SeekBy(-3);
            break;
        }
    }
    handler.OnGroupsEnd();
}

}  // namespace

void ReadToolbarRecords(ByteStream& stream, ToolbarRecordHandler& handler) {
    std::string tag;
    while (ReadTag(stream, tag)) {
        handler.OnTag(tag);
        RecordReader r(stream);
        if (IsTag(tag, "Tbr")) {
            std::string name = r.Text(kToolbarNameField);
            bool menu = r.U8() == 1;
            bool visible = r.U8() == 1;
            handler.OnToolbar(name, menu, visible);
        } else if (IsTag(tag, "Tb2")) {
            uint8_t field[kToolbarNameField];
            r.Bytes(field, sizeof field);
            const uint8_t* end = std::find(field, field + sizeof field, uint8_t{0});
            const std::string name(reinterpret_cast<const char*>(field), static_cast<size_t>(end - field));
            int32_t left = r.I32();
            int32_t top = r.I32();
            bool hidden = r.U8() == 1;
            handler.OnTb2(name, left, top, hidden);
            // What follows the name's zero byte: a kept floating layout, or nothing of meaning.
            const size_t after = static_cast<size_t>(end - field) + 1;
            if (after + kFloatingLayoutBytes <= sizeof field && field[after] == kFloatingLayoutMark) {
                const uint8_t* p = field + after + 1;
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
            ReadGroups(stream, handler);
        } else if (IsTag(tag, "!!!")) {
            break;
        } else {
            stream.SeekBy(-3);
            break;
        }
    }
    handler.OnEnd();
}

void WriteToolbarRecord(ByteStream& stream, const ToolbarRecord& t) {
    RecordWriter w(stream);
    w.Tag("Tbr");
    w.Text(t.Name, kToolbarNameField);
    w.Bool(t.Menu);
    w.Bool(t.Visible);
    w.Tag("Tb2");
    if (t.LayoutWidth && t.LayoutHeight && t.Name.size() <= kLongestNameWithLayout) {
        w.Bytes(t.Name.data(), t.Name.size());
        w.U8(0);
        w.U8(kFloatingLayoutMark);
        w.U16(t.LayoutWidth);
        w.U16(t.LayoutHeight);
        w.Zeros(kToolbarNameField - t.Name.size() - 1 - kFloatingLayoutBytes);
    } else {
        w.Text(t.Name, kToolbarNameField);
    }
    w.I32(t.Left);
    w.I32(t.Top);
    w.Bool(t.HiddenMark);
    if (t.DockNo != 0) {
        w.Tag("Dok");
        w.I32(t.DockNo);
    }
    w.Tag("CSt");
    w.U8(t.CaptionStyle);
    if (t.MainMenu) w.Tag("MMn");
    if (t.Unclosable) w.Tag("UNC");
    for (const auto& group : t.Groups) {
        w.Tag("Grp");
        for (const auto& caption : group) {
            w.Tag("Cmd");
            w.Text(caption, kToolbarCommandField);
        }
    }
}

void WriteToolbarsEnd(ByteStream& stream) { RecordWriter(stream).Tag("!!!"); }

namespace {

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
    ToolbarRecord* Current() { return records.empty() ? nullptr : &records.back(); }
};

}  // namespace

std::vector<ToolbarRecord> ReadToolbarRecordList(ByteStream& stream) {
    RecordListBuilder builder;
    ReadToolbarRecords(stream, builder);
    return std::move(builder.records);
}

namespace {

// Notes whether the last tag of the main loop was the end tag, and counts toolbars and entries.
class EndSeen final : public ToolbarRecordHandler {
public:
    bool end = false;
    size_t toolbars = 0, entries = 0;

    void OnTag(const std::string& tag) override { end = IsTag(tag, "!!!"); }
    void OnToolbar(const std::string&, bool, bool) override { ++toolbars; }
    void OnTb2(const std::string&, int32_t, int32_t, bool) override {}
    void OnCaptionStyle(uint8_t) override {}
    void OnDock(int32_t) override {}
    void OnMainMenu() override {}
    void OnUnclosable() override {}
    void OnGroup() override { ++entries; }
    void OnGroupCommand(const std::string&) override { ++entries; }
    void OnGroupsEnd() override {}
    void OnEnd() override {}
};

// Walks the whole stream; true when it is complete.
bool WalkArrangement(const std::vector<uint8_t>& bytes, EndSeen& handler) {
    MemoryStream stream(bytes);
    ReadToolbarRecords(stream, handler);
    return handler.end && stream.Position() == stream.Size();
}

}  // namespace

bool IsCompleteArrangement(const std::vector<uint8_t>& bytes) {
    EndSeen handler;
    return WalkArrangement(bytes, handler);
}

bool IsLoadableArrangement(const std::vector<uint8_t>& bytes) {
    if (bytes.size() > kLongestArrangement) return false;
    EndSeen handler;
    return WalkArrangement(bytes, handler) && handler.toolbars <= kMostArrangedToolbars &&
           handler.entries <= kMostArrangedEntries;
}

std::vector<uint8_t> ReadArrangementFile(const std::string& fileName) {
    std::vector<uint8_t> bytes = ReadWholeFile(fileName, kLongestArrangement + 1);
    if (bytes.size() > kLongestArrangement) bytes.clear();
    return bytes;
}

}  // namespace kestrel
