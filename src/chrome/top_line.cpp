// The top information line of the text and hex views, the clock and the
// date, and the mouse areas of the information line.
#include "chrome/top_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "chrome/bookmark_lines.h"
#include "chrome/calc_lines.h"
#include "chrome/line_fields.h"
#include "chrome/pointer.h"
#include "files/charsets.h"
#include "files/file_window.h"
#include "files/line_marks.h"
#include "platform/cp866.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kCutMark = '~';
constexpr uint8_t kFieldBar = 0xB3;  // "│" between two fields
constexpr uint8_t kArrivingMark = '+';  // after the size: more of the stream is coming

// The line of 80 columns and more holds every field in 80 cells, the bars
// in columns 4, 19, 38, 44, 55 and 74; a narrower one keeps what fits.
constexpr int kInfoLineCells = 80;
constexpr int kSizeCells = 17;  // up to the bar after the field
constexpr int kTabSizeEnd = 10;  // the last cell of the right-aligned tab size, in the field
constexpr uint32_t kBytesSuffixBelow = 1000000000u;

constexpr int kHexSizeCells = 20;  // a blank stays before the character set

void Put(Viewer& v, int col, const char* text, uint8_t attr) {
    v.out.currentAttr = attr;
    PutText(v, col, 0, text);
}

