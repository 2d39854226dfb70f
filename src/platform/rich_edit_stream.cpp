// Reading and writing the rich edit's document: EM_STREAMIN / EM_STREAMOUT over memory, and the
// files the document is loaded from and saved to.
#include <richedit.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "model/file_io.h"
#include "model/text/text_file.h"
#include "platform/api_error.h"
#include "platform/handles.h"
#include "platform/rich_edit.h"
#include "platform/wide_text.h"

namespace kestrel::platform {
namespace {

// Above this many characters the control is replaced by a new, empty one before a document is
// read in: the control empties itself piece by piece, in a time that grows much faster than the
// text (a second for 128 KiB, minutes for megabytes), while a new control costs milliseconds.
const LRESULT kCheapEmptyingLimit = 16 * 1024;

// Plain text longer than this is read in pieces of about kPieceSize, each laid out before the
// next is read: the control lays a document out only once it has read all of it (most of the
// time of a long load), so the progress of one stream would stand still for most of it.
const size_t kPiecewiseSize = 1024 * 1024;
const size_t kPieceSize = 256 * 1024;
// The control's own undo limit, put back after the pieces went in without undo steps.
const WPARAM kUndoLimit = 100;

struct ReadCookie {
    const std::string* data;
    size_t position;
    size_t end;  // of the piece being read
    bool plainText;
    // Told how far the reading has got, when the data is read in one stream; none when nobody
    // listens (or the listener failed).
    const std::function<void(const RichEdit::LoadProgress&)>* progress;
    size_t reported;  // the position last told
};

// Called by the control inside EM_STREAMIN; copies the next chunk. Cannot fail. The control
// reads plain text chunk by chunk and takes a CR at a chunk's end and the LF that begins the
// next as two line ends: a chunk of plain text never ends in a CR while more text follows.
DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    auto* in = reinterpret_cast<ReadCookie*>(cookie);
    const char* from = in->data->data() + in->position;
    size_t n = std::min(static_cast<size_t>(std::max<LONG>(wanted, 0)), in->end - in->position);
    if (in->plainText && in->position + n < in->data->size()) {
        // UTF-16 units: whole ones, and no CR last.
        size_t kept = n & ~size_t{1};
        while (kept > 1 && from[kept - 2] == '\r' && from[kept - 1] == '\0') kept -= 2;
        if (kept > 0) n = kept;  // a chunk of nothing but CRs goes whole
    }
    std::memcpy(buffer, from, n);
    in->position += n;
    *got = static_cast<LONG>(n);
    // Told of each hundredth, and once that all is read (the rich text reader may stop at its
    // final brace without asking for more). No exception may leave the callback: a listener
    // that fails is not told again.
    const size_t total = in->data->size();
    const bool all = in->position == total;
    if (in->progress && *in->progress && in->reported != total && (all || (in->position - in->reported) * 100 >= total)) {
        try {
            (*in->progress)(RichEdit::LoadProgress{in->position, total, all});
        } catch (...) {
            in->progress = nullptr;
        }
        in->reported = in->position;
    }
    return 0;
}

// Reads the cookie's piece into the control's document: the whole document, or at the selection
// with SFF_SELECTION in `flags`.
void StreamInto(HWND window, ReadCookie& cookie, WPARAM flags) {
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&cookie), 0, &ReadChunk};
    SendMessageW(window, EM_STREAMIN, flags, reinterpret_cast<LPARAM>(&stream));
    if (stream.dwError != 0) throw ApiFailure("EM_STREAMIN", stream.dwError);
}

// The end of the piece of plain text that begins at `from`: after the first line end at least
// kPieceSize on, or the end of the data. Never inside a line: neither between the CR and the LF
// of a pair nor inside a character of a double-byte code page (whose bytes are never CR or LF).
size_t PieceEnd(const std::string& data, size_t from) {
    for (size_t at = std::min(data.size(), from + kPieceSize); at < data.size(); ++at) {
        const char last = data[at - 1];
        if (last == '\n' || (last == '\r' && data[at] != '\n')) return at;
    }
    return data.size();
}

