// The favourite files with their saved view state.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void ShowFavorites(Viewer& v);

}  // namespace morlanta
