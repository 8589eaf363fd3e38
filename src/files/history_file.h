// The history file Morlanta.HIS: position and character set of the last 40 files viewed.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

bool ReadHistory(Viewer& v);
// Finds the viewed file (same key name and size); true with its position and set.
bool LookUpHistory(Viewer& v, FilePos& pos, uint8_t& charset);
void WriteHistory(Viewer& v);
// The base name after the last "/", in CP 866, upper-cased: the key of a file.
std::string FileKeyName(const std::string& path);

}  // namespace morlanta
