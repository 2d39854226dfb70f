// Bytes in JSON text: base64. (Texts convert through the model's text helper, model/text/utf8.h.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kestrel::tools {

std::string Base64Encode(const std::string& bytes);
// The length of the base64 text of `size` bytes, and that text written at `out`.
constexpr size_t Base64Size(size_t size) { return (size + 2) / 3 * 4; }
void EncodeBase64(const uint8_t* bytes, size_t size, char* out);
// Raises std::runtime_error for characters outside the base64 alphabet or a bad length.
std::string Base64Decode(const std::string& text);

}  // namespace kestrel::tools
