#include "keyboard/key_viewer.h"

#include "viewer.h"

namespace morlanta {

void RunKeyViewer(Viewer&) {}

}  // namespace morlanta
