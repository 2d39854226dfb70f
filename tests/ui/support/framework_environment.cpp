// Every test program of the framework starts it as a program does: the screen readers' access
// and the customise dialog connected before the first manager is made.
#include <gtest/gtest.h>

#include "framework/framework.h"

namespace {

class FrameworkEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { kestrel::ConnectFramework(); }
};

const ::testing::Environment* const kFramework = ::testing::AddGlobalTestEnvironment(new FrameworkEnvironment);

}  // namespace
