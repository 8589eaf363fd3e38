// Lines moved in a real kitty: Down and Up move the text rows in a scroll
// region and send only the line that comes in; kitty then shows the same
// text in the same colours as a page drawn whole would.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/kitty/kitty_ansi.h"
#include "e2e/kitty/kitty_e2e.h"
#include "e2e/kitty/kitty_harness.h"

namespace morlanta::test {
namespace {

// Lines of words of unequal length after the line's number, so that lines
// some rows apart have little in common.
std::string ScrollLine(int n) {
    static const char* const kWords[] = {"alpha", "be", "gamma", "do", "epsilon", "zeta", "eta", "theta", "io", "kappa", "lambda"};
    std::string line = std::to_string(n);
    for (int w = 0; w < n % 9 + 3; ++w) line += std::string(" ") + kWords[(n * 5 + w * 3) % 11];
    return line;
}

bool TextFrom(const std::vector<std::string>& rows, int firstLine) {
    if (rows.size() < 24) return false;
    for (int r = 1; r <= 23; ++r)
        if (rows[static_cast<size_t>(r)] != ScrollLine(firstLine + r - 1)) return false;
    return true;
}

TEST(KittyScrollE2E, LinesDownAndUpShowTheTextInItsColours) {
    std::string file;
    for (int n = 1; n <= 200; ++n) file += ScrollLine(n) + "\r\n";
    KittyTerminal term;
    std::string whyNot;
    if (!term.Start(MORLANTA_BINARY, file, whyNot)) GTEST_SKIP() << "no kitty terminal here: " << whyNot;
    ASSERT_TRUE(term.RunViewer());
    ASSERT_TRUE(term.WaitRowStartsWith(24, kNormalBarStart)) << term.LastScreen();
    struct Step {
        const char* keysym;
        int firstLine;
    };
    const Step steps[] = {{"Down", 2}, {"Down", 3}, {"Down", 4}, {"Up", 3},  {"Next", 26},
                          {"Down", 27}, {"Up", 26},  {"Up", 25},  {"Up", 24}, {"Up", 23}};
    for (const Step& s : steps) {
        ASSERT_TRUE(term.Key(s.keysym));
        ASSERT_TRUE(term.WaitFor([&](const std::vector<std::string>& rows) { return TextFrom(rows, s.firstLine); }))
            << "after " << s.keysym << ", the text should start at line " << s.firstLine << ":\n"
            << term.LastScreen();
    }
    // Words in light cyan, numbers in white, all on blue, as on a first page.
    std::string ansi;
    ASSERT_TRUE(term.ReadScreenAnsi(ansi));
    const std::vector<std::vector<ColouredCell>> cells = ParseAnsiScreen(ansi);
    ASSERT_GE(cells.size(), 24u);
    for (int r = 1; r <= 23; ++r) {
        const std::string text = ScrollLine(23 + r - 1);
        const std::vector<ColouredCell>& row = cells[static_cast<size_t>(r)];
        ASSERT_GE(row.size(), text.size()) << "row " << r;
        for (size_t c = 0; c < row.size(); ++c) {
            EXPECT_EQ(row[c].bg, 0x0000AAu) << "row " << r << " col " << c;
            if (c < text.size() && text[c] != ' ') {
                const uint32_t fg = text[c] >= '0' && text[c] <= '9' ? 0xFFFFFFu : 0x55FFFFu;
                EXPECT_EQ(row[c].fg, fg) << "row " << r << " col " << c;
            }
        }
    }
}

}  // namespace
}  // namespace morlanta::test
