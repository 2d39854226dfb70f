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

// What EM_STREAMIN hands back to ReadChunk on each call: the text, which is not owned, and how
// much of it has been delivered. The position never passes the text's size, so the subtraction in
// ReadChunk cannot wrap.
struct ReadCookie {
    const std::string* data;
    size_t position;
};

// Called by the control inside EM_STREAMIN; copies the next chunk. Cannot fail.
DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    auto* in = reinterpret_cast<ReadCookie*>(cookie);
    // The control asks until it gets 0 bytes. With 10,000 bytes of data and 4,096 wanted each
    // time, the calls deliver 4,096, 4,096, 1,808 and then 0.
    const size_t n = std::min(static_cast<size_t>(std::max<LONG>(wanted, 0)), in->data->size() - in->position);
    std::memcpy(buffer, in->data->data() + in->position, n);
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
        // A result other than 0 stops the control and ends up in dwError, which StreamOut turns
        // into an exception.
        return 1;
    }
}

// Data shorter than the five characters simply compares unequal, so empty text counts as plain.
bool LooksLikeRichText(const std::string& data) { return data.compare(0, 5, "{\\rtf") == 0; }

// Auto maps to rich text here, which is right for writing; StreamIn settles Auto by the data
// before it calls this.
WPARAM StreamFlags(TextFormat format) { return format == TextFormat::PlainText ? SF_TEXT : SF_RTF; }

std::runtime_error FileError(const std::string& path, const std::string& function) {
    return std::runtime_error("Cannot access file \"" + path + "\": " + LastApiFailure(function).what());
}

std::string ReadWholeFile(const std::string& path) {
    // Other programs may read the file meanwhile, but the open fails if one already has it open
    // for writing.
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw FileError(path, "CreateFile");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) throw FileError(path, "GetFileSizeEx");
    // Tested before the size is narrowed: ReadFile takes a 32-bit count, and 5 GiB would shrink to
    // 1 GiB in it.
    if (size.QuadPart > 0x7FFFFFFF) throw std::runtime_error("File \"" + path + "\" is too large to load");
    std::string data(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    // An empty file needs no read and gives an empty string. Fewer bytes than the size promised
    // count as a failure, so a partial document is not returned.
    if (!data.empty() && (!ReadFile(file.get(), &data[0], static_cast<DWORD>(data.size()), &got, nullptr) ||
                          got != data.size()))
        throw FileError(path, "ReadFile");
    return data;
}

}  // namespace

void RichEdit::StreamIn(const std::string& data, TextFormat format) {
    if (format == TextFormat::Auto) format = LooksLikeRichText(data) ? TextFormat::RichText : TextFormat::PlainText;
    // SendMessage returns only when the stream has ended, so the cookie may live on the stack and
    // point at the caller's string.
    ReadCookie cookie{&data, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&cookie), 0, &ReadChunk};
    Send(EM_STREAMIN, StreamFlags(format), reinterpret_cast<LPARAM>(&stream));
    if (stream.dwError != 0) throw ApiFailure("EM_STREAMIN", stream.dwError);
    // Filling the control is no edit by the user. When the stream fails the exception comes first
    // and the flag is not cleared here.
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
    // The file is read completely before the control is touched, so a failed read leaves the
    // current document in place. It stands outside the try block because its errors already name
    // the file.
    const std::string data = ReadWholeFile(path);
    try {
        StreamIn(data, format);
    } catch (const std::exception& e) {
        throw std::runtime_error("Cannot load \"" + path + "\": " + e.what());
    }
}

void RichEdit::SaveToFile(const std::string& path, TextFormat format) {
    std::string data;
    try {
        // The document is gathered in memory first, so a failing stream never reaches the file.
        data = StreamOut(format);
    } catch (const std::exception& e) {
        throw std::runtime_error("Cannot save \"" + path + "\": " + e.what());
    }
    // Never in place: a write that fails half-way must leave the previous version whole.
    WriteFileAtomically(path, std::vector<uint8_t>(data.begin(), data.end()));
    // Reached only after the write succeeded; after a failure the document still counts as
    // modified.
    SetModified(false);
}

}  // namespace kestrel::platform
