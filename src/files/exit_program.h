// The end of every run: the normal exit, the start-up failures with their
// messages, and the internal-error screen after a failed read or seek.
#pragma once

#include <cstdint>

namespace morlanta {

struct Viewer;

// Never returns.
[[noreturn]] void ExitProgram(Viewer& v);
// Records the digit (1 seek, 2 read) and leaves through the internal-error screen.
[[noreturn]] void InternalErrorExit(Viewer& v, uint8_t digit);

}  // namespace morlanta
