// The ten bookmark slots of the viewed file.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

constexpr int kBookmarkCount = 10;

struct BookmarkState {
    FilePos bookmarks[kBookmarkCount] = {kNoPos, kNoPos, kNoPos, kNoPos, kNoPos,
                                         kNoPos, kNoPos, kNoPos, kNoPos, kNoPos};
    Flag bookmarkUsed[kBookmarkCount] = {kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff};
    FilePos sortedBookmarks[kBookmarkCount] = {};

    // The slots in use.
    int UsedCount() const {
        int used = 0;
        for (FilePos p : bookmarks) used += p != kNoPos;
        return used;
    }
    // The first slot (1..10) that holds p, or 0.
    int SlotHolding(FilePos p) const {
        for (int n = 1; n <= kBookmarkCount; ++n) {
            if (bookmarks[n - 1] == p) return n;
        }
        return 0;
    }
};

}  // namespace morlanta
