// The filtered view as the user meets it: & and a pattern, then the moves,
// over a table of logs; the pages expected are worked out by
// tests/support/filtered_lines.py from the file alone.
#include "navigation/filter_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "files/charsets.h"
#include "support/iconv_text.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

constexpr int kTextRows = 23;

// A row the filtered view shows: the start of its line, its text.
struct ShownRow {
    FilePos line;
    std::string text;
};

std::vector<ShownRow> PythonRows(const std::string& path, const char* encoding, const std::string& pattern,
                                 bool invert, bool wrap) {
    const std::string command = std::string("python3 ") + MORLANTA_SOURCE_DIR + "/tests/support/filtered_lines.py '" +
                                path + "' " + encoding + " '" + pattern + "'" + (invert ? " --invert" : "") +
                                (wrap ? " --wrap" : "");
    std::vector<ShownRow> rows;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return rows;
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    EXPECT_EQ(pclose(p), 0) << command;
    size_t at = 0;
    while (at < out.size()) {
        const size_t tab = out.find('\t', at), end = out.find('\n', at);
        rows.push_back({std::stoull(out.substr(at, tab - at)), out.substr(tab + 1, end - tab - 1)});
        at = end + 1;
    }
    return rows;
}

// The shown lines' starts, in order.
std::vector<FilePos> LinesOf(const std::vector<ShownRow>& rows) {
    std::vector<FilePos> lines;
    for (const ShownRow& r : rows) {
        if (lines.empty() || lines.back() != r.line) lines.push_back(r.line);
    }
    return lines;
}

// The text area as it should stand with the shown line `first` on top.
std::vector<std::string> ExpectedPage(const std::vector<ShownRow>& rows, FilePos top) {
    std::vector<std::string> page;
    size_t i = 0;
    while (i < rows.size() && rows[i].line != top) ++i;
    for (; i < rows.size() && page.size() < kTextRows; ++i) page.push_back(rows[i].text);
    while (page.size() < kTextRows) page.push_back(std::string(80, ' '));
    return page;
}

void ExpectPage(VirtualConsole& c, const std::vector<std::string>& page, const std::string& what) {
    for (int row = 0; row < kTextRows; ++row) EXPECT_EQ(c.Row(row + 1), page[row]) << what << ", row " << row + 1;
}

std::string Lines(int n, const std::function<std::string(int)>& line, const std::string& end = "\n") {
    std::string text;
    for (int i = 0; i < n; ++i) text += line(i) + end;
    return text;
}

std::string Numbered(int i) { return "line " + std::to_string(i) + (i % 7 == 3 ? " ERROR disk" : " INFO ok"); }

// Which shown line a key sequence leaves on top, from the count of lines.
using TopIndex = std::function<size_t(size_t)>;

struct FilterCase {
    const char* name;
    std::string text;
    std::vector<KeyWord> keys;  // after the filter is set
    TopIndex top;
    bool invert = false;
};

size_t First(size_t) { return 0; }
size_t LastPage(size_t n) { return n > kTextRows ? n - kTextRows : 0; }
size_t SecondPage(size_t n) { return n > kTextRows ? kTextRows : 0; }
size_t Second(size_t n) { return n > 1 ? 1 : 0; }

std::string AcrossBlockBoundary() {
    // "ERROR" straddles offset 25,000: its line starts in the first block.
    std::string text = Lines(1200, [](int i) { return "padding line " + std::to_string(i) + " INFO"; });
    text.resize(24997, '.');
    text += "ERROR split\n";
    text += Lines(50, [](int i) { return "after " + std::to_string(i) + (i == 10 ? " error late" : " info"); });
    return text;
}

std::vector<FilterCase> Cases() {
    const std::string lf = Lines(200, Numbered);
    return {
        {"LfFirstPage", lf, {}, First},
        {"LfPageDown", lf, {PgDn}, SecondPage},
        {"LfEnd", lf, {End}, LastPage},
        {"LfEndThenHome", lf, {End, Home}, First},
        {"LfEndThenPageUp", lf, {End, PgUp}, [](size_t n) { return LastPage(n) > kTextRows ? LastPage(n) - kTextRows : 0; }},
        {"LfDownDownUp", lf, {Down, Down, Up}, Second},
        {"LfTenPagesDown", lf, {CtrlPgDn}, SecondPage},
        {"CrLf", Lines(200, Numbered, "\r\n"), {End}, LastPage},
        {"NoFinalLineEnd", Lines(60, Numbered) + "last ERROR line", {End}, LastPage},
        {"MatchInFirstAndLastLine", "ERROR first\n" + Lines(100, [](int i) { return "x " + std::to_string(i); }) + "ERROR last\n",
         {End}, LastPage},
        {"AcrossTheBlockBoundary", AcrossBlockBoundary(), {}, First},
        {"InvertedFirstPage", lf, {}, First, true},
        {"InvertedEnd", lf, {End}, LastPage, true},
        {"InvertedPageDown", lf, {PgDn}, SecondPage, true},
    };
}

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class FilteredPages : public ::testing::TestWithParam<FilterCase> {};

