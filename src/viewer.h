// All state of one run of the viewer, gathered in one object that every
// routine receives, so that each test can start from a fresh one.
#pragma once

#include "bookmarks/bookmark_state.h"
#include "chrome/attributes.h"
#include "chrome/calc_lines.h"
#include "dialogs/exit_state.h"
#include "files/file_window.h"
#include "files/history_table.h"
#include "files/settings_block.h"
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
    SettingsBlock settings;        // the live options, as the settings file stores them
    SettingsBlock settingsAsRead;  // the block as it was read, to tell whether it changed
    FavoritesBlock favorites{};
    SettingsFileState settingsFile;
    HistoryTable history;
    HistoryHit historyHit;
    Attributes attrs;
    CellOutput out;
    SearchState search;
    HexState hex;
    BookmarkState bookmarks;
    DialogState dialog;
    MenuState menus;
    ColourState colours;
    CalcState calc;
};

}  // namespace morlanta
