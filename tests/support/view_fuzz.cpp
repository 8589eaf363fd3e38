/*
 * Turns arbitrary bytes into a repeatable viewing session and checks the page as it goes.
 * RunViewFuzzCase takes options, screen size and commands from the header bytes and opens the rest
 * as the viewed file in a ViewerHarness. After the first redraw and after each command,
 * CheckViewPage compares the page buffers with the console cells and with the file's bytes. The
 * first broken rule ends the run and its reason goes back through why.
 */
#include "support/view_fuzz.h"

#include <cstdio>

#include "files/charsets.h"
#include "files/utf8_cells.h"
#include "platform/cell_glyph.h"
#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {

namespace {

using Step = void (*)(Viewer&);

void Down(Viewer& v) { LineDown(v); }
void Up(Viewer& v) { LineUp(v); }
void PgDn(Viewer& v) { PageDown(v); }
void PgUp(Viewer& v) { PageUp(v); }
// The percentage is derived from the current position, so the same input repeats the same jump:
// topPos 47 gives 47 % 21 = 5, hence 25 percent. The result is a multiple of 5 from 0 to 100.
void Percent(Viewer& v) {
    PercentPosition(v, static_cast<uint8_t>(5 * (v.view.topPos % 21)));
    NoteSecondLine(v);
    PercentFollowUp(v);
    Redraw(v);
}

// Down stands here three times and Up twice, so single-line scrolling is drawn more often. Saved
// inputs pick commands by index, so a changed order or length changes what they replay.
constexpr Step kSteps[] = {Down,        Up,          PgDn,       PgUp,       TenPagesDown, TenPagesUp,
                           StartOfFile, EndOfFile,   ColumnLeft, ColumnRight, Left40,      Right40,
                           StartOfLine, EndOfLine,   MarginPlus, MarginMinus, TabSizePlus, TabSizeMinus,
                           BackToLast,  Redraw,      Percent,    Down,        Down,        Up};
constexpr size_t kStepCount = sizeof kSteps / sizeof kSteps[0];

// Returns false so that a check can fill in the reason and fail in one return statement.
bool Fail(std::string& why, const char* what, long a = 0, long b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%s (%ld, %ld)", what, a, b);
    why = text;
    return false;
}

}  // namespace

bool CheckViewPage(ViewerHarness& h, const std::string& file, std::string& why) {
    Viewer& v = h.v();
    const ViewState& view = v.view;
    if (view.topPos > v.file.fileSize) return Fail(why, "top beyond the end", view.topPos, v.file.fileSize);
    // While topOffsetStale is set the offset may lag behind topPos, so the two are compared only
    // when it is clear.
    if (!view.topOffsetStale && view.topPos != v.file.windowStart + view.topOffset) {
        return Fail(why, "top offset out of step", view.topPos, v.file.windowStart + view.topOffset);
    }
    const BuildResume& b = v.build.resume;
    if (b.rowStart != 0 || b.col != 0 || b.skipPending) return Fail(why, "build state left over");
    const PageBuffers& page = view.page;
    // Outside full screen the page starts on the second row: at 80 columns, page cell 0 is screen
    // cell 80.
    const int first = (view.fullScreen ? 0 : 1) * view.geometry.screenCols;
    const ScreenCell* cells = h.console().Cells();
    for (int c = 0; c < page.textCells; ++c) {
        if (cells[first + c].ch != page.pageChars[c] || cells[first + c].glyph != page.pageGlyphs[c]) {
            return Fail(why, "screen differs from the page", c);
        }
        const FilePos pos = page.cellPos[c];
        if (pos == kNoPos) continue;
        if (pos >= file.size()) return Fail(why, "cell beyond the end", c, pos);
        // The second cell of a wide character shows nothing of its own.
        if (GlyphContinues(page.pageGlyphs[c])) continue;
        const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
        uint8_t shown = 0;
        if (IsMultiByte(v.settings.charset)) {
            // A UTF-8 character cut by the end of the file shows byte by byte.
            shown = DecodeUtf8Cell(bytes + pos, bytes + file.size(), true).ch;
        } else {
            shown = DecodeFileChar(v.settings.charset, bytes + pos, bytes + file.size()).ch;
        }
        // The second number packs three values: position 12, shown 65 and expected 66 read as
        // 12065066.
        if (page.pageChars[c] != shown) return Fail(why, "cell shows another byte", c, static_cast<long>(pos) * 1000000 + page.pageChars[c] * 1000 + shown);
    }
    return true;
}

bool RunViewFuzzCase(const uint8_t* data, size_t size, std::string& why) {
    if (size < kViewFuzzHeader) return true;
    const uint8_t* head = data;
    const std::string file(reinterpret_cast<const char*>(data + kViewFuzzHeader), size - kViewFuzzHeader);
    const int cols = (head[0] & 1) ? 132 : 80;
    const int rows = (head[0] & 2) ? 50 : 25;
    ViewerHarness h(file, cols, rows);
    Viewer& v = h.v();
    ViewOptions o;
    o.wrap = head[1] & 1;
    o.wordWrap = head[1] & 2;
    o.textFilter = head[1] & 4;
    o.tabulation = head[1] & 8;
    // Remainders keep the options in range: tab sizes 2 to 16 (a byte of 20 gives 7) and margins 0
    // to 20.
    o.tabSize = 2 + head[2] % 15;
    o.leftMargin = head[3] % 21;
    ApplyOptions(v, o);
    v.settings.charset = static_cast<uint8_t>(head[1] >> 4) % kCharsetCount;
    v.view.fullScreen = head[0] & 4;
    // The harness set up the buffers before fullScreen was chosen, so they are set up again before
    // the first redraw.
    SetUpPageBuffers(v.view);
    if (!o.wrap) v.view.columnOffset = static_cast<uint16_t>(head[0] >> 3);
    Redraw(v);
    if (!CheckViewPage(h, file, why)) return false;
    for (size_t i = 4; i < kViewFuzzHeader; ++i) {
        kSteps[head[i] % kStepCount](v);
        if (!CheckViewPage(h, file, why)) {
            why += " after step " + std::to_string(i) + " command " + std::to_string(head[i] % kStepCount);
            return false;
        }
    }
    return true;
}

}  // namespace morlanta::test
