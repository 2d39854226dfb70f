// Texts in the stored formats: Windows-1252 in the records for what fits it (byte for byte as the
// release before UTF-8 wrote it), the text extension after the last end mark for the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/byte_stream.h"
#include "model/canvas.h"
#include "model/catalogue.h"
#include "model/stored_text.h"
#include "model/text/utf8.h"
#include "model/toolbar.h"
#include "model/toolbar_records.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::Bytes;

// Texts of several scripts (UTF-8).
const std::string kFile = "&\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB";                            // &Файл
const std::string kGreek = "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xCF\x83\xCE\xBF\xCF\x85";   // Γειά σου
const std::string kTools = "\xD0\x98\xD0\xBD\xD1\x81\xD1\x82\xD1\x80\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B "
                           "\xE5\xB7\xA5\xE5\x85\xB7";                                    // Инструменты 工具
const std::string kCjkHint = "\xE6\x89\x93\xE5\xBC\x80\xE6\x96\x87\xE4\xBB\xB6";          // 打开文件
const std::string kEmoji = "\xF0\x9F\x98\x80";                                            // U+1F600
const std::string kCafe = "Caf\xC3\xA9 \xE2\x82\xAC";                                    // Café € (fits the code page)

std::string Repeat(const std::string& text, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += text;
    return out;
}

// A catalogue of one category with two commands, and a toolbar showing both.
struct Data {
    tbCategories cats;
    tbToolbars bars{&cats};

    Data(const std::string& category, const std::string& caption1, const std::string& hint1, const std::string& caption2,
         const std::string& toolbar) {
        tbCategory& cat = cats.Add(category);
        tbCommand& a = cat.Add();
        a.Command = "A";
        a.Caption = caption1;
        a.Hint = hint1;
        a.Text = caption1 + " " + hint1;
        tbCommand& b = cat.Add();
        b.Command = "B";
        b.Caption = caption2;
        b.GroupName = caption2;
        auto t = std::make_unique<tbToolbar>();
        t->Name = toolbar;
        t->Groups = std::make_unique<tbGroups>();
        t->Groups->push_back(std::make_unique<tbGroup>());
        t->Groups->back()->Items = {&a, &b};
        bars.Add(std::move(t));
    }

    std::vector<uint8_t> Written() {
        MemoryStream s;
        WriteCommandData(s, cats, bars);
        return s.Bytes();
    }
};

struct ReadBack {
    tbCategories cats;
    tbToolbars bars{&cats};

    explicit ReadBack(const std::vector<uint8_t>& bytes) {
        FixedTextMeasurer canvas;
        MemoryStream s(bytes);
        cats.LoadFromFile(&s);
        bars.LoadFromStream(canvas, &s);
        position = s.Position();
    }
    uint64_t position = 0;
};

// What the release before UTF-8 wrote for the data, built field by field: each text in
// Windows-1252, in its own field.
std::vector<uint8_t> OlderForm(const std::string& category, const std::string& caption1, const std::string& hint1,
                               const std::string& caption2, const std::string& toolbar) {
    const auto b = [](const std::string& utf8) { return text::Utf8ToCp1252(utf8); };
    Bytes d;
    d.Tag("Cat").Text(b(category), 30);
    d.Tag("Cmd").U8(0).U8(0).U8(1).U16(100).Text("A", 32).Text(b(caption1), 32).Zeros(4);
    d.Tag("Cm2").U8(0).U8(0).U8(0).Text("", 32).Text(b(caption1 + " " + hint1), 64);
    d.Tag("Cm3").Text("", 32).Tag("Hnt").Text(b(hint1), 32).Tag("Hky").U16(0);
    d.Tag("Cmd").U8(0).U8(0).U8(1).U16(100).Text("B", 32).Text(b(caption2), 32).Zeros(4);
    d.Tag("Cm2").U8(0).U8(0).U8(0).Text(b(caption2), 32).Text("", 64);
    d.Tag("Cm3").Text("", 32).Tag("Hnt").Text("", 32).Tag("Hky").U16(0);
    d.Tag("!!!");
    d.Tag("Tbr").Text(b(toolbar), 30).U8(0).U8(0);
    d.Tag("Tb2").Text(b(toolbar), 30).I32(0).I32(0).U8(1);
    d.Tag("CSt").U8(2).Tag("Grp").Tag("Cmd").Text(b(caption1), 30).Tag("Cmd").Text(b(caption2), 30);
    d.Tag("!!!");
    return d.data;
}

