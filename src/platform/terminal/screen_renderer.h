// Screen memory turned into terminal output: only the cells that changed since
// the last frame, CP 866 as Unicode glyphs (control bytes as their PC
// glyphs), VGA attributes as the colours the terminal can show, an SGR only
// where the attribute changes. Pure: it appends to a buffer the caller writes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace morlanta {

enum class ColorMode : uint8_t { Ansi16, Palette256, TrueColor };

// What the environment tells about the terminal's colours (any may be null).
ColorMode ColorModeOf(const char* term, const char* colorTerm, const char* termProgram, const char* vteVersion);

// The sixteen VGA text colours as 0xRRGGBB.
uint32_t VgaRgb(int color);
// The nearest entry of the 256-colour cube or gray ramp (16..255).
int NearestPalette256(uint32_t rgb);

struct CursorState {
    bool visible = false;
    int row = 0, col = 0;
    int shape = 0;  // DECSCUSR code: 0 the terminal's default, 1 block, 3 underline
};

class ScreenRenderer {
public:
    void SetColorMode(ColorMode m) { mode_ = m; }
    ColorMode Mode() const { return mode_; }
    // Wrap frames in synchronized-output brackets.
    void SetSynchronized(bool on) { sync_ = on; }
    // The terminal's own width: an erase to the end of the line is used only
    // where the screen's rows end where the terminal's do (0: they do).
    void SetTerminalCols(int cols) { terminalCols_ = cols; }
    // The next frame repaints everything (a resize, a return from elsewhere).
    void Invalidate() { valid_ = false; }
    // The terminal's state is unknown (it was given away): cursor and colours too.
    void Forget();

    // Appends what brings the terminal from the last frame to this one;
    // nothing when nothing changed.
    void Render(const ScreenCell* cells, int cols, int rows, const CursorState& cursor, std::string& out);

private:
    void MoveTo(int row, int col, std::string& out);
    void FillShortGap(const ScreenCell* line, int row, int col, std::string& out);
    // The column from which the row ends in blanks of one colour that are
    // worth one erase to the end of the line (cols when they are not).
    int BlankTailStart(const ScreenCell* line, const ScreenCell* before, int cols, bool full) const;
    void SetAttr(uint8_t attr, std::string& out);
    void AppendColor(bool background, int color, std::string& out);

    ColorMode mode_ = ColorMode::Ansi16;
    bool sync_ = true;
    int terminalCols_ = 0;
    bool valid_ = false;
    int cols_ = 0, rows_ = 0;
    ScreenCell prev_[kMaxScreenCells];
    int attr_ = -1;  // attribute the terminal draws with; -1 unknown
    int row_ = -1, col_ = -1;  // where the terminal's cursor is; -1 unknown
    bool cursorShown_ = true;  // as far as we know the terminal shows it
    bool cursorKnown_ = false;
    int shape_ = -1;
};

}  // namespace morlanta
