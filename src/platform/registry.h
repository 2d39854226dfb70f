// A key of the current user's registry (HKEY_CURRENT_USER), open for reading and writing.
// Move-only; the key closes with the object.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/handles.h"

namespace kestrel::platform {

class RegistryKey {
public:
    // Opens the key, creating it (and missing parents) when needed; raises naming RegCreateKeyEx.
    static RegistryKey Create(const std::string& path);
    // Opens the key if it exists; otherwise the result is empty (false). Raises on other errors.
    static RegistryKey Open(const std::string& path);
    // Deletes a key that has no subkeys; true when it existed. Raises on other errors.
    static bool DeleteKey(const std::string& path);

    RegistryKey() = default;
    explicit operator bool() const { return static_cast<bool>(key_); }
    const std::string& Path() const { return path_; }

    // Empty when the value is missing or of another type.
    std::optional<DWORD> ReadDword(const std::string& name) const;
    std::optional<std::string> ReadString(const std::string& name) const;
    // Raise std::runtime_error naming RegSetValueEx and the value.
    void WriteDword(const std::string& name, DWORD value);
    void WriteString(const std::string& name, const std::string& value);
    // True when the value existed.
    bool DeleteValue(const std::string& name);

private:
    RegistryKey(RegistryHandle key, std::string path) : key_(std::move(key)), path_(std::move(path)) {}
    HKEY Get() const;

    RegistryHandle key_;
    std::string path_;  // under HKEY_CURRENT_USER, for messages
};

}  // namespace kestrel::platform
