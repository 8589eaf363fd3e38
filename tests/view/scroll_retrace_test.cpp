// Up retraces Down: on random texts with words, TABs, control bytes and both
// line ends, under random options, the screen lines met going down one line
// at a time are met again, in reverse order, going up.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

std::string RandomText(std::mt19937& rng, size_t bytes) {
    static const char* const kPieces[] = {"word", "a", "longerword", " ", " ", "  ", "\t", "\n", "\r\n", "\r",
                                          "\x01", "12.5", "x=-3;", "\xb3\xc4", "\xe0\xe1\xe2"};
    std::string text;
    while (text.size() < bytes) {
        if (rng() % 40 == 0) {
            text += std::string(60 + rng() % 200, static_cast<char>('a' + rng() % 26));  // a long word
        } else {
            text += kPieces[rng() % (sizeof kPieces / sizeof kPieces[0])];
        }
    }
    return text;
}

TEST(ScrollRetrace, UpRetracesDown) {
    std::mt19937 rng(4242);
    for (int round = 0; round < 40; ++round) {
        const std::string text = RandomText(rng, 2000 + rng() % 60000);
        ViewerHarness h(text);
        const ViewOptions o = RandomViewOptions(rng);
        ApplyOptions(h.v(), o);
        Viewer& v = h.v();
        Redraw(v);
        std::vector<FilePos> tops{v.view.topPos};
        for (int i = 0; i < 300 && LineDown(v); ++i) {
            ASSERT_GT(v.view.topPos, tops.back()) << "round " << round;
            tops.push_back(v.view.topPos);
        }
        for (size_t i = tops.size() - 1; i-- > 0;) {
            ASSERT_TRUE(LineUp(v));
            ASSERT_EQ(v.view.topPos, tops[i]) << "round " << round << " wrap " << o.wrap << " wordWrap "
                                              << o.wordWrap << " filter " << o.textFilter << " tabs "
                                              << o.tabulation << " margin " << o.leftMargin << " line " << i;
        }
        EXPECT_EQ(v.view.topPos, 0u);
    }
}

}  // namespace
}  // namespace morlanta::test
