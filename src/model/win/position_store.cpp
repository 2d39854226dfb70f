#include "model/win/position_store.h"

#include <windows.h>

#include <stdexcept>

#include "model/text/utf8.h"
#include "model/win/system_error.h"
#include "model/win/wide_name.h"

namespace kestrel {

const char* const kPositionKey = "Software/Kobalin/";

namespace {

class RegistryKey {
public:
    RegistryKey() {
        status_ = RegCreateKeyExW(HKEY_CURRENT_USER, WideName(kPositionKey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
        if (status_ != ERROR_SUCCESS) key_ = nullptr;
    }
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY get() const { return key_; }
    LONG status() const { return status_; }

private:
    HKEY key_ = nullptr;
    LONG status_;
};

// The name a value of `value` had when the ANSI calls wrote it: the name's Windows-1252 bytes read
// in the system's code page (the same name on a system whose code page is Windows-1252).
std::wstring AnsiWrittenName(const std::string& value) {
    const std::string bytes = text::Utf8ToCp1252(value);
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring name(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), name.data(), length);
    return name;
}

bool ReadInteger(HKEY key, const std::string& value, int& out) {
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof data;
    const std::wstring name = WideName(value);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS) {
        // A position stored before names were wide.
        const std::wstring older = AnsiWrittenName(value);
        size = sizeof data;
        if (older == name ||
            RegQueryValueExW(key, older.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
            return false;
    }
    if (type != REG_DWORD || size != sizeof data) return false;
    out = static_cast<int>(data);
    return true;
}

void WriteInteger(HKEY key, const std::string& value, int number) {
    DWORD data = static_cast<DWORD>(number);
    LONG status = RegSetValueExW(key, WideName(value).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("Failed to set data for '" + value +
                                 "': " + SystemErrorText(static_cast<unsigned long>(status)));
}

}  // namespace

Point ReadWindowPosition(const std::string& name) {
    RegistryKey key;
    Point p;
    // A stored X of 300 without a Y gives (10, 10), not (300, 10): the half-filled `p` is dropped.
    if (!key.get() || !ReadInteger(key.get(), name + " position X", p.x) ||
        !ReadInteger(key.get(), name + " position Y", p.y))
        return {10, 10};
    return p;
}

void WriteWindowPosition(const std::string& name, Point position) {
    RegistryKey key;
    if (!key.get())
        throw std::runtime_error("Failed to create key " + std::string(kPositionKey) + ": " +
                                 SystemErrorText(static_cast<unsigned long>(key.status())));
    WriteInteger(key.get(), name + " position X", position.x);
    WriteInteger(key.get(), name + " position Y", position.y);
}

}  // namespace kestrel
