// The presenter's output replayed in libvterm, a real terminal emulator:
// after every frame the emulator shows the frame cell for cell (the glyph as
// iconv reads the CP 866 byte, the background, the foreground of every cell
// that is not blank), whether rows moved by a scroll region or were sent.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/cell_glyph.h"
#include "platform/cp866.h"
#include "platform/terminal/screen_renderer.h"
#include "support/iconv_text.h"

namespace morlanta::test {
namespace {

constexpr int kCols = 80, kRows = 25;

// A libvterm screen fed directly with what the renderer appends.
class Emulator {
public:
    Emulator(int cols, int rows) : cols_(cols), rows_(rows) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }
    ~Emulator() { vterm_free(vt_); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

    VTermScreenCell Cell(int row, int col) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        return cell;
    }
    uint32_t Rgb(VTermColor c) const {
        vterm_screen_convert_color_to_rgb(screen_, &c);
        return static_cast<uint32_t>(c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
    }
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }

private:
    int cols_, rows_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
};

// What iconv makes of a CP 866 byte; the PC glyphs of the control bytes
// and 7Fh are not iconv's, so the frames below keep to 20h..FEh.
char32_t ExpectedGlyph(uint8_t b) {
    std::string utf8;
    if (b == 0x00 || !IconvToUtf8(std::string(1, static_cast<char>(b)), "CP866", utf8)) return U' ';
    size_t pos = 0;
    char32_t cp = 0;
    DecodeUtf8(utf8, pos, cp);
    return cp == 0xA0 ? U'\u00A0' : cp;
}

// Compares the emulator's screen with the frame; the first difference.
std::string Difference(const Emulator& e, const std::vector<ScreenCell>& frame, int cols, int rows) {
    for (int r = 0; r < e.Rows(); ++r) {
        for (int c = 0; c < e.Cols(); ++c) {
            const VTermScreenCell cell = e.Cell(r, c);
            const char32_t shown = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
            const std::string where = "row " + std::to_string(r) + " col " + std::to_string(c);
            if (r >= rows || c >= cols) {
                // Outside the screen: untouched, in the terminal's own colours.
                if (shown != U' ' || !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) return where + ": outside the screen changed";
                continue;
            }
            const ScreenCell& want = frame[static_cast<size_t>(r * cols + c)];
            if (shown != ExpectedGlyph(want.ch)) return where + ": glyph " + std::to_string(shown);
            if (e.Rgb(cell.bg) != VgaRgb(want.attr >> 4)) return where + ": background";
            if (shown != U' ' && e.Rgb(cell.fg) != VgaRgb(want.attr & 0x0F)) return where + ": foreground";
        }
    }
    return "";
}

// A text of numbered lines as the viewer shows them: words in light cyan on
// blue, numbers in white, symbols in cyan, now and then Russian letters, a
// line of box drawing, a word on red.
std::vector<ScreenCell> DocumentLine(int n, int cols) {
    std::vector<ScreenCell> line(static_cast<size_t>(cols), ScreenCell{' ', 0x1B});
    static const char* const kWords[] = {"the", "quick", "brown", "fox,", "jumps", "over", "lazy", "dog:", "and", "runs", "away"};
    std::string text = "Line " + std::to_string(n) + ":";
    for (int w = 0; w < 12; ++w) text += std::string(" ") + kWords[(n * 7 + w * (n % 7 + 1)) % 11];
    text += " " + std::to_string(n * 37);
    if (n % 7 == 3) text += " \xA0\xE0\xA8\xA2\xA5\xE2 \xAC\xA8\xE0";  // привет мир
    if (n % 11 == 5) text = std::string(static_cast<size_t>(40 + n % 30), '\xC4');
    text.resize(std::min<size_t>(text.size(), static_cast<size_t>((n * 13) % (cols - 10) + 8)));
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t ch = static_cast<uint8_t>(text[i]);
        uint8_t attr = 0x1B;
        if (ch >= '0' && ch <= '9') attr = 0x1F;
        else if (ch == ',' || ch == ':') attr = 0x13;
        else if (ch == 0xC4) attr = 0x12;
        line[i] = ScreenCell{ch, attr};
    }
    if (n % 9 == 4)
        for (int i = 0; i < 6 && 20 + i < cols; ++i) line[static_cast<size_t>(20 + i)] = ScreenCell{'#', 0x4E};
    return line;
}

// A screen: the top line with the position, rows of the text from line
// `top`, the key bar; `bar` changes the top line's and the key bar's text.
std::vector<ScreenCell> Page(int top, int bar, int cols = kCols, int rows = kRows) {
    std::vector<ScreenCell> f(static_cast<size_t>(cols * rows), ScreenCell{' ', 0x30});
    const std::string info = " doc.txt   line " + std::to_string(top) + "   " + std::to_string(bar * 7 % 100) + "%";
    for (size_t i = 0; i < info.size(); ++i) f[i] = ScreenCell{static_cast<uint8_t>(info[i]), 0x30};
    for (int r = 1; r < rows - 1; ++r) {
        const std::vector<ScreenCell> line = DocumentLine(top + r - 1, cols);
        std::copy(line.begin(), line.end(), f.begin() + r * cols);
    }
    const std::string keys = bar % 2 ? "F1 Help  F2 Wrap ON   F3 Next  F10 Exit" : "F1 Help  F2 Wrap OFF  F4 Hex   F10 Exit";
    for (size_t i = 0; i < keys.size(); ++i)
        f[static_cast<size_t>((rows - 1) * cols) + i] =
            ScreenCell{static_cast<uint8_t>(keys[i]), static_cast<uint8_t>(keys[i] == 'F' || std::isdigit(keys[i]) ? 0x3E : 0x30)};
    return f;
}

