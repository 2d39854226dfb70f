// Opening a large document: a plain-text and a rich-text file of 5 MB opened in the demo editor's
// window as File > Open does, against a plain rich edit control in a plain window streaming the
// same file in straight from the disk, both laid out and painted. Each opening runs in a fresh
// process of its own (the two kinds alternately), so that the memory each leaves behind is its own.
// Goal: the editor within 1.5x the plain control.
//
// In the editor's process, after the first opening: replacing the document by a small file
// (File > Open) and by an empty one (File > New) against opening it, goal at most 1x; and the
// memory (committed private bytes) after the start and after the opening, beside the plain
// control's: what the editor holds beyond the plain control is the program's own.
//
//   document_bench [--quick] [--rounds N] [--megabytes N]
//       --quick: 1 MB files, one round; fails only when a document does not come back as it was
//       written or the processes disagree about its length
#include <windows.h>
#include <psapi.h>
#include <richedit.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "demo/program.h"
#include "model/file_io.h"
#include "platform/application.h"

using namespace kestrel;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

double MegaBytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Committed private memory of this process (under Wine: its anonymous resident pages).
size_t MemoryNow() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// The most memory the process held while it lived, looked at every few milliseconds from a
// thread of its own (Wine reports no peak of its own).
class PeakWatch {
public:
    PeakWatch() : thread_(CreateThread(nullptr, 0, &PeakWatch::Run, this, 0, nullptr)) {}
    ~PeakWatch() {
        stop_ = true;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    PeakWatch(const PeakWatch&) = delete;
    PeakWatch& operator=(const PeakWatch&) = delete;
    size_t Peak() const { return std::max(peak_.load(), MemoryNow()); }

private:
    static DWORD WINAPI Run(void* self) {
        auto* watch = static_cast<PeakWatch*>(self);
        while (!watch->stop_) {
            watch->peak_ = std::max(watch->peak_.load(), MemoryNow());
            Sleep(2);
        }
        return 0;
    }

    std::atomic<bool> stop_{false};
    std::atomic<size_t> peak_{0};
    HANDLE thread_;
};

// Dispatches what is waiting, paints included, until nothing is left.
void PumpUntilIdle() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// ---- The documents ----

// About `bytes` of lines of words, ending in CR LF.
std::string PlainDocument(size_t bytes) {
    std::string text;
    text.reserve(bytes + 128);
    for (int n = 0; text.size() < bytes; ++n)
        text += "line " + std::to_string(n) + " of the long document, with some words after it\r\n";
    return text;
}

// About `bytes` of rich text: paragraphs with bold and italic words, in two fonts.
std::string RichDocument(size_t bytes) {
    std::string text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}\\f0\\fs20 ";
    text.reserve(bytes + 128);
    for (int n = 0; text.size() < bytes; ++n)
        text += "line " + std::to_string(n) + " of the long document, with \\b some\\b0  words \\i after\\i0  it" +
                (n % 16 == 15 ? "\\f1  and another face\\f0" : "") + "\\par\r\n";
    return text + "}";
}

void WriteText(const std::string& path, const std::string& text) {
    WriteFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// ---- The child processes ----

// What one child measured; written to its result file as one line of numbers.
struct Result {
    double open = 0;         // ms: the document read in, laid out and painted
    double openSmall = 0;    // ms: File > Open of a small file over it (editor only)
    double openAgain = 0;    // ms: the large document opened again over the small one (editor only)
    double fileNew = 0;      // ms: File > New over it (editor only)
    double started = 0, loaded = 0, peak = 0, afterNew = 0;  // MB
    long length = 0;         // characters of the document, as the control counts them
    int sameText = -1;       // plain text only: 1 when the document saved as plain text is the file
    int width = 0, height = 0;  // of the rich edit control's window
    long lines = 0;             // of the document as the control laid it out
};

bool WriteResult(const std::string& path, const Result& r) {
    char line[512];
    std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %ld %d %d %d %ld\n", r.open, r.openSmall,
                  r.openAgain, r.fileNew, r.started, r.loaded, r.peak, r.afterNew, r.length, r.sameText, r.width,
                  r.height, r.lines);
    WriteText(path, line);
    return true;
}

