#include "platform/terminal/screen_renderer.h"

#include <cstdlib>
#include <cstring>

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

void ScreenRenderer::Forget() {
    valid_ = false;
    attr_ = -1;
    row_ = col_ = -1;
    cursorKnown_ = false;
    shape_ = -1;
}

void ScreenRenderer::MoveTo(int row, int col, std::string& out) {
    if (row == row_ && col == col_) return;
    out += "\x1b[";
    if (row == row_ && col > col_ && col_ >= 0) {
        // Forward on the same row is shorter than an absolute position.
        if (col - col_ > 1) AppendNum(out, col - col_);
        out += 'C';
    } else {
        AppendNum(out, row + 1);
        out += ';';
        AppendNum(out, col + 1);
        out += 'H';
    }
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

void ScreenRenderer::SetAttr(uint8_t attr, std::string& out) {
    if (attr_ == attr) return;
    bool known = attr_ >= 0;
    if (!known || ((attr_ ^ attr) & 0x0F)) AppendColor(false, attr & 0x0F, out);
    if (!known || ((attr_ ^ attr) & 0xF0)) AppendColor(true, attr >> 4, out);
    attr_ = attr;
}

void ScreenRenderer::FillShortGap(const ScreenCell* line, int row, int col, std::string& out) {
    // Rewriting a few unchanged cells of the current colour is shorter than
    // moving over them.
    constexpr int kMaxGap = 3;
    if (row != row_ || col_ < 0 || col <= col_ || col - col_ > kMaxGap) return;
    for (int c = col_; c < col; ++c)
        if (line[c].attr != attr_ || Glyphs().length[line[c].ch] != 1) return;
    for (int c = col_; c < col; ++c) out += static_cast<char>(Glyphs().bytes[line[c].ch][0]);
    col_ = col;
}

int ScreenRenderer::BlankTailStart(const ScreenCell* line, const ScreenCell* before, int cols, bool full) const {
    // An erase (with its move and colour) pays off from this many changed blanks.
    constexpr int kMinChangedBlanks = 4;
    if (cols == 0 || line[cols - 1].ch != ' ' || (terminalCols_ != 0 && terminalCols_ != cols)) return cols;
    const uint8_t attr = line[cols - 1].attr;
    int start = cols;
    int changed = 0;
    while (start > 0 && line[start - 1].ch == ' ' && line[start - 1].attr == attr) {
        --start;
        if (full || before[start].ch != ' ' || before[start].attr != attr) ++changed;
    }
    return changed >= kMinChangedBlanks ? start : cols;
}

void ScreenRenderer::Render(const ScreenCell* cells, int cols, int rows, const CursorState& cursor, std::string& out) {
    const GlyphTable& glyphs = Glyphs();
    bool full = !valid_ || cols != cols_ || rows != rows_;
    bool anyCell = full;
    if (!full) {
        for (int i = 0, n = cols * rows; i < n && !anyCell; ++i)
            anyCell = cells[i].ch != prev_[i].ch || cells[i].attr != prev_[i].attr;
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
        out += "\x1b[0m\x1b[2J";
        attr_ = -1;
        row_ = col_ = -1;
    }
    if (anyCell) {
        for (int r = 0; r < rows; ++r) {
            const ScreenCell* line = cells + r * cols;
            ScreenCell* before = prev_ + r * cols;
            // Blanks that end the row go as one erase to the end of the line,
            // which fills them in the current background colour.
            const int tail = BlankTailStart(line, before, cols, full);
            for (int c = 0; c < tail; ++c) {
                if (!full && line[c].ch == before[c].ch && line[c].attr == before[c].attr) continue;
                FillShortGap(line, r, c, out);
                MoveTo(r, c, out);
                SetAttr(line[c].attr, out);
                out.append(glyphs.bytes[line[c].ch], glyphs.length[line[c].ch]);
                before[c] = line[c];
                // After the last column the terminal holds a pending wrap: its
                // position is unknown until the next move.
                if (++col_ >= cols) row_ = col_ = -1;
            }
            if (tail < cols) {
                MoveTo(r, tail, out);
                SetAttr(line[tail].attr, out);
                out += "\x1b[K";
                for (int c = tail; c < cols; ++c) before[c] = line[c];
            }
        }
    }
    valid_ = true;
    cols_ = cols;
    rows_ = rows;
    if (cursor.visible) {
        MoveTo(cursor.row, cursor.col, out);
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
