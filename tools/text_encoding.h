// Texts in the stored formats are 8-bit Windows-1252; JSON is UTF-8. Every byte maps to one code
// point and back, so no text changes on the way through JSON (the five bytes Windows-1252 leaves
// undefined map to the code points of the same number).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kestrel::tools {

std::string AnsiToUtf8(const std::string& ansi);
// Raises std::runtime_error for a character Windows-1252 cannot hold or for bad UTF-8.
std::string Utf8ToAnsi(const std::string& utf8);

std::string Base64Encode(const std::string& bytes);
// The length of the base64 text of `size` bytes, and that text written at `out`.
constexpr size_t Base64Size(size_t size) { return (size + 2) / 3 * 4; }
void EncodeBase64(const uint8_t* bytes, size_t size, char* out);
// Raises std::runtime_error for characters outside the base64 alphabet or a bad length.
std::string Base64Decode(const std::string& text);

}  // namespace kestrel::tools
