#include "startup/one_screen.h"

#include "dialogs/dos_error.h"
#include "dialogs/exit_program.h"
#include "files/charsets.h"
#include "files/file_window.h"
#include "startup/open_sequence.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The last byte of the file the page shows, or kNoPos.
FilePos LastShownByte(const Viewer& v) {
    const PageBuffers& page = v.view.page;
    FilePos last = kNoPos;
    for (int i = 0; i < page.textCells; ++i)
        if (page.cellPos[i] != kNoPos && (last == kNoPos || page.cellPos[i] > last)) last = page.cellPos[i];
    return last;
}

// What follows the last byte shown is at most the rest of its character
// and one line end (LF or CR LF): the page, its rows full, holds the text.
bool OnlyALineEndFollows(const Viewer& v, FilePos last) {
    const FileWindow& f = v.file;
    if (last == kNoPos || last < f.windowStart || f.fileSize > f.windowStart + f.blockLength) return false;
    FilePos at = last + 1;
    const auto byte = [&](FilePos pos) { return f.data[pos - f.windowStart]; };
    if (IsMultiByte(v.settings.charset))
        while (at < f.fileSize && (byte(at) & 0xC0) == 0x80) ++at;
    if (at < f.fileSize && byte(at) == '\r') ++at;
    if (at < f.fileSize && byte(at) == '\n') ++at;
    return at == f.fileSize;
}

// The text view's first page, from the start of the text, reaches its end.
bool PageHoldsTheWholeText(const Viewer& v) {
    if (v.view.hexMode || v.view.topPos != 0) return false;
    return v.file.atEndOfFile || OnlyALineEndFollows(v, LastShownByte(v));
}

// A stream still arriving is waited for while the page holds all that came
// and no key was typed; true when it ended whole. A copy that stopped short
// says why and is viewed.
bool StreamEndedOnThePage(Viewer& v) {
    while (v.file.arriving) {
        if (!PageHoldsTheWholeText(v) || v.console.KeyWaiting()) return false;
        const int fd = v.system.StreamDescriptor(v.file.fileHandle);
        DueTimes due;
        due.watched.Add(fd);
        const WaitResult woke = WaitIdle(v, due);
        if (!woke.ready.ReadyFd(due.watched, fd)) continue;
        const StreamTake take = TakeArrivingStream(v.file, v.system);
        if (take == StreamTake::Nothing) continue;
        TakeViewedFileSize(v);
        Redraw(v);
        if (take != StreamTake::Ended) continue;
        const uint16_t reason = v.system.CopyCutShort(v.file.fileHandle);
        if (reason == kErrNone) break;
        CopyCutShortWindow(v, reason, v.file.fileSize);
        ShowWholePage(v);
        return false;
    }
    return true;
}

}  // namespace

bool QuitIfOneScreenAsked(const Viewer& v) {
    return v.startup.quitIfOneScreen || v.settings.optQuitIfOneScreen == kOn;
}

std::string TextRowsAsLines(const Viewer& v) {
    const ScreenGeometry& g = v.view.geometry;
    const ScreenCell* cells = v.console.Cells();
    const int first = v.view.fullScreen ? 0 : 1;
    std::string out;
    size_t kept = 0;  // the length up to the last row that holds text
    for (int r = first; r < first + g.textRows; ++r) {
        const ScreenCell* row = cells + r * g.screenCols;
        int n = g.screenCols;
        while (n > 0 && row[n - 1].ch == ' ') --n;
        for (int c = 0; c < n; ++c) out.push_back(static_cast<char>(row[c].ch));
        out += "\r\n";
        if (n > 0) kept = out.size();
    }
    out.resize(kept);
    return out;
}

void LeaveIfTheTextFitsOneScreen(Viewer& v) {
    if (!QuitIfOneScreenAsked(v) || v.startup.favoritesStart || !v.file.fileOpen) return;
    if (!StreamEndedOnThePage(v) || !PageHoldsTheWholeText(v)) return;
    v.exit.textAfterScreen = TextRowsAsLines(v);
    ExitCommand(v);
}

}  // namespace morlanta