void SetFilter(Session& s, const std::string& pattern, bool invert) {
    s.Keys({Ampersand});
    TypeText(s, pattern);
    if (invert) s.Keys({AltI});
    s.Keys({Enter});
}

TEST_P(FilteredPages, ShowTheLinesPythonFinds) {
    const FilterCase& c = GetParam();
    Session s({"log.txt"});
    const std::string path = s.dir().Write("log.txt", c.text);
    const std::vector<ShownRow> rows = PythonRows(path, "cp866", "error", c.invert, true);
    const std::vector<FilePos> lines = LinesOf(rows);
    ASSERT_FALSE(lines.empty());
    SetFilter(s, "error", c.invert);
    for (KeyWord k : c.keys) s.Keys({k});
    s.Check([&](VirtualConsole& con) {
        const size_t index = std::min(c.top(lines.size()), lines.size() - 1);
        EXPECT_EQ(TopPos(s), lines[index]);
        ExpectPage(con, ExpectedPage(rows, lines[index]), c.name);
        EXPECT_EQ(con.Text(0, 20, 1), c.invert ? "!" : "&");
        EXPECT_EQ(con.Text(0, 21, 5), "error");
    });
    RunToEnd(s);
}

INSTANTIATE_TEST_SUITE_P(Logs, FilteredPages, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

// End counts the whole file: the top line shows as many lines as Python
// finds, and the page is the last one, whether the file is searched in
// large reads (the string alone) or line by line (Invert, whole words); the
// log is longer than a large read, so lines stand across their ends.
TEST(FilteredView, EndCountsEveryShownLine) {
    struct CountCase {
        bool invert, wholeWords;
    };
    for (const CountCase& c : {CountCase{false, false}, CountCase{true, false}, CountCase{false, true}}) {
        Session s({"log.txt"});
        const std::string path = s.dir().Write("log.txt", Lines(40000, Numbered));
        const std::vector<ShownRow> rows = PythonRows(path, "cp866", "ERROR", c.invert, false);
        const std::vector<FilePos> lines = LinesOf(rows);
        s.Check([&](VirtualConsole&) { s.viewer().settings.optWholeWords = FlagOf(c.wholeWords); });
        SetFilter(s, "ERROR", c.invert);
        s.Check([&](VirtualConsole& con) { EXPECT_EQ(con.Text(0, 26, 4), " 23+") << con.Row(0); });
        s.Keys({End});
        s.Check([&](VirtualConsole& con) {
            const std::string count = " " + std::to_string(lines.size()) + " ";
            EXPECT_EQ(con.Text(0, 26, static_cast<int>(count.size())), count) << con.Row(0);
            ExpectPage(con, ExpectedPage(rows, lines[lines.size() - kTextRows]), "end");
        });
        RunToEnd(s);
    }
}

// End searches from the end of the first page in large reads of 256 KiB,
// each cut back to its last line end: an ERROR that the end of a read cuts
// in two is found in the next read, in its own line.
TEST(FilteredView, EndFindsALineThatALargeReadCuts) {
    Session s({"log.txt"});
    std::string text;
    for (int i = 0; i < kTextRows; ++i) text += "ERROR " + std::to_string(100 + i) + "\n";
    const size_t readEnd = text.size() + 256 * 1024;  // the first page ends where End starts reading
    while (text.size() < readEnd - 3) text += "info line\n";
    text.resize(readEnd - 4);
    text += "\nERROR cut in two\n";  // "ERR" before the read's end, "OR" after it
    for (int i = 0; i < 5; ++i) text += "info\nERROR after " + std::to_string(i) + "\n";
    const std::string path = s.dir().Write("log.txt", text);
    const std::vector<ShownRow> rows = PythonRows(path, "cp866", "ERROR", false, false);
    const std::vector<FilePos> lines = LinesOf(rows);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kTextRows + 6));
    SetFilter(s, "ERROR", false);
    s.Keys({End});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 26, 4), " 29 ") << c.Row(0);
        ExpectPage(c, ExpectedPage(rows, lines[6]), "end");
    });
    RunToEnd(s);
}

