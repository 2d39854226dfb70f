// Text in any script through the platform's windows: captions drawn and measured, window titles,
// list items and characters typed into an edit (a surrogate pair among them) keep every character.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/edit.h"
#include "platform/list_box.h"
#include "platform/panel.h"
#include "platform/rich_edit.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

class WideTextTest : public UiTest {};

// The pixels a panel shows with `caption`.
std::vector<COLORREF> PanelPixels(Panel& panel, const std::string& caption) {
    panel.SetCaption(caption);
    const Rendering r(panel.Handle());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) pixels.push_back(r.At(x, y));
    return pixels;
}

// How wide the text-coloured part of a panel showing `caption` is, from its first to its last
// column with a text pixel.
int InkWidth(Panel& panel, const std::string& caption) {
    panel.SetCaption(caption);
    const Rendering r(panel.Handle());
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    int first = r.width, last = -1;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (r.At(x, y) == ink) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < first ? 0 : last - first + 1;
}

// Cyrillic, Greek and CJK captions are drawn as themselves: as wide as the wide call measures the
// text in the panel's font, not as the "?" a code page would leave of them nor as the UTF-8 bytes
// drawn one by one in the code page ("Ð¤Ð°..." for "Фа").
TEST_F(WideTextTest, CaptionsInEveryScriptAreDrawnAsThemselves) {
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
    HDC dc = GetDC(panel.Handle());
    const HGDIOBJ old = SelectObject(dc, panel.FontHandle());
    for (const Case& c : cases) {
        const std::vector<COLORREF> drawn = PanelPixels(panel, c.utf8);
        const std::vector<COLORREF> replaced = PanelPixels(panel, c.questionMarks);
        EXPECT_NE(drawn, replaced) << c.utf8 << " was drawn as " << c.questionMarks;

        SIZE wide{}, bytewise{};
        GetTextExtentPoint32W(dc, c.wide, static_cast<int>(wcslen(c.wide)), &wide);
        const std::string bytes = c.utf8;  // each byte a character of the code page
        GetTextExtentPoint32A(dc, bytes.c_str(), static_cast<int>(bytes.size()), &bytewise);
        const int ink = InkWidth(panel, c.utf8);
        EXPECT_LT(std::abs(ink - wide.cx), std::abs(ink - bytewise.cx))
            << c.utf8 << ": " << ink << " pixels of ink, the text is " << wide.cx << " wide, its bytes "
            << bytewise.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(panel.Handle(), dc);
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

// The rich edit is the wide class: its text in any script goes in and out whole, and plain-text
// files are read by their encoding and written back in it, byte for byte.
TEST_F(WideTextTest, TheRichEditKeepsEveryScriptAndEachFileItsEncoding) {
    TestForm form;
    auto& edit = form.Create<RichEdit>(&form);
    edit.SetBounds(0, 0, 300, 200);
    form.Handle();
    const std::string words = "Grüße Привет Γειά 你好 😀";
    edit.SetText(words);
    EXPECT_EQ(edit.Text(), words);

    using text::TextFileEncoding;
    const struct {
        const char* name;
        std::string bytes;
        std::string shown;
        TextFileEncoding encoding;
    } cases[] = {
        {"UTF-8", "Grüße Привет", "Grüße Привет", TextFileEncoding::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "Γειά 你好", "Γειά 你好", TextFileEncoding::Utf8Bom},
        {"UTF-16 LE", std::string("\xFF\xFE\x1F\x04\x40\x04", 6), "Пр", TextFileEncoding::Utf16LE},
        {"UTF-16 BE", std::string("\xFE\xFF\x04\x1F\x04\x40", 6), "Пр", TextFileEncoding::Utf16BE},
        {"the code page", "Gr\xFC\xDF" "e", "Grüße", TextFileEncoding::SystemCodePage},
    };
    TempFile file("encodings.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file.Write(c.bytes);
        edit.LoadFromFile(file.path, TextFormat::PlainText);
        EXPECT_EQ(edit.Text(), c.shown);
        EXPECT_EQ(edit.Encoding(), c.encoding);
        edit.SaveToFile(file.path, TextFormat::PlainText);
        EXPECT_EQ(file.Contents(), c.bytes);
    }

    // A character the code page lacks: refused, the file untouched, until the document is UTF-8.
    const std::string cp1252 = "Gr\xFC\xDF" "e";
    file.Write(cp1252);
    edit.LoadFromFile(file.path, TextFormat::PlainText);
    edit.SetText("Grüße Привет");
    edit.SetEncoding(TextFileEncoding::SystemCodePage);
    EXPECT_FALSE(edit.CanSaveAsPlainText(TextFileEncoding::SystemCodePage));
    EXPECT_ANY_THROW(edit.SaveToFile(file.path, TextFormat::PlainText));
    EXPECT_EQ(file.Contents(), cp1252);
    edit.SetEncoding(TextFileEncoding::Utf8);
    edit.SaveToFile(file.path, TextFormat::PlainText);
    EXPECT_EQ(file.Contents(), "Grüße Привет");
}

}  // namespace
}  // namespace kestrel::test
