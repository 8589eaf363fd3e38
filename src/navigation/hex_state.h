// The hex view's state: its end-of-file flags.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct HexState {
};

}  // namespace morlanta