// With the overstrike and colour filter on, the filter compares the text
// without its sequences, as the search does: End too finds an ERROR that a
// colour sequence cuts in two.
TEST(FilteredView, TheColourFilterHidesItsSequencesFromTheFilter) {
    Session s({"log.txt"});
    std::string text;
    for (int i = 0; i < kTextRows; ++i) text += "ERROR " + std::to_string(100 + i) + "\n";
    text += "info\nsplit \x1b[31mERR\x1b[0mOR here\ninfo\nplain ERROR\n";
    s.dir().Write("log.txt", text);
    s.Check([&](VirtualConsole&) { s.viewer().view.styleFilter = true; });
    SetFilter(s, "ERROR", false);
    s.Keys({End});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 26, 4), " 25 ") << c.Row(0);
        EXPECT_EQ(c.Row(kTextRows - 1).substr(0, 16), "split ERROR here") << c.Screen();
    });
    RunToEnd(s);
}

// The dialog's options: Alt-I or a click on "[ ] Invert" (the options row,
// window row 3 of the window at column 9, row 3) shows the other lines; a
// click on "[ ] Match case" keeps the case of the string.
TEST(FilteredView, TheDialogsOptionsTakeAltKeysAndClicks) {
    Session s({"log.txt"});
    s.dir().Write("log.txt", "one ERROR\ntwo error\nthree ok\n");
    s.Keys({Ampersand});
    TypeText(s, "ERROR");
    s.console().Click(9 + 1 + 48 + 4, 3 + 3);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(6, 10 + 48, 10), "[x] Invert") << c.Screen();
        EXPECT_NE(c.Screen().find("Show the lines without"), std::string::npos) << c.Screen();
    });
    s.console().Click(9 + 1 + 1 + 2, 3 + 3);
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_TRUE(IsOn(s.viewer().settings.optMatchCase));
        EXPECT_EQ(c.Row(1).substr(0, 10), "two error ");
        EXPECT_EQ(c.Row(2).substr(0, 9), "three ok ");
        EXPECT_EQ(c.Text(0, 20, 1), "!");
    });
    // The new filter starts at the top line; Home shows the lines before it.
    s.Keys({Ampersand, AltI, AltS, Enter});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Row(1).substr(0, 10), "two error ") << c.Screen(); });
    s.Keys({Home});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Row(1).substr(0, 10), "one ERROR ") << c.Screen();
        EXPECT_EQ(c.Row(2).substr(0, 10), "two error ");
        EXPECT_EQ(c.Row(3).substr(0, 10), std::string(10, ' '));
    });
    RunToEnd(s);
}

// A log written on while it is viewed keeps its count: End again counts
// only the lines that came, and the count is of the whole file again.
TEST(FilteredView, ALogThatGrowsKeepsItsCount) {
    Session s({"log.txt"});
    const std::string path = s.dir().Write("log.txt", Lines(300, Numbered));
    SetFilter(s, "ERROR", false);
    s.Keys({End});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Text(0, 26, 4), " 43 ") << c.Row(0); });
    s.Check([&](VirtualConsole&) {
        FILE* f = std::fopen(path.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::fputs("late ERROR one\ninfo\nlate ERROR two\n", f);
        std::fclose(f);
    });
    s.Keys({End});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 26, 4), " 45 ") << c.Row(0);
        EXPECT_EQ(c.Row(kTextRows).substr(0, 15), "late ERROR two ") << c.Screen();
    });
    RunToEnd(s);
}

// No line holds the pattern: a message, and the view as it was.
TEST(FilteredView, APatternNoLineHoldsLeavesTheViewAsItWas) {
    Session s({"log.txt"});
    s.dir().Write("log.txt", Lines(100, Numbered));
    s.Keys({PgDn});
    SetFilter(s, "absent", false);
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Screen().find("No line holds the string:"), std::string::npos) << c.Screen();
    });
    s.Keys({Space});
    s.Check([&](VirtualConsole& c) {
        EXPECT_FALSE(s.viewer().filter.on);
        EXPECT_EQ(c.Row(1).substr(0, 7), "line 23");
    });
    RunToEnd(s);
}

