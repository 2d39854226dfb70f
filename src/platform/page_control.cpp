/*
 * Keeps a row of tabs and a stack of panels in step: page i of pages_ belongs to tab i, and
 * active_ is the index of the one shown, or -1 while there is none. A click on a tab goes from the
 * tab control through TabStrip to PageControl::OnNotify, which shows the page with SetActivePage.
 * The keyboard ways end in the same method. It stays silent itself; the callers that act for the
 * user raise OnChange.
 */
#include "platform/page_control.h"

#include <commctrl.h>

#include <utility>

#include "model/text/utf8.h"
#include "platform/wide_text.h"

namespace kestrel::platform {

namespace {
void LoadTabClass() {
    static const bool loaded = [] {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)loaded;
}
}  // namespace

// The system's tab control, filling the page control; its notifications reach the page control.
class PageControl::TabStrip : public Control {
public:
    TabStrip(Component* owner, PageControl* pages) : Control(owner, pages), pages_(*pages) { SetAlign(Align::Client); }

protected:
    void CreateHandle() override {
        LoadTabClass();
        CreateNativeWindow(WC_TABCONTROLA, WS_TABSTOP | WS_CLIPSIBLINGS, 0);
    }
    LRESULT OnNotify(NMHDR* header) override { return pages_.OnNotify(header); }

private:
    PageControl& pages_;
};

TabSheet::TabSheet(Component* pages, std::string caption)
    : Panel(pages, dynamic_cast<PageControl*>(pages)), tabCaption_(std::move(caption)) {
    SetBevelOuter(BevelKind::None);
    SetBevelInner(BevelKind::None);
}

void TabSheet::HandleCreated() {
    Panel::HandleCreated();
    const LONG_PTR exStyle = GetWindowLongPtrW(handle_, GWL_EXSTYLE);
    SetWindowLongPtrW(handle_, GWL_EXSTYLE, exStyle | WS_EX_CONTROLPARENT);
}

PageControl::PageControl(Component* owner, Control* parent) : Control(owner, parent) {
    bounds_ = RECT{0, 0, 289, 193};
    tabs_ = &Create<TabStrip>(this);
}

void PageControl::CreateHandle() {
    CreateOwnWindow("KestrelPageControl", 0, WS_CHILD | WS_CLIPSIBLINGS | (Visible() ? WS_VISIBLE : 0), WS_EX_CONTROLPARENT,
                    ParentWindow());
}

TabSheet& PageControl::AddPage(const std::string& caption) {
    TabSheet& page = Create<TabSheet>(caption);
    pages_.push_back(&page);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    std::wstring text = Widen(caption);
    item.pszText = text.data();
    // The page is already in pages_, so size() - 1 is the new tab's index: the third page goes in
    // at 2.
    SendMessageW(tabs_->Handle(), TCM_INSERTITEMW, pages_.size() - 1, reinterpret_cast<LPARAM>(&item));
    // Above the tabs, so that the tab control does not paint over it.
    SetWindowPos(page.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    page.SetVisible(false);
    // active_ is below 0 just for the first page, which is shown at once; later ones stay hidden
    // until chosen.
    if (active_ < 0) SetActivePage(0);
    PlacePages();
    return page;
}

void PageControl::SetActivePage(int index) {
    // Also catches the -1 that TCM_GETCURSEL gives when no tab is selected.
    if (index < 0 || index >= PageCount()) return;
    active_ = index;
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not come back through OnNotify.
    SendMessageW(tabs_->Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    for (int i = 0; i < PageCount(); ++i) pages_[static_cast<size_t>(i)]->SetVisible(i == index);
}

bool PageControl::TurnPage(bool previous) {
    const int n = PageCount();
    if (n < 2) return false;
    // Adding n - 1 steps back without a negative sum: of three pages, back from 0 is (0 + 2) % 3 =
    // 2, and forward from 2 is 3 % 3 = 0.
    SetActivePage((active_ + (previous ? n - 1 : 1)) % n);
    if (OnChange) OnChange();
    return true;
}

bool PageControl::ChooseByAccelerator(WPARAM character) {
    for (int i = 0; i < PageCount(); ++i) {
        // The character of a wide window's WM_SYSCHAR, matched in any case and script.
        if (!text::MatchesMnemonic(pages_[static_cast<size_t>(i)]->TabCaption(), static_cast<char32_t>(character)))
            continue;
        // The page already shown counts as chosen, so the result is true, but nothing changed and
        // OnChange is not raised.
        if (i != active_) {
            SetActivePage(i);
            if (OnChange) OnChange();
        }
        return true;
    }
    return false;
}

HWND PageControl::TabsHandle() const { return tabs_->HandleAllocated() ? tabs_->Handle() : nullptr; }

RECT PageControl::PageArea() {
    RECT r{0, 0, ClientWidth(), ClientHeight()};
    // The tab control fills this one, so both share client coordinates. FALSE turns its window
    // rectangle into the area left for a page; before it exists the whole client area is returned.
    if (tabs_->HandleAllocated()) SendMessageW(tabs_->Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    return r;
}

void PageControl::PlacePages() {
    const RECT r = PageArea();
    for (TabSheet* page : pages_) page->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void PageControl::Resized() { PlacePages(); }

LRESULT PageControl::OnNotify(NMHDR* header) {
    if (header->code == TCN_SELCHANGE) {
        SetActivePage(static_cast<int>(SendMessageW(tabs_->Handle(), TCM_GETCURSEL, 0, 0)));
        if (OnChange) OnChange();
    }
    return 0;
}

}  // namespace kestrel::platform
