#include "editor/runtime/process_state.h"

namespace pellan {

// Constant-initialised: whole before any code runs, whatever the order of static constructors.
constinit ProcessState processState;

}  // namespace pellan
