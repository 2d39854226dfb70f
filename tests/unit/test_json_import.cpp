// The importer as `tbdata from-json` runs it, from the JSON file to the output file: every mistake in
// a hand-written file is refused with the JSON path of the offending value, and no output file is
// written (an existing one is left as it was).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "command_data.h"
#include "json_import.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "test_support.h"

namespace kestrel {
namespace {

using nlohmann::json;
using tools::CommandData;

// Binary mode keeps the line ends and odd bytes of a case as they are given. A failure is thrown,
// not asserted: a fatal gtest assertion only leaves the function it stands in, so the fixture's
// constructor would carry on without its files.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    if (!f) throw std::runtime_error("cannot write " + path);
}

// One colour over the whole picture is enough here, since the cases turn on the size of a picture
// and on whether it can be read, not on what it shows.
std::string BmpOf(int width, int height) {
    return test::AsString(test::SolidPicture(width, height, 0x008080).BmpFile());
}

// A folder with the JSON file and a pictures folder beside it:
//   in.json, x.bmp, pics/good.bmp (16 x 16), pics/narrow.bmp (1 x 16), pics/bad.bmp (not a BMP),
//   pics/sub/x.bmp
class JsonImport : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the temporary folder exists by
    // now. The folders come first because an ofstream does not create the folder of its file.
    JsonImport() {
        std::filesystem::create_directories(dir.Path() / "pics" / "sub");
        // This picture lies beside the pictures folder, not in it. The cases "../x.bmp" and the
        // absolute path therefore name a good picture that exists, and their refusal must come
        // from the check of the name, not from a file that is missing.
        WriteFile(dir.File("x.bmp"), BmpOf(16, 16));
        WriteFile(Picture("good.bmp"), BmpOf(16, 16));
        // A well-formed BMP file that is refused all the same for its width of one pixel; the
        // message is expected on the bmap value itself, not on its File member.
        WriteFile(Picture("narrow.bmp"), BmpOf(1, 16));
        WriteFile(Picture("bad.bmp"), "not a bitmap");
        // As with x.bmp above, "sub/x.bmp" names a file that exists, so only the rule about plain
        // names can refuse it. The folder sub serves a second case, where the picture name is that
        // of a folder.
        WriteFile((dir.Path() / "pics" / "sub" / "x.bmp").string(), BmpOf(16, 16));
    }

    // The full path of a file in the pictures folder, for the test's own use; the JSON texts give
    // the bare name, which the importer looks up in `pictures`.
    std::string Picture(const std::string& name) const { return (dir.Path() / "pics" / name).string(); }

    // Compiles the input file; the message of the refusal, or empty when the output was written.
    std::string Compile() {
        // Only std::runtime_error and what derives from it counts as a refusal. Another kind of
        // exception leaves this method and fails the test, so an error that escapes from a library
        // under a different type does not pass for a proper message.
        try {
            tools::CompileJsonFile(input, pictures, output);
            return std::string();
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // An empty string means success to the callers, so a refusal without a message needs a
            // text of its own to be told apart from it.
            return message.empty() ? "(empty message)" : message;
        }
    }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // three paths below are made from this folder.
    test::TempDir dir;
    const std::string input = dir.File("in.json");
    const std::string output = dir.File("out.bin");
    const std::string pictures = (dir.Path() / "pics").string();
};

// One command in one category, with `fields` added to it.
std::string OneCommand(const std::string& fields) {
    // The comma is added only when there are fields, so that the text stays valid JSON without
    // them. With "Toggle": 1 the command becomes {"Caption": "A", "Toggle": 1}, found at
    // $.categories[0].commands[0].
    return R"({"categories": [{"Name": "C", "commands": [{"Caption": "A")" + (fields.empty() ? "" : ", " + fields) +
           "}]}]}";
}
// One toolbar with `fields`.
std::string OneToolbar(const std::string& fields) { return R"({"toolbars": [{)" + fields + "}]}"; }
// Repeats a whole string, which the std::string constructor cannot do; the cases need it for
// characters that take two or three bytes in UTF-8.
std::string Repeat(const std::string& text, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += text;
    return out;
}
// Wraps the fields twice, as the bmap object of the one command, so a mistake in them is expected
// under $.categories[0].commands[0].bmap.
std::string OnePicture(const std::string& fields) { return OneCommand(R"("bmap": {)" + fields + "}"); }

