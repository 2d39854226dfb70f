/*
 * Wraps registry calls so that opening or deleting something missing is an ordinary result, while
 * other failures to open, write or delete raise with the path. Reads answer empty for a failed
 * query instead. Create and Open hand back an object that owns the key handle, and the value
 * methods reach it through Get. Names and text go in as wide strings and come back narrowed.
 */
#include "platform/registry.h"

#include <stdexcept>
#include <vector>

#include "platform/api_error.h"
#include "platform/wide_text.h"

namespace kestrel::platform {

RegistryKey RegistryKey::Create(const std::string& path) {
    HKEY key = nullptr;
    const LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, Widen(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) throw SystemApiFailure("RegCreateKeyEx", static_cast<DWORD>(status), path);
    return RegistryKey(RegistryHandle(key), path);
}

RegistryKey RegistryKey::Open(const std::string& path) {
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, Widen(path).c_str(), 0, KEY_READ | KEY_WRITE, &key);
    if (status == ERROR_FILE_NOT_FOUND) return RegistryKey();
    if (status != ERROR_SUCCESS) throw SystemApiFailure("RegOpenKeyEx", static_cast<DWORD>(status), path);
    return RegistryKey(RegistryHandle(key), path);
}

bool RegistryKey::DeleteKey(const std::string& path) {
    const LONG status = RegDeleteKeyW(HKEY_CURRENT_USER, Widen(path).c_str());
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS) throw SystemApiFailure("RegDeleteKey", static_cast<DWORD>(status), path);
    return true;
}

HKEY RegistryKey::Get() const {
    // An empty key, as Open gives for a missing path, must be tested before use: each read, write
    // or value deletion on it ends here.
    if (!key_) throw std::logic_error("registry key not open");
    return key_.get();
}

std::optional<DWORD> RegistryKey::ReadDword(const std::string& name) const {
    DWORD type = 0, data = 0, size = sizeof data;
    // A longer value fails the call, as the buffer holds four bytes; a shorter one is caught by
    // the size written back.
    if (RegQueryValueExW(Get(), Widen(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof data)
        return std::nullopt;
    return data;
}

std::optional<std::string> RegistryKey::ReadString(const std::string& name) const {
    // Strings are stored in UTF-16 whichever form of the call wrote them.
    const std::wstring wideName = Widen(name);
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(Get(), wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    // size is in bytes, so "ab" with its terminator gives 6 / 2 + 2 = 5 units. The spare zeros end
    // the text even when it was stored without a terminator or with an odd byte count.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
    // size still holds the first answer, so a value that grew in between fails here and reads as
    // missing.
    if (RegQueryValueExW(Get(), wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return Narrow(data.data());  // the stored terminator, if any, ends it
}

void RegistryKey::WriteDword(const std::string& name, DWORD value) {
    const LONG status =
        RegSetValueExW(Get(), Widen(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    if (status != ERROR_SUCCESS) throw SystemApiFailure("RegSetValueEx", static_cast<DWORD>(status), path_ + "\\" + name);
}

void RegistryKey::WriteString(const std::string& name, const std::string& value) {
    const std::wstring wide = Widen(value);
    // The byte count takes in the terminator, as REG_SZ asks: "ab" is (2 + 1) * 2 = 6 bytes.
    const LONG status = RegSetValueExW(Get(), Widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                                       static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) throw SystemApiFailure("RegSetValueEx", static_cast<DWORD>(status), path_ + "\\" + name);
}

bool RegistryKey::DeleteValue(const std::string& name) {
    const LONG status = RegDeleteValueW(Get(), Widen(name).c_str());
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS) throw SystemApiFailure("RegDeleteValue", static_cast<DWORD>(status), path_ + "\\" + name);
    return true;
}

}  // namespace kestrel::platform
