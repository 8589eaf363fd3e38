#include "favorites/favorites.h"

#include "files/favorite_store.h"
#include "viewer.h"

namespace morlanta {

void ShowFavorites(Viewer&) {}

}  // namespace morlanta
