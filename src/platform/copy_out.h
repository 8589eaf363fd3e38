// A file or a stream copied to an output that is not a terminal, as cat
// copies it: in pieces of a fixed size, so that a file of any size passes
// through without being held, each piece written whole.
#pragma once

#include <cstdint>

#include "platform/system.h"

namespace morlanta {

// How the source is read.
enum class CopySource : uint8_t {
    File,  // reads wait in the kernel (a regular file, a kernel file)
    Pipe,  // non-blocking: its readiness is waited for; ends when every writer is gone
    Fifo,  // as a pipe, but it may have no writer yet: one is waited for
};

// Copies source to out until the source ends (both are left open). While it
// waits for input it also watches out, so that a reader that went away ends
// the copy at once. Short writes are written on, calls cut short by a signal
// are made again, and an output that takes no more for now (non-blocking) is
// waited for.
CopyOutcome CopyToEnd(int source, CopySource kind, int out);

}  // namespace morlanta
