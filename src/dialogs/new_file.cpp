// Ctrl-N: the "Open File" dialog and the change to the new file. The old file
// is given up only after the new one has opened; a name that cannot be opened
// shows the DOS error and brings the dialog back with the name still in it.
#include "dialogs/new_file.h"

#include "dialogs/dos_error.h"
#include "dialogs/exit_program.h"
#include "files/file_path.h"
#include "files/file_window.h"
#include "files/history_file.h"
#include "files/settings_file.h"
#include "platform/cp866.h"
#include "ui/input_line.h"
#include "ui/key_flush.h"
#include "ui/window.h"
#include "view/screen_hooks.h"
#include "viewer.h"

namespace morlanta {

namespace {

void DrawOpenFileDialog(Viewer& v) {
    OpenInputWindow(v, " Open File ", 70, 5);
}

// Names are case-sensitive here, so the typed name keeps its case.
bool AskFileName(Viewer& v) {
    InputDialog d{kFieldFileToOpen, false, true, false, 5, 8, DrawOpenFileDialog};
    return RunInputDialog(v, d);
}

}  // namespace

void GiveUpViewedFile(Viewer& v) {
    CloseViewedFile(v);
    WriteSettings(v);
    WriteHistory(v);
}

void ResetViewForNewFile(Viewer& v) {
    ViewState& s = v.view;
    s.topPos = 0;
    s.topOffset = 0;
    s.nextLinePos = 0;
    s.nextLineOffset = 0;
    s.buildOffset = 0;
    s.columnOffset = 0;
    s.lastTopPos = 0;
    s.lastColumnOffset = 0;
    s.lastLeftMargin = 0;
    s.bytePos = 0;
    s.cutRest = 0;
    s.prevLineOffset = 0;
    s.backFrom = 0;
    s.oldTop = 0;
    s.hexMode = false;
    FileWindow& f = v.file;
    f.fileSize = 0;
    f.windowStart = 0;
    f.nextReadPos = 0;
    f.blockLength = 0;
    f.atEndOfFile = false;
    v.search.matchShown = false;
    v.search.lastSearchFound = false;
    v.search.continuePos = 0;
}

void TakeNewFile(Viewer& v, const std::string& name, FileHandle handle) {
    StartupState& s = v.startup;
    s.fileName = name;
    s.nameHasPath = !name.empty() && name[0] == '/';
    BuildFullPath(v);
    s.baseName.clear();
    s.extension.clear();
    v.file.fileHandle = handle;
    v.file.fileOpen = true;
    v.file.spooled = v.system.IsSpooled(handle);
}

void OpenNewFile(Viewer& v, OpenSequence open) {
    for (;;) {
        if (!AskFileName(v)) {
            PutViewBack(v);
            return;
        }
        std::string name = Cp866ToUtf8(v.dialog.fileToOpen, false);
        FileHandle handle = kNoFile;
        if (v.system.OpenViewed(name, handle)) {
            GiveUpViewedFile(v);
            ResetViewForNewFile(v);
            TakeNewFile(v, name, handle);
            break;
        }
        DosErrorWindow(v);
        PutViewBack(v);
    }
    v.startup.firstOpen = false;
    if (!open(v)) ExitProgram(v);
    v.startup.curDirReadable = true;
    FlushKeys(v);
}

}  // namespace morlanta
