// F12 in kitty: the shell's own screen behind the viewer's, then back.
#include <string>
#include <vector>

#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

TEST_F(KittyE2E, F12ShowsTheShellScreenUntilAKeyThenTheSamePage) {
    std::vector<std::string> page;
    ASSERT_TRUE(term.ReadScreen(page));
    ASSERT_GE(page.size(), 25u);

    ASSERT_TRUE(term.Key("F12"));
    // The screen the viewer started on: the wrapper's marker and nothing else.
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        if (rows.empty() || rows[0] != kBeforeViewerMarker) return false;
        for (size_t r = 1; r < rows.size(); ++r)
            if (!rows[r].empty()) return false;
        return true;
    })) << term.LastScreen();

    // The key that ends the wait is used up: the page does not move.
    ASSERT_TRUE(term.Key("space"));
    EXPECT_TRUE(term.WaitFor([&](const std::vector<std::string>& rows) {
        if (rows.size() < page.size()) return false;
        for (size_t r = 1; r < page.size(); ++r)
            if (rows[r] != page[r]) return false;
        return rows[0].compare(0, 40, page[0], 0, 40) == 0;
    })) << "the page before F12:\n"
        << NumberedRows(page) << "now:\n"
        << term.LastScreen();
}

}  // namespace
}  // namespace morlanta::test
