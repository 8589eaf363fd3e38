#include "help/help_viewer.h"

#include "viewer.h"

namespace morlanta {

void ShowHelp(Viewer&) {}

}  // namespace morlanta
