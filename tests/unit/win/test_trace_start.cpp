// The program's own log, C:\LOG.TXT: created anew at each start and fed by every trace line.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "model/catalogue.h"
#include "model/diagnostics.h"
#include "model/file_io.h"
#include "model/win/trace_start.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Keeps whatever C:\LOG.TXT held before and puts it back (or removes the file), and gives the
// trace its previous sink again.
class StartTraceTest : public ::testing::Test {
protected:
    StartTraceTest() {
        previousSink_ = SetTraceSink(nullptr);
        SetTraceSink(previousSink_);
        hadFile_ = FileExists(kTraceFile);
        if (hadFile_) saved_ = ReadWholeFile(kTraceFile);
    }
    ~StartTraceTest() override {
        SetTraceSink(previousSink_);
        if (hadFile_) {
            if (FILE* f = std::fopen(kTraceFile, "wb")) {
                std::fwrite(saved_.data(), 1, saved_.size(), f);
                std::fclose(f);
            }
        } else {
            DeleteFileA(kTraceFile);
        }
    }

    static std::string Log() { return test::AsString(ReadWholeFile(kTraceFile)); }

private:
    TraceSink* previousSink_ = nullptr;
    bool hadFile_ = false;
    std::vector<uint8_t> saved_;
};

TEST_F(StartTraceTest, WritesTheLogFileWithCrLfLines) {
    EXPECT_STREQ(kTraceFile, "C:\\LOG.TXT");
    StartTrace();
    EXPECT_EQ(Log(), "");
    WriteTrace("Cats.ReadData in");
    WriteTrace("Cats.ReadData out");
    EXPECT_EQ(Log(), "Cats.ReadData in\r\nCats.ReadData out\r\n");
}

TEST_F(StartTraceTest, EachStartLeavesOnlyItsOwnLines) {
    StartTrace();
    WriteTrace("earlier run");
    StartTrace();
    WriteTrace("this run");
    EXPECT_EQ(Log(), "this run\r\n");
}

TEST_F(StartTraceTest, ModelReadersTraceIntoIt) {
    StartTrace();
    tbCategories cats;
    cats.Add("C");
    MemoryStream s;
    cats.SaveToFile(s);
    s.Seek(0);
    tbCategories back;
    back.ReadData(s);
    EXPECT_EQ(Log(), "Cats.ReadData in\r\nCats.ReadData out\r\n");
}

}  // namespace
}  // namespace kestrel
