// Ten bookmarks of the viewed file: set, go to, step through, delete, sort.
// Slots are numbered 1 to 10; the bookmark lines of row 0 are the chrome's.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "platform/console.h"

namespace morlanta {

struct Viewer;

// Empties every slot without drawing (every file open).
void ClearBookmarks(Viewer& v);
// The digit keys offered before the key table: the main-row digits 1..9, 0 and
// the left-Ctrl keypad digits (Num Lock off) go to bookmarks 1..10. True when
// the key was one of them.
bool HandleBookmarkKey(Viewer& v, KeyWord key);
// Go to bookmark n (1..10) with the left Ctrl held (keypad digits, the Go to
// Bookmark line); the line is drawn again.
void GoToBookmark(Viewer& v, int slot);
// The main-row digit of slot n (1..10) offered before the hex key table:
// the slot's position becomes the top, whatever the modifiers.
void GoToBookmarkByDigit(Viewer& v, int slot);
// Left Alt + digit: slot n := the top position (nothing with the right Alt held).
void ToggleBookmark(Viewer& v, int slot);
// Left Alt + Del, "*Clear All*": every slot emptied, the line drawn again.
void DeleteAllBookmarks(Viewer& v);
void PrevBookmark(Viewer& v);   // the Minus key, "<<Prev<<"
void NextBookmark(Viewer& v);   // the Plus (=) key, ">>Next>>"
// Del, "*Del*": the slot that holds the top position is emptied.
void DeleteShownBookmark(Viewer& v);
// Ins: slot 10 := the top position, only while bookmarks are sorted.
void AddBookmark(Viewer& v);
// The first slot (1..10) that holds the top position, or 0.
int BookmarkAtTop(Viewer& v);

}  // namespace morlanta
