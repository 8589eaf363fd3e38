// The open sequence, in the order the start of a file needs: the settings
// come first because they hold the options the position and the page depend
// on; the screen is taken over only after the file has opened, so that every
// failure before it is reported on a plain console.
#include "startup/open_sequence.h"

#include "bookmarks/bookmarks.h"
#include "chrome/attributes.h"
#include "chrome/bars.h"
#include "chrome/bookmark_lines.h"
#include "chrome/toggles.h"
#include "dialogs/dos_error.h"
#include "files/charsets.h"
#include "files/favorite_store.h"
#include "files/file_path.h"
#include "files/file_window.h"
#include "files/history_file.h"
#include "files/settings_file.h"
#include "navigation/follow_mode.h"
#include "openin/user_editor.h"
#include "startup/screen_setup.h"
#include "startup/window_resize.h"
#include "ui/cell_output.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr int kNoFavorite = -1;

void ReadCurrentDirectory(Viewer& v) {
    uint8_t drive = 0;
    std::string dir;
    v.startup.curDirReadable = v.system.CurrentDrive(drive) && v.system.CurrentDirectory(dir);
}

bool TakeSettings(Viewer& v, OpenKind kind) {
    if (ReadSettings(v.system, v.startup.stored, SettingsOf(v))) return true;
    if (v.startup.favoritesStart) {
        v.exit.exitCode = 10;
        return false;
    }
    ApplyDefaults(v.system, v.settings, v.favorites);
    // Only the first start offers the user's editor: a later file opened
    // without a settings file keeps the programs as the run has them.
    if (kind == OpenKind::AtStart) TakeUserEditor(v);
    return true;
}

// The block now starts at the top position: the page is built from its start.
void LoadTopBlock(Viewer& v, FilePos top) {
    v.view.topPos = top;
    LoadBlockAt(v.file, v.system, top);
    if (v.file.blockLength > 0 && v.file.windowStart == top) {
        v.view.topOffset = 0;
        v.view.topOffsetStale = false;
    }
}

// The favourites first, then the history, else the start of the file.
void TakeStartingState(Viewer& v, int favorite) {
    if (favorite != kNoFavorite) {
        ViewPlace place = PlaceOfView(v);
        // The text of a compressed file is decoded up to the place kept.
        TakeArrivingUpTo(v.file, v.system, FurthestFavoritePlace(v.favorites, favorite) + kBlockSize);
        if (RestoreFromFavorite(v.favorites, favorite, v.file.fileSize, place, v.settings)) TakeViewPlace(v, place);
        LoadTopBlock(v, v.view.topPos < v.file.fileSize ? v.view.topPos : 0);
        return;
    }
    bool haveHistory = !v.startup.stored.off && ReadHistory(v.system, v.startup.stored, v.history, v.historyHit);
    FilePos pos = 0;
    uint8_t charset = 0;
    if (haveHistory && IsOn(v.settings.optSavePosition) &&
        LookUpHistory(v.history, v.historyHit, HistoryPlaceOf(v), v.settings, pos, charset)) {
        v.settings.charset = charset < kCharsetCount ? charset : uint8_t{kCharsetDos};
        TakeArrivingUpTo(v.file, v.system, pos + kBlockSize);
        // A position past the end (a damaged entry) would end the program at
        // the first read: such an entry opens at the start.
        LoadTopBlock(v, pos <= v.file.fileSize ? pos : 0);
        return;
    }
    LoadTopBlock(v, 0);
    // A UTF-8 text is recognised whatever the option says: the option is the
    // guess among the 8-bit sets, whose scores would read UTF-8 as one of them.
    // A set that only the file before was in is not carried over to a
    // file that is not in it: see ChooseCharset.
    if (!IsMultiByte(v.settings.charset)) v.startup.last8BitCharset = v.settings.charset;
    v.settings.charset = ChooseCharset(v.file.data, v.file.blockLength, IsOn(v.settings.optDetectCharset),
                                       v.settings.charset, v.startup.last8BitCharset);
}

void SetUpScreenOnce(Viewer& v) {
    SetUpScreen(v);
    WaitForLeastWindow(v);
    ComputeGeometry(v);
    v.console.EnableBrightBackground();
    v.startup.mousePresent = v.console.MouseInit(IsOn(v.settings.optMouseRestore));
    // The on-screen keyboard is worked with the mouse alone.
    if (!v.startup.mousePresent) v.settings.showKeyboard = kOff;
}

