// Held modifier keys in kitty: the bottom bar and the top line follow the
// left Shift, Alt and Ctrl while they are held, and come back on release.
#include <ostream>
#include <string>
#include <vector>

#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

struct HeldModifier {
    const char* keysym;
    const char* barStart;  // the last row while the key is held
    const char* barMore;   // a later key name of the same bar
    const char* topStart;  // row 0 while the key is held, or nullptr
};

const HeldModifier kModifiers[] = {
    {"Shift_L", "F1 Nmb", "F2 Sym", nullptr},
    {"Alt_L", "F2 TxtFilter", "F4 Hilight", " Toggle Bookmark ▌ [1] [2] [3]"},
    {"Control_L", " F2 HtmlFilter", "F4 Tabulat", "  Go to Bookmark ▌ [1] [2] [3]"},
};

// Test names and messages show the key, not the bytes of the record.
void PrintTo(const HeldModifier& m, std::ostream* os) { *os << m.keysym; }

class KittyModifiers : public KittyE2E, public ::testing::WithParamInterface<HeldModifier> {};

TEST_P(KittyModifiers, HeldKeyShowsItsBarAndReleaseBringsBackTheNormalBar) {
    const HeldModifier& m = GetParam();
    const int last = LastRow();
    std::vector<std::string> before;
    ASSERT_TRUE(term.ReadScreen(before));
    ASSERT_FALSE(before.empty());
    // The left part of the normal top line (its right end may hold a clock).
    const std::string normalTop = before[0].substr(0, 40);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(term.KeyDown(m.keysym));
        EXPECT_TRUE(term.WaitFor([&](const std::vector<std::string>& rows) {
            return static_cast<int>(rows.size()) > last && rows[last].rfind(m.barStart, 0) == 0 &&
                   rows[last].find(m.barMore) != std::string::npos;
        })) << m.keysym << " held, round " << round << ":\n"
            << term.LastScreen();
        if (m.topStart != nullptr) {
            EXPECT_TRUE(term.WaitRowStartsWith(0, m.topStart)) << m.keysym << " held:\n" << term.LastScreen();
        }

        ASSERT_TRUE(term.KeyUp(m.keysym));
        EXPECT_TRUE(term.WaitRowStartsWith(last, kNormalBarStart)) << m.keysym << " released:\n" << term.LastScreen();
        EXPECT_TRUE(term.WaitFor([&](const std::vector<std::string>& rows) {
            return !rows.empty() && rows[0].rfind(normalTop, 0) == 0;
        }))
            << m.keysym << " released, the top line should be back:\n"
            << term.LastScreen();
    }
}

std::string ModifierName(const ::testing::TestParamInfo<HeldModifier>& info) {
    std::string name = info.param.keysym;
    return name.substr(0, name.find('_'));
}

INSTANTIATE_TEST_SUITE_P(LeftKeys, KittyModifiers, ::testing::ValuesIn(kModifiers), ModifierName);

}  // namespace
}  // namespace morlanta::test
