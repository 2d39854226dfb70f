#include "model/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "model/block_pool.h"
#include "model/byte_stream.h"
#include "model/diagnostics.h"
#include "model/stored_text.h"
#include "model/toolbar_records.h"

namespace kestrel {

int tbCommand::Width(TextMeasurer& canvas, bool inMenu, bool docked) const {
    const Scale px = canvas.Lengths();
    int width = 0;
    try {
        if (Edit) {
            width = px(EditWidth + 5);
        } else if (HasPicture()) {
            width = px(inMenu ? 19 : 22);
        } else {
            width = (inMenu && !docked) ? px(19) : 0;
        }
    } catch (...) {
        ShowMessage("Error getting button width");
        width = 0;
    }
    try {
        if (ShowCaption || (inMenu && !docked)) {
            width += px(Edit ? 3 : 4);
            try {
                width += CaptionTextWidth(canvas, Caption);
            } catch (...) {
                ShowMessage("Error getting text width");
            }
        }
    } catch (...) {
        ShowMessage("Error getting caption width");
    }
    if (DDArrow) width += px(11);
    return width;
}

void* tbCommand::operator new(size_t size) {
    // A derived class of another size does not fit the pool's blocks and uses the global heap.
    // operator delete makes the same test, so that memory goes back to where it came from.
    if (size != sizeof(tbCommand)) return ::operator new(size);
    return PoolAllocator<tbCommand>().allocate(1);
}

void tbCommand::operator delete(void* command, size_t size) noexcept {
    if (size != sizeof(tbCommand)) {
        ::operator delete(command);
        return;
    }
    PoolAllocator<tbCommand>().deallocate(static_cast<tbCommand*>(command), 1);
}

tbCommand& tbCategory::Add() {
    Commands.push_back(std::make_unique<tbCommand>());
    // The back pointer holds as long as the category stays at its address, so a category must not
    // be copied or moved once it has commands.
    Commands.back()->Category = this;
    return *Commands.back();
}

tbCategory& tbCategories::Add(const std::string& name) {
    Items.push_back(std::make_unique<tbCategory>());
    Items.back()->Name = name;
    return *Items.back();
}

// Compares names exactly, case included. Add does not refuse a name already present, and of two
// equal names the earlier category is found.
tbCategory* tbCategories::Find(const std::string& name) const {
    for (const auto& c : Items)
        if (c->Name == name) return c.get();
    return nullptr;
}

namespace {

// The sizes of the records whose fields are read in one go.
constexpr size_t kCommandRecord = 3 + 2 + 2 * kCommandTextField + 4;  // "Cmd": flags, width, texts, spare
// Comes to 3 + 32 + 64 = 99 bytes, and "Cmd" to 3 + 2 + 64 + 4 = 73. Each sum must match the reads
// made in its branch of Record.
constexpr size_t kCommand2Record = 3 + kCommandTextField + kEditTextField;  // "Cm2": flags, group, text

// Where the catalogue reader takes its records from: the stream itself, record by record.
class StreamRecords {
public:
    explicit StreamRecords(ByteStream& stream) : stream_(stream) {}

    bool Tag(uint32_t& code) { return ReadTagCode(stream_, code); }
    RecordReader Record(size_t size) { return RecordReader(stream_, size); }
    void Skip(size_t count) { RecordReader(stream_).Skip(count); }
    void Picture(TBm& picture) { picture.ReadData(stream_); }
    void BackToTag() { stream_.SeekBy(-3); }

private:
    ByteStream& stream_;
};

// The same from the bytes of a stream that holds them in memory, from its position on, without a
// call to the stream for each record; the stream is brought to where reading stopped, as reading
// from it would have left it, and reads the pictures itself.
class InPlaceRecords {
public:
    InPlaceRecords(ByteStream& stream, const uint8_t* bytes, size_t size)
        : stream_(stream), start_(stream.Position()), bytes_(bytes), at_(bytes), end_(bytes + size) {}
    ~InPlaceRecords() { stream_.Seek(Position()); }
    InPlaceRecords(const InPlaceRecords&) = delete;
    InPlaceRecords& operator=(const InPlaceRecords&) = delete;

    bool Tag(uint32_t& code) {
        if (end_ - at_ < 3) {
            at_ = end_;  // what is left of a tag is read, as from the stream
            return false;
        }
        code = static_cast<uint32_t>(at_[0]) | (static_cast<uint32_t>(at_[1]) << 8) | (static_cast<uint32_t>(at_[2]) << 16);
        at_ += 3;
        return true;
    }
    RecordReader Record(size_t size) {
        const uint8_t* record = at_;
        at_ += std::min(size, static_cast<size_t>(end_ - at_));
        return RecordReader(record, static_cast<size_t>(at_ - record));
    }
    void Skip(size_t count) { at_ += std::min(count, static_cast<size_t>(end_ - at_)); }
    void Picture(TBm& picture) {
        stream_.Seek(Position());
        try {
            picture.ReadData(stream_);
        } catch (...) {
            at_ = bytes_ + (stream_.Position() - start_);
            throw;
        }
        at_ = bytes_ + (stream_.Position() - start_);
    }
    void BackToTag() { at_ -= 3; }

private:
    uint64_t Position() const { return start_ + static_cast<uint64_t>(at_ - bytes_); }

