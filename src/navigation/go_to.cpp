#include "navigation/go_to.h"

#include "viewer.h"

namespace morlanta {

void GoToPosition(Viewer&) {}

void GoToDecimal(Viewer&) {}

void GoToHex(Viewer&) {}

void GoToPercent(Viewer&) {}

}  // namespace morlanta