TEST(StoredText, TextsThatFitWindows1252AreWrittenAsBeforeWithoutAnExtension) {
    Data data(kCafe, "&Open \xC2\xAB\xC2\xBB", "H\xC3\xBC" "bsch", "\xE2\x80\x9CQuoted\xE2\x80\x9D", "Ma\xC3\xAE" "tre");
    const std::vector<uint8_t> bytes = data.Written();
    EXPECT_EQ(bytes, OlderForm(kCafe, "&Open \xC2\xAB\xC2\xBB", "H\xC3\xBC" "bsch", "\xE2\x80\x9CQuoted\xE2\x80\x9D",
                               "Ma\xC3\xAE" "tre"));
    const ReadBack back(bytes);
    EXPECT_EQ(back.cats[0].Name, kCafe);
    EXPECT_EQ(back.cats[0][1].GroupName, "\xE2\x80\x9CQuoted\xE2\x80\x9D");
    EXPECT_EQ(back.bars[0].Name, "Ma\xC3\xAE" "tre");
}

// Cyrillic, Greek, CJK and a character beyond the basic plane in names, captions, hints, group
// names, edit texts and the toolbars' entries.
TEST(StoredText, TextsOfAnyScriptComeBackWhole) {
    const struct {
        const char* name;
        std::string category, caption1, hint1, caption2, toolbar;
    } cases[] = {
        {"Cyrillic", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", kFile, "\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C",
         "&\xD0\x9F\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0", kTools},
        {"Greek", kGreek, "&" + kGreek, kGreek, "\xCE\x91\xCF\x81\xCF\x87\xCE\xB5\xCE\xAF\xCE\xBF", kGreek},
        {"CJK", "\xE6\x96\x87\xE4\xBB\xB6", "\xE6\x89\x93\xE5\xBC\x80(&O)", kCjkHint, "\xE4\xBF\x9D\xE5\xAD\x98",
         "\xE5\xB7\xA5\xE5\x85\xB7"},
        {"beyond the basic plane", kEmoji, kEmoji + " &Smile", kEmoji, "Plain", kEmoji + kEmoji},
        {"mixed with Windows-1252", kCafe, "&Caf\xC3\xA9 " + kEmoji, "\xE2\x82\xAC " + kCjkHint, kCafe, kCafe + " " + kTools},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data data(c.category, c.caption1, c.hint1, c.caption2, c.toolbar);
        const std::vector<uint8_t> bytes = data.Written();
        // The records are what older readers read: the code page's form, "?" for what it lacks.
        const std::vector<uint8_t> older = OlderForm(c.category, c.caption1, c.hint1, c.caption2, c.toolbar);
        ASSERT_GT(bytes.size(), older.size());
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(older.size())), older);
        EXPECT_EQ(bytes[older.size()], 'U');

        const ReadBack back(bytes);
        EXPECT_EQ(back.position, bytes.size());  // the extension is read past
        ASSERT_EQ(back.cats.Count(), 1u);
        EXPECT_EQ(back.cats[0].Name, c.category);
        ASSERT_EQ(back.cats[0].Count(), 2u);
        EXPECT_EQ(back.cats[0][0].Caption, c.caption1);
        EXPECT_EQ(back.cats[0][0].Hint, c.hint1);
        EXPECT_EQ(back.cats[0][0].Text, c.caption1 + " " + c.hint1);
        EXPECT_EQ(back.cats[0][1].Caption, c.caption2);
        EXPECT_EQ(back.cats[0][1].GroupName, c.caption2);
        ASSERT_EQ(back.bars.Count(), 1u);
        EXPECT_EQ(back.bars[0].Name, c.toolbar);
        // The toolbar's entries found their commands by the whole captions.
        ASSERT_EQ(back.bars[0].Groups->size(), 1u);
        const tbGroup& g = *(*back.bars[0].Groups)[0];
        ASSERT_EQ(g.Count(), 2u);
        EXPECT_EQ(g[0], &back.cats[0][0]);
        EXPECT_EQ(g[1], &back.cats[0][1]);
        // Written again, the same bytes.
        ReadBack again(bytes);
        MemoryStream s;
        WriteCommandData(s, again.cats, again.bars);
        EXPECT_EQ(s.Bytes(), bytes);
    }
}

