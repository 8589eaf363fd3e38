// F12: the terminal as it was before the viewer started, until a key or the mouse.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void ShowUserScreen(Viewer& v);

}  // namespace morlanta
