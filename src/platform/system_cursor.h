// The system's own cursors, each loaded once.
#pragma once

#include <windows.h>

#include <map>

namespace kestrel::platform {

// The system cursor `id` (one of the IDC_ values). System cursors are shared and live as long as
// the program, so the handle is kept: loading it anew costs a trip to the system on every
// pointer move that sets it.
inline HCURSOR SystemCursor(LPCSTR id) {
    static std::map<ULONG_PTR, HCURSOR> loaded;
    const auto key = reinterpret_cast<ULONG_PTR>(id);
    auto at = loaded.find(key);
    if (at != loaded.end()) return at->second;
    // The IDC_ values are resource numbers, the same for the wide form.
    HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(key));
    if (cursor) loaded.emplace(key, cursor);
    return cursor;
}

}  // namespace kestrel::platform
