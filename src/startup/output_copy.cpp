/*
 * Carries a run with no screen from default settings to exit code: the system object does the
 * copying, and the way it ended picks the code and whether an error text is written.
 */
#include "startup/output_copy.h"

#include <cstring>
#include <string>

#include "dialogs/exit_program.h"
#include "files/settings_file.h"
#include "viewer.h"

namespace morlanta {

namespace {

void WriteError(Viewer& v, const std::string& text) { v.console.ErrorWrite(text.data(), text.size()); }

[[noreturn]] void EndAfterFailure(Viewer& v, const char* what, int error) {
    WriteError(v, std::string("\r\n\r\n") + what + ": " + std::strerror(error) + "\r\n\r\n");
    LeaveScreenAndEnd(v, 1);
}

}  // namespace

void CopyViewedFileToOutput(Viewer& v) {
    // The defaults of a first start, without reading the settings file: the
    // language of an error message follows the system's.
    ApplyDefaults(v.system, v.settings, v.favorites);
    const CopyOutcome outcome = v.system.CopyToOutput(v.startup.fileName);
    switch (outcome.end) {
        case CopyEnd::Copied:
        case CopyEnd::ReaderGone: LeaveScreenAndEnd(v, 0);
        case CopyEnd::NotOpened:
            // ExitProgram is handed just the viewer, so the code and the pending error have to
            // stand in v.exit before the call.
            v.exit.exitCode = 1;
            v.exit.dosErrorPending = true;
            ExitProgram(v);
        case CopyEnd::ReadFailed: EndAfterFailure(v, "Error reading the file", outcome.error);
        case CopyEnd::WriteFailed: EndAfterFailure(v, "Error writing standard output", outcome.error);
    }
    // Reached only when outcome.end matches none of the cases.
    LeaveScreenAndEnd(v, 1);
}

}  // namespace morlanta
