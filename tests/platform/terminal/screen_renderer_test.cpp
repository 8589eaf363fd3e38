// The renderer's output read back by a small interpreter of the sequences it
// may use: glyphs from iconv and the PC glyph list, colours as VGA RGB, and
// no control byte but the renderer's own escape sequences.
#include "platform/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "support/iconv_text.h"

namespace morlanta {
namespace {

// The PC glyphs of 01h-1Fh, written down from the code page chart.
const char* const kControlGlyphs = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

std::string ExpectedGlyph(int b) {
    if (b == 0) return " ";
    if (b == 0x7F) return "⌂";
    if (b < 0x20) {
        std::string all = kControlGlyphs;
        size_t pos = 0;
        char32_t cp = 0;
        for (int i = 0; i < b; ++i) DecodeUtf8(all, pos, cp);
        std::string s;
        AppendUtf8(s, cp);
        return s;
    }
    std::string out;
    EXPECT_TRUE(test::IconvToUtf8(std::string(1, static_cast<char>(b)), "CP866", out)) << b;
    return out;
}

// Just enough of a terminal to read back what the renderer sends: what xterm
// does with each sequence, erases and scrolls filling in the current
// background, and a fault for anything the renderer must never rely on (a
// relative move from past the end of a row, a line feed that scrolls).
struct MiniTerminal {
    struct Cell {
        std::string glyph = " ";
        uint32_t fg = 0xFFFFFFFF, bg = 0xFFFFFFFF;
        uint8_t style = 0;  // bold and underline, as ScreenCell has them
        bool written = false;
    };
    int cols, rows;
    std::vector<Cell> cells;
    int row = 0, col = 0;  // col == cols: past the last cell, a wrap pending
    int top = 0, bottom;   // the scroll region
    uint32_t fg = 0xFFFFFFFF, bg = 0xFFFFFFFF;
    uint8_t style = 0;
    bool cursorVisible = true;
    int sgrCount = 0;
    int scrolls = 0;  // SU, SD, IL, DL
    std::vector<std::string> faults;

    MiniTerminal(int c, int r) : cols(c), rows(r), cells(static_cast<size_t>(c * r)), bottom(r - 1) {}

    void ClearWritten() {
        for (Cell& c : cells) c.written = false;
    }
    Cell& At(int r, int c) { return cells[static_cast<size_t>(r * cols + c)]; }
    Cell Erased() const {
        Cell e;
        e.fg = fg;
        e.bg = bg;
        e.written = true;
        return e;
    }
    // Rows [from, to] move by n (up when n > 0); the rows left behind are erased.
    void ScrollRows(int from, int to, int n) {
        ++scrolls;
        if (n > 0) {
            for (int r = from; r <= to; ++r)
                for (int c = 0; c < cols; ++c) At(r, c) = r + n <= to ? At(r + n, c) : Erased();
        } else {
            for (int r = to; r >= from; --r)
                for (int c = 0; c < cols; ++c) At(r, c) = r + n >= from ? At(r + n, c) : Erased();
        }
    }
    void Relative() {
        if (col >= cols) faults.push_back("relative move from past the end of a row");
    }

