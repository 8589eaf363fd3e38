// The switches that do something else than view a file: the help text, the
// key-code viewer, the favourites start and the short signal of /t.
#include <string>

#include "dialogs/dos_error.h"
#include "dialogs/exit_program.h"
#include "dialogs/usage_text.h"
#include "keyboard/key_viewer.h"
#include "startup/command_line.h"
#include "startup/screen_setup.h"
#include "startup/window_resize.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint16_t kHighToneDivisor = 1200;  // about 994 Hz
constexpr uint16_t kLowToneDivisor = 1480;   // about 806 Hz

// The help goes to the plain console output, as every text before the
// screen is set up: clearing the screen first would take the terminal over
// (and fail when the output is redirected), so the text simply follows what
// the shell shows.
[[noreturn]] void ShowHelpText(Viewer& v) {
    WriteConsoleUtf8(v, "\r\n");
    WriteBanner(v);
    v.console.WaitTicks(10);
    WriteTitleBox(v);
    WriteUsage(v);
    LeaveScreenAndEnd(v, 0);
}

// A listing asked for and not written: its name and cause, shown in the
// shell once the screen is gone.
void ReportListingFailure(Viewer& v, uint16_t error) {
    std::string text = DosErrorMessage(error, v.settings.helpLanguage == 1);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    const std::string line = std::string("morlanta: ") + kKeyListingName + ": " + text + "\r\n";
    v.console.ErrorWrite(line.data(), line.size());
}

[[noreturn]] void RunKeyCodes(Viewer& v, KeyListing listing) {
    v.startup.keyViewer = true;
    SetUpScreen(v);
    WaitForLeastWindow(v);
    ComputeGeometry(v);
    const KeyViewerResult result = KeyCodeViewer(v, listing);
    if (result.listingError != 0) ReportListingFailure(v, result.listingError);
    LeaveScreenAndEnd(v, 0);
}

[[noreturn]] void Signal(Viewer& v) {
    for (int i = 0; i < 3; ++i) v.console.Tone(kHighToneDivisor, 5);
    v.console.Tone(kLowToneDivisor, 10);
    LeaveScreenAndEnd(v, 1);
}

}  // namespace

bool RunOtherSwitch(Viewer& v, uint8_t letter) {
    switch (letter) {
        case '?': case 'H': case 'h': ShowHelpText(v);
        case 'F': case 'f': v.startup.favoritesStart = true; return true;
        case 'K': case 'k': RunKeyCodes(v, KeyListing::Off);
        case 'L': case 'l': RunKeyCodes(v, KeyListing::ToFile);
        case 'T': case 't': Signal(v);
        default: v.exit.exitCode = 4; return false;
    }
}

}  // namespace morlanta
