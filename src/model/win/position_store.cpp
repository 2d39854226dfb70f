#include "model/win/position_store.h"

#include <windows.h>

#include <stdexcept>

#include "model/win/system_error.h"

namespace kestrel {

const char* const kPositionKey = "Software/Kobalin/";

namespace {

class RegistryKey {
public:
    RegistryKey() {
        status_ = RegCreateKeyExA(HKEY_CURRENT_USER, kPositionKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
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

bool ReadInteger(HKEY key, const std::string& value, int& out) {
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegQueryValueExA(key, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
        return false;
    if (type != REG_DWORD || size != sizeof data) return false;
    out = static_cast<int>(data);
    return true;
}

void WriteInteger(HKEY key, const std::string& value, int number) {
    DWORD data = static_cast<DWORD>(number);
    LONG status = RegSetValueExA(key, value.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("Failed to set data for '" + value +
                                 "': " + SystemErrorText(static_cast<unsigned long>(status)));
}

}  // namespace

Point ReadWindowPosition(const std::string& name) {
    RegistryKey key;
    Point p;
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
