// Cell writes into screen memory. Writes that fall outside the screen are
// dropped, so a caller's arithmetic can never write past the screen memory.
#include "ui/cell_output.h"

#include "ui/open_windows.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The cell writers below go through this one gate and take a null result as a write to drop. The
// column is tested on its own because the index is linear: on 80 columns, column 80 of row 0 would
// otherwise land in column 0 of row 1.
ScreenCell* CellAt(Viewer& v, int col, int row) {
    Console& c = v.console;
    if (!TakeWindowCell(v, col, row)) return nullptr;
    if (col < 0 || row < 0 || col >= c.ScreenCols() || row >= c.ScreenRows()) return nullptr;
    return c.Cells() + row * c.ScreenCols() + col;
}

// The index handed to f counts from the start of the run even when cells are dropped, so a text
// whose first two cells are refused goes on with text[2] in its proper column. A count of zero or
// less does nothing.
template <typename F>
void ForCells(Viewer& v, int col, int row, int n, F f) {
    for (int i = 0; i < n; ++i) {
        if (ScreenCell* cell = CellAt(v, col + i, row)) f(*cell, i);
    }
}

// Writes exactly `digits` digits, highest first, and drops any above them: 0x3F in 2 digits takes
// a shift of 4 for the 3, then 0 for the F.
void PutHexDigits(Viewer& v, int col, int row, uint64_t value, int digits) {
    for (int i = 0; i < digits; ++i) {
        PutCell(v, col + i, row, static_cast<uint8_t>(kHexDigits[(value >> (4 * (digits - 1 - i))) & 0xF]));
    }
}

}  // namespace

void PutCell(Viewer& v, int col, int row, uint8_t ch) {
    if (ScreenCell* cell = CellAt(v, col, row)) *cell = ScreenCell{ch, v.out.currentAttr};
}

void PutRun(Viewer& v, int col, int row, uint8_t ch, int n) {
    uint8_t attr = v.out.currentAttr;
    ForCells(v, col, row, n, [&](ScreenCell& cell, int) { cell = ScreenCell{ch, attr}; });
}

void PutChars(Viewer& v, int col, int row, const char* text, int n) {
    uint8_t attr = v.out.currentAttr;
    ForCells(v, col, row, n, [&](ScreenCell& cell, int i) { cell = ScreenCell{static_cast<uint8_t>(text[i]), attr}; });
}

void PutText(Viewer& v, int col, int row, const char* text) { PutChars(v, col, row, text, TextLength(text)); }

void SetBackground(Viewer& v, int col, int row, int n, uint8_t colour) {
    ForCells(v, col, row, n, [&](ScreenCell& cell, int) {
        cell.attr = static_cast<uint8_t>((cell.attr & 0x0F) | ((colour & 0x0F) << 4));
    });
}

void SetForeground(Viewer& v, int col, int row, int n, uint8_t colour) {
    ForCells(v, col, row, n,
             [&](ScreenCell& cell, int) { cell.attr = static_cast<uint8_t>((cell.attr & 0xF0) | (colour & 0x0F)); });
}

void SetAttribute(Viewer& v, int col, int row, int n, uint8_t attr) {
    ForCells(v, col, row, n, [&](ScreenCell& cell, int) { cell.attr = attr; });
}

// Darkens a cell under a shadow: the background becomes 0 and a bright foreground its dim form, so
// 0x1F gives 0x07. Foreground 0 turns to 8, as it would vanish on the black background, and 14
// goes to 7 rather than 6.
uint8_t ShadowOf(uint8_t attr) {
    uint8_t fg = attr & 0x0F;
    if (fg == 0) return 0x08;
    if (fg == 14) return 0x07;
    if ((fg >= 9 && fg <= 13) || fg == 15) return static_cast<uint8_t>(fg - 8);
    return fg;
}

void ShadowCells(Viewer& v, int col, int row, int n) {
    ForCells(v, col, row, n, [&](ScreenCell& cell, int) { cell.attr = ShadowOf(cell.attr); });
}

void PutHex8(Viewer& v, int col, int row, uint8_t value) { PutHexDigits(v, col, row, value, 2); }
void PutHex16(Viewer& v, int col, int row, uint16_t value) { PutHexDigits(v, col, row, value, 4); }

// Stops at 16 digits, since a shift by 64 bits is undefined. 0x12345 with minDigits 4 gives 5.
int HexDigitsOf(uint64_t value, int minDigits) {
    int n = 1;
    while (n < 16 && (value >> (4 * n)) != 0) ++n;
    return n > minDigits ? n : minDigits;
}

int PutHexWide(Viewer& v, int col, int row, uint64_t value, int minDigits) {
    const int digits = HexDigitsOf(value, minDigits);
    PutHexDigits(v, col, row, value, digits);
    return digits;
}

