/*
 * Drives a rich edit window by messages: the methods pack their arguments into a message or a
 * format structure, and Send delivers it to Handle(). Text, selection and formatting live in the
 * window and are asked for anew each time. The read-only and wrapping settings are kept in fields
 * as well, so that CreateHandle can apply them to a new window. News comes back through
 * OnCommandNotify and OnNotify, which call the handlers that are set. Sizes and indents are points
 * outside and twips inside.
 */
#include "platform/rich_edit.h"

#include <richedit.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/api_error.h"
#include "platform/wide_buffer.h"
#include "platform/wide_text.h"
#include "platform/handles.h"

namespace kestrel::platform {
namespace {

const char kRichEditClass[] = "RichEdit20W";  // riched20.dll, wide
const LONG kTwipsPerPoint = 20;

// Points in twips, held inside the LONG range (the control decides what it accepts).
LONG Twips(int points) {
    // Multiplied as long long, so the product cannot overflow: 12 points give 240, while
    // 200,000,000 would give 4,000,000,000 and is held at LONG_MAX.
    const long long twips = static_cast<long long>(points) * kTwipsPerPoint;
    if (twips > LONG_MAX) return LONG_MAX;
    if (twips < LONG_MIN) return LONG_MIN;
    return static_cast<LONG>(twips);
}

// The library stays loaded for the rest of the program once a rich edit was made.
void LoadRichEditLibrary() {
    // Loading the library registers the window class, so CreateHandle calls this first. After a
    // failed load the handle is still empty and the next call tries again.
    static ModuleHandle library;
    if (library) return;
    library.reset(LoadLibraryW(L"riched20.dll"));
    if (!library) throw LastApiFailure("LoadLibrary", "riched20.dll");
}

}  // namespace

RichEdit::RichEdit(Component* owner, Control* parent) : Control(owner, parent) {}

void RichEdit::CreateHandle() {
    LoadRichEditLibrary();
    DWORD style = WS_TABSTOP | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN |
                  ES_AUTOVSCROLL | ES_NOHIDESEL | ES_DISABLENOSCROLL;
    if (readOnly_) style |= ES_READONLY;
    CreateNativeWindow(kRichEditClass, style, WS_EX_CLIENTEDGE);
    // The control's default limit is 32K characters, too small for a document.
    Send(EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // Without these flags the control sends none of the notifications handled below: ENM_CHANGE
    // gives EN_CHANGE, ENM_SELCHANGE gives EN_SELCHANGE, and the key and mouse flags give
    // EN_MSGFILTER.
    Send(EM_SETEVENTMASK, 0, ENM_SELCHANGE | ENM_MOUSEEVENTS | ENM_KEYEVENTS | ENM_CHANGE);
    // With a horizontal scroll bar the control starts without wrapping.
    Send(EM_SETTARGETDEVICE, 0, wordWrap_ ? 0 : 1);
}

LRESULT RichEdit::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(Handle(), message, wParam, lParam);
}

void RichEdit::Resized() {
    if (OnResize) OnResize();
}

void RichEdit::OnCommandNotify(WORD code) {
    if (code == EN_CHANGE && OnChange) OnChange();
}

LRESULT RichEdit::OnNotify(NMHDR* header) {
    switch (header->code) {
        case EN_SELCHANGE:
            if (OnSelectionChange) OnSelectionChange();
            return 0;
        case EN_MSGFILTER: {
            // NMHDR is the first member of MSGFILTER, so the cast holds for this code. F10 comes
            // as WM_SYSKEYDOWN even without Alt, which is why Alt is ruled out by its own test.
            const auto* filter = reinterpret_cast<const MSGFILTER*>(header);
            // The keys that ask for a context menu: the context-menu key as it comes up, Shift+F10
            // as it goes down (where the system would turn them into WM_CONTEXTMENU).
            const bool contextKey = (filter->msg == WM_KEYUP && filter->wParam == VK_APPS) ||
                                    (filter->msg == WM_SYSKEYDOWN && filter->wParam == VK_F10 &&
                                     GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_MENU) >= 0);
            if (contextKey && OnContextKey) {
                OnContextKey();
                return 1;  // the control ignores the key
            }
            MouseButton button;
            const bool release =
                filter->msg == WM_LBUTTONUP || filter->msg == WM_RBUTTONUP || filter->msg == WM_MBUTTONUP;
            if (release && ButtonOfMessage(filter->msg, button) && OnMouseUp)
                OnMouseUp(button, MouseX(filter->lParam), MouseY(filter->lParam));
            return 0;  // the control goes on with the message
        }
    }
    return 0;
}