struct Pair {
    const char* name;
    int fromTop, toTop;
    int fromBar, toBar;
    bool scrolls;  // a band of rows moves: fewer bytes than sending them
};

const Pair kPairs[] = {
    {"down one line", 1, 2, 1, 1, true},
    {"down three lines", 10, 13, 1, 1, true},
    {"down ten lines", 20, 30, 1, 1, true},
    {"up one line", 50, 49, 1, 1, true},
    {"up three lines", 50, 47, 1, 1, true},
    {"up ten lines", 50, 40, 1, 1, true},
    {"down one line and a changed bar", 5, 6, 1, 2, true},
    {"up three lines and a changed bar", 30, 27, 2, 3, true},
    {"a page down", 1, 24, 1, 1, false},
    {"nothing moves, the bar changes", 7, 7, 1, 2, false},
};

TEST(ScreenRendererVterm, ScreenPairsLeaveTheEmulatorShowingTheFrame) {
    for (ScrollMethod method : {ScrollMethod::ScrollUpDown, ScrollMethod::InsertDelete}) {
        for (const Pair& p : kPairs) {
            SCOPED_TRACE(std::string(p.name) + (method == ScrollMethod::ScrollUpDown ? ", SU/SD" : ", IL/DL"));
            const std::vector<ScreenCell> a = Page(p.fromTop, p.fromBar), b = Page(p.toTop, p.toBar);
            Emulator e(kCols, kRows);
            ScreenRenderer r;
            r.SetColorMode(ColorMode::TrueColor);
            r.SetScrollMethod(method);
            std::string out;
            r.Render(a.data(), kCols, kRows, CursorState{}, out);
            e.Feed(out);
            ASSERT_EQ(Difference(e, a, kCols, kRows), "");
            out.clear();
            r.Render(b.data(), kCols, kRows, CursorState{}, out);
            e.Feed(out);
            EXPECT_EQ(Difference(e, b, kCols, kRows), "");

            // The same change sent without a scroll region.
            ScreenRenderer plain;
            plain.SetColorMode(ColorMode::TrueColor);
            std::string first, second;
            plain.Render(a.data(), kCols, kRows, CursorState{}, first);
            plain.Render(b.data(), kCols, kRows, CursorState{}, second);
            if (p.scrolls) {
                EXPECT_NE(out.find('r'), std::string::npos);
                // A move of a few lines sends those lines and little more.
                const size_t part = std::abs(p.toTop - p.fromTop) <= 3 ? 4 : 1;
                EXPECT_LT(out.size() * part, second.size()) << out.size() << " against " << second.size();
            } else {
                EXPECT_EQ(out, second);
            }
        }
    }
}

