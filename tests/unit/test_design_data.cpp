// Command data opened for editing and written back (tbdesign): binary or JSON by content, the file
// refused whole when it cannot be read to its end, written back in its own form with everything
// left alone as it was read, and a failed write leaving the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "command_data.h"
#include "design_data.h"
#include "json_import.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/layout_engine.h"
#include "test_support.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tools::CommandData;
using tools::DataForm;
using tools::DesignFile;

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Opening for output empties an existing file first, so the tests use this to replace a file as
// well as to make one. Binary mode keeps line ends in the bytes from being translated, and the
// stream is closed on return, so the file can be read at once.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Also serves to compare two sets of data as a whole: equal data gives equal bytes, and that takes
// in the catalogue and its pictures.
std::vector<uint8_t> Encode(const CommandData& data) {
    MemoryStream out;
    tools::WriteCommandData(out, data);
    return out.Bytes();
}

// The data as stored in `bytes`, pictures as they are.
CommandData Decode(const std::vector<uint8_t>& bytes) {
    CommandData data;
    data.categories.NormalisePictures = false;
    MemoryStream s(bytes);
    tools::ReadCommandData(s, data);
    return data;
}

// What a manager holds: the catalogue read as a program reads it (square pictures get their
// disabled half) and the toolbars that refer to its commands.
struct Manager {
    // Declared before toolbars, which takes its address: members are made in this order and
    // destroyed in reverse, so the catalogue is there for as long as the toolbars are.
    tbCategories categories;
    tbToolbars toolbars{&categories};
    FixedTextMeasurer canvas;

    explicit Manager(DesignFile& file) {
        MemoryStream data(file.ManagerData());
        categories.LoadFromFile(&data);
        toolbars.LoadFromStream(canvas, &data);
        file.Remember(categories, toolbars);
    }
    // What the manager writes (TToolbarManager::WriteData).
    MemoryStream Written() {
        MemoryStream s;
        categories.WriteData(s);
        toolbars.WriteData(s);
        s.Seek(0);
        return s;
    }
    void Save(const DesignFile& file) {
        MemoryStream s = Written();
        file.Save(s, categories, toolbars);
    }
    // A command added as the dialog's "New command" adds one.
    void AddNewCommand(const std::string& category) {
        tbCommand& added = categories.Find(category)->Add();
        added.Caption = "New Command";
        added.bmap = TBm::NoPicture(19);
    }
    tbCommand* Command(const std::string& category, const std::string& caption) {
        for (const auto& c : categories.Find(category)->Commands)
            if (c->Caption == caption) return c.get();
        return nullptr;
    }
};

