/*
 * Copies a view's position, bookmarks and options into one entry of the favourites block and back,
 * and finds that entry by path. FindCurrentFavorite gives a slot or -1, and the functions that
 * take a slot check it first, so -1 can be passed on and changes nothing. An empty bookmark is
 * kNoPos in a ViewPlace but kNoStoredPos in an entry; storing and restoring translate between the
 * two.
 */
#include "files/favorite_store.h"

#include <cstring>

namespace morlanta {

namespace {

bool ValidSlot(const FavoritesBlock& favorites, int slot) {
    return slot >= 0 && slot < kFavoriteSlots && favorites.entryUsed[slot] != 0;
}

}  // namespace

int FindCurrentFavorite(const FavoritesBlock& favorites, const std::string& fullPath) {
    if (favorites.anyFavorite == 0 || fullPath.empty() || fullPath.size() >= sizeof(FavoriteEntry{}.fullPath))
        return -1;
    // The key is padded with zeros and the whole field compared, so "/a" does not match "/ab"; an
    // entry must hold zeros after its path to be found.
    uint8_t key[sizeof(FavoriteEntry{}.fullPath)] = {};
    std::memcpy(key, fullPath.data(), fullPath.size());
    for (int slot = 0; slot < kFavoriteSlots; ++slot) {
        if (favorites.entryUsed[slot] == 0) continue;
        if (std::memcmp(favorites.entries[slot].fullPath, key, sizeof key) == 0) return slot;
    }
    return -1;
}

namespace {

// Strictly below: a bookmark at kNoStoredPos itself would read back as an empty slot.
bool BookmarkFits(FilePos p) { return p < kNoStoredPos; }

}  // namespace

bool ViewFitsEntry(const ViewPlace& place) {
    if (!FitsStoredField(place.topPos)) return false;
    for (FilePos p : place.bookmarks)
        if (p != kNoPos && !BookmarkFits(p)) return false;
    return true;
}

void StoreIntoEntry(const ViewPlace& place, const SettingsBlock& s, FavoriteEntry& e) {
    for (int i = 0; i < kBookmarkSlots; ++i) {
        const FilePos p = place.bookmarks[i];
        // Empty slots need no test of their own as long as kNoPos is not below kNoStoredPos.
        e.bookmarks[i].set(BookmarkFits(p) ? static_cast<uint32_t>(p) : kNoStoredPos);
    }
    if (FitsStoredField(place.topPos)) e.topPos.set(static_cast<uint32_t>(place.topPos));
    e.charset = s.charset;
    e.wrap = s.wrap;
    e.textFilter = s.textFilter;
    e.htmlFilter = s.htmlFilter;
    e.tabSize = s.tabSize;
    e.sortBookmarks = s.sortBookmarks;
    e.remote = place.remote;
    e.leftMargin = s.leftMargin;
    e.columnOffset.set(place.columnOffset);
}

void StoreIntoFavorite(FavoritesBlock& favorites, int slot, const ViewPlace& place, const SettingsBlock& s) {
    if (ValidSlot(favorites, slot)) StoreIntoEntry(place, s, favorites.entries[slot]);
}

FilePos FurthestFavoritePlace(const FavoritesBlock& favorites, int slot) {
    if (!ValidSlot(favorites, slot)) return 0;
    const FavoriteEntry& e = favorites.entries[slot];
    FilePos furthest = e.topPos.get();
    for (int i = 0; i < kBookmarkSlots; ++i) {
        const uint32_t p = e.bookmarks[i].get();
        // Without the first test an empty slot, FFFFFFFFh, would win as the furthest place.
        if (p != kNoStoredPos && p > furthest) furthest = p;
    }
    return furthest;
}

bool RestoreFromFavorite(const FavoritesBlock& favorites, int slot, FilePos fileSize, ViewPlace& place,
                         SettingsBlock& s) {
    if (!ValidSlot(favorites, slot)) return false;
    const FavoriteEntry& e = favorites.entries[slot];
    const FilePos top = e.topPos.get();
    // With a fileSize of 1000 a top of 999 is kept and 1000 becomes 0.
    place.topPos = top < fileSize ? top : 0;
    for (int i = 0; i < kBookmarkSlots; ++i) {
        const uint32_t p = e.bookmarks[i].get();
        place.bookmarks[i] = p != kNoStoredPos && p < fileSize ? p : kNoPos;
    }
    s.charset = e.charset;
    s.wrap = e.wrap;
    s.textFilter = e.textFilter;
    s.htmlFilter = e.htmlFilter;
    s.tabSize = e.tabSize;
    s.sortBookmarks = e.sortBookmarks;
    s.leftMargin = e.leftMargin;
    place.columnOffset = e.columnOffset.get();
    return true;
}

}  // namespace morlanta
