// The search: dialog, scan over the whole file, showing the match, F3, and the word under the mouse pointer.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void SearchDialog(Viewer& v);
void SearchAgain(Viewer& v);
// A key came: the top line's note of where the search stands (it went on
// from the start of the file, or found the only match again) gives way to
// the information line.
void EndSearchNote(Viewer& v);
void PasteWordSearch(Viewer& v);
// Searches the word under the pointer and the given number of pieces after it.
void QuickSearch(Viewer& v, int morePieces);

}  // namespace morlanta
