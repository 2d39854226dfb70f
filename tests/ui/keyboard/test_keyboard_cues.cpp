// Mnemonic underlines follow the system's keyboard cues: with the cues hidden until Alt they show
// only while the keyboard works the menus (and in menus opened from the keyboard) or while the
// host's interface state shows them; with the cues shown they are always drawn.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard_fixture.h"

namespace kestrel::test {
namespace {

// Each test starts with the cues hidden and compares counts of black pixels in one caption's cell,
// so an underline shows up as extra ink over the same text.
class KeyboardCues : public Keyboard {
protected:
    void SetUp() override {
        Keyboard::SetUp();
        // Read before SetCues overwrites it: the setting belongs to the whole session, not this
        // process, so TearDown has to put it back.
        SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &before_, 0);
        SetCues(false);
    }
    void TearDown() override {
        SetCues(before_ != FALSE);
        Keyboard::TearDown();
    }
    static void SetCues(bool shown) {
        // This action takes the value itself in the pointer argument, not the address of a BOOL.
        // The final 0 neither saves the setting to the user profile nor broadcasts the change.
        SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(shown)), 0);
    }
    // The pixels in the text colour inside the cell of `caption` on the floating toolbar `name`.
    int InkIn(const std::string& name, const std::string& caption) {
        const Rect cell = CellOf(name, caption);
        EXPECT_FALSE(cell.Empty()) << caption;
        Rendering picture(WindowNamed(name).Handle());
        int ink = 0;
        // Also bounded by the picture, as a cell may reach past its edge. Each exactly black pixel
        // adds 1; shades of grey add nothing.
        for (int y = cell.top; y < cell.bottom && y < picture.height; ++y)
            for (int x = cell.left; x < cell.right && x < picture.width; ++x) ink += picture.At(x, y) == RGB(0, 0, 0);
        return ink;
    }

    BOOL before_ = TRUE;
};

TEST_F(KeyboardCues, UnderlinesShowOnlyWhileTheKeyboardWorksTheMenus) {
    SetCues(true);
    const int underlined = InkIn("Menu Bar", "&Help");
    SetCues(false);
    // SetCues broadcasts nothing, so the bar is repainted at once before it is measured.
    RedrawWindow(WindowNamed("Menu Bar").Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const int plain = InkIn("Menu Bar", "&Help");
    ASSERT_GT(underlined, plain) << "the underline of H is drawn with the cues hidden";
    struct Step {
        const char* name;
        WORD key;
        std::vector<WORD> modifiers;
        bool shown;
    } steps[] = {
        {"Alt: menu mode", VK_MENU, {}, true},
        {"Escape: out of menu mode", VK_ESCAPE, {}, false},
        {"Alt+F: a menu from the keyboard", 'F', {VK_MENU}, true},
        {"Escape", VK_ESCAPE, {}, true},
        {"Escape: out again", VK_ESCAPE, {}, false},
    };
    // The steps build on each other: after Alt+F the first Escape closes only the menu and the bar
    // stays in menu mode, still underlined; the second leaves it. "&Help" is measured because
    // these keys make "&File" hot, not it.
    for (const Step& s : steps) {
        Type(s.key, s.modifiers);
        EXPECT_EQ(InkIn("Menu Bar", "&Help"), s.shown ? underlined : plain) << s.name;
    }
}

TEST_F(KeyboardCues, AMenuOpenedFromTheKeyboardUnderlinesItsMnemonicsAndOneOpenedByThePointerDoesNot) {
    SetCues(true);
    form->tbm->PopupToolbar("Test 1", true);
    Settle();
    const int underlined = InkIn("Test 1", "&Help");
    Type(VK_ESCAPE);
    // Changed between the two popups, so that the second one opens with the cues already hidden.
    SetCues(false);
    form->tbm->PopupToolbar("Test 1", true);
    Settle();
    const int plain = InkIn("Test 1", "&Help");
    EXPECT_LT(plain, underlined) << "the pointer's popup underlines its mnemonics";
    Type(VK_ESCAPE);
    Type(VK_F10, {VK_SHIFT});
    ASSERT_TRUE(Shown("Test 1"));
    EXPECT_EQ(InkIn("Test 1", "&Help"), underlined) << "the keyboard's popup hides its mnemonics";
    Type(VK_ESCAPE);
}

TEST_F(KeyboardCues, TheBarsFollowTheHostsInterfaceState) {
    const int plain = InkIn("Menu Bar", "&Help");
    SendMessageA(form->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEACCEL), 0);
    Settle();
    EXPECT_EQ(InkIn("Menu Bar", "&Help"), plain);
    // The flag means "hide", so clearing it shows the underlines and setting it removes them.
    SendMessageA(form->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
    Settle();
    const int shown = InkIn("Menu Bar", "&Help");
    EXPECT_GT(shown, plain) << "the host shows its keyboard cues and the bar does not";
    SendMessageA(form->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEACCEL), 0);
    Settle();
    EXPECT_EQ(InkIn("Menu Bar", "&Help"), plain);
}

}  // namespace
}  // namespace kestrel::test
