// A UTF-8 file name (or registry name) for the wide Windows calls; each bad part of it U+FFFD.
#pragma once

#include <string>

namespace kestrel {

std::wstring WideName(const std::string& name);
// The UTF-8 of a name the wide calls gave.
std::string Utf8Name(const std::wstring& name);

}  // namespace kestrel
