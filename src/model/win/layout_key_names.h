// The names the active keyboard layout gives the keys the model's table names by their codes
// only (the OEM keys, whose character differs from one layout to another).
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// The layout's name of the key of `shortcut` (GetKeyNameTextW), UTF-8; empty when it has none.
std::string LayoutKeyName(uint16_t shortcut);
// Makes the menus' shortcut column use LayoutKeyName for those keys (see SetSpecialKeyNamer).
void InstallLayoutKeyNames();

}  // namespace kestrel
