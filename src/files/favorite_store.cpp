#include "files/favorite_store.h"

#include "viewer.h"

namespace morlanta {

int FindCurrentFavorite(Viewer&) {
    return -1;
}

void StoreIntoFavorite(Viewer&, int) {}

void RestoreFromFavorite(Viewer&, int) {}

}  // namespace morlanta
