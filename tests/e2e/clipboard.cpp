// Puts the UTF-8 text of a file on the Wine session's clipboard as Unicode text, for the checks
// that paste text of other scripts into the programs: a key typed into the virtual display
// reaches Wine only for characters of the display's keyboard layout.
//
//   e2e_clipboard FILE      the file's bytes (UTF-8) as CF_UNICODETEXT; exit 0 when set
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e_clipboard FILE\n");
        return 2;
    }
    std::FILE* f = _wfopen(argv[1], L"rb");
    if (!f) {
        std::fprintf(stderr, "e2e_clipboard: cannot open the file\n");
        return 1;
    }
    std::string bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    const int units = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (static_cast<size_t>(units) + 1) * sizeof(wchar_t));
    if (!memory) return 1;
    auto* text = static_cast<wchar_t*>(GlobalLock(memory));
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text, units);
    text[units] = L'\0';
    GlobalUnlock(memory);
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            CloseClipboard();
            if (!set) GlobalFree(memory);
            return set ? 0 : 1;
        }
        Sleep(100);
    }
    GlobalFree(memory);
    std::fprintf(stderr, "e2e_clipboard: the clipboard stays open elsewhere\n");
    return 1;
}
