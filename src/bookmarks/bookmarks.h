// Ten bookmarks of the viewed file: set, go to, step through, delete, sort, and the two bookmark lines of the top row.
#pragma once

#include <cstdint>
#include "platform/console.h"

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void ClearBookmarks(Viewer& v);
// Handles a bookmark key of the text or hex view; true when it was one.
bool HandleBookmarkKey(Viewer& v, KeyWord key);
void GoToBookmark(Viewer& v, int slot);
void ToggleBookmark(Viewer& v, int slot);
void DeleteAllBookmarks(Viewer& v);
void PrevBookmark(Viewer& v);
void NextBookmark(Viewer& v);
void DeleteShownBookmark(Viewer& v);
void AddBookmark(Viewer& v);
// The first slot (0..9) whose position is the top position, or -1.
int BookmarkAtTop(Viewer& v);
void DrawBookmarkMarks(Viewer& v);
void DrawToggleBookmarkLine(Viewer& v);
void DrawGoToBookmarkLine(Viewer& v);

}  // namespace morlanta