bool ReadResult(const std::string& path, Result& r) {
    std::string text;
    try {
        text = ReadText(path);
    } catch (...) {
        return false;
    }
    return std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %ld %d %d %d %ld", &r.open, &r.openSmall,
                       &r.openAgain, &r.fileNew, &r.started, &r.loaded, &r.peak, &r.afterNew, &r.length, &r.sameText,
                       &r.width, &r.height, &r.lines) == 13;
}

bool IsRichText(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".rtf") == 0; }

// The plain program: a window with a rich edit control filling it, of the size of the editor's
// control, made and set as the editor makes its own (font, wrapping, no text limit), streaming the
// file in from the disk with ReadFile.
DWORD CALLBACK ReadFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    DWORD read = 0;
    const BOOL ok = ReadFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(wanted), &read, nullptr);
    *got = static_cast<LONG>(read);
    return ok ? 0 : 1;
}

LRESULT CALLBACK PlainFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        HWND edit = GetWindow(window, GW_CHILD);
        if (edit) MoveWindow(edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RunPlain(const std::string& document, const std::string& resultPath, int width, int height) {
    LoadLibraryA("riched20.dll");
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainFrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "KestrelBenchPlainFrame";
    RegisterClassA(&wc);
    RECT client{0, 0, width, height};
    AdjustWindowRect(&client, WS_OVERLAPPEDWINDOW, FALSE);
    HWND frame = CreateWindowExA(0, wc.lpszClassName, "Plain", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                 client.right - client.left, client.bottom - client.top, nullptr, nullptr, wc.hInstance,
                                 nullptr);
    GetClientRect(frame, &client);
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "RichEdit20A", "",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL |
                                    ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_DISABLENOSCROLL,
                                0, 0, client.right, client.bottom, frame, nullptr, wc.hInstance, nullptr);
    HDC screen = GetDC(nullptr);
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "Comic Sans MS", LF_FACESIZE);
    ReleaseDC(nullptr, screen);
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectA(&lf)), FALSE);
    SendMessageA(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SendMessageA(edit, EM_SETTARGETDEVICE, 0, 0);
    ShowWindow(frame, SW_SHOWNOACTIVATE);
    UpdateWindow(frame);
    PumpUntilIdle();

    Result r;
    r.started = MegaBytes(MemoryNow());
    std::optional<PeakWatch> watch(std::in_place);
    const auto start = Clock::now();
    HANDLE file = CreateFileA(document.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(file), 0, &ReadFromFile};
    SendMessageA(edit, EM_STREAMIN, IsRichText(document) ? SF_RTF : SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    CloseHandle(file);
    UpdateWindow(frame);
    PumpUntilIdle();
    r.open = Ms(start);
    r.loaded = MegaBytes(MemoryNow());
    r.peak = MegaBytes(watch->Peak());
    watch.reset();
    r.length = static_cast<long>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
    r.lines = static_cast<long>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    return WriteResult(resultPath, r) ? 0 : 1;
}

// The editor: its program started as the demo starts it (the about box kept away), the document
// opened as File > Open opens it once the file is chosen.
int RunEditor(const std::string& document, const std::string& small, const std::string& resultPath) {
    demo::Program program;
    demo::StartProgram(program);
    demo::TMainForm& form = *program.MainForm;
    form.timerAbout->SetEnabled(false);
    PumpUntilIdle();

    Result r;
    r.started = MegaBytes(MemoryNow());
    std::optional<PeakWatch> watch(std::in_place);
    auto start = Clock::now();
    form.OpenFile(document, false);
    PumpUntilIdle();
    r.open = Ms(start);
    r.loaded = MegaBytes(MemoryNow());
    r.peak = MegaBytes(watch->Peak());
    watch.reset();
    r.length = form.RichEdit1->TextLength();
    r.lines = static_cast<long>(SendMessageA(form.RichEdit1->Handle(), EM_GETLINECOUNT, 0, 0));
    RECT bounds{};
    GetWindowRect(form.RichEdit1->Handle(), &bounds);
    r.width = bounds.right - bounds.left;
    r.height = bounds.bottom - bounds.top;
    if (!IsRichText(document))
        r.sameText = form.RichEdit1->StreamOut(platform::TextFormat::PlainText) == ReadText(document) ? 1 : 0;

    start = Clock::now();
    form.OpenFile(small, false);
    PumpUntilIdle();
    r.openSmall = Ms(start);

    form.OpenFile(document, false);
    PumpUntilIdle();
    start = Clock::now();
    form.FileNew();
    PumpUntilIdle();
    r.fileNew = Ms(start);
    r.afterNew = MegaBytes(MemoryNow());

    start = Clock::now();
    form.OpenFile(document, false);
    PumpUntilIdle();
    r.openAgain = Ms(start);
    return WriteResult(resultPath, r) ? 0 : 1;
}

// ---- The parent ----

// Runs this program as a child in `folder` and reads its result; false when it failed.
bool RunChild(const std::string& args, const std::string& folder, const std::string& resultPath, Result& r) {
    DeleteFileA(resultPath.c_str());
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string command = "\"" + std::string(self) + "\" " + args;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process))
        return false;
    const bool ended = WaitForSingleObject(process.hProcess, 10 * 60 * 1000) == WAIT_OBJECT_0;
    DWORD code = 1;
    if (!ended) TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended && code == 0 && ReadResult(resultPath, r);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::vector<Result> plain, editor;
    std::vector<double> Of(const std::vector<Result>& results, double Result::*field) const {
        std::vector<double> values;
        for (const Result& r : results) values.push_back(r.*field);
        return values;
    }
    double Plain(double Result::*field) const { return Median(Of(plain, field)); }
    double Editor(double Result::*field) const { return Median(Of(editor, field)); }
};