// Esc in the dialog, or an empty pattern, takes the filter off: the line on
// top of the filtered page stays on top; Backspace goes back to where the
// view was before the filter.
TEST(FilteredView, FilterOffKeepsTheTopLine) {
    for (const bool byEsc : {true, false}) {
        Session s({"log.txt"});
        const std::string path = s.dir().Write("log.txt", Lines(300, Numbered));
        const std::vector<FilePos> lines = LinesOf(PythonRows(path, "cp866", "error", false, false));
        SetFilter(s, "error", false);
        s.Keys({PgDn, Ampersand});
        if (byEsc) s.Keys({Esc});
        else s.Keys({CtrlDel, Enter});
        s.Check([&](VirtualConsole& c) {
            EXPECT_FALSE(s.viewer().filter.on);
            EXPECT_EQ(TopPos(s), lines[kTextRows]);
            EXPECT_EQ(c.Row(1).substr(0, 20), "line 164 ERROR disk ") << byEsc;
            EXPECT_EQ(c.Row(2).substr(0, 18), "line 165 INFO ok  ") << byEsc;
        });
        RunToEnd(s);
    }
}

// The search keeps to the shown lines; a match there is marked.
TEST(FilteredView, TheSearchFindsOnlyInShownLines) {
    Session s({"log.txt"});
    // "disk" stands in every line; only the ERROR lines are shown.
    s.dir().Write("log.txt", Lines(100, [](int i) {
        return "line " + std::to_string(i) + (i % 10 == 5 ? " ERROR disk" : " INFO disk");
    }));
    SetFilter(s, "ERROR", false);
    s.Keys({F7});
    TypeText(s, "disk");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Row(1).substr(0, 18), "line 5 ERROR disk ");
        const uint8_t found = s.viewer().settings.palette[2];
        for (int col = 13; col < 17; ++col) EXPECT_EQ(c.AttrAt(col, 1) >> 4, found) << col;
        EXPECT_NE(c.AttrAt(17, 1) >> 4, found);
    });
    s.Keys({F3});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Row(1).substr(0, 19), "line 15 ERROR disk "); });
    // Back to the previous shown match, then round past the start to the last.
    s.Keys({UpperN});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Row(1).substr(0, 18), "line 5 ERROR disk "); });
    s.Keys({UpperN});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Row(1).substr(0, 19), "line 95 ERROR disk "); });
    RunToEnd(s);
}

// A regular expression too finds only in the shown lines.
TEST(FilteredView, ARegularExpressionFindsOnlyInShownLines) {
    Session s({"log.txt"});
    s.dir().Write("log.txt", Lines(100, [](int i) {
        return "line " + std::to_string(i) + (i % 10 == 5 ? " ERROR disk" : " INFO disk");
    }));
    SetFilter(s, "ERROR", false);
    s.Keys({PgDn, F7, AltR});
    TypeText(s, "d.sk");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_TRUE(IsOn(s.viewer().settings.optRegex));
        EXPECT_EQ(c.Row(1).substr(0, 18), "line 5 ERROR disk ") << c.Screen();
    });
    s.Keys({F3});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Row(1).substr(0, 19), "line 15 ERROR disk ");
        const uint8_t found = s.viewer().settings.palette[2];
        for (int col = 14; col < 18; ++col) EXPECT_EQ(c.AttrAt(col, 1) >> 4, found) << col;
    });
    RunToEnd(s);
}

// A bookmark or a jump to a hidden line shows the next shown line on top.
TEST(FilteredView, AJumpToAHiddenLineShowsTheNextShownOne) {
    Session s({"log.txt"});
    s.dir().Write("log.txt", Lines(100, Numbered));
    SetFilter(s, "ERROR", false);
    s.Check([&](VirtualConsole&) {
        s.viewer().view.topPos = 400;  // within line 30 or so
        Redraw(s.viewer());
    });
    s.Check([&](VirtualConsole& c) {
        const std::string top = c.Row(1);
        EXPECT_NE(top.find("ERROR"), std::string::npos) << top;
        EXPECT_GE(TopPos(s), 400u - 20u);
    });
    RunToEnd(s);
}