    void Sgr(const std::vector<int>& p) {
        ++sgrCount;
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i] == 0) {
                fg = bg = 0xFFFFFFFF;
                style = 0;
            } else if (p[i] == 1 || p[i] == 22) {
                style = static_cast<uint8_t>(p[i] == 1 ? style | kStyleBold : style & ~kStyleBold);
            } else if (p[i] == 4 || p[i] == 24) {
                style = static_cast<uint8_t>(p[i] == 4 ? style | kStyleUnderline : style & ~kStyleUnderline);
            } else if ((p[i] == 38 || p[i] == 48) && i + 4 < p.size() + 0 && p[i + 1] == 2) {
                uint32_t rgb = static_cast<uint32_t>(p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4]);
                (p[i] == 38 ? fg : bg) = rgb;
                i += 4;
            } else if ((p[i] == 38 || p[i] == 48) && i + 2 < p.size() && p[i + 1] == 5) {
                (p[i] == 38 ? fg : bg) = 0x1000000u | static_cast<uint32_t>(p[i + 2]);  // a palette index
                i += 2;
            } else if ((p[i] >= 30 && p[i] <= 37) || (p[i] >= 90 && p[i] <= 97)) {
                fg = 0x2000000u | static_cast<uint32_t>(p[i]);
            } else if ((p[i] >= 40 && p[i] <= 47) || (p[i] >= 100 && p[i] <= 107)) {
                bg = 0x2000000u | static_cast<uint32_t>(p[i]);
            } else {
                faults.push_back("unexpected SGR " + std::to_string(p[i]));
            }
        }
    }

    void Feed(const std::string& s) {
        size_t i = 0;
        while (i < s.size()) {
            uint8_t b = static_cast<uint8_t>(s[i]);
            if (b == 0x1B) {
                if (i + 1 >= s.size() || s[i + 1] != '[') {
                    faults.push_back("ESC not followed by [");
                    return;
                }
                i += 2;
                std::string params;
                while (i < s.size() && static_cast<uint8_t>(s[i]) >= 0x20 && static_cast<uint8_t>(s[i]) <= 0x3F)
                    params += s[i++];
                if (i >= s.size()) {
                    faults.push_back("unfinished sequence");
                    return;
                }
                Csi(params, s[i++]);
                continue;
            }
            if (b == '\r') {
                col = 0;
                ++i;
                continue;
            }
            if (b == '\n') {
                Relative();
                if (row == bottom) faults.push_back("a line feed scrolled");
                else if (row < rows - 1) ++row;
                ++i;
                continue;
            }
            if (b < 0x20 || b == 0x7F) {
                faults.push_back("raw control byte " + std::to_string(b));
                ++i;
                continue;
            }
            size_t start = i;
            char32_t cp = 0;
            DecodeUtf8(s, i, cp);
            if (cp >= 0x80 && cp < 0xA0) faults.push_back("C1 control");
            if (row < 0 || row >= rows || col < 0 || col >= cols) {
                faults.push_back("glyph outside the screen");
                continue;
            }
            Cell& c = cells[static_cast<size_t>(row * cols + col)];
            c.glyph = s.substr(start, i - start);
            c.fg = fg;
            c.bg = bg;
            c.style = style;
            c.written = true;
            ++col;  // past the last column: only CR or an absolute move may follow
        }
    }

    void Csi(const std::string& params, char final) {
        std::vector<int> p;
        std::string priv;
        int v = -1;
        for (char ch : params) {
            if (ch >= '0' && ch <= '9') v = (v < 0 ? 0 : v * 10) + (ch - '0');
            else if (ch == ';') {
                p.push_back(v < 0 ? 0 : v);
                v = -1;
            } else priv += ch;
        }
        if (v >= 0 || !p.empty()) p.push_back(v < 0 ? 0 : v);
        if (priv == "?" && (final == 'h' || final == 'l')) {
            if (p == std::vector<int>{25}) cursorVisible = final == 'h';
            else if (p != std::vector<int>{2026}) faults.push_back("unexpected mode");
            return;
        }
        if (priv == " " && final == 'q') return;
        if (!priv.empty()) {
            faults.push_back("unexpected private sequence " + priv + final);
            return;
        }
        const int n = p.empty() || p[0] == 0 ? 1 : p[0];
        switch (final) {
            case 'H':
                row = (p.size() > 0 && p[0] > 0 ? p[0] : 1) - 1;
                col = (p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1;
                break;
            case 'A':
                Relative();
                row = std::max(row - n, 0);
                break;
            case 'B':
                Relative();
                row = std::min(row + n, rows - 1);
                break;
            case 'C':
                Relative();
                col = std::min(col + n, cols - 1);
                break;
            case 'D':
                Relative();
                col = std::max(col - n, 0);
                break;
            case 'J':
                if (p != std::vector<int>{2}) faults.push_back("erase other than the whole screen");
                for (Cell& c : cells) c = Erased();
                break;
            case 'm': Sgr(p.empty() ? std::vector<int>{0} : p); break;
            case 'X':
                // Erase characters from the cursor, which stays.
                if (col >= cols) faults.push_back("erase from past the end of a row");
                for (int c = col; c < col + n && c < cols; ++c) At(row, c) = Erased();
                break;
            case 'K':
                // Erase to the end of the line, in the current background.
                if (!p.empty() && p[0] != 0) faults.push_back("erase other than to the end of the line");
                if (col >= cols) faults.push_back("erase from past the end of a row");
                for (int c = col; c < cols && row >= 0 && row < rows; ++c) At(row, c) = Erased();
                break;
            case 'r':
                top = (p.size() > 0 && p[0] > 0 ? p[0] : 1) - 1;
                bottom = (p.size() > 1 && p[1] > 0 ? p[1] : rows) - 1;
                if (top >= bottom) faults.push_back("a scroll region of less than two rows");
                row = col = 0;
                break;
            case 'S': ScrollRows(top, bottom, n); break;
            case 'T': ScrollRows(top, bottom, -n); break;
            case 'M':
            case 'L':
                if (row < top || row > bottom) faults.push_back("lines deleted or inserted outside the region");
                else ScrollRows(row, bottom, final == 'M' ? n : -n);
                col = 0;
                break;
            default: faults.push_back(std::string("unexpected final ") + final);
        }
    }
};

