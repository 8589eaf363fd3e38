/*
 * Shuts the console down before handing the exit code to the system; an internal error first
 * records its digit.
 */
#include "files/exit_program.h"

#include <cstdlib>

#include "viewer.h"

namespace morlanta {

void ExitProgram(Viewer& v) {
    v.console.Shutdown();
    v.system.ExitToDos(v.exit.exitCode);
    std::abort();  // ExitToDos never returns
}

void InternalErrorExit(Viewer& v, uint8_t digit) {
    v.exit.internalErrorDigit = digit;
    ExitProgram(v);
}

}  // namespace morlanta
