#pragma once
// Cutting UTF-8 text without splitting a character.
#include <cstddef>
#include <string>
#include <string_view>

namespace gp {

// The longest start of `text` of at most `maxBytes` bytes that ends
// between two characters.
std::string TruncateUtf8(std::string_view text, size_t maxBytes);

}  // namespace gp
