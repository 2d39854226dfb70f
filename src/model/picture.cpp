#include "model/picture.h"

#include <cstring>
#include <string>

#include "model/byte_stream.h"
#include "model/diagnostics.h"

namespace kestrel {
namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

[[noreturn]] void Invalid(const char* why) {
    throw PictureError(std::string("Bitmap image is not valid: ") + why);
}

// One colour channel described by a bit mask, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m) : mask(m) {
        if (!mask) return;
        while (!((mask >> shift) & 1u)) ++shift;
        max = mask >> shift;
    }
    uint32_t Extract(uint32_t value) const {
        if (!mask) return 0;
        uint32_t v = (value & mask) >> shift;
        return static_cast<uint32_t>((static_cast<uint64_t>(v) * 255 + max / 2) / max);
    }
};

}  // namespace

TBm TBm::FromBmpFile(std::vector<uint8_t> file) {
    const size_t size = file.size();
    const uint8_t* d = file.data();
    if (size < 14 + 12) Invalid("too short");
    if (d[0] != 'B' || d[1] != 'M') Invalid("no BM signature");
    const uint32_t offBits = Le32(d + 10);
    const uint32_t headerSize = Le32(d + 14);
    if (headerSize < 12 || headerSize > size - 14) Invalid("bad header size");

    int64_t width = 0, height = 0;
    uint32_t bitCount = 0, compression = 0, clrUsed = 0;
    bool topDown = false;
    size_t paletteEntrySize = 4;
    if (headerSize == 12) {
        width = Le16(d + 18);
        height = Le16(d + 20);
        if (Le16(d + 22) != 1) Invalid("planes");
        bitCount = Le16(d + 24);
        paletteEntrySize = 3;
    } else {
        if (headerSize < 40) Invalid("bad header size");
        width = static_cast<int32_t>(Le32(d + 18));
        int32_t h = static_cast<int32_t>(Le32(d + 22));
        if (Le16(d + 26) != 1) Invalid("planes");
        bitCount = Le16(d + 28);
        compression = Le32(d + 30);
        clrUsed = Le32(d + 46);
        if (h < 0) {
            if (h == INT32_MIN) Invalid("height");
            topDown = true;
            h = -h;
        }
        height = h;
    }
    if (width <= 0 || height <= 0) Invalid("empty or negative size");
    if (width * height > kMaxPixels) Invalid("too large");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        Invalid("unsupported bit count");

    size_t cursor = 14 + headerSize;
    uint32_t masks[3] = {0, 0, 0};
    if (compression == 3) {  // bit fields
        if (bitCount != 16 && bitCount != 32) Invalid("bit fields need 16 or 32 bits");
        if (headerSize >= 52) {
            for (int i = 0; i < 3; ++i) masks[i] = Le32(d + 14 + 40 + 4 * i);
        } else {
            if (size - cursor < 12) Invalid("bit field masks cut");
            for (int i = 0; i < 3; ++i) masks[i] = Le32(d + cursor + 4 * i);
            cursor += 12;
        }
    } else if (compression != 0) {
        Invalid("compressed bitmaps are not supported");
    } else if (bitCount == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bitCount == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }

    std::vector<Rgb> palette;
    if (bitCount <= 8) {
        size_t count = clrUsed ? clrUsed : (1u << bitCount);
        if (count > 256) Invalid("colour table too large");
        if ((size - cursor) / paletteEntrySize < count) Invalid("colour table cut");
        palette.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* e = d + cursor + i * paletteEntrySize;
            palette[i] = (static_cast<Rgb>(e[2]) << 16) | (static_cast<Rgb>(e[1]) << 8) | e[0];
        }
        cursor += count * paletteEntrySize;
    }

    // Pixel rows start at the offset the file header gives; an offset inside the headers or the
    // colour table is a lie we do not follow.
    size_t pixelStart = offBits ? offBits : cursor;
    if (pixelStart < cursor || pixelStart > size) Invalid("bad pixel offset");
    const uint64_t stride = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
    if (stride * static_cast<uint64_t>(height) > size - pixelStart) Invalid("pixel data cut");

    TBm pic;
    pic.width_ = static_cast<int>(width);
    pic.height_ = static_cast<int>(height);
    pic.pixels_.assign(static_cast<size_t>(width * height), 0);
    const Channel r(masks[0]), g(masks[1]), b(masks[2]);
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = d + pixelStart + stride * static_cast<uint64_t>(row);
        int64_t y = topDown ? row : height - 1 - row;
        Rgb* dst = pic.pixels_.data() + y * width;
        for (int64_t x = 0; x < width; ++x) {
            Rgb c = 0;
            switch (bitCount) {
                case 1:
                case 4:
                case 8: {
                    uint64_t bit = static_cast<uint64_t>(x) * bitCount;
                    uint32_t byte = src[bit / 8];
                    uint32_t index = (byte >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                    c = index < palette.size() ? palette[index] : 0;
                    break;
                }
                case 24:
                    c = (static_cast<Rgb>(src[x * 3 + 2]) << 16) | (static_cast<Rgb>(src[x * 3 + 1]) << 8) | src[x * 3];
                    break;
                case 16:
                case 32: {
                    uint32_t v = bitCount == 16 ? Le16(src + x * 2) : Le32(src + x * 4);
                    c = (r.Extract(v) << 16) | (g.Extract(v) << 8) | b.Extract(v);
                    break;
                }
            }
            dst[x] = c;
        }
    }
    pic.file_ = std::move(file);
    return pic;
}

