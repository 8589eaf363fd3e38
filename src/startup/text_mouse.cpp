#include "startup/text_mouse.h"

#include "viewer.h"

namespace morlanta {

void LeftClick(Viewer&, int, int) {}

void RightClick(Viewer&, int, int) {}

bool RemoteMouse(Viewer&) {
    return false;
}

}  // namespace morlanta
