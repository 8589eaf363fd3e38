// The cells of a UTF-8 text on the page: every script drawn as itself, wide
// characters in two cells and never split across a row's end, a grapheme
// cluster in its base's cells, the format characters and malformed bytes as
// substitutes. The truth for the table is Python's unicodedata
// (tests/data/unicode_cells.py); a random differential test compares the
// layout of any mix with a plain reference.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/charsets.h"
#include "files/utf8_cells.h"
#include "platform/cell_glyph.h"
#include "platform/cp866.h"
#include "support/view_fixtures.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {
namespace {

// What one cell shows: its text, nothing for the second cell of a wide character.
std::string CellText(const ScreenCell& c) {
    if (c.glyph == 0) return Cp866ToUtf8(std::string(1, static_cast<char>(c.ch)), true);
    std::string s;
    if (!GlyphContinues(c.glyph)) AppendGlyphUtf8(c.glyph, s);
    return s;
}

// Text row n as its cells joined by '|', without the blank cells at its end.
std::string RowCells(test::ViewerHarness& h, int textRow) {
    const int cols = h.console().ScreenCols();
    const ScreenCell* row = h.console().Cells() + (textRow + 1) * cols;
    std::vector<std::string> cells;
    for (int c = 0; c < cols; ++c) cells.push_back(CellText(row[c]));
    while (!cells.empty() && cells.back() == " ") cells.pop_back();
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) out += (i > 0 ? "|" : "") + cells[i];
    return out;
}

void Show(test::ViewerHarness& h, bool wrap) {
    test::ViewOptions o;
    o.wrap = wrap;
    test::ApplyOptions(h.v(), o);
    h.v().settings.charset = kCharsetUtf8;
    test::ShowAt(h.v(), 0);
}

struct CellsCase {
    const char* what;
    const char* line;
    std::vector<std::string> wrap80;   // the first rows in Wrap mode at 80 columns
    std::vector<std::string> wrap101;  // and at 101
    const char* unWrap80;              // the one row in UnWrap mode
    const char* unWrap101;
};

const CellsCase kCases[] = {
#include "view/unicode_cells_table.inc"
};

TEST(UnicodeCells, EveryScriptTakesTheCellsUnicodeGivesIt) {
    for (const CellsCase& c : kCases) {
        const std::string text = std::string(c.line) + "\nnext\n";
        for (int cols : {80, 101}) {
            const std::vector<std::string>& rows = cols == 80 ? c.wrap80 : c.wrap101;
            test::ViewerHarness h(text, cols, 25);
            Show(h, true);
            for (size_t r = 0; r < rows.size(); ++r) {
                EXPECT_EQ(RowCells(h, static_cast<int>(r)), rows[r]) << c.what << ", Wrap at " << cols << ", row " << r;
            }
            Show(h, false);
            EXPECT_EQ(RowCells(h, 0), cols == 80 ? c.unWrap80 : c.unWrap101) << c.what << ", UnWrap at " << cols;
            EXPECT_EQ(RowCells(h, 1), "n|e|x|t") << c.what << ", UnWrap at " << cols;
        }
    }
}

// The bidirectional controls and the malformed bytes are drawn in the
// reverse of the text's colours, so that no character a text holds looks
// like them.
TEST(UnicodeCells, SubstitutesAreDrawnReversed) {
    test::ViewerHarness h("a\u202Eb\xFF" "c\u00B7\n");
    Show(h, true);
    EXPECT_EQ(RowCells(h, 0), "a|\u00B7|b|\uFFFD|c|\u00B7");
    const uint8_t text = h.console().AttrAt(0, 1);
    const uint8_t reversed = static_cast<uint8_t>((text << 4) | (text >> 4));
    EXPECT_EQ(h.console().AttrAt(1, 1), reversed);
    EXPECT_EQ(h.console().AttrAt(3, 1), reversed);
    EXPECT_EQ(h.console().AttrAt(5, 1), text);  // a middle dot of the text
}

// A wide character whose first half the window scrolls out leaves its
// second half blank; the rest of the row stands where its columns say.
TEST(UnicodeCells, UnWrapScrollsByCells) {
    test::ViewerHarness h("中文字x\n");
    test::ViewOptions o;
    o.wrap = false;
    test::ApplyOptions(h.v(), o);
    h.v().settings.charset = kCharsetUtf8;
    h.v().view.columnOffset = 3;
    test::ShowAt(h.v(), 0);
    EXPECT_EQ(RowCells(h, 0), "<|字||x");
    h.v().view.columnOffset = 4;
    test::ShowAt(h.v(), 0);
    EXPECT_EQ(RowCells(h, 0), "<||x");
}

// The plain reference: one line laid out cluster by cluster with the
// library's clusters and widths, as the rules say and nothing more.
struct RefCell {
    std::string text;
};

