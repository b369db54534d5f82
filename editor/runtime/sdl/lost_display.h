#pragma once
// A lost connection to the X display (the server ended, the remote session dropped): Xlib then
// calls its IO error handler and ends the program. The handler installed here first writes
// the rescue file kept ready (rescue_image.h) and says so on standard error, then ends the
// child program's group (child_group.h).
namespace pellan {

// The exit status after a lost display.
inline constexpr int kLostDisplayExitCode = 4;

// Installs the handler when the window runs on X; otherwise does nothing.
void RescueOnLostDisplay();

}  // namespace pellan
