#include "editor/runtime/mik.h"

#include <array>
#include <optional>

#include "common/utf8.h"

namespace pellan {
namespace {

// Code points of every MIK byte. The control codes and 0xE0-0xFF show the pictures of code
// page 437; 0x80-0xBF (the Cyrillic letters) are filled in by MikToUnicode.
constexpr std::array<char32_t, 32> kControlPictures = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by byte - 0xC0. The 0x00A7 here belongs to byte 0xD6 and also stands in kControlPictures
// at 0x15.
constexpr std::array<char32_t, 32> kBoxDrawing = {
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x2563, 0x2551,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2510,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2116, 0x00A7, 0x2557,
    0x255D, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};

constexpr std::array<char32_t, 32> kUpperPictures = {
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Decodes one UTF-8 character at text[i], advancing i; a malformed sequence gives -1 and
// skips one byte.
long NextCodePoint(std::string_view text, std::size_t& i) {
  std::size_t length = 1;
  const std::optional<char32_t> c = common::DecodeUtf8(text.substr(i), length);
  i += c ? length : 1;
  return c ? static_cast<long>(*c) : -1;
}

}  // namespace

// The ranges are tested in rising order, which keeps each table index within 0 to 31.
char32_t MikToUnicode(unsigned char byte) {
  if (byte < 0x20) return kControlPictures[byte];
  if (byte == 0x7F) return 0x2302;
  if (byte < 0x80) return byte;
  // The letters run in the same order in both codes: 0x86 gives 0x0410 + 6 = 0x0416.
  if (byte < 0xC0) return 0x0410 + (byte - 0x80);
  if (byte < 0xE0) return kBoxDrawing[byte - 0xC0];
  return kUpperPictures[byte - 0xE0];
}

int UnicodeToMik(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<int>(codePoint);
  if (codePoint >= 0x0410 && codePoint <= 0x044F) return static_cast<int>(codePoint - 0x0410 + 0x80);
  // The printable bytes first, so that "§" (also a control picture) finds its box-block code.
  for (int byte = 0x7F; byte < 0x100 + 0x20; ++byte) {
    // Counts 0x100 to 0x11F wrap round to 0x00 to 0x1F, so the control codes are tried last.
    const int b = byte & 0xFF;
    if (MikToUnicode(static_cast<unsigned char>(b)) == codePoint) return b;
  }
  return -1;
}

std::string Mik(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const long c = NextCodePoint(utf8, i);
    const int byte = c < 0 ? -1 : UnicodeToMik(static_cast<char32_t>(c));
    // There is one '?' for each failed step, not for each broken sequence: a cut-off E2 82 gives
    // two, as 82 is then tried as a lead byte.
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

std::string MikToUtf8(std::string_view mik) {
  std::string out;
  out.reserve(mik.size() * 2);
  for (char c : mik) common::AppendUtf8(out, MikToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes from 0x80 up fall outside a to z whether char is signed or not, so Cyrillic letters
    // pass unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace pellan
