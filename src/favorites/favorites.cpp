#include "favorites/favorites.h"

#include "viewer.h"

namespace morlanta {

void ShowFavorites(Viewer&) {}

int FindCurrentFavorite(Viewer&) {
    return -1;
}

void StoreIntoFavorite(Viewer&, int) {}

void RestoreFromFavorite(Viewer&, int) {}

}  // namespace morlanta
