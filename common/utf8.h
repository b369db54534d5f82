#pragma once
// UTF-8, one character at a time: what both programs write to terminals and files, and what
// key scripts and typed text arrive in.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Appends the character in one to four bytes.
void AppendUtf8(std::string& out, char32_t c);

// The character at the front of text and its length in bytes; nothing for a malformed or
// cut-off sequence (text must not be empty).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& length);

}  // namespace common
