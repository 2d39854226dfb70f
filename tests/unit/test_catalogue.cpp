// The catalogue's stream form: writer layout, reader tolerance, round trips and picture handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/byte_stream.h"
#include "model/catalogue.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::Bytes;

// A 16 x 16 picture with a light-grey key and a black stroke, as the demo pictures are drawn.
TBm SquarePicture() {
    // The stroke is the diagonal from (2, 2) to (13, 13), since index i * 16 + i has equal row and
    // column. So (5, 5) is black and (0, 5) keeps the key colour, and the disabled-half test
    // samples copies of exactly these two points.
    std::vector<Rgb> px(16 * 16, 0xC0C0C0);
    for (int i = 2; i < 14; ++i) px[static_cast<size_t>(i * 16 + i)] = 0x000000;
    return TBm::FromPixels(16, 16, px);
}

// Two categories; the first command sets every stored field away from its default.
void FillCatalogue(tbCategories& cats) {
    tbCategory& alpha = cats.Add("Alpha");
    tbCommand& a = alpha.Add();
    a.Edit = true;
    a.DDArrow = true;
    a.DDSelect = true;
    a.ShowCaption = false;
    // HotTrack and Enabled have no place in the stream form. They are cleared here so that the
    // round trip can show them coming back as true, their default, rather than as saved.
    a.HotTrack = false;
    a.ReadOnly = true;
    a.Command = "IdA";
    a.GroupName = "Group";
    a.Caption = "&Alpha";
    a.SubToolbar = "Sub";
    // Normalising beforehand gives a picture that is already 32 x 16, so the reader has nothing to
    // add and the reloaded picture can be compared for equality. A plain 16 x 16 picture would
    // come back wider than it was saved.
    a.bmap = NormalisePicture(SquarePicture(), ClassicColours());
    a.Toggle = true;
    a.EditWidth = 1234;
    a.Text = "some text";
    a.Down = true;
    a.Enabled = false;
    a.Hint = "A hint";
    a.Shortcut = 0xC041;
    // This command keeps its defaults apart from the caption. It has no picture, so the writer
    // leaves out its "Bmp" record, which the record order test relies on.
    tbCommand& b = alpha.Add();
    b.Caption = "Plain";
    tbCategory& beta = cats.Add("Beta");
    beta.Hidden = true;
    tbCommand& c = beta.Add();
    c.Command = "IdC";
    c.Caption = "&Gamma";
    // At 20 x 16 the picture is not square, so the reader leaves it as stored and no normalising
    // is needed here.
    c.bmap = test::SolidPicture(20, 16, 0x123456);
}

// Runs the writer into memory and returns the bytes by value, so they outlive the local stream.
// The result ends with the "!!!" tag, which some tests cut off to put other data in its place.
std::vector<uint8_t> Saved(const tbCategories& cats) {
    MemoryStream s;
    cats.SaveToFile(s);
    return s.Bytes();
}

// Compares the fields that the stream form carries. HotTrack, Enabled and Category are left out
// because they are not stored, so callers check them separately. A newly stored field has to be
// added here and in FillCatalogue, or the round trips will not notice its loss.
void ExpectSameStoredFields(const tbCommand& got, const tbCommand& want) {
    EXPECT_EQ(got.Edit, want.Edit);
    EXPECT_EQ(got.DDArrow, want.DDArrow);
    EXPECT_EQ(got.DDSelect, want.DDSelect);
    EXPECT_EQ(got.ShowCaption, want.ShowCaption);
    EXPECT_EQ(got.ReadOnly, want.ReadOnly);
    EXPECT_EQ(got.Command, want.Command);
    EXPECT_EQ(got.GroupName, want.GroupName);
    EXPECT_EQ(got.Caption, want.Caption);
    EXPECT_EQ(got.SubToolbar, want.SubToolbar);
    EXPECT_EQ(got.bmap, want.bmap);
    EXPECT_EQ(got.Toggle, want.Toggle);
    EXPECT_EQ(got.EditWidth, want.EditWidth);
    EXPECT_EQ(got.Text, want.Text);
    EXPECT_EQ(got.Down, want.Down);
    EXPECT_EQ(got.Hint, want.Hint);
    EXPECT_EQ(got.Shortcut, want.Shortcut);
}

