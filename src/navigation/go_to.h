// Go to a decimal or hexadecimal offset or a percentage.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void GoToPosition(Viewer& v);  // F5: decimal, hex or percent
void GoToDecimal(Viewer& v);
void GoToHex(Viewer& v);
void GoToPercent(Viewer& v);

}  // namespace morlanta