class DesignData : public ::testing::Test {
protected:
    std::string CopyDemoBinary() {
        const std::string path = dir.File("commands.bin");
        fs::copy_file(KESTREL_DEMO_COMMANDS, path);
        return path;
    }
    // The demo's JSON with its pictures beside it.
    std::string CopyDemoJson() {
        const fs::path source = fs::path(KESTREL_SOURCE_DIR) / "resources" / "demo";
        fs::copy_file(source / "commands.json", dir.Path() / "commands.json");
        // The pictures go beside the JSON file and not into a folder of their own, because the
        // tests open it without naming a picture folder and the names in it are then looked up
        // next to it.
        for (const auto& e : fs::directory_iterator(source / "pictures")) fs::copy_file(e.path(), dir.Path() / e.path().filename());
        return dir.File("commands.json");
    }
    // Gives the message of the refusal, or an empty string when the file is accepted. Only
    // std::runtime_error counts as a refusal; another exception leaves this function and fails the
    // test.
    static std::string RefusalOf(const std::string& path, const std::string& pictures = {}) {
        try {
            DesignFile file(path, pictures);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    // A new fixture object is made for each test, so each starts with a directory of its own and
    // the lists of files in it hold.
    test::TempDir dir;
};

TEST(DataFormDetection, JsonBeginsWithABraceAfterSpaceAndByteOrderMark) {
    EXPECT_EQ(tools::DetectDataForm(Bytes("{}")), DataForm::Json);
    EXPECT_EQ(tools::DetectDataForm(Bytes(" \r\n\t{\"categories\": []}")), DataForm::Json);
    EXPECT_EQ(tools::DetectDataForm(Bytes("\xEF\xBB\xBF\n{}")), DataForm::Json);
    EXPECT_EQ(tools::DetectDataForm(ReadWholeFile(KESTREL_DEMO_COMMANDS)), DataForm::Binary);
    EXPECT_EQ(tools::DetectDataForm(Bytes("!!!!!!")), DataForm::Binary);
    // The first character decides, not whether the text is JSON: an array is valid JSON but does
    // not begin with a brace.
    EXPECT_EQ(tools::DetectDataForm(Bytes("[]")), DataForm::Binary);
    EXPECT_EQ(tools::DetectDataForm(Bytes("  ")), DataForm::Binary);
    EXPECT_EQ(tools::DetectDataForm({}), DataForm::Binary);
}

// The manager's own writing changes the square pictures (it adds their disabled half); written
// back unedited, the file is byte for byte what it was.
TEST_F(DesignData, BinaryWrittenBackUneditedIsUnchanged) {
    const std::string path = CopyDemoBinary();
    const std::vector<uint8_t> before = ReadWholeFile(path);
    DesignFile file(path);
    EXPECT_EQ(file.Form(), DataForm::Binary);
    Manager manager(file);
    ASSERT_NE(manager.Written().Bytes(), before) << "the manager's own writing should differ, else this shows nothing";
    manager.Save(file);
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"commands.bin"}) << "no temporary file is left";
}

TEST_F(DesignData, BinaryNewCommandIsTheOnlyChange) {
    const std::string path = CopyDemoBinary();
    CommandData expected = Decode(ReadWholeFile(path));
    DesignFile file(path);
    Manager manager(file);
    manager.AddNewCommand("Edit Menu");
    manager.Save(file);

    tbCommand& want = expected.categories.Find("Edit Menu")->Add();
    want.Caption = "New Command";
    EXPECT_EQ(ReadWholeFile(path), Encode(expected));
}

// A picture the user gave a command is written as the manager holds it; the others as stored.
TEST_F(DesignData, BinaryChangedPictureAndToolbar) {
    const std::string path = CopyDemoBinary();
    CommandData expected = Decode(ReadWholeFile(path));
    DesignFile file(path);
    Manager manager(file);

    const TBm red = test::SolidPicture(16, 16, 0xFF0000);
    // Set after loading, so the picture has no disabled half, and it is expected back as the same
    // 16 by 16 square.
    manager.Command("Edit Menu", "Cu&t")->bmap = red;
    tbToolbar* bar = manager.toolbars.Find("File");
    ASSERT_NE(bar, nullptr);
    // Adds to the last group, turning {&Print} into {&Print, &Copy}. The manager holds a pointer
    // to the command, the stored record just its caption, so the expected data below gets the
    // string.
    bar->Groups->back()->Items.push_back(manager.Command("Edit Menu", "&Copy"));
    manager.Save(file);

    const CommandData saved = Decode(ReadWholeFile(path));
    for (auto& t : expected.toolbars)
        if (t.Name == "File") t.Groups.back().push_back("&Copy");
    EXPECT_EQ(saved.toolbars, expected.toolbars);
    for (size_t i = 0; i < expected.categories.Count(); ++i) {
        for (size_t k = 0; k < expected.categories[i].Count(); ++k) {
            const tbCommand& c = saved.categories[i][k];
            SCOPED_TRACE(c.Caption);
            if (c.Caption == "Cu&t") EXPECT_EQ(c.bmap, red);
            else EXPECT_EQ(c.bmap.BmpFile(), expected.categories[i][k].bmap.BmpFile());
        }
    }
}

