// Paste follows what the clipboard holds, on the editor's own 200 ms timer; Cut and Copy follow
// the selection.
#include "editor_fixture.h"

namespace kestrel::test {
namespace {

using Clipboard = EditorTest;

// Succeeds only if no format is left once the clipboard is closed, so a program that refills it in
// between makes this return false.
bool EmptyTheClipboard() {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    CloseClipboard();
    return CountClipboardFormats() == 0;
}

bool PutText(const char* text) {
    // CF_TEXT data ends at its null, so the terminator is copied too: "words" takes 6 bytes.
    const size_t size = strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return false;
    memcpy(GlobalLock(memory), text, size);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
    // A successful SetClipboardData hands the block to the system, so it may be freed here only
    // when that call failed.
    if (!put) GlobalFree(memory);
    CloseClipboard();
    return put;
}

bool PutPicture() {
    platform::WindowDC screen(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen.get(), 8, 8);
    if (!picture || !OpenClipboard(nullptr)) {
        if (picture) DeleteObject(picture);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_BITMAP, picture) != nullptr;  // the clipboard owns it now
    if (!put) DeleteObject(picture);
    CloseClipboard();
    return put;
}

bool PasteEnabled(TToolbarManager& tbm) { return StateOf(tbm, "Paste").enabled; }

// The timer's period plus what a busy machine may add before a due tick is dispatched.
constexpr DWORD kTickPeriod = 200;
constexpr DWORD kDispatchSlack = 100;

TEST_F(Clipboard, PasteFollowsTheClipboardWithinATick) {
    const struct {
        const char* name;
        std::function<bool()> fill;
        bool enabled;
    } cases[] = {
        {"emptied", EmptyTheClipboard, false},
        {"text copied", [] { return PutText("words"); }, true},
        {"emptied again", EmptyTheClipboard, false},
        {"a picture copied", PutPicture, true},
        {"emptied once more", EmptyTheClipboard, false},
        {"copied from the editor", [this] {
             // Selecting 4 characters from 0 puts "copy" on the clipboard. The count below makes a
             // copy that put nothing there fail as a setup error, not as a late timer.
             Document("copy me");
             Select(0, 4);
             editor->EditCopy();
             return CountClipboardFormats() > 0;
         }, true},
    };
    ASSERT_TRUE(editor->timerPaste->Running());
    EXPECT_EQ(editor->timerPaste->Interval(), kTickPeriod);
    for (const auto& c : cases) {
        // Start from the opposite state so that the change is the timer's doing.
        tbm->SetCommandEnabled("Paste", !c.enabled);
        ASSERT_TRUE(c.fill()) << c.name << ": the clipboard could not be set";
        const DWORD start = GetTickCount();
        // The wait of up to 2000 ms is much longer than the 300 ms allowed below. A late change
        // thus fails only the time check, while a change that never comes fails both.
        const bool followed = PumpUntil([&] { return PasteEnabled(*tbm) == c.enabled; }, 2000);
        // Unsigned subtraction gives the right span even if the tick count wraps to 0 during the
        // wait.
        const DWORD took = GetTickCount() - start;
        EXPECT_TRUE(followed) << c.name;
        EXPECT_LE(took, kTickPeriod + kDispatchSlack) << c.name;
    }
    // The timer keeps running.
    EXPECT_TRUE(editor->timerPaste->Running());
    // Leaves no data behind for the tests that run next.
    EmptyTheClipboard();
}

TEST_F(Clipboard, CutAndCopyFollowTheSelection) {
    Document("some words here");
    const struct {
        const char* name;
        int start, length;
        bool enabled;
    } cases[] = {{"caret at the start", 0, 0, false}, {"a word", 5, 5, true}, {"caret in the middle", 7, 0, false},
                 {"one character", 14, 1, true},     {"everything", 0, 15, true}, {"caret at the end", 15, 0, false}};
    // In "some words here" the pair 5, 5 is "words" and 14, 1 is the last letter. Both commands
    // are expected enabled exactly when the length is above 0, wherever the caret stands.
    for (const auto& c : cases) {
        Select(c.start, c.length);
        EXPECT_EQ(StateOf(*tbm, "Cut").enabled, c.enabled) << c.name;
        EXPECT_EQ(StateOf(*tbm, "Copy").enabled, c.enabled) << c.name;
    }
}

}  // namespace
}  // namespace kestrel::test
