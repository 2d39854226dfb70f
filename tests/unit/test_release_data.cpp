// Stored data written by the release before texts were UTF-8 (tests/data/release): today's
// readers read it as it was, and today's writers write it again byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_data.h"
#include "json_import.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/toolbar_records.h"
#include "test_support.h"

namespace kestrel {
namespace {

using nlohmann::json;
using tools::CommandData;

std::string ReleaseFile(const std::string& name) { return std::string(KESTREL_SOURCE_DIR) + "/tests/data/release/" + name; }
std::string SourceFile(const std::string& name) { return std::string(KESTREL_SOURCE_DIR) + "/" + name; }

std::vector<uint8_t> Written(const CommandData& data) {
    MemoryStream s;
    tools::WriteCommandData(s, data);
    return s.Bytes();
}

json JsonText(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return json::parse(bytes.begin(), bytes.end());
}

// Every member of `older` that is text, in `now` with the same value; `path` names where.
void ExpectSameTexts(const json& older, const json& now, const std::string& path) {
    if (older.is_string() && path.find("Shortcut") == std::string::npos) {
        EXPECT_EQ(now, older) << path;
    } else if (older.is_object()) {
        for (auto it = older.begin(); it != older.end(); ++it) {
            ASSERT_TRUE(now.contains(it.key())) << path << "." << it.key();
            ExpectSameTexts(it.value(), now[it.key()], path + "." + it.key());
        }
    } else if (older.is_array()) {
        ASSERT_EQ(now.size(), older.size()) << path;
        for (size_t i = 0; i < older.size(); ++i) ExpectSameTexts(older[i], now[i], path + "[" + std::to_string(i) + "]");
    }
}

// Each file read and written again, binary to JSON text and back, gives the same bytes.
TEST(ReleaseData, StoredFilesAreWrittenAgainByteForByte) {
    const struct {
        const char* file;
        bool hasCatalogue;
    } cases[] = {{"demo_commands.bin", true}, {"customise_commands.bin", true}, {"cp1252.bin", true}, {"save.tb", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> bytes = ReadWholeFile(ReleaseFile(c.file));
        ASSERT_FALSE(bytes.empty());
        CommandData data;
        data.hasCatalogue = c.hasCatalogue;
        tools::ReadWholeCommandData(bytes, data);
        EXPECT_EQ(Written(data), bytes);

        CommandData back;
        tools::FromJson(json::parse(tools::ToJson(data, nullptr).dump(2)), nullptr, back);
        EXPECT_EQ(back.hasCatalogue, c.hasCatalogue);
        EXPECT_EQ(Written(back), bytes);
    }
}

// The JSON the files were compiled from compiles to them again.
TEST(ReleaseData, TheirJsonCompilesToTheSameBytes) {
    const struct {
        std::string json, pictures, bin;
    } cases[] = {
        {ReleaseFile("cp1252.json"), ReleaseFile(""), ReleaseFile("cp1252.bin")},
        // What the release's to-json printed for cp1252.bin.
        {ReleaseFile("cp1252.out.json"), ReleaseFile(""), ReleaseFile("cp1252.bin")},
        {SourceFile("resources/demo/commands.json"), SourceFile("resources/demo/pictures"), ReleaseFile("demo_commands.bin")},
        {SourceFile("resources/customise/commands.json"), SourceFile("resources/customise/pictures"),
         ReleaseFile("customise_commands.bin")},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string out = dir.File("out.bin");
        tools::CompileJsonFile(c.json, c.pictures, out);
        EXPECT_EQ(ReadWholeFile(out), ReadWholeFile(c.bin));
    }
}

// The texts read are the ones the release showed: every text of the JSON it printed comes back.
TEST(ReleaseData, TheirTextsReadAsTheReleaseShowedThem) {
    const struct {
        const char* bin;
        const char* json;
        bool hasCatalogue;
    } cases[] = {{"cp1252.bin", "cp1252.out.json", true}, {"save.tb", "save.json", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bin);
        CommandData data;
        data.hasCatalogue = c.hasCatalogue;
        tools::ReadWholeCommandData(ReadWholeFile(ReleaseFile(c.bin)), data);
        ExpectSameTexts(JsonText(ReleaseFile(c.json)), json::parse(tools::ToJson(data, nullptr).dump()), "$");
    }
    // The five bytes Windows-1252 leaves undefined read as the control characters of their number.
    CommandData data;
    tools::ReadWholeCommandData(ReadWholeFile(ReleaseFile("cp1252.bin")), data);
    EXPECT_EQ(data.categories[0][0].Text, "Undefined: \xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_TRUE(IsCompleteArrangement(ReadWholeFile(ReleaseFile("save.tb"))));
}

}  // namespace
}  // namespace kestrel
