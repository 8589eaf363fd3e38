// The viewer in windows of every size from 40 x 10: the text fills the
// window, the top line keeps its fields whole by importance, each bar keeps
// whole items from the left, and from 80 columns the line and the bar are
// those of 80 columns. A window smaller than 40 x 10 gets a notice and waits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

constexpr char kBar = '\xB3';

// The fields of the line of 80 columns for a.txt of 400 numbered lines
// (3,492 bytes) at its top, each with the blanks around it.
const std::string kName = " a.txt        ";
const std::string kSize = " 3,492 bytes      ";
const std::string kSet = " DOS ";
const std::string kColumn = " Col 0    ";
const std::string kTabs = " TabSize  8 + / - ";
const std::string kPercent = "   0%";

// The first n characters of a UTF-8 row.
std::string Utf8Prefix(const std::string& row, int n) {
    size_t at = 0;
    for (int i = 0; i < n && at < row.size(); ++i) {
        ++at;
        while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80) ++at;
    }
    return row.substr(0, at);
}

// A row of `width` blanks with the pieces at their columns.
std::string RowOf(int width, std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string row(static_cast<size_t>(width), ' ');
    for (auto& [col, text] : pieces) row.replace(static_cast<size_t>(col), text.size(), text);
    return row;
}

const std::string kBar80 = "F1 Help  F2 Wrap ON   F3 Next  F4 Hex   F5 GoTo  F7 Search  F8 CharSet  F10 Exit";

struct SizeCase {
    int cols, rows;
    std::string top;  // row 0, CP 866
    std::string bar;  // the last row
};

std::vector<SizeCase> Cases() {
    const std::string line80 = RowOf(80, {{0, "    "}, {4, std::string(1, kBar)}, {5, kName}, {19, std::string(1, kBar)},
                                          {20, kSize}, {38, std::string(1, kBar)}, {39, kSet},
                                          {44, std::string(1, kBar)}, {45, kColumn}, {55, std::string(1, kBar)},
                                          {56, kTabs}, {74, std::string(1, kBar)}, {75, kPercent}});
    const std::string b(1, kBar);
    return {
        // The name, the set and the percentage; the size (18 cells) would not fit.
        {40, 10, RowOf(40, {{0, kName}, {14, b}, {15, kSet}, {34, b}, {35, kPercent}}), kBar80.substr(0, 40)},
        // The size and the column too, not the tab field.
        {60, 20, RowOf(60, {{0, kName}, {14, b}, {15, kSize}, {33, b}, {34, kSet}, {39, b}, {40, kColumn}, {54, b},
                            {55, kPercent}}),
         kBar80.substr(0, 60)},
        // Everything but the bookmark indicator; "F10 Exit" would end in column 79.
        {79, 24, RowOf(79, {{0, kName}, {14, b}, {15, kSize}, {33, b}, {34, kSet}, {39, b}, {40, kColumn}, {50, b},
                            {51, kTabs}, {73, b}, {74, kPercent}}),
         kBar80.substr(0, 72) + std::string(7, ' ')},
        {80, 23, line80, kBar80},
        {80, 11, line80, kBar80},
        {120, 40, line80 + std::string(40, ' '), kBar80 + std::string(40, ' ')},
    };
}

TEST(WindowSizes, TopLineBarAndTextRowsFitTheWindow) {
    for (const SizeCase& k : Cases()) {
        SCOPED_TRACE(std::to_string(k.cols) + " x " + std::to_string(k.rows));
        Session s({"/d", "a.txt"}, k.cols, k.rows);
        s.dir().Write("a.txt", NumberedLines(400));
        s.Check([&](VirtualConsole& c) {
            ASSERT_EQ(c.ScreenCols(), k.cols);
            ASSERT_EQ(c.ScreenRows(), k.rows);
            EXPECT_EQ(c.RowRaw(0), k.top);
            EXPECT_EQ(c.RowRaw(k.rows - 1), k.bar);
            for (int r = 1; r < k.rows - 1; ++r) {
                const std::string line = "line " + std::to_string(r);
                EXPECT_EQ(c.Row(r), line + std::string(static_cast<size_t>(k.cols) - line.size(), ' ')) << r;
            }
        });
        // A page down moves by the text rows of the window.
        s.Keys({PgDn});
        s.Check([&](VirtualConsole& c) {
            const std::string first = "line " + std::to_string(k.rows - 1) + " ";
            EXPECT_EQ(c.Text(1, 0, static_cast<int>(first.size())), first);
        });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
    }
}

