#include "dock/dock_area.h"

#include <algorithm>

namespace kestrel {

namespace {
platform::Align PlatformAlign(TTBDAAlign a) {
    switch (a) {
        case TTBDAAlign::daTop: return platform::Align::Top;
        case TTBDAAlign::daBottom: return platform::Align::Bottom;
        case TTBDAAlign::daLeft: return platform::Align::Left;
        case TTBDAAlign::daRight: return platform::Align::Right;
    }
    return platform::Align::Top;
}
}  // namespace

TToolbarDockArea::TToolbarDockArea(platform::Component* owner, platform::Control* parent, TTBDAAlign align, int leeway)
    : Control(owner, parent), Align(align), Leeway(leeway) {
    bounds_ = RECT{0, 0, 0, 0};  // an empty area takes no room
    SetAlign(PlatformAlign(align));
}

void TToolbarDockArea::AddToolbar(tbToolbar* toolbar) {
    if (std::find(DockedToolbars.begin(), DockedToolbars.end(), toolbar) == DockedToolbars.end())
        DockedToolbars.push_back(toolbar);
}

void TToolbarDockArea::RemoveToolbar(tbToolbar* toolbar) {
    DockedToolbars.erase(std::remove(DockedToolbars.begin(), DockedToolbars.end(), toolbar), DockedToolbars.end());
}

void TToolbarDockArea::PlaceToolbar(tbToolbar* toolbar, int, int) { toolbar->Vertical = Vertical(); }

void TToolbarDockArea::Repaint() { Invalidate(); }

void TToolbarDockArea::Flash(tbToolbar*) { Invalidate(); }

void TToolbarDockArea::InvalidateArea(const Rect& r) {
    if (!HandleAllocated()) return;
    RECT rc{r.left, r.top, r.right, r.bottom};
    InvalidateRect(Handle(), &rc, FALSE);
}

void TToolbarDockArea::PaintNow() {
    if (HandleAllocated()) UpdateWindow(Handle());
}

void TToolbarDockArea::SetTipArea(const Rect& r, const std::string& hint) {
    const bool away = (r.left == -1 && r.top == -1 && r.right == -1 && r.bottom == -1) ||
                      (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
    const Rect before = tipArea_;
    tipArea_ = away ? Rect{0, 0, 0, 0} : Rect{r.left - 1, r.top, r.right, r.top + 22};
    tipHint_ = away ? std::string() : hint;
    // Where the carrier leaves and where it lands are repainted: the hot command's look follows.
    if (before.left != tipArea_.left || before.top != tipArea_.top || before.right != tipArea_.right ||
        before.bottom != tipArea_.bottom) {
        InvalidateArea(before);
        InvalidateArea(tipArea_);
    }
}

std::string TToolbarDockArea::HintAt(POINT client) const {
    if (client.x >= tipArea_.left && client.x < tipArea_.right && client.y >= tipArea_.top && client.y < tipArea_.bottom)
        return tipHint_;
    return Hint;
}

}  // namespace kestrel
