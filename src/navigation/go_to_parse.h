// What a go-to text means: a percentage, a hexadecimal or a decimal offset,
// and the jump it makes. The dialogs around them are in go_to.cpp.
#pragma once

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

// The four forms; each returns false for a value that is not correct (the
// dialog then says so and asks again) and jumps otherwise.
bool JumpGoToAny(Viewer& v, const char* text);
bool JumpGoToDecimal(Viewer& v, const char* text);
bool JumpGoToHex(Viewer& v, const char* text);
bool JumpGoToPercent(Viewer& v, const char* text);

}  // namespace morlanta
