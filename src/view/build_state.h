// The page builder's running state: the resume fields of a page that runs across blocks, the notes taken on the way, the match-noting fields and the highlight states.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct BuildState {
};

}  // namespace morlanta
