// The viewed file's full path: built at start-up, shown in a window by F11.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void BuildFullPath(Viewer& v);
void ShowFullPath(Viewer& v);

}  // namespace morlanta
