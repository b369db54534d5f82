#include "editor/runtime/process_state.h"

namespace pellan {

// Whole before main runs, and main installs the signal handlers that read it.
ProcessState processState;

}  // namespace pellan
