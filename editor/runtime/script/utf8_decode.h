#pragma once
// Decoding UTF-8 one character at a time (key scripts, typed text of the window).
#include <cstddef>
#include <optional>
#include <string_view>

namespace pellan {

// The character at the front of text and its length in bytes; nothing for a malformed or
// cut-off sequence (text must not be empty).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& length);

}  // namespace pellan
