// The mouse in the text window: clicks on the top line, the bar and the text, and Remote mode.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void LeftClick(Viewer& v, int col, int row);
void RightClick(Viewer& v, int col, int row);
// Remote mode: true when a key word was pushed.
bool RemoteMouse(Viewer& v);

}  // namespace morlanta