    ByteStream& stream_;
    const uint64_t start_;  // the stream's position at bytes_
    const uint8_t* const bytes_;
    const uint8_t* at_;
    const uint8_t* const end_;
};

// Reading state of one LoadFromFile. The category being read is appended when the next one starts
// or reading ends; a command record before any "Cmd", or a "Cmd" before any "Cat", has nothing to
// apply to and is skipped.
struct CatalogueReader {
    std::vector<std::unique_ptr<tbCategory>>& items;
    const SystemColours& colours;
    bool normalise;
    FieldReader texts;
    std::unique_ptr<tbCategory> current;
    tbCommand* command = nullptr;
    bool ended = false;  // "!!!" read

    void Finish() {
        // Moving from current leaves it null, so a second call adds nothing.
        if (current) items.push_back(std::move(current));
    }

    void Run(ByteStream& stream) {
        const uint64_t left = stream.Remaining();
        const uint64_t start = stream.Position();
        if (const uint8_t* bytes = left > 0 && left <= SIZE_MAX ? stream.ReadInPlace(static_cast<size_t>(left)) : nullptr) {
            stream.Seek(start);
            InPlaceRecords records(stream, bytes, static_cast<size_t>(left));
            Run(records);
        } else {
            StreamRecords records(stream);
            Run(records);
        }
    }

    template <class Records>
    void Run(Records& records) {
        uint32_t tag;
        while (records.Tag(tag)) {
            if (!Record(records, tag)) break;
        }
    }

