// Starting an external program on the viewed file. The file is given up as
// the exit does it (closed, the settings and the history written), the
// terminal is handed to the program, and when the program returns the viewer
// ends with code 0, leaving the screen as the program left it. A program
// that cannot be started is reported and the viewer stays on the file.
#include "openin/open_in.h"

#include <cstring>

#include "dialogs/dos_error.h"
#include "dialogs/exit_program.h"
#include "files/file_window.h"
#include "files/history_file.h"
#include "files/settings_file.h"
#include "openin/open_in_menu.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// An item's path is used up to its first NUL, at most 81 bytes.
constexpr size_t kProgramPathBytes = 81;

constexpr const char* kCannotStartEnglish = "Cannot start the program";
constexpr const char* kCannotStartRussian = "Не удалось запустить программу";

int ValidItem(int item) { return item >= 0 && item < kOpenInPrograms ? item : 0; }

constexpr const char* kNoCopyEnglish = "Cannot make a copy for the program";
constexpr const char* kNoCopyRussian = "Не удалось сделать копию для программы";

// The settings and the history are written as the exit writes them: not in
// a run started from the favourites, not with /d. A stream's copy has no
// name to be opened again by: it stays open, in case the start fails.
void GiveUpViewedFile(Viewer& v) {
    if (!v.file.spooled) CloseViewedFile(v.file, v.system);
    if (v.startup.favoritesStart) return;
    WriteSettings(v.system, v.startup.stored, SettingsOf(v), v.startup.fullPath, PlaceOfView(v));
    WriteHistory(v.system, v.startup.stored, v.history, v.historyHit, HistoryPlaceOf(v), v.settings);
}

// After a start that failed: the file is opened again by the name it was
// opened by (a stream's copy was kept open), and the next read goes on
// where it would have.
bool TakeViewedFileBack(Viewer& v) {
    if (v.file.fileOpen) {
        SeekToNextRead(v.file, v.system);
        return true;
    }
    FileHandle h = kNoFile;
    if (!v.system.OpenRead(v.startup.fileName, h)) return false;
    v.file.fileHandle = h;
    v.file.fileOpen = true;
    SeekToNextRead(v.file, v.system);
    return true;
}

void ReportStartFailure(Viewer& v, const std::string& program) {
    ShowOpenInProblem(v, kCannotStartEnglish, kCannotStartRussian, program, DosErrorText(v));
}

// The menu keeps copies of the titles: after an edit they are taken again,
// so that the menu built anew shows the new title.
void RefreshMenuTitles(Viewer& v) {
    Menu& m = v.menus.menu;
    if (m.kind != MenuKind::OpenIn) return;
    for (int i = 0; i < kOpenInPrograms && i < m.count; ++i) {
        const uint8_t* title = v.settings.openInTitle[i];
        size_t n = 0;
        while (n < kOpenInTitleSize && n < kMaxMenuText && title[n] != 0) ++n;
        std::memcpy(m.items[i].text, title, n);
        m.items[i].text[n] = 0;
    }
}

}  // namespace

std::string OpenInProgram(const Viewer& v, int item) {
    const uint8_t* path = v.settings.openInPath[ValidItem(item)];
    size_t n = 0;
    while (n < kProgramPathBytes && path[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(path), n);
}

std::vector<std::string> OpenInArguments(const Viewer& v, int item) {
    return {OpenInProgram(v, item), v.startup.fullPath};
}

void RunOpenInItem(Viewer& v, int item) {
    const std::string program = OpenInProgram(v, item);
    // What can be found out beforehand is, so that a wrong path costs nothing.
    if (!v.system.CanExecute(program)) {
        ReportStartFailure(v, program);
        return;
    }
    std::vector<std::string> args = OpenInArguments(v, item);
    // A stream (text piped in, a FIFO, a kernel file) has no path the
    // program could open: it gets a named copy of its own, made for this run
    // and removed when the program returns.
    std::string copy;
    if (v.file.spooled) {
        const std::string shown = v.startup.fileName == "-" ? "stdin" : v.startup.fileName;
        if (!v.system.MakeNamedCopy(v.file.fileHandle, shown, copy)) {
            ShowOpenInProblem(v, kNoCopyEnglish, kNoCopyRussian, program, DosErrorText(v));
            return;
        }
        args[1] = copy;
    }
    GiveUpViewedFile(v);
    v.console.MouseHide();
    v.console.GiveUpTerminal();
    // Said in the shell's screen, where it stays when the program returns.
    if (!v.startup.favoritesStart) ReportUnsavedFiles(v);
    ProgramRun run = v.system.Execute(program, args);
    if (!copy.empty()) v.system.RemoveNamedCopy(copy);
    // The viewer ends when the program returns, with code 0 whatever the
    // program's own status: the viewer's codes mean the viewer's failures.
    if (run.started) v.system.ExitToDos(0);
    v.console.TakeBackTerminal();
    ReportStartFailure(v, program);
    if (!TakeViewedFileBack(v)) {
        // The file went away meanwhile: there is nothing left to view.
        DosErrorWindow(v);
        v.exit.exitCode = 0;
        ExitProgram(v);
    }
    v.console.MouseShow();
}

void OpenInCommand(Viewer& v, int item, ItemChoice how) {
    item = ValidItem(item);
    if (!how.edit) {
        RunOpenInItem(v, item);
        Redraw(v);
        return;
    }
    switch (OpenInProperties(v, item)) {
        case OpenInAnswer::Title: EditOpenInTitle(v, item); break;
        case OpenInAnswer::Path: EditOpenInPath(v, item); break;
        case OpenInAnswer::None: break;
    }
    RefreshMenuTitles(v);
}

void RunDefaultOpenIn(Viewer& v) { OpenInCommand(v, v.settings.openInDefault, ItemChoice{}); }

void OpenInMenu(Viewer& v) { RunOpenInMenu(v, OpenInCommand); }

}  // namespace morlanta
