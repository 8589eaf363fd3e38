// The search: dialog, scan over the whole file, showing the match, F3, and the word under the mouse pointer.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "navigation/search_engine.h"

namespace morlanta {

struct Viewer;

// The dialog, searching in the direction its Backwards option gives; the
// forward and backward forms set the option first.
void SearchDialog(Viewer& v);
void SearchDialogForward(Viewer& v);
void SearchDialogBackward(Viewer& v);
// F3: the next match in the direction of the last dialog search; the
// previous one goes the other way. Both work in the text and the hex view.
void SearchAgain(Viewer& v);
void SearchPrevious(Viewer& v);
void SearchAgainTowards(Viewer& v, SearchDirection direction);
// A key came: the top line's note of where the search stands (it went on
// from the start of the file, or found the only match again) gives way to
// the information line.
void EndSearchNote(Viewer& v);
void PasteWordSearch(Viewer& v);
// Searches the word under the pointer and the given number of pieces after it.
void QuickSearch(Viewer& v, int morePieces);

}  // namespace morlanta
