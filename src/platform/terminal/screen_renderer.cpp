#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/cell_glyph.h"
#include "platform/cp866.h"

namespace morlanta {

namespace {

void AppendNum(std::string& out, int n) {
    char buf[12];
    int len = 0;
    if (n == 0) buf[len++] = '0';
    while (n > 0) {
        buf[len++] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    while (len > 0) out.push_back(buf[--len]);
}

// The UTF-8 form of every CP 866 byte, built once.
struct GlyphTable {
    char bytes[256][4];
    uint8_t length[256];
    GlyphTable() {
        for (int b = 0; b < 256; ++b) {
            std::string s;
            char16_t u = Cp866ToUnicode(static_cast<uint8_t>(b));
            AppendUtf8(s, u < 0x20 ? U' ' : static_cast<char32_t>(u));
            length[b] = static_cast<uint8_t>(s.size());
            std::memcpy(bytes[b], s.data(), s.size());
        }
    }
};
const GlyphTable& Glyphs() {
    static const GlyphTable table;
    return table;
}

bool Contains(const char* s, const char* what) { return s != nullptr && std::strstr(s, what) != nullptr; }

constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace

uint32_t VgaRgb(int color) { return kVga[color & 15]; }

int NearestPalette256(uint32_t rgb) {
    static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF), b = static_cast<int>(rgb & 0xFF);
    auto nearestLevel = [](int v) {
        int best = 0;
        for (int i = 1; i < 6; ++i)
            if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
        return best;
    };
    auto dist = [&](int R, int G, int B) { return (R - r) * (R - r) + (G - g) * (G - g) + (B - b) * (B - b); };
    int ri = nearestLevel(r), gi = nearestLevel(g), bi = nearestLevel(b);
    int best = 16 + 36 * ri + 6 * gi + bi;
    int bestDist = dist(kLevels[ri], kLevels[gi], kLevels[bi]);
    for (int i = 0; i < 24; ++i) {
        int v = 8 + 10 * i;
        int d = dist(v, v, v);
        if (d < bestDist) {
            bestDist = d;
            best = 232 + i;
        }
    }
    return best;
}

ColorMode ColorModeOf(const char* term, const char* colorTerm, const char* termProgram, const char* vteVersion) {
    if (colorTerm != nullptr && (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0))
        return ColorMode::TrueColor;
    // Terminals known to show 24-bit colour whether or not they say so.
    static const char* const kDirect[] = {"kitty", "alacritty", "foot", "wezterm", "ghostty", "contour", "iterm"};
    for (const char* t : kDirect)
        if (Contains(term, t)) return ColorMode::TrueColor;
    if (termProgram != nullptr && (std::strcmp(termProgram, "iTerm.app") == 0 || std::strcmp(termProgram, "WezTerm") == 0 ||
                                   std::strcmp(termProgram, "vscode") == 0))
        return ColorMode::TrueColor;
    if (vteVersion != nullptr && std::atoi(vteVersion) >= 3600) return ColorMode::TrueColor;
    if (Contains(term, "256color")) return ColorMode::Palette256;
    return ColorMode::Ansi16;
}

ScrollMethod ScrollMethodOf(const char* term) {
    if (term == nullptr) return ScrollMethod::ScrollUpDown;
    auto startsWith = [&](const char* prefix) { return std::strncmp(term, prefix, std::strlen(prefix)) == 0; };
    // The Linux console has scroll regions and line insert and delete, but
    // no SU/SD; so have tmux and screen, whose SU/SD depend on the terminal
    // outside them.
    if (std::strcmp(term, "linux") == 0 || startsWith("screen") || startsWith("tmux")) return ScrollMethod::InsertDelete;
    static const char* const kScrollers[] = {"xterm", "kitty", "alacritty", "foot", "wezterm", "ghostty", "contour",
                                             "rxvt",  "konsole", "gnome", "vte", "st-", "iterm"};
    for (const char* t : kScrollers)
        if (startsWith(t)) return ScrollMethod::ScrollUpDown;
    if (std::strcmp(term, "st") == 0) return ScrollMethod::ScrollUpDown;
    // A VT220 and later have regions, line insert and delete and ECH; a VT100
    // or VT102 and an unknown terminal are sent every row and every blank.
    if (startsWith("vt2") || startsWith("vt3") || startsWith("vt4") || startsWith("vt5")) return ScrollMethod::InsertDelete;
    return ScrollMethod::None;
}

namespace {

// A blank shows only its background: its foreground may be anything.
// A cell that shows only its background: a blank without underline (bold
// does not show on a blank, but a cell keeps it simple: no style at all) and
// without a glyph beyond CP 866.
bool IsBlank(const ScreenCell& cell) { return cell.glyph == 0 && (cell.ch == ' ' || cell.ch == 0) && cell.style == 0; }

// The terminal's cell `have` looks as the frame's `want` asks.
inline bool Shows(const ScreenCell& have, const ScreenCell& want) {
    if (have.ch == want.ch && have.attr == want.attr && have.style == want.style && have.glyph == want.glyph) return true;
    return IsBlank(want) && IsBlank(have) && (have.attr & 0xF0) == (want.attr & 0xF0);
}

// A glyph the terminal may be sent: a cluster of the table, or a code point
// that is no control, no surrogate and not past U+10FFFF.
bool Drawable(uint32_t glyph) {
    if (GlyphIsCluster(glyph)) return !ClusterBytes(glyph).empty();
    const uint32_t cp = glyph & kGlyphValueMask;
    return cp >= 0xA0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// After a glyph the terminal may measure otherwise than the viewer (an
// emoji, a cluster), the cursor is placed again rather than trusted.
bool CursorTrustedAfter(uint32_t glyph) { return !GlyphIsCluster(glyph) && (glyph & kGlyphValueMask) < 0x1F000; }

// The same, foreground included (under a visible cursor it may show).
bool ShowsExactly(const ScreenCell& have, const ScreenCell& want) { return have.attr == want.attr && Shows(have, want); }

// A row's look as a number: rows that look the same give equal numbers
// (a blank counts by its background alone), four cells a step.
uint64_t RowHash(const ScreenCell* line, int cols) {
    auto look = [](const ScreenCell& cell) -> uint64_t {
        return IsBlank(cell) ? 0x20u | (cell.attr & 0xF0u) << 8
                             : (cell.ch | static_cast<uint32_t>(cell.attr) << 8) ^ static_cast<uint32_t>(cell.style) << 5;
    };
    uint64_t h = 1469598103934665603ull;
    int c = 0;
    for (; c + 4 <= cols; c += 4) {
        const uint64_t v = look(line[c]) | look(line[c + 1]) << 16 | look(line[c + 2]) << 32 | look(line[c + 3]) << 48;
        h = (h ^ v) * 1099511628211ull;
        h ^= h >> 29;
    }
    for (; c < cols; ++c) h = (h ^ look(line[c])) * 1099511628211ull;
    for (c = 0; c < cols; ++c) {
        if (line[c].glyph != 0) h = (h ^ line[c].glyph ^ static_cast<uint64_t>(c) << 32) * 1099511628211ull;
    }
    return h;
}

// About what drawing a row on blank cells costs: its cells up to the blanks
// that end it, and the erase of those.
int FullRowCost(const ScreenCell* line, int cols) {
    int end = cols;
    while (end > 0 && IsBlank(line[end - 1])) --end;
    return end + 3;
}

// The bytes of setting a scroll region, moving it, putting the region back
// and moving the cursor again, about.
constexpr int kScrollCost = 20;

int Digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

// ESC [ n X with n = 1 left out.
int CsiCost(int n) { return 3 + (n == 1 ? 0 : Digits(n)); }

void AppendCsi(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) AppendNum(out, n);
    out += final;
}

}  // namespace

RowScroll FindRowScroll(const ScreenCell* before, const bool* beforeKnown, const ScreenCell* after, int cols, int rows) {
    uint64_t hashBefore[kMaxScreenRows], hashAfter[kMaxScreenRows];
    // cost[r]: bytes of row r sent by difference; extra[r]: what it costs
    // more when its cells are unknown (it scrolled in) with prefix sums.
    int cost[kMaxScreenRows], extraSum[kMaxScreenRows + 1];
    extraSum[0] = 0;
    for (int r = 0; r < rows; ++r) {
        const ScreenCell* b = before + r * cols;
        const ScreenCell* a = after + r * cols;
        hashBefore[r] = RowHash(b, cols);
        hashAfter[r] = RowHash(a, cols);
        const int full = FullRowCost(a, cols);
        int differing = 0;
        if (beforeKnown[r]) {
            for (int c = 0; c < cols; ++c) differing += !Shows(b[c], a[c]);
        }
        cost[r] = beforeKnown[r] ? differing : full;
        extraSum[r + 1] = extraSum[r] + std::max(0, full - cost[r]);
    }
    auto matches = [&](int newRow, int oldRow) { return beforeKnown[oldRow] && hashAfter[newRow] == hashBefore[oldRow]; };

    RowScroll best;
    int bestGain = kScrollCost;
    for (int k = 1; k < rows; ++k) {
        // Content moved up by k: the new row r was row r + k. The band
        // [a, b] matches, the rows b + 1 .. b + k scroll in.
        for (int r = 0; r + k < rows;) {
            if (!matches(r, r + k)) {
                ++r;
                continue;
            }
            const int a = r;
            int saved = 0;
            for (; r + k < rows && matches(r, r + k); ++r) saved += cost[r];
            const int b = r - 1;
            const int gain = saved - (extraSum[b + k + 1] - extraSum[b + 1]);
            if (gain > bestGain) {
                bestGain = gain;
                best = RowScroll{a, b + k, k};
            }
        }
        // Content moved down by k: the new row r was row r - k; the rows
        // a - k .. a - 1 scroll in.
        for (int r = k; r < rows;) {
            if (!matches(r, r - k)) {
                ++r;
                continue;
            }
            const int a = r;
            int saved = 0;
            for (; r < rows && matches(r, r - k); ++r) saved += cost[r];
            const int b = r - 1;
            const int gain = saved - (extraSum[a] - extraSum[a - k]);
            if (gain > bestGain) {
                bestGain = gain;
                best = RowScroll{a - k, b, -k};
            }
        }
    }
    return best;
}

void ScreenRenderer::Forget(bool cursorHidden) {
    valid_ = false;
    fg_ = bg_ = -1;
    style_ = -1;
    row_ = col_ = -1;
    cursorKnown_ = cursorHidden;
    cursorShown_ = !cursorHidden;
    shape_ = -1;
}

int ScreenRenderer::PlanMove(int row, int col, int cols, std::string* out) const {
    enum Way { Absolute, Vertical, ReturnVertical, VerticalForward, VerticalBack, ReturnVerticalForward, kWays };
    constexpr int kNo = 1 << 20;
    int cost[kWays];
    cost[Absolute] = (row == 0 && col == 0) ? 3 : 3 + Digits(row + 1) + (col > 0 ? 1 + Digits(col + 1) : 0);
    for (int w = Vertical; w < kWays; ++w) cost[w] = kNo;
    const bool known = row_ >= 0 && col_ >= 0;
    // Past the last cell a wrap may be pending: only a carriage return
    // leaves that safely, so every relative way there starts with one.
    const bool pastEnd = col_ >= cols;
    const int dr = row - row_;
    // Down by line feeds or CUD (line feeds only from a cell, never past the
    // end of the row), up by CUU.
    auto vertical = [&](bool afterReturn) {
        if (dr == 0) return 0;
        if (dr < 0) return CsiCost(-dr);
        return (afterReturn || !pastEnd) ? std::min(dr, CsiCost(dr)) : CsiCost(dr);
    };
    if (known) {
        if (!pastEnd && col == col_) cost[Vertical] = vertical(false);
        if (col == 0) cost[ReturnVertical] = 1 + vertical(true);
        if (!pastEnd && col > col_) cost[VerticalForward] = vertical(false) + CsiCost(col - col_);
        if (!pastEnd && col < col_) cost[VerticalBack] = vertical(false) + CsiCost(col_ - col);
        if (col > 0) cost[ReturnVerticalForward] = 1 + vertical(true) + CsiCost(col);
    }
    int way = Absolute;
    for (int w = Vertical; w < kWays; ++w)
        if (cost[w] < cost[way]) way = w;
    if (out == nullptr) return cost[way];

    const bool afterReturn = way == ReturnVertical || way == ReturnVerticalForward;
    if (way == Absolute) {
        *out += "\x1b[";
        if (row != 0 || col != 0) AppendNum(*out, row + 1);
        if (col != 0) {
            *out += ';';
            AppendNum(*out, col + 1);
        }
        *out += 'H';
        return cost[way];
    }
    if (afterReturn) *out += '\r';
    if (dr < 0) AppendCsi(*out, -dr, 'A');
    else if (dr > 0 && (afterReturn || !pastEnd) && dr <= CsiCost(dr)) out->append(static_cast<size_t>(dr), '\n');
    else if (dr > 0) AppendCsi(*out, dr, 'B');
    if (way == VerticalForward) AppendCsi(*out, col - col_, 'C');
    if (way == VerticalBack) AppendCsi(*out, col_ - col, 'D');
    if (way == ReturnVerticalForward) AppendCsi(*out, col, 'C');
    return cost[way];
}

void ScreenRenderer::MoveTo(int row, int col, int cols, std::string& out) {
    if (row == row_ && col == col_ && col < cols) return;
    PlanMove(row, col, cols, &out);
    row_ = row;
    col_ = col;
}

void ScreenRenderer::AppendColor(bool background, int color, std::string& out) {
    out += "\x1b[";
    switch (mode_) {
        case ColorMode::TrueColor: {
            uint32_t rgb = VgaRgb(color);
            out += background ? "48;2;" : "38;2;";
            AppendNum(out, static_cast<int>(rgb >> 16 & 0xFF));
            out += ';';
            AppendNum(out, static_cast<int>(rgb >> 8 & 0xFF));
            out += ';';
            AppendNum(out, static_cast<int>(rgb & 0xFF));
            break;
        }
        case ColorMode::Palette256:
            out += background ? "48;5;" : "38;5;";
            AppendNum(out, NearestPalette256(VgaRgb(color)));
            break;
        case ColorMode::Ansi16: {
            // ANSI numbers red first, VGA blue first: swap bits 0 and 2.
            int ansi = ((color & 1) << 2) | (color & 2) | ((color & 4) >> 2);
            int baseCode = background ? ((color & 8) ? 100 : 40) : ((color & 8) ? 90 : 30);
            AppendNum(out, baseCode + ansi);
            break;
        }
    }
    out += 'm';
}

void ScreenRenderer::SetForeground(int color, std::string& out) {
    if (fg_ == color) return;
    AppendColor(false, color, out);
    fg_ = color;
}

void ScreenRenderer::SetBackground(int color, std::string& out) {
    if (bg_ == color) return;
    AppendColor(true, color, out);
    bg_ = color;
}

void ScreenRenderer::SetStyle(uint8_t style, std::string& out) {
    if (style_ == style) return;
    const int was = style_ < 0 ? ~style : style_;
    out += "\x1b[";
    bool first = true;
    if ((was ^ style) & kStyleBold) {
        out += (style & kStyleBold) ? "1" : "22";
        first = false;
    }
    if ((was ^ style) & kStyleUnderline) {
        if (!first) out += ';';
        out += (style & kStyleUnderline) ? "4" : "24";
    }
    out += 'm';
    style_ = style;
}

void ScreenRenderer::SetColoursFor(const ScreenCell& cell, std::string& out) {
    SetStyle(cell.style, out);
    if (!IsBlank(cell) || fg_ < 0) SetForeground(cell.attr & 0x0F, out);
    SetBackground(cell.attr >> 4, out);
}

void ScreenRenderer::Clear(const ScreenCell* cells, int cols, int rows, std::string& out) {
    out += "\x1b[0m";
    fg_ = bg_ = -1;
    style_ = 0;
    row_ = col_ = -1;
    const bool covers =
        (terminalCols_ == 0 || terminalCols_ == cols) && (terminalRows_ == 0 || terminalRows_ == rows);
    if (!covers) {
        // The cells outside the screen keep the terminal's own colours.
        out += "\x1b[2J";
        for (int r = 0; r < rows; ++r) rowKnown_[r] = false;
        return;
    }
    // Clear in the background most blanks have, with the foreground most
    // glyphs on it have: those blanks need nothing more.
    int blanks[16] = {};
    int glyphs[256] = {};
    for (int i = 0, n = cols * rows; i < n; ++i) {
        if (IsBlank(cells[i])) ++blanks[cells[i].attr >> 4];
        else ++glyphs[cells[i].attr];
    }
    int bg = cells[0].attr >> 4;
    for (int b = 0; b < 16; ++b)
        if (blanks[b] > blanks[bg]) bg = b;
    int fg = cells[0].attr & 0x0F;
    for (int f = 0; f < 16; ++f)
        if (glyphs[bg << 4 | f] > glyphs[bg << 4 | fg]) fg = f;
    SetForeground(fg, out);
    SetBackground(bg, out);
    out += "\x1b[2J";
    const ScreenCell blank{' ', static_cast<uint8_t>(bg << 4 | fg)};
    std::fill(prev_, prev_ + cols * rows, blank);
    for (int r = 0; r < rows; ++r) rowKnown_[r] = true;
}

void ScreenRenderer::ScrollRows(const RowScroll& s, int cols, std::string& out) {
    const int k = s.shift > 0 ? s.shift : -s.shift;
    if (terminalCols_ != 0 && terminalCols_ != cols && (fg_ >= 0 || bg_ >= 0)) {
        // The rows scrolled in are blank to the terminal's edge, in the
        // current background: right of the screen that must stay the
        // terminal's own.
        out += "\x1b[0m";
        fg_ = bg_ = -1;
        style_ = 0;
    }
    out += "\x1b[";
    AppendNum(out, s.top + 1);
    out += ';';
    AppendNum(out, s.bottom + 1);
    out += 'r';
    if (scroll_ == ScrollMethod::ScrollUpDown) {
        AppendCsi(out, k, s.shift > 0 ? 'S' : 'T');
    } else {
        // Lines deleted at the region's top pull the rest up; lines
        // inserted there push it down.
        out += "\x1b[";
        AppendNum(out, s.top + 1);
        out += 'H';
        AppendCsi(out, k, s.shift > 0 ? 'M' : 'L');
    }
    out += "\x1b[r";
    // Setting the region homes the cursor on most terminals: take it as unknown.
    row_ = col_ = -1;
    const size_t rowCells = static_cast<size_t>(cols);
    const int moved = s.bottom - s.top + 1 - k;
    if (s.shift > 0) {
        std::memmove(prev_ + s.top * cols, prev_ + (s.top + k) * cols, rowCells * static_cast<size_t>(moved) * sizeof(ScreenCell));
        for (int r = s.top; r < s.top + moved; ++r) rowKnown_[r] = rowKnown_[r + k];
        for (int r = s.top + moved; r <= s.bottom; ++r) rowKnown_[r] = false;
    } else {
        std::memmove(prev_ + (s.top + k) * cols, prev_ + s.top * cols, rowCells * static_cast<size_t>(moved) * sizeof(ScreenCell));
        for (int r = s.bottom; r >= s.top + k; --r) rowKnown_[r] = rowKnown_[r - k];
        for (int r = s.top; r < s.top + k; ++r) rowKnown_[r] = false;
    }
}

int ScreenRenderer::BlankTailStart(const ScreenCell* line, const ScreenCell* before, bool known, int cols) const {
    // An erase (with its move and colour) pays off from this many changed blanks.
    constexpr int kMinChangedBlanks = 4;
    if (cols == 0 || !IsBlank(line[cols - 1]) || (terminalCols_ != 0 && terminalCols_ != cols)) return cols;
    const int bg = line[cols - 1].attr >> 4;
    int start = cols;
    int changed = 0;
    while (start > 0 && IsBlank(line[start - 1]) && (line[start - 1].attr >> 4) == bg) {
        --start;
        if (!known || !Shows(before[start], line[start])) ++changed;
    }
    return changed >= kMinChangedBlanks ? start : cols;
}

int ScreenRenderer::RewriteCost(const ScreenCell* line, int from, int to, int limit) const {
    if (fg_ < 0) return limit + 1;
    const GlyphTable& glyphs = Glyphs();
    int bytes = 0;
    for (int c = from; c < to && bytes <= limit; ++c) {
        const ScreenCell& w = line[c];
        if (w.glyph != 0 || (w.attr >> 4) != bg_ || (!IsBlank(w) && (w.attr & 0x0F) != fg_) || w.style != style_) return limit + 1;
        bytes += glyphs.length[w.ch];
    }
    return bytes;
}

void ScreenRenderer::Advance(const ScreenCell* line, int row, int col, int cols, std::string& out) {
    if (row == row_ && col == col_) return;
    // The cells of the row before `col` are unchanged: written again in the
    // colours the terminal has now, they may cost less than a move over
    // them, from the cursor on this row or from the row's start.
    const bool onRow = row == row_ && col_ >= 0 && col_ < col;
    const int from = onRow ? col_ : 0;
    const int move = PlanMove(row, col, cols, nullptr);
    const int moveFirst = onRow ? 0 : PlanMove(row, 0, cols, nullptr);
    if (moveFirst < move && moveFirst + RewriteCost(line, from, col, move - moveFirst) <= move) {
        MoveTo(row, from, cols, out);
        const GlyphTable& glyphs = Glyphs();
        ScreenCell* have = prev_ + row * cols;
        for (int c = from; c < col; ++c) {
            out.append(glyphs.bytes[line[c].ch], glyphs.length[line[c].ch]);
            have[c] = ScreenCell{line[c].ch, static_cast<uint8_t>(bg_ << 4 | fg_), CurrentStyle()};
        }
        col_ = col;
        return;
    }
    MoveTo(row, col, cols, out);
}

void ScreenRenderer::DrawRow(const ScreenCell* line, int row, int cols, std::string& out) {
    const GlyphTable& glyphs = Glyphs();
    ScreenCell* have = prev_ + row * cols;
    const bool known = rowKnown_[row];
    // Blanks that end the row go as one erase to the end of the line,
    // which fills them in the current background colour.
    const int tail = BlankTailStart(line, have, known, cols);
    // A run of changed blanks inside the row goes as one erase of characters
    // (the cursor stays) and a move past it, when that is shorter. ECH came
    // with the VT220, as did scroll regions with line insert and delete: a
    // terminal not known to scroll gets the blanks themselves.
    constexpr int kMinErasedBlanks = 8;
    int noEraseUntil = scroll_ == ScrollMethod::None ? tail : 0;
    for (int c = 0; c < tail; ++c) {
        // The second cell of a wide character goes with its first.
        if (GlyphContinues(line[c].glyph)) continue;
        const bool wide = GlyphIsWide(line[c].glyph);
        if (known && Shows(have[c], line[c]) && (!wide || Shows(have[c + 1], line[c + 1]))) continue;
        if (line[c].glyph != 0) {
            Advance(line, row, c, cols, out);
            SetColoursFor(line[c], out);
            AppendGlyphUtf8(line[c].glyph, out);
            const uint8_t attr = static_cast<uint8_t>(bg_ << 4 | fg_);
            have[c] = ScreenCell{line[c].ch, attr, CurrentStyle(), line[c].glyph};
            if (wide) have[c + 1] = ScreenCell{line[c + 1].ch, attr, CurrentStyle(), line[c + 1].glyph};
            col_ = CursorTrustedAfter(line[c].glyph) ? col_ + (wide ? 2 : 1) : -1;
            continue;
        }
        if (IsBlank(line[c]) && c >= noEraseUntil) {
            const int bg = line[c].attr >> 4;
            int end = c, changed = 0;
            for (; end < tail && IsBlank(line[end]) && (line[end].attr >> 4) == bg; ++end)
                changed += !known || !Shows(have[end], line[end]);
            if (changed >= kMinErasedBlanks) {
                Advance(line, row, c, cols, out);
                SetColoursFor(line[c], out);
                AppendCsi(out, end - c, 'X');
                std::fill(have + c, have + end, ScreenCell{' ', static_cast<uint8_t>(bg_ << 4 | fg_), CurrentStyle()});
                c = end - 1;
                continue;
            }
            noEraseUntil = end;
        }
        Advance(line, row, c, cols, out);
        SetColoursFor(line[c], out);
        out.append(glyphs.bytes[line[c].ch], glyphs.length[line[c].ch]);
        have[c] = ScreenCell{line[c].ch, static_cast<uint8_t>(bg_ << 4 | fg_), CurrentStyle()};
        ++col_;
    }
    if (tail < cols) {
        Advance(line, row, tail, cols, out);
        SetColoursFor(line[tail], out);
        out += "\x1b[K";
        std::fill(have + tail, have + cols, ScreenCell{' ', static_cast<uint8_t>(bg_ << 4 | fg_), CurrentStyle()});
    }
    rowKnown_[row] = true;
}

int ScreenRenderer::FirstRowInCurrentColours(const ScreenCell* cells, int cols, int rows) const {
    if (fg_ < 0 || bg_ < 0) return 0;
    for (int r = 0; r < rows; ++r) {
        const ScreenCell* line = cells + r * cols;
        const ScreenCell* have = prev_ + r * cols;
        int c = 0;
        if (rowKnown_[r])
            while (c < cols && Shows(have[c], line[c])) ++c;
        if (c == cols) continue;
        if ((line[c].attr >> 4) == bg_ && (IsBlank(line[c]) || (line[c].attr & 0x0F) == fg_) && line[c].style == style_)
            return r;
    }
    return 0;
}

void ScreenRenderer::MendCursorCell(const ScreenCell* cells, int cols, const CursorState& cursor, std::string& out) {
    const int at = cursor.row * cols + cursor.col;
    // The cursor stands in the viewer's own fields, never on a glyph of a text.
    if (ShowsExactly(prev_[at], cells[at]) || cells[at].glyph != 0) return;
    MoveTo(cursor.row, cursor.col, cols, out);
    SetStyle(cells[at].style, out);
    SetForeground(cells[at].attr & 0x0F, out);
    SetBackground(cells[at].attr >> 4, out);
    out.append(Glyphs().bytes[cells[at].ch], Glyphs().length[cells[at].ch]);
    prev_[at] = cells[at];
    ++col_;
}

void ScreenRenderer::Present(const ScreenCell* cells, int cols, int rows) {
    for (int r = 0; r < rows; ++r) {
        const ScreenCell* line = cells + r * cols;
        ScreenCell* shown = frame_ + r * cols;
        for (int c = 0; c < cols; ++c) {
            const ScreenCell& cell = line[c];
            shown[c] = cell;
            if (cell.glyph == 0) continue;
            const bool whole = !GlyphContinues(cell.glyph) && Drawable(cell.glyph) &&
                               (!GlyphIsWide(cell.glyph) || (c + 1 < cols && GlyphContinues(line[c + 1].glyph)));
            if (!whole) {
                shown[c] = ScreenCell{' ', cell.attr, cell.style};
                continue;
            }
            if (GlyphIsWide(cell.glyph)) {
                ++c;
                shown[c] = line[c];
            }
        }
    }
}

void ScreenRenderer::Render(const ScreenCell* screen, int cols, int rows, const CursorState& cursor, std::string& out) {
    Present(screen, cols, rows);
    const ScreenCell* const cells = frame_;
    const bool full = !valid_ || cols != cols_ || rows != rows_;
    const bool cursorOnScreen =
        cursor.visible && cursor.row >= 0 && cursor.row < rows && cursor.col >= 0 && cursor.col < cols;
    bool anyCell = full;
    for (int r = 0; r < rows && !anyCell; ++r) {
        if (!rowKnown_[r]) {
            anyCell = true;
            break;
        }
        for (int c = 0, at = r * cols; c < cols && !anyCell; ++c, ++at) anyCell = !Shows(prev_[at], cells[at]);
    }
    if (!anyCell && cursorOnScreen) {
        const int at = cursor.row * cols + cursor.col;
        anyCell = !ShowsExactly(prev_[at], cells[at]);
    }
    bool cursorSame = cursorKnown_ && cursor.visible == cursorShown_ &&
                      (!cursor.visible || (cursor.row == row_ && cursor.col == col_ && cursor.shape == shape_));
    if (!anyCell && cursorSame) return;

    if (sync_) out += "\x1b[?2026h";
    if (anyCell && (cursorShown_ || !cursorKnown_)) {
        out += "\x1b[?25l";
        cursorShown_ = false;
        cursorKnown_ = true;
    }
    if (full) {
        Clear(cells, cols, rows, out);
    } else if (anyCell && scroll_ != ScrollMethod::None) {
        const RowScroll s = FindRowScroll(prev_, rowKnown_, cells, cols, rows);
        if (s.Any()) ScrollRows(s, cols, out);
    }
    if (anyCell) {
        // Starting with a row whose first change has the colours the
        // terminal has now saves a change of colours there and back.
        const int first = full ? 0 : FirstRowInCurrentColours(cells, cols, rows);
        for (int i = 0; i < rows; ++i) {
            const int r = (first + i) % rows;
            DrawRow(cells + r * cols, r, cols, out);
        }
        if (cursorOnScreen) MendCursorCell(cells, cols, cursor, out);
    }
    valid_ = true;
    cols_ = cols;
    rows_ = rows;
    if (cursor.visible) {
        MoveTo(cursor.row, cursor.col, cols, out);
        if (cursor.shape != shape_) {
            out += "\x1b[";
            AppendNum(out, cursor.shape);
            out += " q";
            shape_ = cursor.shape;
        }
        if (!cursorShown_ || !cursorKnown_) out += "\x1b[?25h";
    } else if (cursorShown_ || !cursorKnown_) {
        out += "\x1b[?25l";
    }
    cursorShown_ = cursor.visible;
    cursorKnown_ = true;
    if (sync_) out += "\x1b[?2026l";
}

}  // namespace morlanta