// A field holds width - 1 characters whatever their script; a cut never splits a sequence.
TEST(StoredText, LongTextsAreCutToTheirFieldInCharacters) {
    const struct {
        const char* name;
        std::string character;
    } cases[] = {{"Latin", "e"}, {"Windows-1252", "\xC3\xA9"}, {"Cyrillic", "\xD0\x96"}, {"CJK", "\xE5\xB7\xA5"}, {"emoji", kEmoji}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data data(Repeat(c.character, 40), Repeat(c.character, 40), Repeat(c.character, 40), "B", Repeat(c.character, 40));
        const ReadBack back(data.Written());
        EXPECT_EQ(back.cats[0].Name, Repeat(c.character, 29));
        EXPECT_EQ(back.cats[0][0].Caption, Repeat(c.character, 31));
        EXPECT_EQ(back.cats[0][0].Hint, Repeat(c.character, 31));
        EXPECT_EQ(back.cats[0][0].Text, Repeat(c.character, 40) + " " + Repeat(c.character, 22));
        EXPECT_EQ(back.bars[0].Name, Repeat(c.character, 29));
        // The group entry was cut as the caption would be (29 of 31): it names no command, as before.
        EXPECT_EQ((*back.bars[0].Groups)[0]->Count(), 1u);
    }
}

