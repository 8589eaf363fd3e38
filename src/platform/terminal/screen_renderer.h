// Screen memory turned into terminal output: only the cells that changed since
// the last frame, CP 866 as Unicode glyphs (control bytes as their PC
// glyphs), VGA attributes as the colours the terminal can show. The bytes are
// kept few: rows that moved up or down are scrolled inside a scroll region
// rather than sent again, a colour goes out only where it changes (a blank
// needs only its background), the cursor moves by the shortest sequence, and
// the blanks that end a row are one erase. Pure: it appends to a buffer the
// caller writes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace morlanta {

enum class ColorMode : uint8_t { Ansi16, Palette256, TrueColor };

// How the terminal can move a band of rows: not at all (a terminal not known
// to be a VT220 or later, which may lack ECH too); a scroll region (DECSTBM)
// with scroll up and down (SU, SD); a scroll region with lines deleted and
// inserted at its top (DL, IL: the Linux console has no SU/SD).
enum class ScrollMethod : uint8_t { None, ScrollUpDown, InsertDelete };

// What the environment tells about the terminal's colours (any may be null).
ColorMode ColorModeOf(const char* term, const char* colorTerm, const char* termProgram, const char* vteVersion);
// What TERM tells about the terminal's scrolling (null: xterm-compatible).
ScrollMethod ScrollMethodOf(const char* term);

// The sixteen VGA text colours as 0xRRGGBB.
uint32_t VgaRgb(int color);
// The nearest entry of the 256-colour cube or gray ramp (16..255).
int NearestPalette256(uint32_t rgb);

struct CursorState {
    bool visible = false;
    int row = 0, col = 0;
    int shape = 0;  // DECSCUSR code: 0 the terminal's default, 1 block, 3 underline
};

// A band of rows moved by `shift`: rows [top, bottom] of the new frame; a
// positive shift moves the content up (the new row r was row r + shift).
struct RowScroll {
    int top = 0, bottom = -1, shift = 0;
    bool Any() const { return shift != 0; }
};

// The best scroll of a band of rows from `before` to `after` (both cols x
// rows), by the bytes it saves; none when no move pays off. Pure, for tests.
RowScroll FindRowScroll(const ScreenCell* before, const bool* beforeKnown, const ScreenCell* after, int cols, int rows);

class ScreenRenderer {
public:
    void SetColorMode(ColorMode m) { mode_ = m; }
    void SetScrollMethod(ScrollMethod m) { scroll_ = m; }
    // Wrap frames in synchronized-output brackets.
    void SetSynchronized(bool on) { sync_ = on; }
    bool Synchronized() const { return sync_; }
    // The terminal's own size: an erase to the end of the line is used only
    // where the screen's rows end where the terminal's do, and a clear in a
    // colour only where the screen covers the terminal (0: as the screen).
    void SetTerminalSize(int cols, int rows) {
        terminalCols_ = cols;
        terminalRows_ = rows;
    }
    // The next frame repaints everything (a resize, a return from elsewhere).
    void Invalidate() { valid_ = false; }
    // The terminal's state is unknown (it was given away): cursor and colours
    // too; `cursorHidden` when the caller has just hidden the cursor.
    void Forget(bool cursorHidden = false);

    // Appends what brings the terminal from the last frame to this one;
    // nothing when nothing changed. A cell's glyph beyond CP 866 goes out
    // as its UTF-8; a wide one takes its cell and the next.
    void Render(const ScreenCell* cells, int cols, int rows, const CursorState& cursor, std::string& out);

private:
    // The frame as the terminal can show it, in frame_: a glyph beyond CP 866
    // whole (a wide character with its second cell), and a blank for a half
    // of a wide character whose other half something drew over, or a glyph
    // the terminal must not be sent.
    void Present(const ScreenCell* cells, int cols, int rows);
    void Clear(const ScreenCell* cells, int cols, int rows, std::string& out);
    void ScrollRows(const RowScroll& s, int cols, std::string& out);
    void DrawRow(const ScreenCell* line, int row, int cols, std::string& out);
    // Brings the cursor to (row, col) by the shorter of rewriting the
    // unchanged cells of the row before it and moving.
    void Advance(const ScreenCell* line, int row, int col, int cols, std::string& out);
    // The bytes of writing line[from, to) again without a colour change;
    // more than `limit` when it needs one or costs more.
    int RewriteCost(const ScreenCell* line, int from, int to, int limit) const;
    // The first row whose first changed cell needs no change of colours (0: none).
    int FirstRowInCurrentColours(const ScreenCell* cells, int cols, int rows) const;
    // The cell under a visible cursor gets its foreground too.
    void MendCursorCell(const ScreenCell* cells, int cols, const CursorState& cursor, std::string& out);
    void MoveTo(int row, int col, int cols, std::string& out);
    // The bytes of the shortest move from the cursor to (row, col); the move
    // itself is appended when `out` is given.
    int PlanMove(int row, int col, int cols, std::string* out) const;
    // The column from which the row ends in blanks of one background that
    // are worth one erase to the end of the line (cols when they are not).
    int BlankTailStart(const ScreenCell* line, const ScreenCell* before, bool known, int cols) const;
    // Colours for a cell: a blank needs only its background.
    void SetColoursFor(const ScreenCell& cell, std::string& out);
    // Bold and underline as the cell asks (SGR 1, 22, 4, 24).
    void SetStyle(uint8_t style, std::string& out);
    uint8_t CurrentStyle() const { return static_cast<uint8_t>(style_ < 0 ? 0 : style_); }
    void SetForeground(int color, std::string& out);
    void SetBackground(int color, std::string& out);
    void AppendColor(bool background, int color, std::string& out);

    ColorMode mode_ = ColorMode::Ansi16;
    ScrollMethod scroll_ = ScrollMethod::None;
    bool sync_ = true;
    int terminalCols_ = 0, terminalRows_ = 0;
    bool valid_ = false;
    int cols_ = 0, rows_ = 0;
    // What the terminal shows, true colours included (a blank may carry
    // another foreground than the frame asked for: it does not show).
    ScreenCell prev_[kMaxScreenCells];
    ScreenCell frame_[kMaxScreenCells];  // the frame being drawn (Present)
    bool rowKnown_[kMaxScreenRows] = {};  // false: a row scrolled in, its cells unknown
    int fg_ = -1, bg_ = -1;  // colours the terminal draws with; -1 unknown
    int style_ = -1;         // the bold and underline it draws with; -1 unknown
    // Where the terminal's cursor is; -1 unknown. A column equal to the
    // screen's width is past the last cell (a wrap may be pending): only a
    // carriage return or an absolute move leaves it.
    int row_ = -1, col_ = -1;
    bool cursorShown_ = true;  // as far as we know the terminal shows it
    bool cursorKnown_ = false;
    int shape_ = -1;
};

}  // namespace morlanta
