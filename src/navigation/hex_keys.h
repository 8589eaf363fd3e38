// The hex view's key table and bar table.
#pragma once

#include "ui/command_table.h"

namespace morlanta {

extern const KeyTableEntry kHexKeyTable[];
extern const BarTableEntry kHexBarTable[];

}  // namespace morlanta
