// The hex view: its page, loop, keys, bar and mouse areas.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void EnterHexView(Viewer& v);
// Draws the hex page at topPos.
void DrawHexPage(Viewer& v);

}  // namespace morlanta
