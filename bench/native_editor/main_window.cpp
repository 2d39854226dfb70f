/*
 * Creates the main window and ties it to its MainWindow object, whose address travels through
 * CreateWindowExA and is kept in the window's user data. WindowProc looks it up there and passes
 * messages on to OnMessage. The children are made while WM_CREATE is handled, so they exist before
 * Create shows the window. Layout then runs on each size change and whenever the rebar changes
 * height. The object has to outlive the window, which holds a plain pointer to it.
 */
#include "main_window.h"

#include <commctrl.h>
#include <richedit.h>

#include "editor_ids.h"

namespace plain_editor {

namespace {
const char kClassName[] = "PlainEditorWindow";
const char kCaption[] = "Untitled - Plain Editor";
const char kFontFace[] = "Comic Sans MS";
const int kFontPoints = 8;

Font MakeFont(const char* face, int points) {
    ScreenDC screen;
    LOGFONTA lf{};
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch 8 points give MulDiv(8, 96, 72) = 11, so lfHeight is -11.
    lf.lfHeight = -MulDiv(points, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    return Font(CreateFontIndirectA(&lf));
}

int HeightOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}
}  // namespace

// Loading riched20.dll registers the RichEdit20A class that OnCreate uses.
MainWindow::MainWindow() : richEdit_(LoadLibraryA("riched20.dll")), font_(MakeFont(kFontFace, kFontPoints)) {}

// Succeeds at most once per process: the class stays registered, and registering the same name
// again fails.
bool MainWindow::Create(int show) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    // A system colour is passed as a class brush by its index plus 1, so that index 0 is not taken
    // for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExA(&wc)) return false;

    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Centred in the work area, which leaves out the taskbar: on one 1920 wide starting at 0, left
    // is (1920 - 457) / 2 = 731.
    const int left = work.left + (work.right - work.left - kWidth) / 2;
    const int top = work.top + (work.bottom - work.top - kHeight) / 2;
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAIN_MENU));  // the window owns it
    CreateWindowExA(0, kClassName, kCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left, top, kWidth, kHeight,
                    nullptr, menu, instance, this);
    // WindowProc sets window_ during the call above and clears it when the window goes, so it
    // tells whether the window stands.
    if (!window_) return false;
    ShowWindow(window_, show);
    UpdateWindow(window_);
    return true;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Some messages arrive before WM_NCCREATE has stored the pointer, and they get the default
    // handling.
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    // The last message a window gets. Clearing window_ makes Handle() null, which keeps the
    // message loop from translating accelerators for a window that is gone.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: OnCreate(); return 0;
        case WM_SIZE: Layout(); return 0;
        case WM_SETFOCUS:
            if (edit_) SetFocus(edit_);
            return 0;
        case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
        case WM_NOTIFY:
            // Sent when bands wrap or are moved to another row; the edit has to give up or take
            // over the space.
            if (reinterpret_cast<NMHDR*>(lParam)->code == RBN_HEIGHTCHANGE) Layout();
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(window_, message, wParam, lParam);
    }
}

void MainWindow::OnCreate() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    bars_ = std::make_unique<CommandBars>(window_, font_.get());
    edit_ = CreateWindowExA(WS_EX_CLIENTEDGE, "RichEdit20A", "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL |
                                ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_DISABLENOSCROLL,
                            0, 0, 0, 0, window_, nullptr, instance, nullptr);
    SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    status_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP, 0, 0,
                              0, 0, window_, nullptr, instance, nullptr);
    SendMessageA(status_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    SendMessageA(status_, SB_SIMPLE, TRUE, 0);
    ShowTextFormat();
    Layout();
}

void MainWindow::OnCommand(int id) {
    // A baseline for start-up and close: of its commands only Exit does anything.
    if (id == IDM_EXIT) SendMessageA(window_, WM_CLOSE, 0, 0);
}

void MainWindow::Layout() {
    // Notifications can arrive while OnCreate is still at work, for instance when the rebar grows
    // as bands are added and bars_ is not yet assigned.
    if (!bars_ || !edit_ || !status_) return;
    HWND rebar = bars_->Rebar();
    // Both bars place themselves along their edge on WM_SIZE whatever its arguments, so their
    // heights are read only afterwards. With a client height of 280, a rebar of 60 and a status
    // bar of 20, the edit starts at 60 and is 200 high.
    SendMessageA(rebar, WM_SIZE, 0, 0);
    SendMessageA(status_, WM_SIZE, 0, 0);
    RECT client{};
    GetClientRect(window_, &client);
    const int top = HeightOf(rebar);
    const int bottom = client.bottom - HeightOf(status_);
    MoveWindow(edit_, 0, top, client.right, bottom > top ? bottom - top : 0, TRUE);
}

void MainWindow::ShowTextFormat() {
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE | CFM_SIZE;
    SendMessageA(edit_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    // yHeight is in twentieths of a point: 160 is shown as 8.
    bars_->ShowTextFormat(format.szFaceName, static_cast<int>(format.yHeight / 20));
}

}  // namespace plain_editor