// A toolbar the manager cannot hold as written (a caption of two categories, a caption of no
// command, a dock number) is written as it was read while the user leaves it alone.
TEST_F(DesignData, ToolbarsLeftAloneAreWrittenAsRead) {
    CommandData data;
    data.categories.Add("A").Add().Caption = "Twice";
    data.categories.Add("B").Add().Caption = "Twice";
    data.categories.Find("B")->Add().Caption = "Other";
    ToolbarRecord odd;
    odd.Name = "Odd";
    odd.DockNo = 2;
    // Twice is found in both categories and Nowhere in neither, so the manager ends up with two
    // buttons that are both Twice, and its own writing could not give this record back.
    odd.Groups = {{"Twice", "Nowhere"}};
    ToolbarRecord plain;
    plain.Name = "Plain";
    plain.Visible = true;
    plain.Groups = {{"Other"}};
    data.toolbars = {odd, plain};
    const std::string path = dir.File("odd.bin");
    WriteBytes(path, Encode(data));

    DesignFile file(path);
    Manager manager(file);
    ASSERT_EQ(manager.toolbars.Find("Odd")->Groups->front()->Count(), 2u) << "one command from each category";
    // An edit to the other toolbar: the save has something to write, and Odd still has to come out
    // with Nowhere in it.
    manager.toolbars.Find("Plain")->Left = 40;
    manager.Save(file);

    const CommandData saved = Decode(ReadWholeFile(path));
    ASSERT_EQ(saved.toolbars.size(), 2u);
    EXPECT_EQ(saved.toolbars[0], odd);
    plain.Left = 40;
    EXPECT_EQ(saved.toolbars[1], plain);

    // Edited, it is written as the manager holds it, dock number and all.
    DesignFile again(path);
    Manager edited(again);
    // One changed field is enough for the whole toolbar to be written from the manager, so its
    // groups come out as {Twice, Twice} and Nowhere is gone.
    edited.toolbars.Find("Odd")->HiddenMark = false;
    edited.Save(again);
    const CommandData last = Decode(ReadWholeFile(path));
    EXPECT_FALSE(last.toolbars[0].HiddenMark);
    EXPECT_EQ(last.toolbars[0].DockNo, 2);
    EXPECT_EQ(last.toolbars[0].Groups, (std::vector<std::vector<std::string>>{{"Twice", "Twice"}}));
}

// JSON is written back as JSON: picture files named as before, a new picture in a new file beside
// them, and the data otherwise as it was.
TEST_F(DesignData, JsonKeepsItsPictureFilesAndAddsNewOnes) {
    const std::string path = CopyDemoJson();
    const auto pictureNames = dir.Names();
    CommandData expected;
    tools::FromJson(tools::ParseJsonText(test::AsString(ReadWholeFile(path))),
                    [&](const std::string& name) { return ReadWholeFile(dir.File(name)); }, expected);

    DesignFile file(path);
    EXPECT_EQ(file.Form(), DataForm::Json);
    Manager manager(file);
    tbCommand& added = manager.categories.Find("Edit Menu")->Add();
    added.Caption = "New Command";
    added.Command = "Tidy";
    added.bmap = test::SolidPicture(16, 16, 0x00FF00);
    manager.Save(file);

    const json doc = json::parse(test::AsString(ReadWholeFile(path)));
    EXPECT_EQ(doc["categories"][1]["commands"][0]["bmap"]["File"], "new.bmp");
    // The name is made of the category's index, the command's index and its Command: Edit Menu is
    // number 2, and the new command follows five others, so it is number 5.
    EXPECT_EQ(doc["categories"][2]["commands"][5]["bmap"]["File"], "02-05-Tidy.bmp");
    auto names = pictureNames;
    names.push_back("02-05-Tidy.bmp");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(dir.Names(), names) << "only the new picture is added";

    CommandData saved;
    tools::FromJson(doc, [&](const std::string& name) { return ReadWholeFile(dir.File(name)); }, saved);
    tbCommand& want = expected.categories.Find("Edit Menu")->Add();
    want.Caption = "New Command";
    want.Command = "Tidy";
    want.bmap = added.bmap;
    // The data is compared through its encoded bytes, so picture contents count and the file names
    // used in the JSON do not.
    EXPECT_EQ(Encode(saved), Encode(expected));
}

