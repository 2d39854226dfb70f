// TBm: BMP decoding, its stream form, and the normalisation that adds a disabled half.
#include <gtest/gtest.h>

#include <functional>

#include <iterator>

#include "bmp_builder.h"
#include "model/byte_stream.h"
#include "model/picture.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::BmpLayout;
using test::MakeBmp;
using test::PutLe;

// Checks every pixel of `pic` against `expected`(x, y).
void ExpectPixels(const TBm& pic, int width, int height, const std::function<Rgb(int, int)>& expected) {
    // The size checks come first because a wrong size would make the loop ask for pixels outside
    // the picture. A failed ASSERT here returns from this helper alone, so a calling test carries
    // on with its next statement.
    ASSERT_EQ(pic.Width(), width);
    ASSERT_EQ(pic.Height(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(pic.Pixel(x, y), expected(x, y)) << "pixel " << x << "," << y;
}

// Builds n entries by calling a plain function with 0 to n - 1, so entry i of the palette can also
// be computed directly by calling that function with i.
std::vector<Rgb> Palette(size_t n, Rgb (*colour)(size_t)) {
    std::vector<Rgb> p(n);
    for (size_t i = 0; i < n; ++i) p[i] = colour(i);
    return p;
}

// Repeats the index in all six hex digits: 1 gives 0x111111 and 15 gives 0xFFFFFF. The index must
// stay below 16, since 16 would spill over the 24 colour bits.
Rgb Grey16(size_t i) { return static_cast<Rgb>(i) * 0x111111; }
// The mask matters at index 255, where the product 0x10100FD needs 25 bits and is cut to 0x0100FD.
// The final XOR keeps entry 0 away from black (it becomes 0x402000), so a lookup that wrongly
// yields black is visible.
Rgb Spread256(size_t i) { return static_cast<Rgb>((i * 0x010203u) & 0xFFFFFF) ^ 0x402000; }
// Red depends on x, green on y and blue on both, so swapped channels or axes change the result:
// pixel (1, 2) is 0x28641E. The channels do not overlap while x is at most 6 and y at most 5.
Rgb TrueColour(int x, int y) { return (static_cast<Rgb>(x * 40) << 16) | (static_cast<Rgb>(y * 50) << 8) | static_cast<Rgb>((x + y) * 10); }

// At 1 and 4 bpp the widths end a row inside a byte: 11 pixels use 3 bits of the second byte, and
// 5 pixels use half of the third. For 1 bpp, row 0 has the indices 0, 1, 0, 1 and so on, which
// pack to 0x55 0x40 before padding. Reading the least significant bit first would swap the two
// colours there.
TEST(BmpDecoding, PalettedDepthsPackPixelsMostSignificantFirst) {
    struct Case {
        const char* name;
        int bits;
        int width;
        std::vector<Rgb> palette;
        // One function serves as both the source of the stored indices and the basis of the
        // expected colours, so the two cannot drift apart. It is a plain function pointer, so the
        // lambdas that fill it must capture nothing.
        uint32_t (*index)(int, int);
    };
    const Case cases[] = {
        {"1 bpp", 1, 11, {0x000000, 0xFFFFFF}, [](int x, int y) { return static_cast<uint32_t>((x + y) % 2); }},
        {"4 bpp", 4, 5, Palette(16, Grey16), [](int x, int y) { return static_cast<uint32_t>((x + 3 * y) % 16); }},
        {"8 bpp", 8, 7, Palette(256, Spread256), [](int x, int y) { return static_cast<uint32_t>((x * 37 + y * 101) % 256); }},
    };
    for (const Case& c : cases) {
        // The stored row order must not show in the result: the expectation below is the same for
        // both passes, with y = 0 as the top row.
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (topDown ? " top-down" : " bottom-up"));
            BmpLayout s;
            s.bits = c.bits;
            s.width = c.width;
            s.height = 3;
            s.topDown = topDown;
            s.palette = c.palette;
            s.value = c.index;
            const TBm pic = TBm::FromBmpFile(MakeBmp(s));
            ExpectPixels(pic, c.width, 3, [&](int x, int y) { return c.palette[c.index(x, y)]; });
        }
    }
}

