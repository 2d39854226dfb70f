#include "model/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace kestrel {

void ByteStream::ReadExact(void* buffer, size_t count) {
    // Checked before reading, so a short stream raises with its position unmoved. The second test
    // catches a stream that delivers less than its size promised.
    if (count > Remaining()) throw StreamError("Stream read error");
    if (Read(buffer, count) != count) throw StreamError("Stream read error");
}

SharedBytes::SharedBytes(std::vector<uint8_t> bytes) {
    auto owner = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    *this = SharedBytes(owner, owner->data(), owner->size());
}

SharedBytes ByteStream::ReadShared(size_t count) {
    std::vector<uint8_t> bytes;
    // Comes before the resize so that an oversized count raises StreamError instead of first
    // allocating that much memory.
    if (count > Remaining()) throw StreamError("Stream read error");
    bytes.resize(count);
    ReadExact(bytes.data(), count);
    return SharedBytes(std::move(bytes));
}

const std::vector<uint8_t>& MemoryStream::Bytes() const {
    static const std::vector<uint8_t> kEmpty;
    return bytes_ ? *bytes_ : kEmpty;
}

namespace {

// Records are read a few bytes at a time: short copies are done here rather than by a call.
void CopyBytes(uint8_t* out, const uint8_t* in, size_t count) {
    if (count > 8) {
        std::memcpy(out, in, count);
        return;
    }
    for (size_t i = 0; i < count; ++i) out[i] = in[i];
}

}  // namespace

size_t MemoryStream::Read(void* buffer, size_t count) {
    const std::vector<uint8_t>& bytes = Bytes();
    const size_t n = position_ < bytes.size() ? std::min(count, bytes.size() - position_) : 0;
    CopyBytes(static_cast<uint8_t*>(buffer), bytes.data() + position_, n);
    position_ += n;
    return n;
}

void MemoryStream::Write(const void* buffer, size_t count) {
    if (count == 0) return;
    if (!bytes_) {
        bytes_ = std::make_shared<std::vector<uint8_t>>();
    } else if (bytes_.use_count() > 1) {
        bytes_ = std::make_shared<std::vector<uint8_t>>(*bytes_);
    }
    // Grows only past the end: in a 10-byte stream, 3 bytes written at 4 leave the size at 10,
    // while at 9 they make it 12.
    if (position_ + count > bytes_->size()) bytes_->resize(position_ + count);
    std::memcpy(bytes_->data() + position_, buffer, count);
    position_ += count;
}

void MemoryStream::Seek(uint64_t position) {
    if (position > Bytes().size()) throw StreamError("Stream seek error");
    position_ = static_cast<size_t>(position);
}

const uint8_t* MemoryStream::ReadInPlace(size_t count) {
    const std::vector<uint8_t>& bytes = Bytes();
    // A moved-from stream keeps its position but has no bytes, hence the first test. It also keeps
    // the subtraction from wrapping, and comparing this way avoids overflow in position plus
    // count.
    if (position_ > bytes.size() || count > bytes.size() - position_ || count == 0) return nullptr;
    const uint8_t* at = bytes.data() + position_;
    position_ += count;
    return at;
}

SharedBytes MemoryStream::ReadShared(size_t count) {
    if (position_ > Bytes().size() || count > Bytes().size() - position_) throw StreamError("Stream read error");
    if (count == 0) return SharedBytes();
    // The slice shares ownership of the buffer, which raises the use count that Write looks at.
    SharedBytes slice(bytes_, bytes_->data() + position_, count);
    position_ += count;
    return slice;
}

