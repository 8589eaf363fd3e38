// The end of every run: the normal exit, the start-up failures and the failed
// reads of the viewed file with their messages, and the internal-error screen.
#pragma once

#include <cstdint>

namespace morlanta {

struct Viewer;

// Never returns.
[[noreturn]] void ExitProgram(Viewer& v);
// Records the digit (1 seek, 2 read) and leaves through the internal-error screen.
[[noreturn]] void InternalErrorExit(Viewer& v, uint8_t digit);
// The exit code of a read or seek of the viewed file that the system refused.
constexpr uint8_t kReadFailureCode = 6;
// The end after a failed seek or read of the viewed file. With the system's
// error (showDosError): the DOS error window, then the end with
// kReadFailureCode, its message and the DOS error line on the console.
// Without it (a position past the end): the internal-error exit.
[[noreturn]] void ReadFailureExit(Viewer& v, uint8_t digit, bool showDosError);
// F10, x: the end of a normal run, whatever an earlier step left in the exit state.
[[noreturn]] void ExitCommand(Viewer& v);
// Puts the user's screen and cursor back and ends with the code, writing no
// file (the end of the key-code viewer and of the help switches).
[[noreturn]] void LeaveScreenAndEnd(Viewer& v, uint8_t code);
// One line on the console for each stored file whose last save failed: its
// path and the reason. Shown when the terminal is given back.
void ReportUnsavedFiles(Viewer& v);
// The message printed at exit for a start-up failure code; nullptr for a
// code that has none.
const char* ExitMessage(uint8_t code);

}  // namespace morlanta
