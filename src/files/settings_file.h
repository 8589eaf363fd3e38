// Reading and writing the settings file Morlanta.INI, the defaults when there is none, and the options applied when a file is opened.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"
#include "files/favorite_store.h"
#include "files/settings_block.h"
#include "files/stored_paths.h"
#include "platform/system.h"

namespace morlanta {

// The records the settings file is read into and written from.
struct SettingsRecords {
    SettingsBlock& settings;    // the live options
    SettingsBlock& asRead;      // the block as the file held it, to tell whether it changed
    FavoritesBlock& favorites;
    SettingsFileState& state;   // a failed write, a changed list
};

// Reads the file into the records; false (the records as they were, asRead
// cleared) when there is none or it is rejected, or when the run keeps no
// stored files. Settings that could not be saved stay in force: true then.
bool ReadSettings(System& system, const StoredFilePaths& paths, SettingsRecords r);
// Writes the file when the options or the favourites changed, or always
// while the viewed file (fullPath) is a favourite, whose entry then takes
// the view's place first. forced: written even when "Save Setting on exit"
// is off.
void WriteSettings(System& system, const StoredFilePaths& paths, SettingsRecords r, const std::string& fullPath,
                   const ViewPlace& place, bool forced = false);
// The options of a run without a settings file, and no favourites.
void ApplyDefaults(System& system, SettingsBlock& s, FavoritesBlock& favorites);
// The HTML and text filter options for the file just opened (by fileName;
// htmlAtStart: the switch that asks for the HTML filter), when it is no
// favourite.
void ApplyStartOfFileOptions(SettingsBlock& s, const std::string& fileName, bool htmlAtStart);

}  // namespace morlanta
