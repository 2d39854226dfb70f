// Byte streams with a position: the one reader and writer of every stored format works on these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrel {

// Raised where the platform's streams raise: a whole-buffer read that comes up short, a write
// that fails, a file that cannot be opened.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read-only run of bytes that keeps its storage alive: a slice of a memory stream's buffer, or
// bytes of its own. Copies share the bytes.
class SharedBytes {
public:
    SharedBytes() = default;
    explicit SharedBytes(std::vector<uint8_t> bytes);
    // `data` lies inside what `owner` keeps alive.
    SharedBytes(const std::shared_ptr<const void>& owner, const uint8_t* data, size_t size)
        : data_(owner, data), size_(size) {}
    // The part [offset, offset + count) of these bytes, sharing them; the caller keeps it inside.
    SharedBytes Slice(size_t offset, size_t count) const {
        SharedBytes part;
        part.data_ = std::shared_ptr<const uint8_t>(data_, data_.get() + offset);
        part.size_ = count;
        return part;
    }

    const uint8_t* data() const { return data_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size_; }

private:
    std::shared_ptr<const uint8_t> data_;
    size_t size_ = 0;
};

class ByteStream {
public:
    virtual ~ByteStream() = default;

    // Reads up to `count` bytes; returns how many arrived (fewer at the end of the stream).
    virtual size_t Read(void* buffer, size_t count) = 0;
    // Writes all `count` bytes or raises StreamError.
    virtual void Write(const void* buffer, size_t count) = 0;
    virtual uint64_t Position() const = 0;
    virtual void Seek(uint64_t position) = 0;
    virtual uint64_t Size() const = 0;

    uint64_t Remaining() const { return Size() - Position(); }
    // Reads exactly `count` bytes or raises StreamError ("Stream read error"), reading nothing.
    void ReadExact(void* buffer, size_t count);
    void SeekBy(int64_t offset) { Seek(static_cast<uint64_t>(static_cast<int64_t>(Position()) + offset)); }
    // Reads exactly `count` bytes like ReadExact and hands them out to keep: a stream that holds
    // its bytes in memory hands out a slice of them instead of a copy.
    virtual SharedBytes ReadShared(size_t count);
    // A stream that holds its bytes in memory, with at least `count` of them left, reads them
    // where they lie: it returns where they begin and moves past them. What it returns stays good
    // until the stream is written to or destroyed. Any other stream reads nothing and returns null.
    virtual const uint8_t* ReadInPlace(size_t /*count*/) { return nullptr; }
};

// A stream over bytes held in memory; it owns them. Slices it hands out share its buffer; a write
// while any slice lives goes to a copy of the buffer, so what was handed out never changes.
class MemoryStream final : public ByteStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes)
        : bytes_(std::make_shared<std::vector<uint8_t>>(std::move(bytes))) {}
    MemoryStream(const void* data, size_t size)
        : MemoryStream(std::vector<uint8_t>(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size)) {}

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t Position() const override { return position_; }
    void Seek(uint64_t position) override;
    uint64_t Size() const override { return Bytes().size(); }
    SharedBytes ReadShared(size_t count) override;
    const uint8_t* ReadInPlace(size_t count) override;

    const std::vector<uint8_t>& Bytes() const;

private:
    std::shared_ptr<std::vector<uint8_t>> bytes_;  // none while empty (and once moved from)
    size_t position_ = 0;
};

// A read-only stream over bytes held in memory by someone else, such as a whole file read in one
// go: slices it hands out share the bytes. A write raises StreamError.
class SharedBytesStream final : public ByteStream {
public:
    explicit SharedBytesStream(SharedBytes bytes) : bytes_(std::move(bytes)) {}

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t Position() const override { return position_; }
    void Seek(uint64_t position) override;
    uint64_t Size() const override { return bytes_.size(); }
    SharedBytes ReadShared(size_t count) override;
    const uint8_t* ReadInPlace(size_t count) override;

private:
    SharedBytes bytes_;
    size_t position_ = 0;
};

