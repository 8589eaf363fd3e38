#include "navigation/go_to_parse.h"

#include <gtest/gtest.h>

#include "support/viewer_harness.h"
#include "ui/view_commands.h"

namespace morlanta::test {
namespace {

// 1,000 lines of 10 bytes: line n starts at 10 x n.
std::string TenByteLines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "abcdefghi\n";
    return s;
}

enum Form { Any, Decimal, Hex, Percent };

bool Jump(Viewer& v, Form f, const char* text) {
    switch (f) {
        case Any: return JumpGoToAny(v, text) == GoToResult::Jumped;
        case Decimal: return JumpGoToDecimal(v, text) == GoToResult::Jumped;
        case Hex: return JumpGoToHex(v, text) == GoToResult::Jumped;
        case Percent: return JumpGoToPercent(v, text) == GoToResult::Jumped;
    }
    return false;
}

struct Case {
    Form form;
    const char* text;
    bool accepted;
    FilePos top;  // when accepted
};

TEST(GoTo, TheFormsAndTheirLimits) {
    // The file has 10,000 bytes; the page starts at 2,000 before each jump.
    const Case cases[] = {
        // 50 %: 5,000, then one screen line down; 99 %: 9,900, where the last
        // page already shows the end, so the line step is refused.
        {Any, "0%", true, 0},           {Any, "50%", true, 5010},
        {Any, "99%", true, 9900},       {Any, "100%", false, 0},     {Any, "25%abc", true, 2510},
        {Any, "1Fh", true, 31},         {Any, "1FH", true, 31},      {Any, "1F", false, 0},
        {Any, "9999", true, 9999},      {Any, "10000", false, 0},    {Any, "270Fh", true, 9999},
        {Any, "2710h", false, 0},       {Any, "12345678901", false, 0}, {Any, "4294967296", false, 0},
        {Any, "", false, 0},            {Decimal, "9999", true, 9999}, {Decimal, "10000", false, 0},
        {Decimal, "1f", false, 0},      {Hex, "ffFF", false, 0},     {Hex, "1a", true, 26},
        {Hex, "123456789", false, 0},   {Percent, "0", true, 0},     {Percent, "99", true, 9900},
        {Percent, "100", false, 0},     {Percent, "5%", false, 0},
    };
    for (const Case& c : cases) {
        ViewerHarness h(TenByteLines(1000));
        Viewer& v = h.v();
        v.view.topPos = 2000;
        bool ok = Jump(v, c.form, c.text);
        EXPECT_EQ(ok, c.accepted) << c.text;
        EXPECT_EQ(v.view.topPos, c.accepted ? c.top : 2000u) << c.text;
    }
}

TEST(GoTo, PercentOfALargeFileIsNotRefused) {
    // 50 % of 3,000,000,000 bytes: the product needs more than 32 bits.
    EXPECT_EQ(PercentOfFile(3000000000u, 50), 1500000000u);
    EXPECT_EQ(PercentOfFile(0xFFFFFFFFu, 99), 4252017622u);
}

TEST(GoTo, WhereBackspaceReturns) {
    ViewerHarness h(TenByteLines(1000));
    Viewer& v = h.v();
    v.view.topPos = 2000;
    ASSERT_EQ(JumpGoToAny(v, "300"), GoToResult::Jumped);  // decimal: records the position before it
    ASSERT_EQ(JumpGoToAny(v, "64h"), GoToResult::Jumped);  // hexadecimal: records nothing
    EXPECT_EQ(v.view.topPos, 100u);
    BackToLast(v);
    EXPECT_EQ(v.view.topPos, 2000u);

    v.view.topPos = 700;
    ASSERT_EQ(JumpGoToPercent(v, "50"), GoToResult::Jumped);
    EXPECT_EQ(v.view.topPos, 5010u);
    BackToLast(v);
    EXPECT_EQ(v.view.topPos, 700u);  // before the jump, not the line step's position
}

TEST(GoTo, TheLastByteCanBeTheTop) {
    ViewerHarness h("0123456789");
    ASSERT_EQ(JumpGoToDecimal(h.v(), "9"), GoToResult::Jumped);
    EXPECT_EQ(h.v().view.topPos, 9u);
    EXPECT_EQ(h.Row(1).substr(0, 2), "9 ");
}

}  // namespace
}  // namespace morlanta::test
