// The ten bookmark slots of the viewed file.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct BookmarkState {
};

}  // namespace morlanta
