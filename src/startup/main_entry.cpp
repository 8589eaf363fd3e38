// The entry: what the machine offers, where the executable lives, the command
// line and its switches, the first file and screen, the main loop, the exit.
#include "startup/main_entry.h"

#include "chrome/toggles.h"
#include "dialogs/exit_program.h"
#include "favorites/favorites.h"
#include "files/stored_paths.h"
#include "startup/command_line.h"
#include "startup/long_options.h"
#include "startup/main_loop.h"
#include "startup/one_screen.h"
#include "startup/open_sequence.h"
#include "startup/output_copy.h"
#include "startup/wiring.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The longest executable path the stored files' paths are built from.
constexpr size_t kMaxExePath = 80;

// The settings and history files live beside the executable, or in the
// user's folders when it is installed where the user cannot write.
bool FindExecutable(Viewer& v) {
    StartupState& s = v.startup;
    std::string path;
    if (!v.system.ExecutablePath(path) || path.empty() || path.size() > kMaxExePath) return false;
    s.exePath = path;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    s.stored = FindStoredFilePaths(v.system, dir);
    return true;
}

}  // namespace

void Main(Viewer& v) {
    WireFeatures(v);
    StartupState& s = v.startup;
    s.dosMajor = v.system.DosVersion();
    s.windowsMajor = v.system.WindowsVersion();
    if (!FindExecutable(v)) {
        v.exit.exitCode = 12;
        ExitProgram(v);
    }
    if (!RunLongOptions(v)) ExitProgram(v);
    if (CompressedAsBytes(v.system.Arguments())) s.compressedFiles = CompressedFiles::AsBytes;
    if (!ParseCommandLine(v)) ExitProgram(v);
    if (s.otherSwitchLeft && !RunOtherSwitch(v, s.otherSwitch)) ExitProgram(v);
    // Output to a pipe or a file gets the text itself; the favourites list
    // has no text to give and needs the screen.
    if (!s.favoritesStart && !v.system.OutputIsTerminal()) CopyViewedFileToOutput(v);

    if (!OpenAndShowFirstPage(v, OpenKind::AtStart)) ExitProgram(v);

    if (s.favoritesStart) {
        ShowFavorites(v, OpenAnotherFile);
        // Closing the list without opening a file ends the run: there is
        // nothing to view.
        if (!v.file.fileOpen) {
            v.exit.exitCode = 0;
            ExitProgram(v);
        }
    } else if (s.remoteAtStart && !s.stateFromFavorite) {
        ToggleRemote(v);
    }
    LeaveIfTheTextFitsOneScreen(v);
    v.console.WaitMouseRelease();
    MainLoop(v);

    v.exit.exitCode = 0;
    v.exit.dosErrorPending = false;
    ExitProgram(v);
}

}  // namespace morlanta