void BlankRow(Viewer& v, int row, uint8_t attr) {
    v.out.currentAttr = attr;
    PutRun(v, 0, row, ' ', v.view.geometry.screenCols);
}

// A stream whose copy stopped short (its $TMPDIR filled up) is viewed as far
// as it came; a window over the first page says why it ends there.
void TellCopyCutShort(Viewer& v) {
    const uint16_t reason = v.system.CopyCutShort(v.file.fileHandle);
    if (reason == kErrNone) return;
    CopyCutShortWindow(v, reason, v.file.fileSize);
    ShowWholePage(v);
}

// The overstrike and colour filter starts on for a stream (man and git
// write into a pipe) and for a file whose first block read holds struck
// characters or SGR sequences, unless the settings keep it off.
bool StyleFilterAtStart(const Viewer& v) {
    if (IsOn(v.settings.optStyleFilterOff)) return false;
    return v.file.spooled || HoldsStyleSequences(v.file.data, v.file.blockLength);
}

// The system refused to open the file (code 1) or to tell its size (code 2):
// the run ends with that code after the DOS error window.
bool OpenRefused(Viewer& v, uint8_t code) {
    v.exit.exitCode = code;
    v.exit.dosErrorPending = true;
    return false;
}

}  // namespace

void ShowWholePage(Viewer& v) {
    if (!v.view.fullScreen) {
        BlankRow(v, 0, v.attrs.TopAttr);
        BlankRow(v, v.view.geometry.lastRow, v.attrs.BottomAttr);
    }
    DrawBookmarkMarks(v);
    ClearPage(v);
    CopyPageToScreen(v);
    Redraw(v);
    DrawNormalBar(v);
}

void SplitFileName(Viewer& v) {
    StartupState& s = v.startup;
    size_t slash = s.fileName.rfind('/');
    s.baseName = slash == std::string::npos ? s.fileName : s.fileName.substr(slash + 1);
    size_t dot = s.baseName.rfind('.');
    s.extension = dot == std::string::npos ? std::string() : s.baseName.substr(dot + 1);
    // Only the letters of ASCII change: the rest of a UTF-8 name stays as it is.
    for (char& c : s.extension) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    }
}

bool OpenAndShowFirstPage(Viewer& v, OpenKind kind) {
    StartupState& s = v.startup;
    const bool atStart = kind == OpenKind::AtStart;
    if (!s.favoritesStart) {
        SplitFileName(v);
        if (atStart) {
            ReadCurrentDirectory(v);
            if (s.curDirReadable || s.nameHasPath) s.fullPath = BuildFullPath(v.system, s.fileName, s.nameHasPath);
        }
    }
    ClearBookmarks(v);
    if (!TakeSettings(v, kind)) return false;
    ComputeAttributes(v.settings, v.attrs);

    int favorite = kNoFavorite;
    if (!s.favoritesStart) {
        if (atStart && !OpenViewedFile(v.file, v.system, s.fileName, s.compressedFiles)) return OpenRefused(v, 1);
        if (!QueryFileSize(v.file, v.system)) return OpenRefused(v, 2);
        favorite = FindCurrentFavorite(v.favorites, s.fullPath);
        TakeStartingState(v, favorite);
        v.view.styleFilter = StyleFilterAtStart(v);
    }
    s.stateFromFavorite = favorite != kNoFavorite;

    if (atStart) SetUpScreenOnce(v);
    if (!s.stateFromFavorite && FindCurrentFavorite(v.favorites, s.fullPath) < 0)
        ApplyStartOfFileOptions(v.settings, s.fileName, s.htmlAtStart);
    if (s.stateFromFavorite && v.favorites.entries[favorite].remote != v.view.remote) ToggleRemoteQuiet(v);
    SetUpPageBuffers(v.view);
    if (!s.favoritesStart) {
        WatchViewedFile(v);
        ShowWholePage(v);
        TellCopyCutShort(v);
    }
    return true;
}

bool OpenAnotherFile(Viewer& v) { return OpenAndShowFirstPage(v, OpenKind::Another); }

}  // namespace morlanta
