// What follows a command: the mouse pointer is drawn again. The keys typed
// meanwhile are kept: each is handled in its turn.
#pragma once

namespace morlanta {

struct Viewer;

// Refreshes the mouse pointer (hide, show), not in Remote mode.
void MouseRefresh(Viewer& v);

}  // namespace morlanta