TEST(CatalogueRoundTrip, EveryStoredFieldComesBack) {
    tbCategories original;
    FillCatalogue(original);
    MemoryStream s(Saved(original));
    tbCategories back;
    back.LoadFromFile(&s);
    // The reader must take the end tag as well; stopping in front of it would leave three bytes.
    EXPECT_EQ(s.Remaining(), 0u);
    ASSERT_EQ(back.Count(), original.Count());
    for (size_t i = 0; i < original.Count(); ++i) {
        SCOPED_TRACE(original[i].Name);
        EXPECT_EQ(back[i].Name, original[i].Name);
        EXPECT_EQ(back[i].Hidden, original[i].Hidden);
        ASSERT_EQ(back[i].Count(), original[i].Count());
        for (size_t k = 0; k < original[i].Count(); ++k) {
            SCOPED_TRACE(original[i][k].Caption);
            ExpectSameStoredFields(back[i][k], original[i][k]);
            // FillCatalogue cleared both flags on the first command, so true here means the reader
            // started from a command with default values and no record touched them.
            EXPECT_TRUE(back[i][k].Enabled);
            EXPECT_TRUE(back[i][k].HotTrack);
            // The back pointer must lead to the category inside the loaded catalogue, not to one
            // in the original or to a temporary used while reading.
            EXPECT_EQ(back[i][k].Category, &back[i]);
        }
    }
    // Saving the loaded catalogue again must give identical bytes, which also covers stored data
    // that the field comparison above might not list.
    EXPECT_EQ(Saved(back), Saved(original));
}

TEST(CatalogueRoundTrip, LongestTextsThatFitComeBackWhole) {
    tbCategories original;
    // Each text is one byte shorter than its field: 29 of 30 for the category name, 31 of 32 for
    // the command's texts and 63 of 64 for Text. That leaves room for one closing zero, so nothing
    // may be cut.
    tbCommand& c = original.Add(std::string(29, 'n')).Add();
    c.Command = std::string(31, 'c');
    c.Caption = std::string(31, 'a');
    c.GroupName = std::string(31, 'g');
    c.SubToolbar = std::string(31, 's');
    c.Hint = std::string(31, 'h');
    c.Text = std::string(63, 't');
    // 65535 is the largest value the 16-bit field holds, so it must pass through the writer's
    // clamp unchanged.
    c.EditWidth = 65535;
    c.Shortcut = 0xFFFF;
    MemoryStream s(Saved(original));
    tbCategories back;
    back.LoadFromFile(&s);
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(back[0].Name, original[0].Name);
    ExpectSameStoredFields(back[0][0], c);
}

TEST(CatalogueWriter, CutsLongTextsAndClampsTheEditWidth) {
    tbCategories original;
    tbCommand& c = original.Add(std::string(40, 'n')).Add();
    c.Command = std::string(40, 'c');
    c.Caption = std::string(40, 'a');
    c.GroupName = std::string(40, 'g');
    c.SubToolbar = std::string(40, 's');
    c.Hint = std::string(40, 'h');
    c.Text = std::string(100, 't');
    // The stored width has 16 bits. Plain truncation would turn 70000 into 70000 - 65536 = 4464,
    // while clamping gives 65535.
    c.EditWidth = 70000;
    tbCommand& d = original[0].Add();
    // Wrapped to 16 bits, -5 would read back as 65531; the clamp makes it 0.
    d.EditWidth = -5;
    const std::vector<uint8_t> bytes = Saved(original);
    // Nothing spills past a field: the records keep their sizes.
    EXPECT_EQ(test::Tags(test::WalkRecords(bytes, true)),
              (std::vector<std::string>{"Cat", "Cmd", "Cm2", "Cm3", "Hnt", "Hky", "Cmd", "Cm2", "Cm3", "Hnt", "Hky", "!!!"}));
    MemoryStream s(bytes);
    tbCategories back;
    back.LoadFromFile(&s);
    const tbCommand& b = back[0][0];
    EXPECT_EQ(back[0].Name, std::string(29, 'n'));
    EXPECT_EQ(b.Command, std::string(31, 'c'));
    EXPECT_EQ(b.Caption, std::string(31, 'a'));
    EXPECT_EQ(b.GroupName, std::string(31, 'g'));
    EXPECT_EQ(b.SubToolbar, std::string(31, 's'));
    EXPECT_EQ(b.Hint, std::string(31, 'h'));
    EXPECT_EQ(b.Text, std::string(63, 't'));
    EXPECT_EQ(b.EditWidth, 65535);
    EXPECT_EQ(back[0][1].EditWidth, 0);
}