std::vector<ScreenCell> AllBytesScreen(int cols, int rows) {
    std::vector<ScreenCell> cells(static_cast<size_t>(cols * rows));
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = ScreenCell{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7 + i / 256)};
    return cells;
}

TEST(ScreenRenderer, EveryByteShowsAsItsGlyphAndNoControlByteLeaks) {
    ScreenRenderer r;
    r.SetColorMode(ColorMode::TrueColor);
    std::vector<ScreenCell> cells = AllBytesScreen(80, 25);
    std::string out;
    r.Render(cells.data(), 80, 25, CursorState{}, out);
    MiniTerminal t(80, 25);
    t.Feed(out);
    EXPECT_EQ(t.faults, std::vector<std::string>{});
    for (int i = 0; i < 80 * 25; ++i) {
        const MiniTerminal::Cell& c = t.cells[static_cast<size_t>(i)];
        ASSERT_EQ(c.glyph, ExpectedGlyph(cells[static_cast<size_t>(i)].ch)) << "cell " << i;
        uint8_t attr = cells[static_cast<size_t>(i)].attr;
        // A blank shows no foreground: only its background must be right.
        if (c.glyph != " ") {
            ASSERT_EQ(c.fg, VgaRgb(attr & 15)) << "cell " << i;
        }
        ASSERT_EQ(c.bg, VgaRgb(attr >> 4)) << "cell " << i;
    }
    EXPECT_FALSE(t.cursorVisible);
}

TEST(ScreenRenderer, VgaColoursAreTheExactSixteen) {
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(VgaRgb(i), expected[i]) << i;
}

TEST(ScreenRenderer, PresentingTwiceSendsNothingTheSecondTime) {
    ScreenRenderer r;
    std::vector<ScreenCell> cells = AllBytesScreen(80, 25);
    CursorState cursor{true, 3, 7, 3};
    std::string out;
    r.Render(cells.data(), 80, 25, cursor, out);
    ASSERT_FALSE(out.empty());
    out.clear();
    r.Render(cells.data(), 80, 25, cursor, out);
    EXPECT_EQ(out, "");
}

TEST(ScreenRenderer, ChangedCellsOnlyAreSent) {
    ScreenRenderer r;
    r.SetColorMode(ColorMode::TrueColor);
    std::vector<ScreenCell> a(80 * 25, ScreenCell{'a', 0x1E});
    std::string out;
    r.Render(a.data(), 80, 25, CursorState{}, out);
    MiniTerminal t(80, 25);
    t.Feed(out);
    size_t fullBytes = out.size();
    // A PgDn: rows 1 to 23 get new text, the top and bottom lines stay.
    std::vector<ScreenCell> b = a;
    for (int row = 1; row <= 23; ++row)
        for (int col = 0; col < 80; ++col)
            if ((row + col) % 3 != 0) b[static_cast<size_t>(row * 80 + col)] = ScreenCell{'b', 0x1E};
    out.clear();
    t.ClearWritten();
    r.Render(b.data(), 80, 25, CursorState{}, out);
    t.Feed(out);
    EXPECT_EQ(t.faults, std::vector<std::string>{});
    EXPECT_LT(out.size(), fullBytes);
    // Short runs of unchanged cells between changed ones are rewritten, never moved over.
    EXPECT_EQ(out.find("C"), std::string::npos);
    for (int i = 0; i < 80 * 25; ++i) {
        bool changed = a[static_cast<size_t>(i)].ch != b[static_cast<size_t>(i)].ch;
        // Every changed cell is sent; of the others at most a short gap between two changed ones.
        if (changed) {
            EXPECT_TRUE(t.cells[static_cast<size_t>(i)].written) << "cell " << i;
        }
        if (i < 80 || i >= 24 * 80) {
            EXPECT_FALSE(t.cells[static_cast<size_t>(i)].written) << "cell " << i;
        }
        EXPECT_EQ(t.cells[static_cast<size_t>(i)].glyph, std::string(1, static_cast<char>(b[static_cast<size_t>(i)].ch)));
    }
}

TEST(ScreenRenderer, AnSgrOnlyWhereTheAttributeChanges) {
    ScreenRenderer r;
    r.SetColorMode(ColorMode::TrueColor);
    std::vector<ScreenCell> cells(80 * 25, ScreenCell{'x', 0x17});
    // One cell of another foreground in the middle of row 3.
    cells[3 * 80 + 10].attr = 0x1F;
    std::string out;
    r.Render(cells.data(), 80, 25, CursorState{}, out);
    MiniTerminal t(80, 25);
    t.Feed(out);
    // SGR 0 of the clear, fg+bg at the start, fg for the odd cell, fg back after it.
    EXPECT_EQ(t.sgrCount, 1 + 2 + 1 + 1);
    EXPECT_EQ(t.cells[3 * 80 + 10].fg, 0xFFFFFFu);
    EXPECT_EQ(t.cells[3 * 80 + 11].fg, 0xAAAAAAu);
}