// Called by the control inside EM_STREAMOUT; no exception may leave it, a failure ends the stream.
DWORD CALLBACK WriteChunk(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* written) {
    try {
        reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                       static_cast<size_t>(std::max<LONG>(size, 0)));
        *written = size;
        return 0;
    } catch (...) {
        *written = 0;
        // A result other than 0 stops the control and ends up in dwError, which StreamOut turns
        // into an exception.
        return 1;
    }
}

// Auto as what the data looks like: rich text when it begins like rich text.
TextFormat Resolved(TextFormat format, const std::string& data) {
    if (format != TextFormat::Auto) return format;
    return data.compare(0, 5, "{\\rtf") == 0 ? TextFormat::RichText : TextFormat::PlainText;
}

// The line ends a plain-text file uses throughout: CR LF (also for a file with none or with
// mixed ones), LF alone or CR alone. The control keeps every line end as CR LF.
RichEdit::LineEnds LineEndsOf(const std::string& text) {
    size_t pairs = 0, feeds = 0, returns = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++pairs;
            ++i;
        } else if (text[i] == '\n') {
            ++feeds;
        } else if (text[i] == '\r') {
            ++returns;
        }
    }
    if (pairs == 0 && returns == 0 && feeds > 0) return RichEdit::LineEnds::LF;
    if (pairs == 0 && feeds == 0 && returns > 0) return RichEdit::LineEnds::CR;
    return RichEdit::LineEnds::CRLF;
}

// The control's CR LF line ends as `ends`.
std::string WithLineEnds(const std::string& text, RichEdit::LineEnds ends) {
    if (ends == RichEdit::LineEnds::CRLF) return text;
    const char end = ends == RichEdit::LineEnds::LF ? '\n' : '\r';
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += end;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Plain text goes in and out of the wide control in UTF-16 (little-endian bytes), which holds any
// character; the document's UTF-8 is converted on the way.
constexpr WPARAM kPlainTextFlags = SF_TEXT | SF_UNICODE;

std::string Utf16Bytes(std::string_view utf8) {
    const std::wstring wide = Widen(utf8);
    return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

std::string Utf8OfUtf16Bytes(const std::string& bytes) {
    return Narrow(std::wstring_view(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)));
}

WPARAM StreamFlags(TextFormat format) { return format == TextFormat::PlainText ? kPlainTextFlags : SF_RTF; }

// The system code page's conversions, for plain-text files written in it.
std::string FromCodePage(std::string_view bytes) {
    if (bytes.empty()) return std::string();
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return Narrow(wide);
}

std::optional<std::string> ToCodePage(std::string_view utf8) {
    const std::wstring wide = Widen(utf8);
    if (wide.empty()) return std::string();
    BOOL lost = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr,
                                      0, nullptr, &lost);
    if (n <= 0 || lost) return std::nullopt;
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(), n,
                        nullptr, &lost);
    if (lost) return std::nullopt;
    return bytes;
}

std::runtime_error FileError(const std::string& path, const std::string& function) {
    return std::runtime_error("Cannot access file \"" + path + "\": " + LastApiFailure(function).what());
}

std::string ReadWholeFile(const std::string& path) {
    FileHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw FileError(path, "CreateFile");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) throw FileError(path, "GetFileSizeEx");
    if (size.QuadPart > 0x7FFFFFFF) throw std::runtime_error("File \"" + path + "\" is too large to load");
    std::string data(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!data.empty() && (!ReadFile(file.get(), &data[0], static_cast<DWORD>(data.size()), &got, nullptr) ||
                          got != data.size()))
        throw FileError(path, "ReadFile");
    return data;
}

}  // namespace

void RichEdit::StreamIn(const std::string& data, TextFormat format) {
    format = Resolved(format, data);
    lineEnds_ = LineEnds::CRLF;
    encoding_ = text::TextFileEncoding::Utf8;
    if (HandleAllocated() && Send(WM_GETTEXTLENGTH) > kCheapEmptyingLimit) {
        RecreateHandle();
        // The new window lays its text out in its whole client area, as after a resize.
        Resized();
    }
    if (format == TextFormat::PlainText && data.size() > kPiecewiseSize) {
        StreamInPieces(data);
    } else if (format == TextFormat::PlainText) {
        const std::string units = Utf16Bytes(data);
        ReadCookie cookie{&units, 0, units.size(), true, &OnLoadProgress, 0};
        StreamInto(Handle(), cookie, StreamFlags(format));
    } else {
        ReadCookie cookie{&data, 0, data.size(), false, &OnLoadProgress, 0};
        StreamInto(Handle(), cookie, StreamFlags(format));
    }
    SetModified(false);
}

