// F11: the viewed file's full path shown in a window.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

constexpr int kPathRowLength = 74;     // characters of the path on one window row
constexpr int kLongPathLimit = 263;    // a longer path is not shown in the long form

void ShowFullPath(Viewer& v);

}  // namespace morlanta
