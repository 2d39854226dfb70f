#include "model/win/layout_key_names.h"

#include <windows.h>

#include "model/shortcut.h"
#include "model/text/utf8.h"

namespace kestrel {

std::string LayoutKeyName(uint16_t shortcut) {
    const UINT key = shortcut & 0xFF;
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    if (scan == 0) return std::string();
    // The keys of the editing and moving block share their scan codes with the number pad's: the
    // extended bit tells them apart.
    const bool extended = (key >= VK_PRIOR && key <= VK_HELP) || key == VK_DIVIDE || key == VK_NUMLOCK ||
                          (key >= VK_LWIN && key <= VK_APPS) || key == VK_RCONTROL || key == VK_RMENU;
    const LONG param = static_cast<LONG>((scan << 16) | (extended ? 1u << 24 : 0u));
    wchar_t name[64] = {};
    const int length = GetKeyNameTextW(param, name, 64);
    if (length <= 0) return std::string();
    const std::u16string units(name, name + length);
    return text::Utf16ToUtf8(units, text::OnInvalid::Replace);
}

void InstallLayoutKeyNames() { SetSpecialKeyNamer(&LayoutKeyName); }

}  // namespace kestrel