// JSON goes back into the text it was read from: unedited byte for byte, and a new command is one
// line beside the others with its defaults left out (every field spelled out, the demo's 6 KB
// once became 21 KB).
TEST_F(DesignData, JsonIsWrittenIntoTheTextItWasRead) {
    const std::string path = CopyDemoJson();
    const std::string before = test::AsString(ReadWholeFile(path));
    {
        DesignFile file(path);
        Manager manager(file);
        manager.Save(file);
        EXPECT_EQ(test::AsString(ReadWholeFile(path)), before);
    }
    DesignFile file(path);
    Manager manager(file);
    manager.AddNewCommand("Edit Menu");
    manager.Save(file);
    const std::string last = R"({"Command": "Font", "Caption": "&Font...", "ShowCaption": true})";
    std::string want = before;
    want.insert(want.find(last) + last.size(), ",\n      {\"Caption\": \"New Command\"}");
    EXPECT_EQ(test::AsString(ReadWholeFile(path)), want);
}

// The demo's JSON names its toolbars' commands by identifier and writes shortcuts as text: edited
// in the manager, it stays so. A caption renamed leaves every toolbar line as it was, a shortcut
// changed is written as text, and a command put on a toolbar is named by its identifier.
TEST_F(DesignData, JsonKeepsIdentifiersAndShortcutTexts) {
    const std::string path = CopyDemoJson();
    const std::string before = test::AsString(ReadWholeFile(path));
    DesignFile file(path);
    Manager manager(file);
    manager.Command("File Menu", "&New")->Caption = "&Nouveau";
    manager.Command("File Menu", "&Save")->Shortcut = 0x6053;  // Ctrl+Shift+S
    for (const auto& t : manager.toolbars.Items)
        if (t->Name == "File") t->Groups->back()->Items.push_back(manager.Command("File Menu", "E&xit"));
    manager.Save(file);
    std::string want = before;
    const auto replace = [&](const std::string& from, const std::string& to) {
        ASSERT_NE(want.find(from), std::string::npos) << from;
        want.replace(want.find(from), from.size(), to);
    };
    replace(R"("Caption": "&New")", R"("Caption": "&Nouveau")");
    replace(R"("Shortcut": "Ctrl+S")", R"("Shortcut": "Ctrl+Shift+S")");
    replace(R"(["SaveAs"], ["Print"]]})", R"(["SaveAs"], ["Print", "Exit"]]})");
    EXPECT_EQ(test::AsString(ReadWholeFile(path)), want);
}

// A new picture's file name that is taken gets a number; embedded pictures stay embedded.
TEST_F(DesignData, JsonEmbeddedPicturesStayAndNewNamesAreUnused) {
    CommandData data;
    tbCategory& cat = data.categories.Add("C");
    tbCommand& shown = cat.Add();
    shown.Caption = "Shown";
    shown.bmap = test::SolidPicture(16, 16, 0x0000FF);
    cat.Add().Caption = "Bare";
    const std::string path = dir.File("data.json");
    // With nullptr as its second argument, ToJson puts the pictures into the document itself,
    // under Data.
    const std::string text = tools::ToJson(data, nullptr).dump(2);
    WriteBytes(path, Bytes(text));
    // Takes the name the new picture would get: category 0, command 1, and the caption Bare
    // because its Command is empty. The save has to go on to 00-01-Bare-2.bmp and leave this file
    // alone.
    WriteBytes(dir.File("00-01-Bare.bmp"), Bytes("someone else's"));

    DesignFile file(path);
    Manager manager(file);
    manager.Command("C", "Bare")->bmap = test::SolidPicture(16, 16, 0xFFFF00);
    manager.Save(file);

    const json doc = json::parse(test::AsString(ReadWholeFile(path)));
    EXPECT_TRUE(doc["categories"][0]["commands"][0]["bmap"].contains("Data"));
    EXPECT_EQ(doc["categories"][0]["commands"][1]["bmap"]["File"], "00-01-Bare-2.bmp");
    EXPECT_EQ(test::AsString(ReadWholeFile(dir.File("00-01-Bare.bmp"))), "someone else's");
    EXPECT_EQ(TBm::FromBmpFile(ReadWholeFile(dir.File("00-01-Bare-2.bmp"))), test::SolidPicture(16, 16, 0xFFFF00));
}