TEST(BmpDecoding, TrueColourDepths) {
    // At 32 bpp the same five pixels take 20 bytes, already a multiple of four, so the padded and
    // unpadded row cases are both covered.
    for (int bits : {24, 32}) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::to_string(bits) + (topDown ? " top-down" : " bottom-up"));
            BmpLayout s;
            s.bits = bits;
            s.width = 5;  // 15 bytes a row at 24 bpp: one byte of padding
            s.height = 4;
            s.topDown = topDown;
            s.value = [](int x, int y) { return TrueColour(x, y); };
            ExpectPixels(TBm::FromBmpFile(MakeBmp(s)), 5, 4, TrueColour);
        }
    }
}

TEST(BmpDecoding, ThirtyTwoBitsIgnoreTheFourthByte) {
    BmpLayout s;
    s.bits = 32;
    s.width = 2;
    s.height = 1;
    // The top byte is set to 0xFF so that it would appear in the decoded value if it were not
    // dropped; the expected colour has nothing above its 24 bits.
    s.value = [](int, int) { return 0xFF123456u; };
    ExpectPixels(TBm::FromBmpFile(MakeBmp(s)), 2, 1, [](int, int) { return Rgb{0x123456}; });
}

TEST(BmpDecoding, SixteenBitsDefaultToFiveFiveFive) {
    BmpLayout s;
    s.bits = 16;
    s.width = 3;
    s.height = 1;
    // x = 0: pure red, 1: green 16 of 31, 2: white
    s.value = [](int x, int) { return x == 0 ? 0x7C00u : x == 1 ? (16u << 5) : 0x7FFFu; };
    // The exact value for green is 131.6, so truncating would give 131 and a bare shift by three
    // bits 128. Likewise the full value 31 must reach 255, not 248.
    const Rgb expected[] = {0xFF0000, 0x008400, 0xFFFFFF};  // 16 * 255 / 31 rounds to 132 (0x84)
    ExpectPixels(TBm::FromBmpFile(MakeBmp(s)), 3, 1, [&](int x, int) { return expected[x]; });
}

TEST(BmpDecoding, BitFieldMasksAfterTheHeader) {
    BmpLayout s;
    s.bits = 32;
    s.width = 2;
    s.height = 2;
    // Compression 3 is the bit-fields form, in which the file supplies the channel masks instead
    // of relying on the default layout.
    s.compression = 3;
    s.masks = {0x0000FF00, 0x000000FF, 0xFF000000};  // red, green, blue in unusual places
    // For x = 1, y = 1 the stored value is 0x7F00643C. The masks pick red 0x64, green 0x3C and
    // blue 0x7F, so the picture must hold 0x643C7F. Blue sits in the top byte, so its value has to
    // be shifted down by 24 bits.
    s.value = [](int x, int y) { return (static_cast<uint32_t>(x * 100) << 8) | static_cast<uint32_t>(y * 60) | (0x7Fu << 24); };
    ExpectPixels(TBm::FromBmpFile(MakeBmp(s)), 2, 2, [](int x, int y) {
        return (static_cast<Rgb>(x * 100) << 16) | (static_cast<Rgb>(y * 60) << 8) | 0x7F;
    });
}

TEST(BmpDecoding, SixteenBitFieldsFiveSixFive) {
    BmpLayout s;
    s.bits = 16;
    s.width = 3;
    s.height = 2;
    s.topDown = true;
    s.compression = 3;
    // Green has six bits here and the others five, so scaling must follow the width of each mask:
    // 63 and 31 both have to become 255. Red 16 of 31 becomes 132, as in the 5-5-5 case.
    s.masks = {0xF800, 0x07E0, 0x001F};
    // x = 0: blue, 1: green 63 of 63, 2: red 16 of 31; second row black
    s.value = [](int x, int y) { return y ? 0u : x == 0 ? 0x001Fu : x == 1 ? 0x07E0u : (16u << 11); };
    const Rgb expected[] = {0x0000FF, 0x00FF00, 0x840000};
    // The black second row makes the row order visible: if the top-down flag were ignored, the
    // colours would turn up in row 1.
    ExpectPixels(TBm::FromBmpFile(MakeBmp(s)), 3, 2, [&](int x, int y) { return y ? Rgb{0} : expected[x]; });
}

