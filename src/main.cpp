// Wires the terminal console and the POSIX system into the viewer.
#include <string>
#include <vector>

#include "platform/posix_system.h"
#include "platform/terminal/terminal_console.h"
#include "startup/main_entry.h"
#include "viewer.h"

int main(int argc, char** argv) {
    using namespace morlanta;
    std::vector<std::string> args(argv + 1, argv + argc);
    static PosixSystem system(args);
    static TerminalConsole console;
    system.SetExitHook([] { console.Shutdown(); });
    // A terminal that cannot show the viewer: the reason is printed, the run ends.
    console.SetFailureHandler([] { system.ExitToDos(1); });
    static Viewer viewer(console, system);
    Main(viewer);
}
