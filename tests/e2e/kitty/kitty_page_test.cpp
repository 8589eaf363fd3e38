// The first page of the viewer in kitty, and the page keys that move it.
#include <string>
#include <vector>

#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

// Rows 1 to 23 of an 80 x 25 screen hold the text, from fixture line `first`.
std::string ExpectedRow(int fileLine) {
    return fileLine == kRussianLine ? std::string(kRussianText) : FixtureLine(fileLine);
}

bool PageStartsAt(const std::vector<std::string>& rows, int firstLine) {
    if (rows.size() < 24) return false;
    for (int r = 1; r <= 23; ++r)
        if (rows[r] != ExpectedRow(firstLine + r - 1)) return false;
    return true;
}

TEST_F(KittyE2E, FirstPageShowsTheFileFromItsFirstLine) {
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return PageStartsAt(rows, 1); }))
        << term.LastScreen();
    // The Russian line, written in CP 866, shows as the letters iconv wrote.
    EXPECT_EQ(term.LastRows().at(kRussianLine), kRussianText);
}

TEST_F(KittyE2E, PageKeysMoveByTheTextRows) {
    // 23 text rows: PgDn starts the page 23 lines further on, PgUp goes back.
    struct Step {
        const char* keysym;
        int firstLine;
    };
    const Step steps[] = {{"Next", 24}, {"Next", 47}, {"Prior", 24}, {"Prior", 1}};
    for (const Step& s : steps) {
        ASSERT_TRUE(term.Key(s.keysym));
        EXPECT_TRUE(term.WaitFor([&](const std::vector<std::string>& rows) { return PageStartsAt(rows, s.firstLine); }))
            << "after " << s.keysym << ", the page should start at line " << s.firstLine << ":\n"
            << term.LastScreen();
    }
}

}  // namespace
}  // namespace morlanta::test
