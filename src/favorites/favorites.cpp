// The Favorites window: the list of 21 favourite files over the page, its
// keys and clicks, and the commands that open, add, remove and edit entries.
// Paths are kept as the system's bytes and shown in CP 866; descriptions and
// names are CP 866 text.
#include "favorites/favorites.h"

#include <cstring>
#include <string>

#include "chrome/bars.h"
#include "core/keys.h"
#include "dialogs/dos_error.h"
#include "dialogs/exit_program.h"
#include "dialogs/new_file.h"
#include "favorites/favorite_list.h"
#include "files/favorite_store.h"
#include "files/file_window.h"
#include "files/settings_file.h"
#include "help/help_viewer.h"
#include "platform/cp866.h"
#include "ui/cell_output.h"
#include "ui/input_line.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint16_t kFavoritesHelpPage = 8;
// The path field starts with at most this many characters of the stored path.
constexpr int kPathShownInField = 68;
// The description field starts with at most this many of its characters.
constexpr int kDescriptionShownInField = 59;

// The frame's top-left cell: the list of 21 lines of 78 columns fills rows
// 1 to 23 of an 80 x 25 screen and stays in the middle of a larger one.
int FrameLeft(const Viewer& v) { return (v.view.geometry.screenCols - 79) / 2; }
// A 24-row screen has no row to spare: the list keeps row 0 for the path and
// the bar covers its bottom border.
int FrameTop(const Viewer& v) {
    const int top = (v.view.geometry.screenRows - 23) / 2;
    return top > 0 ? top : 1;
}
bool BarOverFrame(const Viewer& v) { return FrameTop(v) + 22 >= v.view.geometry.lastRow; }

struct FavoritesWindow {
    int selection = 0;
    bool opened = false;  // favoriteOpened: an entry's file is now viewed
    char lines[kFavoriteLinesSize] = {};
    ListRecord list{kFavoriteSlots, kFavoriteLineWidth, lines};
};

FavoriteEntry& Selected(Viewer& v, const FavoritesWindow& w) { return v.favorites.entries[w.selection]; }
bool SelectedUsed(const Viewer& v, const FavoritesWindow& w) { return SlotUsed(v.favorites, w.selection); }

// The two input dialogs and the field cells, relative to the list's frame.
void PlaceFavoriteFields(Viewer& v) {
    const int left = FrameLeft(v), top = FrameTop(v);
    InputField& description = v.dialog.fields[kFieldFavoriteDescription];
    description.col = left + 9;
    description.row = top + 4;
    InputField& path = v.dialog.fields[kFieldFavoritePath];
    path.col = left + 4;
    path.row = top + 4;
}

void DrawFavoriteDialog(Viewer& v, const char* caption, int dx, int width) {
    PlaceFavoriteFields(v);  // the screen may have changed its size since the list opened
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(caption, width, 7, FrameStyle::Double);
    w.useDefaultScheme = false;
    w.scheme = 4;
    w.centred = false;
    w.left = FrameLeft(v) + dx;
    w.top = FrameTop(v) + 2;
    OpenWindow(v);
    DrawSeparatorAt(v, 4);
    DrawCentredLineAt(v, 5, KeyboardLabel(v));
}

constexpr int kDescriptionDialogLeft = 6, kPathDialogLeft = 2;  // from the frame's left
void DrawDescriptionDialog(Viewer& v) { DrawFavoriteDialog(v, " Favorite Ident ", kDescriptionDialogLeft, 68); }
void DrawPathDialog(Viewer& v) { DrawFavoriteDialog(v, " Favorite Path ", kPathDialogLeft, 76); }

// Both dialogs accept an empty text and take a click outside as Enter. The
// path keeps the case it is typed in: names are case-sensitive here. The
// on-screen keyboard under them takes its second colour set.
InputDialog FavoriteDialog(InputFieldId field, int windowLeft, void (*draw)(Viewer&)) {
    // The keyboard stands at column 10 and row 10 of the list's frame.
    return InputDialog{field, false, false, true, 10 - windowLeft, 8, draw, 2};
}

bool RunFavoriteDialog(Viewer& v, InputFieldId field, int windowLeft, void (*draw)(Viewer&)) {
    return RunInputDialog(v, FavoriteDialog(field, windowLeft, draw));
}

