#pragma once
// Word operations on term keys and factor lists: texts of words that each end in a blank.
#include <string>
#include <string_view>

namespace korvel {

// The text up to and including the first blank (all of it when there is none).
std::string_view FirstWord(std::string_view text);

// Whether the first occurrence of word in text starts the text or follows a blank.
bool HoldsWord(std::string_view text, std::string_view word);

// Deletes from the first occurrence of word up to and including the next blank.
void DeleteWord(std::string& text, std::string_view word);

// Position of word as a whole word (at the start or after a blank), or npos.
std::size_t FindWholeWord(std::string_view text, std::string_view word);

// Deletes every delay word (a D and the character after it) and returns their number.
int TakeDelays(std::string& text);

}  // namespace korvel