// Writes n in decimal, without separators; returns the cells used.
int PutDecimal(Viewer& v, int col, unsigned n, uint8_t attr) {
    char digits[12];
    int len = 0;
    do {
        digits[len++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    char text[12];
    for (int i = 0; i < len; ++i) text[i] = digits[len - 1 - i];
    text[len] = 0;
    Put(v, col, text, attr);
    return len;
}

// The size in the grouped format, followed by " bytes" when withBytes and
// the two fit the cells of the field. A size whose grouped form does not fit
// is written without separators, and one still too long in whole TiB. While
// a stream is still arriving its size so far is followed by the mark.
void PutSize(Viewer& v, int col, int cells, bool withBytes) {
    constexpr char kBytes[] = " bytes";
    constexpr int kBytesCells = sizeof kBytes - 1;
    const bool arriving = v.file.arriving;
    if (arriving) --cells;
    char text[kGroupedChars];
    const int len = FormatGroupedToFit(v.file.fileSize, cells, text);
    Put(v, col, text, v.attrs.TopNumberAttr);
    int end = col + len;
    if (withBytes && FormatGrouped(v.file.fileSize, text) + kBytesCells <= cells) {
        Put(v, end, kBytes, v.attrs.TopAttr);
        end += kBytesCells;
    }
    if (arriving) {
        v.out.currentAttr = v.attrs.TopMarkAttr;
        PutCell(v, end, 0, kArrivingMark);
    }
}

// While a filter is on, the size field tells it: "&" (or "!" for the lines
// without the pattern), the pattern as far as it fits (a cut one marked), and
// how many lines it has shown so far ("+": the file is not yet counted whole).
void PutFilterField(Viewer& v, int col, int cells) {
    const FilterState& f = v.filter;
    char count[24];
    const FilterTally& t = f.tally;
    const bool whole = t.from == 0 && t.to >= v.file.fileSize;
    const int countLen = std::snprintf(count, sizeof count, " %llu%s", static_cast<unsigned long long>(t.lines),
                                       whole ? "" : "+");
    v.out.currentAttr = v.attrs.TopMarkAttr;
    PutCell(v, col, 0, f.inverted ? '!' : '&');
    const int room = std::max(cells - 1 - countLen, 1);
    const int length = static_cast<int>(strnlen(reinterpret_cast<const char*>(f.text), sizeof f.text));
    v.out.currentAttr = v.attrs.TopAttr;
    PutChars(v, col + 1, 0, reinterpret_cast<const char*>(f.text), std::min(length, room));
    if (length > room) {
        v.out.currentAttr = v.attrs.TopMarkAttr;
        PutCell(v, col + room, 0, kCutMark);
    }
    Put(v, col + 1 + std::min(length, room), count, v.attrs.TopNumberAttr);
}

void PutIndicator(Viewer& v, int col, int slot) {
    char text[5] = {'[', static_cast<char>('0' + slot / 10), static_cast<char>('0' + slot % 10), ']', 0};
    Put(v, col, text, v.attrs.TopMarkAttr);
}

void PutBookmarkIndicator(Viewer& v, int col) {
    int slot = v.bookmarks.SlotHolding(v.view.topPos);
    if (slot >= 1 && slot <= 10) PutIndicator(v, col, slot);
}

void PutFileName(Viewer& v, int col) {
    char name[kNameCells + 1];
    bool cut = false;
    int len = ShownFileName(v, name, &cut);
    Put(v, col, name, v.attrs.TopAttr);
    if (cut) {
        v.out.currentAttr = v.attrs.TopMarkAttr;
        PutCell(v, col + len, 0, kCutMark);
    }
}

// The tab field from column col: "TabSize", the size and "+ / -", or the
// notice of tabulation off.
void PutTabField(Viewer& v, int col) {
    if (!IsOn(v.settings.tabulation)) {
        Put(v, col, "* Tabulation OFF *", v.attrs.TopAttr);
        return;
    }
    Put(v, col + 1, "TabSize ", v.attrs.TopAttr);
    unsigned size = v.settings.tabSize;
    int digits = size >= 100 ? 3 : size >= 10 ? 2 : 1;
    PutDecimal(v, col + kTabSizeEnd + 1 - digits, size, v.attrs.TopNumberAttr);
    Put(v, col + kTabSizeEnd + 1, " + / - ", v.attrs.TopAttr);
}

// Follow mode's mark, in the tab field's place (and cells).
void PutFollowMark(Viewer& v, int col) { Put(v, col, "  * Following *   ", v.attrs.TopMarkAttr); }

// The percentage right-aligned with its sign in the last of the field's five
// cells (from col); the cells left of a short number are written blank, so
// that no digit of a longer one stays.
void PutPercent(Viewer& v, int col) {
    unsigned p = CurrentPercent(v);
    char text[5] = {' ', ' ', ' ', '%', 0};
    int i = 2;
    do {
        text[i--] = static_cast<char>('0' + p % 10);
        p /= 10;
    } while (p != 0 && i >= 0);
    Put(v, col + 1, text, v.attrs.TopAttr);
}

void FillTopRow(Viewer& v) {
    v.out.currentAttr = v.attrs.TopAttr;
    PutRun(v, 0, 0, kBlank, v.console.ScreenCols());
}

bool HexAtEnd(const Viewer& v) {
    const HexState& h = v.hex;
    return h.hexEndByte || h.hexEndQuad || h.hexEndLine || h.hexEndPage;
}

// A BCD pair as its two digits.
void PutBcd(Viewer& v, int col, uint8_t value) {
    v.out.currentAttr = v.attrs.TopNumberAttr;
    PutHex8(v, col, 0, value);
}

void PutSeparator(Viewer& v, int col, uint8_t ch) {
    v.out.currentAttr = v.attrs.TopAttr;
    PutCell(v, col, 0, ch);
}

std::string_view BaseNameOf(const Viewer& v) {
    std::string_view name = v.startup.fileName;
    if (name.empty()) name = v.startup.baseName;
    if (name == "-") return "stdin";  // text piped in has no name of its own
    size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return name;
}

}  // namespace

void DrawTopLine(Viewer& v) {
    if (v.view.fullScreen) return;
    uint16_t keys = v.console.ExtShiftFlags();
    if (keys & (kLeftShiftBit | kRightShiftBit)) {
        if (CalcSumIsZero(v)) DrawDecSumLine(v);
    } else if (keys & kLeftAltBit) {
        if (keys & kRightAltBit) DrawPageStartLine(v);
        else DrawToggleBookmarkLine(v);
    } else if (keys & kLeftCtrlBit) {
        if (!(keys & kRightCtrlBit)) DrawGoToBookmarkLine(v);
    } else {
        DrawInfoLine(v);
    }
}

void DrawHexTopLine(Viewer& v) {
    uint16_t keys = v.console.ExtShiftFlags();
    if (keys & (kLeftShiftBit | kRightShiftBit)) {
        FillTopRow(v);
    } else if (keys & kLeftAltBit) {
        if (!(keys & kRightAltBit)) DrawToggleBookmarkLine(v);
    } else if (keys & kLeftCtrlBit) {
        if (!(keys & kRightCtrlBit)) DrawGoToBookmarkLine(v);
    } else {
        DrawHexInfoLine(v);
    }
}

namespace {

// The fields of the information line, in the order they stand. Each draws
// itself from its first cell; its first and last cells are blank where the
// line of 80 columns has them blank, so that the line of 80 columns is the
// fields one after the other with a bar between two.
struct TopFieldEntry {
    TopField field;
    uint8_t importance;  // 0 is kept first on a narrow line
    int cells;
    void (*draw)(Viewer& v, int col);
};

constexpr TopFieldEntry kInfoFields[] = {
    {TopField::Bookmark, 6, 4, [](Viewer& v, int col) { PutBookmarkIndicator(v, col); }},
    {TopField::Name, 0, 14, [](Viewer& v, int col) { PutFileName(v, col + 1); }},
    {TopField::Size, 3, 18,
     [](Viewer& v, int col) {
         if (v.filter.on) PutFilterField(v, col, kSizeCells + 1);
         else PutSize(v, col + 1, kSizeCells, v.file.fileSize < kBytesSuffixBelow);
     }},
    {TopField::Charset, 2, 5,
     [](Viewer& v, int col) { Put(v, col + 1, CharsetShortName(v.settings.charset), v.attrs.TopAttr); }},
    {TopField::Column, 4, 10,
     [](Viewer& v, int col) {
         Put(v, col + 1, "Col ", v.attrs.TopAttr);
         PutDecimal(v, col + 5, v.view.columnOffset, v.attrs.TopNumberAttr);
     }},
    {TopField::Tabs, 5, 18, [](Viewer& v, int col) { PutTabField(v, col); }},
    // Shown instead of the tab field while following, and kept before most.
    {TopField::Follow, 1, 18, PutFollowMark},
    {TopField::Percent, 1, kPercentCells, [](Viewer& v, int col) { PutPercent(v, col); }},
};

// The cells a field takes now: in follow mode the mark takes the tab
// field's place, and out of it the mark takes none.
int ShownCells(const Viewer& v, const TopFieldEntry& entry) {
    if (entry.field == TopField::Tabs && v.follow.following) return 0;
    if (entry.field == TopField::Follow && !v.follow.following) return 0;
    return entry.cells;
}

// The hex view's line: the same fields without bars, each led by its blanks.
constexpr TopFieldEntry kHexFields[] = {
    {TopField::Name, 0, 17, [](Viewer& v, int col) { PutFileName(v, col + 2); }},
    {TopField::Size, 3, 21, [](Viewer& v, int col) { PutSize(v, col + 1, kHexSizeCells, true); }},
    {TopField::Charset, 2, 5,
     [](Viewer& v, int col) { Put(v, col + 1, CharsetShortName(v.settings.charset), v.attrs.TopAttr); }},
    {TopField::Percent, 1, kPercentCells, [](Viewer& v, int col) { PutPercent(v, col); }},
};

// The width the fields share: the screen's, up to the 80 cells of the line.
int FieldsWidth(const Viewer& v) { return std::min(v.console.ScreenCols(), kInfoLineCells); }

template <size_t N>
LineLayout LayOut(const Viewer& v, const TopFieldEntry (&entries)[N], int gap) {
    LineField fields[N];
    for (size_t i = 0; i < N; ++i)
        fields[i] = LineField{static_cast<uint8_t>(entries[i].field), entries[i].importance, ShownCells(v, entries[i])};
    return LayOutFields(fields, static_cast<int>(N), FieldsWidth(v), gap);
}

template <size_t N>
void DrawFields(Viewer& v, const TopFieldEntry (&entries)[N], const LineLayout& layout) {
    for (int i = 0; i < layout.count; ++i) {
        const PlacedField& p = layout.placed[i];
        for (const TopFieldEntry& entry : entries)
            if (static_cast<uint8_t>(entry.field) == p.id) entry.draw(v, p.col);
    }
}

// The bars between the fields of the text view's line: after each field,
// and before the last one, which ends the line.
void DrawFieldBars(Viewer& v, const LineLayout& layout) {
    for (int i = 0; i + 1 < layout.count; ++i) {
        const PlacedField& p = layout.placed[i];
        const PlacedField& next = layout.placed[i + 1];
        PutSeparator(v, i + 2 == layout.count ? next.col - 1 : p.col + p.cells, kFieldBar);
    }
}

// The first cell of the percentage, which ends the line in the text and hex views.
int PercentColumn(const Viewer& v) { return FieldsWidth(v) - kPercentCells; }

}  // namespace

LineLayout InfoLineLayout(const Viewer& v) { return LayOut(v, kInfoFields, 1); }

int InfoLineColumnOf80(const Viewer& v, int col) {
    if (v.console.ScreenCols() >= kInfoLineCells) return col;
    const LineLayout narrow = InfoLineLayout(v);
    const PlacedField* p = FieldAt(narrow, col);
    if (p == nullptr) return -1;
    // The line of 80 columns as it stands out of follow mode, where the
    // mark's cells are the tab field's.
    const uint8_t id = p->id == static_cast<uint8_t>(TopField::Follow) ? static_cast<uint8_t>(TopField::Tabs) : p->id;
    int at = 0;
    for (const TopFieldEntry& entry : kInfoFields) {
        if (entry.field == TopField::Follow) continue;
        if (static_cast<uint8_t>(entry.field) == id) return at + col - p->col;
        at += entry.cells + 1;
    }
    return -1;
}

void DrawTopProgress(Viewer& v, const char* text, FilePos readPos) {
    if (v.view.fullScreen) return;
    const int percentCol = PercentColumn(v);
    // The text stands from column 23 where it fits before the percentage,
    // else as far left as it needs; its trailing blanks may go.
    int length = TextLength(text);
    int col = 23;
    if (col + length > percentCol) {
        while (length > 0 && text[length - 1] == ' ') --length;
        col = std::max(0, std::min(col, percentCol - 1 - length));
        length = std::min(length, percentCol - 1 - col);
    }
    v.out.currentAttr = v.attrs.TopAttr;
    PutChars(v, col, 0, text, std::max(length, 0));
    const FilePos size = v.file.fileSize;
    const uint64_t percent = size == 0 ? 100 : std::min<uint64_t>(PercentOf(readPos, size), 100);
    PutRun(v, percentCol, 0, ' ', kPercentCells);
    char digits[4];
    int n = 0;
    if (percent >= 100) digits[n++] = static_cast<char>('0' + percent / 100);
    if (percent >= 10) digits[n++] = static_cast<char>('0' + percent / 10 % 10);
    digits[n++] = static_cast<char>('0' + percent % 10);
    digits[n] = 0;
    const int sign = percentCol + kPercentCells - 1;
    v.out.currentAttr = v.attrs.TopMarkAttr;
    PutText(v, sign - n, 0, digits);
    PutCell(v, sign, 0, '%');
}

namespace {

bool LineCountGoesOn(void* context, FilePos readTo) {
    Viewer& v = *static_cast<Viewer*>(context);
    if (readTo > kLeastLineMarkStep) DrawTopProgress(v, "Counting lines...                 ", readTo);
    if (!v.console.KeyWaiting()) return true;
    return CharCode(v.console.ReadKey()) != kEscChar;
}

// Past the percentage, where the screen is wide enough: a bar in column 80
// and "Line" with the number of the line that holds the top byte ("?" when
// its count was stopped). It is counted before the line is drawn, since the
// count may show its progress there.
constexpr int kLineNumberBar = 80;
constexpr char kLineLabel[] = " Line ";
constexpr int kLineNumberCol = kLineNumberBar + static_cast<int>(sizeof kLineLabel);

struct TopLineNumber {
    bool shown = false;
    char text[kGroupedChars] = "?";
    int length = 1;
};

TopLineNumber CountTopLineNumber(Viewer& v) {
    TopLineNumber n;
    if (!IsOn(v.settings.optTopLineNumber) || v.console.ScreenCols() <= kLineNumberCol) return n;
    uint64_t line = 0;
    const LineWalk w = LineNumberAt(v.lineMarks, v.file, v.system, v.view.topPos, line, LineCountCheck(v));
    if (w == LineWalk::ReadFailed) ViewedFileReadFailed(v.file);
    if (w == LineWalk::Found) n.length = FormatGrouped(line, n.text);
    n.shown = kLineNumberCol + n.length <= v.console.ScreenCols();
    return n;
}

void PutTopLineNumber(Viewer& v, const TopLineNumber& n) {
    if (!n.shown) return;
    v.out.currentAttr = v.attrs.TopAttr;
    PutCell(v, kLineNumberBar, 0, kFieldBar);
    Put(v, kLineNumberBar + 1, kLineLabel, v.attrs.TopAttr);
    Put(v, kLineNumberCol, n.text, v.attrs.TopNumberAttr);
}

}  // namespace

LineWalkCheck LineCountCheck(Viewer& v) { return {LineCountGoesOn, &v}; }

void DrawInfoLine(Viewer& v) {
    // In full-screen mode row 0 belongs to the text.
    if (v.view.fullScreen) return;
    const TopLineNumber lineNumber = CountTopLineNumber(v);
    HidePointer(v);
    ClearTopLine(v);
    const LineLayout layout = InfoLineLayout(v);
    DrawFieldBars(v, layout);
    DrawFields(v, kInfoFields, layout);
    PutTopLineNumber(v, lineNumber);
    ShowPointer(v);
    v.console.HideCursor();
}

void DrawSampleInfoLine(Viewer& v) {
    if (v.view.fullScreen) return;
    DrawInfoLine(v);
    const LineLayout layout = InfoLineLayout(v);
    if (const PlacedField* p = PlaceOf(layout, static_cast<uint8_t>(TopField::Bookmark))) PutIndicator(v, p->col, 8);
}

void DrawHexInfoLine(Viewer& v) {
    HidePointer(v);
    FillTopRow(v);
    DrawFields(v, kHexFields, LayOut(v, kHexFields, 0));
    ShowPointer(v);
    v.console.HideCursor();
}

void DrawPercent(Viewer& v) {
    HidePointer(v);
    PutPercent(v, PercentColumn(v));
    ShowPointer(v);
}

void DrawClock(Viewer& v) {
    RtcTime t;
    if (!v.console.ReadRtcTime(t)) return;
    PutBcd(v, 71, t.hour);
    PutSeparator(v, 73, ':');
    PutBcd(v, 74, t.minute);
    PutSeparator(v, 76, ':');
    PutBcd(v, 77, t.second);
}

void DrawDate(Viewer& v) {
    RtcDate d;
    if (!v.console.ReadRtcDate(d)) return;
    PutBcd(v, 69, d.day);
    PutSeparator(v, 71, '/');
    PutBcd(v, 72, d.month);
    PutSeparator(v, 74, '/');
    PutBcd(v, 75, d.century);
    PutBcd(v, 77, d.year);
}

void ClearTopLine(Viewer& v) {
    if (v.view.fullScreen) return;
    FillTopRow(v);
}

uint8_t CurrentPercent(const Viewer& v) {
    const FilePos size = v.file.fileSize;
    if (size == 0 || v.file.atEndOfFile) return 100;
    if (v.view.hexMode && HexAtEnd(v)) return 100;
    const FilePos top = v.view.topPos;
    if (top >= size) return 100;
    return static_cast<uint8_t>(PercentOf(top, size));
}

int ShownFileName(const Viewer& v, char (&out)[kNameCells + 1], bool* cut) {
    std::string_view name = BaseNameOf(v);
    size_t pos = 0;
    int len = 0;
    bool longer = false;
    char32_t cp = 0;
    while (pos < name.size()) {
        DecodeUtf8(name, pos, cp);
        if (len == kNameCells) {
            longer = true;
            break;
        }
        uint8_t b = '?';
        if (!UnicodeToCp866(cp, b)) b = '?';
        out[len++] = static_cast<char>(b);
    }
    if (longer) --len;  // the last cell holds the cut mark
    out[len] = 0;
    if (cut) *cut = longer;
    return len;
}

}  // namespace morlanta