void SetFieldText(char* field, const char* text, int n) {
    std::memcpy(field, text, static_cast<size_t>(n));
    field[n] = '\0';
}

void DrawMessageWindow(Viewer& v, const void* context) {
    const char* text = static_cast<const char*>(context);
    int length = TextLength(text);
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Favorites ", length + 6 > 20 ? length + 6 : 20, 5, FrameStyle::Double);
    w.useDefaultScheme = false;
    w.scheme = 2;
    w.captionShift = 1;
    OpenWindow(v);
    DrawCentredLineAt(v, 2, text);
}

// A message window in the colours of the error boxes; waits for the user.
void MessageWindow(Viewer& v, const char* english, const char* russian) {
    const char* text = IsOn(v.settings.helpLanguage) ? english : russian;
    WindowOnScreen shown(v, DrawMessageWindow, text, "The message");
    DrawMessageWindow(v, text);
    WaitForKeyOrMouse(v);
}

constexpr Cp866Text kPathTooLongRussian{"Путь длиннее 80 байт: в Избранном его не сохранить"};

void PathTooLongMessage(Viewer& v) {
    MessageWindow(v, "The path is longer than 80 bytes: Favorites cannot keep it", kPathTooLongRussian.c_str());
}

constexpr Cp866Text kPastFourGiBRussian{"Позиция или закладка дальше 4 Гбайт: в Избранном не сохранить"};

void PastFourGiBMessage(Viewer& v) {
    MessageWindow(v, "A position or bookmark lies past 4 GiB: Favorites cannot keep it", kPastFourGiBRussian.c_str());
}

constexpr Cp866Text kNoPathRussian{"У стандартного ввода нет пути: в Избранном его не сохранить"};

// Text piped in has no path to open again later.
void NoPathMessage(Viewer& v) {
    MessageWindow(v, "Standard input has no path: Favorites cannot keep it", kNoPathRussian.c_str());
}

void DrawRemoveQuestion(Viewer& v, const void* context) {
    const char* question = static_cast<const char*>(context);
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Delete ", 43, 7, FrameStyle::Double);
    w.useDefaultScheme = false;
    w.scheme = 5;
    w.captionShift = 1;
    w.hasButtons = true;
    w.buttons = &kYesNoButtons;
    OpenWindow(v);
    DrawCentredLineAt(v, 2, question);
}

// The Yes/No question of removing; true for Yes.
bool AskRemove(Viewer& v, const char* question) {
    WindowOnScreen shown(v, DrawRemoveQuestion, question, "The question");
    DrawRemoveQuestion(v, question);
    if (RunButtons(v) && v.dialog.selectedButton == 0) return true;
    v.dialog.selectedButton = 0;
    return false;
}

// Row 0 shows the selected entry's path, or "Empty" for a free entry.
void DrawSelectedPath(Viewer& v, const FavoritesWindow& w) {
    const int cols = v.view.geometry.screenCols;
    v.out.currentAttr = v.attrs.TopAttr;
    if (!SelectedUsed(v, w)) {
        PutRun(v, 0, 0, ' ', cols);
        PutText(v, 0, 0, "Empty");
        return;
    }
    if (!v.view.fullScreen) PutRun(v, 0, 0, ' ', cols);
    std::string shown = Utf8ToCp866(EntryPath(Selected(v, w)));
    int n = static_cast<int>(shown.size());
    PutChars(v, 0, 0, shown.data(), n < cols ? n : cols);
}

void DrawFavorites(Viewer& v, FavoritesWindow& w) {
    BuildFavoriteLines(v.favorites, w.lines);
    v.dialog.window.frame = FrameStyle::Single;
    OpenListWindow(v, w.list, FrameLeft(v), FrameTop(v), w.selection);
    DrawListTitle(v, " Favorites ", 1);
    DrawSelectedPath(v, w);
    if (BarOverFrame(v)) DrawFavoritesBar(v);
}

// The window as it stands, with its bar, after a resize.
void DrawFavoritesAgain(Viewer& v, const void* context) {
    FavoritesWindow& w = *static_cast<FavoritesWindow*>(const_cast<void*>(context));
    PlaceFavoriteFields(v);
    DrawFavoritesBar(v);
    DrawFavorites(v, w);
}

