// Ctrl-N: another file opened through a dialog, the old one given up only when the new one opens.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void OpenNewFile(Viewer& v);

}  // namespace morlanta