TEST(StoredText, FieldFormOfATextAndWhatTheExtensionKeeps) {
    const struct {
        const char* name;
        std::string text;
        size_t width;
        std::string field, whole;
        bool fits;
    } cases[] = {
        {"ASCII", "Save", 32, "Save", "Save", true},
        {"Windows-1252", kCafe, 32, "Caf\xE9 \x80", kCafe, true},
        {"Cyrillic", kFile, 32, "&????", kFile, false},
        {"cut to the field", Repeat("\xD0\x96", 5), 4, "???", Repeat("\xD0\x96", 3), false},
        {"what the code page lacks is cut off", "abc" + kEmoji, 4, "abc", "abc", true},
        {"ends at a zero character", std::string("a\0\xD0\x96", 4), 32, "a", "a", true},
        {"bad UTF-8 counts as U+FFFD", "a\xC3(", 32, "a?(", "a\xEF\xBF\xBD(", false},
        {"a surrogate's code: three bad bytes", "\xED\xA0\x80", 32, "???", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredForm form = StoredFormOf(c.text, c.width);
        EXPECT_EQ(form.field, c.field);
        EXPECT_EQ(form.whole, c.whole);
        EXPECT_EQ(form.fits, c.fits);
    }
}

// The catalogue and the toolbars written apart, each with its own extension behind its end mark.
TEST(StoredText, EachSectionWrittenAloneKeepsItsOwnExtension) {
    Data data("\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", kFile, kGreek, kCjkHint, kTools);
    MemoryStream s;
    data.cats.SaveToFile(s);
    data.bars.SaveToStream(s);
    const ReadBack back(s.Bytes());
    EXPECT_EQ(back.position, s.Bytes().size());
    EXPECT_EQ(back.cats[0].Name, "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
    EXPECT_EQ(back.cats[0][0].Hint, kGreek);
    EXPECT_EQ(back.bars[0].Name, kTools);
    EXPECT_EQ((*back.bars[0].Groups)[0]->Count(), 2u);

    // An arrangement file alone.
    MemoryStream arrangement;
    data.bars.SaveToStream(arrangement);
    EXPECT_TRUE(IsCompleteArrangement(arrangement.Bytes()));
    arrangement.Seek(0);
    const std::vector<ToolbarRecord> records = ReadToolbarRecordList(arrangement);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Name, kTools);
    EXPECT_EQ(records[0].Groups, (std::vector<std::vector<std::string>>{{kFile, kCjkHint}}));
}

// Older data has no extension: a "?" in its texts stays a "?", and bytes after its end that are no
// extension are not taken for one.
TEST(StoredText, OlderDataWithQuestionMarksReadsAsWritten) {
    std::vector<uint8_t> older = OlderForm("Help?", "&What's this?", "?", "??", "Why?");
    for (const std::vector<uint8_t>& after : {std::vector<uint8_t>{}, std::vector<uint8_t>{'U', 't', 'f'},
                                              std::vector<uint8_t>{'U', 't', 'f', 1, 200, 0, 0, 0, 1},
                                              std::vector<uint8_t>{'X', 'Y', 'Z', 1, 0, 0, 0, 0}}) {
        std::vector<uint8_t> bytes = older;
        bytes.insert(bytes.end(), after.begin(), after.end());
        SCOPED_TRACE(after.size());
        const ReadBack back(bytes);
        EXPECT_EQ(back.cats[0].Name, "Help?");
        EXPECT_EQ(back.cats[0][0].Caption, "&What's this?");
        EXPECT_EQ(back.cats[0][0].Hint, "?");
        EXPECT_EQ(back.cats[0][1].Caption, "??");
        EXPECT_EQ(back.bars[0].Name, "Why?");
        EXPECT_EQ((*back.bars[0].Groups)[0]->Count(), 2u);
        EXPECT_EQ(back.position, older.size());  // what follows is left where it stands
    }
}

// The extension's entries as written: "Utf", version, size, then section, field number, length, text.
TEST(StoredText, TheExtensionsEntriesNameTheirSectionAndField) {
    Data data("Plain", "&Open", "Open a file", kFile, kTools);
    const std::vector<uint8_t> bytes = data.Written();
    const std::vector<uint8_t> older = OlderForm("Plain", "&Open", "Open a file", kFile, kTools);
    // Catalogue fields: 0 category, 1-2 Cmd, 3-4 Cm2, 5 Cm3, 6 Hnt; the second command's Cmd
    // caption is field 8, its Cm2 group name field 9. Toolbar fields: 0 Tbr, 1 Tb2, 2-3 the entries.
    Bytes body;
    body.U8(1).I32(8).U16(static_cast<uint16_t>(kFile.size())).Raw(kFile);
    body.U8(1).I32(9).U16(static_cast<uint16_t>(kFile.size())).Raw(kFile);
    body.U8(2).I32(0).U16(static_cast<uint16_t>(kTools.size())).Raw(kTools);
    body.U8(2).I32(1).U16(static_cast<uint16_t>(kTools.size())).Raw(kTools);
    body.U8(2).I32(3).U16(static_cast<uint16_t>(kFile.size())).Raw(kFile);
    Bytes expected;
    expected.Raw(older).Tag("Utf").U8(1).I32(static_cast<int32_t>(body.data.size())).Raw(body.data);
    EXPECT_EQ(bytes, expected.data);
}

// An entry is taken only for a field that holds its Windows-1252 form; entries of unknown sections
// and of a later version of the extension are passed over.
TEST(StoredText, EntriesThatDoNotMatchTheirFieldAreIgnored) {
    const std::vector<uint8_t> older = OlderForm("???", "&????", "", "B", "T");
    const auto withEntries = [&](uint8_t version, const Bytes& body) {
        Bytes d;
        d.Raw(older).Tag("Utf").U8(version).I32(static_cast<int32_t>(body.data.size())).Raw(body.data);
        return d.data;
    };
    Bytes body;
    body.U8(1).I32(0).U16(6).Raw(std::string("\xD0\x96\xD0\x96\xD0\x96"));  // ЖЖЖ for "???": taken
    body.U8(1).I32(2).U16(4).Raw(std::string("\xD0\x96\xD0\x96"));          // ЖЖ for "&????": not its form
    body.U8(1).I32(1).U16(4).Raw(std::string("\xD0\x96\xD0\x96"));          // for "A", which has no "?"
    body.U8(7).I32(0).U16(2).Raw(std::string("\xD0\x96"));                  // an unknown section
    {
        const ReadBack back(withEntries(1, body));
        EXPECT_EQ(back.cats[0].Name, "\xD0\x96\xD0\x96\xD0\x96");
        EXPECT_EQ(back.cats[0][0].Command, "A");
        EXPECT_EQ(back.cats[0][0].Caption, "&????");
    }
    {
        const std::vector<uint8_t> later = withEntries(2, body);
        const ReadBack back(later);
        EXPECT_EQ(back.cats[0].Name, "???");
        EXPECT_EQ(back.position, later.size());
        const size_t toolbarsAt = SkipCatalogueRecords(later.data(), later.size(), 0);
        ASSERT_NE(toolbarsAt, std::string::npos);
        EXPECT_TRUE(IsCompleteArrangement(std::vector<uint8_t>(later.begin() + static_cast<std::ptrdiff_t>(toolbarsAt), later.end())));
    }
}

// Cut short anywhere, the data reads without a fault: every text is well-formed UTF-8, whole or in
// the code page's form, and an arrangement cut inside its extension is not complete.
TEST(StoredText, DataCutAtEveryOffsetReadsSafely) {
    Data data("\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", kFile, kGreek, kEmoji, kTools);
    const std::vector<uint8_t> bytes = data.Written();
    MemoryStream arrangement;
    data.bars.SaveToStream(arrangement);
    const std::vector<uint8_t>& toolbars = arrangement.Bytes();
    const size_t endMark = SkipToolbarRecords(toolbars.data(), toolbars.size(), 0);
    ASSERT_LT(endMark, toolbars.size());
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        const ReadBack back(test::Prefix(bytes, n));
        for (const auto& cat : back.cats.Items) {
            EXPECT_TRUE(text::IsValidUtf8(cat->Name));
            for (const auto& c : cat->Commands) EXPECT_TRUE(text::IsValidUtf8(c->Caption) && text::IsValidUtf8(c->Hint));
        }
        for (const auto& t : back.bars.Items) EXPECT_TRUE(text::IsValidUtf8(t->Name));
        // Cut right before its extension, an arrangement is whole in the older form ("?" for what
        // the code page lacks); cut anywhere else, it is not complete.
        if (n < toolbars.size()) {
            EXPECT_EQ(IsCompleteArrangement(test::Prefix(toolbars, n)), n == endMark);
        }
    }
    EXPECT_TRUE(IsCompleteArrangement(toolbars));
    std::vector<uint8_t> longer = toolbars;
    longer.push_back(0);
    EXPECT_FALSE(IsCompleteArrangement(longer));
}

// The floating layout stays beside a name of up to 24 characters of any script.
TEST(StoredText, FloatingLayoutBesideANameOfAnyScript) {
    for (const size_t length : {24u, 25u}) {
        SCOPED_TRACE(length);
        ToolbarRecord r;
        r.Name = Repeat("\xD0\x96", length);
        r.LayoutWidth = 120;
        r.LayoutHeight = 60;
        MemoryStream s;
        {
            ToolbarRecordWriter writer(s);
            writer.Write(r);
            writer.End();
        }
        s.Seek(0);
        const std::vector<ToolbarRecord> back = ReadToolbarRecordList(s);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].Name, r.Name);
        EXPECT_EQ(back[0].LayoutWidth, length == 24 ? 120 : 0);
    }
}

}  // namespace
}  // namespace kestrel
