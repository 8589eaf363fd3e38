// The favourites block as storage: finding the viewed file's entry, saving the
// view into an entry and taking it back when a file opens. While the viewed
// file is a favourite its position, bookmarks and options live in its entry.
#pragma once

#include <string>

#include "core/bytes.h"
#include "files/settings_block.h"

namespace morlanta {

// The place of the view that an entry keeps beside the options: the top,
// the column offset, Remote and the ten bookmarks (kNoPos: an empty slot).
struct ViewPlace {
    FilePos topPos = 0;
    uint16_t columnOffset = 0;
    Flag remote = kOff;
    FilePos bookmarks[kBookmarkSlots] = {kNoPos, kNoPos, kNoPos, kNoPos, kNoPos,
                                         kNoPos, kNoPos, kNoPos, kNoPos, kNoPos};
};

// The furthest place a favourite keeps: its top or its furthest bookmark.
FilePos FurthestFavoritePlace(const FavoritesBlock& favorites, int slot);
// The slot of the viewed file in the favourites, or -1: the first used entry
// whose path equals the viewed file's full path byte for byte.
int FindCurrentFavorite(const FavoritesBlock& favorites, const std::string& fullPath);
void StoreIntoFavorite(FavoritesBlock& favorites, int slot, const ViewPlace& place, const SettingsBlock& s);
// The saved position, bookmarks and options of the entry, for the file just
// opened (of fileSize bytes): a position or bookmark at or past the end of
// the file is dropped. False, with nothing changed, for a slot not in use.
bool RestoreFromFavorite(const FavoritesBlock& favorites, int slot, FilePos fileSize, ViewPlace& place,
                         SettingsBlock& s);
// Writes the view state into an entry: position, bookmarks, character set,
// wrap, the two filters, tab size, bookmark sorting, Remote, margin and
// column offset. The entry's fields are 32-bit: a bookmark they cannot hold
// (at FFFFFFFFh, the empty slot, or beyond) is stored as an empty slot, and
// a top beyond 32 bits leaves the top stored before.
void StoreIntoEntry(const ViewPlace& place, const SettingsBlock& s, FavoriteEntry& e);
// True when the entry's fields can hold the top and every bookmark.
bool ViewFitsEntry(const ViewPlace& place);

}  // namespace morlanta
