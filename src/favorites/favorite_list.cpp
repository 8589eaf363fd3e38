/*
 * Turns the favourites block into text rows and looks up, changes and compacts its entries in
 * place. SlotUsed decides for the other functions whether a slot counts, so an entry's bytes mean
 * nothing until its entryUsed flag is set. Storing a path or a name leaves that flag and
 * anyFavorite alone; the caller sets them. Removal keeps the order of the remaining entries and
 * brings anyFavorite up to date itself.
 */
#include "favorites/favorite_list.h"

#include <cstring>

#include "files/charsets.h"
#include "platform/cp866.h"

namespace morlanta {

namespace {

// The line of a free entry.
constexpr Cp866Text kFreeLine{"     ---      │                  ---                     ---                  "};
static_assert(kFreeLine.length == kFavoriteLineWidth);

constexpr int kNameColumn = 1;
constexpr int kDescriptionColumn = 16;

void CopyShown(char* to, const uint8_t* from, int n) {
    for (int i = 0; i < n; ++i) to[i] = from[i] == 0 ? ' ' : static_cast<char>(from[i]);
}

// The two upper ranges are the Cyrillic letters of CP 866; the gap between them, B0h to DFh, holds
// box-drawing characters.
bool LetterOrDigit(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xAF) ||
           (c >= 0xE0 && c <= 0xF1);
}

}  // namespace

// The lines lie end to end without terminators: slot 2 starts at byte 156.
void BuildFavoriteLines(const FavoritesBlock& f, char (&lines)[kFavoriteLinesSize]) {
    for (int slot = 0; slot < kFavoriteSlots; ++slot) {
        char* line = lines + slot * kFavoriteLineWidth;
        std::memcpy(line, kFreeLine.c_str(), kFavoriteLineWidth);
        if (!SlotUsed(f, slot)) continue;
        const FavoriteEntry& e = f.entries[slot];
        // Both fields are copied at full width, so their blanks cover the template's dashes, while
        // the bar at column 14 stays.
        CopyShown(line + kNameColumn, e.keyName, kFavoriteNameSize);
        CopyShown(line + kDescriptionColumn, e.description, kFavoriteDescriptionSize);
    }
}

bool SlotUsed(const FavoritesBlock& f, int slot) {
    return slot >= 0 && slot < kFavoriteSlots && f.entryUsed[slot] != 0;
}

int FirstFreeSlot(const FavoritesBlock& f) {
    for (int slot = 0; slot < kFavoriteSlots; ++slot) {
        if (!SlotUsed(f, slot)) return slot;
    }
    return -1;
}

int SlotOfPath(const FavoritesBlock& f, const std::string& path) {
    // An empty path would otherwise match a used entry whose path is empty.
    if (path.empty() || path.size() > kFavoritePathLimit) return -1;
    for (int slot = 0; slot < kFavoriteSlots; ++slot) {
        if (SlotUsed(f, slot) && EntryPath(f.entries[slot]) == path) return slot;
    }
    return -1;
}

std::string EntryPath(const FavoriteEntry& e) {
    const char* p = reinterpret_cast<const char*>(e.fullPath);
    // The length is bounded by the field, so a path without a terminating zero is not read past
    // its end.
    return std::string(p, strnlen(p, sizeof e.fullPath));
}

bool SetEntryPath(FavoriteEntry& e, const std::string& path) {
    if (path.size() > kFavoritePathLimit) return false;
    std::memset(e.fullPath, 0, sizeof e.fullPath);
    std::memcpy(e.fullPath, path.data(), path.size());
    return true;
}

void SetEntryNameFromPath(FavoriteEntry& e, const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    // Converted before the cut, so the limit counts characters, not UTF-8 bytes. A name that fills
    // the field has no terminating zero.
    std::string name = Utf8ToCp866(path.substr(slash + 1));
    std::memset(e.keyName, 0, sizeof e.keyName);
    std::memcpy(e.keyName, name.data(), name.size() < sizeof e.keyName ? name.size() : sizeof e.keyName);
}

bool RemoveFavoriteSlot(FavoritesBlock& f, int slot) {
    if (!SlotUsed(f, slot)) return false;
    // Moving upwards reads each entry before it is overwritten; the last slot, now a duplicate, is
    // cleared afterwards.
    for (int i = slot; i + 1 < kFavoriteSlots; ++i) {
        f.entries[i] = f.entries[i + 1];
        f.entryUsed[i] = f.entryUsed[i + 1];
    }
    std::memset(&f.entries[kFavoriteSlots - 1], 0, sizeof(FavoriteEntry));
    f.entryUsed[kFavoriteSlots - 1] = 0;
    RecomputeAnyFavorite(f);
    return true;
}

void RecomputeAnyFavorite(FavoritesBlock& f) {
    for (int slot = 0; slot < kFavoriteSlots; ++slot) {
        if (SlotUsed(f, slot)) {
            f.anyFavorite = 1;
            return;
        }
    }
    f.anyFavorite = 0;
}

// For example, the 11 bytes "  Hi, Bob!" and a line feed give "Hi Bob " and 7: comma and space
// share one blank, and the one from "!" stays at the end.
int ProposeDescription(const uint8_t* data, size_t length, uint8_t charset, char (&out)[kProposalLength + 1]) {
    int n = 0;
    // The last byte of the block is not taken.
    size_t end = length > 0 ? length - 1 : 0;
    size_t i = 0;
    while (i < end && data[i] <= 0x20) ++i;
    bool inRun = false;
    // Character by character: a UTF-8 letter takes several bytes of the file
    // and one of the proposal; one that the block's end cuts is not taken.
    for (size_t used = 1; i < end && n < kProposalLength; i += used) {
        const FileChar fc = DecodeFileChar(charset, data + i, data + end);
        if (fc.length == 0) break;
        used = fc.length;
        const uint8_t c = fc.substitute ? static_cast<uint8_t>(' ') : fc.ch;
        if (LetterOrDigit(c)) {
            out[n++] = static_cast<char>(c);
            inRun = false;
        } else if (!inRun) {
            out[n++] = ' ';
            inRun = true;
        }
    }
    out[n] = '\0';
    return n;
}

}  // namespace morlanta
