// The entry of the viewer: start-up, the main loop and the exit sequence.
#pragma once

namespace morlanta {

struct Viewer;

// Runs the whole program; ends through the system's ExitToDos, never returns.
[[noreturn]] void Main(Viewer& v);

}  // namespace morlanta
