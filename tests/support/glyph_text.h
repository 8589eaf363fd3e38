// Whether text written to a terminal can do more than show glyphs: the check
// shared by the tests of names and messages printed outside the screen.
#pragma once

#include <string_view>

namespace morlanta::test {

// True when `text` is well-formed UTF-8 of which no character can begin or
// take part in a control sequence, nor change the direction or visibility of
// what follows: no C0 control (CR and LF aside with lineEnds), no DEL, no C1
// control (as a raw byte or as U+0080..009F), no bidirectional mark,
// embedding, override or isolate, no zero-width or other format character.
bool OnlyGlyphs(std::string_view text, bool lineEnds = false);

}  // namespace morlanta::test
