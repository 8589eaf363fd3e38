#include "bookmarks/bookmarks.h"

#include "viewer.h"

namespace morlanta {

void ClearBookmarks(Viewer&) {}

bool HandleBookmarkKey(Viewer&, KeyWord) {
    return false;
}

void GoToBookmark(Viewer&, int) {}

void ToggleBookmark(Viewer&, int) {}

void DeleteAllBookmarks(Viewer&) {}

void PrevBookmark(Viewer&) {}

void NextBookmark(Viewer&) {}

void DeleteShownBookmark(Viewer&) {}

void AddBookmark(Viewer&) {}

int BookmarkAtTop(Viewer&) {
    return 0;
}

void DrawBookmarkMarks(Viewer&) {}

void DrawToggleBookmarkLine(Viewer&) {}

void DrawGoToBookmarkLine(Viewer&) {}

}  // namespace morlanta
