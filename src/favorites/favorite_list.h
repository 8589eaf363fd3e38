// The favourites block as a list: the lines the window shows, adding an
// entry, removing one with the later ones moved up, the paths kept in it, and
// the description proposed from the start of a file. Nothing here draws or
// reads input, so every rule is tested from tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/settings_block.h"

namespace morlanta {

constexpr int kFavoriteLineWidth = 78;
constexpr int kFavoriteLinesSize = kFavoriteSlots * kFavoriteLineWidth;
// A stored path is at most 80 bytes and its terminating zero.
constexpr size_t kFavoritePathLimit = sizeof(FavoriteEntry{}.fullPath) - 1;
constexpr int kFavoriteNameSize = sizeof(FavoriteEntry{}.keyName);
constexpr int kFavoriteDescriptionSize = sizeof(FavoriteEntry{}.description);
// The proposed description holds at most this many characters.
constexpr int kProposalLength = 56;

// The 21 lines of the list: a free entry shows the template line, a used one
// its 12 name bytes from column 1 and its 61 description bytes from column 16
// (zero bytes show as blanks).
void BuildFavoriteLines(const FavoritesBlock& f, char (&lines)[kFavoriteLinesSize]);

bool SlotUsed(const FavoritesBlock& f, int slot);
// The first free slot, or -1 when all 21 are used.
int FirstFreeSlot(const FavoritesBlock& f);
// The used slot whose path is these bytes, or -1.
int SlotOfPath(const FavoritesBlock& f, const std::string& path);
// The path of an entry: the system's bytes up to the terminating zero.
std::string EntryPath(const FavoriteEntry& e);
// Stores the path (at most 80 bytes; false and nothing changed when longer).
bool SetEntryPath(FavoriteEntry& e, const std::string& path);
// The name field from a path: the characters after the last "/", shown in
// CP 866 with their case kept, the first 12 of them. A path without "/"
// leaves the name as it was.
void SetEntryNameFromPath(FavoriteEntry& e, const std::string& path);

// Frees the slot, moves the later entries (records and used flags) one place
// up and recomputes anyFavorite. False when the slot was free.
bool RemoveFavoriteSlot(FavoritesBlock& f, int slot);
// anyFavorite := 1 when any slot is used, else 0.
void RecomputeAnyFavorite(FavoritesBlock& f);

// The description proposed from the first bytes of a file: the leading bytes
// up to 20h are skipped, letters and digits (after conversion to CP 866 by
// the character set) are copied and every run of other characters becomes
// one blank, up to 56 characters; the last byte given is never taken. The
// result is zero-terminated; returns its length.
int ProposeDescription(const uint8_t* data, size_t length, uint8_t charset, char (&out)[kProposalLength + 1]);

}  // namespace morlanta
