// The favourite files with their saved view state.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void ShowFavorites(Viewer& v);
// The slot of the viewed file in the favourites, or -1.
int FindCurrentFavorite(Viewer& v);
void StoreIntoFavorite(Viewer& v, int slot);
// The saved position, bookmarks and options of the entry, for the file just opened.
void RestoreFromFavorite(Viewer& v, int slot);

}  // namespace morlanta
