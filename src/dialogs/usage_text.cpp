// The console texts of the help switches. They are kept here as UTF-8 for
// readability and turned into CP 866 when written, since the console speaks
// CP 866 like every other output of the program.
#include "dialogs/usage_text.h"

#include <cstring>
#include <string>

#include "platform/cp866.h"
#include "viewer.h"

namespace morlanta {

namespace {

// "MORLANTA" in letters of full blocks with a shadow of double lines.
constexpr const char* kBannerLines[] = {
    "███╗   ███╗ ██████╗ ██████╗ ██╗      █████╗ ███╗   ██╗████████╗ █████╗ ",
    "████╗ ████║██╔═══██╗██╔══██╗██║     ██╔══██╗████╗  ██║╚══██╔══╝██╔══██╗",
    "██╔████╔██║██║   ██║██████╔╝██║     ███████║██╔██╗ ██║   ██║   ███████║",
    "██║╚██╔╝██║██║   ██║██╔══██╗██║     ██╔══██║██║╚██╗██║   ██║   ██╔══██║",
    "██║ ╚═╝ ██║╚██████╔╝██║  ██║███████╗██║  ██║██║ ╚████║   ██║   ██║  ██║",
    "╚═╝     ╚═╝ ╚═════╝ ╚═╝  ╚═╝╚══════╝╚═╝  ╚═╝╚═╝  ╚═══╝   ╚═╝   ╚═╝  ╚═╝",
};
constexpr const char* kBannerIndent = "       ";

constexpr const char* kTitleBox[] = {
    "┌────────────── Morlantair v1.2.62 - Advanced Text Viewer ───────────────┐",
    "│       Questions and reports: the Morlantair project's issue list       │",
    "└───────────────────────── Compiled at 13/06/01 ─────────────────────────┘",
};

constexpr const char* kUsageLines[] = {
    "Usage:   Morlanta ShortFileName, Morlanta \"LongFileName\", Morlanta LongFileName",
    "Switch:  /f  --  start from Favorites         /d  --  don't use ini file",
    "         /k  --  keyboard ASCII codes         /m  --  start with HTML Filter ON",
    "         /l  --  create ./scancode.lst        /r  --  start with Remote On",
    "         /q  --  quit at once if the text fits one screen",
};

constexpr const char* kCrLf = "\r\n";

void WriteLine(Viewer& v, const char* utf8) {
    WriteConsoleUtf8(v, utf8);
    WriteConsoleUtf8(v, kCrLf);
}

}  // namespace

const char* ProgramVersion() {
    return MORLANTA_VERSION;
}

void WriteConsoleUtf8(Viewer& v, const char* utf8) {
    std::string cp866 = Utf8ToCp866(utf8);
    v.console.ConsoleWrite(cp866.data(), cp866.size());
}

void WriteBanner(Viewer& v) {
    for (const char* line : kBannerLines) {
        WriteConsoleUtf8(v, kBannerIndent);
        WriteLine(v, line);
    }
}

void WriteTitleBox(Viewer& v) {
    WriteConsoleUtf8(v, kCrLf);
    for (const char* line : kTitleBox) WriteLine(v, line);
}

void WriteUsage(Viewer& v) {
    WriteConsoleUtf8(v, kCrLf);
    for (const char* line : kUsageLines) WriteLine(v, line);
}

}  // namespace morlanta
