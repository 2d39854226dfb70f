// MemoryStream, the record field reader and writer, and tag reading.
#include <gtest/gtest.h>

#include "model/byte_stream.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::Bytes;
using test::CopyingStream;

// Read hands over what is left and returns that count instead of raising, so a caller must look at
// the result. Three of the five bytes go first; the request for 8 then yields the last two at the
// start of buf, and the next one returns 0 with the position still at 5.
TEST(MemoryStream, ReadsWhatIsLeftAndReportsShortReads) {
    MemoryStream s(std::vector<uint8_t>{1, 2, 3, 4, 5});
    uint8_t buf[8] = {};
    EXPECT_EQ(s.Read(buf, 3), 3u);
    EXPECT_EQ(s.Position(), 3u);
    EXPECT_EQ(s.Remaining(), 2u);
    EXPECT_EQ(s.Read(buf, 8), 2u);
    EXPECT_EQ(buf[0], 4);
    EXPECT_EQ(buf[1], 5);
    EXPECT_EQ(s.Read(buf, 8), 0u);
    EXPECT_EQ(s.Position(), 5u);
}

// A write replaces the bytes from the position on and lengthens the stream by whatever does not
// fit. From position 2 of three bytes, 9 takes the place of 3, while 8 and 7 are appended, which
// gives size 5. A write of no bytes changes nothing.
TEST(MemoryStream, WritesOverAndGrowsAtThePosition) {
    MemoryStream s(std::vector<uint8_t>{1, 2, 3});
    s.Seek(2);
    const uint8_t more[] = {9, 8, 7};
    s.Write(more, 3);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1, 2, 9, 8, 7}));
    EXPECT_EQ(s.Position(), 5u);
    s.Write(more, 0);
    EXPECT_EQ(s.Size(), 5u);
}

// The position just behind the last byte is a valid one, since appending starts there; one further
// raises. A relative seek from 1 by -2 would land on -1, so it raises and leaves the position at
// 1.
TEST(MemoryStream, SeekBeyondTheEndOrBeforeTheStartRaises) {
    MemoryStream s(std::vector<uint8_t>{1, 2, 3});
    EXPECT_NO_THROW(s.Seek(3));
    EXPECT_THROW(s.Seek(4), StreamError);
    s.Seek(1);
    EXPECT_THROW(s.SeekBy(-2), StreamError);
    EXPECT_EQ(s.Position(), 1u);
    s.SeekBy(2);
    EXPECT_EQ(s.Position(), 3u);
}