TEST(ScreenRenderer, ForegroundAndBackgroundAreSeparateSequences) {
    struct Case {
        ColorMode mode;
        uint8_t attr;
        const char* expected;
    };
    const Case cases[] = {
        {ColorMode::TrueColor, 0x1E, "\x1b[38;2;255;255;85m\x1b[48;2;0;0;170m"},
        {ColorMode::Palette256, 0x18, "\x1b[38;5;240m\x1b[48;5;19m"},
        {ColorMode::Palette256, 0x6F, "\x1b[38;5;231m\x1b[48;5;130m"},
        // ANSI numbers colours red first: VGA 1 (blue) is ANSI 4.
        {ColorMode::Ansi16, 0x1E, "\x1b[93m\x1b[44m"},
        {ColorMode::Ansi16, 0xC1, "\x1b[34m\x1b[101m"},
        {ColorMode::Ansi16, 0x74, "\x1b[31m\x1b[47m"},
    };
    for (const Case& c : cases) {
        ScreenRenderer r;
        r.SetColorMode(c.mode);
        r.SetSynchronized(false);
        ScreenCell cell{'A', c.attr};
        std::string out;
        r.Render(&cell, 1, 1, CursorState{}, out);
        EXPECT_NE(out.find(c.expected), std::string::npos) << testing::PrintToString(out);
        MiniTerminal t(1, 1);
        t.Feed(out);
        EXPECT_EQ(t.cells[0].glyph, "A");
    }
}

TEST(ScreenRenderer, NearestPaletteEntries) {
    EXPECT_EQ(NearestPalette256(0x000000), 16);
    EXPECT_EQ(NearestPalette256(0xFFFFFF), 231);
    EXPECT_EQ(NearestPalette256(0x0000AA), 19);   // 170 is nearest to the cube's 175
    EXPECT_EQ(NearestPalette256(0x555555), 240);  // gray 88 beats the cube's 95
    EXPECT_EQ(NearestPalette256(0xAA5500), 130);  // 175, 95, 0
}

TEST(ScreenRenderer, ColourModeFromTheEnvironment) {
    EXPECT_EQ(ColorModeOf("xterm-256color", "truecolor", nullptr, nullptr), ColorMode::TrueColor);
    EXPECT_EQ(ColorModeOf("screen", "24bit", nullptr, nullptr), ColorMode::TrueColor);
    EXPECT_EQ(ColorModeOf("xterm-kitty", nullptr, nullptr, nullptr), ColorMode::TrueColor);
    EXPECT_EQ(ColorModeOf("xterm-256color", nullptr, nullptr, "6003"), ColorMode::TrueColor);
    EXPECT_EQ(ColorModeOf("xterm-256color", nullptr, nullptr, nullptr), ColorMode::Palette256);
    EXPECT_EQ(ColorModeOf("xterm", nullptr, nullptr, nullptr), ColorMode::Ansi16);
    EXPECT_EQ(ColorModeOf("linux", nullptr, nullptr, nullptr), ColorMode::Ansi16);
    EXPECT_EQ(ColorModeOf(nullptr, nullptr, nullptr, nullptr), ColorMode::Ansi16);
}

TEST(ScreenRenderer, CursorShownAtItsCellWithItsShape) {
    ScreenRenderer r;
    std::vector<ScreenCell> cells(80 * 25);
    std::string out;
    r.Render(cells.data(), 80, 25, CursorState{true, 4, 9, 3}, out);
    std::string tail = out.substr(out.rfind("\x1b[5;10H"));
    EXPECT_NE(tail.find("\x1b[3 q"), std::string::npos);
    EXPECT_NE(tail.find("\x1b[?25h"), std::string::npos);
    out.clear();
    r.Render(cells.data(), 80, 25, CursorState{false, 65, 133, 3}, out);
    EXPECT_NE(out.find("\x1b[?25l"), std::string::npos);
    EXPECT_EQ(out.find('H'), std::string::npos);
}

