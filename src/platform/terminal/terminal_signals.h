// Signals of the terminal console. Handlers only set a flag and wake the
// input poll through a self-pipe; the console acts on the flags. Signals that
// end the process (SIGTERM, SIGHUP, SIGINT, SIGUSR1, crashes ...) first restore the
// terminal with async-signal-safe calls only, then take their default action.
#pragma once

#include <termios.h>

#include <cstddef>

namespace morlanta {

enum class PendingSignal { Resize, Stop, Continue };

// Installs the handlers (once) and creates the wake pipe; false on failure.
bool InstallTerminalSignals();
// The descriptor the poll watches so that a signal ends the wait; -1 if none.
int SignalWakeFd();
// Empties the wake pipe.
void DrainSignalWake();
// True (once) when the signal arrived since the last call.
bool TakeSignal(PendingSignal s);

// Stops the process as SIGTSTP would (the shell's job control) and returns
// once it is continued.
void StopProcess();

// What a fatal signal writes to the terminal and the termios it puts back.
// The text is copied; it must be at most 255 bytes.
void ArmEmergencyRestore(int fd, const termios& saved, const char* text, size_t length);
void DisarmEmergencyRestore();

// Runs first when a signal ends the process, whether or not the terminal is
// the viewer's: what must not stay behind (async-signal-safe calls only).
void SetFatalSignalCleanup(void (*cleanup)());

}  // namespace morlanta