// The counterpart of the refusals below: without it, an importer that refused every file could
// still satisfy much of this suite.
TEST_F(JsonImport, AGoodFileIsWrittenWithItsPicture) {
    WriteFile(input, OneCommand(R"("Shortcut": 16462, "bmap": {"Width": 16, "Height": 16, "File": "good.bmp"})"));
    // Fatal, because the rest reads the output file; on failure gtest prints the refusal, as it is
    // the value compared.
    ASSERT_EQ(Compile(), "");
    CommandData data;
    // The output is read back through the reader of the binary format, so the test does not depend
    // on the layout of its bytes.
    MemoryStream s(ReadWholeFile(output));
    tools::ReadCommandData(s, data);
    // The two counts are fatal checks because the subscripts after them need one category with one
    // command.
    ASSERT_EQ(data.categories.Count(), 1u);
    ASSERT_EQ(data.categories[0].Count(), 1u);
    EXPECT_EQ(data.categories[0][0].Shortcut, 16462);
    // The picture is compared as a complete BMP file, so size, pixels and header must all come
    // through the import and the binary format unchanged.
    EXPECT_EQ(data.categories[0][0].bmap.BmpFile(), ReadWholeFile(Picture("good.bmp")));
    // A successful run must not leave its temporary file beside the output either.
    EXPECT_FALSE(FileExists(output + ".tmp"));
}