// The expected bytes are put together by hand, without the reader. A round trip alone would miss a
// layout change made in the same way to both writer and reader, yet such a change would break
// catalogues that are already stored.
TEST(CatalogueWriter, WritesTheRecordsFieldByField) {
    tbCategories cats;
    tbCategory& cat = cats.Add("Cat1");
    cat.Hidden = true;
    tbCommand& c = cat.Add();
    c.Edit = true;
    c.DDArrow = false;
    c.ShowCaption = true;
    // The two bytes differ, so writing them in the wrong order would show.
    c.EditWidth = 0x0102;
    c.Command = "Id";
    c.Caption = "&Cap";
    c.Toggle = true;
    c.DDSelect = false;
    c.Down = true;
    c.GroupName = "G";
    c.Text = "T";
    c.SubToolbar = "S";
    c.Hint = "H";
    c.Shortcut = 0x404E;
    c.ReadOnly = true;
    // The "Cmd" record ends in four zero bytes, and "Cm2" holds Toggle, DDSelect and Down in that
    // order. "R/O" and "CHd" are bare tags whose presence is the flag. "CHd" comes after the
    // category's commands, and there is no "Bmp" because the command has no picture.
    const std::vector<uint8_t> expected = Bytes()
                                              .Tag("Cat").Text("Cat1", 30)
                                              .Tag("Cmd").U8(1).U8(0).U8(1).U16(0x0102).Text("Id", 32).Text("&Cap", 32).Zeros(4)
                                              .Tag("Cm2").U8(1).U8(0).U8(1).Text("G", 32).Text("T", 64)
                                              .Tag("Cm3").Text("S", 32)
                                              .Tag("Hnt").Text("H", 32)
                                              .Tag("Hky").U16(0x404E)
                                              .Tag("R/O")
                                              .Tag("CHd")
                                              .Tag("!!!")
                                              .data;
    EXPECT_EQ(Saved(cats), expected);
}

TEST(CatalogueWriter, RecordOrderWithPicturesAndFlags) {
    tbCategories cats;
    FillCatalogue(cats);
    const std::vector<uint8_t> bytes = Saved(cats);
    const auto records = test::WalkRecords(bytes, true);
    EXPECT_EQ(test::Tags(records),
              (std::vector<std::string>{"Cat", "Cmd", "Bmp", "Cm2", "Cm3", "Hnt", "Hky", "R/O",  // Alpha / IdA
                                        "Cmd", "Cm2", "Cm3", "Hnt", "Hky",                       // Plain: no picture
                                        "Cat", "Cmd", "Bmp", "Cm2", "Cm3", "Hnt", "Hky", "CHd",  // Beta, hidden
                                        "!!!"}));
    // "Bmp": reserved zeros, then the picture's stream form: its byte count and its BMP file.
    const auto& bmp = records[2];
    // Eleven bytes precede the BMP file: 3 for the tag, 4 reserved zeros and 4 for the byte count.
    // The zeros are therefore at offsets 3 to 6 and the file starts at 11. The size is asserted
    // first because the ranges below are cut out of the record by these offsets.
    const std::vector<uint8_t>& file = cats[0][0].bmap.BmpFile();
    ASSERT_EQ(bmp.size, 11 + file.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + bmp.offset + 3, bytes.begin() + bmp.offset + 7), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + bmp.offset + 11, bytes.begin() + bmp.offset + bmp.size), file);
}

TEST(CatalogueWriter, EmptyCatalogueIsJustTheEndTag) {
    tbCategories cats;
    EXPECT_EQ(test::AsString(Saved(cats)), "!!!");
    // A category without commands still writes its "Cat" record, so it is not lost on saving.
    cats.Add("Empty");
    EXPECT_EQ(test::Tags(test::WalkRecords(Saved(cats), true)), (std::vector<std::string>{"Cat", "!!!"}));
}

