#include "startup/open_sequence.h"

#include "viewer.h"

namespace morlanta {

bool OpenAndShowFirstPage(Viewer&) { return false; }

}  // namespace morlanta