void RichEdit::StreamInPieces(const std::string& data) {
    // While the pieces go in, the control keeps no undo steps (each piece would be one, holding
    // its text), neither paints nor scrolls, and sends no notifications; afterwards the caret
    // is at the start, as after one stream, which tells the owner of the new selection.
    const LRESULT mask = Send(EM_GETEVENTMASK);
    Send(EM_SETEVENTMASK, 0, 0);
    Send(WM_SETREDRAW, FALSE);
    Send(EM_SETUNDOLIMIT, 0);
    const auto restore = [&] {
        Send(EM_SETUNDOLIMIT, kUndoLimit);
        Send(WM_SETREDRAW, TRUE);
        InvalidateRect(Handle(), nullptr, TRUE);
        Send(EM_SETEVENTMASK, 0, mask);
    };
    bool telling = static_cast<bool>(OnLoadProgress);
    try {
        for (size_t from = 0; from < data.size();) {
            const size_t to = PieceEnd(data, from);
            if (from > 0) {
                CHARRANGE end{LONG_MAX, LONG_MAX};  // the control takes positions past the end as the end
                Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
            }
            const std::string units = Utf16Bytes(std::string_view(data).substr(from, to - from));
            ReadCookie cookie{&units, 0, units.size(), true, nullptr, 0};
            StreamInto(Handle(), cookie, kPlainTextFlags | (from > 0 ? SFF_SELECTION : 0));
            from = to;
            // As inside the control's reading: a listener that fails is not told again.
            try {
                if (telling) OnLoadProgress(LoadProgress{to, data.size(), false});
            } catch (...) {
                telling = false;
            }
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // One stream tells of the change, then of the selection.
    if (mask & ENM_CHANGE)
        SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), EN_CHANGE),
                     reinterpret_cast<LPARAM>(Handle()));
    SetSelStart(0);
    Send(EM_SCROLLCARET);
}

std::string RichEdit::StreamOut(TextFormat format) {
    std::string data;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&data), 0, &WriteChunk};
    Send(EM_STREAMOUT, StreamFlags(format), reinterpret_cast<LPARAM>(&stream));
    if (stream.dwError != 0) throw ApiFailure("EM_STREAMOUT", stream.dwError);
    return format == TextFormat::PlainText ? Utf8OfUtf16Bytes(data) : data;
}

void RichEdit::LoadFromFile(const std::string& path, TextFormat format) {
    std::string data = ReadWholeFile(path);
    format = Resolved(format, data);
    text::TextFileEncoding encoding = text::TextFileEncoding::Utf8;
    if (format == TextFormat::PlainText) {
        encoding = text::DetectTextFileEncoding(data);
        data = text::DecodeTextFile(data, encoding, &FromCodePage);
    }
    try {
        StreamIn(data, format);
    } catch (const std::exception& e) {
        throw std::runtime_error("Cannot load \"" + path + "\": " + e.what());
    }
    if (format == TextFormat::PlainText) {
        lineEnds_ = LineEndsOf(data);
        encoding_ = encoding;
    }
}

void RichEdit::SaveToFile(const std::string& path, TextFormat format) {
    std::string data;
    try {
        data = StreamOut(format);
        if (format == TextFormat::PlainText) data = WithLineEnds(data, lineEnds_);
    } catch (const std::exception& e) {
        throw std::runtime_error("Cannot save \"" + path + "\": " + e.what());
    }
    if (format == TextFormat::PlainText) {
        std::optional<std::string> bytes = text::EncodeTextFile(data, encoding_, &ToCodePage);
        if (!bytes)
            throw EncodingRefused("Cannot save \"" + path + "\" in " + text::EncodingName(encoding_) +
                                  ": the document holds characters it cannot hold.");
        data = std::move(*bytes);
    }
    // Into the file itself, which stays the user's file with everything it carries (a new file
    // would lose its permissions and links); a write that fails puts the previous version back.
    RewriteFile(path, std::vector<uint8_t>(data.begin(), data.end()));
    SetModified(false);
}

}  // namespace kestrel::platform