TEST(BmpDecoding, BitFieldMasksInsideALongerHeader) {
    // The same bytes read as a 52-byte header that holds the masks itself.
    BmpLayout s;
    s.bits = 32;
    s.width = 2;
    s.height = 1;
    s.compression = 3;
    s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    // With red in the lowest byte, 0x00CCBBAA decodes to red AA, green BB and blue CC, which is
    // the reverse of the byte order in the stored number.
    s.value = [](int x, int) { return x ? 0x00332211u : 0x00CCBBAAu; };
    std::vector<uint8_t> f = MakeBmp(s);
    // Offset 14 holds the header size, which grows from 40 to 52. The masks stay at offset 54 but
    // now count as part of the header, which ends at 66. A decoder that looked for them after the
    // header would take pixel bytes for masks.
    PutLe(f, 14, 52, 4);
    ExpectPixels(TBm::FromBmpFile(f), 2, 1, [](int x, int) { return x ? Rgb{0x112233} : Rgb{0xAABBCC}; });
}

TEST(BmpDecoding, CoreHeaderWithThreeBytePalette) {
    BmpLayout s;
    // The core header is 12 bytes long and its palette entries take three bytes, not four.
    // Stepping by four would start entry 1 one byte late and mix in a byte of entry 2, which
    // breaks the grey.
    s.coreHeader = true;
    s.bits = 4;
    s.width = 3;
    s.height = 2;
    s.palette = Palette(16, Grey16);
    s.value = [](int x, int y) { return static_cast<uint32_t>(x + 5 * y); };
    ExpectPixels(TBm::FromBmpFile(MakeBmp(s)), 3, 2, [](int x, int y) { return Grey16(static_cast<size_t>(x + 5 * y)); });
}

TEST(BmpDecoding, IndexBeyondAShortPaletteIsBlack) {
    BmpLayout s;
    s.bits = 8;
    s.width = 2;
    s.height = 1;
    s.palette = {0x112233, 0x445566};
    // Index 1 is the last entry of the two-colour palette and must still work; 200 lies past the
    // end and must give black without raising an error.
    s.value = [](int x, int) { return x == 0 ? 1u : 200u; };
    ExpectPixels(TBm::FromBmpFile(MakeBmp(s)), 2, 1, [](int x, int) { return x == 0 ? Rgb{0x445566} : Rgb{0}; });
}

TEST(BmpDecoding, KeepsTheFileAsRead) {
    BmpLayout s;
    s.bits = 8;
    s.palette = Palette(256, Spread256);
    s.value = [](int x, int y) { return static_cast<uint32_t>(x + y); };
    const std::vector<uint8_t> file = MakeBmp(s);
    // Compares the bytes themselves, not the decoded pixels: the 8-bit file must come back as it
    // was, with its palette, and not re-encoded in another depth.
    EXPECT_EQ(TBm::FromBmpFile(file).BmpFile(), file);
}

// A valid 8-bit 4 x 3 file whose fields the cases below break.
std::vector<uint8_t> Valid8Bit() {
    // Width and height stay at the layout's defaults. The file is 54 bytes of headers, 1024 of
    // palette and 12 of pixels. A row of four bytes needs no padding, so even the last byte of the
    // file is a pixel.
    BmpLayout s;
    s.bits = 8;
    s.palette = Palette(256, Spread256);
    s.value = [](int x, int y) { return static_cast<uint32_t>(x * 3 + y); };
    return MakeBmp(s);
}

