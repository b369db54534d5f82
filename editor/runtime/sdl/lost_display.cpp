#include "editor/runtime/sdl/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include "editor/runtime/child_group.h"
#include "editor/runtime/rescue_image.h"

namespace pellan {
namespace {

int OnLostDisplay(Display*) {
  WriteRescueImage("the connection to the display was lost");
  EndNotedChildGroup();
  // Nothing may run on: Xlib would end the program after the handler anyway, and the exit
  // handlers of the window library would talk to the display that is gone.
  _exit(kLostDisplayExitCode);
}

}  // namespace

void RescueOnLostDisplay() { XSetIOErrorHandler(OnLostDisplay); }

}  // namespace pellan