// Nothing to save until the user changes something, in either form; then every kind of change
// counts.
TEST_F(DesignData, ChangedOnlyAfterAnEdit) {
    struct Edit {
        const char* name;
        std::function<void(Manager&)> apply;
    };
    const Edit edits[] = {
        {"a new command", [](Manager& m) { m.AddNewCommand("Edit Menu"); }},
        {"a caption", [](Manager& m) { m.Command("Edit Menu", "Cu&t")->Caption = "Cu&t it"; }},
        {"a picture", [](Manager& m) { m.Command("Edit Menu", "Cu&t")->bmap = test::SolidPicture(16, 16, 0xFF0000); }},
        {"a hidden category", [](Manager& m) { m.categories.Find("Formatting")->Hidden = true; }},
        {"a toolbar moved", [](Manager& m) { m.toolbars.Find("File")->Left += 10; }},
        {"a toolbar shown", [](Manager& m) { m.toolbars.Find("Formatting")->Visible = true; }},
        {"toolbars cleared", [](Manager& m) { m.toolbars.ClearToolbars(); }},
    };
    for (bool inJson : {false, true}) {
        SCOPED_TRACE(inJson ? "JSON" : "binary");
        const std::string path = inJson ? CopyDemoJson() : CopyDemoBinary();
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.name);
            DesignFile file(path);
            Manager manager(file);
            MemoryStream unedited = manager.Written();
            EXPECT_FALSE(file.Changed(unedited, manager.categories, manager.toolbars));
            edit.apply(manager);
            MemoryStream edited = manager.Written();
            EXPECT_TRUE(file.Changed(edited, manager.categories, manager.toolbars));
        }
        for (const auto& name : dir.Names()) fs::remove(dir.Path() / name);
    }
}

// A read-only file is refused before anything is written: no temporary file, no new picture, the
// file as it was and still read-only.
TEST_F(DesignData, ReadOnlyFileIsRefusedBeforeAnythingIsWritten) {
    for (bool inJson : {false, true}) {
        SCOPED_TRACE(inJson ? "JSON" : "binary");
        const std::string path = inJson ? CopyDemoJson() : CopyDemoBinary();
        const std::vector<uint8_t> before = ReadWholeFile(path);
        const auto names = dir.Names();
        DesignFile file(path);
        Manager manager(file);
        manager.Command("Edit Menu", "Cu&t")->bmap = test::SolidPicture(16, 16, 0xFF0000);  // a new picture file in JSON
        fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        std::string why;
        try {
            manager.Save(file);
        } catch (const std::runtime_error& e) {
            why = e.what();
        }
        EXPECT_EQ(why, path + ": the file is read-only: nothing was written");
        EXPECT_EQ(ReadWholeFile(path), before);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none) << "still read-only";
        EXPECT_EQ(dir.Names(), names);
        // Made writable again, the same data is written.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        manager.Save(file);
        EXPECT_NE(ReadWholeFile(path), before);
        for (const auto& name : dir.Names()) fs::remove(dir.Path() / name);
    }
}

TEST_F(DesignData, FailedBinaryWriteLeavesTheFile) {
    const std::string path = CopyDemoBinary();
    const std::vector<uint8_t> before = ReadWholeFile(path);
    DesignFile file(path);
    Manager manager(file);
    manager.categories.Find("Edit Menu")->Add().Caption = "New Command";
    fs::create_directory(path + ".tmp");  // where the new bytes would go first
    EXPECT_THROW(manager.Save(file), std::runtime_error);
    EXPECT_EQ(ReadWholeFile(path), before);
}