// Fixed-width record fields. Reading never raises: bytes that do not arrive read as zero, which is
// how a record cut short by the end of the stream is taken.
class RecordReader {
public:
    explicit RecordReader(ByteStream& stream) : stream_(&stream) {}
    // For a record of `size` bytes whose fields are read in order: the record is read in one go
    // (where the stream holds it in memory, it is read where it lies) and the fields are taken
    // from what arrived. The stream ends up where reading field by field would leave it, and must
    // not be written to while the fields are read.
    RecordReader(ByteStream& stream, size_t size);
    // For the `size` bytes of a record at `record` that are all there is of it (the end of what
    // holds it cut it short where `size` is less than the record's size): fields beyond them
    // read as zero. The bytes must stay while the fields are read.
    RecordReader(const uint8_t* record, size_t size) : record_(record), arrived_(size) {}
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    uint8_t U8() { return taken_ < arrived_ ? record_[taken_++] : FilledU8(); }
    uint16_t U16() {
        if (arrived_ - taken_ < 2) return FilledU16();
        const uint8_t* b = record_ + taken_;
        taken_ += 2;
        return static_cast<uint16_t>(b[0] | (b[1] << 8));
    }
    int32_t I32();
    uint32_t U32();
    // A text field of `width` bytes: the characters up to the first zero byte.
    std::string Text(size_t width) {
        if (width > arrived_ - taken_) return FilledText(width);
        const uint8_t* field = record_ + taken_;
        taken_ += width;
        return std::string(reinterpret_cast<const char*>(field), FieldLength(field, width));
    }
    // The next `count` bytes as they are (zeros for what the stream does not hold).
    void Bytes(uint8_t* out, size_t count) { Fill(out, count); }
    void Skip(size_t count) {
        if (arrived_ - taken_ >= count) taken_ += count;
        else SkipBeyond(count);
    }
    // False once any read of this record came up short.
    bool Complete() const { return complete_; }

private:
    void Fill(uint8_t* out, size_t count);
    uint8_t FilledU8();
    uint16_t FilledU16();
    void SkipBeyond(size_t count);
    std::string FilledText(size_t width);
    // The number of bytes before the first zero among the `width` at `field`.
    static inline size_t FieldLength(const uint8_t* field, size_t width);

    static constexpr size_t kRecordBuffer = 128;

    ByteStream* stream_ = nullptr;  // where fields beyond the record read in one go come from
    bool complete_ = true;
    uint8_t buffer_[kRecordBuffer];
    const uint8_t* record_ = buffer_;  // the record read in one go: in buffer_ or in the stream
    size_t arrived_ = 0;  // bytes of the record read in one go
    size_t taken_ = 0;    // of those, the ones given out as fields
};

size_t RecordReader::FieldLength(const uint8_t* field, size_t width) {
    // Eight bytes at a time: in a word with a zero byte, (word - 0x01...) & ~word & 0x80... has
    // the top bit of the first zero byte set, and no bit of a byte before it.
    constexpr uint64_t kOnes = 0x0101010101010101u;
    size_t n = 0;
    for (; n + 8 <= width; n += 8) {
        uint64_t word;
        std::memcpy(&word, field + n, 8);
        const uint64_t zeros = (word - kOnes) & ~word & (kOnes * 0x80);
        if (zeros == 0) continue;
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        return n + static_cast<size_t>(__builtin_ctzll(zeros)) / 8;
#else
        break;
#endif
    }
    while (n < width && field[n] != 0) ++n;
    return n;
}

class RecordWriter {
public:
    explicit RecordWriter(ByteStream& stream) : stream_(stream) {}

    void Tag(const char (&tag)[4]) { stream_.Write(tag, 3); }
    void U8(uint8_t value) { stream_.Write(&value, 1); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void U16(uint16_t value);
    void I32(int32_t value);
    void U32(uint32_t value);
    // Writes `text` into a field of `width` bytes: at most width - 1 characters (longer texts are
    // cut at that length), a zero byte, then zero bytes to the end of the field.
    void Text(const std::string& text, size_t width);
    void Zeros(size_t count);
    void Bytes(const void* data, size_t count) { stream_.Write(data, count); }

private:
    ByteStream& stream_;
};

// Whether a tag read by ReadTag is `name` (three characters).
inline bool IsTag(const std::string& tag, const char (&name)[4]) {
    return tag.size() == 3 && tag[0] == name[0] && tag[1] == name[1] && tag[2] == name[2];
}

// Reads a 3-byte tag; false when fewer than 3 bytes are left (the stream is then at its end).
bool ReadTag(ByteStream& stream, std::string& tag);

// A tag's three characters as one number, for switching on tags.
constexpr uint32_t TagCode(const char (&name)[4]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) | (static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 16);
}
// Reads a 3-byte tag as ReadTag does and gives its code.
bool ReadTagCode(ByteStream& stream, uint32_t& code);

}  // namespace kestrel
