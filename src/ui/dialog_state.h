// The shared state of windows, input lines and menus.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct DialogState {
};

}  // namespace morlanta