TEST(BmpDecoding, CorruptFilesRaisePictureError) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Offsets patched below: 10 is the start of the pixels, 14 the header size, 18 the width, 22
    // the height, 26 the planes, 28 the bit count, 30 the compression and 46 the number of
    // colours. The colour table runs from 54 to 1077, so a pixel offset of 60 falls inside it.
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& f) { f.clear(); }},
        {"shorter than the headers", [](std::vector<uint8_t>& f) { f.resize(20); }},
        {"bad signature", [](std::vector<uint8_t>& f) { f[0] = 'X'; }},
        {"header size beyond the file", [](std::vector<uint8_t>& f) { PutLe(f, 14, 0xFFFF, 4); }},
        {"header size huge", [](std::vector<uint8_t>& f) { PutLe(f, 14, 0xFFFFFFF0u, 4); }},
        {"header size between core and info", [](std::vector<uint8_t>& f) { PutLe(f, 14, 20, 4); }},
        {"header size below core", [](std::vector<uint8_t>& f) { PutLe(f, 14, 4, 4); }},
        {"pixel offset beyond the file", [](std::vector<uint8_t>& f) { PutLe(f, 10, static_cast<uint32_t>(f.size() + 1), 4); }},
        {"pixel offset huge", [](std::vector<uint8_t>& f) { PutLe(f, 10, 0xFFFFFFFFu, 4); }},
        {"pixel offset inside the colour table", [](std::vector<uint8_t>& f) { PutLe(f, 10, 60, 4); }},
        {"pixel offset leaves too few rows", [](std::vector<uint8_t>& f) { PutLe(f, 10, static_cast<uint32_t>(f.size() - 4), 4); }},
        {"colour table cut", [](std::vector<uint8_t>& f) { f.resize(54 + 100 * 4); }},
        {"colour count above 256", [](std::vector<uint8_t>& f) { PutLe(f, 46, 1000, 4); }},
        {"colour count huge", [](std::vector<uint8_t>& f) { PutLe(f, 46, 0x40000000, 4); }},
        {"last pixel byte missing", [](std::vector<uint8_t>& f) { f.pop_back(); }},
        {"zero width", [](std::vector<uint8_t>& f) { PutLe(f, 18, 0, 4); }},
        {"zero height", [](std::vector<uint8_t>& f) { PutLe(f, 22, 0, 4); }},
        {"negative width", [](std::vector<uint8_t>& f) { PutLe(f, 18, static_cast<uint32_t>(-4), 4); }},
        {"most negative height", [](std::vector<uint8_t>& f) { PutLe(f, 22, 0x80000000u, 4); }},
        {"absurd size", [](std::vector<uint8_t>& f) {
             // The product of these sides is close to 2 to the power of 62, far beyond 32 bits, so
             // a size computed in 32 bits would wrap and could look small.
             PutLe(f, 18, 0x7FFFFFFF, 4);
             PutLe(f, 22, 0x7FFFFFFF, 4);
         }},
        {"over the pixel cap", [](std::vector<uint8_t>& f) {
             PutLe(f, 18, 5000, 4);
             PutLe(f, 22, 5000, 4);
         }},
        {"size larger than the data", [](std::vector<uint8_t>& f) {
             // 400 x 300 is a plausible size of 120,000 pixels, but the file has data for 12.
             PutLe(f, 18, 400, 4);
             PutLe(f, 22, 300, 4);
         }},
        {"planes not 1", [](std::vector<uint8_t>& f) { PutLe(f, 26, 2, 2); }},
        {"bit count 7", [](std::vector<uint8_t>& f) { PutLe(f, 28, 7, 2); }},
        {"bit count 0", [](std::vector<uint8_t>& f) { PutLe(f, 28, 0, 2); }},
        {"run-length compressed", [](std::vector<uint8_t>& f) { PutLe(f, 30, 1, 4); }},
        {"bit fields at 8 bits", [](std::vector<uint8_t>& f) { PutLe(f, 30, 3, 4); }},
        {"unknown compression", [](std::vector<uint8_t>& f) { PutLe(f, 30, 0x12345678, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file for each case keeps the damage of one case out of the next.
        std::vector<uint8_t> f = Valid8Bit();
        c.damage(f);
        EXPECT_THROW(TBm::FromBmpFile(f), PictureError);
    }
}

TEST(BmpDecoding, BitFieldMasksCutRaise) {
    BmpLayout s;
    s.bits = 32;
    s.width = 1;
    s.height = 1;
    s.value = [](int, int) { return 0u; };
    std::vector<uint8_t> f = MakeBmp(s);  // 54 + 4 bytes
    // Three masks of four bytes would span offsets 54 to 65, while the file ends after 58 bytes.
    PutLe(f, 30, 3, 4);                   // bit fields, but only 4 bytes follow the header
    PutLe(f, 10, 0, 4);
    EXPECT_THROW(TBm::FromBmpFile(f), PictureError);
}

TEST(BmpDecoding, EveryCutOfAValidFileRaises) {
    BmpLayout trueColour;
    trueColour.bits = 24;
    trueColour.value = [](int x, int y) { return TrueColour(x, y); };
    const std::vector<std::vector<uint8_t>> files = {Valid8Bit(), MakeBmp(trueColour)};
    for (const std::vector<uint8_t>& full : files) {
        // Starts with the empty file and ends one byte short of the full one, so the cuts fall in
        // the headers, the palette where there is one, and the pixels.
        for (size_t n = 0; n < full.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_THROW(TBm::FromBmpFile(test::Prefix(full, n)), PictureError);
        }
        // Shows that the uncut file decodes, so the errors above come from the cut and not from a
        // bad starting file.
        EXPECT_NO_THROW(TBm::FromBmpFile(full));
    }
}

// Overwrites each header and colour-table byte with values that make fields lie; decoding must
// either succeed or raise PictureError (the sanitizers catch any read out of bounds).
TEST(BmpDecoding, DamagedHeaderBytesNeverReadOutOfBounds) {
    const std::vector<uint8_t> valid = Valid8Bit();
    // The range covers both headers and the first four palette entries of four bytes.
    for (size_t at = 0; at < 54 + 16; ++at) {
        // In the top byte of a signed field, 0x80 and 0xFF make the value negative and 0x7F makes
        // it very large; in the other bytes the same values shift sizes and offsets.
        for (uint8_t v : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
            std::vector<uint8_t> f = valid;
            f[at] = v;
            try {
                const TBm pic = TBm::FromBmpFile(f);
                // Asking for the pixels inside the try block means that an error raised at this
                // point is accepted as well. The cast makes the product a size_t, so large sides
                // do not overflow int.
                ASSERT_EQ(pic.Pixels().size(), static_cast<size_t>(pic.Width()) * pic.Height()) << at;
            } catch (const PictureError&) {
            }
        }
    }
}

TEST(PictureStream, WriteThenReadGivesTheSamePictureAndFile) {
    const TBm pic = TBm::FromPixels(3, 2, {1, 2, 3, 4, 5, 6});
    MemoryStream s;
    pic.WriteData(s);
    // The stream form is a four-byte count followed by the BMP file. Here a row of 9 bytes is
    // padded to 12, so the file has 54 + 24 = 78 bytes and the stream 82.
    ASSERT_EQ(s.Size(), 4 + pic.BmpFile().size());
    // Writing leaves the position at the end, so reading has to start with a seek.
    s.Seek(0);
    TBm back;
    back.ReadData(s);
    EXPECT_EQ(back, pic);
    EXPECT_EQ(back.BmpFile(), pic.BmpFile());
    // The read must consume exactly the count and the file, or whatever follows a picture in a
    // longer stream would be read from the wrong place.
    EXPECT_EQ(s.Remaining(), 0u);
}

// A picture read from a memory stream shares the stream's bytes; writing over them afterwards must
// not reach the picture.
TEST(PictureStream, ThePictureKeepsItsBytesWhenTheStreamIsWrittenOver) {
    const TBm pic = TBm::FromPixels(3, 2, {1, 2, 3, 4, 5, 6});
    MemoryStream s;
    pic.WriteData(s);
    s.Seek(0);
    TBm back;
    back.ReadData(s);
    s.Seek(0);
    const std::vector<uint8_t> zeros(s.Size(), 0);
    s.Write(zeros.data(), zeros.size());
    // Confirms that the zeros reached the stream; otherwise the checks on the picture would prove
    // nothing.
    EXPECT_EQ(s.Bytes(), zeros);
    EXPECT_EQ(back.BmpFile(), pic.BmpFile());
    EXPECT_EQ(back.Pixels(), pic.Pixels());
    MemoryStream again;
    back.WriteData(again);
    EXPECT_EQ(again.Size(), 4 + pic.BmpFile().size());
}

TEST(PictureStream, ReadingTracesInAndOut) {
    test::CapturedDiagnostics diag;
    MemoryStream s;
    // Capturing has already begun at this point, so the expected list also shows that writing a
    // picture adds no trace line.
    test::SolidPicture(2, 2, 0x123456).WriteData(s);
    s.Seek(0);
    TBm pic;
    pic.ReadData(s);
    EXPECT_EQ(diag.trace.lines, (std::vector<std::string>{"Tbm.ReadData in", "Tbm.ReadData out"}));
}

TEST(PictureStream, ZeroCountGivesAnEmptyPicture) {
    MemoryStream s = test::Bytes().I32(0).Stream();
    // Starts from a picture with contents, so that being empty afterwards is the work of the read.
    TBm pic = test::SolidPicture(2, 2, 1);
    pic.ReadData(s);
    EXPECT_TRUE(pic.Empty());
    EXPECT_TRUE(pic.BmpFile().empty());
}

TEST(PictureStream, CountBeyondTheStreamRaisesAndLeavesThePicture) {
    const TBm before = test::SolidPicture(2, 2, 0xABCDEF);
    const std::vector<uint8_t> file = test::SolidPicture(4, 4, 0).BmpFile();
    struct Case {
        const char* name;
        test::Bytes bytes;
    };
    // The count itself is missing or cut to two of its four bytes in the first two cases; in the
    // others it promises more than follows. The -1 is stored as 0xFFFFFFFF, so it must be refused
    // whether it is taken as negative or as about four billion.
    const Case cases[] = {
        {"no count", test::Bytes()},
        {"count cut", test::Bytes().U16(5)},
        {"one byte missing", test::Bytes().I32(static_cast<int32_t>(file.size())).Raw(test::Prefix(file, file.size() - 1))},
        {"huge count", test::Bytes().I32(-1).Raw(file)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CapturedDiagnostics diag;
        MemoryStream s = c.bytes.Stream();
        TBm pic = before;
        EXPECT_THROW(pic.ReadData(s), StreamError);
        EXPECT_EQ(pic, before);
        // The closing trace line is absent because the exception leaves ReadData before reaching
        // it. A trace with an unmatched "in" therefore marks a failed read.
        EXPECT_EQ(diag.trace.lines, std::vector<std::string>{"Tbm.ReadData in"});
    }
}

TEST(PictureStream, CorruptDataRaisesPictureError) {
    std::vector<uint8_t> file = test::SolidPicture(4, 4, 0).BmpFile();
    // The count stays correct, so the stream delivers the whole file and the failure comes from
    // the signature. That is why PictureError is expected here and StreamError when bytes are
    // missing.
    file[0] = 'Q';
    MemoryStream s = test::Bytes().I32(static_cast<int32_t>(file.size())).Raw(file).Stream();
    const TBm before = test::SolidPicture(1, 1, 5);
    TBm pic = before;
    EXPECT_THROW(pic.ReadData(s), PictureError);
    EXPECT_EQ(pic, before);
}

TEST(PictureFromPixels, EncodesA24BitBottomUpFileThatDecodesBack) {
    std::vector<Rgb> px;
    // Pixels are given row by row from the top, x running fastest, which is the order FromPixels
    // expects.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) px.push_back(TrueColour(x, y));
    const TBm pic = TBm::FromPixels(5, 3, px);
    const std::vector<uint8_t>& f = pic.BmpFile();
    // Stops the test before f[28], the low byte of the bit count, could be read past the end.
    ASSERT_GE(f.size(), 54u);
    EXPECT_EQ(f[28], 24);
    EXPECT_EQ(f.size(), 54u + 16 * 3);  // 15 bytes a row padded to 16
    EXPECT_EQ(TBm::FromBmpFile(f), pic);
}

TEST(PictureFromPixels, RefusesAPixelCountThatDoesNotMatch) {
    EXPECT_THROW(TBm::FromPixels(2, 2, {1, 2, 3}), PictureError);
    EXPECT_THROW(TBm::FromPixels(-1, 1, {}), PictureError);
    // 2 to the power of 30 pixels still fit in an int, but at three bytes a pixel the data size
    // does not.
    EXPECT_THROW(TBm::FromPixels(1 << 15, 1 << 15, {}), PictureError);
    // A size of 0 x 0 with no pixels is accepted and gives an empty picture, whose file has no
    // bytes at all, not even headers.
    EXPECT_TRUE(TBm::FromPixels(0, 0, {}).BmpFile().empty());
}

TEST(PictureFromPixels, NoPictureIsOnePixelWide) {
    const TBm none = TBm::NoPicture();
    EXPECT_EQ(none.Width(), 1);
    // The default height is 19, and an argument replaces it. At 1 x 19 the picture is not square,
    // so normalising leaves it alone.
    EXPECT_EQ(none.Height(), 19);
    EXPECT_EQ(TBm::NoPicture(16).Height(), 16);
}

// Distinct system colours, so that a highlight cannot pass for white.
class TestColours final : public SystemColours {
public:
    Rgb ButtonHighlight() const override { return 0x00AA00; }
    Rgb ButtonShadow() const override { return 0x0000BB; }
};

TEST(PictureNormalisation, OnlySquarePicturesChange) {
    struct Case {
        int width, height;
        int expectedWidth;
    };
    // A 32 x 16 input has the shape a 16 x 16 one ends up with, so normalising a second time does
    // not widen it again. 1 x 1 is the smallest square, and 20 x 16 and 16 x 20 miss being square
    // in either direction.
    const Case cases[] = {{16, 16, 32}, {32, 16, 32}, {20, 16, 20}, {1, 19, 1}, {1, 1, 2}, {16, 20, 16}};
    const TestColours colours;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const TBm pic = test::SolidPicture(c.width, c.height, 0x336699);
        const TBm out = NormalisePicture(pic, colours);
        EXPECT_EQ(out.Width(), c.expectedWidth);
        EXPECT_EQ(out.Height(), c.height);
        if (c.expectedWidth == c.width) {
            EXPECT_EQ(out, pic);
            EXPECT_EQ(out.BmpFile(), pic.BmpFile());
        }
    }
    // An empty picture has equal sides too, but there is no top-left pixel to take a key from; it
    // must come back empty.
    EXPECT_TRUE(NormalisePicture(TBm(), colours).Empty());
}

// Normalising a picture that nothing else refers to reuses its contents. The result must be what
// normalising a copy gives, whatever the picture came from and whatever was made of it already.
TEST(PictureNormalisation, ReusingTheContentsGivesWhatACopyGives) {
    std::vector<Rgb> px(16 * 16, 0xC0C0C0);
    // In a picture 16 wide, indices 17, 34 and 51 are the pixels (1, 1), (2, 2) and (3, 3). They
    // give the disabled half some pixels that differ from the key.
    px[17] = 0x000000;
    px[34] = 0xFFFFFF;
    px[51] = 0x808000;
    const TestColours colours;
    const TBm original = TBm::FromPixels(16, 16, px);
    // The original is const and stays in use, so this result comes from the copying path and
    // serves as the reference.
    const TBm expected = NormalisePicture(original, colours);
    const std::vector<uint8_t> file = original.BmpFile();
    const struct {
        const char* name;
        std::function<TBm()> make;
    } cases[] = {
        {"from pixels", [&] { return TBm::FromPixels(16, 16, px); }},
        {"from a file", [&] { return TBm::FromBmpFile(file); }},
        {"from a file, decoded", [&] {
             TBm p = TBm::FromBmpFile(file);
             // The result is dropped on purpose: the call is there to have the pixels decoded
             // before the picture is normalised.
             p.Pixels();
             return p;
         }},
        {"from a file, file asked for", [&] {
             TBm p = TBm::FromBmpFile(file);
             p.BmpFile();
             return p;
         }},
        {"from pixels, file encoded", [&] {
             TBm p = TBm::FromPixels(16, 16, px);
             p.BmpFile();
             return p;
         }},
        {"read from a stream", [&] {
             // The stream is local and is destroyed when the lambda returns, so its share of the
             // bytes is gone by the time the picture is normalised.
             MemoryStream s;
             original.WriteData(s);
             s.Seek(0);
             TBm p;
             p.ReadData(s);
             return p;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBm picture = c.make();
        // The move hands over the sole reference, which is what allows the contents to be reused.
        // The moved-from picture is not touched afterwards.
        const TBm out = NormalisePicture(std::move(picture), colours);
        ASSERT_EQ(out.Width(), 32);
        ASSERT_EQ(out.Height(), 16);
        EXPECT_EQ(out.Pixels(), expected.Pixels());
        // Comparing the file as well as the pixels catches a leftover 16-wide file that was kept
        // from before the picture was widened.
        EXPECT_EQ(out.BmpFile(), expected.BmpFile());
    }
}

TEST(PictureNormalisation, APictureSharedWithACopyIsLeftAsItIs) {
    const TBm picture = TBm::FromBmpFile(test::SolidPicture(4, 4, 0x123456).BmpFile());
    TBm copy = picture;
    // Moving the copy does not make it the sole owner, because the first picture still refers to
    // the same contents. Changing them in place would alter that picture too, so the result needs
    // contents of its own.
    const TBm out = NormalisePicture(std::move(copy), TestColours());
    EXPECT_EQ(out.Width(), 8);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Pixels(), std::vector<Rgb>(16, 0x123456));
    EXPECT_EQ(TBm::FromBmpFile(picture.BmpFile()), picture);
}

TEST(PictureNormalisation, DisabledHalfByBrightnessThresholds) {
    const Rgb key = 0xC0C0C0;
    struct Case {
        const char* name;
        Rgb colour;
        Rgb disabled;
    };
    // The rule works on the sum of the three channels: up to 127 gives the shadow colour, 128 to
    // 205 the highlight, and 206 or more white. The spread cases reach the same sums with small
    // channels (0x2A2A2B is 42 + 42 + 43 = 127), so judging by the brightest channel would fail.
    // The key has a sum of 576 and would turn white if it were not exempt.
    const Case cases[] = {
        {"key colour stays", key, key},
        {"black (0)", 0x000000, 0x0000BB},
        {"sum 127", 0x7F0000, 0x0000BB},
        {"sum 127 spread", 0x2A2A2B, 0x0000BB},
        {"sum 128", 0x800000, 0x00AA00},
        {"sum 128 spread", 0x2A2B2B, 0x00AA00},
        {"sum 205", 0xCD0000, 0x00AA00},
        {"sum 205 spread", 0x444445, 0x00AA00},
        {"sum 206", 0xCE0000, 0xFFFFFF},
        {"mid grey 128,128,128 (384)", 0x808080, 0xFFFFFF},
        {"white (765)", 0xFFFFFF, 0xFFFFFF},
    };
    const TestColours colours;
    // 16 x 16 with the key in the top-left corner and one test pixel per case along the diagonal.
    std::vector<Rgb> px(16 * 16, key);
    const int n = static_cast<int>(std::size(cases));
    // Case i sits at (i + 1, i + 1), so the last one needs n to be at most 15. More cases than
    // that would run off the picture.
    ASSERT_LT(n, 16);
    // Case 0 goes to index 17, the pixel (1, 1), which leaves the key in the corner untouched.
    for (int i = 0; i < n; ++i) px[static_cast<size_t>((i + 1) * 16 + i + 1)] = cases[i].colour;
    const TBm out = NormalisePicture(TBm::FromPixels(16, 16, px), colours);
    ASSERT_EQ(out.Width(), 32);
    ASSERT_EQ(out.Height(), 16);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(out.Pixel(i + 1, i + 1), cases[i].colour) << "left half is a copy";
        // The disabled half starts at x = 16, so the case at (5, 5) has its disabled counterpart
        // at (21, 5).
        EXPECT_EQ(out.Pixel(16 + i + 1, i + 1), cases[i].disabled);
    }
    // Checks two opposite corners of the disabled half, where the background must keep the key
    // colour and not become white.
    EXPECT_EQ(out.Pixel(16, 0), key);
    EXPECT_EQ(out.Pixel(31, 15), key);
}

TEST(PictureNormalisation, KeyIsTheTopLeftPixel) {
    // A dark key (sum 48, which would otherwise turn to shadow) in the top-left corner.
    std::vector<Rgb> px(4 * 4, 0x000000);
    px[0] = 0x101010;            // key (sum 48: would be shadow if it were not the key)
    px[3 * 4 + 0] = 0x101010;    // bottom-left has the key colour too
    px[3 * 4 + 1] = 0x000001;    // not the key
    // Index 12 is the pixel (0, 3) and 13 is (1, 3). The disabled half starts at x = 4, so the
    // checks below add 4 to those columns. The colour 0x000001 has a sum of 1 and becomes shadow.
    const TBm out = NormalisePicture(TBm::FromPixels(4, 4, px), TestColours());
    EXPECT_EQ(out.Pixel(4 + 0, 0), Rgb{0x101010});
    EXPECT_EQ(out.Pixel(4 + 0, 3), Rgb{0x101010});
    EXPECT_EQ(out.Pixel(4 + 1, 3), Rgb{0x0000BB});
    EXPECT_EQ(out.Pixel(4 + 1, 0), Rgb{0x0000BB});  // black, not the key
}

TEST(PictureNormalisation, ClassicSchemeShadowIsGrey) {
    // The top-left pixel is white, so white is the key here. Index 1 is the pixel (1, 0) and index
    // 3 is (1, 1), and their disabled counterparts lie two columns further right.
    std::vector<Rgb> px(2 * 2, 0xFFFFFF);
    px[3] = 0x000000;
    px[1] = 0x404040;  // sum 192: highlight, which is white in the classic scheme
    const TBm out = NormalisePicture(TBm::FromPixels(2, 2, px), ClassicColours());
    EXPECT_EQ(out.Pixel(2 + 1, 1), Rgb{0x808080});
    EXPECT_EQ(out.Pixel(2 + 1, 0), Rgb{0xFFFFFF});
}

}  // namespace
}  // namespace kestrel