// The slice must keep its values although the later write both covers its bytes and grows the
// stream from five to six. A stream that wrote into the memory it had handed out would turn 2, 3,
// 4 into 9, 9, 9.
TEST(MemoryStream, SharedBytesStayAsTheyWereWhenTheStreamIsWrittenOver) {
    MemoryStream s(std::vector<uint8_t>{1, 2, 3, 4, 5});
    s.Seek(1);
    const SharedBytes slice = s.ReadShared(3);
    EXPECT_EQ(s.Position(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(slice.begin(), slice.end()), (std::vector<uint8_t>{2, 3, 4}));
    s.Seek(0);
    const uint8_t over[] = {9, 9, 9, 9, 9, 9};
    s.Write(over, 6);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(std::vector<uint8_t>(slice.begin(), slice.end()), (std::vector<uint8_t>{2, 3, 4}));
}

// Nothing has been read from the first stream, so the copy starts at position 0 and its write
// replaces the first byte. That change must not show in the stream it was copied from.
TEST(MemoryStream, ACopyOfTheStreamWritesOnItsOwnBytes) {
    MemoryStream a(std::vector<uint8_t>{1, 2, 3});
    MemoryStream b = a;
    const uint8_t nine = 9;
    b.Write(&nine, 1);
    EXPECT_EQ(a.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(b.Bytes(), (std::vector<uint8_t>{9, 2, 3}));
}

TEST(MemoryStream, AMovedFromStreamIsEmptyAndCanBeWrittenAgain) {
    MemoryStream a(std::vector<uint8_t>{1, 2, 3});
    uint8_t buf[3] = {};
    // One byte is read first, so the stream is moved while its position is 1, not 0. The new
    // stream must still hold all three bytes, including the one already read.
    a.Read(buf, 1);
    MemoryStream b = std::move(a);
    EXPECT_EQ(b.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(a.Size(), 0u);  // NOLINT(bugprone-use-after-move): what is left must be usable
    EXPECT_EQ(a.Read(buf, 3), 0u);
    EXPECT_THROW(a.ReadShared(1), StreamError);
    // Going back to the start is valid on the emptied stream, and the write then grows it from
    // nothing to one byte without reaching the bytes that moved to the other stream.
    a.Seek(0);
    const uint8_t seven = 7;
    a.Write(&seven, 1);
    EXPECT_EQ(a.Bytes(), (std::vector<uint8_t>{7}));
    EXPECT_EQ(b.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
}

// ReadShared gives the whole count or raises, unlike Read. With two bytes left, asking for three
// leaves the position at 1, so the request for two still succeeds. At the end, a request for none
// gives an empty slice and does not raise.
TEST(ByteStream, ReadSharedRaisesAndReadsNothingWhenShort) {
    MemoryStream s(std::vector<uint8_t>{1, 2, 3});
    s.Seek(1);
    EXPECT_THROW(s.ReadShared(3), StreamError);
    EXPECT_EQ(s.Position(), 1u);
    EXPECT_EQ(s.ReadShared(2).size(), 2u);
    EXPECT_TRUE(s.ReadShared(0).empty());
}

TEST(MemoryStream, ReadsInPlaceOnlyWhatIsThere) {
    // ReadInPlace answers a request it cannot meet in full with a null pointer, not an exception,
    // and the position stays put, so the caller can fall back to another way of reading. When it
    // succeeds, the pointer leads into the stream's own bytes and the position moves past them.
    MemoryStream s(std::vector<uint8_t>{1, 2, 3, 4});
    s.Seek(1);
    EXPECT_EQ(s.ReadInPlace(4), nullptr);
    EXPECT_EQ(s.Position(), 1u);
    const uint8_t* at = s.ReadInPlace(2);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at, s.Bytes().data() + 1);
    EXPECT_EQ(s.Position(), 3u);
    EXPECT_EQ(s.ReadInPlace(2), nullptr);
    EXPECT_EQ(MemoryStream().ReadInPlace(1), nullptr);
}

// The read-only stream over shared bytes reads, seeks and hands out what a memory stream over the
// same bytes does, step by step; its slices and records in place point into the bytes it shares.
TEST(SharedBytesStream, ReadsAsAMemoryStreamOverTheSameBytes) {
    const std::vector<uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const SharedBytes shared(bytes);
    enum Op { Read, Seek, InPlace, Shared };
    struct Step {
        Op op;
        size_t n;
    };
    // The steps carry on from each other. The first four bring the position to 7, so the requests
    // for 5 fail with two bytes left. After the seek to 9, requests for one byte meet the end, and
    // 10 lies beyond it. From 1, a read of 20 gets eight bytes, and the last slice takes all nine.
    const Step steps[] = {{Read, 2},    {InPlace, 3}, {InPlace, 0}, {Shared, 2},  {Shared, 0}, {Read, 0},
                          {InPlace, 5}, {Shared, 5},  {Seek, 9},    {Read, 1},    {InPlace, 1}, {Shared, 1},
                          {Seek, 10},   {Seek, 1},    {Read, 20},   {Seek, 0},    {Shared, 9}, {Shared, 0}};
    SharedBytesStream s(shared);
    MemoryStream m(bytes);
    EXPECT_EQ(s.Size(), m.Size());
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // Taken before the step moves the position, because the pointers checked below must lead
        // to where the step began.
        const uint64_t at = s.Position();
        switch (step.op) {
            case Read: {
                // Both buffers have one byte more than is asked for and start out as 0xEE. If one
                // stream wrote past the count, or touched the rest after a short read, the buffers
                // would differ.
                std::vector<uint8_t> got(step.n + 1, 0xEE), want(step.n + 1, 0xEE);
                EXPECT_EQ(s.Read(got.data(), step.n), m.Read(want.data(), step.n));
                EXPECT_EQ(got, want);
                break;
            }
            case Seek: {
                // The exceptions are caught into flags because the expected outcome is whatever
                // the memory stream does at this step, which may be either.
                bool sRaised = false, mRaised = false;
                try { s.Seek(step.n); } catch (const StreamError&) { sRaised = true; }
                try { m.Seek(step.n); } catch (const StreamError&) { mRaised = true; }
                EXPECT_EQ(sRaised, mRaised);
                break;
            }
            case InPlace: {
                const uint8_t* got = s.ReadInPlace(step.n);
                const uint8_t* want = m.ReadInPlace(step.n);
                // Only whether there is a pointer can be compared between the streams, as each
                // points into its own bytes. The address itself is checked against the shared
                // bytes.
                ASSERT_EQ(got == nullptr, want == nullptr);
                if (got) {
                    EXPECT_EQ(got, shared.data() + at);
                }
                break;
            }
            case Shared: {
                bool sRaised = false, mRaised = false;
                SharedBytes got, want;
                try { got = s.ReadShared(step.n); } catch (const StreamError&) { sRaised = true; }
                try { want = m.ReadShared(step.n); } catch (const StreamError&) { mRaised = true; }
                EXPECT_EQ(sRaised, mRaised);
                EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), std::vector<uint8_t>(want.begin(), want.end()));
                // A slice that is empty, because none was asked for or the call raised, has no
                // address worth checking.
                if (!got.empty()) {
                    EXPECT_EQ(got.data(), shared.data() + at);
                }
                break;
            }
        }
        EXPECT_EQ(s.Position(), m.Position());
    }
}

