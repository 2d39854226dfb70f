// The registry position store: fallback to (10, 10), integer values only, round trips.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "model/win/position_store.h"

namespace kestrel {
namespace {

// A window name of its own for each test, with its two values removed afterwards.
class PositionStore : public ::testing::Test {
protected:
    // The test's name keeps the tests apart, and the process id and tick count keep apart runs
    // that overlap or that ended before their values were removed.
    PositionStore() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        name = std::string("kestrel test ") + info->name() + " " + std::to_string(GetCurrentProcessId()) + " " +
               std::to_string(GetTickCount());
    }
    // Only the two values are deleted; the key itself stays. The results of the deletions are
    // ignored because a test may have stored one value or none.
    ~PositionStore() override {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kPositionKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, (name + " position X").c_str());
            RegDeleteValueA(key, (name + " position Y").c_str());
            RegCloseKey(key);
        }
    }

    // Stores one value of this test's name, of any type.
    void SetValue(const char* axis, DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        // Opens the key if it exists and creates it otherwise. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPositionKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const std::string value = name + " position " + axis;
        EXPECT_EQ(RegSetValueExA(key, value.c_str(), 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void SetDword(const char* axis, DWORD v) { SetValue(axis, REG_DWORD, &v, sizeof v); }

    std::string name;
};

TEST_F(PositionStore, MissingValuesGiveTenTen) {
    EXPECT_EQ(ReadWindowPosition(name), (Point{10, 10}));
}

TEST_F(PositionStore, WriteThenReadGivesThePositionBack) {
    // The negative pair checks that the sign survives storage in an unsigned DWORD: -5 is held as
    // 0xFFFFFFFB. The pair (10, 10) equals the fallback, so that case alone cannot tell a real
    // read from a missing value.
    const Point cases[] = {{123, 456}, {-32000, -5}, {0, 0}, {10, 10}};
    for (const Point& p : cases) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        WriteWindowPosition(name, p);
        EXPECT_EQ(ReadWindowPosition(name), p);
    }
}

TEST_F(PositionStore, ValuesAreDwordsUnderASingleKeyWithSlashesInItsName) {
    WriteWindowPosition(name, {300, 200});
    // The key is a direct child of HKEY_CURRENT_USER whose name holds the slashes.
    bool found = false;
    char sub[256];
    for (DWORD i = 0;; ++i) {
        // Set again on each pass, because the call replaces it with the length of the name found.
        // Key names have at most 255 characters, so 256 leaves room for the terminator.
        DWORD len = sizeof sub;
        if (RegEnumKeyExA(HKEY_CURRENT_USER, i, sub, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        found = found || std::string(sub) == "Software/Kobalin/";
    }
    EXPECT_TRUE(found);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software/Kobalin/", 0, KEY_READ, &key), ERROR_SUCCESS);
    for (const auto& [axis, expected] : {std::pair<const char*, DWORD>{"X", 300}, {"Y", 200}}) {
        SCOPED_TRACE(axis);
        // The size goes in as the buffer's capacity and comes back as the stored size, so it needs
        // a fresh value for each axis.
        DWORD type = 0, data = 0, size = sizeof data;
        EXPECT_EQ(RegQueryValueExA(key, (name + " position " + axis).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(data, expected);
    }
    RegCloseKey(key);
}

TEST_F(PositionStore, TextValueGivesTenTenForBoth) {
    // "123" with its terminator takes four bytes, the same as a DWORD, so only the type tells them
    // apart. Y is valid here, yet it falls back together with X.
    SetValue("X", REG_SZ, "123", 4);
    SetDword("Y", 456);
    EXPECT_EQ(ReadWindowPosition(name), (Point{10, 10}));
}

TEST_F(PositionStore, ShortTextValueIsNotTakenAsANumber) {
    SetDword("X", 50);
    SetValue("Y", REG_SZ, "7", 2);  // small enough to fit a double word's buffer
    EXPECT_EQ(ReadWindowPosition(name), (Point{10, 10}));
}

TEST_F(PositionStore, BinaryValueOfFourBytesGivesTenTen) {
    const DWORD v = 77;
    // These are the very bytes a valid DWORD of 77 would have; the type alone makes the pair fall
    // back.
    SetValue("X", REG_BINARY, &v, sizeof v);
    SetDword("Y", 77);
    EXPECT_EQ(ReadWindowPosition(name), (Point{10, 10}));
}

TEST_F(PositionStore, PartlyPresentPairGivesTenTen) {
    SetDword("X", 400);
    EXPECT_EQ(ReadWindowPosition(name), (Point{10, 10}));
    // Stores both values and then removes X, which leaves only Y = 2. Together with the first
    // half, this covers either value missing.
    WriteWindowPosition(name, {1, 2});
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kPositionKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegDeleteValueA(key, (name + " position X").c_str());
    RegCloseKey(key);
    EXPECT_EQ(ReadWindowPosition(name), (Point{10, 10}));
}

TEST_F(PositionStore, NamesAreKeptApart) {
    WriteWindowPosition(name, {5, 6});
    // The longer name begins with the stored one, so a match on the prefix alone would wrongly
    // find (5, 6).
    EXPECT_EQ(ReadWindowPosition(name + "x"), (Point{10, 10}));
    EXPECT_EQ(ReadWindowPosition(name), (Point{5, 6}));
}

}  // namespace
}  // namespace kestrel
