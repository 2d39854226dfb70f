#include "platform/drag_drop.h"

#include <vector>

#include "platform/drag_detect.h"
#include "platform/system_cursor.h"

namespace kestrel::platform {
namespace {

bool dragging = false;

// The drag cursor, drawn once: the arrow with a small box below its tip. Rows of the picture:
// 'X' black, 'O' white, anything else transparent.
HCURSOR MakeDragCursor() {
    static const char* const kRows[] = {
        "X",
        "XX",
        "XOX",
        "XOOX",
        "XOOOX",
        "XOOOOX",
        "XOOOOOX",
        "XOOOOOOX",
        "XOOOOOOOX",
        "XOOOOOOOOX",
        "XOOOOOXXXXX",
        "XOOXOOX",
        "XOX XOOX",
        "XX  XOOX",
        "X    XOOX",
        "     XOOX",
        "      XX",
        "",
        "     XXXXXXXXXX",
        "     XOOOOOOOOX",
        "     XOOOOOOOOX",
        "     XOOOOOOOOX",
        "     XOOOOOOOOX",
        "     XXXXXXXXXX",
    };
    const int w = GetSystemMetrics(SM_CXCURSOR), h = GetSystemMetrics(SM_CYCURSOR);
    const int stride = ((w + 15) / 16) * 2;  // bytes per row, word aligned
    std::vector<BYTE> andMask(static_cast<size_t>(stride) * h, 0xFF), xorMask(static_cast<size_t>(stride) * h, 0);
    const int rows = static_cast<int>(sizeof kRows / sizeof *kRows);
    for (int y = 0; y < rows && y < h; ++y) {
        for (int x = 0; kRows[y][x] && x < w; ++x) {
            const char c = kRows[y][x];
            if (c != 'X' && c != 'O') continue;
            const size_t at = static_cast<size_t>(y) * stride + x / 8;
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            andMask[at] &= static_cast<BYTE>(~bit);
            if (c == 'O') xorMask[at] |= bit;
        }
    }
    HCURSOR made = CreateCursor(GetModuleHandleW(nullptr), 0, 0, w, h, andMask.data(), xorMask.data());
    return made ? made : SystemCursor(IDC_ARROW);
}

// The control of ours under a screen point: the window there or its nearest parent of ours.
Control* TargetAt(POINT screen) {
    // Climbs from the innermost window, so a window that isn't a control of ours counts as part of
    // the nearest ancestor that is.
    for (HWND w = WindowFromPoint(screen); w; w = GetParent(w))
        if (Control* c = Control::FromHandle(w)) return c;
    return nullptr;
}

POINT ClientPoint(Control& control, POINT screen) {
    ScreenToClient(control.Handle(), &screen);
    return screen;
}

// The drag loop: one target at a time, its last answer, and the cursor that goes with it.
class DragLoop {
public:
    explicit DragLoop(Control& source) : source_(source) {}

    DragResult Run() {
        HWND window = source_.Handle();
        SetCapture(window);
        POINT p;
        GetCursorPos(&p);
        Move(p);
        for (;;) {
            MSG msg;
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (GetCapture() != window) return Cancel();
                WaitMessage();
                continue;
            }
            switch (msg.message) {
                case WM_QUIT:
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    return Cancel();
                case WM_MOUSEMOVE:
                    Move(ScreenPoint(msg));
                    continue;
                case WM_LBUTTONUP:
                    return Release(ScreenPoint(msg));
                case WM_RBUTTONDOWN:
                case WM_MBUTTONDOWN:
                case WM_NCRBUTTONDOWN:
                    return Cancel();
                case WM_KEYDOWN:
                case WM_SYSKEYDOWN:
                    if (msg.wParam == VK_ESCAPE) return Cancel();
                    continue;  // no other key reaches anything during the drag
                case WM_KEYUP:
                case WM_SYSKEYUP:
                case WM_CHAR:
                case WM_SYSCHAR:
                case WM_LBUTTONDOWN:
                case WM_LBUTTONDBLCLK:
                case WM_RBUTTONUP:
                case WM_MBUTTONUP:
                    continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            if (GetCapture() != window) return Cancel();
        }
    }

private:
    // Where the pointer was when the message was made, on the screen.
    static POINT ScreenPoint(const MSG& msg) { return msg.pt; }

    void Move(POINT screen) {
        // With no control before and none now, the pointers are equal and Ask returns early with a
        // refusal, which shows the no-drop cursor.
        Control* target = TargetAt(screen);
        if (target != target_) {
            Leave();
            target_ = target;
            Ask(DragState::Enter, screen);
        } else {
            Ask(DragState::Move, screen);
        }
        SetCursor(accept_ ? DragCursor() : NoDropCursor());
    }

    void Ask(DragState state, POINT screen) {
        // Each question starts from no, so a handler that doesn't touch accept refuses, and an
        // earlier yes never carries over.
        accept_ = false;
        if (!target_ || !target_->OnDragOver) return;
        const POINT c = ClientPoint(*target_, screen);
        target_->OnDragOver(source_, c.x, c.y, state, accept_);
    }

    void Leave() {
        // Leave reports the pointer's present position, not that of the message being handled, and
        // its answer is thrown away.
        if (target_ && target_->OnDragOver) {
            POINT p;
            GetCursorPos(&p);
            const POINT c = ClientPoint(*target_, p);
            bool ignored = false;
            target_->OnDragOver(source_, c.x, c.y, DragState::Leave, ignored);
        }
        target_ = nullptr;
        accept_ = false;
    }

    DragResult Release(POINT screen) {
        // The capture is given up before any handler runs, so a drop handler is free to take it or
        // open a window.
        End();
        // A release away from the last move's target asks the target there first.
        if (TargetAt(screen) != target_) Move(screen);
        // Leave clears target_ and accept_, so both are read beforehand; the target thus gets its
        // Leave before OnDragDrop. A target that says yes but has no OnDragDrop counts as
        // NotDropped.
        Control* target = target_;
        const bool accepted = accept_ && target && target->OnDragDrop;
        Leave();
        if (!accepted) return DragResult::NotDropped;
        const POINT c = ClientPoint(*target, screen);
        target->OnDragDrop(source_, c.x, c.y);
        return DragResult::Dropped;
    }

    DragResult Cancel() {
        End();
        Leave();
        return DragResult::Cancelled;
    }

    void End() {
        if (GetCapture() == source_.Handle()) ReleaseCapture();
        SetCursor(SystemCursor(IDC_ARROW));
    }

    Control& source_;
    Control* target_ = nullptr;
    bool accept_ = false;
};

}  // namespace

HCURSOR DragCursor() {
    // Made on the first call and kept for the rest of the program, so callers must not destroy it.
    static const HCURSOR cursor = MakeDragCursor();
    return cursor;
}

HCURSOR NoDropCursor() { return SystemCursor(IDC_NO); }

bool Dragging() { return dragging; }

DragResult BeginDrag(Control& source, bool immediate) {
    if (dragging) return DragResult::NotStarted;
    if (!immediate) {
        POINT p;
        GetCursorPos(&p);
        if (!DetectDrag(source.Handle(), p)) return DragResult::NotStarted;
    }
    dragging = true;
    // The destructor clears the flag even when a drag handler throws out of Run.
    struct Reset {
        ~Reset() { dragging = false; }
    } reset;
    return DragLoop(source).Run();
}

}  // namespace kestrel::platform
