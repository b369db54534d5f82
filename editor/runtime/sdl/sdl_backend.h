#pragma once
// The window backend: the screen in a resizable SDL window, keys from the keyboard (and from
// a key script, for demonstrations), real time, a short tone for the beep.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editor/runtime/backend.h"
#include "editor/runtime/script/key_script.h"
#include "editor/runtime/script/script_player.h"
#include "editor/runtime/key_queue.h"
#include "editor/runtime/mouse_key.h"
#include "editor/runtime/sdl/scaled_picture.h"
#include "editor/runtime/sdl/server_key_repeats.h"

namespace pellan {

class SdlBackend : public Backend {
 public:
  // Opens the window; nothing, with a message in error, when there is no display.
  static std::unique_ptr<SdlBackend> Open(std::optional<KeyScript> script, std::string& error);
  ~SdlBackend() override;

  bool KeyAvailable(const Screen& screen) override;
  std::string ReadKey(const Screen& screen) override;
  void WaitTicks(int ticks, const Screen& screen) override;
  double SecondsSinceMidnight() override;
  void Beep() override;
  int RunCommand(const std::string& commandLine, Screen& screen) override;
  void SetTitle(const std::string& utf8) override;

  // Shows the screen when it changed since it was last shown, or the window needs it; only
  // the changed part of the window is drawn and handed to the display.
  void Present(const Screen& screen);
  int Presents() const { return presents_; }
  std::string Title() const { return SDL_GetWindowTitle(window_); }

 private:
  SdlBackend() = default;
  // Takes the window's events, waiting up to waitMs for the first one.
  void PumpEvents(int waitMs);
  void Type(std::string key);
  void Press(const SDL_KeyboardEvent& press);
  // The left button or the wheel, as mouse keys at the screen pixel under the pointer.
  void Point(MouseEvent::Kind kind, int windowX, int windowY);
  void Wheel(const SDL_MouseWheelEvent& wheel);

  SDL_Window* window_ = nullptr;
  ScaledPicture picture_;
  bool exposed_ = false;  // the desktop lost the window's pixels: show them all again
  SDL_AudioDeviceID audio_ = 0;
  bool audioTried_ = false;
  KeyQueue keys_;
  ServerKeyRepeats repeats_;
  std::optional<ScriptPlayer> script_;
  std::optional<std::uint64_t> shownVersion_;
  bool quitRequested_ = false;
  bool closeSent_ = false;  // a window close became Ctrl-Q and no other key was read since
  // Typed text follows its key press: the press's Ctrl and Alt decide whether it counts.
  Uint16 lastPressModifiers_ = 0;
  int presents_ = 0;
};

}  // namespace pellan
