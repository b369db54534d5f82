/*
 * Turns X11 key events into a verdict on SDL's next press: Note stores whether that key was
 * already down, and Repeats uses the answer up, so Note must come first.
 */
#include "editor/runtime/sdl/server_key_repeats.h"

#include <SDL2/SDL_syswm.h>

namespace pellan {

void ServerKeyRepeats::Listen() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

void ServerKeyRepeats::Note(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type != KeyPress && event.type != KeyRelease) return;
  const unsigned code = event.xkey.keycode % down_.size();
  if (event.type == KeyPress) {
    // The old state has to be read before the next line overwrites it.
    nextPressRepeats_ = down_[code];
    down_[code] = true;
  } else {
    down_[code] = false;
  }
#else
  (void)message;
#endif
}

bool ServerKeyRepeats::Repeats(const SDL_KeyboardEvent& press) {
  const bool repeats = nextPressRepeats_.value_or(press.repeat != 0);
  nextPressRepeats_.reset();
  return repeats;
}

}  // namespace pellan
