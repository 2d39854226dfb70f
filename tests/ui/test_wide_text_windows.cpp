// Text in any script through the platform's windows: captions drawn and measured, window titles,
// list items and characters typed into an edit (a surrogate pair among them) keep every character.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "model/win/gdi_canvas.h"
#include "platform/edit.h"
#include "platform/list_box.h"
#include "platform/panel.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

class WideTextTest : public UiTest {};

// The pixels a panel shows with `caption`.
std::vector<COLORREF> PanelPixels(TestForm& form, Panel& panel, const std::string& caption) {
    panel.SetCaption(caption);
    const Rendering r(panel.Handle());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) pixels.push_back(r.At(x, y));
    (void)form;
    return pixels;
}

// Cyrillic, Greek and CJK captions are drawn as themselves, not as the "?" a code page would
// leave of them, and measured as the wide call measures them.
TEST_F(WideTextTest, CaptionsInEveryScriptAreDrawnAndMeasuredAsThemselves) {
    struct Case {
        const char* utf8;
        const wchar_t* wide;
        const char* questionMarks;
    } cases[] = {
        {"Файл", L"Файл", "????"},
        {"Γειά", L"Γειά", "????"},
        {"工具", L"工具", "??"},
    };
    TestForm form(300, 60);
    auto& panel = form.Create<Panel>(&form);
    panel.SetBounds(0, 0, 300, 26);
    panel.SetBevelOuter(BevelKind::None);
    panel.SetAlignment(TextAlignment::Left);
    form.Handle();
    for (const Case& c : cases) {
        const std::vector<COLORREF> drawn = PanelPixels(form, panel, c.utf8);
        const std::vector<COLORREF> replaced = PanelPixels(form, panel, c.questionMarks);
        EXPECT_NE(drawn, replaced) << c.utf8 << " was drawn as " << c.questionMarks;

        HDC dc = GetDC(panel.Handle());
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(panel.Handle(), WM_GETFONT, 0, 0)));
        SIZE wide{};
        GetTextExtentPoint32W(dc, c.wide, static_cast<int>(wcslen(c.wide)), &wide);
        GdiTextMeasurer measurer(dc);
        EXPECT_EQ(measurer.TextWidth(c.utf8), wide.cx) << c.utf8;
        ReleaseDC(panel.Handle(), dc);
    }
}

TEST_F(WideTextTest, FormTitlesAndListItemsKeepEveryCharacter) {
    TestForm form;
    auto& list = form.Create<ListBox>(&form);
    list.SetBounds(0, 0, 200, 100);
    form.Handle();
    const std::string title = "Инструменты 工具 😀";
    form.SetCaption(title);
    wchar_t read[64] = {};
    GetWindowTextW(form.Handle(), read, 64);
    EXPECT_EQ(std::wstring(read), L"Инструменты 工具 \U0001F600");
    EXPECT_EQ(form.Caption(), title);

    for (const char* item : {"Grüße", "Привет", "Γειά", "你好", "😀"}) {
        const int index = list.Add(item);
        EXPECT_EQ(list.Item(index), item);
    }
}

// WM_CHAR of a wide window brings UTF-16: a character outside the Basic Multilingual Plane comes as
// two messages, a surrogate pair, and the edit's text holds the one character.
TEST_F(WideTextTest, CharactersTypedIntoAnEditArriveWholeSurrogatePairsJoined) {
    TestForm form;
    auto& edit = form.Create<Edit>(&form);
    edit.SetBounds(0, 0, 200, 21);
    form.Handle();
    edit.SetFocus();
    for (wchar_t unit : {L'Ж', L'Ω', L'工', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)})
        SendMessageW(edit.Handle(), WM_CHAR, unit, 1);
    EXPECT_EQ(edit.Text(), "ЖΩ工\xF0\x9F\x98\x80");
    edit.SetText("Grüße 你好");
    EXPECT_EQ(edit.Text(), "Grüße 你好");
}

}  // namespace
}  // namespace kestrel::test