TEST(ScreenRenderer, RandomChangesAlwaysLeaveTheTerminalShowingTheFrame) {
    std::mt19937 rng(25);
    const int cols = 80, rows = 25;
    for (ColorMode mode : {ColorMode::TrueColor, ColorMode::Palette256, ColorMode::Ansi16}) {
        ScreenRenderer r;
        r.SetColorMode(mode);
        MiniTerminal t(cols, rows);
        std::vector<ScreenCell> frame(cols * rows, ScreenCell{' ', 0x07});
        for (int step = 0; step < 300; ++step) {
            // A few runs of changed cells, some short, some long, some at row ends.
            int runs = static_cast<int>(rng() % 6);
            for (int k = 0; k < runs; ++k) {
                int at = static_cast<int>(rng() % (cols * rows));
                int len = static_cast<int>(rng() % (rng() % 2 ? 4 : 120)) + 1;
                uint8_t attr = rng() % 3 ? 0x07 : static_cast<uint8_t>(rng());
                for (int i = at; i < at + len && i < cols * rows; ++i)
                    frame[static_cast<size_t>(i)] = ScreenCell{static_cast<uint8_t>(rng() % 4 ? 'a' + rng() % 26 : rng()), attr};
            }
            CursorState cursor;
            if (rng() % 4 == 0) cursor = CursorState{true, static_cast<int>(rng() % rows), static_cast<int>(rng() % cols), 3};
            std::string out;
            r.Render(frame.data(), cols, rows, cursor, out);
            t.Feed(out);
            ASSERT_EQ(t.faults, std::vector<std::string>{});
            for (int i = 0; i < cols * rows; ++i) {
                ASSERT_EQ(t.cells[static_cast<size_t>(i)].glyph, ExpectedGlyph(frame[static_cast<size_t>(i)].ch))
                    << "step " << step << " cell " << i;
            }
            if (cursor.visible) {
                ASSERT_EQ(t.row, cursor.row) << "step " << step;
                ASSERT_EQ(t.col, cursor.col) << "step " << step;
            }
        }
    }
}

// Bold and underline go out as SGR 1, 22, 4 and 24 where a cell's style
// changes; an erase never stands for a cell that has one (an underlined
// blank shows its underline).
TEST(ScreenRenderer, RandomStylesAlwaysLeaveTheTerminalShowingTheFrame) {
    std::mt19937 rng(144);
    const int cols = 80, rows = 25;
    for (ScrollMethod scroll : {ScrollMethod::None, ScrollMethod::ScrollUpDown}) {
        ScreenRenderer r;
        r.SetColorMode(ColorMode::TrueColor);
        r.SetScrollMethod(scroll);
        MiniTerminal t(cols, rows);
        std::vector<ScreenCell> frame(cols * rows, ScreenCell{' ', 0x07});
        for (int step = 0; step < 300; ++step) {
            int runs = static_cast<int>(rng() % 6);
            for (int k = 0; k < runs; ++k) {
                int at = static_cast<int>(rng() % (cols * rows));
                int len = static_cast<int>(rng() % (rng() % 2 ? 4 : 120)) + 1;
                uint8_t attr = rng() % 3 ? 0x07 : static_cast<uint8_t>(rng());
                uint8_t style = static_cast<uint8_t>(rng() % 2 ? 0 : rng() % 4);
                for (int i = at; i < at + len && i < cols * rows; ++i)
                    frame[static_cast<size_t>(i)] = ScreenCell{static_cast<uint8_t>(rng() % 3 ? 'a' + rng() % 26 : ' '), attr, style};
            }
            std::string out;
            r.Render(frame.data(), cols, rows, CursorState{}, out);
            t.Feed(out);
            ASSERT_EQ(t.faults, std::vector<std::string>{});
            for (int i = 0; i < cols * rows; ++i) {
                const ScreenCell& want = frame[static_cast<size_t>(i)];
                const MiniTerminal::Cell& have = t.cells[static_cast<size_t>(i)];
                ASSERT_EQ(have.glyph, ExpectedGlyph(want.ch)) << "step " << step << " cell " << i;
                // Bold does not show on a blank; underline does.
                const uint8_t shown = want.ch == ' ' ? want.style & kStyleUnderline : want.style;
                ASSERT_EQ(want.ch == ' ' ? have.style & kStyleUnderline : have.style, shown)
                    << "step " << step << " cell " << i;
                if (want.ch != ' ') {
                    ASSERT_EQ(have.fg, VgaRgb(want.attr & 0x0F)) << "step " << step << " cell " << i;
                }
                ASSERT_EQ(have.bg, VgaRgb(want.attr >> 4)) << "step " << step << " cell " << i;
            }
        }
    }
}

TEST(ScreenRenderer, InvalidateRepaintsEverything) {
    ScreenRenderer r;
    r.SetColorMode(ColorMode::TrueColor);
    std::vector<ScreenCell> cells = AllBytesScreen(132, 64);
    std::string out;
    r.Render(cells.data(), 132, 64, CursorState{}, out);
    r.Invalidate();
    out.clear();
    r.Render(cells.data(), 132, 64, CursorState{}, out);
    MiniTerminal t(132, 64);
    t.Feed(out);
    EXPECT_EQ(t.faults, std::vector<std::string>{});
    int written = 0;
    for (const auto& c : t.cells) written += c.written;
    EXPECT_EQ(written, 132 * 64);
}

}  // namespace
}  // namespace morlanta

