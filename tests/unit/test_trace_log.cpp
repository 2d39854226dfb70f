// The diagnostic log file: CR LF lines, a fresh file at each start, never a failure.
#include <gtest/gtest.h>

#include "model/catalogue.h"
#include "model/file_io.h"
#include "model/trace_log.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Reads the file back from disk each time, so a check sees what has been written while the sink is
// still alive. The CR LF pairs are kept in the result.
std::string Contents(const std::string& file) { return test::AsString(ReadWholeFile(file)); }

TEST(FileTraceSink, WritesEachLineWithCrLf) {
    test::TempDir dir;
    FileTraceSink sink(dir.File("log.txt"));
    sink.Start();
    EXPECT_EQ(Contents(sink.Path()), "");
    sink.WriteLine("Cats.ReadData in");
    EXPECT_EQ(Contents(sink.Path()), "Cats.ReadData in\r\n");  // complete after every line
    sink.WriteLine("");
    sink.WriteLine("      TB.ReadData - Tbr");
    EXPECT_EQ(Contents(sink.Path()), "Cats.ReadData in\r\n\r\n      TB.ReadData - Tbr\r\n");
}

TEST(FileTraceSink, EachStartLeavesOnlyThatRunsLines) {
    test::TempDir dir;
    FileTraceSink sink(dir.File("log.txt"));
    sink.Start();
    sink.WriteLine("first run");
    sink.Start();
    EXPECT_EQ(Contents(sink.Path()), "");
    sink.WriteLine("second run");
    EXPECT_EQ(Contents(sink.Path()), "second run\r\n");
}

TEST(FileTraceSink, AppendsToAnEarlierFileUntilStarted) {
    test::TempDir dir;
    FileTraceSink first(dir.File("log.txt"));
    first.Start();
    first.WriteLine("a");
    FileTraceSink second(dir.File("log.txt"));
    // Start is not called on the second sink, so its first line goes after the text already there:
    // "a" from the first sink, then "b".
    second.WriteLine("b");
    EXPECT_EQ(Contents(dir.File("log.txt")), "a\r\nb\r\n");
}

TEST(FileTraceSink, AFileThatCannotBeWrittenLosesTheLinesQuietly) {
    test::TempDir dir;
    // The directory "missing" is never created, so the file cannot be opened. The empty listing at
    // the end shows that the sink does not create the directory either.
    FileTraceSink sink(dir.File("missing") + "/log.txt");
    EXPECT_NO_THROW(sink.Start());
    EXPECT_NO_THROW(sink.WriteLine("lost"));
    EXPECT_TRUE(dir.Names().empty());
}

TEST(FileTraceSink, ReadingTheCatalogueTracesIntoTheFile) {
    test::TempDir dir;
    FileTraceSink sink(dir.File("log.txt"));
    sink.Start();
    ScopedTraceSink guard(sink);
    tbCategories cats;
    // One command with a picture gives one Tbm pair in the log, nested inside the Cats pair.
    cats.Add("C").Add().bmap = test::SolidPicture(16, 16, 0);
    MemoryStream s;
    // Saving runs with the sink already installed, yet the expected log holds only the lines of
    // the later read.
    cats.SaveToFile(s);
    s.Seek(0);
    tbCategories back;
    back.ReadData(s);
    EXPECT_EQ(Contents(sink.Path()), "Cats.ReadData in\r\nTbm.ReadData in\r\nTbm.ReadData out\r\nCats.ReadData out\r\n");
}

}  // namespace
}  // namespace kestrel
