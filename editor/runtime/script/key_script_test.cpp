/*
 * Checks the key script code from single names up to whole files: names to key texts, scripts to
 * ordered steps, mouse directives to decoded events, and faulty scripts to messages with line and
 * column. The parser tests work on strings in memory; the last test goes through the file system,
 * with a path that cannot be opened and a temporary file.
 */
#include "editor/runtime/script/key_script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "editor/runtime/keys.h"
#include "editor/runtime/mouse_key.h"

namespace pellan {
namespace {

// Drops waits and shots and keeps the order of the rest. Mouse events remain, because they are
// also stored as kKey steps.
std::vector<std::string> Keys(const KeyScript& script) {
  std::vector<std::string> keys;
  for (const ScriptStep& step : script.steps) {
    if (step.kind == ScriptStep::Kind::kKey) keys.push_back(step.key);
  }
  return keys;
}

struct NamedCase {
  const char* name;
  // A std::string, not a C string, because the text of an extended key begins with a 0 byte.
  std::string key;
};

TEST(NamedKeyTest, MapsEveryNameToItsKeyText) {
  // The codes are literal numbers, so a shifted base or row in dos_keys.cpp fails here: Ctrl-F3
  // must be 93 + 3 = 96, and Alt-V, index 3 of the bottom row, 44 + 3 = 47.
  const NamedCase cases[] = {
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Backspace", "\b"},
      {"Tab", "\t"},
      {"Space", " "},
      {"lt", "<"},
      {"Up", ExtendedKey(72)},
      {"Down", ExtendedKey(80)},
      {"Left", ExtendedKey(75)},
      {"Right", ExtendedKey(77)},
      {"Home", ExtendedKey(71)},
      {"End", ExtendedKey(79)},
      {"PgUp", ExtendedKey(73)},
      {"PgDn", ExtendedKey(81)},
      {"Del", ExtendedKey(83)},
      {"F1", ExtendedKey(59)},
      {"F10", ExtendedKey(68)},
      {"Ctrl-Q", "\x11"},
      {"Ctrl-P", "\x10"},
      {"Ctrl-F3", ExtendedKey(96)},
      {"Ctrl-F4", ExtendedKey(97)},
      {"Ctrl-F5", ExtendedKey(98)},
      {"Ctrl-F6", ExtendedKey(99)},
      {"Ctrl-PrtSc", ExtendedKey(114)},
      {"Ctrl-F12", ExtendedKey(114)},
      {"ctrl-f12", ExtendedKey(114)},
      {"Alt-Up", "\x08"},
      {"Alt-Down", "\x02"},
      {"Alt-Left", "\x04"},
      {"Alt-Right", "\x06"},
      {"Alt-E", ExtendedKey(18)},
      {"Alt-V", ExtendedKey(47)},
      {"Alt-H", ExtendedKey(35)},
      {"Alt-I", ExtendedKey(23)},
      {"Alt-O", ExtendedKey(24)},
      {"Alt-D", ExtendedKey(32)},
      {"Alt-M", ExtendedKey(50)},
      {"Alt-J", ExtendedKey(36)},
      {"Alt-Q", ExtendedKey(16)},
      {"Alt-Z", ExtendedKey(44)},
      {"Alt-F", ExtendedKey(33)},
      {"Ctrl-A", "\x01"},
      {"Ctrl-Z", "\x1a"},
      {"Ctrl-Y", "\x19"},
      {"Ctrl-Shift-Z", "\x19"},
      {"enter", "\r"},
      {"ALT-h", ExtendedKey(35)},
  };
  for (const NamedCase& c : cases) {
    const auto key = NamedKey(c.name);
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
  }
  // These names fail at different points: F0 and F11 lie outside 1..10, "Ctrl-" leaves an empty
  // name, "Alt-1" has no letter, and "Ctrl-Up-" is neither in the table nor a single letter after
  // its prefix.
  for (const char* unknown :
       {"", "F11", "F0", "Ctrl-", "Alt-1", "Ctrl-Up-", "Enterr", "Alt-FF", "Ctrl-F11"}) {
    EXPECT_FALSE(NamedKey(unknown).has_value()) << unknown;
  }
}

TEST(KeyScriptTest, CharactersStandForThemselvesAndLineEndsAreIgnored) {
  std::string error;
  const auto script = ParseKeyScript("ab<Space>1\r\n+<lt>-\nя<Enter>", error);
  ASSERT_TRUE(script) << error;
  // The two UTF-8 bytes of "я" become one MIK byte, and neither CR LF nor LF leaves a step.
  const std::vector<std::string> expected = {"a", "b", " ", "1", "+", "<", "-", "\xBF", "\r"};
  EXPECT_EQ(Keys(*script), expected);
}

TEST(KeyScriptTest, WaitsAndShotsKeepTheirPlaceBetweenKeys) {
  std::string error;
  // The upper-case WAIT shows that directive words ignore case, and its 0 that an empty pause is
  // still a step.
  const auto script = ParseKeyScript("a<wait:1.5>b<shot:out/one.png><WAIT:0>", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->steps.size(), 5u);
  EXPECT_EQ(script->steps[1].kind, ScriptStep::Kind::kWait);
  EXPECT_DOUBLE_EQ(script->steps[1].seconds, 1.5);
  EXPECT_EQ(script->steps[3].kind, ScriptStep::Kind::kShot);
  EXPECT_EQ(script->steps[3].file, "out/one.png");
  EXPECT_EQ(script->steps[4].kind, ScriptStep::Kind::kWait);
  EXPECT_DOUBLE_EQ(script->steps[4].seconds, 0);
  const auto day = ParseKeyScript("<wait:86400>", error);  // the longest wait there is
  ASSERT_TRUE(day) << error;
  EXPECT_DOUBLE_EQ(day->steps.at(0).seconds, 86400);
}

TEST(KeyScriptTest, MouseEventsAtScreenPixels) {
  using Kind = MouseEvent::Kind;
  std::string error;
  // Covers both extreme corners of the screen, 0,0 and 639,199, and names in mixed case.
  const auto script = ParseKeyScript(
      "<click:10,20>a<Press:0,0><drag:639,199><release:5,6><wheel-up><Ctrl-Wheel-Down>"
      "<shift-wheel-up><ctrl-click:1,2>",
      error);
  ASSERT_TRUE(script) << error;
  // The two flags after the point are ctrl and shift. Each click fills two entries, a press and a
  // release with the same point and flags, and wheel events keep the point 0,0.
  const std::vector<MouseEvent> expected = {
      {Kind::kPress, 10, 20},  {Kind::kRelease, 10, 20},  {Kind::kPress, 0, 0},
      {Kind::kDrag, 639, 199}, {Kind::kRelease, 5, 6},     {Kind::kWheelUp, 0, 0},
      {Kind::kWheelDown, 0, 0, true, false},              {Kind::kWheelUp, 0, 0, false, true},
      {Kind::kPress, 1, 2, true, false},                  {Kind::kRelease, 1, 2, true, false},
  };
  std::vector<MouseEvent> events;
  for (const std::string& key : Keys(*script)) {
    // The typed character is no mouse event and is left out of the comparison; its place is
    // checked at the end.
    if (key == "a") continue;
    const auto event = AsMouseEvent(key);
    ASSERT_TRUE(event) << key.size();
    events.push_back(*event);
  }
  EXPECT_EQ(events, expected);
  // The click before it takes indexes 0 and 1, so the character must be at 2.
  EXPECT_EQ(Keys(*script).at(2), "a");
}

struct BadCase {
  const char* script;
  // Just the beginning of the message, so a case can leave out the end of a long text.
  const char* errorStart;
};

TEST(KeyScriptTest, FaultsAreReportedWithLineAndColumn) {
  // Columns count characters from 1: "<Enter>" takes 7, so the directive after it starts at column
  // 8, and "яя" takes 2 columns despite its 4 bytes. The last three cases separate broken UTF-8
  // from a valid character that MIK lacks.
  const BadCase cases[] = {
      {"ab<Foo>", "line 1, column 3: unknown key <Foo>"},
      {"ab\ncd<F11>", "line 2, column 3: unknown key <F11>"},
      {"яя<Bad>", "line 1, column 3: unknown key <Bad>"},
      {"<Enter><wait:x>", "line 1, column 8: <wait:SECONDS> needs a number"},
      {"<wait:-1>", "line 1, column 1: <wait:SECONDS> needs a number"},
      {"<wait:>", "line 1, column 1: <wait:SECONDS> needs a number"},
      {"<wait:inf>", "line 1, column 1: <wait:SECONDS> needs a number"},
      {"<wait:86400.5>", "line 1, column 1: <wait:SECONDS> waits at most one day"},
      {"a<wait:1e9>", "line 1, column 2: <wait:SECONDS> waits at most one day"},
      {"x\r\n<shot:>", "line 2, column 1: <shot:FILE.png> needs a file name"},
      {"a<b", "line 1, column 2: \"<\" without \">\""},
      {"a<Enter\n>", "line 1, column 2: \"<\" without \">\""},
      {"<>", "line 1, column 1: unknown key <>"},
      {"a<click:640,1>", "line 1, column 2: <click:640,1> needs a point X,Y of the 640 x 200"},
      {"<drag:1,200>", "line 1, column 1: <drag:1,200> needs a point X,Y"},
      {"<press:1>", "line 1, column 1: <press:1> needs a point X,Y"},
      {"<Ctrl-Release:-1,3>", "line 1, column 1: <Ctrl-Release:-1,3> needs a point X,Y"},
      {"<click:1,2,3>", "line 1, column 1: <click:1,2,3> needs a point X,Y"},
      {"<wheel-left>", "line 1, column 1: unknown key <wheel-left>"},
      {"\xff", "line 1, column 1: not a UTF-8 character"},
      {"ab\xe2\x82", "line 1, column 3: not a UTF-8 character"},
      {"\xe2\x82\xac", "line 1, column 1: character has no key in code page MIK"},
  };
  for (const BadCase& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.script, error).has_value()) << c.script;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with errorStart.
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << c.script << " -> " << error;
  }
}

TEST(KeyScriptTest, LoadNamesTheFileInItsErrors) {
  std::string error;
  EXPECT_FALSE(LoadKeyScript("/nonexistent/keys.txt", error).has_value());
  // Looks for the path alone, leaving the wording of the open error free.
  EXPECT_NE(error.find("/nonexistent/keys.txt"), std::string::npos);

  const std::string path = ::testing::TempDir() + "bad_keys.txt";
  // The unnamed stream is destroyed at the end of this statement, which writes and closes the file
  // before it is loaded.
  std::ofstream(path) << "abc\n<Nope>";
  EXPECT_FALSE(LoadKeyScript(path, error).has_value());
  EXPECT_EQ(error, path + ", line 2, column 1: unknown key <Nope>");
}

}  // namespace
}  // namespace pellan