// Only a write that carries bytes raises; one of zero length passes, as it does on a memory
// stream.
TEST(SharedBytesStream, WritingRaisesAndChangesNothing) {
    const SharedBytes shared(std::vector<uint8_t>{1, 2, 3});
    SharedBytesStream s(shared);
    const uint8_t nine = 9;
    EXPECT_THROW(s.Write(&nine, 1), StreamError);
    EXPECT_NO_THROW(s.Write(&nine, 0));
    EXPECT_EQ(s.Position(), 0u);
    EXPECT_EQ(std::vector<uint8_t>(shared.begin(), shared.end()), (std::vector<uint8_t>{1, 2, 3}));
}

// A slice keeps the bytes alive after the stream and the bytes it was made from are gone.
TEST(SharedBytesStream, SlicesOutliveTheStream) {
    SharedBytes slice;
    {
        // The SharedBytes given to the stream is a temporary, and the stream itself ends with this
        // block. After it, the slice is the one object left that refers to the bytes.
        SharedBytesStream s{SharedBytes(std::vector<uint8_t>{4, 5, 6, 7})};
        s.Seek(1);
        slice = s.ReadShared(2);
    }
    EXPECT_EQ(std::vector<uint8_t>(slice.begin(), slice.end()), (std::vector<uint8_t>{5, 6}));
}

// ReadExact checks the length before it copies: three bytes are there, yet the request for four
// leaves the buffer at 0xEE and the position at 0. The caller can then ask for less.
TEST(ByteStream, ReadExactRaisesAndReadsNothingWhenShort) {
    MemoryStream s(std::vector<uint8_t>{1, 2, 3});
    uint8_t buf[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_THROW(s.ReadExact(buf, 4), StreamError);
    EXPECT_EQ(s.Position(), 0u);
    EXPECT_EQ(buf[0], 0xEE);
    s.ReadExact(buf, 3);
    EXPECT_EQ(buf[2], 3);
}

TEST(RecordReader, ReadsLittleEndianNumbers) {
    // The last number is laid down as single bytes, lowest first, so the byte order is checked
    // without relying on the builder's own number methods.
    MemoryStream s = Bytes().U8(0xAB).U16(0x1234).I32(-2).Raw(std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}).Stream();
    RecordReader r(s);
    EXPECT_EQ(r.U8(), 0xAB);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_EQ(r.I32(), -2);
    EXPECT_EQ(r.U32(), 0x12345678u);
    EXPECT_TRUE(r.Complete());
}

