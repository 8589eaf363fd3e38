// What a go-to text means: a percentage, a hexadecimal or a decimal offset,
// a line number, and the jump it makes. The dialogs around them are in go_to.cpp.
#pragma once

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

// What a go-to text did: the jump, or why none was made. NotCorrect and
// NoSuchLine ask again (the dialog says which); Stopped closes the dialog
// with the view where it was (Esc during a count of lines).
enum class GoToResult { Jumped, NotCorrect, NoSuchLine, Stopped };

// The four forms. The combined one also takes a line number after an L
// ("L1200", line 1 being the file's first).
GoToResult JumpGoToAny(Viewer& v, const char* text);
GoToResult JumpGoToDecimal(Viewer& v, const char* text);
GoToResult JumpGoToHex(Viewer& v, const char* text);
GoToResult JumpGoToPercent(Viewer& v, const char* text);

// The lines of the viewed file as counted so far (the last walk that
// reached the end of the file), for the dialog's message.
uint64_t CountedLines(Viewer& v);

}  // namespace morlanta