namespace morlanta {
namespace {

// A PgDn over rows of text of unequal length in one colour: the blanks that
// end a row go as one erase to the end of the line, in the row's colour,
// and the terminal shows the new frame cell for cell, colours included.
TEST(ScreenRenderer, BlanksThatEndARowGoAsOneEraseInTheRowsColour) {
    const int cols = 80, rows = 25;
    auto page = [&](int shift) {
        std::vector<ScreenCell> f(cols * rows, ScreenCell{' ', 0x1E});
        for (int r = 1; r < rows - 1; ++r) {
            const int length = (r * 7 + shift) % 70 + 5;
            for (int c = 0; c < length; ++c) f[static_cast<size_t>(r * cols + c)] = ScreenCell{'a', 0x1E};
        }
        return f;
    };
    const std::vector<ScreenCell> a = page(0), b = page(31);
    ScreenRenderer r;
    r.SetColorMode(ColorMode::TrueColor);
    MiniTerminal t(cols, rows);
    std::string out;
    r.Render(a.data(), cols, rows, CursorState{}, out);
    t.Feed(out);
    out.clear();
    r.Render(b.data(), cols, rows, CursorState{}, out);
    t.Feed(out);
    EXPECT_EQ(t.faults, std::vector<std::string>{});
    EXPECT_NE(out.find("\x1b[K"), std::string::npos);
    // No row sends a run of blanks that an erase could take.
    EXPECT_EQ(out.find("    "), std::string::npos);
    for (int i = 0; i < cols * rows; ++i) {
        const ScreenCell& want = b[static_cast<size_t>(i)];
        EXPECT_EQ(t.cells[static_cast<size_t>(i)].glyph, std::string(1, static_cast<char>(want.ch))) << "cell " << i;
        EXPECT_EQ(t.cells[static_cast<size_t>(i)].bg, VgaRgb(want.attr >> 4)) << "cell " << i;
    }
    // On a terminal wider than the screen an erase would colour the cells
    // right of it: the blanks are written out.
    ScreenRenderer narrow;
    narrow.SetColorMode(ColorMode::TrueColor);
    narrow.SetTerminalSize(cols + 20, rows);
    out.clear();
    narrow.Render(b.data(), cols, rows, CursorState{}, out);
    EXPECT_EQ(out.find("\x1b[K"), std::string::npos);
}

}  // namespace
}  // namespace morlanta