// What a click left behind: the set, the column, the windows open.
std::string StateAfterClick(int cols, int col, uint8_t buttons) {
    Session s({"/d", "a.txt"}, cols, 20);
    s.dir().Write("a.txt", NumberedLines(400));
    if (col >= 0) s.console().Click(col, 0, buttons);
    s.console().Wait(4);
    std::string state;
    s.Check([&](VirtualConsole&) {
        const Viewer& v = s.viewer();
        state = "set " + std::to_string(v.settings.charset) + ", column " + std::to_string(v.view.columnOffset) +
                ", windows " + std::to_string(v.dialog.openWindows.count);
    });
    s.Run();
    return state;
}

// At 60 columns each field of the line opens what it opens at 80 columns;
// the bars between the fields open nothing.
TEST(WindowSizes, ClicksOnTheNarrowTopLineFollowItsFields) {
    const struct {
        const char* field;
        int narrowCol, wideCol;
        uint8_t buttons;
    } cases[] = {
        {"name", 3, 8, kMouseLeft},     {"size", 20, 25, kMouseLeft},     {"set", 35, 40, kMouseLeft},
        {"percentage", 57, 77, kMouseLeft},
    };
    const std::string untouched = StateAfterClick(60, -1, kMouseLeft);
    for (auto k : cases) {
        const std::string narrow = StateAfterClick(60, k.narrowCol, k.buttons);
        EXPECT_EQ(narrow, StateAfterClick(80, k.wideCol, k.buttons)) << k.field;
        EXPECT_NE(narrow, untouched) << k.field;
    }
    for (int bar : {14, 33, 39, 54}) EXPECT_EQ(StateAfterClick(60, bar, kMouseLeft), untouched) << bar;
}

// A window too small at the start shows the notice alone and waits: the
// keys typed meanwhile act on the view once the window has grown.
TEST(WindowSizes, TooSmallAtTheStartWaitsBehindTheNotice) {
    Session s({"/d", "a.txt"}, 39, 24);
    s.dir().Write("a.txt", NumberedLines(400));
    s.Check([](VirtualConsole& c) {
        ASSERT_EQ(c.ScreenCols(), 39);
        for (int r = 0; r < 24; ++r) {
            const std::string want = r == 12 ? "     Window 39 x 24: needs 40 x 10     " : std::string(39, ' ');
            EXPECT_EQ(c.Row(r), want) << r;
        }
    });
    s.Keys({PgDn});
    s.console().ResizeWindow(40, 10);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 0, 7), "line 9 ");
        EXPECT_EQ(c.Text(9, 0, 7), "F1 Help");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

// F10, Esc, q and Ctrl-C leave from the notice at the start, with exit code 0.
TEST(WindowSizes, TheLeavingKeysEndTheRunFromTheNotice) {
    for (KeyWord key : {F10, Esc, static_cast<KeyWord>(0x1071), static_cast<KeyWord>(0x2E03)}) {
        Session s({"/d", "a.txt"}, 30, 8);
        s.dir().Write("a.txt", NumberedLines(400));
        s.Keys({key});
        RunResult r = s.Run();
        EXPECT_TRUE(r.exited) << std::hex << key;
        EXPECT_EQ(r.exitCode, 0) << std::hex << key;
    }
}

// The hex view's lines take 80 cells: at 60 columns each shows its first
// 60 cells on its own row, and the bar keeps its row.
TEST(WindowSizes, HexLinesShowAsFarAsANarrowScreenReaches) {
    auto rows = [](int cols, int count) {
        Session s({"/d", "a.txt"}, cols, 20);
        s.dir().Write("a.txt", NumberedLines(400));
        s.Keys({F4});
        std::vector<std::string> out;
        s.Check([&](VirtualConsole& c) {
            for (int r = 1; r < count; ++r) out.push_back(c.Row(r));
        });
        s.Run();
        return out;
    };
    const std::vector<std::string> wide = rows(80, 20), narrow = rows(60, 20);
    ASSERT_EQ(narrow.size(), wide.size());
    for (size_t r = 0; r + 1 < narrow.size(); ++r)
        EXPECT_EQ(Utf8Prefix(narrow[r], 60), Utf8Prefix(wide[r], 60)) << r + 1;
    EXPECT_EQ(narrow.back().substr(0, 7), "F1 Help");
}

}  // namespace
}  // namespace morlanta::test
