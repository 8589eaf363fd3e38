/*
 * Finds the entry of the current file by its path and copies view, settings and bookmarks between
 * the viewer and an entry. Entries hold positions as 32-bit values, so ViewFitsEntry tells
 * beforehand whether a store would lose one. Restoring checks positions against the file size,
 * which must therefore be set first.
 */
#include "files/favorite_store.h"

#include <cstring>

#include "viewer.h"

namespace morlanta {

namespace {

bool ValidSlot(const Viewer& v, int slot) {
    return slot >= 0 && slot < kFavoriteSlots && v.favorites.entryUsed[slot] != 0;
}

}  // namespace

int FindCurrentFavorite(Viewer& v) {
    const std::string& path = v.startup.fullPath;
    if (v.favorites.anyFavorite == 0 || path.empty() || path.size() >= sizeof(FavoriteEntry{}.fullPath)) return -1;
    // Zero-padded to the full width of the field because the comparison below covers all of it,
    // padding included; the first matching slot wins.
    uint8_t key[sizeof(FavoriteEntry{}.fullPath)] = {};
    std::memcpy(key, path.data(), path.size());
    for (int slot = 0; slot < kFavoriteSlots; ++slot) {
        if (v.favorites.entryUsed[slot] == 0) continue;
        if (std::memcmp(v.favorites.entries[slot].fullPath, key, sizeof key) == 0) return slot;
    }
    return -1;
}

namespace {

bool BookmarkFits(FilePos p) { return p < kNoStoredPos; }

}  // namespace

bool ViewFitsEntry(const Viewer& v) {
    if (!FitsStoredField(v.view.topPos)) return false;
    for (FilePos p : v.bookmarks.bookmarks)
        if (p != kNoPos && !BookmarkFits(p)) return false;
    return true;
}

void StoreIntoEntry(const Viewer& v, FavoriteEntry& e) {
    const SettingsBlock& s = v.settings;
    for (int i = 0; i < kBookmarkSlots; ++i) {
        const FilePos p = v.bookmarks.bookmarks[i];
        // kNoStoredPos marks an empty slot, so a position equal to it or above is stored as no
        // bookmark.
        e.bookmarks[i].set(BookmarkFits(p) ? static_cast<uint32_t>(p) : kNoStoredPos);
    }
    // A top position too large for the field leaves the entry's earlier one in place.
    if (FitsStoredField(v.view.topPos)) e.topPos.set(static_cast<uint32_t>(v.view.topPos));
    e.charset = s.charset;
    e.wrap = s.wrap;
    e.textFilter = s.textFilter;
    e.htmlFilter = s.htmlFilter;
    e.tabSize = s.tabSize;
    e.sortBookmarks = s.sortBookmarks;
    e.remote = v.view.remote;
    e.leftMargin = s.leftMargin;
    e.columnOffset.set(v.view.columnOffset);
}

void StoreIntoFavorite(Viewer& v, int slot) {
    if (ValidSlot(v, slot)) StoreIntoEntry(v, v.favorites.entries[slot]);
}

void RestoreFromFavorite(Viewer& v, int slot) {
    if (!ValidSlot(v, slot)) return;
    const FavoriteEntry& e = v.favorites.entries[slot];
    const FilePos size = v.file.fileSize;
    const FilePos top = e.topPos.get();
    v.view.topPos = top < size ? top : 0;
    BookmarkState& b = v.bookmarks;
    for (int i = 0; i < kBookmarkSlots; ++i) {
        const uint32_t p = e.bookmarks[i].get();
        // The file may be shorter than when stored: with size 100, a bookmark at 99 stays and one
        // at 100 is dropped.
        b.bookmarks[i] = p != kNoStoredPos && p < size ? p : kNoPos;
        b.bookmarkUsed[i] = FlagOf(b.bookmarks[i] != kNoPos);
    }
    SettingsBlock& s = v.settings;
    s.charset = e.charset;
    s.wrap = e.wrap;
    s.textFilter = e.textFilter;
    s.htmlFilter = e.htmlFilter;
    s.tabSize = e.tabSize;
    s.sortBookmarks = e.sortBookmarks;
    s.leftMargin = e.leftMargin;
    v.view.columnOffset = e.columnOffset.get();
}

}  // namespace morlanta