namespace morlanta {
namespace {

// A page of the viewer: the top line, 23 rows of numbered text lines from
// `top` (words of unequal length, numbers in white), the key bar.
std::vector<ScreenCell> TextPage(int top, int cols = 80, int rows = 25) {
    std::vector<ScreenCell> f(static_cast<size_t>(cols * rows), ScreenCell{' ', 0x1B});
    const std::string info = " a.txt  line " + std::to_string(top);
    for (int c = 0; c < cols; ++c)
        f[static_cast<size_t>(c)] = ScreenCell{c < static_cast<int>(info.size()) ? static_cast<uint8_t>(info[c]) : uint8_t{' '}, 0x30};
    static const char* const kWords[] = {"alpha", "be", "gamma", "do", "epsilon", "zeta", "eta", "theta", "io", "kappa", "lambda"};
    for (int r = 1; r < rows - 1; ++r) {
        const int n = top + r - 1;
        std::string line = std::to_string(n);
        for (int w = 0; w < n % 9 + 2; ++w) line += std::string(" ") + kWords[(n * 5 + w * 3) % 11];
        for (size_t c = 0; c < line.size() && c < static_cast<size_t>(cols); ++c)
            f[static_cast<size_t>(r * cols) + c] =
                ScreenCell{static_cast<uint8_t>(line[c]), static_cast<uint8_t>(line[c] >= '0' && line[c] <= '9' ? 0x1F : 0x1B)};
    }
    for (int c = 0; c < 12; ++c) f[static_cast<size_t>((rows - 1) * cols + c)] = ScreenCell{static_cast<uint8_t>("F1 Help F10 "[c]), 0x30};
    return f;
}

TEST(ScreenRenderer, ScrollMethodFromTheTerminalsName) {
    EXPECT_EQ(ScrollMethodOf("xterm-256color"), ScrollMethod::ScrollUpDown);
    EXPECT_EQ(ScrollMethodOf("xterm-kitty"), ScrollMethod::ScrollUpDown);
    EXPECT_EQ(ScrollMethodOf(nullptr), ScrollMethod::ScrollUpDown);
    // The Linux console has no SU/SD; tmux and screen pass them on to a
    // terminal that may lack them.
    EXPECT_EQ(ScrollMethodOf("linux"), ScrollMethod::InsertDelete);
    EXPECT_EQ(ScrollMethodOf("screen-256color"), ScrollMethod::InsertDelete);
    EXPECT_EQ(ScrollMethodOf("tmux-256color"), ScrollMethod::InsertDelete);
    EXPECT_EQ(ScrollMethodOf("vt220"), ScrollMethod::InsertDelete);
    EXPECT_EQ(ScrollMethodOf("vt100"), ScrollMethod::None);
    EXPECT_EQ(ScrollMethodOf("vt102"), ScrollMethod::None);
    EXPECT_EQ(ScrollMethodOf("ansi"), ScrollMethod::None);
}

TEST(ScreenRenderer, ARowScrollIsFoundBetweenTheBarsByComparingTheScreens) {
    struct Case {
        int from, to;
        RowScroll expected;
    };
    // The text rows 1..23 move; the bars stay (the top line changes and is
    // left out of the band).
    const Case cases[] = {
        {10, 11, {1, 23, 1}},    // Down
        {10, 13, {1, 23, 3}},    // three lines
        {40, 30, {1, 23, -10}},  // ten lines up
        {40, 39, {1, 23, -1}},   // Up
        {10, 33, {0, -1, 0}},    // PgDn: nothing in common
        {10, 10, {0, -1, 0}},    // nothing moved
    };
    bool known[kMaxScreenRows];
    std::fill(known, known + kMaxScreenRows, true);
    for (const Case& c : cases) {
        const std::vector<ScreenCell> a = TextPage(c.from), b = TextPage(c.to);
        const RowScroll s = FindRowScroll(a.data(), known, b.data(), 80, 25);
        EXPECT_EQ(s.shift, c.expected.shift) << c.from << " -> " << c.to;
        if (c.expected.Any()) {
            EXPECT_EQ(s.top, c.expected.top) << c.from << " -> " << c.to;
            EXPECT_EQ(s.bottom, c.expected.bottom) << c.from << " -> " << c.to;
        }
    }
    // Rows whose cells the terminal may not show as the model says are
    // never scrolled from.
    std::fill(known, known + kMaxScreenRows, false);
    const std::vector<ScreenCell> a = TextPage(10), b = TextPage(11);
    EXPECT_FALSE(FindRowScroll(a.data(), known, b.data(), 80, 25).Any());
}

// One line down and up in each colour mode and both ways of scrolling: the
// terminal shows the new page, and the bytes stay near those of the one new
// line (at most 60 of text here, four colours of up to 19 bytes, the
// region's 20 and the synchronized-output brackets' 16).
TEST(ScreenRenderer, ALineDownOrUpSendsTheNewLineInAScrollRegion) {
    for (ScrollMethod method : {ScrollMethod::ScrollUpDown, ScrollMethod::InsertDelete}) {
        for (ColorMode mode : {ColorMode::TrueColor, ColorMode::Palette256, ColorMode::Ansi16}) {
            ScreenRenderer r;
            r.SetColorMode(mode);
            r.SetScrollMethod(method);
            MiniTerminal t(80, 25);
            std::string out;
            r.Render(TextPage(100).data(), 80, 25, CursorState{}, out);
            t.Feed(out);
            for (int top : {101, 102, 101, 100}) {
                const std::vector<ScreenCell> page = TextPage(top);
                out.clear();
                r.Render(page.data(), 80, 25, CursorState{}, out);
                t.Feed(out);
                ASSERT_EQ(t.faults, std::vector<std::string>{});
                EXPECT_LE(out.size(), 200u) << testing::PrintToString(out);
                for (int i = 0; i < 80 * 25; ++i) {
                    ASSERT_EQ(t.cells[static_cast<size_t>(i)].glyph, std::string(1, static_cast<char>(page[static_cast<size_t>(i)].ch)))
                        << "top " << top << " cell " << i;
                }
            }
            EXPECT_EQ(t.scrolls, 4);
        }
    }
}

// Rows of one colour: once the colours are set, a new page of text sends
// none again, across rows and the erases at their ends.
TEST(ScreenRenderer, ColoursGoOutOnlyWhereTheyChangeAcrossRows) {
    auto page = [](int shift) {
        std::vector<ScreenCell> f(80 * 25, ScreenCell{' ', 0x1E});
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < (r * 11 + shift) % 77; ++c) f[static_cast<size_t>(r * 80 + c)] = ScreenCell{static_cast<uint8_t>('a' + (r + c + shift) % 26), 0x1E};
        return f;
    };
    ScreenRenderer r;
    r.SetColorMode(ColorMode::TrueColor);
    MiniTerminal t(80, 25);
    std::string out;
    r.Render(page(0).data(), 80, 25, CursorState{}, out);
    t.Feed(out);
    for (int shift : {5, 40, 3}) {
        out.clear();
        const int sgrBefore = t.sgrCount;
        r.Render(page(shift).data(), 80, 25, CursorState{}, out);
        t.Feed(out);
        EXPECT_EQ(t.sgrCount, sgrBefore) << testing::PrintToString(out);
        EXPECT_EQ(t.faults, std::vector<std::string>{});
    }
}

// Frames whose rows move by random bands, change in runs and get windows
// drawn over them: the terminal always shows the frame, with no relative
// move from past a row's end and no line feed that scrolls.
TEST(ScreenRenderer, RandomScrollsAndChangesAlwaysLeaveTheTerminalShowingTheFrame) {
    std::mt19937 rng(2026);
    const int cols = 80, rows = 25;
    for (ScrollMethod method : {ScrollMethod::ScrollUpDown, ScrollMethod::InsertDelete}) {
        ScreenRenderer r;
        r.SetColorMode(ColorMode::TrueColor);
        r.SetScrollMethod(method);
        MiniTerminal t(cols, rows);
        std::vector<ScreenCell> frame = TextPage(1);
        int scrolled = 0;
        for (int step = 0; step < 400; ++step) {
            const int top = static_cast<int>(rng() % 20), bottom = top + 2 + static_cast<int>(rng() % (rows - top - 2));
            const int k = 1 + static_cast<int>(rng() % static_cast<unsigned>(bottom - top));
            const bool up = rng() % 2 != 0;
            std::vector<ScreenCell> next = frame;
            for (int row = top; row <= bottom; ++row) {
                const int from = up ? row + k : row - k;
                for (int c = 0; c < cols; ++c)
                    next[static_cast<size_t>(row * cols + c)] =
                        from >= top && from <= bottom ? frame[static_cast<size_t>(from * cols + c)]
                                                      : ScreenCell{static_cast<uint8_t>(c < 30 ? 'a' + rng() % 26 : ' '), static_cast<uint8_t>(rng() % 3 ? 0x1B : rng())};
            }
            for (int runs = static_cast<int>(rng() % 3); runs > 0; --runs) {
                const int at = static_cast<int>(rng() % (cols * rows)), len = 1 + static_cast<int>(rng() % 30);
                for (int i = at; i < at + len && i < cols * rows; ++i)
                    next[static_cast<size_t>(i)] = ScreenCell{static_cast<uint8_t>(rng() % 5 ? 'A' + rng() % 26 : ' '), static_cast<uint8_t>(rng())};
            }
            frame = next;
            std::string out;
            r.Render(frame.data(), cols, rows, CursorState{}, out);
            const int before = t.scrolls;
            t.Feed(out);
            scrolled += t.scrolls - before;
            ASSERT_EQ(t.faults, std::vector<std::string>{}) << "step " << step;
            for (int i = 0; i < cols * rows; ++i) {
                const ScreenCell& want = frame[static_cast<size_t>(i)];
                ASSERT_EQ(t.cells[static_cast<size_t>(i)].glyph, ExpectedGlyph(want.ch)) << "step " << step << " cell " << i;
                ASSERT_EQ(t.cells[static_cast<size_t>(i)].bg, VgaRgb(want.attr >> 4)) << "step " << step << " cell " << i;
                if (t.cells[static_cast<size_t>(i)].glyph != " ") {
                    ASSERT_EQ(t.cells[static_cast<size_t>(i)].fg, VgaRgb(want.attr & 0x0F)) << "step " << step << " cell " << i;
                }
            }
        }
        EXPECT_GT(scrolled, 100);
    }
}

}  // namespace
}  // namespace morlanta