TEST(CatalogueReader, SquarePicturesGetADisabledHalfOtherShapesStay) {
    struct Case {
        int width, height;
        int expectedWidth;
    };
    // Only the square picture is widened, from 16 to 32, to make room for the disabled half. The
    // 32 x 16 case has the shape of an already normalised picture, so loading and saving
    // repeatedly does not widen it again.
    const Case cases[] = {{16, 16, 32}, {32, 16, 32}, {20, 16, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        tbCategories cats;
        cats.Add("C").Add().bmap = test::SolidPicture(c.width, c.height, 0x808080);
        MemoryStream s(Saved(cats));
        tbCategories back;
        back.LoadFromFile(&s);
        const TBm& pic = back[0][0].bmap;
        EXPECT_EQ(pic.Width(), c.expectedWidth);
        EXPECT_EQ(pic.Height(), c.height);
        if (c.expectedWidth == c.width) {
            // A picture that keeps its width must also keep its file byte for byte, so it was not
            // decoded and written anew in another form.
            EXPECT_EQ(pic.BmpFile(), cats[0][0].bmap.BmpFile());
        }
    }
}

TEST(CatalogueReader, DisabledHalfUsesTheGivenSystemColours) {
    class Colours final : public SystemColours {
    public:
        Rgb ButtonHighlight() const override { return 0x00FF00; }
        Rgb ButtonShadow() const override { return 0x0000FF; }
    } colours;
    tbCategories cats;
    cats.Add("C").Add().bmap = SquarePicture();
    MemoryStream s(Saved(cats));
    tbCategories back;
    // The colours have to be set before loading, because the disabled half is drawn while the
    // picture is read. The catalogue is given a pointer, and the colours object is declared first
    // so that it outlives it.
    back.Colours = &colours;
    back.LoadFromFile(&s);
    const TBm& pic = back[0][0].bmap;
    ASSERT_EQ(pic.Width(), 32);
    // The second half starts at x = 16, so this is the disabled counterpart of the stroke's pixel
    // at (5, 5).
    EXPECT_EQ(pic.Pixel(16 + 5, 5), Rgb{0x0000FF});   // black stroke -> shadow
    EXPECT_EQ(pic.Pixel(16 + 0, 5), Rgb{0xC0C0C0});   // key stays
}

TEST(CatalogueReader, PicturesStayAsStoredWhenNormalisationIsOff) {
    tbCategories cats;
    cats.Add("C").Add().bmap = SquarePicture();
    MemoryStream s(Saved(cats));
    tbCategories back;
    // This must also be set before loading. With it off, the square picture keeps its 16 pixels of
    // width and its exact file, where the default would give 32.
    back.NormalisePictures = false;
    back.LoadFromFile(&s);
    EXPECT_EQ(back[0][0].bmap.Width(), 16);
    EXPECT_EQ(back[0][0].bmap.BmpFile(), cats[0][0].bmap.BmpFile());
}

TEST(CatalogueReader, CommandWithoutBmpHasTheNoPictureStandIn) {
    MemoryStream s = Bytes()
                         .Tag("Cat").Text("C", 30)
                         .Tag("Cmd").U8(0).U8(0).U8(1).U16(100).Text("X", 32).Text("&X", 32).Zeros(4)
                         .Tag("!!!")
                         .Stream();
    tbCategories cats;
    cats.LoadFromFile(&s);
    ASSERT_EQ(cats.Count(), 1u);
    ASSERT_EQ(cats[0].Count(), 1u);
    const tbCommand& c = cats[0][0];
    EXPECT_EQ(c.bmap.Width(), 1);
    EXPECT_EQ(c.bmap.Height(), 19);
    EXPECT_FALSE(c.HasPicture());
    // Defaults of the fields no record set.
    EXPECT_FALSE(c.Toggle);
    EXPECT_EQ(c.Shortcut, 0);
    EXPECT_EQ(c.Hint, "");
    EXPECT_NE(test::AsString(Saved(cats)).find("Cm2"), std::string::npos);
    EXPECT_EQ(test::AsString(Saved(cats)).find("Bmp"), std::string::npos);
}

TEST(CatalogueReader, FlagBytes) {
    struct Case {
        uint8_t byte;
        bool cmdFlag;  // "Cmd": any non-zero byte is true
        bool cm2Flag;  // "Cm2": only 1 is true
    };
    // The bytes 2 and 0xFF are what separate the two rules: in "Cmd" they set the flag, in "Cm2"
    // they leave it clear. With 0 and 1 alone both rules would agree.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {0xFF, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        MemoryStream s = Bytes()
                             .Tag("Cat").Text("C", 30)
                             .Tag("Cmd").U8(c.byte).U8(c.byte).U8(c.byte).U16(7).Text("", 32).Text("", 32).Zeros(4)
                             .Tag("Cm2").U8(c.byte).U8(c.byte).U8(c.byte).Text("", 32).Text("", 64)
                             .Tag("!!!")
                             .Stream();
        tbCategories cats;
        cats.LoadFromFile(&s);
        const tbCommand& cmd = cats[0][0];
        EXPECT_EQ(cmd.Edit, c.cmdFlag);
        EXPECT_EQ(cmd.DDArrow, c.cmdFlag);
        EXPECT_EQ(cmd.ShowCaption, c.cmdFlag);
        EXPECT_EQ(cmd.Toggle, c.cm2Flag);
        EXPECT_EQ(cmd.DDSelect, c.cm2Flag);
        EXPECT_EQ(cmd.Down, c.cm2Flag);
    }
}