size_t SharedBytesStream::Read(void* buffer, size_t count) {
    const size_t n = position_ < bytes_.size() ? std::min(count, bytes_.size() - position_) : 0;
    CopyBytes(static_cast<uint8_t*>(buffer), bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void SharedBytesStream::Write(const void*, size_t count) {
    if (count != 0) throw StreamError("Stream write error");
}

void SharedBytesStream::Seek(uint64_t position) {
    if (position > bytes_.size()) throw StreamError("Stream seek error");
    position_ = static_cast<size_t>(position);
}

const uint8_t* SharedBytesStream::ReadInPlace(size_t count) {
    if (position_ > bytes_.size() || count > bytes_.size() - position_ || count == 0) return nullptr;
    const uint8_t* at = bytes_.data() + position_;
    position_ += count;
    return at;
}

SharedBytes SharedBytesStream::ReadShared(size_t count) {
    if (position_ > bytes_.size() || count > bytes_.size() - position_) throw StreamError("Stream read error");
    if (count == 0) return SharedBytes();
    SharedBytes slice = bytes_.Slice(position_, count);
    position_ += count;
    return slice;
}

RecordReader::RecordReader(ByteStream& stream, size_t size) : stream_(&stream) {
    if (const uint8_t* inPlace = stream.ReadInPlace(size)) {
        record_ = inPlace;
        arrived_ = size;
    } else if (size <= kRecordBuffer) {
        arrived_ = stream.Read(buffer_, size);
    }
}

void RecordReader::Fill(uint8_t* out, size_t count) {
    const size_t buffered = std::min(count, arrived_ - taken_);
    CopyBytes(out, record_ + taken_, buffered);
    taken_ += buffered;
    if (buffered == count) return;
    const size_t got = stream_ ? stream_->Read(out + buffered, count - buffered) : 0;
    if (buffered + got < count) {
        std::memset(out + buffered + got, 0, count - buffered - got);
        complete_ = false;
    }
}

uint8_t RecordReader::FilledU8() {
    uint8_t b = 0;
    Fill(&b, 1);
    return b;
}

uint16_t RecordReader::FilledU16() {
    uint8_t b[2];
    Fill(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t RecordReader::U32() {
    uint8_t b[4];
    Fill(b, 4);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

int32_t RecordReader::I32() { return static_cast<int32_t>(U32()); }

namespace {
// Record fields are short: they are staged on the stack, longer ones on the heap.
constexpr size_t kShortField = 256;
}  // namespace

std::string RecordReader::FilledText(size_t width) {
    uint8_t shortField[kShortField];
    std::vector<uint8_t> longField;
    uint8_t* field = shortField;
    if (width > kShortField) {
        longField.resize(width);
        field = longField.data();
    }
    Fill(field, width);
    return std::string(reinterpret_cast<const char*>(field), FieldLength(field, width));
}

void RecordReader::SkipBeyond(size_t count) {
    const size_t buffered = std::min(count, arrived_ - taken_);
    taken_ += buffered;
    count -= buffered;
    if (count == 0) return;
    const uint64_t n = stream_ ? std::min<uint64_t>(count, stream_->Remaining()) : 0;
    if (n > 0) stream_->Seek(stream_->Position() + n);
    if (n < count) complete_ = false;
}

void RecordWriter::U16(uint16_t value) {
    uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    stream_.Write(b, 2);
}

void RecordWriter::U32(uint32_t value) {
    uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    stream_.Write(b, 4);
}

void RecordWriter::I32(int32_t value) { U32(static_cast<uint32_t>(value)); }

// With width 4, "abcdef" is stored as "abc" and a zero, "ab" as "ab" and two zeros. Width 0
// returns early, since width - 1 would wrap.
void RecordWriter::Text(const std::string& text, size_t width) {
    if (width == 0) return;
    size_t n = std::min(text.size(), width - 1);
    // A text stops at its first zero byte when read back; write it the same way.
    n = std::min(n, static_cast<size_t>(std::find(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), '\0') - text.begin()));
    stream_.Write(text.data(), n);
    Zeros(width - n);
}

void RecordWriter::Zeros(size_t count) {
    static const uint8_t kZeros[kShortField] = {};
    while (count > 0) {
        const size_t n = std::min(count, kShortField);
        stream_.Write(kZeros, n);
        count -= n;
    }
}

bool ReadTagCode(ByteStream& stream, uint32_t& code) {
    uint8_t read[3];
    const uint8_t* b = stream.ReadInPlace(3);
    if (!b) {
        if (stream.Read(read, 3) < 3) return false;
        b = read;
    }
    code = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16);
    return true;
}

// On a short read the tag keeps its old value, though the leftover bytes are consumed.
bool ReadTag(ByteStream& stream, std::string& tag) {
    char b[3];
    size_t got = stream.Read(b, 3);
    if (got < 3) return false;
    tag.assign(b, 3);
    return true;
}

}  // namespace kestrel
