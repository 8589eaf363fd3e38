// The viewer in a real kitty terminal: a test fixture that starts the
// terminal with the viewer on a numbered text file and waits for its first
// screen, or skips the test when this machine cannot run the terminal.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/iconv_text.h"
#include "e2e/kitty/kitty_harness.h"

namespace morlanta::test {

// The fixture file: numbered ASCII lines, with a Russian line in CP 866 as
// line 5.
inline constexpr int kFixtureLines = 200;
inline constexpr int kRussianLine = 5;
inline constexpr char kRussianText[] = "Съешь же ещё этих мягких французских булок, да выпей чаю";

inline std::string FixtureLine(int n) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "Line %03d of the kitty fixture", n);
    return buf;
}

inline std::string FixtureFile() {
    std::string file;
    for (int n = 1; n <= kFixtureLines; ++n) {
        file += n == kRussianLine ? InCharset(kRussianText, "CP866") : FixtureLine(n);
        file += "\r\n";
    }
    return file;
}

inline constexpr char kNormalBarStart[] = "F1 Help  F2 Wrap";

class KittyE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        if (!term.Start(MORLANTA_BINARY, FixtureFile(), whyNot)) GTEST_SKIP() << "no kitty terminal here: " << whyNot;
        ASSERT_TRUE(term.RunViewer());
        ASSERT_TRUE(term.WaitRowStartsWith(LastRow(), kNormalBarStart)) << "the viewer's first screen:\n"
                                                                         << term.LastScreen();
    }

    int LastRow() const { return term.Rows() - 1; }

    KittyTerminal term;
};

}  // namespace morlanta::test
