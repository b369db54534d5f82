#include "editor/runtime/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/runtime/font.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/outside_end.h"

// Last: the X11 headers under it define macros (None, Bool) that clash with other headers.
#include <SDL2/SDL_syswm.h>

namespace pellan {
namespace {

// The window backend on SDL's invisible driver, fed with synthetic events.
class SdlBackendTest : public ::testing::Test {
 protected:
  // The driver has to be named in the environment before Open, which refuses the dummy driver when
  // nobody asked for it. The state directory carries the test's name, so tests do not share one. A
  // failed assertion here keeps the test body from running.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("XDG_STATE_HOME", (::testing::TempDir() + "sdl_backend_state_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str(), 1);
    std::string error;
    font_ = Font::LoadDefault(error);
    ASSERT_TRUE(font_) << error;
    screen_.emplace(*font_);
    backend_ = SdlBackend::Open(std::nullopt, error);
    ASSERT_NE(backend_, nullptr) << error;
  }
  // The backend is still open at this point: the fixture's members are destroyed after TearDown,
  // and the backend's destructor then saves the window size with XDG_STATE_HOME still set.
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

  static void Press(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers,
                    bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
  // The X server's own press or release, which SDL's X11 driver passes on (as a window-system
  // event) ahead of what it makes of it.
  static void ServerKey(int type, unsigned keycode) {
    SDL_SysWMmsg message{};
    SDL_VERSION(&message.version);
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event.type = type;
    message.msg.x11.event.xkey.keycode = keycode;
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message;
    SDL_PushEvent(&event);
  }
  static void TypeText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }

  std::optional<Font> font_;
  std::optional<Screen> screen_;
  std::unique_ptr<SdlBackend> backend_;
};

// The order of events matters, because each press replaces the modifiers that the next text is
// judged by. Alt from the first press discards the "h"; the plain A press clears it, so the
// Cyrillic letter counts and arrives as the single byte BF. With the queue empty, ReadKey returns
// an empty string at once.
TEST_F(SdlBackendTest, PressesTextAndClosingBecomeKeys) {
  Press(SDLK_h, SDL_SCANCODE_H, KMOD_LALT);
  TypeText("h");  // the text that may follow Alt-H is not a key of its own
  Press(SDLK_a, SDL_SCANCODE_A, KMOD_NONE);
  TypeText("я");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(backend_->ReadKey(*screen_), ExtendedKey(scan::kAltH));
  EXPECT_EQ(backend_->ReadKey(*screen_), "\xBF");
  EXPECT_EQ(backend_->ReadKey(*screen_), "\x11");
  EXPECT_FALSE(backend_->KeyAvailable(*screen_));
  EXPECT_EQ(backend_->ReadKey(*screen_), "");
}

// The first ReadKey moves all 4001 events into the key queue. Each key here is one byte, so the
// length of the text read is the number of keys: 2000 letters and the Return.
TEST_F(SdlBackendTest, EveryKeyTypedAheadIsKeptInOrder) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  constexpr int kTyped = 2000;
  for (int i = 0; i < kTyped; ++i) {
    const char letter[2] = {letters[i % letters.size()], 0};
    Press(SDLK_a + i % 26, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i % 26), KMOD_NONE);
    TypeText(letter);
  }
  Press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
  std::string read;
  for (std::string key = backend_->ReadKey(*screen_); !key.empty();
       key = backend_->ReadKey(*screen_)) {
    read += key;
  }
  ASSERT_EQ(read.size(), kTyped + 1u);
  for (int i = 0; i < kTyped; ++i) ASSERT_EQ(read[i], letters[i % letters.size()]) << i;
  EXPECT_EQ(read.back(), '\r');
}

// All 40 repeats arrive while the first Right is still unread, so 42 events leave two keys.
TEST_F(SdlBackendTest, AHeldKeyStopsWhenLetGo) {
  Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE);
  for (int i = 0; i < 40; ++i) Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, true);
  Press(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE);
  EXPECT_EQ(backend_->ReadKey(*screen_), ExtendedKey(scan::kRight));
  EXPECT_EQ(backend_->ReadKey(*screen_), ExtendedKey(scan::kLeft));
  EXPECT_EQ(backend_->ReadKey(*screen_), "");
}

