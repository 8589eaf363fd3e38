// Helpers of the menu tests: a run that tells whether the menu closed by
// itself, the frame corners read back from the screen, and a long text.
#pragma once

#include <string>

#include "support/virtual_console.h"

namespace morlanta::test {

// Runs a menu; true when it closed by itself (not because the script ran out).
template <typename F>
bool Closes(F&& run) {
    try {
        run();
    } catch (const ScriptEnded&) {
        return false;
    }
    return true;
}

// The frame corners of a window drawn at (left, top) of the given size.
void ExpectFrame(const VirtualConsole& c, int left, int top, int width, int height, const char* what);

// 4,000 numbered lines, more than one block.
std::string LargeText();

}  // namespace morlanta::test