TEST(CatalogueReader, RecordsInAnyOrderApplyToTheLatestCommandAndCategory) {
    // "CHd" marks the category without ending the current command, so the "Hnt", "R/O" and "Cm3"
    // after it still go to "a". The second "Cmd" moves the target to "b", which is why "b" does
    // not become read-only and gets the last of the two hints.
    MemoryStream s = Bytes()
                         .Tag("Cat").Text("One", 30)
                         .Tag("Cmd").U8(0).U8(0).U8(0).U16(1).Text("a", 32).Text("A", 32).Zeros(4)
                         .Tag("Hky").U16(0x4041)
                         .Tag("CHd")
                         .Tag("Hnt").Text("hint", 32)
                         .Tag("R/O")
                         .Tag("Cm3").Text("sub", 32)
                         .Tag("Cmd").U8(0).U8(0).U8(0).U16(2).Text("b", 32).Text("B", 32).Zeros(4)
                         .Tag("Hnt").Text("second", 32)
                         .Tag("Hnt").Text("third", 32)  // a repeated record overwrites
                         .Tag("!!!")
                         .Stream();
    tbCategories cats;
    cats.LoadFromFile(&s);
    ASSERT_EQ(cats.Count(), 1u);
    EXPECT_TRUE(cats[0].Hidden);
    ASSERT_EQ(cats[0].Count(), 2u);
    EXPECT_EQ(cats[0][0].Shortcut, 0x4041);
    EXPECT_EQ(cats[0][0].Hint, "hint");
    EXPECT_TRUE(cats[0][0].ReadOnly);
    EXPECT_EQ(cats[0][0].SubToolbar, "sub");
    EXPECT_EQ(cats[0][1].Hint, "third");
    EXPECT_FALSE(cats[0][1].ReadOnly);
}

TEST(CatalogueReader, RecordsWithoutTheirOwnerAreSkipped) {
    // The picture record is built apart because the picture writes its own byte count and file to
    // a stream. The bytes are then inserted whole among the other records below.
    MemoryStream pictureRecord;
    RecordWriter(pictureRecord).Tag("Bmp");
    RecordWriter(pictureRecord).Zeros(4);
    test::SolidPicture(16, 16, 0).WriteData(pictureRecord);
    // The first two records come before any category and the next six before that category's first
    // command. Each must be read past at its full length without effect, and the orphan command
    // must not become the target of the records behind it.
    MemoryStream s = Bytes()
                         .Tag("CHd")  // no category yet
                         .Tag("Cmd").U8(1).U8(1).U8(1).U16(5).Text("orphan", 32).Text("Orphan", 32).Zeros(4)
                         .Tag("Cat").Text("C", 30)
                         .Tag("Hnt").Text("no command yet", 32)
                         .Tag("Cm2").U8(1).U8(1).U8(1).Text("g", 32).Text("t", 64)
                         .Tag("Cm3").Text("s", 32)
                         .Tag("Hky").U16(5)
                         .Tag("R/O")
                         .Raw(pictureRecord.Bytes())
                         .Tag("Cmd").U8(0).U8(0).U8(0).U16(9).Text("real", 32).Text("Real", 32).Zeros(4)
                         .Tag("!!!")
                         .Stream();
    tbCategories cats;
    cats.LoadFromFile(&s);
    // Reaching the end shows that the skipped records were consumed whole. A wrong length would
    // make the reader take data bytes for a tag and stop early.
    EXPECT_EQ(s.Remaining(), 0u);
    ASSERT_EQ(cats.Count(), 1u);
    EXPECT_FALSE(cats[0].Hidden);
    ASSERT_EQ(cats[0].Count(), 1u);
    const tbCommand& c = cats[0][0];
    EXPECT_EQ(c.Command, "real");
    EXPECT_EQ(c.Hint, "");
    EXPECT_EQ(c.GroupName, "");
    EXPECT_FALSE(c.ReadOnly);
    EXPECT_EQ(c.Shortcut, 0);
    EXPECT_FALSE(c.HasPicture());
}

TEST(CatalogueReader, EmptyAndEndOnlyStreams) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t position;
    };
    // A single byte is too short for a tag and is still consumed, giving position 1. In the last
    // case reading stops right after the end tag at 3, leaving what follows for the next reader.
    const Case cases[] = {
        {"empty", "", 0},
        {"one byte", "!", 1},
        {"end tag", "!!!", 3},
        {"end tag then more", "!!!Cat", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream s(c.bytes.data(), c.bytes.size());
        tbCategories cats;
        cats.LoadFromFile(&s);
        EXPECT_EQ(cats.Count(), 0u);
        EXPECT_EQ(s.Position(), c.position);
    }
}

TEST(CatalogueReader, NullStreamReadsNothing) {
    tbCategories cats;
    cats.Add("Kept");
    // A null stream is accepted and leaves the existing categories alone.
    cats.LoadFromFile(nullptr);
    EXPECT_EQ(cats.Count(), 1u);
}

