// Window positions kept between runs in the registry of the current user.
#pragma once

#include <string>

#include "model/geometry.h"

namespace kestrel {

// HKEY_CURRENT_USER key (a single key: the slashes are part of its name).
extern const char* const kPositionKey;

// Reads "<name> position X" and "<name> position Y"; (10, 10) unless both are 32-bit integers.
Point ReadWindowPosition(const std::string& name);
// Writes both values; raises std::runtime_error naming the failed call.
void WriteWindowPosition(const std::string& name, Point position);

}  // namespace kestrel