// The window from its start: the selection where it was left last time.
void StartWindow(Viewer& v, FavoritesWindow& w) {
    v.console.HideCursor();
    w.opened = false;
    w.selection = v.settings.favoriteIndex < kFavoriteSlots ? v.settings.favoriteIndex : 0;
    PlaceFavoriteFields(v);
    DrawFavoritesBar(v);
    DrawFavorites(v, w);
}

// The first bytes of the viewed file, for the description proposal: the
// block when it starts at 0, else one read that leaves the block and the
// position of the next block read as they were.
uint32_t ReadFileStart(Viewer& v, uint8_t (&buffer)[kBlockSize]) {
    FileWindow& f = v.file;
    if (f.windowStart == 0 && f.blockLength > 0) {
        std::memcpy(buffer, f.data, f.blockLength);
        return f.blockLength;
    }
    FilePos at = 0;
    uint32_t got = 0;
    if (!v.system.Seek(f.fileHandle, SeekOrigin::Start, 0, at) || !v.system.Read(f.fileHandle, buffer, kBlockSize, got))
        got = 0;
    if (!v.system.Seek(f.fileHandle, SeekOrigin::Start, static_cast<int64_t>(f.nextReadPos), at)) {
        ReadFailureExit(v, 1, true);
    }
    return got <= kBlockSize ? got : 0;
}

// Fills the entry with the viewed file and its view state (the description
// stays empty).
void FillEntryFromView(Viewer& v, FavoriteEntry& e) {
    std::memset(&e, 0, sizeof e);
    SetEntryPath(e, v.startup.fullPath);
    SetEntryNameFromPath(e, v.startup.fullPath);
    StoreIntoEntry(PlaceOfView(v), v.settings, e);
    e.tabulation = v.settings.tabulation;
}

// Ins: the viewed file becomes the first free entry.
void AddCurrentFile(Viewer& v) {
    const std::string& path = v.startup.fullPath;
    if (path.empty()) {
        // Nothing viewed (the list at start) asks for nothing; a stream does.
        if (v.file.spooled) NoPathMessage(v);
        return;
    }
    if (SlotOfPath(v.favorites, path) >= 0) return;
    const int slot = FirstFreeSlot(v.favorites);
    if (slot < 0) return;
    if (path.size() > kFavoritePathLimit) {
        PathTooLongMessage(v);
        return;
    }
    if (!ViewFitsEntry(PlaceOfView(v))) {
        PastFourGiBMessage(v);
        return;
    }
    v.settingsFile.favoritesChanged = true;
    FavoriteEntry& e = v.favorites.entries[slot];
    FillEntryFromView(v, e);

    static uint8_t start[kBlockSize];
    char proposal[kProposalLength + 1];
    const int n = ProposeDescription(start, ReadFileStart(v, start), v.settings.charset, proposal);
    char* field = v.dialog.favoriteDescription;
    SetFieldText(field, proposal, n);
    if (RunFavoriteDialog(v, kFieldFavoriteDescription, kDescriptionDialogLeft, DrawDescriptionDialog)) {
        std::memcpy(e.description, field, strnlen(field, sizeof e.description));
    }
    v.favorites.entryUsed[slot] = 1;
    v.favorites.anyFavorite = 1;
}

// Del: the selected entry after a question; the later ones move up.
void RemoveFavorite(Viewer& v, const FavoritesWindow& w) {
    if (!SelectedUsed(v, w)) return;
    if (!AskRemove(v, " Remove this File from \"Favorites\" ? ")) return;
    v.settingsFile.favoritesChanged = true;
    RemoveFavoriteSlot(v.favorites, w.selection);
}

// F8: every entry after a question.
void RemoveAllFavorites(Viewer& v) {
    if (v.favorites.anyFavorite != 1) return;
    if (!AskRemove(v, " Remove All Files from \"Favorites\" ? ")) return;
    v.settingsFile.favoritesChanged = true;
    std::memset(&v.favorites, 0, sizeof v.favorites);
}

// F5: the description of the selected entry.
void EditDescription(Viewer& v, const FavoritesWindow& w) {
    if (!SelectedUsed(v, w)) return;
    v.settingsFile.favoritesChanged = true;
    FavoriteEntry& e = Selected(v, w);
    char* field = v.dialog.favoriteDescription;
    SetFieldText(field, reinterpret_cast<const char*>(e.description),
                 static_cast<int>(strnlen(reinterpret_cast<const char*>(e.description), kDescriptionShownInField)));
    if (!RunFavoriteDialog(v, kFieldFavoriteDescription, kDescriptionDialogLeft, DrawDescriptionDialog)) return;
    std::memset(e.description, 0, sizeof e.description);
    std::memcpy(e.description, field, strnlen(field, sizeof e.description));
}