namespace morlanta {
namespace {

// Runs of changed blanks inside a row: one erase of characters where the
// terminal is known to have it, the blanks themselves where it is not.
TEST(ScreenRenderer, BlanksInsideARowAreErasedOnlyWhereTheTerminalCan) {
    std::vector<ScreenCell> a(80 * 25, ScreenCell{'x', 0x1B}), b = a;
    for (int c = 10; c < 40; ++c) b[static_cast<size_t>(5 * 80 + c)] = ScreenCell{' ', 0x1B};
    for (ScrollMethod method : {ScrollMethod::ScrollUpDown, ScrollMethod::InsertDelete, ScrollMethod::None}) {
        ScreenRenderer r;
        r.SetScrollMethod(method);
        MiniTerminal t(80, 25);
        std::string out;
        r.Render(a.data(), 80, 25, CursorState{}, out);
        t.Feed(out);
        out.clear();
        r.Render(b.data(), 80, 25, CursorState{}, out);
        t.Feed(out);
        EXPECT_EQ(t.faults, std::vector<std::string>{});
        EXPECT_EQ(out.find("\x1b[30X") != std::string::npos, method != ScrollMethod::None) << testing::PrintToString(out);
        for (int c = 0; c < 80; ++c) EXPECT_EQ(t.At(5, c).glyph, c >= 10 && c < 40 ? " " : "x") << c;
    }
}

}  // namespace
}  // namespace morlanta