int Main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) {
        if (argc == 7 && std::strcmp(argv[2], "plain") == 0)
            return RunPlain(argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6]));
        if (argc == 6 && std::strcmp(argv[2], "editor") == 0) return RunEditor(argv[3], argv[4], argv[5]);
        return 2;
    }
    bool quick = false;
    int rounds = 3;
    size_t megabytes = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
            rounds = 1;
            megabytes = 1;
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--megabytes") == 0 && i + 1 < argc) {
            megabytes = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
        } else {
            std::fprintf(stderr, "usage: document_bench [--quick] [--rounds N] [--megabytes N]\n");
            return 2;
        }
    }

    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "kestrel_document_bench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string small = folder + "\\small.txt";
    const std::string result = folder + "\\result.txt";
    WriteText(small, "A small file\r\n");
    const size_t bytes = megabytes * 1024 * 1024;
    const struct {
        const char* label;
        std::string path;
        std::string text;
    } documents[] = {{"plain text", folder + "\\large.txt", PlainDocument(bytes)},
                     {"rich text", folder + "\\large.rtf", RichDocument(bytes)}};

    std::printf("Opening a document of %zu MB: the editor (File > Open) against a plain rich edit control streaming "
                "the file in, %d round%s, each opening in a fresh process%s\n",
                megabytes, rounds, rounds == 1 ? "" : "s", quick ? " (quick)" : "");
    int status = 0;
    for (const auto& d : documents) {
        WriteText(d.path, d.text);
        // A first opening in the editor, not counted, warms the system's caches and gives the size
        // of the editor's control for the plain one.
        const std::string editorArgs = "--child editor \"" + d.path + "\" \"" + small + "\" \"" + result + "\"";
        Result first;
        if (!RunChild(editorArgs, folder, result, first)) {
            std::printf("FAILED: the editor's process did not finish the first opening of the %s document\n", d.label);
            return 1;
        }
        const std::string plainArgs = "--child plain \"" + d.path + "\" \"" + result + "\" " + std::to_string(first.width) +
                                      " " + std::to_string(first.height);
        Series series;
        for (int round = 0; round < rounds; ++round) {
            Result plain, editor;
            const bool plainFirst = round % 2 == 0;
            bool ok = true;
            if (plainFirst) ok = RunChild(plainArgs, folder, result, plain) && RunChild(editorArgs, folder, result, editor);
            else ok = RunChild(editorArgs, folder, result, editor) && RunChild(plainArgs, folder, result, plain);
            if (!ok) {
                std::printf("FAILED: a child process of the %s round %d did not finish\n", d.label, round + 1);
                return 1;
            }
            std::printf("  %-10s round %d: plain %7.1f ms, editor %7.1f ms (%.2fx); editor's Open of a small file "
                        "over it %6.1f ms, New %6.1f ms, Open again %7.1f ms; lines laid out: plain %ld, editor %ld\n",
                        d.label, round + 1, plain.open, editor.open, editor.open / plain.open, editor.openSmall,
                        editor.fileNew, editor.openAgain, plain.lines, editor.lines);
            if (editor.sameText == 0) {
                std::printf("FAILED: the %s document saved unchanged is not the file it was opened from\n", d.label);
                status = 1;
            }
            // The plain control may take a CR and LF split between two reads for two line ends,
            // so the lengths are held against each other for rich text only.
            if (IsRichText(d.path) && editor.length != plain.length) {
                std::printf("FAILED: the %s document is %ld characters in the editor, %ld in the plain control\n",
                            d.label, editor.length, plain.length);
                status = 1;
            }
            series.plain.push_back(plain);
            series.editor.push_back(editor);
        }
        const double open = series.Editor(&Result::open), plainOpen = series.Plain(&Result::open);
        std::printf("%s, %.1f MB (medians):\n", d.label, MegaBytes(d.text.size()));
        std::printf("  open: editor %.1f ms, plain control %.1f ms: %.2fx (goal at most 1.5x)\n", open, plainOpen,
                    open / plainOpen);
        std::printf("  replacing it: Open of a small file %.1f ms (%.2fx the opening), New %.1f ms (%.2fx), "
                    "opening it again over a small one %.1f ms (%.2fx) (goal at most 1x)\n",
                    series.Editor(&Result::openSmall), series.Editor(&Result::openSmall) / open,
                    series.Editor(&Result::fileNew), series.Editor(&Result::fileNew) / open,
                    series.Editor(&Result::openAgain), series.Editor(&Result::openAgain) / open);
        const double editorAdds = series.Editor(&Result::loaded) - series.Editor(&Result::started);
        const double plainAdds = series.Plain(&Result::loaded) - series.Plain(&Result::started);
        std::printf("  memory: editor %.1f MB after its start, %.1f MB with the document (+%.1f MB, peak %.1f MB), "
                    "%.1f MB after New; plain control %.1f MB, %.1f MB (+%.1f MB, peak %.1f MB): the editor's opening "
                    "holds %.2fx the plain control's\n",
                    series.Editor(&Result::started), series.Editor(&Result::loaded), editorAdds,
                    series.Editor(&Result::peak), series.Editor(&Result::afterNew), series.Plain(&Result::started),
                    series.Plain(&Result::loaded), plainAdds, series.Plain(&Result::peak),
                    plainAdds > 0 ? editorAdds / plainAdds : 0.0);
        DeleteFileA(d.path.c_str());
    }
    DeleteFileA(small.c_str());
    DeleteFileA(result.c_str());
    // What the editors left in the folder (the arrangement, the log) goes with it.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "document_bench: %s\n", e.what());
        return 1;
    }
}
