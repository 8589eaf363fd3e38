// The search's state between uses: the last match, where the next search continues.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct SearchState {
};

}  // namespace morlanta
