// TfrmTB: the borderless window that shows one toolbar, floating or as a popup menu.
#pragma once

#include <windows.h>

#include "model/toolbar.h"
#include "platform/form.h"

namespace kestrel {

class TToolbarManager;

class TfrmTB : public platform::Form, public ToolbarWindowLink {
public:
    // Takes the shared PendingToolbar as its own record; the owner is its manager.
    explicit TfrmTB(platform::Component* owner);
    ~TfrmTB() override;

    tbToolbar* Toolbar() const { return toolbar_; }
    TToolbarManager* Manager() const { return manager_; }
    TfrmTB* ParentPopup = nullptr;  // the popup this one dropped from, not owned
    bool Flashing = false;
    int Repaints = 0;  // whole-window repaints asked for, for inspection

    // Builds the candidates again, chooses one and fits the window to it.
    void Relayout();
    void Repaint();
    void RepaintCommand(const tbCommand* command);
    void Flash();
    void SetWindowRect(int x, int y, int widthChange, int heightChange);
    void MoveTo(int x, int y);
    void MoveTipAreaAway() {}

    // ToolbarWindowLink
    bool IsWindowVisible() const override { return Visible(); }
    Point WindowTopLeft() const override;
    int DockNumber() const override;

    void Paint(HDC dc);

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    tbToolbar* toolbar_;
    TToolbarManager* manager_;
};

}  // namespace kestrel
