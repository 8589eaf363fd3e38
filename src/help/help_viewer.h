// The help window: ten pages in English or Russian.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void ShowHelp(Viewer& v);

}  // namespace morlanta
