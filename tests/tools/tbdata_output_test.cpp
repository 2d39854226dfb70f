// `tbdata to-json` and `tbdata layouts` run as processes on command data of a large program (read
// from a mapped file) and on the demo's (read from a small one): their output must be, byte for
// byte, the documents the same bytes make in memory, dumped as the tool dumps them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/load_data.h"
#include "command_data.h"
#include "command_schema.h"
#include "input_file.h"
#include "model/catalogue.h"
#include "model/toolbar.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/layout_engine.h"

namespace kestrel {
namespace {

// What the command writes on its standard output, and its exit code.
std::string RunTool(const std::string& command, int& exitCode) {
    std::string text;
    // The command goes through a shell, so callers can add redirections such as 2>&1. The pipe
    // carries standard output alone; without a redirection the tool's messages go to the test's
    // own standard error.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        // -1 lies outside the 0 to 255 that a finished process can return, so a command that never
        // started cannot pass for one that exited with a code.
        exitCode = -1;
        return text;
    }
    char buffer[65536];
    // Appending by count keeps zero bytes in the output. The pipe is drained to its end before
    // pclose, so a tool with a long document can finish writing it.
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: a tool that exits with 1 typically gives 256
    // here, which WEXITSTATUS turns back into 1. A tool ended by a signal has no exit code and
    // counts as -1.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return text;
}

// What the command writes on its standard output; fails the test when it does not exit with 0.
std::string Output(const std::string& command) {
    int exitCode = 0;
    std::string text = RunTool(command, exitCode);
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value; the caller
    // gets the text even after a failure.
    EXPECT_EQ(exitCode, 0) << command;
    return text;
}

// The expected output of to-json, made in this process. The line feed added after the dump is part
// of the byte-for-byte comparison.
std::string ToJsonText(const std::vector<uint8_t>& bytes) {
    MemoryStream stream(bytes);
    tools::CommandData data;
    tools::ReadCommandData(stream, data);
    return tools::ToJson(data, nullptr).dump(2) + "\n";
}

// The expected output of layouts. Both loads share one stream and their order matters: the toolbar
// records start where the catalogue ended. The toolbars hold a pointer to the categories, which
// are declared first and so outlive them.
std::string LayoutsText(const std::vector<uint8_t>& bytes) {
    MemoryStream stream(bytes);
    tbCategories categories;
    tbToolbars toolbars(&categories);
    FixedTextMeasurer canvas;
    categories.LoadFromFile(&stream);
    toolbars.LoadFromStream(canvas, &stream);
    return tools::LayoutsToJson(toolbars).dump(2) + "\n";
}

// A file that exists as long as its object. The path is made of the process id and the suffix
// alone, so two objects alive at the same time need different suffixes; with the same one the
// second would overwrite the first, and whichever went first would delete the file of both.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes, const std::string& suffix = "") {
        // An unset TMPDIR and an empty one both lead to /tmp.
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder && *folder ? folder : "/tmp") + "/tbdata_output_test_" + std::to_string(::getpid()) + suffix;
        // The stream is closed when the constructor returns, so the bytes are in the file before a
        // tool is started on it.
        std::ofstream f(path_, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::remove(path_.c_str()); }
    // A copy would delete the file while the original still names it.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST(TbdataOutput, AsTheDocumentsDump) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"2,000 commands", bench::MakeLoadData(20)},  // mapped
        {"the demo's", ReadWholeFile(KESTREL_DEMO_COMMANDS)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed at the end of each pass, which frees the same path for the next case.
        const TempFile file(c.bytes);
        // Keeps the two cases on their two sides of the mapping threshold. If the threshold or the
        // data changed so that both were read the same way, the comparisons below would still pass
        // while one way of reading went untested.
        EXPECT_EQ(c.bytes.size() >= tools::InputFile::kMappedFrom, std::string(c.name) == "2,000 commands");
        const std::string tbdata = std::string(KESTREL_TBDATA) + " ";
        // Compared inside EXPECT_TRUE so that a mismatch reports one short message instead of
        // printing both documents whole.
        EXPECT_TRUE(Output(tbdata + "to-json " + file.Path()) == ToJsonText(c.bytes)) << "to-json differs";
        EXPECT_TRUE(Output(tbdata + "layouts " + file.Path()) == LayoutsText(c.bytes)) << "layouts differs";
    }
}

