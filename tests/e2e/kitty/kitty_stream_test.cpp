// Streams in kitty: a pipe without end shows its first page at once, End
// goes to the end that came so far and further as more comes.
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

// The terminal with the viewer on a pipe from a shell command.
class KittyStream : public ::testing::Test {
protected:
    void Start(const std::string& feed, const std::string& exports) {
        std::string whyNot;
        if (!term.Start(MORLANTA_BINARY, FixtureFile(), whyNot)) GTEST_SKIP() << "no kitty terminal here: " << whyNot;
        ASSERT_TRUE(term.RunViewerOnPipe(feed, exports));
    }
    int LastRow() const { return term.Rows() - 1; }
    KittyTerminal term;
};

bool RowsAre(const std::vector<std::string>& rows, int from, int to, const std::string& text) {
    if (static_cast<int>(rows.size()) <= to) return false;
    for (int r = from; r <= to; ++r)
        if (rows[r] != text) return false;
    return true;
}

long LineNumberOf(const std::string& row) {
    if (row.rfind("line ", 0) != 0) return 0;
    return std::strtol(row.c_str() + 5, nullptr, 10);
}

TEST_F(KittyStream, YesShowsItsFirstPageAtOnceAndEndGoesToWhatCame) {
    // The limit keeps the copy small; it also says where the end is.
    Start("exec yes", "export MORLANTA_STREAM_LIMIT=16M");
    // The first rows: the notice may already stand over the middle of the page.
    ASSERT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return RowsAre(rows, 1, 3, "y"); }))
        << term.LastScreen();
    ASSERT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        for (const std::string& row : rows)
            if (row.find("Stream size limit reached") != std::string::npos) return true;
        return false;
    })) << term.LastScreen();
    ASSERT_TRUE(term.Key("space"));
    ASSERT_TRUE(term.Key("End"));
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        return !rows.empty() && rows[0].find("16,777,216 bytes") != std::string::npos &&
               rows[0].find(" 99%") != std::string::npos && RowsAre(rows, 1, 23, "y");
    })) << term.LastScreen();
    ASSERT_TRUE(term.Key("F10"));
    WrapperReport report;
    ASSERT_TRUE(term.WaitViewerEnded(report)) << term.LastScreen();
    EXPECT_EQ(report.viewerStatus, 0);
}

TEST_F(KittyStream, EndGoesFurtherAsMoreComes) {
    Start("i=0; while :; do i=$((i+1)); echo \"line $i\"; done", "");
    ASSERT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        return rows.size() > 1 && rows[1] == "line 1";
    })) << term.LastScreen();
    long last = 23;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(term.Key("End"));
        ASSERT_TRUE(term.WaitFor([&](const std::vector<std::string>& rows) {
            return rows.size() > 23 && LineNumberOf(rows[23]) > last;
        })) << term.LastScreen();
        last = LineNumberOf(term.LastRows().at(23));
    }
    ASSERT_TRUE(term.Key("F10"));
    WrapperReport report;
    ASSERT_TRUE(term.WaitViewerEnded(report)) << term.LastScreen();
    EXPECT_EQ(report.viewerStatus, 0);
}

}  // namespace
}  // namespace morlanta::test
