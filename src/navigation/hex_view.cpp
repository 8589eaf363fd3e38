#include "navigation/hex_view.h"

#include "viewer.h"

namespace morlanta {

void EnterHexView(Viewer&) {}

void DrawHexPage(Viewer&) {}

}  // namespace morlanta
