/*
 * Scans the arguments for words that begin with two hyphens, and answers the help and version
 * requests with console text that ends the run. RunLongOptions acts on what FindLongOption
 * reports, while CompressedAsBytes scans the same arguments separately. Both scans stop at a bare
 * "--".
 */
#include "startup/long_options.h"

#include "dialogs/exit_program.h"
#include "dialogs/usage_text.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr const char* kLongOptionLines[] = {
    "",
    "Options: --help     this text",
    "         --version  the program's name and version",
    "         --         what follows is the file name, even when it begins with --",
    "         --no-decompress  a compressed file (gzip, bzip2, xz, zstd, lz4) shown",
    "                    as its bytes instead of its text",
    "",
    "The settings and the history are kept in the folders below. A copy keeps",
    "them beside itself instead when its folder is yours alone and one of them",
    "stands there: for a portable copy, create Morlanta.INI beside it once.",
};

void WriteLine(Viewer& v, const std::string& utf8) {
    WriteConsoleUtf8(v, utf8.c_str());
    WriteConsoleUtf8(v, "\r\n");
}

[[noreturn]] void PrintHelp(Viewer& v) {
    WriteBanner(v);
    WriteTitleBox(v);
    WriteUsage(v);
    for (const char* line : kLongOptionLines) WriteLine(v, line);
    WriteLine(v, "");
    // Both paths must be filled in before this runs; Main does so in FindExecutable.
    WriteLine(v, "Settings: " + v.startup.stored.settings);
    WriteLine(v, "History:  " + v.startup.stored.history);
    LeaveScreenAndEnd(v, 0);
}

[[noreturn]] void PrintVersion(Viewer& v) {
    WriteLine(v, std::string("morlanta ") + ProgramVersion());
    LeaveScreenAndEnd(v, 0);
}

}  // namespace

LongOption FindLongOption(const std::vector<std::string>& args) {
    // The first deciding word wins: "a.txt --no-decompress --help" skips two words and gives Help,
    // but "--foo --help" gives Unknown.
    for (const std::string& a : args) {
        if (a == "--") return LongOption::None;
        if (a.size() < 2 || a.compare(0, 2, "--") != 0) continue;
        if (a == "--help") return LongOption::Help;
        if (a == "--version") return LongOption::Version;
        if (a == kNoDecompressOption) continue;
        return LongOption::Unknown;
    }
    return LongOption::None;
}

bool CompressedAsBytes(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == kNoDecompressOption) return true;
    }
    return false;
}

bool RunLongOptions(Viewer& v) {
    switch (FindLongOption(v.system.Arguments())) {
        case LongOption::None: return true;
        // No break is needed here or for Version: both print functions are [[noreturn]], so
        // control can't fall into the next case.
        case LongOption::Help: PrintHelp(v);
        case LongOption::Version: PrintVersion(v);
        case LongOption::Unknown: break;
    }
    // Nothing is printed here; on false Main calls ExitProgram with this code set.
    v.exit.exitCode = 4;
    return false;
}

}  // namespace morlanta