    // Applies one record; false when reading ends here.
    template <class Records>
    [[gnu::always_inline]] inline bool Record(Records& records, uint32_t tag) {
        switch (tag) {
            case TagCode("Cat"): {
                std::string name = texts.Read(records.Record(kCategoryNameField).Text(kCategoryNameField), kCategoryNameField);
                Finish();
                current = std::make_unique<tbCategory>();
                current->Name = std::move(name);
                break;
            }
            case TagCode("CHd"):
                if (current) current->Hidden = true;
                break;
            case TagCode("Cmd"): {
                RecordReader r = records.Record(kCommandRecord);
                const bool edit = r.U8() != 0;
                const bool ddArrow = r.U8() != 0;
                const bool showCaption = r.U8() != 0;
                const int editWidth = r.U16();
                std::string id = texts.Read(r.Text(kCommandTextField), kCommandTextField);
                std::string caption = texts.Read(r.Text(kCommandTextField), kCommandTextField);
                r.Skip(4);
                if (!current) return true;
                tbCommand& c = current->Add();
                c.Edit = edit;
                c.DDArrow = ddArrow;
                c.ShowCaption = showCaption;
                c.EditWidth = editWidth;
                c.Command = std::move(id);
                c.Caption = std::move(caption);
                command = &c;
                break;
            }
            case TagCode("Bmp"): {
                records.Skip(4);
                TBm picture;
                records.Picture(picture);
                if (command) command->bmap = normalise ? NormalisePicture(std::move(picture), colours) : std::move(picture);
                break;
            }
            case TagCode("Cm2"): {
                RecordReader r = records.Record(kCommand2Record);
                const bool toggle = r.U8() == 1;
                const bool ddSelect = r.U8() == 1;
                const bool down = r.U8() == 1;
                std::string group = texts.Read(r.Text(kCommandTextField), kCommandTextField);
                std::string text = texts.Read(r.Text(kEditTextField), kEditTextField);
                if (command) {
                    command->Toggle = toggle;
                    command->DDSelect = ddSelect;
                    command->Down = down;
                    command->GroupName = std::move(group);
                    command->Text = std::move(text);
                }
                break;
            }
            case TagCode("Cm3"): {
                std::string sub = texts.Read(records.Record(kCommandTextField).Text(kCommandTextField), kCommandTextField);
                if (command) command->SubToolbar = std::move(sub);
                break;
            }
            case TagCode("Hnt"): {
                std::string hint = texts.Read(records.Record(kCommandTextField).Text(kCommandTextField), kCommandTextField);
                if (command) command->Hint = std::move(hint);
                break;
            }
            case TagCode("Hky"): {
                const uint16_t key = records.Record(2).U16();
                if (command) command->Shortcut = key;
                break;
            }
            case TagCode("R/O"):
                if (command) command->ReadOnly = true;
                break;
            case TagCode("!!!"):
                ended = true;
                return false;
            default:
                records.BackToTag();  // another reader's tag: leave the stream at it
                return false;
        }
        return true;
    }
};

}  // namespace

void tbCategories::LoadFromFile(ByteStream* stream) {
    if (!stream) return;
    static const ClassicColours kClassic;
    // The text extension of command data follows its toolbar records; a catalogue written alone
    // has it right after its own end mark.
    CatalogueReader reader{Items, Colours ? *Colours : kClassic, NormalisePictures,
                           FieldReader(TextSection::Catalogue, *stream, {SkipCatalogueRecords, SkipToolbarRecords}), nullptr, nullptr, false};
    try {
        reader.Run(*stream);
    } catch (...) {
        reader.Finish();  // what was read before the failure stays in the list
        throw;
    }
    reader.Finish();
    if (reader.ended) TextExtension::SkipAt(*stream);
}

void tbCategories::SaveToFile(ByteStream& stream) const {
    TextExtension texts;
    SaveToFile(stream, texts);
    texts.Write(stream);
}

void tbCategories::SaveToFile(ByteStream& stream, TextExtension& extension) const {
    RecordWriter w(stream);
    FieldWriter texts(TextSection::Catalogue, extension);
    for (const auto& cat : Items) {
        w.Tag("Cat");
        w.Text(texts.Field(cat->Name, kCategoryNameField), kCategoryNameField);
        for (const auto& c : cat->Commands) {
            w.Tag("Cmd");
            w.Bool(c->Edit);
            w.Bool(c->DDArrow);
            w.Bool(c->ShowCaption);
            w.U16(static_cast<uint16_t>(std::clamp(c->EditWidth, 0, 0xFFFF)));
            w.Text(texts.Field(c->Command, kCommandTextField), kCommandTextField);
            w.Text(texts.Field(c->Caption, kCommandTextField), kCommandTextField);
            w.Zeros(4);
            if (c->HasPicture()) {
                w.Tag("Bmp");
                w.Zeros(4);
                c->bmap.WriteData(stream);
            }
            w.Tag("Cm2");
            w.Bool(c->Toggle);
            w.Bool(c->DDSelect);
            w.Bool(c->Down);
            w.Text(texts.Field(c->GroupName, kCommandTextField), kCommandTextField);
            w.Text(texts.Field(c->Text, kEditTextField), kEditTextField);
            w.Tag("Cm3");
            w.Text(texts.Field(c->SubToolbar, kCommandTextField), kCommandTextField);
            w.Tag("Hnt");
            w.Text(texts.Field(c->Hint, kCommandTextField), kCommandTextField);
            w.Tag("Hky");
            w.U16(c->Shortcut);
            if (c->ReadOnly) w.Tag("R/O");
        }
        if (cat->Hidden) w.Tag("CHd");
    }
    w.Tag("!!!");
}

size_t SkipCatalogueRecords(const uint8_t* bytes, size_t size, size_t at) {
    const auto has = [&](size_t count) { return at <= size && size - at >= count; };
    while (has(3)) {
        const uint32_t tag = static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
                             (static_cast<uint32_t>(bytes[at + 2]) << 16);
        at += 3;
        size_t record = 0;
        switch (tag) {
            case TagCode("Cat"): record = kCategoryNameField; break;
            case TagCode("CHd"): case TagCode("R/O"): break;
            case TagCode("Cmd"): record = kCommandRecord; break;
            case TagCode("Cm2"): record = kCommand2Record; break;
            case TagCode("Cm3"): case TagCode("Hnt"): record = kCommandTextField; break;
            case TagCode("Hky"): record = 2; break;
            case TagCode("Bmp"): {
                if (!has(8)) return std::string::npos;
                const uint32_t count = static_cast<uint32_t>(bytes[at + 4]) | (static_cast<uint32_t>(bytes[at + 5]) << 8) |
                                       (static_cast<uint32_t>(bytes[at + 6]) << 16) | (static_cast<uint32_t>(bytes[at + 7]) << 24);
                at += 8;
                if (!has(count)) return std::string::npos;
                at += count;
                continue;
            }
            case TagCode("!!!"): return at;
            default: return at - 3;
        }
        if (!has(record)) return std::string::npos;
        at += record;
    }
    return std::string::npos;
}

void tbCategories::ReadData(ByteStream& stream) {
    WriteTrace("Cats.ReadData in");
    // When loading raises, the second trace line is not written.
    LoadFromFile(&stream);
    WriteTrace("Cats.ReadData out");
}

}  // namespace kestrel
