// File names of any script: the file calls take UTF-8 names and reach the file of that name (the
// narrow C runtime and system calls would turn each character outside the ANSI code page into "?").
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/byte_stream.h"
#include "model/file_io.h"
#include "test_support.h"

namespace kestrel {
namespace {

// The names of the files in the folder, as the wide listing gives them, in UTF-8.
std::vector<std::wstring> WideNames(const std::string& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(WideFileName(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

TEST(FileNames, NamesOfAnyScriptAreWrittenReadReplacedAndFound) {
    const struct {
        const char* utf8;
        const wchar_t* wide;
    } cases[] = {
        {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.rtf", L"\u041F\u0440\u0438\u0432\u0435\u0442.rtf"},
        {"\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC.txt", L"\u0393\u03B5\u03B9\u03AC.txt"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD.tb", L"\u4F60\u597D.tb"},
        {"Gr\xC3\xBC\xC3\x9F" "e.txt", L"Gr\u00FC\u00DFe.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        test::TempDir dir;
        const std::string folder = dir.Path().string();
        const std::string name = folder + "\\" + c.utf8;
        EXPECT_FALSE(FileExists(name));
        WriteFileAtomically(name, {'o', 'n', 'e'});
        EXPECT_TRUE(FileExists(name));
        EXPECT_EQ(ReadWholeFile(name), (std::vector<uint8_t>{'o', 'n', 'e'}));
        WriteFileAtomically(name, {'t', 'w', 'o'});  // replaces the file through a temporary one
        RewriteFile(name, {'3'});                    // writes into it
        EXPECT_EQ(ReadWholeFile(name), (std::vector<uint8_t>{'3'}));
        EXPECT_EQ(WideNames(folder), (std::vector<std::wstring>{c.wide}));
        EXPECT_FALSE(IsReadOnlyFile(name));
        SetFileAttributesW((WideFileName(folder) + L"\\" + c.wide).c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_TRUE(IsReadOnlyFile(name));
        EXPECT_THROW(RewriteFile(name, {'4'}), StreamError);
        SetFileAttributesW((WideFileName(folder) + L"\\" + c.wide).c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(UnusedFileName(name, 3), name + "2");
        std::FILE* f = OpenStdioFile(name, "rb");
        EXPECT_NE(f, nullptr);
        if (f) std::fclose(f);
    }
}

}  // namespace
}  // namespace kestrel
