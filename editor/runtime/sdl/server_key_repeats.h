#pragma once
// Which key presses are the keyboard's auto-repeat. SDL's X11 driver takes a key let go and
// pressed again within 2 ms for a held key: it drops the release, and every later press of that
// key comes marked as a repeat. Keys that arrive in a burst (typed ahead while the editor was
// busy, sent by a program) would then look held and be thrown away. The X server's own events
// tell the truth: SDL asks it for detectable auto-repeat, under which a held key sends presses
// and no releases, so a press after a release is always a press of its own.
#include <SDL2/SDL.h>

#include <bitset>
#include <optional>

namespace pellan {

class ServerKeyRepeats {
 public:
  // The window-system events have to be switched on for Note to see anything.
  static void Listen();
  // Takes the X server's key presses and releases from a window-system event; other events
  // and other window systems are left alone.
  void Note(const SDL_SysWMmsg& message);
  // Whether SDL's key press, the next one after the events noted, repeats a held key. SDL's own
  // mark when the server's event for it was not seen (another window system).
  bool Repeats(const SDL_KeyboardEvent& press);

 private:
  std::bitset<256> down_;                // by X key code, as the server last reported them
  std::optional<bool> nextPressRepeats_;  // the server's word on the press SDL reports next
};

}  // namespace pellan
