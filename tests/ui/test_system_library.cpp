// Functions of system libraries loaded when first asked for.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/system_library.h"

namespace kestrel::platform {
namespace {

// Looks up functions by library and name at run time, calling one through the pointer it gets and
// checking that a failed look-up throws an error naming whichever part was not found.
TEST(SystemLibrary, AFunctionIsCalledThroughItsOwnType) {
    // decltype takes only the function's type from the header, so the call is type-checked without
    // naming the signature here.
    auto* length = SystemFunction<decltype(::lstrlenA)>("kernel32.dll", "lstrlenA");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("kestrel"), 7);
}

TEST(SystemLibrary, AMissingLibraryOrFunctionRaisesAndNamesIt) {
    struct Case {
        const char* library;
        const char* function;
        const char* named;  // in the error's text
    };
    const Case cases[] = {
        {"kestrel-no-such-library.dll", "Anything", "kestrel-no-such-library.dll"},
        {"kernel32.dll", "KestrelNoSuchFunction", "KestrelNoSuchFunction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            SystemFunctionAddress(c.library, c.function);
            // Unlike FAIL, this lets the loop go on to the next case.
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace kestrel::platform