// A toolbar entry that names no command: from-json exits 1 naming its JSON path, and writes
// nothing; the same entry naming a command compiles.
TEST(TbdataCommands, FromJsonRefusesAnEntryThatNamesNoCommand) {
    // Puts the entry fourth in the first group of the third toolbar, which is where the path
    // $.toolbars[2].Groups[0][3] comes from. The three entries before it name the same command by
    // identifier, by caption and as an object, so they must be accepted for the error to fall on
    // the fourth.
    const auto document = [](const std::string& entry) {
        const std::string text = R"({"categories": [{"Name": "C", "commands": [{"Command": "Greet", "Caption": "&Greet"}]}],
            "toolbars": [{"Name": "A"}, {"Name": "B"}, {"Name": "C", "Groups": [["Greet", "&Greet", {"Command": "Greet"}, )" +
                                 entry + "]]}]}";
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    const TempFile output(std::vector<uint8_t>{}, ".bin");
    // TempFile has just created an empty file. It is deleted so that a file found at this path
    // later can only have been written by the tool; the object stays for the path and the final
    // removal.
    std::remove(output.Path().c_str());
    const std::string tbdata = std::string(KESTREL_TBDATA) + " ";
    {
        const TempFile input(document("\"Gret\""));
        int exitCode = 0;
        // The message is expected on standard error, so it is merged into the pipe to be compared.
        const std::string said = RunTool(tbdata + "from-json " + input.Path() + " -o " + output.Path() + " 2>&1", exitCode);
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(said, "tbdata: " + input.Path() +
                            ": $.toolbars[2].Groups[0][3]: names no command: no command has \"Gret\" as its caption or "
                            "identifier (did you mean \"&Greet\"?)\n");
        EXPECT_NE(::access(output.Path().c_str(), F_OK), 0);
    }
    // The refused input went with the block above, so this one can take the same path without a
    // suffix.
    const TempFile input(document("\"Greet\""));
    // Starts at the failing value, so the 0 expected below must come from the run itself.
    int exitCode = 1;
    EXPECT_EQ(RunTool(tbdata + "from-json " + input.Path() + " -o " + output.Path() + " 2>&1", exitCode), "");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(::access(output.Path().c_str(), F_OK), 0);
}

// Command data and an arrangement with Cyrillic, Greek and CJK captions, hints and toolbar names
// (and a character beyond the basic plane) compile and come back unchanged; a zero character is
// refused, named in hex.
TEST(TbdataCommands, TextsOfAnyScriptRoundTrip) {
    const std::string file = "&\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB";                      // &Файл
    const std::string greek = "&\xCE\x91\xCF\x81\xCF\x87\xCE\xB5\xCE\xAF\xCE\xBF";  // &Αρχείο
    const std::string cjk = "\xE6\x89\x93\xE5\xBC\x80(&O)";                                // 打开(&O)
    const std::string tools = "\xD0\x98\xD0\xBD\xD1\x81\xD1\x82\xD1\x80\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B "
                              "\xE5\xB7\xA5\xE5\x85\xB7";                                  // Инструменты 工具
    // Gives the text as a JSON string with its quotes and escapes, ready to be joined into the raw
    // literals below.
    const auto q = [](const std::string& text) { return nlohmann::json(text).dump(); };
    const nlohmann::json commands = nlohmann::json::parse(
        R"({"categories": [{"Name": )" + q("\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB \xE6\x96\x87\xE4\xBB\xB6") + R"(, "commands": [
            {"Command": "Open", "Caption": )" + q(file) + R"(, "Hint": )" + q("\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C") + R"(},
            {"Command": "Archive", "Caption": )" + q(greek) + R"(, "Hint": )" + q("\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xF0\x9F\x98\x80") + R"(},
            {"Command": "OpenCjk", "Caption": )" + q(cjk) + R"(, "Hint": )" + q("\xE6\x89\x93\xE5\xBC\x80\xE6\x96\x87\xE4\xBB\xB6") +
        R"(, "Edit": true, "Text": )" + q("\xE5\x80\xBC \xD0\xB7\xD0\xBD\xD0\xB0\xD1\x87\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5") + R"(}]}],
          "toolbars": [{"Name": )" + q(tools) + R"(, "Groups": [[)" + q(file) + ", " + q(greek) + "], [" + q(cjk) + R"(]]},
                       {"Name": )" + q("\xCE\x95\xCF\x81\xCE\xB3\xCE\xB1\xCE\xBB\xCE\xB5\xCE\xAF\xCE\xB1") + "}]}");
    // An arrangement has toolbars and no categories, so its entries have no command list to be
    // matched with: the second caption here belongs to none of the commands above and must still
    // compile.
    const nlohmann::json arrangement = nlohmann::json::parse(R"({"toolbars": [{"Name": )" + q(tools) + R"(, "Groups": [[)" + q(file) +
                                                             ", " + q("\xE5\xB7\xA5") + "]]}]}");
    const std::string tbdata = std::string(KESTREL_TBDATA) + " ";
    // from-json is given no flag for either document, while to-json needs --arrangement for bytes
    // that hold toolbar records without a catalogue before them.
    for (const auto& [document, flag] : {std::make_pair(commands, ""), std::make_pair(arrangement, " --arrangement")}) {
        SCOPED_TRACE(flag);
        const std::string text = document.dump(2);
        const TempFile input(std::vector<uint8_t>(text.begin(), text.end()), ".json");
        const TempFile output(std::vector<uint8_t>{}, ".bin");
        Output(tbdata + "from-json " + input.Path() + " -o " + output.Path());
        const std::vector<uint8_t> bytes = ReadWholeFile(output.Path());
        EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("Utf\x01"), std::string::npos);  // the text extension
        const nlohmann::json back = nlohmann::json::parse(Output(tbdata + "to-json " + output.Path() + flag));
        // Every text given comes back as it was.
        if (document.contains("categories")) {
            for (size_t k = 0; k < 3; ++k) {
                for (const char* key : {"Command", "Caption", "Hint", "Text"}) {
                    // Text is given for the third command alone; the other two skip that key.
                    if (!document["categories"][0]["commands"][k].contains(key)) continue;
                    EXPECT_EQ(back["categories"][0]["commands"][k][key], document["categories"][0]["commands"][k][key]) << key;
                }
            }
            EXPECT_EQ(back["categories"][0]["Name"], document["categories"][0]["Name"]);
        }
        // Must hold before the loop, which indexes the toolbars read back by the positions of
        // those given.
        ASSERT_EQ(back["toolbars"].size(), document["toolbars"].size());
        for (size_t t = 0; t < document["toolbars"].size(); ++t) {
            EXPECT_EQ(back["toolbars"][t]["Name"], document["toolbars"][t]["Name"]);
            if (document["toolbars"][t].contains("Groups")) {
                EXPECT_EQ(back["toolbars"][t]["Groups"], document["toolbars"][t]["Groups"]);
            }
        }
        // Compiled again from what to-json printed: the same bytes.
        const std::string again = back.dump(2);
        // The first input and output are still alive, hence the different suffixes.
        const TempFile input2(std::vector<uint8_t>(again.begin(), again.end()), "2.json");
        const TempFile output2(std::vector<uint8_t>{}, "2.bin");
        Output(tbdata + "from-json " + input2.Path() + " -o " + output2.Path());
        EXPECT_EQ(ReadWholeFile(output2.Path()), bytes);
    }

    // In a raw string the escape stays six characters of JSON, and the zero appears when the tool
    // parses it. A real zero byte here would end the C string early and the tool would never see
    // it.
    const std::string bad = R"({"toolbars": [{"Name": "A\u0000B"}]})";
    const TempFile input(std::vector<uint8_t>(bad.begin(), bad.end()), ".json");
    int exitCode = 0;
    const std::string said = RunTool(tbdata + "from-json " + input.Path() + " -o " + input.Path() + ".bin 2>&1", exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(said.find("$.toolbars[0].Name: text has a zero character (U+0000)"), std::string::npos) << said;
}

// tbdata schema prints the schema the table makes.
TEST(TbdataCommands, SchemaIsPrinted) {
    int exitCode = 1;
    const std::string text = RunTool(std::string(KESTREL_TBDATA) + " schema", exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(text, tools::CommandDataSchema().dump(2) + "\n");
    EXPECT_EQ(nlohmann::json::parse(text)["$schema"], "https://json-schema.org/draft/2020-12/schema");
    // A superfluous argument exits with 2, apart from the 1 of a refused document. The text is not
    // compared, so standard error is dropped to keep it out of the test's output.
    RunTool(std::string(KESTREL_TBDATA) + " schema extra 2>/dev/null", exitCode);
    EXPECT_EQ(exitCode, 2);
}

}  // namespace
}  // namespace kestrel