TEST_F(JsonImport, MistakesAreRefusedWithTheirPathAndNoOutput) {
    const std::string cmd = "$.categories[0].commands[0]";
    // The path to the first value that lies too deep. The top object is level 1 and the toolbars
    // array level 2, so k subscripts reach level k + 2. The loop adds one fewer than the limit:
    // with 32 levels that is 31 subscripts, which name the array at level 33.
    std::string deepPath = "$.toolbars";
    for (size_t i = 1; i < tools::kMaxJsonDepth; ++i) deepPath += "[0]";
    struct Case {
        const char* name;
        std::string text;
        std::string path;      // the message begins with "in.json: PATH: "
        std::string fragment;  // and holds this
    };
    // For broken syntax the path is that of the value being read when the parser stopped: after
    // the trailing comma in [{...},] that is already element 1. Limits are tried one step beyond
    // their end, such as 65536 for a greatest value of 65535 or 32 characters where 31 fit. The
    // Cyrillic and CJK cases show that lengths count characters, not bytes: 32 letters of two
    // bytes each are reported as 32, not 64.
    const Case cases[] = {
        // The document as a whole.
        {"empty file", "", "$", "holds no JSON"},
        {"only white space", " \r\n\t ", "$", "holds no JSON"},
        {"an array at the top", "[]", "$", "expected an object, found an array"},
        {"a number at the top", "5", "$", "expected an object, found 5"},
        {"a missing comma", R"({"toolbars": [{"Name": "A" "Menu": true}]})", "$.toolbars[0]", "not valid JSON at line 1, column"},
        {"a trailing comma", R"({"toolbars": [{"Name": "A"},]})", "$.toolbars[1]", "not valid JSON"},
        {"a file cut short", R"({"toolbars": [{"Name": "A")", "$.toolbars[0]", "not valid JSON"},
        {"a second document after the first", "{} {}", "$", "expected end of input"},
        {"bad UTF-8", "{\"toolbars\": [{\"Name\": \"\xC3\x28\"}]}", "$.toolbars[0].Name", "not valid JSON"},
        {"a key given twice", OneToolbar(R"("Name": "A", "Menu": true, "Name": "B")"), "$.toolbars[0].Name", "given twice"},
        {"a top key given twice", R"({"toolbars": [], "toolbars": []})", "$.toolbars", "given twice"},
        {"deeply nested junk", "{\"toolbars\": " + std::string(5000, '[') + std::string(5000, ']') + "}", deepPath,
         "nested deeper than 32 levels"},
        {"an unknown top key", R"({"toolbar": []})", "$.toolbar", "unknown key"},
        {"an object where the categories go", R"({"categories": {}})", "$.categories", "expected an array, found an object"},
        {"an array where a command goes", R"({"categories": [{"commands": [[]]}]})", cmd, "expected an object, found an array"},
        {"an unknown key", OneCommand(R"("Colour": 1)"), cmd + ".Colour", "unknown key (the keys here are Command, Caption,"},
        {"a key in the wrong case", OneCommand(R"("caption": "B")"), cmd + ".caption", "did you mean \"Caption\"?"},
        {"an odd key", OneToolbar(R"("Na me": "T")"), "$.toolbars[0][\"Na me\"]", "unknown key"},
        // Numbers.
        {"a string where a number goes", OneCommand(R"("EditWidth": "25")"), cmd + ".EditWidth",
         "expected a whole number from 0 to 65535, found \"25\""},
        {"a shortcut that is no key", OneCommand(R"("Shortcut": "Ctrl+Hyper")"), cmd + ".Shortcut",
         "\"Ctrl+Hyper\" is not a shortcut: no key is named \"Hyper\""},
        {"a shortcut that is neither text nor a number", OneCommand(R"("Shortcut": true)"), cmd + ".Shortcut",
         "expected a shortcut such as \"Ctrl+N\" or a whole number from 0 to 65535, found true"},
        {"a shortcut number too large", OneCommand(R"("Shortcut": 65536)"), cmd + ".Shortcut", "from 0 to 65535, found 65536"},
        {"a negative width", OneCommand(R"("EditWidth": -1)"), cmd + ".EditWidth", "from 0 to 65535, found -1"},
        {"a width too large", OneCommand(R"("EditWidth": 65536)"), cmd + ".EditWidth", "found 65536"},
        {"a fraction", OneCommand(R"("EditWidth": 2.5)"), cmd + ".EditWidth", "expected a whole number"},
        {"a whole number written with a point", OneCommand(R"("EditWidth": 25.0)"), cmd + ".EditWidth", "found 25.0"},
        {"a caption style too large", OneToolbar(R"("CaptionStyle": 256)"), "$.toolbars[0].CaptionStyle", "from 0 to 255"},
        {"a position beyond 32 bits", OneToolbar(R"("Left": -2147483649)"), "$.toolbars[0].Left", "found -2147483649"},
        {"the largest 64-bit number", OneToolbar(R"("Left": 18446744073709551615)"), "$.toolbars[0].Left",
         "found 18446744073709551615"},
        {"a number beyond 64 bits", OneToolbar(R"("Top": 1844674407370955161600)"), "$.toolbars[0].Top", "expected a whole number"},
        {"a number beyond any", OneToolbar(R"("Top": 1e400)"), "$.toolbars[0].Top", "overflow"},
        {"NaN", OneToolbar(R"("Top": NaN)"), "$.toolbars[0].Top", "not valid JSON"},
        {"a number where a flag goes", OneCommand(R"("Toggle": 1)"), cmd + ".Toggle", "expected true or false, found 1"},
        // Texts.
        {"null where a text goes", OneCommand(R"("Hint": null)"), cmd + ".Hint", "expected a string, found null"},
        {"a caption too long", OneCommand(R"("Command": "12345678901234567890123456789012")"), cmd + ".Command",
         "text of 32 characters is too long: the field holds at most 31"},
        {"a category name too long", R"({"categories": [{"Name": "123456789012345678901234567890"}]})",
         "$.categories[0].Name", "at most 29"},
        {"an edit text too long", OneCommand(R"("Text": ")" + std::string(64, 'x') + "\""), cmd + ".Text", "at most 63"},
        {"a toolbar name too long", OneToolbar(R"("Name": ")" + std::string(30, 'x') + "\""), "$.toolbars[0].Name", "at most 29"},
        {"a group caption too long", OneToolbar(R"("Groups": [["A", ")" + std::string(30, 'x') + "\"]]"),
         "$.toolbars[0].Groups[0][1]", "at most 29"},
        {"a zero character in a text", OneCommand(R"("Hint": "A\u0000B")"), cmd + ".Hint", "zero character (U+0000)"},
        {"a hint of 32 Cyrillic characters", OneCommand("\"Hint\": \"" + Repeat("\xD0\x96", 32) + "\""), cmd + ".Hint",
         "text of 32 characters is too long: the field holds at most 31"},
        {"a toolbar name of 30 CJK characters", OneToolbar("\"Name\": \"" + Repeat("\xE5\xB7\xA5", 30) + "\""),
         "$.toolbars[0].Name", "text of 30 characters is too long: the field holds at most 29"},
        {"a lone surrogate", OneCommand(R"("Hint": "\ud800")"), cmd + ".Hint", "not valid JSON"},
        {"a caption that is not text", OneToolbar(R"("Groups": [["A", 5]])"), "$.toolbars[0].Groups[0][1]",
         "expected a string, found 5"},
        {"a group that is not a list", OneToolbar(R"("Groups": ["A"])"), "$.toolbars[0].Groups[0]",
         "expected an array of captions, found \"A\""},
        // Pictures.
        {"a picture that is a number", OneCommand(R"("bmap": 5)"), cmd + ".bmap", "expected an object or null, found 5"},
        {"a picture that is a list", OneCommand(R"("bmap": [])"), cmd + ".bmap", "expected an object or null, found an array"},
        {"a picture without a source", OnePicture(R"("Width": 16)"), cmd + ".bmap", "exactly one of"},
        {"a picture with two sources", OnePicture(R"("File": "good.bmp", "Data": "")"), cmd + ".bmap", "exactly one of"},
        {"a negative picture width", OnePicture(R"("Width": -16, "File": "good.bmp")"), cmd + ".bmap.Width", "found -16"},
        {"a picture size that does not match", OnePicture(R"("Height": 32, "File": "good.bmp")"), cmd + ".bmap.Height",
         "the picture is 16 x 16 pixels"},
        {"a missing picture file", OnePicture(R"("File": "missing.bmp")"), cmd + ".bmap.File", "missing.bmp"},
        {"a picture that is not a BMP", OnePicture(R"("File": "bad.bmp")"), cmd + ".bmap.File", "not a BMP picture"},
        {"a picture file that is a folder", OnePicture(R"("File": "sub")"), cmd + ".bmap.File", "sub"},
        {"a picture one pixel wide", OnePicture(R"("File": "narrow.bmp")"), cmd + ".bmap", "write null"},
        {"picture data that is not base64", OnePicture(R"("Data": "@@@@")"), cmd + ".bmap.Data", "base64"},
        {"picture data that is not a BMP", OnePicture(R"("Data": "AAAA")"), cmd + ".bmap.Data", "not a BMP picture"},
        {"a picture name with a parent folder", OnePicture(R"("File": "../x.bmp")"), cmd + ".bmap.File", "not a plain file name"},
        {"a picture name with a folder", OnePicture(R"("File": "sub/x.bmp")"), cmd + ".bmap.File", "not a plain file name"},
        {"a picture name with a Windows folder", OnePicture(R"("File": "sub\\x.bmp")"), cmd + ".bmap.File", "not a plain file name"},
        {"a picture name with a drive", OnePicture(R"("File": "C:\\x.bmp")"), cmd + ".bmap.File", "not a plain file name"},
        {"a picture name from the root", OnePicture(R"("File": "/x.bmp")"), cmd + ".bmap.File", "not a plain file name"},
        {"a picture name on a share", OnePicture(R"("File": "\\\\server\\share\\x.bmp")"), cmd + ".bmap.File", "not a plain file name"},
        {"an absolute picture path", OnePicture("\"File\": " + json(dir.File("x.bmp")).dump()), cmd + ".bmap.File",
         "not a plain file name"},
        {"a device name", OnePicture(R"("File": "nul.bmp")"), cmd + ".bmap.File", "not a plain file name"},
        {"a wildcard", OnePicture(R"("File": "*.bmp")"), cmd + ".bmap.File", "not a plain file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message begins with the full path of the input file, as it was passed in, then the
        // JSON path; the closing ": " keeps a longer JSON path from passing for a shorter one.
        const std::string expected = input + ": " + c.path + ": ";
        // Each mistake is tried twice, as creating an output file and damaging an existing one are
        // different ways to go wrong.
        for (const bool outputExists : {false, true}) {
            SCOPED_TRACE(outputExists ? "over an existing output file" : "with no output file");
            // The second round of the previous case left its output file here; without this the
            // round meant to have none would start with one. Removing a file that does not exist
            // is no error.
            std::filesystem::remove(output);
            if (outputExists) WriteFile(output, "the old output");
            WriteFile(input, c.text);
            // Taken after the input and the old output are written, so that a difference later can
            // come only from Compile.
            const std::vector<std::string> before = dir.Names();
            const std::string message = Compile();
            // Tests that the message starts with `expected`. If Compile returned an empty string,
            // because the mistake was accepted, this fails as well.
            EXPECT_EQ(message.compare(0, expected.size(), expected), 0) << message;
            // The search starts behind the prefix. Short fragments such as "sub" could otherwise
            // be found in the folder name or the JSON path and prove nothing about the message.
            EXPECT_NE(message.find(c.fragment, expected.size()), std::string::npos) << message;
            EXPECT_EQ(dir.Names(), before);  // nothing written, no temporary file left behind
            // The list of names would not show a file that was overwritten in place, so its
            // content is compared too.
            if (outputExists) {
                EXPECT_EQ(test::AsString(ReadWholeFile(output)), "the old output");
            }
        }
    }
}

// The text is valid, so nothing but the clash of the two paths can cause the refusal.
TEST_F(JsonImport, AnOutputThatIsTheInputIsRefused) {
    const std::string text = OneToolbar(R"("Name": "T")");
    WriteFile(input, text);
    try {
        tools::CompileJsonFile(input, pictures, input);
        // Records the failure without leaving the test, so the check below still tells whether the
        // input was overwritten.
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("the output would replace the input"), std::string::npos) << e.what();
    }
    EXPECT_EQ(test::AsString(ReadWholeFile(input)), text);
}

TEST_F(JsonImport, AMissingInputIsRefusedAndWritesNothing) {
    WriteFile(output, "the old output");
    // Called directly and not through Compile, which would reduce the exception to its message and
    // lose the type checked here.
    EXPECT_THROW(tools::CompileJsonFile(dir.File("missing.json"), pictures, output), StreamError);
    // The old output is the witness that nothing was written: a run that opened the output before
    // the input would have emptied it.
    EXPECT_EQ(test::AsString(ReadWholeFile(output)), "the old output");
    EXPECT_FALSE(FileExists(output + ".tmp"));
}

}  // namespace
}  // namespace kestrel
