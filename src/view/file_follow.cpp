/*
 * Pulls the view's positions and the search start back to a smaller size, then reloads the block
 * if needed.
 */
#include "view/file_follow.h"

namespace morlanta {

void ClampViewToSize(ViewState& s, BuildState& build, FilePos& searchFrom, FilePos size) {
    build.cut = CutMemo{};
    for (FilePos* p : {&s.topPos, &s.nextLinePos, &s.lastTopPos, &s.bytePos, &s.oldTop})
        if (*p > size) *p = size;
    if (searchFrom > size) searchFrom = size;
}

void FollowShrunkFile(const ViewRecords& r, FilePos& searchFrom) {
    const FileWindow& f = r.file;
    ClampViewToSize(r.view, r.build, searchFrom, f.fileSize);
    // Must follow the clamp, so topPos is at most fileSize; a block ending exactly there is kept.
    if (f.windowStart + f.blockLength > f.fileSize) LoadBlockAt(r, r.view.topPos);
}

}  // namespace morlanta
