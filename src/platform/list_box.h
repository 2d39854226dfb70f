// A single-selection list box ("LISTBOX" of the system) of text items that tells its owner when
// the user changes the selection and when a key goes down in it.
#pragma once

#include <functional>
#include <string>

#include "platform/gdi.h"
#include "platform/mouse.h"
#include "platform/native_control.h"

namespace kestrel::platform {

class ListBox : public NativeControl {
public:
    ListBox(Component* owner, Control* parent);

    // Creation options: a thin border around the list; items drawn by OnDrawItem, all
    // ItemHeightOnCreate high (0: the font's height).
    bool BorderVisible = true;
    bool OwnerDraw = false;
    int ItemHeightOnCreate = 0;
    // The background of the list and of items drawn by the system; CLR_INVALID: the window colour.
    COLORREF Color = CLR_INVALID;

    void Clear();
    // Returns the index of the new item.
    int Add(const std::string& text);
    int Count();
    // The text of an item; empty for an index outside the list.
    std::string Item(int index);
    // The selected item, or -1.
    int ItemIndex();
    // Selects an item (-1: none) without raising OnClick.
    void SetItemIndex(int index);
    // Height of every item in pixels.
    void SetItemHeight(int height);
    int ItemHeight();
    // The item's rectangle in the list's client coordinates (empty when outside the list).
    RECT ItemRect(int index);

    // The user changed (or clicked) the selection, with the mouse or the keys.
    std::function<void()> OnClick;
    // A key going down; true when the handler took it.
    std::function<bool(WPARAM key)> OnKeyDown;
    // An item of an owner-drawn list is to be drawn into `dc` within `rect`.
    std::function<void(int index, HDC dc, const RECT& rect, bool selected)> OnDrawItem;
    // The user double-clicked an item.
    std::function<void()> OnDblClick;
    // A mouse button went down over the list (also as the second press of a double click), after
    // the list took the press (the item there is selected), and was released over it (client
    // coordinates).
    std::function<void(MouseButton button, int x, int y)> OnMouseDown;
    std::function<void(MouseButton button, int x, int y)> OnMouseUp;
    // The clipboard copy message (Ctrl+C); true when the handler took it.
    std::function<bool()> OnCopy;

protected:
    void CreateHandle() override;
    void HandleCreated() override;
    void OnCommandNotify(WORD code) override;
    bool OnDrawOwnerItem(const DRAWITEMSTRUCT& item) override;
    HBRUSH OnControlColor(HDC dc) override;
    LRESULT NativeWndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Brush background_;  // of Color, made on first use
};

}  // namespace kestrel::platform
