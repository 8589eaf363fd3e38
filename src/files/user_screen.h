// F12: the terminal as it was before the viewer started, until a key or the mouse.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void ShowUserScreen(Viewer& v);
// Puts the current page and its bars back on the screen: the hex page in the
// hex view, else the text page.
void PutViewBack(Viewer& v);

}  // namespace morlanta