TBm TBm::FromPixels(int width, int height, std::vector<Rgb> pixels) {
    if (width < 0 || height < 0 || static_cast<int64_t>(width) * height > kMaxPixels ||
        pixels.size() != static_cast<size_t>(width) * height)
        throw PictureError("Bitmap image is not valid: pixel count does not match the size");
    TBm pic;
    pic.width_ = width;
    pic.height_ = height;
    pic.pixels_ = std::move(pixels);
    if (pic.Empty()) return pic;
    const size_t stride = ((static_cast<size_t>(width) * 24 + 31) / 32) * 4;
    const size_t imageSize = stride * height;
    std::vector<uint8_t> f(54 + imageSize, 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, static_cast<uint32_t>(f.size()));
    Put32(f, 10, 54);
    Put32(f, 14, 40);
    Put32(f, 18, static_cast<uint32_t>(width));
    Put32(f, 22, static_cast<uint32_t>(height));
    Put16(f, 26, 1);
    Put16(f, 28, 24);
    Put32(f, 34, static_cast<uint32_t>(imageSize));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = f.data() + 54 + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            Rgb c = pic.Pixel(x, y);
            row[x * 3] = static_cast<uint8_t>(c);
            row[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(c >> 16);
        }
    }
    pic.file_ = std::move(f);
    return pic;
}

TBm TBm::NoPicture(int height) {
    return FromPixels(1, height, std::vector<Rgb>(static_cast<size_t>(height), 0xFFFFFF));
}

void TBm::ReadData(ByteStream& stream) {
    WriteTrace("Tbm.ReadData in");
    uint8_t countBytes[4];
    stream.ReadExact(countBytes, 4);
    const uint32_t count = Le32(countBytes);
    if (count > stream.Remaining()) throw StreamError("Stream read error");
    std::vector<uint8_t> file(count);
    stream.ReadExact(file.data(), count);
    *this = count == 0 ? TBm() : FromBmpFile(std::move(file));
    WriteTrace("Tbm.ReadData out");
}

void TBm::WriteData(ByteStream& stream) const {
    RecordWriter w(stream);
    w.U32(static_cast<uint32_t>(file_.size()));
    w.Bytes(file_.data(), file_.size());
}

bool TBm::operator==(const TBm& other) const {
    return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
}

TBm NormalisePicture(const TBm& picture, const SystemColours& colours) {
    const int w = picture.Width();
    const int h = picture.Height();
    if (w == 2 * h || w != h) return picture;
    std::vector<Rgb> out(static_cast<size_t>(2 * h) * h);
    const Rgb key = picture.Pixel(0, 0);
    const Rgb highlight = colours.ButtonHighlight();
    const Rgb shadow = colours.ButtonShadow();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = picture.Pixel(x, y);
            out[static_cast<size_t>(y) * 2 * h + x] = c;
            Rgb disabled;
            if (c == key) {
                disabled = key;
            } else {
                int sum = static_cast<int>((c >> 16) & 0xFF) + static_cast<int>((c >> 8) & 0xFF) + static_cast<int>(c & 0xFF);
                disabled = sum > 205 ? 0xFFFFFF : (sum >= 128 ? highlight : shadow);
            }
            out[static_cast<size_t>(y) * 2 * h + h + x] = disabled;
        }
    }
    return TBm::FromPixels(2 * h, h, std::move(out));
}

}  // namespace kestrel
