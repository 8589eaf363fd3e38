// F12 and Ctrl-O in kitty: the shell's own screen behind the viewer's, then
// back, with no bar left over from a modifier held for the key.
#include <string>
#include <vector>

#include "e2e/kitty/kitty_checks.h"
#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

class KittyUserScreen : public KittyE2E, public ::testing::WithParamInterface<const char*> {};

TEST_P(KittyUserScreen, ShowsTheShellScreenUntilAKeyThenTheSamePage) {
    std::vector<std::string> page;
    ASSERT_TRUE(term.ReadScreen(page));
    ASSERT_GE(page.size(), 25u);

    ASSERT_TRUE(term.Key(GetParam()));
    // The screen the viewer started on: the wrapper's marker and nothing else.
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        if (rows.empty() || rows[0] != kBeforeViewerMarker) return false;
        for (size_t r = 1; r < rows.size(); ++r)
            if (!rows[r].empty()) return false;
        return true;
    })) << term.LastScreen();

    // The key that ends the wait is used up: the page does not move.
    ASSERT_TRUE(term.Key("space"));
    const bool samePage = term.WaitFor([&](const std::vector<std::string>& rows) {
        if (rows.size() < page.size()) return false;
        for (size_t r = 1; r < page.size(); ++r)
            if (rows[r] != page[r]) return false;
        return rows[0].compare(0, 40, page[0], 0, 40) == 0;
    });
    // A Ctrl let go while the shell's screen was shown leaves no bar behind.
    EXPECT_TRUE(samePage) << "the page before " << GetParam() << ":\n" << NumberedRows(page) << "now:\n"
                          << term.LastScreen();
}

const char* const kUserScreenKeys[] = {"F12", "ctrl+o"};

std::string UserScreenKeyName(const ::testing::TestParamInfo<const char*>& info) {
    return info.param[0] == 'F' ? "F12" : "CtrlO";
}

INSTANTIATE_TEST_SUITE_P(KittyE2EUserScreenKeys, KittyUserScreen, ::testing::ValuesIn(kUserScreenKeys),
                         UserScreenKeyName);

}  // namespace
}  // namespace morlanta::test