// Reading the Ctrl-Q itself does not clear the backend's note of a close, but reading "n" does.
// The second close therefore counts as a first one, and only the third, with no other key read in
// between, asks for the end. That request is made while events are pumped, so KeyAvailable is
// enough to raise it. It is kept outside the backend and has to be forgotten here, or later tests
// would see it.
TEST_F(SdlBackendTest, ClosingAgainBeforeAnyOtherKeyEndsTheEditor) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(backend_->ReadKey(*screen_), "\x11");  // the quit question now waits
  Press(SDLK_n, SDL_SCANCODE_N, KMOD_NONE);
  TypeText("n");
  EXPECT_EQ(backend_->ReadKey(*screen_), "n");  // answered: editing goes on
  SDL_PushEvent(&quit);
  EXPECT_EQ(backend_->ReadKey(*screen_), "\x11");
  EXPECT_EQ(PendingOutsideEnd(), OutsideEnd::kNone);
  SDL_PushEvent(&quit);  // closed again while the question waits
  backend_->KeyAvailable(*screen_);
  EXPECT_EQ(PendingOutsideEnd(), OutsideEnd::kWindowClosedAgain);
  ForgetOutsideEnd();
}

// A held key's repeats wait behind the editor's work; one waiting is enough, or the cursor
// runs on after the key is let go. Presses of their own and typed text are all kept.
TEST_F(SdlBackendTest, ARepeatIsDroppedWhileTheSameKeyStillWaits) {
  Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE);
  for (int i = 0; i < 5; ++i) Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, true);
  Press(SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, true);  // another key's repeat: kept
  Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE);       // pressed again: kept
  // These repeats map to no key, so the rule for repeats never sees them; the three letters come
  // from the text events.
  for (int i = 0; i < 3; ++i) {
    Press(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, true);
    TypeText("a");
  }
  std::vector<std::string> read;
  for (std::string key; !(key = backend_->ReadKey(*screen_)).empty();) read.push_back(key);
  const std::vector<std::string> expected = {ExtendedKey(scan::kRight), ExtendedKey(scan::kDown),
                                             ExtendedKey(scan::kRight), "a", "a", "a"};
  EXPECT_EQ(read, expected);

  // Once the key has been taken, its next repeat is a key again.
  Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, true);
  EXPECT_EQ(backend_->ReadKey(*screen_), ExtendedKey(scan::kRight));
}

// Keys sent in a burst: SDL's X11 driver drops a release that a press of the same key follows
// within 2 ms and marks every later press of that key as a repeat. The server's events show
// the releases, so each press counts; a key the server reports held still repeats.
TEST_F(SdlBackendTest, KeysPressedAgainInABurstAreNotRepeats) {
  constexpr unsigned kReturnCode = 36, kRightCode = 114;
  for (int i = 0; i < 3; ++i) {
    ServerKey(KeyPress, kReturnCode);
    Press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, i > 0);
    ServerKey(KeyRelease, kReturnCode);  // dropped by SDL: no key-up follows
  }
  ServerKey(KeyPress, kRightCode);
  Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE);
  for (int i = 0; i < 4; ++i) {  // held: presses without releases
    ServerKey(KeyPress, kRightCode);
    Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, true);
  }
  ServerKey(KeyRelease, kRightCode);
  std::vector<std::string> read;
  for (std::string key; !(key = backend_->ReadKey(*screen_)).empty();) read.push_back(key);
  const std::vector<std::string> expected = {"\r", "\r", "\r", ExtendedKey(scan::kRight)};
  EXPECT_EQ(read, expected);
}

// The first title is the one Open gives the window. SetTitle compares with the title SDL holds, so
// the backend keeps no copy.
TEST_F(SdlBackendTest, TheTitleIsSetOnlyWhenItChanges) {
  EXPECT_EQ(backend_->Title(), "pellan");
  backend_->SetTitle("pellan — ФИЛТЪР.PSC *");
  EXPECT_EQ(backend_->Title(), "pellan — ФИЛТЪР.PSC *");
}

// The count rises only at the end of Present, after the early returns for an unchanged version and
// for an empty changed area. Plotting the same pixel twice thus adds nothing the second time,
// whether or not the screen's version moves.
TEST_F(SdlBackendTest, PresentsOnlyWhenTheScreenChanged) {
  backend_->KeyAvailable(*screen_);
  const int first = backend_->Presents();
  EXPECT_GE(first, 1);
  backend_->KeyAvailable(*screen_);
  backend_->WaitTicks(1, *screen_);
  EXPECT_EQ(backend_->Presents(), first);
  screen_->PlotPixel(3, 3, 1);
  backend_->WaitTicks(1, *screen_);
  EXPECT_EQ(backend_->Presents(), first + 1);
  screen_->PlotPixel(3, 3, 1);  // drawn again the same: nothing to show
  backend_->WaitTicks(1, *screen_);
  EXPECT_EQ(backend_->Presents(), first + 1);
}

}  // namespace
}  // namespace pellan
