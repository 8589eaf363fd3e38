/*
 * Splits console output into lines and reads a screen row without its padding.
 */
#include "support/spine_fixtures.h"

namespace morlanta::test {

std::vector<std::string> OutputLines(const std::string& output) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (;;) {
        size_t end = output.find("\r\n", at);
        if (end == std::string::npos) {
            // "a", CR LF, "b" gives two lines; "a", CR LF gives one, with no empty line after it.
            if (at < output.size()) lines.push_back(output.substr(at));
            return lines;
        }
        lines.push_back(output.substr(at, end - at));
        at = end + 2;
    }
}

std::string FirstTextRow(VirtualConsole& c) {
    std::string row = c.Row(1);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

}  // namespace morlanta::test
