// A UTF-8 text in kitty: CJK, Hangul, fullwidth letters, emoji with a skin
// tone, a flag, a combining accent. kitty measures every character
// as the viewer does, so each row's last cell stands where a row of ASCII
// puts it, and the rows read back as the viewer drew them.
#include <string>
#include <vector>

#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

// Each row: the characters, then blanks up to column 78 and "b" there.
struct WideRow {
    const char* text;
    int cells;  // the cells the characters take
};
const WideRow kWideRows[] = {
    {"\u4E2D\u6587\uD55C\uAD6D\u6F22\u5B57\uFF21\uFF22\u4E2D\u6587", 20},
    // (The kitty of Debian 12 draws a ZWJ sequence as its emoji one by one;
    // the viewer places the cell after it again, so the row stays aligned,
    // but the sequence is not compared here.)
    {"\U0001F600\U0001F44D\U0001F3FD\U0001F1F7\U0001F1FA x\u0301 \u00E9", 10},
    {"aaaaaaaaaaaaaaaaaaaa", 20},
};

std::string RowOf(const WideRow& r) { return std::string(r.text) + std::string(static_cast<size_t>(78 - r.cells), ' ') + "b"; }

std::string WideFixture() {
    std::string file;
    for (const WideRow& r : kWideRows) file += RowOf(r) + "\n";
    for (int n = 1; n <= 60; ++n) file += "\u4E2D\u6587 line " + std::to_string(n) + " \u00E9t\u00E9\n";
    return file;
}

class KittyWideE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        if (!term.Start(MORLANTA_BINARY, WideFixture(), whyNot)) GTEST_SKIP() << "no kitty terminal here: " << whyNot;
        ASSERT_TRUE(term.RunViewer());
        ASSERT_TRUE(term.WaitRowStartsWith(term.Rows() - 1, kNormalBarStart)) << "the viewer's first screen:\n"
                                                                               << term.LastScreen();
    }
    KittyTerminal term;
};

bool RowsAsDrawn(const std::vector<std::string>& rows) {
    if (rows.size() < 5) return false;
    for (size_t i = 0; i < std::size(kWideRows); ++i) {
        if (rows[i + 1].rfind(RowOf(kWideRows[i]), 0) != 0) return false;
    }
    return true;
}

TEST_F(KittyWideE2E, EveryRowEndsInTheColumnAsciiEndsIn) {
    // The blanks between the characters and the "b" are as many as the
    // viewer left: kitty's widths are the viewer's.
    EXPECT_TRUE(term.WaitFor(RowsAsDrawn)) << term.LastScreen();
    EXPECT_NE(term.LastRows().at(4).find("\u4E2D\u6587 line 1 \u00E9t\u00E9"), std::string::npos) << term.LastScreen();
    // A page down and back draws them again by difference and by scrolling.
    ASSERT_TRUE(term.Key("Next"));
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        return rows.size() > 2 && rows[1].find("line 21 ") != std::string::npos;
    })) << term.LastScreen();
    ASSERT_TRUE(term.Key("Prior"));
    EXPECT_TRUE(term.WaitFor(RowsAsDrawn)) << term.LastScreen();
}

}  // namespace
}  // namespace morlanta::test
