// The main loop of the text view and its event reader: key words from the
// keyboard, the mouse served and the modifier bars followed while waiting.
#pragma once

#include "platform/console.h"

namespace morlanta {

struct Viewer;

// Runs until F10 or Esc; the X key and the exit areas end the program directly.
void MainLoop(Viewer& v);
// Blocks until a key word is available; serves the mouse and the bars meanwhile.
KeyWord NextEvent(Viewer& v);
// The keys the loop itself handles before the key table (user screen, full
// path, another file, the Ctrl keys of a few toggles and the quick search);
// true when the key was one of them.
bool HandleLoopKey(Viewer& v, KeyWord key);

}  // namespace morlanta
