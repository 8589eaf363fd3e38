// One run of the page builder and of scrolling on arbitrary bytes: the first
// bytes choose the options, the screen and a sequence of commands, the rest
// is the file. After every command the page is checked against the file.
// Shared by the libFuzzer target and by a plain test over random inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace morlanta::test {

constexpr size_t kViewFuzzHeader = 16;

class ViewerHarness;

// The page on the screen against the file: every cell with a file position
// shows that byte's glyph, the screen shows the page, the noted positions lie
// inside the file and no build state is left over.
bool CheckViewPage(ViewerHarness& h, const std::string& file, std::string& why);

// False when the view broke a rule; why then says which.
bool RunViewFuzzCase(const uint8_t* data, size_t size, std::string& why);

}  // namespace morlanta::test