// What a typed path is stored as: its canonical form when it resolves, else
// the name completed against the current directory.
std::string StoredFormOf(Viewer& v, const std::string& typed) {
    if (typed.empty()) return typed;
    std::string canonical;
    if (v.system.LongName(typed, canonical)) return canonical;
    if (typed[0] == '/') return typed;
    std::string dir;
    if (!v.system.CurrentDirectory(dir)) return typed;
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir + typed;
}

// F4: the path of the selected entry; true when the dialog is to come again.
bool EditFavoritePath(Viewer& v, const FavoritesWindow& w) {
    if (!SelectedUsed(v, w)) return false;
    v.settingsFile.favoritesChanged = true;
    FavoriteEntry& e = Selected(v, w);
    const std::string shown = Utf8ToCp866(EntryPath(e));
    const int n = static_cast<int>(shown.size()) < kPathShownInField ? static_cast<int>(shown.size()) : kPathShownInField;
    char* field = v.dialog.favoritePath;
    SetFieldText(field, shown.data(), n);
    const std::string initial(field);
    const InputDialog dialog = FavoriteDialog(kFieldFavoritePath, kPathDialogLeft, DrawPathDialog);
    if (!RunInputDialog(v, dialog)) return false;
    // The dialog stays under the warning or the message about what was typed.
    const WindowOnScreen typedPath(v, DrawEndedInputDialog, &dialog, "The dialog");
    // A path longer than the field (or with characters CP 866 lacks) is not
    // cut down to what the field showed when the text was left as it was.
    if (initial == field && Cp866ToUtf8(initial, false) != EntryPath(e)) return false;
    const std::string typed = Cp866ToUtf8(field, false);
    FileHandle h = kNoFile;
    if (v.system.OpenRead(typed, h)) {
        v.system.Close(h);
    } else if (!WarningBox(v, DosErrorText(v))) {
        return true;
    }
    const std::string stored = StoredFormOf(v, typed);
    if (!SetEntryPath(e, stored)) {
        PathTooLongMessage(v);
        return true;
    }
    SetEntryNameFromPath(e, stored);
    return false;
}

// A change of the list is written even with "Save Setting on exit" off: it
// is an edit the user asked for, like a change in the settings dialog.
void KeepListChanges(Viewer& v) {
    WriteSettings(v.system, v.startup.stored, SettingsOf(v), v.startup.fullPath, PlaceOfView(v),
                  v.settingsFile.favoritesChanged);
}

// A path kept as typed (a link, "..", a file that did not exist yet) is
// replaced by the canonical path of the file it opened, which is what the
// viewed file is known by: otherwise the file would not be found among the
// favourites and its state would be neither taken nor saved.
void KeepCanonicalPath(Viewer& v, FavoriteEntry& e, const std::string& path) {
    std::string canonical;
    if (!v.system.LongName(path, canonical) || canonical == path) return;
    if (SlotOfPath(v.favorites, canonical) >= 0 || !SetEntryPath(e, canonical)) return;
    v.settingsFile.favoritesChanged = true;
}

// Enter: the selected entry's file becomes the viewed one; true when it opened.
bool OpenFavorite(Viewer& v, FavoritesWindow& w, OpenSequence open) {
    if (!SelectedUsed(v, w)) return false;
    const std::string path = EntryPath(Selected(v, w));
    FileHandle handle = kNoFile;
    // Opened as a file named at start is: a kernel file or a FIFO kept as a
    // favourite is viewed from its copy.
    if (!OpenViewedWithNotice(v, path, handle)) {
        // Given up while a FIFO had no writer: the user knows, the list stays.
        if (v.system.ExtendedError() == kErrCodeNoWriter) return false;
        DosErrorWindow(v);
        v.console.PushKey(keys::F4);
        return false;
    }
    KeepCanonicalPath(v, Selected(v, w), path);
    // The open reads the settings file again: what was changed in the list
    // is written first, also in the list of /f, where no file is given up.
    KeepListChanges(v);
    if (!v.startup.favoritesStart) GiveUpViewedFile(v);
    w.opened = true;
    v.startup.favoritesStart = false;
    ResetViewForNewFile(v);
    TakeNewFile(v, path, handle);
    if (!open(v)) ExitProgram(v);
    v.startup.curDirReadable = true;
    return true;
}

