/*
 * Turns script text into a list of steps for keys, waits and screenshots. Parser walks the text
 * once; a directive in angle brackets is tried as a wait, a shot, a named key and last a mouse
 * event, and the first match wins. Key names are looked up in a fixed table and then taken apart
 * as a modifier with a letter or function key. The first fault ends the parse: its position and
 * reason go into the caller's error string and no partial script is returned.
 */
#include "editor/runtime/script/key_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "editor/runtime/script/dos_keys.h"
#include "common/utf8.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/mouse_key.h"

namespace pellan {

namespace {

// The limit itself is allowed: 86400 passes, 86400.5 is refused.
constexpr double kLongestWaitSeconds = 24 * 60 * 60;

struct NamedEntry {
  std::string_view name;
  int code;
  // Chooses the form of the key text: ExtendedKey with a scan code when true, the single character
  // `code` when false.
  bool extended;
};

// Names must be in lower case here, because NamedKey lowers its input before comparing. The table
// is searched before ModifiedKey, which could not resolve a name such as "ctrl-shift-z" with its
// two modifiers.
constexpr NamedEntry kNamedKeys[] = {
    {"enter", 13, false},
    {"esc", 27, false},
    {"backspace", 8, false},
    {"tab", 9, false},
    {"space", ' ', false},
    {"lt", '<', false},
    {"up", scan::kUp, true},
    {"down", scan::kDown, true},
    {"left", scan::kLeft, true},
    {"right", scan::kRight, true},
    {"home", scan::kHome, true},
    {"end", scan::kEnd, true},
    {"pgup", scan::kPgUp, true},
    {"pgdn", scan::kPgDn, true},
    {"ins", scan::kIns, true},
    {"del", scan::kDel, true},
    {"shift-tab", kShiftTabScanCode, true},
    {"ctrl-prtsc", scan::kCtrlPrtSc, true},
    {"ctrl-f12", scan::kCtrlPrtSc, true},  // the keyboard's stand-in for Ctrl-PrtSc
    {"ctrl-left", kCtrlLeftScanCode, true},
    {"ctrl-right", kCtrlRightScanCode, true},
    {"ctrl-end", scan::kCtrlEnd, true},
    {"ctrl-pgdn", scan::kCtrlPgDn, true},
    {"ctrl-home", scan::kCtrlHome, true},
    {"ctrl-pgup", scan::kCtrlPgUp, true},
    {"ctrl-shift-z", kCtrlShiftZ, false},
    {"alt-up", kAltUp, false},
    {"alt-down", kAltDown, false},
    {"alt-left", kAltLeft, false},
    {"alt-right", kAltRight, false},
};

// Changes ASCII letters only, so UTF-8 bytes and the length stay as they were. Directive relies on
// this when it matches the lowered text but cuts the original at the same offset.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix simply compares
  // unequal.
  return text.substr(0, prefix.size()) == prefix;
}

// "f1".."f10" -> 1..10.
std::optional<int> FunctionNumber(std::string_view name) {
  // A lone "f" is too short to be a function key, which leaves Ctrl-F and Alt-F to the letter
  // branches of ModifiedKey.
  if (name.size() < 2 || name[0] != 'f') return std::nullopt;
  int number = 0;
  const auto [end, fault] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  // The digits must reach the end of the name, so "f1x" is refused. The range is left to
  // FunctionKeyScanCode: "f11" gives 11 here and nothing there.
  if (fault != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

// Expects a name already in lower case. It strips one modifier and reads the rest as a function
// key or a single letter.
std::optional<std::string> ModifiedKey(std::string_view name) {
  struct Prefix {
    std::string_view text;
    KeyModifier modifier;
  };
  constexpr Prefix kPrefixes[] = {
      {"shift-", KeyModifier::kShift}, {"ctrl-", KeyModifier::kCtrl}, {"alt-", KeyModifier::kAlt}};
  KeyModifier modifier = KeyModifier::kNone;
  for (const Prefix& prefix : kPrefixes) {
    if (StartsWith(name, prefix.text)) {
      modifier = prefix.modifier;
      name.remove_prefix(prefix.text.size());
      // One prefix at most is removed: "ctrl-alt-e" leaves "alt-e", which is neither a function
      // key nor one character, and so gives nothing.
      break;
    }
  }
  if (const auto number = FunctionNumber(name)) {
    if (const auto code = FunctionKeyScanCode(*number, modifier)) return ExtendedKey(*code);
    return std::nullopt;
  }
  // A single letter counts only with Ctrl or Alt. "a" and "shift-a" fall through to nullopt, since
  // plain characters are written in a script without brackets.
  if (name.size() != 1) return std::nullopt;
  if (modifier == KeyModifier::kCtrl) {
    if (const auto code = CtrlLetterCode(name[0])) return std::string(1, static_cast<char>(*code));
  }
  if (modifier == KeyModifier::kAlt) {
    if (const auto code = AltLetterScanCode(name[0])) return ExtendedKey(*code);
  }
  return std::nullopt;
}

// "press:X,Y", "drag:X,Y", "release:X,Y", "click:X,Y" (a press and a release), "wheel-up",
// "wheel-down", each also after "ctrl-" or "shift-": the mouse events. Nothing for another
// name, and for a pointed event without a point on the screen, which sets `badPoint`.
std::optional<std::vector<MouseEvent>> MouseEvents(std::string_view name, bool& badPoint) {
  MouseEvent event;
  // Ctrl and Shift exclude each other: after "ctrl-" is removed, a following "shift-" stays in the
  // name and matches no event.
  if (StartsWith(name, "ctrl-")) {
    event.ctrl = true;
    name.remove_prefix(5);
  } else if (StartsWith(name, "shift-")) {
    event.shift = true;
    name.remove_prefix(6);
  }
  if (name == "wheel-up" || name == "wheel-down") {
    event.kind = name == "wheel-up" ? MouseEvent::Kind::kWheelUp : MouseEvent::Kind::kWheelDown;
    return std::vector<MouseEvent>{event};
  }
  struct Named {
    std::string_view prefix;
    MouseEvent::Kind kind;
  };
  constexpr Named kPointed[] = {{"press:", MouseEvent::Kind::kPress},
                                {"drag:", MouseEvent::Kind::kDrag},
                                {"release:", MouseEvent::Kind::kRelease},
                                {"click:", MouseEvent::Kind::kPress}};
  for (const Named& named : kPointed) {
    if (!StartsWith(name, named.prefix)) continue;
    const std::string_view point = name.substr(named.prefix.size());
    const char* end = point.data() + point.size();
    // Set before the numbers are read, so that each early return below reports a bad point rather
    // than an unknown name. It is cleared once both coordinates have passed.
    badPoint = true;
    const auto [comma, xFault] = std::from_chars(point.data(), end, event.x);
    // from_chars leaves `comma` at the first character it did not read. "press:1" ends there, so
    // the end is tested before the character is looked at.
    if (xFault != std::errc() || comma == end || *comma != ',') return std::nullopt;
    const auto [last, yFault] = std::from_chars(comma + 1, end, event.y);
    // Nothing may follow Y: "click:1,2,3" stops at the second comma and is refused.
    if (yFault != std::errc() || last != end) return std::nullopt;
    if (event.x < 0 || event.x >= 640 || event.y < 0 || event.y >= 200) return std::nullopt;
    badPoint = false;
    event.kind = named.kind;
    std::vector<MouseEvent> events = {event};
    // A click is entered in the table as a press; the release at the same point, with the same
    // modifier, is added here.
    if (named.prefix == "click:") {
      event.kind = MouseEvent::Kind::kRelease;
      events.push_back(event);
    }
    return events;
  }
  return std::nullopt;
}

// Works for one Run over one text. It holds a view of the text and a reference to the error
// string, so both must outlive it.
class Parser {
 public:
  Parser(std::string_view text, std::string& error) : text_(text), error_(error) {}

  std::optional<KeyScript> Run() {
    KeyScript script;
    while (position_ < text_.size()) {
      const char c = text_[position_];
      if (c == '\n') {
        // '\n' alone advances the line. '\r' below is skipped without moving the column, so CR LF
        // counts as one line end.
        ++line_, column_ = 1, ++position_;
      } else if (c == '\r') {
        ++position_;
      } else if (c == '<') {
        if (!Directive(script)) return std::nullopt;
      } else if (!Character(script)) {
        return std::nullopt;
      }
    }
    return script;
  }

 private:
  // The false result lets Character and Directive report a fault and leave in one statement.
  bool Fail(int line, int column, const std::string& what) {
    error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  }

  bool Character(KeyScript& script) {
    std::size_t length = 0;
    const auto codePoint = common::DecodeUtf8(text_.substr(position_), length);
    if (!codePoint) return Fail(line_, column_, "not a UTF-8 character");
    // ASCII keeps its own value as the key; other characters go through the MIK code page, where a
    // negative result means there is no such key.
    const int mik = *codePoint < 0x80 ? static_cast<int>(*codePoint) : UnicodeToMik(*codePoint);
    if (mik < 0) return Fail(line_, column_, "character has no key in code page MIK");
    script.steps.push_back({ScriptStep::Kind::kKey, std::string(1, static_cast<char>(mik)), 0, {}});
    // The position moves by bytes but the column by one, as columns are counted in characters.
    position_ += length, ++column_;
    return true;
  }

  bool Directive(KeyScript& script) {
    const int line = line_, column = column_;
    // The search also stops at a line end, so an unclosed "<" is reported where it stands instead
    // of pairing with a ">" on a later line.
    const std::size_t close = text_.find_first_of(">\n\r", position_);
    if (close == std::string_view::npos || text_[close] != '>') {
      return Fail(line, column, "\"<\" without \">\" on its line (write <lt> for the character)");
    }
    const std::string_view inside = text_.substr(position_ + 1, close - position_ - 1);
    // The lowered copy serves for matching; `inside` keeps its case for file names and messages.
    const std::string lower = Lower(inside);
    std::size_t characters = 0;
    for (std::size_t i = position_; i <= close; ++i) {
      // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "<shot:я.png>" is 13
      // bytes but 12 characters.
      if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++characters;
    }
    bool badPoint = false;
    if (StartsWith(lower, "wait:")) {
      double seconds = 0;
      const std::string_view number = inside.substr(5);
      const auto [end, fault] =
          std::from_chars(number.data(), number.data() + number.size(), seconds);
      // from_chars also accepts "inf" and "nan", so a successful read is not enough and the value
      // must be finite.
      if (number.empty() || fault != std::errc() || end != number.data() + number.size() ||
          !std::isfinite(seconds) || seconds < 0) {
        return Fail(
            line, column,
            "<wait:SECONDS> needs a number of seconds, not \"" + std::string(number) + "\"");
      }
      // A longer wait is a typing slip; it would hold a session (in real time under Alt-H).
      if (seconds > kLongestWaitSeconds) {
        return Fail(line, column,
                    "<wait:SECONDS> waits at most one day (86400 s), not " + std::string(number));
      }
      script.steps.push_back({ScriptStep::Kind::kWait, {}, seconds, {}});
    } else if (StartsWith(lower, "shot:")) {
      if (inside.size() == 5) return Fail(line, column, "<shot:FILE.png> needs a file name");
      script.steps.push_back({ScriptStep::Kind::kShot, {}, 0, std::string(inside.substr(5))});
    } else if (const auto key = NamedKey(inside)) {
      script.steps.push_back({ScriptStep::Kind::kKey, *key, 0, {}});
    } else if (const auto events = MouseEvents(lower, badPoint)) {
      // A click gives two key steps, the other mouse events one.
      for (const MouseEvent& event : *events) {
        script.steps.push_back({ScriptStep::Kind::kKey, MouseKey(event), 0, {}});
      }
    } else if (badPoint) {
      return Fail(line, column,
                  "<" + std::string(inside) + "> needs a point X,Y of the 640 x 200 screen");
    } else {
      return Fail(line, column, "unknown key <" + std::string(inside) + ">");
    }
    // Moves past the ">" only after success.
    position_ = close + 1;
    column_ += static_cast<int>(characters);
    return true;
  }

  std::string_view text_;
  std::string& error_;
  // Offset in bytes, while line_ and column_ serve the error messages.
  std::size_t position_ = 0;
  int line_ = 1, column_ = 1;
};

}  // namespace

std::optional<std::string> NamedKey(std::string_view name) {
  const std::string lower = Lower(name);
  for (const NamedEntry& entry : kNamedKeys) {
    if (entry.name == lower) {
      return entry.extended ? ExtendedKey(entry.code)
                            : std::string(1, static_cast<char>(entry.code));
    }
  }
  return ModifiedKey(lower);
}

std::optional<KeyScript> ParseKeyScript(std::string_view text, std::string& error) {
  return Parser(text, error).Run();
}

std::optional<KeyScript> LoadKeyScript(const std::string& path, std::string& error) {
  // Binary mode hands the bytes over unchanged; the parser itself skips the '\r' of CR LF line
  // ends.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot open the key script";
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  std::string fault;
  auto script = ParseKeyScript(contents.str(), fault);
  // The parser's message goes through `fault` so that the path can be put before it, and `error`
  // stays untouched on success.
  if (!script) error = path + ", " + fault;
  return script;
}

}  // namespace pellan
