// The registry key of the current user: values written, read back, typed and deleted.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/registry.h"

namespace kestrel::test {
namespace {

using platform::RegistryKey;

// The tests write to a real key under a path built from the process id, so parallel runs do not
// share values. Both tests use the same path, so each relies on `TearDown` having removed the key
// before it starts. Values are read as optionals, with absence kept apart from an empty value.
class RegistryTest : public ::testing::Test {
protected:
    // Runs even after a failed assertion; the result is ignored because a test may already have
    // deleted the key.
    void TearDown() override { RegistryKey::DeleteKey(path); }
    const std::string path = "Software\\KestrelTests\\registry_" + std::to_string(GetCurrentProcessId());
};

TEST_F(RegistryTest, ValuesRoundTripWithTheirTypes) {
    EXPECT_FALSE(RegistryKey::Open(path));
    {
        // The inner scope destroys the writing key first, so the reads below go through a
        // separately opened one.
        RegistryKey key = RegistryKey::Create(path);
        ASSERT_TRUE(key);
        key.WriteDword("uTBEdit position X", 123);
        key.WriteDword("uTBEdit position Y", 0xFFFFFFF6u);  // -10 as a 32-bit value
        key.WriteString("Name", "Kestrel");
        key.WriteString("Empty", "");
    }
    RegistryKey key = RegistryKey::Open(path);
    ASSERT_TRUE(key);
    EXPECT_EQ(key.ReadDword("uTBEdit position X"), 123u);
    // 0xFFFFFFF6 is 2^32 - 10, so the cast to int gives -10.
    EXPECT_EQ(static_cast<int>(*key.ReadDword("uTBEdit position Y")), -10);
    EXPECT_EQ(key.ReadString("Name"), std::string("Kestrel"));
    // An optional holding "" differs from an empty optional, so this also proves that the value
    // exists.
    EXPECT_EQ(key.ReadString("Empty"), std::string());

    // Missing values and values of the other type read as nothing.
    struct Case {
        const char* name;
        bool asDword;
    };
    const Case absent[] = {{"missing", true}, {"missing", false}, {"Name", true}, {"uTBEdit position X", false}};
    for (const Case& c : absent) {
        SCOPED_TRACE(std::string(c.name) + (c.asDword ? " as number" : " as text"));
        if (c.asDword) EXPECT_FALSE(key.ReadDword(c.name).has_value());
        else EXPECT_FALSE(key.ReadString(c.name).has_value());
    }

    EXPECT_TRUE(key.DeleteValue("Name"));
    // The second delete finds nothing and reports false rather than throwing.
    EXPECT_FALSE(key.DeleteValue("Name"));
    EXPECT_FALSE(key.ReadString("Name").has_value());
}

TEST_F(RegistryTest, KeysAreMovedNotCopiedAndDeleted) {
    RegistryKey first = RegistryKey::Create(path);
    RegistryKey second = std::move(first);
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): moved-from keys are empty
    EXPECT_TRUE(second);
    EXPECT_THROW(first.ReadDword("x"), std::logic_error);
    // Assigning an empty key releases the one `second` held before the path is deleted.
    second = RegistryKey();
    EXPECT_TRUE(RegistryKey::DeleteKey(path));
    EXPECT_FALSE(RegistryKey::DeleteKey(path));
    EXPECT_FALSE(RegistryKey::Open(path));
}

}  // namespace
}  // namespace kestrel::test
