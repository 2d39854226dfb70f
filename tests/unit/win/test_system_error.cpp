// Messages about failed system calls carry the system's own text for the error, not its number.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/win/system_error.h"

namespace kestrel {
namespace {

TEST(SystemErrorText, IsTheSystemsLineForTheCode) {
    for (const DWORD code : {ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_DISK_FULL, ERROR_SHARING_VIOLATION}) {
        const std::string text = SystemErrorText(code);
        // The wording differs between system versions; it is a line of words without the number
        // and without the line break the system ends it with.
        EXPECT_GT(text.size(), 5u) << code << ": " << text;
        EXPECT_EQ(text.find(std::to_string(code)), std::string::npos) << text;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text.back(), ' ') << text;
    }
    // A code the system has no text for says so with its number.
    EXPECT_EQ(SystemErrorText(0x2FFFFFFFu), "Error 805306367.");
}

// A file that cannot be replaced (a folder of that name is in the way) names the file and the
// system's reason.
TEST(SystemErrorText, AFailedReplaceSaysWhy) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string target = std::string(folder) + "kestrel_replace_" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    std::string message;
    try {
        WriteFileAtomically(target, std::vector<uint8_t>{1, 2, 3});
    } catch (const StreamError& e) {
        message = e.what();
    }
    RemoveDirectoryA(target.c_str());
    std::remove((target + ".tmp").c_str());
    ASSERT_FALSE(message.empty()) << "the replace did not fail";
    EXPECT_EQ(message.find("Cannot replace file \"" + target + "\". "), 0u) << message;
    EXPECT_EQ(message.find("error "), std::string::npos) << message;
    EXPECT_EQ(message.find("MoveFileEx"), std::string::npos) << message;
}

}  // namespace
}  // namespace kestrel
