// The controls the customise dialog is built from: the page control and its pages, the check box,
// the memo, the list box's owner drawing, colour and mouse and clipboard events, and the Yes/No
// box with a caption of its own. Clicks go through the real message path: mouse messages to the
// native windows, or the system's input queue where the system must turn them into double clicks.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "platform/check_box.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/page_control.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

// Paints the window's top-level window and all in it now; returns the window.
HWND Redrawn(HWND window) {
    RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return window;
}

// The client area of a window as the screen shows it once everything has painted.
class Capture : public Rendering {
public:
    explicit Capture(HWND window) : Rendering(Redrawn(window), Source::Screen) {}
};

std::string Hex(COLORREF c) {
    char text[16];
    wsprintfA(text, "#%06X", static_cast<unsigned>(c));
    return text;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

POINT ToScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

bool HasStyle(HWND window, DWORD style) { return (GetWindowLongA(window, GWL_STYLE) & style) == style; }

std::string WindowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Page control

class PageControlTest : public UiTest {
protected:
    // A page control with three pages, each holding a label of its own colour, on a shown form.
    void Build() {
        pages = &form.Create<PageControl>(&form);
        pages->SetBounds(10, 10, 320, 220);
        for (int i = 0; i < 3; ++i) {
            TabSheet& page = pages->AddPage(kCaptions[i]);
            auto& swatch = page.Create<Label>(&page);
            swatch.SetAutoSize(false);
            swatch.SetBounds(20, 20, 40, 30);
            swatch.SetColor(kColours[i]);
            swatch.Handle();
            swatches.push_back(&swatch);
        }
        ShowWithoutActivating(form);
        tabs = FindWindowExA(pages->Handle(), nullptr, WC_TABCONTROLA, nullptr);
        ASSERT_NE(tabs, nullptr);
    }

    RECT TabRect(int index) const {
        RECT r{};
        SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }

    // Which page shows: the page windows' visibility, the tab selected, and the colour on the
    // screen where the pages' swatches lie.
    void ExpectShown(int index) {
        EXPECT_EQ(pages->ActivePageIndex(), index);
        EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), index);
        for (int i = 0; i < pages->PageCount(); ++i)
            EXPECT_EQ(IsWindowVisible(pages->Page(i).Handle()) != FALSE, i == index) << "page " << i;
        const RECT swatch = WindowRectInParent(swatches[0]->Handle());
        POINT at = Centre(swatch);
        MapWindowPoints(pages->Page(0).Handle(), pages->Handle(), &at, 1);
        const Capture screen(pages->Handle());
        EXPECT_EQ(Hex(screen.At(at.x, at.y)), Hex(kColours[index]));
        // The page lies above the tab control, so it is the window a click there reaches.
        EXPECT_EQ(ChildWindowFromPointEx(pages->Handle(), at, CWP_SKIPINVISIBLE), pages->Page(index).Handle());
    }

    static constexpr const char* kCaptions[3] = {"&Toolbars", "&Commands", "&Options"};
    static constexpr COLORREF kColours[3] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 210)};

    TestForm form{400, 300};
    PageControl* pages = nullptr;
    std::vector<Label*> swatches;
    HWND tabs = nullptr;
};

// Pages may be added before anything made the form's window: the first one added is shown, the
// later ones wait hidden, and the tab control has one tab per page with the page's caption.
TEST_F(PageControlTest, AddedPagesGetTabsAndTheFirstIsShown) {
    pages = &form.Create<PageControl>(&form);
    EXPECT_EQ(pages->PageCount(), 0);
    EXPECT_EQ(pages->ActivePageIndex(), -1);
    int changes = 0;
    pages->OnChange = [&] { ++changes; };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kCaptions[i]);
        TabSheet& page = pages->AddPage(kCaptions[i]);
        EXPECT_EQ(pages->PageCount(), i + 1);
        EXPECT_EQ(&pages->Page(i), &page);
        EXPECT_EQ(page.TabCaption(), kCaptions[i]);
        EXPECT_EQ(pages->ActivePageIndex(), 0);
    }
    tabs = FindWindowExA(pages->Handle(), nullptr, WC_TABCONTROLA, nullptr);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    for (int i = 0; i < 3; ++i) {
        char text[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(text, kCaptions[i]);
        EXPECT_EQ(GetParent(pages->Page(i).Handle()), pages->Handle());
        EXPECT_EQ(HasStyle(pages->Page(i).Handle(), WS_VISIBLE), i == 0) << "page " << i;
    }
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(changes, 0);
}