bool RichEdit::Modified() { return Send(EM_GETMODIFY) != 0; }

void RichEdit::SetModified(bool modified) { Send(EM_SETMODIFY, modified ? TRUE : FALSE); }

int RichEdit::SelStart() {
    CHARRANGE range{};
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range.cpMin;
}

int RichEdit::SelLength() {
    CHARRANGE range{};
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range.cpMax - range.cpMin;
}

void RichEdit::SetSelStart(int position) {
    CHARRANGE range{position, position};
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void RichEdit::SetSelLength(int length) {
    // Counts from the present start, so the start goes first: SetSelStart(10) then SetSelLength(5)
    // selects 10 to 15, while the other order ends with an empty selection at 10.
    const LONG start = SelStart();
    CHARRANGE range{start, start + length};
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void RichEdit::SelectAll() { Send(EM_SETSEL, 0, -1); }

std::string RichEdit::SelText() {
    const int length = SelLength();
    // EM_GETSELTEXT takes no buffer size, so the buffer must have room for the whole selection and
    // the terminator before the call.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT got = Send(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    return Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(std::clamp<LRESULT>(got, 0, length))));
}

std::string RichEdit::Text() {
    // WM_GETTEXTLENGTH may answer more than is copied, so the count WM_GETTEXT returns decides
    // what is kept. Paragraph ends are two characters here but one in selection positions: in
    // "ab", a paragraph end and "c", the c is at 4 in the text and at 3 for SetSelStart.
    const LRESULT length = Send(WM_GETTEXTLENGTH);
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT got = Send(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(std::clamp<LRESULT>(got, 0, length))));
}

int RichEdit::TextLength() { return static_cast<int>(Send(WM_GETTEXTLENGTH)); }

void RichEdit::SetText(const std::string& text) { StreamIn(text, TextFormat::PlainText); }

void RichEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (HandleAllocated()) Send(EM_SETREADONLY, readOnly ? TRUE : FALSE);
}

void RichEdit::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
    // The last argument is a line width: 0 wraps at the window, 1 turns wrapping off.
    if (HandleAllocated()) Send(EM_SETTARGETDEVICE, 0, wrap ? 0 : 1);
}

