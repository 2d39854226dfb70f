// Keys typed for real (through the system's input and so through the manager's keyboard hook)
// while a field or a list is open: Tab, Enter and Escape close an open editor once, storing its
// text; in the list, which is then the active window, Enter takes the selection and Escape
// leaves the text as it was.
#include "editfield_fixture.h"

namespace kestrel::test {
namespace {

class TypedKeys : public EditFieldTest {
protected:
    void SetUp() override {
        EditFieldTest::SetUp();
        ShowWindow(host->Handle(), SW_SHOW);
        SetForegroundWindow(host->Handle());
        host->Text->SetFocus();
        Settle();
    }
    void TearDown() override {
        for (WORD vk : {VK_MENU, VK_CONTROL, VK_SHIFT}) Input(vk, true);
        Settle();
        EditFieldTest::TearDown();
    }

    static void Input(WORD vk, bool up) {
        SendKey(vk, up);
    }
    static void Stroke(WORD vk) {
        Input(vk, false);
        Input(vk, true);
        PumpFor(60);
    }
};

TEST_F(TypedKeys, EditorKeys) {
    const struct {
        const char* name;
        std::vector<WORD> typed;
        WORD closing;
        const char* text;
        bool changed;
    } cases[] = {
        {"Enter", {'2', '4'}, VK_RETURN, "24", true},
        {"Tab", {'3'}, VK_TAB, "3", true},
        {"Escape stores as well", {'3', '6'}, VK_ESCAPE, "36", true},
        {"Enter with nothing typed", {}, VK_RETURN, "10", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        PressAt("FontSize", 12, 10);
        ReleaseAt("FontSize", 12, 10);
        ASSERT_TRUE(EditorOpen());
        ASSERT_EQ(GetFocus(), Ed().Handle());
        for (WORD vk : c.typed) Stroke(vk);
        Stroke(c.closing);
        EXPECT_FALSE(EditorOpen());
        EXPECT_EQ(Cmd("FontSize").Text, c.text);
        EXPECT_EQ(changes.size(), c.changed ? 1u : 0u) << Describe(changes);
        EXPECT_EQ(Bar().EditCommand, nullptr);
        EXPECT_EQ(GetFocus(), host->Text->Handle());
        // The key closed the field and went no further: nothing reached the host's text.
        EXPECT_EQ(host->Text->Text(), "");
    }
}

TEST_F(TypedKeys, ListKeys) {
    const struct {
        const char* name;
        std::vector<WORD> keys;
        const char* text;
        bool open;
    } cases[] = {
        {"Down then Enter: the move commits at once", {VK_DOWN}, "12", false},
        {"Enter keeps the selected text", {VK_RETURN}, "10", false},
        {"Escape leaves the text", {VK_ESCAPE}, "10", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        PressAt("FontSize", 30, 10);
        ReleaseAt("FontSize", 30, 10);
        ASSERT_TRUE(List().Visible());
        ASSERT_EQ(GetForegroundWindow(), List().Handle());
        for (WORD vk : c.keys) Stroke(vk);
        EXPECT_EQ(List().Visible(), c.open);
        EXPECT_EQ(Cmd("FontSize").Text, c.text);
        EXPECT_EQ(changes.size(), std::string(c.text) != "10" ? 1u : 0u) << Describe(changes);
        EXPECT_EQ(Bar().EditCommand, nullptr);
    }
}

}  // namespace
}  // namespace kestrel::test
