// The favourites block as storage: finding the viewed file's entry, saving the
// view into an entry and taking it back when a file opens. While the viewed
// file is a favourite its position, bookmarks and options live in its entry.
#pragma once

#include "files/settings_block.h"

namespace morlanta {

struct Viewer;

// The slot of the viewed file in the favourites, or -1: the first used entry
// whose path equals the viewed file's full path byte for byte.
int FindCurrentFavorite(Viewer& v);
void StoreIntoFavorite(Viewer& v, int slot);
// The saved position, bookmarks and options of the entry, for the file just
// opened: a position or bookmark at or past the end of the file is dropped.
void RestoreFromFavorite(Viewer& v, int slot);
// Writes the view state into an entry: position, bookmarks, character set,
// wrap, the two filters, tab size, bookmark sorting, Remote, margin and
// column offset. The entry's fields are 32-bit: a bookmark they cannot hold
// (at FFFFFFFFh, the empty slot, or beyond) is stored as an empty slot, and
// a top beyond 32 bits leaves the top stored before.
void StoreIntoEntry(const Viewer& v, FavoriteEntry& e);
// True when the entry's fields can hold the top and every bookmark.
bool ViewFitsEntry(const Viewer& v);

}  // namespace morlanta
