// Replacing a file on Windows keeps its attributes and creation time: the atomic writer's new
// file takes them over, the other writer keeps the file itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "model/byte_stream.h"
#include "model/file_io.h"
#include "test_support.h"

namespace kestrel {
namespace {

BY_HANDLE_FILE_INFORMATION InfoOf(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        GetFileInformationByHandle(file, &info);
        CloseHandle(file);
    }
    return info;
}

// Whether the file system keeps a creation time that is set (Wine's does not keep one at all).
bool CreationTimesAreKept(const std::string& scratch) {
    std::ofstream(scratch, std::ios::binary) << "x";
    HANDLE file = CreateFileA(scratch.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME early{0x12345678, 0x01B00000};
    SetFileTime(file, &early, nullptr, nullptr);
    CloseHandle(file);
    const FILETIME got = InfoOf(scratch).ftCreationTime;
    DeleteFileA(scratch.c_str());
    return CompareFileTime(&got, &early) == 0;
}

TEST(ReplacingAFileOnWindows, AttributesAndCreationTimeStay) {
    const struct {
        const char* name;
        void (*write)(const std::string&, const std::vector<uint8_t>&);
        bool sameFile;  // written into, not replaced by a new file
    } writers[] = {{"WriteFileAtomically", &WriteFileAtomically, false}, {"RewriteFile", &RewriteFile, true}};
    const DWORD kinds[] = {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
                           FILE_ATTRIBUTE_ARCHIVE};
    for (const auto& w : writers) {
        for (const DWORD attributes : kinds) {
            SCOPED_TRACE(std::string(w.name) + " " + std::to_string(attributes));
            test::TempDir dir;
            const std::string file = dir.File("doc.txt");
            std::ofstream(file, std::ios::binary) << "old";
            ASSERT_TRUE(SetFileAttributesA(file.c_str(), attributes));
            const DWORD set = GetFileAttributesA(file.c_str());
            const BY_HANDLE_FILE_INFORMATION before = InfoOf(file);

            w.write(file, std::vector<uint8_t>{'n', 'e', 'w'});
            EXPECT_EQ(test::AsString(ReadWholeFile(file)), "new");
            EXPECT_EQ(GetFileAttributesA(file.c_str()), set);
            const BY_HANDLE_FILE_INFORMATION after = InfoOf(file);
            if (CreationTimesAreKept(dir.File("scratch"))) {
                EXPECT_EQ(CompareFileTime(&after.ftCreationTime, &before.ftCreationTime), 0);
            }
            const bool sameIndex =
                after.nFileIndexLow == before.nFileIndexLow && after.nFileIndexHigh == before.nFileIndexHigh;
            EXPECT_EQ(sameIndex, w.sameFile);
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"doc.txt"});
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}

// A file another program holds open without letting others write is left as it was, and no
// copy of it stays behind.
TEST(ReplacingAFileOnWindows, FileHeldOpenElsewhereIsLeftWhole) {
    test::TempDir dir;
    const std::string file = dir.File("doc.txt");
    std::ofstream(file, std::ios::binary) << "held";
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        RewriteFile(file, std::vector<uint8_t>{'n', 'e', 'w'});
        ADD_FAILURE() << "a file held open was written";
    } catch (const StreamError& e) {
        EXPECT_EQ(std::string(e.what()).find("previous contents"), std::string::npos) << e.what();
    }
    CloseHandle(held);
    EXPECT_EQ(test::AsString(ReadWholeFile(file)), "held");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"doc.txt"});
}

}  // namespace
}  // namespace kestrel
