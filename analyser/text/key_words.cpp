/*
 * Finds, tests and removes words in texts where a blank ends each word. The two searches for a
 * word look only at the character before a match, so the word passed in must carry its own blank
 * to match up to a word's end.
 */
#include "analyser/text/key_words.h"

namespace korvel {

std::string_view FirstWord(std::string_view text) {
  const std::size_t blank = text.find(' ');
  return blank == std::string_view::npos ? text : text.substr(0, blank + 1);
}

bool HoldsWord(std::string_view text, std::string_view word) {
  const std::size_t position = text.find(word);
  return position != std::string_view::npos && (position == 0 || text[position - 1] == ' ');
}

void DeleteWord(std::string& text, std::string_view word) {
  const std::size_t position = text.find(word);
  if (position == std::string::npos) return;
  const std::size_t blank = text.find(' ', position);
  text.erase(position, blank == std::string::npos ? std::string::npos : blank - position + 1);
}

std::size_t FindWholeWord(std::string_view text, std::string_view word) {
  for (std::size_t position = text.find(word); position != std::string_view::npos;
       position = text.find(word, position + 1)) {
    if (position == 0 || text[position - 1] == ' ') return position;
  }
  return std::string_view::npos;
}

int TakeDelays(std::string& text) {
  int count = 0;
  std::size_t kept = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == 'D') {
      ++count;
      ++at;  // and the character after it
    } else {
      // Kept characters move down within the same string; kept never passes at, so only characters
      // already read are overwritten.
      text[kept++] = text[at];
    }
  }
  text.resize(kept);
  return count;
}

}  // namespace korvel