TextAttributes RichEdit::SelAttributes() {
    CHARFORMATW format{};
    format.cbSize = sizeof format;
    // On return dwMask keeps just the attributes that are the same over the whole selection. With
    // bold on half of it Bold is false, and Name or Size stays as TextAttributes starts it when
    // faces or sizes differ.
    Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    TextAttributes a;
    if (format.dwMask & CFM_FACE) a.Name = FromWide(format.szFaceName);
    // Whole points only: 210 twips, which is 10.5 points, reads as 10.
    if (format.dwMask & CFM_SIZE) a.Size = format.yHeight / kTwipsPerPoint;
    a.Bold = (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
    a.Italic = (format.dwMask & CFM_ITALIC) && (format.dwEffects & CFE_ITALIC);
    a.Underline = (format.dwMask & CFM_UNDERLINE) && (format.dwEffects & CFE_UNDERLINE);
    return a;
}

void RichEdit::SetCharFormat(DWORD mask, DWORD effects, const std::string& face, LONG twips) {
    CHARFORMATW format{};
    format.cbSize = sizeof format;
    // The control reads just the members named in the mask, so callers pass 0 or an empty name for
    // the rest. A style in the mask without its effect bit is switched off.
    format.dwMask = mask;
    format.dwEffects = effects;
    format.yHeight = twips;
    CopyToWide(face, format.szFaceName);  // the first 31 units
    Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void RichEdit::SetSelAttributes(const TextAttributes& a) {
    // The styles are always in the mask, so false clears them across the selection; a negative
    // size is left out like 0.
    DWORD mask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    if (!a.Name.empty()) mask |= CFM_FACE;
    if (a.Size > 0) mask |= CFM_SIZE;
    const DWORD effects = (a.Bold ? CFE_BOLD : 0) | (a.Italic ? CFE_ITALIC : 0) | (a.Underline ? CFE_UNDERLINE : 0);
    SetCharFormat(mask, effects, a.Name, Twips(a.Size));
}

void RichEdit::SetSelFontName(const std::string& name) { SetCharFormat(CFM_FACE, 0, name, 0); }

void RichEdit::SetSelFontSize(int points) { SetCharFormat(CFM_SIZE, 0, std::string(), Twips(points)); }

void RichEdit::SetSelBold(bool on) { SetCharFormat(CFM_BOLD, on ? CFE_BOLD : 0, std::string(), 0); }

void RichEdit::SetSelItalic(bool on) { SetCharFormat(CFM_ITALIC, on ? CFE_ITALIC : 0, std::string(), 0); }

void RichEdit::SetSelUnderline(bool on) { SetCharFormat(CFM_UNDERLINE, on ? CFE_UNDERLINE : 0, std::string(), 0); }

ParagraphAttributes RichEdit::Paragraph() {
    PARAFORMAT format{};
    format.cbSize = sizeof format;
    Send(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
    ParagraphAttributes p;
    p.Alignment = format.wAlignment == PFA_RIGHT    ? ParagraphAlignment::Right
                  : format.wAlignment == PFA_CENTER ? ParagraphAlignment::Center
                                                    : ParagraphAlignment::Left;
    p.FirstIndent = format.dxStartIndent / kTwipsPerPoint;
    // dxOffset counts from the first line's indent, not from the margin: FirstIndent 10 and
    // LeftIndent 20 put the later lines at 30 points.
    p.LeftIndent = format.dxOffset / kTwipsPerPoint;
    p.RightIndent = format.dxRightIndent / kTwipsPerPoint;
    return p;
}

void RichEdit::SetParaFormat(DWORD mask, WORD alignment, LONG startIndent, LONG offset, LONG rightIndent) {
    PARAFORMAT format{};
    format.cbSize = sizeof format;
    // As in SetCharFormat, members outside the mask are ignored, so each setter changes one
    // attribute and leaves the others.
    format.dwMask = mask;
    format.wAlignment = alignment;
    format.dxStartIndent = startIndent;
    format.dxOffset = offset;
    format.dxRightIndent = rightIndent;
    Send(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

void RichEdit::SetAlignment(ParagraphAlignment alignment) {
    const WORD value = alignment == ParagraphAlignment::Right    ? PFA_RIGHT
                       : alignment == ParagraphAlignment::Center ? PFA_CENTER
                                                                 : PFA_LEFT;
    SetParaFormat(PFM_ALIGNMENT, value, 0, 0, 0);
}

void RichEdit::SetFirstIndent(int points) { SetParaFormat(PFM_STARTINDENT, 0, Twips(points), 0, 0); }

void RichEdit::SetLeftIndent(int points) { SetParaFormat(PFM_OFFSET, 0, 0, Twips(points), 0); }

void RichEdit::SetRightIndent(int points) { SetParaFormat(PFM_RIGHTINDENT, 0, 0, 0, Twips(points)); }

// Without a window there is nothing to undo.
bool RichEdit::CanUndo() { return HandleAllocated() && Send(EM_CANUNDO) != 0; }

void RichEdit::Undo() {
    if (HandleAllocated()) Send(EM_UNDO);
}

void RichEdit::CutToClipboard() { Send(WM_CUT); }

void RichEdit::CopyToClipboard() { Send(WM_COPY); }

void RichEdit::PasteFromClipboard() { Send(WM_PASTE); }

RECT RichEdit::FormatRect() {
    RECT r{};
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r;
}

// EM_SETRECT lays the text out again and redraws it at once.
void RichEdit::SetFormatRect(const RECT& rect) { Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rect)); }

}  // namespace kestrel::platform