TEST_F(DesignData, FailedJsonPictureWriteLeavesTheFileAndNoPicture) {
    CommandData data;
    data.categories.Add("C").Add().Caption = "Bare";
    const std::string path = dir.File("data.json");
    WriteBytes(path, Bytes(tools::ToJson(data, nullptr).dump(2)));
    const std::vector<uint8_t> before = ReadWholeFile(path);

    // The second argument is the folder for pictures. As it does not exist, the new picture cannot
    // be written, and the save has to give up before it touches the JSON file.
    DesignFile file(path, dir.File("no such folder"));
    Manager manager(file);
    manager.Command("C", "Bare")->bmap = test::SolidPicture(16, 16, 0xFFFF00);
    EXPECT_THROW(manager.Save(file), std::runtime_error);
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.json"});
}

TEST_F(DesignData, JsonWriteFailureRemovesThePicturesItWrote) {
    CommandData data;
    data.categories.Add("C").Add().Caption = "Bare";
    const std::string path = dir.File("data.json");
    WriteBytes(path, Bytes(tools::ToJson(data, nullptr).dump(2)));
    const std::vector<uint8_t> before = ReadWholeFile(path);

    DesignFile file(path);
    Manager manager(file);
    manager.Command("C", "Bare")->bmap = test::SolidPicture(16, 16, 0xFFFF00);
    // Here the picture can be written, and it is the JSON file's own temporary name that is
    // blocked. The save has to take the picture back, so just the JSON file and this directory are
    // left.
    fs::create_directory(path + ".tmp");
    EXPECT_THROW(manager.Save(file), std::runtime_error);
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"data.json", "data.json.tmp"}));
}

TEST_F(DesignData, BinaryNotReadToItsEndIsRefused) {
    const std::vector<uint8_t> demo = ReadWholeFile(KESTREL_DEMO_COMMANDS);
    const std::string path = dir.File("bad.bin");
    // Every cut of the data, and bytes after its end.
    for (size_t n = 0; n < demo.size(); n += 97) {
        SCOPED_TRACE(n);
        WriteBytes(path, test::Prefix(demo, n));
        const std::string why = RefusalOf(path);
        // rfind with position 0 is a test for a prefix. An accepted file gives an empty message,
        // where the prefix is not found, so it fails here too.
        EXPECT_EQ(why.rfind(path + ": ", 0), 0u) << why;
    }
    WriteBytes(path, test::Prefix(demo, demo.size() - 1));
    EXPECT_EQ(RefusalOf(path), path + ": the file ends before the end mark of its data: it is cut short");
    std::vector<uint8_t> longer = demo;
    // A complete file with one byte too many: the message has to name demo.size(), the offset of
    // that byte.
    longer.push_back('x');
    WriteBytes(path, longer);
    EXPECT_NE(RefusalOf(path).find("reading stops at byte " + std::to_string(demo.size())), std::string::npos);
    WriteBytes(path, {});
    EXPECT_EQ(RefusalOf(path), path + ": the file is empty");
    EXPECT_NE(RefusalOf(dir.File("missing.bin")).find("missing.bin"), std::string::npos);
}

TEST_F(DesignData, JsonMistakesAndArrangementsAreRefused) {
    const std::string path = dir.File("bad.json");
    WriteBytes(path, Bytes(R"({"categories": [{"Name": 3}]})"));
    EXPECT_EQ(RefusalOf(path), path + ": $.categories[0].Name: expected a string, found 3");
    WriteBytes(path, Bytes(R"({"categories": [{"Name": "C", "commands": [{"bmap": {"File": "gone.bmp"}}]}]})"));
    EXPECT_NE(RefusalOf(path).find("$.categories[0].commands[0].bmap.File"), std::string::npos);
    WriteBytes(path, Bytes(R"({"toolbars": []})"));
    EXPECT_NE(RefusalOf(path).find("arrangement"), std::string::npos);
    WriteBytes(path, Bytes("{\"categories\": ["));
    EXPECT_EQ(RefusalOf(path).rfind(path + ": $", 0), 0u);
}

}  // namespace
}  // namespace kestrel
