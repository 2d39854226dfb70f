// Owning wrappers for the kernel, module, window, registry, global-memory and device-context
// handles that the component layer holds (GDI objects and borrowed DCs are in gdi.h). Each owner
// is move-only, lends its handle with get() and never converts to it implicitly.
#pragma once

#include <windows.h>

#include <utility>

namespace kestrel::platform {

template <typename Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::Empty())) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, Traits::Empty()));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Empty(); }
    void reset(Handle handle = Traits::Empty()) {
        if (handle_ != Traits::Empty()) Traits::Close(handle_);
        handle_ = handle;
    }
    Handle release() { return std::exchange(handle_, Traits::Empty()); }

private:
    Handle handle_ = Traits::Empty();
};

namespace handle_traits {

// CreateFile reports failure with INVALID_HANDLE_VALUE, not null.
struct File {
    using Handle = HANDLE;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};
struct Module {
    using Handle = HMODULE;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { FreeLibrary(h); }
};
struct Window {
    using Handle = HWND;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { DestroyWindow(h); }
};
struct RegistryKey {
    using Handle = HKEY;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { RegCloseKey(h); }
};
struct GlobalMemory {
    using Handle = HGLOBAL;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { GlobalFree(h); }
};
// A DC made with CreateDC or returned by the print dialog, deleted with DeleteDC.
struct DeviceContext {
    using Handle = HDC;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { DeleteDC(h); }
};

struct Hook {
    using Handle = HHOOK;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { UnhookWindowsHookEx(h); }
};

}  // namespace handle_traits

using FileHandle = UniqueHandle<handle_traits::File>;
using ModuleHandle = UniqueHandle<handle_traits::Module>;
using WindowHandle = UniqueHandle<handle_traits::Window>;
using RegistryHandle = UniqueHandle<handle_traits::RegistryKey>;
using GlobalMemoryHandle = UniqueHandle<handle_traits::GlobalMemory>;
using DeviceContext = UniqueHandle<handle_traits::DeviceContext>;
using HookHandle = UniqueHandle<handle_traits::Hook>;

}  // namespace kestrel::platform
