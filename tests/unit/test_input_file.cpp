// The data tool's input file: the bytes and errors of ReadWholeFile, a large file mapped, and a
// mapped file that another program cuts short while it is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "input_file.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "test_support.h"

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kestrel {
namespace {

using tools::InputFile;

std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(1 + (i * 7 + i / 4096) % 251);  // no zeros
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(f.good());
}

std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const StreamError& e) {
        return e.what();
    }
    return "";
}

// Small and large files, and sizes on either side of where mapping begins.
TEST(InputFile, GivesTheBytesOfTheFile) {
    const test::TempDir dir;
    const size_t from = static_cast<size_t>(InputFile::kMappedFrom);
    for (size_t size : {size_t{0}, size_t{1}, size_t{4097}, from - 1, from, from + 1, 3 * from + 12345}) {
        SCOPED_TRACE(size);
        const std::string path = dir.File("data.bin");
        WriteFile(path, Pattern(size));
        const InputFile input(path);
        EXPECT_EQ(std::vector<uint8_t>(input.Bytes().begin(), input.Bytes().end()), ReadWholeFile(path));
#if defined(__linux__)
        EXPECT_EQ(input.Mapped(), size >= from);
#else
        EXPECT_FALSE(input.Mapped());
#endif
        EXPECT_NO_THROW(input.Check());
    }
}

// A slice of a mapped file (a picture read from it) keeps the mapping after the input is gone.
TEST(InputFile, SlicesOutliveTheInput) {
    const test::TempDir dir;
    const std::string path = dir.File("data.bin");
    const std::vector<uint8_t> bytes = Pattern(static_cast<size_t>(2 * InputFile::kMappedFrom));
    WriteFile(path, bytes);
    SharedBytes slice;
    {
        const InputFile input(path);
        SharedBytesStream stream(input.Bytes());
        stream.Seek(bytes.size() - 100);
        slice = stream.ReadShared(100);
    }
    std::filesystem::remove(path);
    EXPECT_EQ(std::vector<uint8_t>(slice.begin(), slice.end()), std::vector<uint8_t>(bytes.end() - 100, bytes.end()));
}

TEST(InputFile, FailsAsReadingTheWholeFileFails) {
    const test::TempDir dir;
    for (const std::string& path : {dir.File("missing.bin"), dir.Path().string()}) {
        SCOPED_TRACE(path);
        const std::string want = ErrorOf([&] { ReadWholeFile(path); });
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(ErrorOf([&] { InputFile input(path); }), want);
    }
}

#if defined(__linux__)

// Another program cuts the file short while it is mapped: the bytes it no longer has read as
// zeros instead of ending the process, and Check raises the error a failed read gives.
TEST(InputFile, AFileCutShortWhileMappedReadsZerosAndFailsTheCheck) {
    const test::TempDir dir;
    const std::string path = dir.File("data.bin");
    const size_t size = static_cast<size_t>(3 * InputFile::kMappedFrom);
    const std::vector<uint8_t> bytes = Pattern(size);
    WriteFile(path, bytes);
    const InputFile input(path);
    ASSERT_TRUE(input.Mapped());
    const SharedBytes& mapped = input.Bytes();
    EXPECT_EQ(mapped.data()[size - 1], bytes[size - 1]);  // the last page has been read once
    const size_t cut = static_cast<size_t>(InputFile::kMappedFrom) + 100;
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(cut)), 0);
    size_t wrong = 0;
    for (size_t i = 0; i < size; ++i) wrong += mapped.data()[i] != (i < cut ? bytes[i] : 0);
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(ErrorOf([&] { input.Check(); }), "Cannot read file \"" + path + "\"");
    // A file mapped afterwards is whole again.
    WriteFile(path, bytes);
    const InputFile again(path);
    ASSERT_TRUE(again.Mapped());
    EXPECT_EQ(std::vector<uint8_t>(again.Bytes().begin(), again.Bytes().end()), bytes);
    EXPECT_NO_THROW(again.Check());
}

// A bus error anywhere else still ends the process as it would have.
TEST(InputFileDeathTest, ABusErrorOutsideTheInputStillEndsTheProcess) {
    const test::TempDir dir;
    const std::string path = dir.File("data.bin");
    const std::string other = dir.File("other.bin");
    const std::vector<uint8_t> bytes = Pattern(static_cast<size_t>(2 * InputFile::kMappedFrom));
    WriteFile(path, bytes);
    WriteFile(other, bytes);
    const InputFile input(path);
    ASSERT_TRUE(input.Mapped());
    EXPECT_DEATH(
        {
            const int fd = open(other.c_str(), O_RDONLY);
            auto* p = static_cast<volatile const uint8_t*>(mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE, fd, 0));
            if (truncate(other.c_str(), 0) != 0) _exit(0);
            (void)p[bytes.size() - 1];
            _exit(0);  // not reached: the touch raises SIGBUS
        },
        "");
    EXPECT_NO_THROW(input.Check());
}

#endif

}  // namespace
}  // namespace kestrel
