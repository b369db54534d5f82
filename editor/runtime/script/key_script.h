#pragma once
// Key scripts of scripted sessions: the keys a session types, with timed pauses and
// screenshots between them.
//
//   every character stands for itself (line ends are ignored; <Space> is a blank)
//   <Enter> <Esc> <F3> <Ctrl-Q> <Alt-H> ...  a named key; <lt> is "<"
//   <wait:SECONDS>   the keys after it become available only after that much time
//   <shot:FILE.png>  write the screen when the program next asks for a key
//   <click:X,Y> <press:X,Y> <drag:X,Y> <release:X,Y>  the left mouse button at a screen pixel
//   <wheel-up> <wheel-down>  the mouse wheel; the mouse events also take ctrl- or shift-
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellan {

struct ScriptStep {
  enum class Kind { kKey, kWait, kShot };
  Kind kind = Kind::kKey;
  std::string key;     // kKey: the key text (one character, or code 0 and a scan code)
  double seconds = 0;  // kWait
  std::string file;    // kShot
};

struct KeyScript {
  std::vector<ScriptStep> steps;
};

// The key text of a name between angle brackets ("Enter", "Ctrl-F3", "Alt-E"; any case);
// nothing when the name is unknown.
std::optional<std::string> NamedKey(std::string_view name);

// On a fault returns nothing and sets error to "line L, column C: what" (1-based, columns
// counted in characters).
std::optional<KeyScript> ParseKeyScript(std::string_view text, std::string& error);

// Reads and parses a script file; errors start with the file's name.
std::optional<KeyScript> LoadKeyScript(const std::string& path, std::string& error);

}  // namespace pellan