TEST(CatalogueReader, UnknownTagEndsReadingWithTheStreamAtIt) {
    tbCategories original;
    FillCatalogue(original);
    std::vector<uint8_t> bytes = Saved(original);
    // The foreign tag takes the place of the end tag, so the catalogue before it is complete.
    bytes.resize(bytes.size() - 3);  // drop "!!!"
    // "cat" shows that tags are case-sensitive. The last entry is three zero bytes, so the code
    // below copies by the fixed length of 3; treating it as a C string would give no bytes at all.
    for (const char* next : {"Tbr", "Xyz", "cat", "\0\0\0"}) {
        SCOPED_TRACE(next);
        std::vector<uint8_t> data = bytes;
        data.insert(data.end(), next, next + 3);
        data.insert(data.end(), {'a', 'b'});
        MemoryStream s(data);
        tbCategories cats;
        cats.LoadFromFile(&s);
        // The reader must step back to the start of the tag it does not know, so that whoever owns
        // that data can read it from there. The two extra bytes stay unread too.
        EXPECT_EQ(s.Position(), bytes.size());
        ASSERT_EQ(cats.Count(), 2u);
        EXPECT_EQ(cats[1].Name, "Beta");
        EXPECT_TRUE(cats[1].Hidden);
        EXPECT_EQ(cats[1].Count(), 1u);
    }
}

TEST(CatalogueReader, UnknownTagInTheMiddleKeepsTheCategoryBeingRead) {
    MemoryStream s = Bytes()
                         .Tag("Cat").Text("First", 30)
                         .Tag("Cmd").U8(0).U8(0).U8(0).U16(1).Text("", 32).Text("A", 32).Zeros(4)
                         .Tag("Zzz")
                         .Tag("Cat").Text("Never", 30)
                         .Stream();
    tbCategories cats;
    cats.LoadFromFile(&s);
    ASSERT_EQ(cats.Count(), 1u);
    EXPECT_EQ(cats[0].Name, "First");
    EXPECT_EQ(cats[0].Count(), 1u);
    // The position is the start of "Zzz": the "Cat" record takes 3 + 30 = 33 bytes, and "Cmd"
    // takes 3 for its tag, 3 flags, 2 for the width, 32 + 32 for the texts and 4 zeros, 76 in all.
    EXPECT_EQ(s.Position(), 33u + 76u);
}

TEST(CatalogueReader, AppendsToTheCategoriesAlreadyThere) {
    tbCategories original;
    FillCatalogue(original);
    const std::vector<uint8_t> bytes = Saved(original);
    tbCategories cats;
    // The same two categories are read twice, giving four, with the second "Alpha" at index 2.
    for (int i = 0; i < 2; ++i) {
        MemoryStream s(bytes);
        cats.LoadFromFile(&s);
    }
    ASSERT_EQ(cats.Count(), 4u);
    EXPECT_EQ(cats[2].Name, "Alpha");
    // Back pointers must still be right after the catalogue has grown across two loads.
    EXPECT_EQ(cats[3][0].Category, &cats[3]);
}

TEST(CatalogueReader, BmpBeyondTheStreamRaisesAndKeepsWhatWasRead) {
    // The picture claims 1000 bytes but only 10 follow, so the stream fails in the middle of the
    // last command. Category "Second" and its command "B" must already be in the catalogue by
    // then, with the command left without a picture.
    MemoryStream s = Bytes()
                         .Tag("Cat").Text("First", 30)
                         .Tag("Cmd").U8(0).U8(0).U8(0).U16(1).Text("", 32).Text("A", 32).Zeros(4)
                         .Tag("Cat").Text("Second", 30)
                         .Tag("Cmd").U8(0).U8(0).U8(0).U16(1).Text("", 32).Text("B", 32).Zeros(4)
                         .Tag("Bmp").Zeros(4).I32(1000).Zeros(10)
                         .Stream();
    tbCategories cats;
    EXPECT_THROW(cats.LoadFromFile(&s), StreamError);
    ASSERT_EQ(cats.Count(), 2u);
    EXPECT_EQ(cats[1].Name, "Second");
    ASSERT_EQ(cats[1].Count(), 1u);
    EXPECT_FALSE(cats[1][0].HasPicture());
}

TEST(CatalogueReader, CorruptBmpRaisesPictureErrorAndKeepsWhatWasRead) {
    std::vector<uint8_t> file = test::SolidPicture(16, 16, 0).BmpFile();
    // Changing the second byte breaks the "BM" signature while the byte count stays right. The
    // stream therefore delivers all the bytes and the failure comes from the picture, as a
    // PictureError and not a StreamError.
    file[1] = 'X';
    MemoryStream s = Bytes()
                         .Tag("Cat").Text("First", 30)
                         .Tag("Cmd").U8(0).U8(0).U8(0).U16(1).Text("", 32).Text("A", 32).Zeros(4)
                         .Tag("Bmp").Zeros(4).I32(static_cast<int32_t>(file.size())).Raw(file)
                         .Tag("!!!")
                         .Stream();
    tbCategories cats;
    EXPECT_THROW(cats.LoadFromFile(&s), PictureError);
    ASSERT_EQ(cats.Count(), 1u);
    EXPECT_EQ(cats[0].Count(), 1u);
}