TEST(RecordReader, TextStopsAtTheFirstZeroAndConsumesTheWholeField) {
    // The explicit length 8 keeps the zeros inside the string, which would otherwise end at "ab".
    // The "cd" behind the first zero is dropped, but its bytes are consumed, so the next field
    // starts at 8.
    MemoryStream s = Bytes().Raw(std::string("ab\0cd\0\0\0", 8)).U8(7).Stream();
    RecordReader r(s);
    EXPECT_EQ(r.Text(8), "ab");
    EXPECT_EQ(s.Position(), 8u);
    EXPECT_EQ(r.U8(), 7);
}

// The text of a field ends at its first zero byte wherever that lies, in fields of any width, read
// from the stream's bytes or from a copy of them.
TEST(RecordReader, TextEndsAtTheFirstZeroWhereverItIs) {
    for (size_t width = 1; width <= 40; ++width) {
        for (size_t zero = 0; zero <= width; ++zero) {  // zero == width: no zero in the field
            SCOPED_TRACE("width " + std::to_string(width) + ", zero at " + std::to_string(zero));
            std::string field;
            // A second zero follows the first, and letters resume after it: width 5 with the zero
            // at 1 gives a, 0, 0, d, e, and the text must be "a". A search that stopped at the
            // later zero would return too much.
            for (size_t i = 0; i < width; ++i) field += i == zero ? '\0' : static_cast<char>(i == zero + 1 ? 0 : 'a' + i % 26);
            const std::string want = field.substr(0, zero);
            const std::vector<uint8_t> bytes(field.begin(), field.end());
            MemoryStream inMemory(bytes);
            EXPECT_EQ(RecordReader(inMemory, width).Text(width), want);
            CopyingStream copying(bytes);
            EXPECT_EQ(RecordReader(copying).Text(width), want);
        }
    }
}

// A field filled to its last byte needs no closing zero when read, although RecordWriter leaves
// room for one when it writes.
TEST(RecordReader, TextWithoutZeroTakesTheWholeField) {
    MemoryStream s = Bytes().Raw(std::string("abcd")).Stream();
    RecordReader r(s);
    EXPECT_EQ(r.Text(4), "abcd");
}

// A number cut short does not raise. The bytes that arrived keep their places and the missing high
// ones count as zero, so 11 22 33 reads as 0x00332211. They are consumed too, and Complete is what
// tells such a value from a real one.
TEST(RecordReader, MissingBytesReadAsZeroAndMarkTheRecordIncomplete) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t expected;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"one byte", {0x11}, 0x11},
        {"three bytes", {0x11, 0x22, 0x33}, 0x332211},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream s(c.bytes);
        RecordReader r(s);
        EXPECT_EQ(r.U32(), c.expected);
        EXPECT_FALSE(r.Complete());
        EXPECT_EQ(s.Position(), c.bytes.size());
    }
}

TEST(RecordReader, CutTextKeepsWhatArrived) {
    MemoryStream s = Bytes().Raw(std::string("Fil")).Stream();
    RecordReader r(s);
    EXPECT_EQ(r.Text(30), "Fil");
    EXPECT_FALSE(r.Complete());
}

// Skipping four bytes with one left moves to the end and marks the record incomplete, where a Seek
// past the end would raise.
TEST(RecordReader, SkipStopsAtTheEnd) {
    MemoryStream s(std::vector<uint8_t>{1, 2});
    RecordReader r(s);
    r.Skip(1);
    EXPECT_TRUE(r.Complete());
    r.Skip(4);
    EXPECT_FALSE(r.Complete());
    EXPECT_EQ(s.Position(), 2u);
}

