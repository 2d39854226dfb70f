/*
 * Builds the demo's main form and checks that its manager then holds ten toolbars.
 */
#include <gtest/gtest.h>

#include "demo/main_form.h"
#include "platform/application.h"

namespace kestrel {

TEST(EditorWindow, BuildsItsToolbarsFromTheResource) {
    demo::TMainForm form(nullptr);
    form.FinishCreate();
    EXPECT_EQ(form.tbm->Toolbars.Count(), 10u);
}

}  // namespace kestrel
