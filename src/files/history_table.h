// The history of the last 40 files: name, size, position and character set.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct HistoryTable {
};

}  // namespace morlanta