// SetActivePage shows that page alone and selects its tab without raising OnChange; an index
// outside the pages changes nothing.
TEST_F(PageControlTest, SetActivePageShowsOnePage) {
    Build();
    int changes = 0;
    pages->OnChange = [&] { ++changes; };
    ExpectShown(0);
    struct Case {
        int index;
        int shown;
    };
    const Case cases[] = {{2, 2}, {1, 1}, {1, 1}, {0, 0}, {3, 0}, {-1, 0}, {2, 2}, {-1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("SetActivePage(" + std::to_string(c.index) + ")");
        pages->SetActivePage(c.index);
        ExpectShown(c.shown);
    }
    EXPECT_EQ(changes, 0);
}

// A click on a tab, as mouse messages to the tab control or through the system's input, shows
// its page and raises OnChange once, with the new page already active; a click on the tab of the
// page shown raises nothing.
TEST_F(PageControlTest, ClickOnATabShowsItsPageAndRaisesOnChange) {
    Build();
    std::vector<int> changes;  // the active page as OnChange saw it
    pages->OnChange = [&] { changes.push_back(pages->ActivePageIndex()); };
    enum class Way { Messages, SystemInput };
    struct Case {
        const char* name;
        Way way;
        int tab;
        std::vector<int> expectedChanges;
    };
    const Case cases[] = {
        {"second tab, messages", Way::Messages, 1, {1}},
        {"second tab again", Way::Messages, 1, {}},
        {"third tab, system input", Way::SystemInput, 2, {2}},
        {"first tab, messages", Way::Messages, 0, {0}},
        {"second tab, system input", Way::SystemInput, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        const POINT at = Centre(TabRect(c.tab));
        if (c.way == Way::Messages) {
            SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, At(at));
            SendMessageA(tabs, WM_LBUTTONUP, 0, At(at));
        } else {
            RealMove(ToScreen(tabs, at));
            RealClick();
        }
        EXPECT_EQ(changes, c.expectedChanges);
        ExpectShown(c.tab);
    }
}

// The pages fill the tab control's display area below the tabs, inside the control, also after
// the control is resized; the tabs stay uncovered, so clicks on them reach the tab control.
TEST_F(PageControlTest, PagesLieBelowTheTabs) {
    Build();
    const SIZE sizes[] = {{320, 220}, {420, 280}, {200, 120}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        pages->SetBounds(10, 10, size.cx, size.cy);
        EXPECT_TRUE(SameRect(WindowRectInParent(tabs), RECT{0, 0, size.cx, size.cy}))
            << Describe(WindowRectInParent(tabs));
        int tabsBottom = 0;
        for (int i = 0; i < pages->PageCount(); ++i) tabsBottom = std::max<int>(tabsBottom, TabRect(i).bottom);
        ASSERT_GT(tabsBottom, 0);
        for (int i = 0; i < pages->PageCount(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            const RECT page = WindowRectInParent(pages->Page(i).Handle());
            EXPECT_GE(page.top, tabsBottom) << Describe(page);
            EXPECT_GT(page.left, 0) << Describe(page);
            EXPECT_LT(page.right, size.cx) << Describe(page);
            EXPECT_LT(page.bottom, size.cy) << Describe(page);
            // Only the tab control's frame lies around the page.
            EXPECT_LE(page.left, 6) << Describe(page);
            EXPECT_GE(page.right, size.cx - 6) << Describe(page);
            EXPECT_GE(page.bottom, size.cy - 6) << Describe(page);
            EXPECT_LE(page.top, tabsBottom + 6) << Describe(page);
        }
        for (int i = 0; i < pages->PageCount(); ++i)
            EXPECT_EQ(ChildWindowFromPointEx(pages->Handle(), Centre(TabRect(i)), CWP_SKIPINVISIBLE), tabs)
                << "tab " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Check box

class CheckBoxTest : public UiTest {};

// Checked and SetChecked work before the window exists and after; the window takes the state
// and caption it was given; SetChecked never raises OnClick.
TEST_F(CheckBoxTest, SetCheckedBeforeAndAfterTheWindowWithoutOnClick) {
    for (bool initial : {false, true}) {
        SCOPED_TRACE(initial ? "checked before the window" : "cleared before the window");
        TestForm form(200, 100);
        auto& box = form.Create<CheckBox>(&form);
        int clicks = 0;
        box.OnClick = [&] { ++clicks; };
        box.SetBounds(10, 10, 150, 20);
        box.SetCaption("&Large icons");
        EXPECT_FALSE(box.Checked());
        box.SetChecked(initial);
        EXPECT_EQ(box.Checked(), initial);
        EXPECT_FALSE(box.HandleAllocated());

        form.Handle();
        HWND h = box.Handle();
        EXPECT_EQ(GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
        EXPECT_EQ(WindowText(h), "&Large icons");
        EXPECT_EQ(SendMessageA(h, BM_GETCHECK, 0, 0), initial ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(box.Checked(), initial);

        for (bool value : {!initial, !initial, initial}) {
            box.SetChecked(value);
            EXPECT_EQ(SendMessageA(h, BM_GETCHECK, 0, 0), value ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(box.Checked(), value);
        }
        box.SetCaption("Show &tips");
        EXPECT_EQ(WindowText(h), "Show &tips");
        EXPECT_EQ(box.Caption(), "Show &tips");
        PumpFor(20);
        EXPECT_EQ(clicks, 0);
    }
}

// Each click of the user toggles the box and raises OnClick once, with Checked already telling
// the new state; on the form itself and on a page of a page control.
TEST_F(CheckBoxTest, ClickTogglesAndRaisesOnClick) {
    enum class Way { BmClick, MouseMessages, SpaceKey, SystemInput };
    struct Case {
        const char* name;
        Way way;
    };
    const Case ways[] = {
        {"BM_CLICK", Way::BmClick},
        {"mouse messages", Way::MouseMessages},
        {"space key", Way::SpaceKey},
        {"system input", Way::SystemInput},
    };
    for (bool onPage : {false, true}) {
        for (const Case& c : ways) {
            SCOPED_TRACE(std::string(c.name) + (onPage ? " on a page" : " on the form"));
            TestForm form(300, 200);
            Control* parent = &form;
            if (onPage) {
                auto& pages = form.Create<PageControl>(&form);
                pages.SetBounds(0, 0, 300, 200);
                parent = &pages.AddPage("Options");
            }
            auto& box = parent->Create<CheckBox>(parent);
            box.SetBounds(10, 10, 150, 20);
            box.SetCaption("Show &tips");
            std::vector<bool> seen;  // Checked() as each OnClick saw it
            box.OnClick = [&] { seen.push_back(box.Checked()); };
            form.Handle();
            ShowWithoutActivating(form);
            HWND h = box.Handle();
            const POINT middle{20, 10};
            for (int click = 1; click <= 2; ++click) {
                switch (c.way) {
                    case Way::BmClick: SendMessageA(h, BM_CLICK, 0, 0); break;
                    case Way::MouseMessages:
                        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(middle));
                        SendMessageA(h, WM_LBUTTONUP, 0, At(middle));
                        break;
                    case Way::SpaceKey:
                        SendMessageA(h, WM_KEYDOWN, VK_SPACE, 0x00390001);
                        SendMessageA(h, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
                        break;
                    case Way::SystemInput:
                        RealMove(ToScreen(h, middle));
                        RealClick();
                        break;
                }
                SettleInput();
                const bool expected = click == 1;
                EXPECT_EQ(box.Checked(), expected) << "click " << click;
                EXPECT_EQ(SendMessageA(h, BM_GETCHECK, 0, 0), expected ? BST_CHECKED : BST_UNCHECKED);
                ASSERT_EQ(seen.size(), static_cast<size_t>(click));
                EXPECT_EQ(seen.back(), expected) << "click " << click;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Memo

class MemoTest : public UiTest {};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 2;
    }
}

// The text comes back as given, set before or after the window exists, and the control shows
// each "\r\n" as the start of a new line.
TEST_F(MemoTest, TextWithLinesRoundTrips) {
    const std::string texts[] = {
        "",
        "One line of description",
        "Bold\r\nMakes the selected text bold.",
        "first\r\n\r\nthird after an empty line\r\n",
        "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj",
    };
    for (const std::string& text : texts) {
        for (bool beforeWindow : {true, false}) {
            SCOPED_TRACE("\"" + text + "\"" + (beforeWindow ? " before the window" : " after the window"));
            TestForm form(300, 200);
            auto& memo = form.Create<Memo>(&form);
            memo.SetBounds(10, 10, 260, 160);
            memo.SetText("placeholder");
            if (beforeWindow) {
                memo.SetText(text);
                EXPECT_EQ(memo.Text(), text);
                EXPECT_FALSE(memo.HandleAllocated());
            }
            form.Handle();
            HWND h = memo.Handle();
            if (!beforeWindow) memo.SetText(text);
            EXPECT_EQ(memo.Text(), text);
            EXPECT_EQ(WindowText(h), text);
            EXPECT_TRUE(HasStyle(h, ES_MULTILINE));
            const std::vector<std::string> lines = SplitLines(text);
            ASSERT_EQ(SendMessageA(h, EM_GETLINECOUNT, 0, 0), static_cast<LRESULT>(lines.size()));
            for (size_t i = 0; i < lines.size(); ++i) {
                char line[256] = {};
                *reinterpret_cast<WORD*>(line) = sizeof line - 1;
                const LRESULT got = SendMessageA(h, EM_GETLINE, i, reinterpret_cast<LPARAM>(line));
                EXPECT_EQ(std::string(line, static_cast<size_t>(got)), lines[i]) << "line " << i;
            }
        }
    }
}

// Return typed into the memo starts a new line ("\r\n" in the text); a read-only memo takes no
// typing.
TEST_F(MemoTest, TypedReturnStartsANewLineUnlessReadOnly) {
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        TestForm form(300, 200);
        auto& memo = form.Create<Memo>(&form);
        memo.ReadOnly = readOnly;
        memo.SetText("x");
        form.Handle();
        HWND h = memo.Handle();
        EXPECT_EQ(HasStyle(h, ES_READONLY), readOnly);
        SendMessageA(h, EM_SETSEL, 1, 1);
        for (char ch : {'a', '\r', 'b'}) SendMessageA(h, WM_CHAR, static_cast<WPARAM>(ch), 1);
        EXPECT_EQ(memo.Text(), readOnly ? "x" : "xa\r\nb");
    }
}

// A memo with a border shows a one-pixel frame round its text; a borderless one has no frame of
// any kind, its background reaching its edges. (The edit class draws the frame itself, inside
// its client area, so the frame is looked for in the pixels.)
TEST_F(MemoTest, BorderOnlyWhenVisible) {
    const COLORREF background = RGB(0, 200, 0);
    for (bool border : {true, false}) {
        SCOPED_TRACE(border ? "with border" : "borderless");
        TestForm form(300, 200);
        auto& memo = form.Create<Memo>(&form);
        memo.BorderVisible = border;
        memo.Color = background;
        memo.SetBounds(10, 10, 200, 80);
        form.Handle();
        HWND h = memo.Handle();
        EXPECT_EQ(GetWindowLongA(h, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE), 0);
        ShowWithoutActivating(form);
        PumpFor(50);
        const Capture screen(form.Handle());
        for (const POINT p : {POINT{10, 10}, POINT{209, 89}, POINT{100, 10}, POINT{10, 50}}) {
            SCOPED_TRACE(Describe(RECT{p.x, p.y, p.x, p.y}));
            if (border)
                EXPECT_NE(Hex(screen.At(p.x, p.y)), Hex(background));
            else
                EXPECT_EQ(Hex(screen.At(p.x, p.y)), Hex(background));
        }
        // Inside the frame the background shows either way.
        EXPECT_EQ(Hex(screen.At(12, 12)), Hex(background));
    }
}

// Color is the background of the whole memo, text cells included, editable or read-only (the
// system asks with WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC); without it the window colour is used.
TEST_F(MemoTest, ColorIsTheBackground) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF pale = RGB(255, 255, 204);
    struct Case {
        const char* name;
        COLORREF color;
        bool readOnly;
        UINT colourMessage;
        COLORREF expected;
    };
    const Case cases[] = {
        {"editable", pale, false, WM_CTLCOLOREDIT, pale},
        {"read-only", RGB(0, 64, 128), true, WM_CTLCOLORSTATIC, RGB(0, 64, 128)},
        {"system colour", CLR_INVALID, false, WM_CTLCOLOREDIT, window},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form(300, 200);
        auto& memo = form.Create<Memo>(&form);
        memo.Color = c.color;
        memo.ReadOnly = c.readOnly;
        memo.BorderVisible = false;
        memo.SetBounds(10, 10, 200, 80);
        memo.SetText("Bold\r\nMakes the selected text bold.");
        form.Handle();
        ShowWithoutActivating(form);
        HWND h = memo.Handle();

        WindowDC dc(h);
        const HBRUSH brush = reinterpret_cast<HBRUSH>(
            SendMessageA(form.Handle(), c.colourMessage, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(h)));
        ASSERT_NE(brush, nullptr);
        LOGBRUSH logBrush{};
        ASSERT_EQ(GetObjectA(brush, sizeof logBrush, &logBrush), static_cast<int>(sizeof logBrush));
        EXPECT_EQ(Hex(logBrush.lbColor), Hex(c.expected));
        if (c.color != CLR_INVALID) {
            EXPECT_EQ(Hex(GetBkColor(dc.get())), Hex(c.color));
        }

        const Capture screen(h);
        ASSERT_EQ(screen.width, 200);
        EXPECT_EQ(Hex(screen.At(190, 70)), Hex(c.expected));
        EXPECT_EQ(Hex(screen.At(190, 2)), Hex(c.expected));  // beside the first line
        EXPECT_GT(screen.Count(c.expected), screen.width * screen.height / 2);
        if (c.expected != window) {
            EXPECT_EQ(screen.Count(window), 0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// List box

class ListBoxTest : public UiTest {};

// An owner-drawn list: every item is exactly ItemHeightOnCreate high, OnDrawItem gets each
// item's index, rectangle and selection, and what it draws is what the window shows.
TEST_F(ListBoxTest, OwnerDrawnItemsHaveTheirHeightAndShowWhatOnDrawItemDraws) {
    const COLORREF colours[] = {RGB(220, 0, 0), RGB(0, 150, 0), RGB(0, 0, 230)};
    for (int height : {9, 18, 31, 60}) {
        SCOPED_TRACE("item height " + std::to_string(height));
        TestForm form(300, 300);
        auto& list = form.Create<ListBox>(&form);
        list.OwnerDraw = true;
        list.ItemHeightOnCreate = height;
        list.SetBounds(10, 10, 150, 220);
        struct Drawn {
            int index;
            RECT rect;
            bool selected;
        };
        std::vector<Drawn> drawn;
        list.OnDrawItem = [&](int index, HDC dc, const RECT& rect, bool selected) {
            drawn.push_back({index, rect, selected});
            Brush brush(CreateSolidBrush(colours[index % 3]));
            FillRect(dc, &rect, brush.get());
            if (selected) {  // a white bar across the middle marks the selection
                RECT bar{rect.left, (rect.top + rect.bottom) / 2 - 1, rect.right, (rect.top + rect.bottom) / 2 + 1};
                FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            }
        };
        form.Handle();
        HWND h = list.Handle();
        EXPECT_TRUE(HasStyle(h, LBS_OWNERDRAWFIXED));
        for (const char* text : {"Bold", "Italic", "Underline"}) list.Add(text);
        list.SetItemIndex(1);
        EXPECT_EQ(list.ItemHeight(), height);
        EXPECT_EQ(list.Item(2), "Underline");
        RECT client;
        GetClientRect(h, &client);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            const RECT expected{0, i * height, client.right, (i + 1) * height};
            EXPECT_TRUE(SameRect(list.ItemRect(i), expected)) << Describe(list.ItemRect(i));
        }

        ShowWithoutActivating(form);
        drawn.clear();
        const Capture screen(h);
        const Rendering printed(h);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            bool found = false;
            for (const Drawn& d : drawn) {
                if (d.index != i) continue;
                found = true;
                EXPECT_TRUE(SameRect(d.rect, list.ItemRect(i))) << Describe(d.rect);
                EXPECT_EQ(d.selected, i == 1);
            }
            EXPECT_TRUE(found);
            const POINT quarter{client.right / 4, i * height + height / 4};
            EXPECT_EQ(Hex(screen.At(quarter.x, quarter.y)), Hex(colours[i]));
            EXPECT_EQ(Hex(printed.At(quarter.x, quarter.y)), Hex(colours[i]));
            const COLORREF middle = i == 1 ? RGB(255, 255, 255) : colours[i];
            EXPECT_EQ(Hex(screen.At(client.right / 2, i * height + height / 2)), Hex(middle));
        }
        for (const Drawn& d : drawn) EXPECT_TRUE(d.index >= 0 && d.index < 3) << d.index;
    }
}

// Color fills the list below its items and behind the items the system draws; without it the
// window colour does.
TEST_F(ListBoxTest, ColorIsTheBackground) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    struct Case {
        const char* name;
        COLORREF color;
        bool ownerDraw;
        COLORREF expected;
    };
    const Case cases[] = {
        {"coloured", RGB(255, 255, 204), false, RGB(255, 255, 204)},
        {"coloured, owner-drawn", RGB(40, 40, 90), true, RGB(40, 40, 90)},
        {"system colour", CLR_INVALID, false, window},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form(300, 300);
        auto& list = form.Create<ListBox>(&form);
        list.Color = c.color;
        list.OwnerDraw = c.ownerDraw;
        list.ItemHeightOnCreate = c.ownerDraw ? 16 : 0;
        list.SetBounds(10, 10, 150, 200);
        form.Handle();
        ShowWithoutActivating(form);
        HWND h = list.Handle();
        list.Add("Bold");
        list.Add("Italic");
        const Capture screen(h);
        const RECT first = list.ItemRect(0);
        EXPECT_EQ(Hex(screen.At(screen.width / 2, screen.height - 5)), Hex(c.expected));
        if (!c.ownerDraw) {
            // Right of the short text, inside the item.
            EXPECT_EQ(Hex(screen.At(first.right - 4, Centre(first).y)), Hex(c.expected));
            EXPECT_EQ(Hex(screen.At(first.right - 4, Centre(list.ItemRect(1)).y)), Hex(c.expected));
        }
        EXPECT_GT(screen.Count(c.expected), screen.width * screen.height * 3 / 4);
        if (c.expected != window) {
            EXPECT_EQ(screen.Count(window), 0);
        }
    }
}

// A double click of the user on an item raises OnDblClick once, with that item selected; two
// clicks on different items are no double click.
TEST_F(ListBoxTest, DoubleClickRaisesOnDblClick) {
    struct Case {
        const char* name;
        int firstItem, secondItem;
        std::vector<int> expected;  // the selection at each OnDblClick
    };
    const Case cases[] = {
        {"double click on the second item", 1, 1, {1}},
        {"double click on the third item", 2, 2, {2}},
        {"clicks on two items", 0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form(300, 300);
        auto& list = form.Create<ListBox>(&form);
        list.SetBounds(10, 10, 150, 200);
        form.Handle();
        ShowWithoutActivating(form);
        for (const char* text : {"Bold", "Italic", "Underline"}) list.Add(text);
        std::vector<int> seen;
        list.OnDblClick = [&] { seen.push_back(list.ItemIndex()); };
        int clicks = 0;
        list.OnClick = [&] { ++clicks; };
        HWND h = list.Handle();
        RealMove(ToScreen(h, Centre(list.ItemRect(c.firstItem))));
        RealClick(true);
        if (c.secondItem != c.firstItem) RealMove(ToScreen(h, Centre(list.ItemRect(c.secondItem))));
        RealClick(true);
        PumpFor(30);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(list.ItemIndex(), c.secondItem);
        EXPECT_GE(clicks, 1);
    }
}

// OnMouseUp reports the button released and where, in the list's client coordinates.
TEST_F(ListBoxTest, MouseUpReportsTheButtonAndThePoint) {
    struct Case {
        const char* name;
        DWORD down, up;
        MouseButton button;
        POINT at;
    };
    const Case cases[] = {
        {"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, MouseButton::Right, {37, 21}},
        {"right, lower", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, MouseButton::Right, {101, 150}},
        {"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MouseButton::Left, {12, 5}},
        {"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, MouseButton::Middle, {64, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form(300, 300);
        auto& list = form.Create<ListBox>(&form);
        list.SetBounds(17, 23, 150, 200);
        form.Handle();
        ShowWithoutActivating(form);
        for (const char* text : {"Bold", "Italic", "Underline"}) list.Add(text);
        struct Up {
            MouseButton button;
            int x, y;
        };
        std::vector<Up> ups;
        list.OnMouseUp = [&](MouseButton button, int x, int y) { ups.push_back({button, x, y}); };
        HWND h = list.Handle();
        RealMove(ToScreen(h, c.at));
        SendMouse(c.down);
        SettleInput();
        EXPECT_TRUE(ups.empty());
        SendMouse(c.up);
        SettleInput();
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0].button, c.button);
        EXPECT_EQ(ups[0].x, c.at.x);
        EXPECT_EQ(ups[0].y, c.at.y);
    }
}

// WM_COPY reaches OnCopy; a handler that takes it keeps it from the list's own procedure.
TEST_F(ListBoxTest, CopyMessageReachesOnCopy) {
    struct Case {
        const char* name;
        bool handler;
        bool takes;
    };
    const Case cases[] = {
        {"taken", true, true},
        {"declined", true, false},
        {"no handler", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form(300, 300);
        auto& list = form.Create<ListBox>(&form);
        form.Handle();
        list.Add("Bold");
        list.SetItemIndex(0);
        int copies = 0;
        if (c.handler)
            list.OnCopy = [&] {
                ++copies;
                return c.takes;
            };
        SendMessageA(list.Handle(), WM_COPY, 0, 0);
        EXPECT_EQ(copies, c.handler ? 1 : 0);
        EXPECT_EQ(list.ItemIndex(), 0);
        EXPECT_EQ(list.Count(), 1);
    }
}

// ---------------------------------------------------------------------------------------------
// AskBox

// Looks at the message box of this thread on every tick of a thread timer (the box's modal loop
// dispatches them) and records the first sight: its caption, whether it shows an icon and which
// buttons it offers. Give the dialog driver a slower tick so that this sees the box first.
class BoxInspector {
public:
    BoxInspector() : timer_(SetTimer(nullptr, 0, 10, &BoxInspector::OnTick)) { Current() = this; }
    ~BoxInspector() {
        KillTimer(nullptr, timer_);
        Current() = nullptr;
    }
    BoxInspector(const BoxInspector&) = delete;
    BoxInspector& operator=(const BoxInspector&) = delete;

    bool seen = false;
    std::string caption;
    bool icon = false;
    std::vector<int> buttons;  // ids of the visible buttons, in window order

private:
    static BoxInspector*& Current() {
        static BoxInspector* current = nullptr;
        return current;
    }
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
        if (BoxInspector* self = Current()) self->Look();
    }
    static BOOL CALLBACK FindBox(HWND window, LPARAM lParam) {
        char cls[32] = {};
        GetClassNameA(window, cls, sizeof cls);
        if (std::string(cls) != "#32770" || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(lParam) = window;
        return FALSE;
    }
    void Look() {
        if (seen) return;
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &BoxInspector::FindBox, reinterpret_cast<LPARAM>(&box));
        if (!box) return;
        seen = true;
        caption = WindowText(box);
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            char cls[32] = {};
            GetClassNameA(child, cls, sizeof cls);
            const std::string kind = cls;
            const LONG style = GetWindowLongA(child, GWL_STYLE);
            if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON && SendMessageA(child, STM_GETICON, 0, 0))
                icon = true;
            if (kind == "Button") buttons.push_back(GetDlgCtrlID(child));
        }
    }

    UINT_PTR timer_;
};

class AskBoxTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Application::Instance().Title = "Kestrel Tests";
        form.Handle();
        ShowWithoutActivating(form);
    }

    TestForm form;
};

// The box has the caption and text it was given, no icon, the buttons asked for, and returns
// the one pressed.
TEST_F(AskBoxTest, ShowsCaptionAndTextAndReturnsTheAnswer) {
    struct Case {
        const char* name;
        DialogButtons buttons;
        int press;
        DialogResult expected;
        std::vector<int> offered;
    };
    const Case cases[] = {
        {"Yes/No answered Yes", DialogButtons::YesNo, IDYES, DialogResult::Yes, {IDYES, IDNO}},
        {"Yes/No answered No", DialogButtons::YesNo, IDNO, DialogResult::No, {IDYES, IDNO}},
        {"Yes/No/Cancel cancelled", DialogButtons::YesNoCancel, IDCANCEL, DialogResult::Cancel,
         {IDYES, IDNO, IDCANCEL}},
        {"OK/Cancel answered OK", DialogButtons::OKCancel, IDOK, DialogResult::OK, {IDOK, IDCANCEL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string caption = std::string("Customize: ") + c.name;
        const std::string text = "Reset the changes made to the \"Formatting\" toolbar?";
        BoxInspector inspector;
        DialogDriver driver{{c.press}, 150};
        EXPECT_EQ(AskBox(text, caption, c.buttons), c.expected);
        EXPECT_EQ(driver.Failure(), "");
        ASSERT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(driver.Seen()[0].caption, caption);
        EXPECT_EQ(driver.Seen()[0].text, text);
        ASSERT_TRUE(inspector.seen);
        EXPECT_EQ(inspector.caption, caption);
        EXPECT_FALSE(inspector.icon);
        EXPECT_EQ(inspector.buttons, c.offered);
    }
}

// The inspector tells an icon when there is one: the confirmation box shows the question mark
// that AskBox leaves out.
TEST_F(AskBoxTest, InspectorSeesTheIconOfAConfirmation) {
    BoxInspector inspector;
    DialogDriver driver{{IDNO}, 150};
    EXPECT_EQ(MessageDlg("Reset?", DialogType::Confirmation, DialogButtons::YesNo), DialogResult::No);
    EXPECT_EQ(driver.Failure(), "");
    ASSERT_TRUE(inspector.seen);
    EXPECT_EQ(inspector.caption, "Confirm");
    EXPECT_TRUE(inspector.icon);
}

// Like every box of the program, it is owned by the active form.
TEST_F(AskBoxTest, IsOwnedByTheActiveForm) {
    form.Show();
    SetActiveWindow(form.Handle());
    ASSERT_EQ(GetActiveWindow(), form.Handle());
    DialogDriver driver{{IDYES}};
    EXPECT_EQ(AskBox("Delete the toolbar?", "Customize", DialogButtons::YesNo), DialogResult::Yes);
    EXPECT_EQ(driver.Failure(), "");
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen()[0].owner, form.Handle());
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));
}

}  // namespace
}  // namespace kestrel::test
