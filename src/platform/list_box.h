// A single-selection list box ("LISTBOX" of the system) of text items that tells its owner when
// the user changes the selection and when a key goes down in it.
#pragma once

#include <functional>
#include <string>

#include "platform/native_control.h"

namespace kestrel::platform {

class ListBox : public NativeControl {
public:
    ListBox(Component* owner, Control* parent);

    // Creation option: a thin border around the list.
    bool BorderVisible = true;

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

protected:
    void CreateHandle() override;
    void OnCommandNotify(WORD code) override;
    LRESULT NativeWndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace kestrel::platform
