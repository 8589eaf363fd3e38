// All state of one run of the viewer, gathered in one object that every
// routine receives, so that each test can start from a fresh one.
#pragma once

#include "bookmarks/bookmark_state.h"
#include "chrome/attributes.h"
#include "chrome/calc_lines.h"
#include "dialogs/exit_state.h"
#include "files/favorite_store.h"
#include "files/file_window.h"
#include "files/history_file.h"
#include "files/history_table.h"
#include "files/line_marks.h"
#include "files/settings_block.h"
#include "files/settings_file.h"
#include "help/colour_state.h"
#include "navigation/hex_state.h"
#include "navigation/search_state.h"
#include "platform/console.h"
#include "platform/system.h"
#include "startup/event_state.h"
#include "startup/startup_state.h"
#include "ui/cell_output.h"
#include "ui/dialog_state.h"
#include "ui/menu_state.h"
#include "ui/view_commands.h"
#include "view/build_state.h"
#include "view/file_follow.h"
#include "view/filter_state.h"
#include "view/view_state.h"

namespace morlanta {

struct Viewer {
    Viewer(Console& c, System& s) : console(c), system(s) {
        InitialSettings(settings);
        file.watcher = ViewWatcher(*this);
    }
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    Console& console;
    System& system;

    StartupState startup;
    EventState events;
    ExitState exit;
    ViewState view;
    BuildState build;
    FileWindow file;
    LineMarks lineMarks;  // the line counts known in the viewed file
    SettingsBlock settings;        // the live options, as the settings file stores them
    SettingsBlock settingsAsRead;  // the block as it was read, to tell whether it changed
    FavoritesBlock favorites{};
    SettingsFileState settingsFile;
    HistoryTable history;
    HistoryHit historyHit;
    Attributes attrs;
    CellOutput out;
    SearchState search;
    FilterState filter;  // the filtered view
    HexState hex;
    BookmarkState bookmarks;
    DialogState dialog;
    MenuState menus;
    ColourState colours;
    CalcState calc;
    FollowState follow;
};

static_assert(kBookmarkCount == kBookmarkSlots, "a favourite keeps every bookmark");

// The place of the view that a favourite keeps, and its return to the view
// (the bookmarks with their slots' flags; Remote stays as it is).
inline ViewPlace PlaceOfView(const Viewer& v) {
    ViewPlace place;
    place.topPos = v.view.topPos;
    place.columnOffset = v.view.columnOffset;
    place.remote = v.view.remote;
    for (int i = 0; i < kBookmarkCount; ++i) place.bookmarks[i] = v.bookmarks.bookmarks[i];
    return place;
}
// The records of the settings file, as this run keeps them.
inline SettingsRecords SettingsOf(Viewer& v) {
    return SettingsRecords{v.settings, v.settingsAsRead, v.favorites, v.settingsFile};
}

// The viewed file as the history keys and keeps it.
inline HistoryPlace HistoryPlaceOf(const Viewer& v) {
    // The text of a compressed file is kept by the file's name and size.
    const bool decoded = v.file.compressedSize != 0;
    return HistoryPlace{v.startup.fileName, decoded ? v.file.compressedSize : v.file.fileSize,
                        v.file.spooled && !decoded,
                        FindCurrentFavorite(v.favorites, v.startup.fullPath) >= 0, v.view.topPos};
}

inline void TakeViewPlace(Viewer& v, const ViewPlace& place) {
    v.view.topPos = place.topPos;
    v.view.columnOffset = place.columnOffset;
    for (int i = 0; i < kBookmarkCount; ++i) {
        v.bookmarks.bookmarks[i] = place.bookmarks[i];
        v.bookmarks.bookmarkUsed[i] = FlagOf(place.bookmarks[i] != kNoPos);
    }
}

}  // namespace morlanta