std::vector<std::string> ClustersOf(const std::string& line, std::vector<int>& widths) {
    std::vector<std::string> out;
    const auto* p = reinterpret_cast<const uint8_t*>(line.data());
    const uint8_t* end = p + line.size();
    while (p < end) {
        if (*p == '\t') {
            out.push_back("\t");
            widths.push_back(0);
            ++p;
            continue;
        }
        const TextCell c = DecodeUtf8Cell(p, end, true);
        std::string s;
        if (c.glyph == 0) {
            s = Cp866ToUtf8(std::string(1, static_cast<char>(c.ch)), true);
        } else {
            AppendGlyphUtf8(c.glyph, s);
        }
        out.push_back(s);
        widths.push_back(c.width);
        p += c.length;
    }
    return out;
}

std::string Joined(std::vector<std::string> cells) {
    while (!cells.empty() && cells.back() == " ") cells.pop_back();
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) out += (i > 0 ? "|" : "") + cells[i];
    return out;
}

void WrapRows(const std::string& line, int cols, std::vector<std::string>& rows) {
    std::vector<int> widths;
    const std::vector<std::string> cl = ClustersOf(line, widths);
    std::vector<std::string> row;
    for (size_t i = 0; i < cl.size(); ++i) {
        if (cl[i] == "\t") {
            if (static_cast<int>(row.size()) >= cols) {
                rows.push_back(Joined(row));
                row.clear();
            }
            const int stop = std::min<int>((static_cast<int>(row.size()) / 8 + 1) * 8, cols);
            row.resize(static_cast<size_t>(stop), " ");
            continue;
        }
        if (static_cast<int>(row.size()) + widths[i] > cols) {
            rows.push_back(Joined(row));
            row.clear();
        }
        row.push_back(cl[i]);
        if (widths[i] == 2) row.push_back("");
    }
    rows.push_back(Joined(row));
}

std::string UnWrapRow(const std::string& line, int cols) {
    std::vector<int> widths;
    const std::vector<std::string> cl = ClustersOf(line, widths);
    std::vector<std::string> row;
    auto stopped = [&]() {
        row.resize(static_cast<size_t>(cols - 1), " ");
        row.push_back(">");
        return Joined(row);
    };
    for (size_t i = 0; i < cl.size(); ++i) {
        const bool last = i + 1 == cl.size();
        if (cl[i] == "\t") {
            const int stop = (static_cast<int>(row.size()) / 8 + 1) * 8;
            if (stop >= cols - 1) return last ? Joined(row) : stopped();
            row.resize(static_cast<size_t>(stop), " ");
            continue;
        }
        const int at = static_cast<int>(row.size());
        // The last column takes a character only where the line ends with it.
        if (at + widths[i] <= cols - 1 || (at + widths[i] == cols && last)) {
            row.push_back(cl[i]);
            if (widths[i] == 2) row.push_back("");
            continue;
        }
        return stopped();
    }
    return Joined(row);
}

// Random lines of ASCII, Cyrillic, CJK, emoji with skin tones and ZWJ,
// combining accents, flags, TABs and malformed bytes, laid out by the viewer
// and by the reference in both modes at widths from 80 to 140.
TEST(UnicodeCells, RandomLinesAgainstAPlainReference) {
    const char* const pieces[] = {"a", "b", " ", "ж", "Ё", "中", "文", "한", "α", "ש", "ع", "😀", "👍🏽", "👨‍👩‍👧",
                                  "e\u0301", "n\u0303\u0304", "🇷🇺", "\t", "\xFF", "\xE4\xB8", "Ａ", "\u202E", "€"};
    std::mt19937 rng(20270104);
    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> lines;
        std::string text;
        const int count = 1 + static_cast<int>(rng() % 6);
        for (int l = 0; l < count; ++l) {
            std::string line;
            const int n = static_cast<int>(rng() % 150);
            for (int i = 0; i < n; ++i) line += pieces[rng() % std::size(pieces)];
            // A line ends in a letter, so that no blanks end it.
            line += "z";
            lines.push_back(line);
            text += line + "\n";
        }
        text += "end\n";
        const int cols = 80 + static_cast<int>(rng() % 61);
        test::ViewerHarness h(text, cols, 25);
        std::vector<std::string> want;
        for (const std::string& line : lines) WrapRows(line, cols, want);
        Show(h, true);
        for (size_t r = 0; r < want.size() && r < 23; ++r) {
            ASSERT_EQ(RowCells(h, static_cast<int>(r)), want[r]) << "round " << round << ", Wrap at " << cols << ", row " << r;
        }
        Show(h, false);
        for (size_t r = 0; r < lines.size(); ++r) {
            ASSERT_EQ(RowCells(h, static_cast<int>(r)), UnWrapRow(lines[r], cols))
                << "round " << round << ", UnWrap at " << cols << ", row " << r;
        }
    }
}

}  // namespace
}  // namespace morlanta