// Every prefix of a written catalogue: reading never fails except inside a picture (whose byte
// count then lies beyond the stream), and what it yields is the original up to the cut.
TEST(CatalogueReader, TruncationAtEveryOffset) {
    tbCategories original;
    FillCatalogue(original);
    const std::vector<uint8_t> full = Saved(original);
    const auto records = test::WalkRecords(full, true);
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        const test::StoredRecord* cut = nullptr;
        // Both comparisons are strict, so a cut exactly between two records leaves the pointer
        // null: such a prefix holds whole records and just lacks the end tag.
        for (const auto& r : records)
            if (r.offset < n && n < r.offset + r.size) cut = &r;
        // Once the three tag bytes are there, the reader is committed to a picture, so a cut at
        // offset + 3 or later must raise. A cut after one or two tag bytes is merely an incomplete
        // tag and ends the reading quietly.
        const bool insidePictureBody = cut && cut->tag == "Bmp" && n >= cut->offset + 3;
        MemoryStream s(test::Prefix(full, n));
        tbCategories cats;
        if (insidePictureBody) {
            EXPECT_THROW(cats.LoadFromFile(&s), StreamError);
        } else {
            ASSERT_NO_THROW(cats.LoadFromFile(&s));
            // Without an error the reader takes all the bytes up to the cut, including a partial
            // tag or record.
            EXPECT_EQ(s.Position(), n);
        }
        ASSERT_LE(cats.Count(), original.Count());
        for (size_t i = 0; i < cats.Count(); ++i) {
            const bool last = i + 1 == cats.Count();
            if (!last) {
                EXPECT_EQ(cats[i].Name, original[i].Name);
                ASSERT_EQ(cats[i].Count(), original[i].Count());
            } else {
                // The last category's name may itself be cut, so a prefix is enough. With a cut at
                // 5, three tag bytes and "Al" remain, and "Al" matches the start of "Alpha".
                EXPECT_EQ(original[i].Name.compare(0, cats[i].Name.size(), cats[i].Name), 0);
                ASSERT_LE(cats[i].Count(), original[i].Count());
            }
            // The last command may lack records behind the cut, so the comparison stops before it.
            // Writing k + 1 < Count() avoids Count() - 1, which would wrap around for an empty
            // category.
            for (size_t k = 0; k + 1 < cats[i].Count(); ++k) ExpectSameStoredFields(cats[i][k], original[i][k]);
        }
    }
}

// What reading a catalogue from a stream at `start` gave: whether it raised, where it left the
// stream, and the categories.
struct ReadResult {
    std::string raised;  // the exception's type, or empty
    uint64_t position = 0;
    tbCategories cats;
};

// Loads straight into the result's own catalogue, so the categories read before an exception are
// kept for comparison. The position is taken after the catch, which covers failed reads as well.
// An exception of another type is not caught and fails the test.
ReadResult ReadFrom(ByteStream& s, uint64_t start) {
    ReadResult r;
    s.Seek(start);
    try {
        r.cats.LoadFromFile(&s);
    } catch (const StreamError&) {
        r.raised = "StreamError";
    } catch (const PictureError&) {
        r.raised = "PictureError";
    }
    r.position = s.Position();
    return r;
}