// A record read in one go must give every field, the completeness and the stream position that
// reading field by field gives: for the record's size or less, wherever the stream ends, and
// whether the stream lets the record be read where it lies or copies it.
TEST(RecordReader, ReadingTheRecordInOneGoGivesWhatReadingFieldByFieldGives) {
    // U8, U16, Text(6), Skip(2), U32: 15 bytes, then one byte of the next record.
    const std::vector<uint8_t> record = Bytes().U8(0xAB).U16(0x1234).Raw(std::string("ab\0cd\0", 6)).U16(0xFFFF)
                                            .I32(0x12345678).U8(0x99).Stream().Bytes();
    struct Fields {
        uint8_t a;
        uint16_t b;
        std::string text;
        uint32_t c;
        bool complete;
        uint64_t position;
        bool operator==(const Fields& o) const {
            return a == o.a && b == o.b && text == o.text && c == o.c && complete == o.complete &&
                   position == o.position;
        }
    };
    // The calls must follow the record's layout, since each field starts where the one before
    // ended. The position is taken last, to show how far the stream has moved once all fields are
    // read.
    const auto read = [](ByteStream& s, RecordReader& r) {
        Fields f{};
        f.a = r.U8();
        f.b = r.U16();
        f.text = r.Text(6);
        r.Skip(2);
        f.c = r.U32();
        f.complete = r.Complete();
        f.position = s.Position();
        return f;
    };
    // Every length from nothing to all 16 bytes is tried. In the longest, the byte of the next
    // record is present and must stay unread, so the position has to be 15 there whatever size was
    // given.
    for (size_t cut = 0; cut <= record.size(); ++cut) {
        const std::vector<uint8_t> bytes(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cut));
        MemoryStream plain(bytes);
        RecordReader byField(plain);
        const Fields expected = read(plain, byField);
        // Size 1 ends after the first field and 9 after the text, so the later fields lie outside
        // the announced part; 15 is the exact record, and 200 exceeds every stream here.
        for (size_t size : {size_t{0}, size_t{1}, size_t{9}, size_t{15}, size_t{200}}) {  // 200: too long to buffer
            SCOPED_TRACE("cut " + std::to_string(cut) + ", size " + std::to_string(size));
            MemoryStream inMemory(bytes);
            RecordReader inPlace(inMemory, size);
            EXPECT_TRUE(read(inMemory, inPlace) == expected);
            CopyingStream copying(bytes);
            RecordReader copied(copying, size);
            EXPECT_TRUE(read(copying, copied) == expected);
        }
    }
}

// One byte of the width is kept for the closing zero: in a field of 5, "abcd" fits whole and
// "abcde" loses its last letter. Whatever follows a zero inside the text is written as zeros, so
// nothing behind it reaches the file.
TEST(RecordWriter, TextFieldsAreCutToWidthMinusOneAndZeroFilled) {
    struct Case {
        std::string text;
        std::string expected;  // the field's bytes
    };
    const Case cases[] = {
        {"", std::string(5, '\0')},
        {"abc", std::string("abc\0\0", 5)},
        {"abcd", std::string("abcd\0", 5)},
        {"abcde", std::string("abcd\0", 5)},
        {"abcdefghij", std::string("abcd\0", 5)},
        {std::string("a\0bc", 4), std::string("a\0\0\0\0", 5)},  // a zero ends the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryStream s;
        RecordWriter(s).Text(c.text, 5);
        EXPECT_EQ(test::AsString(s.Bytes()), c.expected);
    }
}

// The bytes within 0x0102 and 0x01020304 all differ, so a wrong order would show. A tag is its
// three letters with no closing zero, and a Bool takes one byte, 1 or 0.
TEST(RecordWriter, NumbersAreLittleEndian) {
    MemoryStream s;
    RecordWriter w(s);
    w.Tag("Abc");
    w.U8(1);
    w.Bool(true);
    w.Bool(false);
    w.U16(0x0102);
    w.I32(-1);
    w.U32(0x01020304);
    w.Zeros(2);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{'A', 'b', 'c', 1, 1, 0, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0}));
}

// Too few bytes give false, not an exception, and those that were there are consumed: the position
// ends at n, not back at 0. With enough bytes, exactly three are taken and the x stays for the
// next read.
TEST(ReadTag, NeedsThreeBytes) {
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        MemoryStream s(std::vector<uint8_t>(n, 'x'));
        std::string tag = "old";
        EXPECT_FALSE(ReadTag(s, tag));
        EXPECT_EQ(s.Position(), n);
    }
    MemoryStream s(std::vector<uint8_t>{'T', 'b', 'r', 'x'});
    std::string tag;
    ASSERT_TRUE(ReadTag(s, tag));
    EXPECT_EQ(tag, "Tbr");
    EXPECT_EQ(s.Position(), 3u);
}

}  // namespace
}  // namespace kestrel