// The key under a click on the Favorites bar, by column.
KeyWord BarKeyAt(int col) {
    if (col < 9) return keys::F1;
    if (col < 22) return keys::F4;
    if (col < 36) return keys::F5;
    if (col < 49) return keys::Ins;
    if (col < 61) return keys::Del;
    if (col < 72) return keys::Enter;
    return keys::Esc;
}

enum class Outcome { Stay, Close };

// Ends the run from the /f list: the list's changes are kept first.
[[noreturn]] void EndFromStartList(Viewer& v) {
    KeepListChanges(v);
    v.exit.exitCode = 0;
    v.exit.dosErrorPending = false;
    ExitProgram(v);
}

Outcome HandleKey(Viewer& v, FavoritesWindow& w, KeyWord key, OpenSequence open) {
    const bool startList = v.startup.favoritesStart;
    if (HasScan(key, Scan::F10) || key == keys::Esc) {
        if (startList) EndFromStartList(v);
        return Outcome::Close;
    }
    if (CharCode(key) == kEnterChar) {
        if (OpenFavorite(v, w, open)) return Outcome::Close;
    } else if (key == keys::Ins) {
        if (!startList) AddCurrentFile(v);
    } else if (key == keys::Del) {
        if (!startList) RemoveFavorite(v, w);
    } else if (HasScan(key, Scan::Up)) {
        w.selection = w.selection == 0 ? kFavoriteSlots - 1 : w.selection - 1;
    } else if (HasScan(key, Scan::Down)) {
        w.selection = w.selection + 1 == kFavoriteSlots ? 0 : w.selection + 1;
    } else if (HasScan(key, Scan::F4)) {
        while (EditFavoritePath(v, w)) DrawFavorites(v, w);
    } else if (HasScan(key, Scan::F5)) {
        EditDescription(v, w);
    } else if (HasScan(key, Scan::F8)) {
        if (!startList) RemoveAllFavorites(v);
    } else if (HasScan(key, Scan::F1)) {
        v.settings.helpPage.set(kFavoritesHelpPage);
        ShowHelp(v);
        if (v.file.fileOpen) Redraw(v);
        StartWindow(v, w);
        return Outcome::Stay;
    }
    DrawFavorites(v, w);
    return Outcome::Stay;
}

// A click: on the bar it pushes the key under it; on a line it selects it
// and, with the left button, opens it after one tick.
void HandleClick(Viewer& v, FavoritesWindow& w, const MouseState& press) {
    const bool left = (press.buttons & kMouseLeft) != 0;
    if (press.row == v.view.geometry.lastRow) {
        if (BarCellShown(v, BarKind::Favorites, press.col)) v.console.PushKey(BarKeyAt(press.col));
        return;
    }
    const int line = ListHit(v, press.col, press.row);
    if (line < 0) return;
    w.selection = line;
    DrawFavorites(v, w);
    if (!left) return;
    v.console.WaitTicks(1);
    v.console.PushKey(keys::Enter);
}

void CloseWindow(Viewer& v, const FavoritesWindow& w) {
    v.settings.favoriteIndex = static_cast<uint8_t>(w.selection);
    if (w.opened) return;
    PutViewBack(v);
    KeepListChanges(v);
}

}  // namespace

void ShowFavorites(Viewer& v, OpenSequence open) {
    if (v.startup.stored.off) return;
    if (v.startup.favoritesStart && v.favorites.anyFavorite != 1) {
        v.exit.exitCode = 11;
        ExitProgram(v);
    }
    FavoritesWindow w;
    WindowOnScreen shown(v, DrawFavoritesAgain, &w, "The favourites");
    StartWindow(v, w);
    Console& con = v.console;
    for (;;) {
        if (v.startup.mousePresent) {
            MouseState m = con.MouseRead();
            if (m.buttons != 0) {
                if (con.WaitMouseRelease()) HandleClick(v, w, m);
                continue;
            }
        }
        if (con.KeyWaiting()) {
            if (HandleKey(v, w, con.ReadKey(), open) == Outcome::Close) break;
            continue;
        }
        WaitIdle(v);
    }
    CloseWindow(v, w);
}

}  // namespace morlanta