// A stream that holds its bytes in memory is read where they lie, any other one record by record:
// both must give the same categories, failures and stream position, at every cut of a catalogue,
// with good pictures and bad ones, from the stream's start and behind bytes another reader took.
TEST(CatalogueReader, ReadingInPlaceGivesWhatReadingFromAnyStreamGives) {
    tbCategories original;
    FillCatalogue(original);
    const std::vector<uint8_t> good = Saved(original);
    std::vector<uint8_t> bad = good;
    // The "Bmp" tag has a lower-case m, so this search leaves it alone and changes upper-case "BM"
    // pairs. Lengths stay the same, so each cut falls at the same place in good and bad data.
    for (size_t i = 0; i + 1 < bad.size(); ++i)
        if (bad[i] == 'B' && bad[i + 1] == 'M') bad[i + 1] = 'X';  // no picture has its signature
    for (const bool badPictures : {false, true}) {
        const std::vector<uint8_t>& bytes = badPictures ? bad : good;
        // With a start of 5, five foreign bytes lie in front. This exposes in-place reading that
        // counts offsets from the start of the buffer instead of from the stream's current
        // position.
        for (const size_t start : {size_t{0}, size_t{5}}) {
            // The upper bound is included, so the complete catalogue is compared too, not just its
            // prefixes.
            for (size_t n = 0; n <= bytes.size(); ++n) {
                SCOPED_TRACE("cut at " + std::to_string(n) + (badPictures ? ", bad pictures" : "") + ", from " +
                             std::to_string(start));
                std::vector<uint8_t> data(start, 'x');
                data.insert(data.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
                MemoryStream inMemory(data);
                test::CopyingStream copying(data);
                const ReadResult inPlace = ReadFrom(inMemory, start);
                const ReadResult byRecord = ReadFrom(copying, start);
                EXPECT_EQ(inPlace.raised, byRecord.raised);
                // Positions must agree after failures as well, so that a caller sees the same
                // stream state whichever way the bytes were read.
                EXPECT_EQ(inPlace.position, byRecord.position);
                ASSERT_EQ(inPlace.cats.Count(), byRecord.cats.Count());
                for (size_t i = 0; i < inPlace.cats.Count(); ++i) {
                    EXPECT_EQ(inPlace.cats[i].Name, byRecord.cats[i].Name);
                    EXPECT_EQ(inPlace.cats[i].Hidden, byRecord.cats[i].Hidden);
                    ASSERT_EQ(inPlace.cats[i].Count(), byRecord.cats[i].Count());
                    for (size_t k = 0; k < inPlace.cats[i].Count(); ++k)
                        ExpectSameStoredFields(inPlace.cats[i][k], byRecord.cats[i][k]);
                }
            }
        }
    }
}

TEST(CatalogueReader, CutCommandRecordIsTakenWithZeros) {
    std::vector<uint8_t> bytes = Bytes()
                                     .Tag("Cat").Text("C", 30)
                                     .Tag("Cmd").U8(1).U8(0).U8(1).U16(0x0505).Text("Ident", 32)
                                     .data;
    // The data ends 20 bytes short of the 32-byte identifier, after "Ident" and 7 zeros. The
    // caption is absent altogether and reads as empty. So a cut "Cmd" record still gives a
    // command, unlike a cut "Bmp" record, which raises.
    bytes.resize(bytes.size() - 20);  // the identifier field is cut after its first 12 bytes
    MemoryStream s(bytes);
    tbCategories cats;
    cats.LoadFromFile(&s);
    ASSERT_EQ(cats.Count(), 1u);
    ASSERT_EQ(cats[0].Count(), 1u);
    EXPECT_TRUE(cats[0][0].Edit);
    EXPECT_EQ(cats[0][0].EditWidth, 0x0505);
    EXPECT_EQ(cats[0][0].Command, "Ident");
    EXPECT_EQ(cats[0][0].Caption, "");
}

TEST(CatalogueReader, ReadDataTracesAroundTheCatalogueAndEachPicture) {
    tbCategories original;
    FillCatalogue(original);
    MemoryStream s(Saved(original));
    // The capture must exist before ReadData runs, or the trace lines would not reach it.
    test::CapturedDiagnostics diag;
    tbCategories cats;
    cats.ReadData(s);
    // FillCatalogue holds two pictures, so two picture pairs are nested inside the catalogue's
    // pair; the command without a picture adds no lines.
    EXPECT_EQ(diag.trace.lines, (std::vector<std::string>{"Cats.ReadData in", "Tbm.ReadData in", "Tbm.ReadData out",
                                                          "Tbm.ReadData in", "Tbm.ReadData out", "Cats.ReadData out"}));
    EXPECT_TRUE(diag.messages.shown.empty());
    MemoryStream out;
    // WriteData must produce the same bytes as SaveToFile, which Saved uses.
    cats.WriteData(out);
    EXPECT_EQ(out.Bytes(), Saved(original));
}

TEST(Catalogue, FindTakesTheFirstExactMatch) {
    tbCategories cats;
    cats.Add("Edit");
    // The reference is compared with Find's result after another category has been added, so
    // categories must keep their address while the catalogue grows.
    tbCategory& second = cats.Add("edit");
    cats.Add("edit");
    EXPECT_EQ(cats.Find("edit"), &second);
    EXPECT_EQ(cats.Find("EDIT"), nullptr);
    EXPECT_EQ(cats.Find(""), nullptr);
}

TEST(Catalogue, NewCommandsHaveTheDefaults) {
    tbCategories cats;
    tbCategory& cat = cats.Add("C");
    // These defaults also decide what a loaded command has in fields that no record set, so
    // changing one changes how existing catalogues read.
    const tbCommand& c = cat.Add();
    EXPECT_EQ(c.Category, &cat);
    EXPECT_FALSE(c.Edit);
    EXPECT_FALSE(c.DDArrow);
    EXPECT_FALSE(c.DDSelect);
    EXPECT_TRUE(c.ShowCaption);
    EXPECT_TRUE(c.HotTrack);
    EXPECT_FALSE(c.ReadOnly);
    EXPECT_FALSE(c.Toggle);
    EXPECT_EQ(c.EditWidth, 100);
    EXPECT_FALSE(c.Down);
    EXPECT_TRUE(c.Enabled);
    EXPECT_EQ(c.Shortcut, 0);
    EXPECT_FALSE(c.HasPicture());
    EXPECT_FALSE(cat.Hidden);
}

}  // namespace
}  // namespace kestrel
