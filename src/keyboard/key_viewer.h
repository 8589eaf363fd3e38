// The key-code viewer of /k and the key listing of /l.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void RunKeyViewer(Viewer& v);

}  // namespace morlanta
