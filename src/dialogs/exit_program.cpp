// The exit sequence. A start-up failure, and a read or seek of the viewed file
// that the system refused, print their message and cause after the terminal
// has been given back; a position past the end shows the internal-error screen;
// a normal end writes the settings and history files, puts the user's screen
// and cursor back and ends with code 0.
#include "dialogs/exit_program.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dialogs/dos_error.h"
#include "dialogs/usage_text.h"
#include "files/file_window.h"
#include "files/history_file.h"
#include "files/settings_file.h"
#include "platform/cp866.h"
#include "ui/cell_output.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr const char* kCrLfCrLf = "\r\n\r\n";

struct ExitText {
    uint8_t code;
    const char* message;
};
constexpr ExitText kExitTexts[] = {
    {1, "Error in \"Open File\" proc"},
    {2, "Error in \"Get File Size\" proc"},
    {3, "Command line is empty"},
    {4, "Bad switch\r\nUse /h or /? for help"},
    {5, "Bad command line: CR not found"},
    {kReadFailureCode, "Error in \"Read File\" proc"},
    {10, "Morlanta.ini not found or not correct"},
    {11, "No Favorites found"},
    {12, "Morlanta.exe location not found"},
};

// The internal-error box: 38 x 5, centred, in the colours of the error boxes.
constexpr int kBoxWidth = 38;
constexpr int kBoxHeight = 5;
constexpr uint8_t kErrorBoxScheme = 2;
constexpr const char* kBoxTitle = " %-) :( ";
constexpr const char* kBoxLine = " BUg.. BuG.. bUG... I'm so sorry. ";
constexpr int kErrorTextRow = 19;

void WriteError(Viewer& v, const char* text) { v.console.ErrorWrite(text, std::strlen(text)); }

// The mouse driver is reset on every way out; the saved pointer position is
// put back only on a normal end with the option on.
void ResetMouse(Viewer& v, bool restorePosition) {
    if (v.startup.mousePresent) v.console.MouseDone(restorePosition);
}

[[noreturn]] void End(Viewer& v, uint8_t code) {
    v.system.ExitToDos(code);
    std::abort();  // ExitToDos never returns
}

[[noreturn]] void StartupFailureExit(Viewer& v) {
    uint8_t code = v.exit.exitCode;
    ResetMouse(v, false);
    // The terminal is given back first, so that the message stays in the shell.
    v.console.Shutdown();
    WriteError(v, kCrLfCrLf);
    const char* message = ExitMessage(code);
    if (message != nullptr) WriteError(v, message);
    WriteError(v, kCrLfCrLf);
    if (code == 3) {
        WriteTitleBox(v);
        WriteUsage(v);
    }
    if (v.exit.dosErrorPending) DosErrorLine(v);
    End(v, code);
}

void DrawErrorBox(Viewer& v) {
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(kBoxTitle, kBoxWidth, kBoxHeight, FrameStyle::Double);
    w.useDefaultScheme = false;
    w.scheme = kErrorBoxScheme;
    w.shadow = false;
    OpenWindow(v);
    DrawCentredLineAt(v, 2, kBoxLine);
}

[[noreturn]] void InternalErrorScreen(Viewer& v) {
    char heading[32] = "### Internal error ";
    size_t n = std::strlen(heading);
    heading[n] = static_cast<char>('0' + v.exit.internalErrorDigit % 10);
    std::strcpy(heading + n + 1, " ###");

    // Before the screen is set up (the first block of the file) there is no
    // screen of ours to draw on: the console lines below say it all.
    if (v.startup.screenSetUp) {
        v.console.ClearScreen(0x07);
        v.out.currentAttr = 0x07;
        PutText(v, 0, kErrorTextRow, heading);
        PutText(v, 0, kErrorTextRow + 2, "Sorry..");
        v.console.MoveCursor(kErrorTextRow + 3, 0);
        DrawErrorBox(v);
    }
    ResetMouse(v, false);
    v.console.Shutdown();
    // The screen above goes away with the terminal's alternate screen: say it
    // once more where it stays.
    WriteError(v, "\r\n");
    WriteError(v, heading);
    WriteError(v, "\r\n\r\nSorry..\r\n");
    End(v, 0);
}

