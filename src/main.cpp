// Wires the terminal console and the POSIX system into the viewer.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/posix_system.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_signals.h"
#include "startup/main_entry.h"
#include "viewer.h"

namespace {

// Text piped into the viewer: standard input is kept for the name "-" (and
// stands for it when no name is given), and the keys come from the
// controlling terminal in its place. Output that is not a terminal gets a
// copy of the text and no screen: the terminal is left alone.
int TakeStandardInputAside() {
    if (isatty(STDIN_FILENO)) return -1;
    int kept = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    if (!isatty(STDOUT_FILENO)) return kept;
    int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) {
        dup2(tty, STDIN_FILENO);
        close(tty);
    }
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace morlanta;
    std::vector<std::string> args(argv + 1, argv + argc);
    // A write to a closed pipe or past the file-size limit fails with its
    // error (a save is then skipped as on a full disk) instead of ending
    // the process with the terminal left raw.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    const int piped = TakeStandardInputAside();
    static PosixSystem system(args);
    system.SetStandardInput(piped);
    static TerminalConsole console;
    system.SetExitHook([] { console.Shutdown(); });
    // A signal that ends the run while an Open In program reads a copy of a
    // stream takes the copy away too.
    SetFatalSignalCleanup(&PosixSystem::RemoveNamedCopyOnSignal);
    // A terminal that cannot show the viewer: the reason is printed, the run ends.
    console.SetFailureHandler([] { system.ExitToDos(1); });
    static Viewer viewer(console, system);
    Main(viewer);
}
