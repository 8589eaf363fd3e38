/*
 * Checks a drawn window by its four corner cells and builds a long numbered text.
 */
#include "support/menu_fixtures.h"

#include <gtest/gtest.h>

namespace morlanta::test {

void ExpectFrame(const VirtualConsole& c, int left, int top, int width, int height, const char* what) {
    EXPECT_EQ(c.Text(top, left, 1), "┌") << what;
    // The size includes the frame: left 5 and width 10 put this corner in column 14.
    EXPECT_EQ(c.Text(top, left + width - 1, 1), "┐") << what;
    EXPECT_EQ(c.Text(top + height - 1, left, 1), "└") << what;
    EXPECT_EQ(c.Text(top + height - 1, left + width - 1, 1), "┘") << what;
}

std::string LargeText() {
    std::string s;
    for (int i = 0; i < 4000; ++i) s += "line number " + std::to_string(i) + " of the text\n";
    return s;
}

}  // namespace morlanta::test
