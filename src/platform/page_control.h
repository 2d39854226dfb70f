// A page control: the system's tab control showing one tab per page, and one page (a panel that
// holds that page's controls) shown at a time below the tabs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/panel.h"

namespace kestrel::platform {

class PageControl;

// One page: a panel without bevels whose caption is its tab's text ("&" marks the tab's
// accelerator).
class TabSheet : public Panel {
public:
    // Owned by its page control and shown in it.
    TabSheet(Component* pages, std::string caption);
    const std::string& TabCaption() const { return tabCaption_; }

protected:
    // A page is a control parent: the dialog keyboard walks into it for the next control.
    void HandleCreated() override;

private:
    std::string tabCaption_;
};

class PageControl : public Control {
public:
    PageControl(Component* owner, Control* parent);

    // A new page after the others, owned like the control itself.
    TabSheet& AddPage(const std::string& caption);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TabSheet& Page(int index) const { return *pages_.at(static_cast<size_t>(index)); }
    int ActivePageIndex() const { return active_; }
    // Shows that page and selects its tab; OnChange is not raised.
    void SetActivePage(int index);

    // The user's ways of choosing a page by keyboard: the next page (or the one before),
    // wrapping round, and the page whose tab caption marks `character` as its accelerator.
    // Both raise OnChange; false when no page was chosen.
    bool TurnPage(bool previous);
    bool ChooseByAccelerator(WPARAM character);
    // The system's tab control that shows the tabs.
    HWND TabsHandle() const;

    // The user chose another tab.
    std::function<void()> OnChange;

protected:
    void CreateHandle() override;
    void Resized() override;
    LRESULT OnNotify(NMHDR* header) override;

private:
    class TabStrip;
    // Where the pages lie: the tabs' display area, in this control's client coordinates.
    RECT PageArea();
    void PlacePages();

    TabStrip* tabs_ = nullptr;          // owned as a component
    std::vector<TabSheet*> pages_;      // owned as components
    int active_ = -1;
};

}  // namespace kestrel::platform
