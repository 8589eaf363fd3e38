#include "openin/open_in.h"

#include "viewer.h"

namespace morlanta {

void OpenInDefault(Viewer&) {}

void OpenInMenu(Viewer&) {}

}  // namespace morlanta
