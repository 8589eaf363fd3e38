// Ctrl-N: the "Open File" dialog and the change to the new file. The old file
// is given up only after the new one has opened; a name that cannot be opened
// shows the DOS error and brings the dialog back with the name still in it.
#include "dialogs/new_file.h"

#include <optional>
#include <string>

#include "dialogs/dos_error.h"
#include "dialogs/exit_program.h"
#include "files/file_path.h"
#include "files/file_window.h"
#include "files/history_file.h"
#include "files/settings_file.h"
#include "platform/cp866.h"
#include "ui/input_line.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

void DrawOpenFileDialog(Viewer& v) {
    OpenInputWindow(v, " Open File ", 70, 5);
}

constexpr int kNoticeWidth = 50;
constexpr int kNoticeMostName = kNoticeWidth - 4;

// "1,234,567": the count with its thousands marked, as the top line shows sizes.
std::string GroupedCount(uint64_t n) {
    std::string digits = std::to_string(n), text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

// While a stream typed for Ctrl-N is copied: a window says what is waited
// for, and Ctrl-C or Esc gives up (a FIFO with no writer yet: the old file
// stays) or views what came.
class CopyNotice : public SpoolWatcher {
public:
    CopyNotice(Viewer& v, const std::string& name) : v_(v), name_(Utf8ToCp866(name)) {
        if (name_.size() > static_cast<size_t>(kNoticeMostName))
            name_ = "..." + name_.substr(name_.size() - (kNoticeMostName - 3));
    }

    bool Progress(uint64_t bytes, bool waitingForWriter) override {
        bytes_ = bytes;
        waiting_ = waitingForWriter;
        if (!onScreen_) onScreen_.emplace(v_, &CopyNotice::Draw, this, "The copy notice");
        Draw(v_, this);
        // While nothing comes, the wait sleeps for a tick at most (a key
        // ends it sooner); a copy under way is not slowed down by it. A
        // resize draws the view again, and this window over it.
        if (waitingForWriter) {
            DueTimes due;
            due.Add(v_.console.TickCount() + 1);
            WaitIdle(v_, due);
        } else {
            FollowResize(v_);
        }
        // The console shows the window as it looks for keys.
        while (v_.console.KeyWaiting()) {
            const KeyWord key = v_.console.ReadKey();
            if (key == keys::Esc || (key & 0xFF) == kCtrlCChar) return true;
        }
        return false;
    }

private:
    static void Draw(Viewer& v, const void* context) {
        const CopyNotice& n = *static_cast<const CopyNotice*>(context);
        const bool english = IsOn(v.settings.helpLanguage);
        std::string state, keys;
        if (n.waiting_) {
            state = english ? "Waiting for a writer" : Utf8ToCp866("Ожидание записи в канал");
            keys = english ? "Ctrl-C or Esc gives up" : Utf8ToCp866("Ctrl-C или Esc - отказаться");
        } else {
            state = english ? GroupedCount(n.bytes_) + " bytes so far"
                            : Utf8ToCp866("Получено байт: ") + GroupedCount(n.bytes_);
            keys = english ? "Ctrl-C or Esc views what came" : Utf8ToCp866("Ctrl-C или Esc - показать полученное");
        }
        WindowSpec& w = v.dialog.window;
        w = CaptionedWindow(" Open File ", kNoticeWidth, 7, FrameStyle::Double);
        OpenWindow(v);
        DrawCentredLineAt(v, 2, n.name_.c_str());
        DrawCentredLineAt(v, 3, state.c_str());
        DrawCentredLineAt(v, 4, keys.c_str());
    }

    static constexpr KeyWord kCtrlCChar = 0x03;
    Viewer& v_;
    std::string name_;
    uint64_t bytes_ = 0;
    bool waiting_ = false;
    std::optional<WindowOnScreen> onScreen_;  // from the first call on
};

// Names are case-sensitive here, so the typed name keeps its case.
constexpr InputDialog kOpenFileDialog{kFieldFileToOpen, false, true, false, 5, 8, DrawOpenFileDialog};

}  // namespace

bool OpenViewedWithNotice(Viewer& v, const std::string& name, FileHandle& handle) {
    // The notice is on the screen only while the copy is made.
    CopyNotice notice(v, name);
    return v.system.OpenViewed(name, handle, &notice, v.startup.compressedFiles);
}

void GiveUpViewedFile(Viewer& v) {
    CloseViewedFile(v.file, v.system);
    WriteSettings(v.system, v.startup.stored, SettingsOf(v), v.startup.fullPath, PlaceOfView(v));
    WriteHistory(v.system, v.startup.stored, v.history, v.historyHit, HistoryPlaceOf(v), v.settings);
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
    v.build.cut = CutMemo{};
    s.walked.count = 0;
    v.view.matchShown = false;
    v.search.lastSearchFound = false;
    v.search.continuePos = 0;
}

void TakeNewFile(Viewer& v, const std::string& name, FileHandle handle) {
    StartupState& s = v.startup;
    s.fileName = name;
    s.nameHasPath = !name.empty() && name[0] == '/';
    s.fullPath = BuildFullPath(v.system, s.fileName, s.nameHasPath);
    s.baseName.clear();
    s.extension.clear();
    v.file.fileHandle = handle;
    v.file.fileOpen = true;
    v.file.spooled = v.system.IsSpooled(handle) || name == "-";
    v.file.arriving = v.system.StreamArriving(handle);
    v.file.compressedSize = v.system.CompressedFileSize(handle);
}

void OpenNewFile(Viewer& v, OpenSequence open) {
    for (;;) {
        if (!RunInputDialog(v, kOpenFileDialog)) {
            PutViewBack(v);
            return;
        }
        // The dialog stays under the notice of the copy and the error window.
        const WindowOnScreen typedName(v, DrawEndedInputDialog, &kOpenFileDialog, "The dialog");
        std::string name = Cp866ToUtf8(v.dialog.fileToOpen, false);
        FileHandle handle = kNoFile;
        if (OpenViewedWithNotice(v, name, handle)) {
            GiveUpViewedFile(v);
            ResetViewForNewFile(v);
            TakeNewFile(v, name, handle);
            break;
        }
        // Given up while a FIFO had no writer: the user knows, the old file stays.
        if (v.system.ExtendedError() == kErrCodeNoWriter) {
            PutViewBack(v);
            return;
        }
        DosErrorWindow(v);
        PutViewBack(v);
    }
    if (!open(v)) ExitProgram(v);
    v.startup.curDirReadable = true;
}

}  // namespace morlanta
