// Reading and writing the rich edit's document: EM_STREAMIN / EM_STREAMOUT over memory, and the
// files the document is loaded from and saved to.
#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "model/file_io.h"
#include "platform/api_error.h"
#include "platform/handles.h"
#include "platform/rich_edit.h"

namespace kestrel::platform {
namespace {

// Above this many characters the control is replaced by a new, empty one before a document is
// read in: the control empties itself piece by piece, in a time that grows much faster than the
// text (a second for 128 KiB, minutes for megabytes), while a new control costs milliseconds.
const LRESULT kCheapEmptyingLimit = 16 * 1024;

struct ReadCookie {
    const std::string* data;
    size_t position;
    bool plainText;
};

// Called by the control inside EM_STREAMIN; copies the next chunk. Cannot fail. The control
// reads plain text chunk by chunk and takes a CR at a chunk's end and the LF that begins the
// next as two line ends: a chunk of plain text never ends in a CR while more text follows.
DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    auto* in = reinterpret_cast<ReadCookie*>(cookie);
    const char* from = in->data->data() + in->position;
    size_t n = std::min(static_cast<size_t>(std::max<LONG>(wanted, 0)), in->data->size() - in->position);
    if (in->plainText && in->position + n < in->data->size()) {
        size_t kept = n;
        while (kept > 0 && from[kept - 1] == '\r') --kept;
        if (kept > 0) n = kept;  // a chunk of nothing but CRs goes whole
    }
    std::memcpy(buffer, from, n);
    in->position += n;
    *got = static_cast<LONG>(n);
    return 0;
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

WPARAM StreamFlags(TextFormat format) { return format == TextFormat::PlainText ? SF_TEXT : SF_RTF; }

std::runtime_error FileError(const std::string& path, const std::string& function) {
    return std::runtime_error("Cannot access file \"" + path + "\": " + LastApiFailure(function).what());
}

std::string ReadWholeFile(const std::string& path) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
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
    if (HandleAllocated() && Send(WM_GETTEXTLENGTH) > kCheapEmptyingLimit) {
        RecreateHandle();
        // The new window lays its text out in its whole client area, as after a resize.
        Resized();
    }
    ReadCookie cookie{&data, 0, format == TextFormat::PlainText};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&cookie), 0, &ReadChunk};
    Send(EM_STREAMIN, StreamFlags(format), reinterpret_cast<LPARAM>(&stream));
    if (stream.dwError != 0) throw ApiFailure("EM_STREAMIN", stream.dwError);
    SetModified(false);
}

std::string RichEdit::StreamOut(TextFormat format) {
    std::string data;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&data), 0, &WriteChunk};
    Send(EM_STREAMOUT, StreamFlags(format), reinterpret_cast<LPARAM>(&stream));
    if (stream.dwError != 0) throw ApiFailure("EM_STREAMOUT", stream.dwError);
    return data;
}

void RichEdit::LoadFromFile(const std::string& path, TextFormat format) {
    const std::string data = ReadWholeFile(path);
    format = Resolved(format, data);
    try {
        StreamIn(data, format);
    } catch (const std::exception& e) {
        throw std::runtime_error("Cannot load \"" + path + "\": " + e.what());
    }
    if (format == TextFormat::PlainText) lineEnds_ = LineEndsOf(data);
}

void RichEdit::SaveToFile(const std::string& path, TextFormat format) {
    std::string data;
    try {
        data = StreamOut(format);
        if (format == TextFormat::PlainText) data = WithLineEnds(data, lineEnds_);
    } catch (const std::exception& e) {
        throw std::runtime_error("Cannot save \"" + path + "\": " + e.what());
    }
    // Into the file itself, which stays the user's file with everything it carries (a new file
    // would lose its permissions and links); a write that fails puts the previous version back.
    RewriteFile(path, std::vector<uint8_t>(data.begin(), data.end()));
    SetModified(false);
}

}  // namespace kestrel::platform
