// The history file Morlanta.HIS: position and character set of the last 40 files viewed.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"
#include "files/history_table.h"

namespace morlanta {

struct Viewer;

// Reads the table; on any failure the table is cleared and false returned.
bool ReadHistory(Viewer& v);
// Finds the viewed file (same key name and size) when "Save Position" is on;
// true with its saved position and character set, which the caller puts in
// force. Sets v.historyHit either way.
bool LookUpHistory(Viewer& v, FilePos& pos, uint8_t& charset);
void WriteHistory(Viewer& v);

// The key of a file: the base name after the last "/", converted to CP 866
// and upper-cased (a-z, а-п, р-я, ё), at most 12 bytes. A longer name keeps
// its first 7 bytes, then "~" and four hex digits of a hash of the whole
// name, so that long names that share their beginning stay apart. Only for
// comparing and storing; a name that is opened keeps its own bytes.
std::string FileKeyName(const std::string& path);
// The same key in a 12-byte field padded with zero bytes.
void FileKeyField(const std::string& path, uint8_t (&field)[kKeyNameSize]);

}  // namespace morlanta