// The buffer stays the caller's and has to outlive the OutChar calls that fill it. Output past the
// capacity, or with a null dest, is dropped, and no end byte is added.
void SetOutBuffer(Viewer& v, char* dest, int capacity) {
    v.out.buffer.dest = dest;
    v.out.buffer.capacity = capacity;
    v.out.buffer.written = 0;
}

void OutChar(Viewer& v, char c) {
    OutBuffer& b = v.out.buffer;
    if (b.dest == nullptr || b.written >= b.capacity) return;
    b.dest[b.written++] = c;
}

void OutDecimal8(Viewer& v, uint8_t value) {
    if (value >= 100) OutChar(v, static_cast<char>('0' + value / 100));
    // The test is on the whole value, not the digit, so 205 keeps its middle zero.
    if (value >= 10) OutChar(v, static_cast<char>('0' + value / 10 % 10));
    OutChar(v, static_cast<char>('0' + value % 10));
}

int TextLength(const char* text) {
    int n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// In code page 866 the small Cyrillic letters lie in two blocks at different distances from their
// capitals: 0xA0 goes to 0x80, but 0xE0 to 0x90.
uint8_t UpperCp866Char(uint8_t c) {
    if (c >= 0x61 && c <= 0x7A) return static_cast<uint8_t>(c - 0x20);
    if (c >= 0xA0 && c <= 0xAF) return static_cast<uint8_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xEF) return static_cast<uint8_t>(c - 0x50);
    if (c == 0xF1) return 0xF0;
    return c;
}

void UpperCp866(char* text) {
    for (; *text != 0; ++text) *text = static_cast<char>(UpperCp866Char(static_cast<uint8_t>(*text)));
}

namespace {

// The value of text, up to maxDigits decimal digits and at most `largest`.
bool ParseDecimalDigits(const char* text, int maxDigits, uint64_t largest, uint64_t& value) {
    int n = TextLength(text);
    if (n < 1 || n > maxDigits) return false;
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        const uint64_t d = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so v cannot overflow. With the limit 4294967295, the text
        // 4294967296 arrives at its last digit with v 429496729 and d 6; (4294967295 - 6) / 10 is
        // 429496728, so it is refused.
        if (v > (largest - d) / 10) return false;
        v = v * 10 + d;
    }
    value = v;
    return true;
}

// The value of text, up to maxDigits hexadecimal digits.
bool ParseHexDigits(const char* text, int maxDigits, uint64_t& value) {
    int n = TextLength(text);
    // The length limit alone prevents overflow: 16 digits of 4 bits fill the 64 exactly. Leading
    // zeros count towards it.
    if (n < 1 || n > maxDigits) return false;
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) {
        char c = text[i];
        uint64_t d;
        if (c >= '0' && c <= '9') d = static_cast<uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<uint64_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<uint64_t>(c - 'A' + 10);
        else return false;
        v = (v << 4) | d;
    }
    value = v;
    return true;
}

}  // namespace

bool ParseHex(const char* text, uint32_t& value) {
    uint64_t v = 0;
    if (!ParseHexDigits(text, 8, v)) return false;
    value = static_cast<uint32_t>(v);
    return true;
}

bool ParseHexOffset(const char* text, uint64_t& value) { return ParseHexDigits(text, 16, value); }

bool ParseDecimal(const char* text, uint32_t& value) {
    uint64_t v = 0;
    if (!ParseDecimalDigits(text, 10, 0xFFFFFFFFull, v)) return false;
    value = static_cast<uint32_t>(v);
    return true;
}

bool ParseDecimalOffset(const char* text, uint64_t& value) {
    return ParseDecimalDigits(text, 19, 0x7FFFFFFFFFFFFFFFull, value);
}

int FormatGroupedToFit(uint64_t value, int cells, char (&out)[kGroupedChars]) {
    int len = FormatGrouped(value, out);
    if (len <= cells) return len;
    int digits = 0;
    // The commas are squeezed out in place, which works because the write position never passes
    // the read position.
    for (int i = 0; i < len; ++i)
        if (out[i] != ',') out[digits++] = out[i];
    out[digits] = 0;
    if (digits <= cells) return digits;
    len = FormatGrouped(value >> 40, out);
    for (char c : {' ', 'T', 'i', 'B'}) out[len++] = c;
    out[len] = 0;
    return len;
}

int FormatGrouped(uint64_t value, char (&out)[kGroupedChars]) {
    // Twenty digits hold the largest 64-bit value. They are stored lowest first, and the do loop
    // gives 0 its one digit.
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    int len = 0;
    for (int i = n - 1; i >= 0; --i) {
        out[len++] = digits[i];
        // i is the number of digits still to come, so 1234567 gets its commas at i 6 and 3:
        // 1,234,567.
        if (i > 0 && i % 3 == 0) out[len++] = ',';
    }
    out[len] = 0;
    return len;
}

}  // namespace morlanta
