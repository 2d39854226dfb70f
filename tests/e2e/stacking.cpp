// Prints the X windows behind the visible top-level windows of the Wine session, from the bottom
// of the window order to its top, one hexadecimal id per window on one line.
//
// The end-to-end checks run without a window manager, where Wine's X11 driver restacks an X
// window only when it becomes the topmost visible window: a window shown or activated below a
// topmost one (the editor below its floating toolbars) can end up above it in the display
// although the window order says otherwise, and then it covers the toolbar and takes its clicks.
// A desktop shows the window order; the checks raise the X windows in the order printed here to
// show it too.
//
//   e2e_stacking            one line, then exit
//   e2e_stacking --watch    a line every 100 ms until the reader goes away
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK AddVisible(HWND window, LPARAM list) {
    if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Wine keeps the X window of a top-level window in this property.
std::string StackingLine() {
    std::vector<HWND> windows;  // top first
    EnumWindows(AddVisible, reinterpret_cast<LPARAM>(&windows));
    std::string line;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const auto x = reinterpret_cast<ULONG_PTR>(GetPropA(*it, "__wine_x11_whole_window"));
        if (!x) continue;
        char id[32];
        std::snprintf(id, sizeof id, "0x%llx", static_cast<unsigned long long>(x));
        if (!line.empty()) line += ' ';
        line += id;
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const bool watch = argc > 1 && std::strcmp(argv[1], "--watch") == 0;
    do {
        const std::string line = StackingLine();
        // A reader that went away ends the watch.
        if (std::printf("%s\n", line.c_str()) < 0 || std::fflush(stdout) != 0) return 0;
        if (watch) Sleep(100);
    } while (watch);
    return 0;
}