// Frames after frames: moves of every size both ways, the bars changing, a
// window drawn over the page now and then, in every colour mode the
// emulator can be compared in, on a terminal of the screen's size and on a
// larger one, with the cursor shown or not.
TEST(ScreenRendererVterm, RandomWalksThroughATextLeaveTheEmulatorShowingEachFrame) {
    struct Setup {
        ScrollMethod method;
        int termCols, termRows;
    };
    const Setup setups[] = {
        {ScrollMethod::ScrollUpDown, kCols, kRows},
        {ScrollMethod::InsertDelete, kCols, kRows},
        {ScrollMethod::ScrollUpDown, kCols + 12, kRows + 5},
        {ScrollMethod::None, kCols, kRows},
    };
    std::mt19937 rng(14);
    for (const Setup& s : setups) {
        Emulator e(s.termCols, s.termRows);
        ScreenRenderer r;
        r.SetColorMode(ColorMode::TrueColor);
        r.SetScrollMethod(s.method);
        r.SetTerminalSize(s.termCols, s.termRows);
        int top = 100, bar = 1;
        for (int step = 0; step < 300; ++step) {
            const int kind = static_cast<int>(rng() % 10);
            if (kind < 6) top += static_cast<int>(rng() % 25) - 12;
            else if (kind == 6) top += static_cast<int>(rng() % 200) - 100;
            else bar = static_cast<int>(rng() % 50);
            top = std::max(top, 1);
            std::vector<ScreenCell> f = Page(top, bar);
            if (rng() % 8 == 0) {
                // A window over the page, in other colours with a frame.
                const int wr = 3 + static_cast<int>(rng() % 12), wc = static_cast<int>(rng() % 40);
                for (int y = wr; y < wr + 7; ++y)
                    for (int x = wc; x < wc + 30; ++x)
                        f[static_cast<size_t>(y * kCols + x)] =
                            ScreenCell{static_cast<uint8_t>(y == wr || y == wr + 6 ? 0xCD : ' '), 0x70};
            }
            CursorState cursor;
            if (rng() % 5 == 0) cursor = CursorState{true, 1 + static_cast<int>(rng() % 23), static_cast<int>(rng() % kCols), 3};
            std::string out;
            r.Render(f.data(), kCols, kRows, cursor, out);
            e.Feed(out);
            ASSERT_EQ(Difference(e, f, kCols, kRows), "") << "step " << step << " setup " << &s - setups;
            if (cursor.visible) {
                // Under a visible cursor even a blank has its foreground.
                const VTermScreenCell cell = e.Cell(cursor.row, cursor.col);
                const ScreenCell& want = f[static_cast<size_t>(cursor.row * kCols + cursor.col)];
                ASSERT_EQ(e.Rgb(cell.fg), VgaRgb(want.attr & 0x0F)) << "step " << step;
            }
        }
    }
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

// What the emulator must show at a cell of a frame with glyphs beyond CP
// 866: the glyph's code point, the mark libvterm keeps in the second cell of
// a wide character, a blank for a half whose other half was drawn over.
std::string WideDifference(const Emulator& e, const std::vector<ScreenCell>& frame, int cols) {
    for (int r = 0; r < e.Rows(); ++r) {
        for (int c = 0; c < cols; ++c) {
            const ScreenCell& want = frame[static_cast<size_t>(r * cols + c)];
            const VTermScreenCell cell = e.Cell(r, c);
            const std::string where = "row " + std::to_string(r) + " col " + std::to_string(c);
            uint32_t expected = want.glyph == 0 ? static_cast<uint32_t>(ExpectedGlyph(want.ch)) : want.glyph & kGlyphValueMask;
            const bool lead = GlyphIsWide(want.glyph) && c + 1 < cols && GlyphContinues(frame[static_cast<size_t>(r * cols + c + 1)].glyph);
            const bool second = GlyphContinues(want.glyph) && c > 0 && GlyphIsWide(frame[static_cast<size_t>(r * cols + c - 1)].glyph);
            if (second) expected = static_cast<uint32_t>(-1);
            if ((GlyphIsWide(want.glyph) && !lead) || (GlyphContinues(want.glyph) && !second)) expected = ' ';
            const uint32_t shown = cell.chars[0] == 0 ? ' ' : cell.chars[0];
            if (shown != expected) return where + ": shows " + std::to_string(shown) + ", not " + std::to_string(expected);
            if (!second && e.Rgb(cell.bg) != VgaRgb(want.attr >> 4)) return where + ": background";
        }
    }
    return "";
}

void PutWide(std::vector<ScreenCell>& f, int at, char32_t cp, uint8_t attr) {
    f[static_cast<size_t>(at)] = ScreenCell{0x1A, attr, 0, GlyphOfCodePoint(cp, true)};
    f[static_cast<size_t>(at + 1)] = ScreenCell{' ', attr, 0, kGlyphContinuation};
}

// Rows of wide characters, then windows drawn over halves of them, then
// the rows moved: the emulator shows each frame, every row's last cell in
// its place.
TEST(ScreenRendererVterm, WideCharactersAndTheirHalvesShowAsTheFrameSays) {
    constexpr int cols = 80, rows = 6;
    std::vector<ScreenCell> a(cols * rows, ScreenCell{' ', 0x1B});
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < 30; ++i) PutWide(a, r * cols + 2 * i + r % 2, static_cast<char32_t>(0x4E00 + 37 * r + i), 0x1B);
        a[static_cast<size_t>(r * cols + 79)] = ScreenCell{'b', 0x1E};
        a[static_cast<size_t>(r * cols + 70)] = ScreenCell{'x', 0x1B, 0, GlyphOfCodePoint(0x00E9, false)};
    }
    std::vector<ScreenCell> b = a;
    // A window's frame over the second half of one and the first half of another.
    for (int r = 1; r < 4; ++r) {
        b[static_cast<size_t>(r * cols + 11)] = ScreenCell{0xBA, 0x70};
        b[static_cast<size_t>(r * cols + 40)] = ScreenCell{0xBA, 0x70};
    }
    std::vector<ScreenCell> c(a.begin() + cols, a.end());  // everything one row up
    c.insert(c.end(), a.begin(), a.begin() + cols);
    Emulator e(cols, rows);
    ScreenRenderer r;
    r.SetColorMode(ColorMode::TrueColor);
    r.SetScrollMethod(ScrollMethod::ScrollUpDown);
    for (const std::vector<ScreenCell>* f : {&a, &b, &a, &c, &b}) {
        std::string out;
        r.Render(f->data(), cols, rows, CursorState{}, out);
        e.Feed(out);
        ASSERT_EQ(WideDifference(e, *f, cols), "");
        for (int row = 0; row < rows; ++row) ASSERT_EQ(e.Cell(row, 79).chars[0], static_cast<uint32_t>('b')) << row;
    }
}

}  // namespace
}  // namespace morlanta::test
