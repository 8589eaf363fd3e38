// The favourites block as storage: finding the viewed file's entry, saving the
// view into an entry and taking it back when a file opens.
#pragma once

namespace morlanta {

struct Viewer;

// The slot of the viewed file in the favourites, or -1.
int FindCurrentFavorite(Viewer& v);
void StoreIntoFavorite(Viewer& v, int slot);
// The saved position, bookmarks and options of the entry, for the file just opened.
void RestoreFromFavorite(Viewer& v, int slot);

}  // namespace morlanta
