// The viewed file's full path: built at start-up, shown in a window by F11.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

constexpr int kPathRowLength = 74;     // characters of the path on one window row
constexpr int kLongPathLimit = 263;    // a longer path is not shown in the long form

// The canonical absolute path of fileName (bytes kept, no upper-casing);
// without one, the name completed against the current directory.
void BuildFullPath(Viewer& v);
void ShowFullPath(Viewer& v);

}  // namespace morlanta