[[noreturn]] void NormalExit(Viewer& v) {
    if (!v.startup.favoritesStart) {
        CloseViewedFile(v.file, v.system);
        WriteSettings(v.system, v.startup.stored, SettingsOf(v), v.startup.fullPath, PlaceOfView(v));
        WriteHistory(v.system, v.startup.stored, v.history, v.historyHit, HistoryPlaceOf(v), v.settings);
        ReportUnsavedFiles(v);
    }
    LeaveScreenAndEnd(v, 0);
}

void ReportUnsaved(Viewer& v, bool failed, const std::string& path, uint16_t code) {
    if (!failed) return;
    const bool english = v.settings.helpLanguage == kOn;
    static const std::string russian = Utf8ToCp866(": не сохранён: ");
    // The path in CP 866, as every shown name; the console shows each of its
    // bytes as a glyph.
    const std::string line = "morlanta: " + Utf8ToCp866(path) + (english ? ": not saved: " : russian) +
                             DosErrorMessage(code, english) + "\r\n";
    v.console.ErrorWrite(line.data(), line.size());
}

}  // namespace

void LeaveScreenAndEnd(Viewer& v, uint8_t code) {
    StartupState& s = v.startup;
    if (s.screenSetUp) {
        v.console.MouseHide();
        if (s.cursorShapeChanged) v.console.SetCursorShape(s.savedScreen.cursorStart, s.savedScreen.cursorEnd);
        v.console.MoveCursor(s.savedScreen.cursorRow, s.savedScreen.cursorCol);
        v.console.RestoreUserScreen();
    }
    ResetMouse(v, IsOn(v.settings.optMouseRestore));
    v.console.Shutdown();
    const std::string& text = v.exit.textAfterScreen;
    if (!text.empty()) v.console.ConsoleWrite(text.data(), text.size());
    End(v, code);
}

void ReportUnsavedFiles(Viewer& v) {
    ReportUnsaved(v, v.settingsFile.writeFailed, v.startup.stored.settings, v.settingsFile.writeError);
    ReportUnsaved(v, v.historyHit.writeFailed, v.startup.stored.history, v.historyHit.writeError);
}

const char* ExitMessage(uint8_t code) {
    for (const ExitText& t : kExitTexts) {
        if (t.code == code) return t.message;
    }
    return nullptr;
}

void ExitProgram(Viewer& v) {
    if (v.exit.exitCode != 0) StartupFailureExit(v);
    if (v.exit.internalErrorDigit != 0) InternalErrorScreen(v);
    NormalExit(v);
}

void InternalErrorExit(Viewer& v, uint8_t digit) {
    v.exit.internalErrorDigit = digit;
    // A read or seek failure is never a start-up failure with a message.
    v.exit.exitCode = 0;
    v.exit.dosErrorPending = false;
    ExitProgram(v);
}

void ReadFailureExit(Viewer& v, uint8_t digit, bool showDosError) {
    // A position past the end is the program's own fault; a read or seek
    // the system refused has a cause, named in the window and again on the
    // console, and the run ends as a failure.
    if (!showDosError) InternalErrorExit(v, digit);
    // Before the screen is set up (the first block) the console line alone says it.
    if (v.startup.screenSetUp) DosErrorWindow(v);
    v.exit.internalErrorDigit = 0;
    v.exit.exitCode = kReadFailureCode;
    v.exit.dosErrorPending = true;
    ExitProgram(v);
}

void ExitCommand(Viewer& v) {
    v.exit.exitCode = 0;
    v.exit.dosErrorPending = false;
    ExitProgram(v);
}

}  // namespace morlanta
