#include "help/colours.h"

#include "viewer.h"

namespace morlanta {

void ColourSettings(Viewer&) {}

void SelectPalette(Viewer&) {}

}  // namespace morlanta
