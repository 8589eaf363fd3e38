// The history file Morlanta.HIS: position and character set of the last 40 files viewed.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"
#include "files/history_table.h"
#include "files/settings_block.h"
#include "files/stored_paths.h"
#include "platform/system.h"

namespace morlanta {

// The viewed file as the history keys and keeps it.
struct HistoryPlace {
    const std::string& fileName;  // the name it was opened by: the key
    FilePos fileSize;
    bool spooled;                 // a copy of a stream: there is no file to come back to
    bool favorite;                // a favourite keeps its place in its own entry
    FilePos topPos;
};

// Reads the table; on any failure (or when the run keeps no stored files)
// the table is cleared and false returned. A table that could not be saved
// stays in force: true then. The hit of the file opened before is cleared.
bool ReadHistory(System& system, const StoredFilePaths& paths, HistoryTable& table, HistoryHit& hit);
// Finds the viewed file (same key name and size) when "Save Position" is on;
// true with its saved position and character set, which the caller puts in
// force. Sets hit either way.
bool LookUpHistory(const HistoryTable& table, HistoryHit& hit, const HistoryPlace& file, const SettingsBlock& s,
                   FilePos& pos, uint8_t& charset);
// Saves the viewed file's place and set (s.charset) into the table and the
// file, merged with what other runs saved meanwhile, when "Save Position" is
// on; a failure is kept in hit.
void WriteHistory(System& system, const StoredFilePaths& paths, HistoryTable& table, HistoryHit& hit,
                  const HistoryPlace& file, const SettingsBlock& s);

// The key of a file: the base name after the last "/", converted to CP 866
// and upper-cased (a-z, а-п, р-я, ё), at most 12 bytes. A longer name keeps
// its first 7 bytes, then "~" and four hex digits of a hash of the whole
// name, so that long names that share their beginning stay apart. Only for
// comparing and storing; a name that is opened keeps its own bytes.
std::string FileKeyName(const std::string& path);
// The same key in a 12-byte field padded with zero bytes.
void FileKeyField(const std::string& path, uint8_t (&field)[kKeyNameSize]);

}  // namespace morlanta