// Russian logs in UTF-8 and KOI8-R: the pattern typed in small letters finds
// the capitals, and Ё is taken for Е.
TEST(FilteredView, RussianLogsInUtf8AndKoi8r) {
    struct SetCase {
        const char* iconv;
        const char* python;
        uint8_t charset;
    };
    for (const SetCase& set : {SetCase{"UTF-8", "utf-8", kCharsetUtf8}, SetCase{"KOI8-R", "koi8_r", kCharsetKoi}}) {
        Session s({"log.txt"});
        const std::string text = Lines(120, [](int i) {
            return "строка " + std::to_string(i) + (i % 9 == 4 ? " ОШИБКА ЁЛКИ" : i % 9 == 6 ? " ошибка елки" : " всё хорошо");
        });
        const std::string path = s.dir().Write("log.txt", InCharset(text, set.iconv));
        const std::vector<ShownRow> rows = PythonRows(path, set.python, "ошибка ёлки", false, true);
        const std::vector<FilePos> lines = LinesOf(rows);
        ASSERT_EQ(lines.size(), 26u);
        s.Check([&](VirtualConsole&) { s.viewer().settings.charset = set.charset; });
        SetFilter(s, InCharset("ошибка ёлки", "CP866"), false);
        s.Check([&](VirtualConsole& c) { ExpectPage(c, ExpectedPage(rows, lines[0]), set.iconv); });
        s.Keys({End});
        s.Check([&](VirtualConsole& c) { ExpectPage(c, ExpectedPage(rows, lines[26 - kTextRows]), set.iconv); });
        RunToEnd(s);
    }
}

// A UTF-8 line with characters beyond CP 866 and a colour sequence shows in
// the filtered view cell for cell as in the plain view: every buffer of a
// cell goes onto the page.
TEST(FilteredView, ALineShowsAsThePlainViewShowsIt) {
    Session s({"log.txt"});
    s.dir().Write("log.txt", "INFO x\nERROR \xe2\x9c\x93 \xe2\x86\x92 \x1b[1mbold\x1b[0m done\n");
    s.Check([&](VirtualConsole&) {
        s.viewer().view.styleFilter = true;
        Redraw(s.viewer());
    });
    std::vector<ScreenCell> plain;
    s.Check([&](VirtualConsole& c) { plain.assign(c.Cells() + 2 * 80, c.Cells() + 3 * 80); });
    SetFilter(s, "ERROR", false);
    s.Check([&](VirtualConsole& c) {
        for (int col = 0; col < 80; ++col) {
            const ScreenCell& cell = c.Cells()[80 + col];
            EXPECT_EQ(cell.ch, plain[col].ch) << col;
            EXPECT_EQ(cell.attr, plain[col].attr) << col;
            EXPECT_EQ(cell.glyph, plain[col].glyph) << col;
            EXPECT_EQ(cell.style, plain[col].style) << col;
        }
        EXPECT_NE(plain[6].glyph, 0u);
    });
    RunToEnd(s);
}

// A sparse file past 4 GiB whose only matches lie beyond 4 GiB: the first
// page scans the holes and shows them; End and PgUp find them again.
TEST(FilteredView, MatchesOnlyPast4GiBInASparseFile) {
    Session s({"big.log"});
    const std::string path = s.dir().path() + "/big.log";
    const uint64_t base = (4ull << 30) + 12345;
    std::vector<std::pair<uint64_t, std::string>> pieces;
    for (int i = 0; i < 40; ++i) {
        pieces.push_back({base + static_cast<uint64_t>(i) * 100000,
                          "\nentry " + std::to_string(i) + (i % 2 == 0 ? " ERROR far away" : " INFO") + "\n"});
    }
    if (!MakeSparseFile(path, base + 4000000, pieces)) GTEST_SKIP() << "the file system keeps no holes";
    const std::vector<ShownRow> rows = PythonRows(path, "cp866", "error", false, true);
    const std::vector<FilePos> lines = LinesOf(rows);
    ASSERT_EQ(lines.size(), 20u);
    SetFilter(s, "error", false);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), lines[0]);
        ExpectPage(c, ExpectedPage(rows, lines[0]), "first page");
    });
    s.Keys({End});
    s.Check([&](VirtualConsole& c) { ExpectPage(c, ExpectedPage(rows, lines[0]), "end"); });
    s.Keys({Down, Down});
    s.Check([&](VirtualConsole& c) { ExpectPage(c, ExpectedPage(rows, lines[2]), "two down"); });
    s.Keys({PgUp});
    s.Check([&](VirtualConsole& c) { ExpectPage(c, ExpectedPage(rows, lines[0]), "page up"); });
    RunToEnd(s);
}

}  // namespace
}  // namespace morlanta::test
