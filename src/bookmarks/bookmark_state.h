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
};

}  // namespace morlanta
