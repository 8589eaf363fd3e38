/*
 * Turns the text typed in a go-to dialog into a file position and moves the view there. A text is
 * parsed and checked before anything in the view changes, so a refused value leaves the top where
 * it was and the result tells the dialog what to say. Accepted values end in JumpTo, which sets
 * the top and redraws; a percentage goes through JumpToPercent, a line number first through a walk
 * of the file's line marks. Where the place left is kept for Backspace, SaveLastPos must run
 * before JumpTo overwrites the top.
 */
#include "navigation/go_to_parse.h"

#include <cstring>

#include "chrome/top_line.h"
#include "files/line_marks.h"
#include "ui/cell_output.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// Up to the first `stop` character (or the whole text), at most 31 bytes:
// longer texts fail the parse anyway.
void Before(const char* text, const char* stop, char (&out)[32]) {
    size_t n = stop != nullptr ? static_cast<size_t>(stop - text) : std::strlen(text);
    if (n >= sizeof out) n = sizeof out - 1;
    std::memcpy(out, text, n);
    out[n] = 0;
}

// p is not checked here, so callers must settle it first. The top's offset within the loaded block
// belongs to the old position, hence it is marked stale before the page is drawn.
void JumpTo(Viewer& v, FilePos p) {
    v.view.topPos = p;
    MarkTopStale(v.view);
    Redraw(v);
}

// The percent jump: the page then starts one screen line further, at the
// beginning of a screen line rather than in the middle of one.
void JumpToPercent(Viewer& v, uint32_t percent) {
    JumpTo(v, PercentOfFile(v.file.fileSize, percent));
    // At 0 percent the top is the file's first byte, already the start of a line; a step down
    // would push the first line off the page.
    if (percent != 0) LineDownCommand(v);
}

// 0 to 99 pass. The range test runs only once the parse has succeeded, as value means nothing
// before that.
bool ParsePercent(const char* text, uint32_t& value) { return ParseDecimal(text, value) && value < 100; }


// "L" and the number of a line: the top goes to its first byte.
GoToResult JumpToLine(Viewer& v, const char* digits) {
    uint64_t line = 0;
    // Lines count from 1, so "L0" is refused like a text that is no number.
    if (!ParseDecimalOffset(digits, line) || line == 0) return GoToResult::NotCorrect;
    FilePos start = 0;
    switch (FindLineStart(v.lineMarks, v.file, v.system, line, start, LineCountCheck(v))) {
        case LineWalk::Found: break;
        case LineWalk::PastEnd: return GoToResult::NoSuchLine;
        // The count draws its progress over the top line, so the page is drawn again here. For
        // PastEnd the dialog does that itself.
        case LineWalk::Stopped: Redraw(v); return GoToResult::Stopped;
        case LineWalk::ReadFailed: ViewedFileReadFailed(v.file);
    }
    SaveLastPos(v);
    JumpTo(v, start);
    v.view.matchShown = false;
    return GoToResult::Jumped;
}

}  // namespace

// The number of the line that holds the last byte is the count of lines. An empty file is answered
// first, since fileSize - 1 would wrap round to a huge offset. A walk that does not reach its end
// also gives 0.
uint64_t CountedLines(Viewer& v) {
    if (v.file.fileSize == 0) return 0;
    uint64_t line = 0;
    if (LineNumberAt(v.lineMarks, v.file, v.system, v.file.fileSize - 1, line, LineCountCheck(v)) != LineWalk::Found)
        return 0;
    return line;
}

// The form is told by its marks, tried in this order: a leading L, a percent sign, an h, and
// otherwise decimal. So "L1200" is a line, "25%" a percentage, "1Fh" offset 31 and "1200" offset
// 1,200.
GoToResult JumpGoToAny(Viewer& v, const char* text) {
    if (text[0] == 'L' || text[0] == 'l') return JumpToLine(v, text + 1);
    char part[32];
    const char* percentSign = std::strchr(text, '%');
    const char* rest = text;
    char cut[32];
    if (percentSign != nullptr) {
        Before(text, percentSign, part);
        uint32_t value = 0;
        if (ParseDecimal(part, value)) {
            // A number before the sign is settled here: "100%" is refused and never tried as an
            // offset.
            if (value >= 100) return GoToResult::NotCorrect;
            JumpToPercent(v, value);
            v.view.matchShown = false;
            return GoToResult::Jumped;
        }
        // What stands before the sign is no decimal number, so it is tried as an offset: "1Fh%" is
        // read as "1Fh". It needs a buffer of its own, because the hexadecimal branch copies from
        // rest into part and memcpy must not work on overlapping memory.
        Before(text, percentSign, cut);
        rest = cut;
    }
    const char* h = std::strchr(rest, 'H');
    if (h == nullptr) h = std::strchr(rest, 'h');
    uint64_t value = 0;
    if (h != nullptr) {
        // Only the digits before the h are parsed; whatever follows it is ignored.
        Before(rest, h, part);
        if (!ParseHexOffset(part, value) || value >= v.file.fileSize) return GoToResult::NotCorrect;
        JumpTo(v, value);
    } else {
        if (!ParseDecimalOffset(rest, value) || value >= v.file.fileSize) return GoToResult::NotCorrect;
        SaveLastPos(v);
        JumpTo(v, value);
    }
    v.view.matchShown = false;
    return GoToResult::Jumped;
}

GoToResult JumpGoToDecimal(Viewer& v, const char* text) {
    uint64_t value = 0;
    // The last byte is the furthest target: in a file of 100 bytes 99 is taken and 100 refused. An
    // empty file takes no offset.
    if (!ParseDecimalOffset(text, value) || value >= v.file.fileSize) return GoToResult::NotCorrect;
    v.view.matchShown = false;
    SaveLastPos(v);
    JumpTo(v, value);
    return GoToResult::Jumped;
}

// The digits are hexadecimal without a suffix, so "10" means offset 16 here, where JumpGoToDecimal
// reads 10.
GoToResult JumpGoToHex(Viewer& v, const char* text) {
    uint64_t value = 0;
    if (!ParseHexOffset(text, value) || value >= v.file.fileSize) return GoToResult::NotCorrect;
    v.view.matchShown = false;
    SaveLastPos(v);
    JumpTo(v, value);
    return GoToResult::Jumped;
}

GoToResult JumpGoToPercent(Viewer& v, const char* text) {
    uint32_t value = 0;
    if (!ParsePercent(text, value)) return GoToResult::NotCorrect;
    v.view.matchShown = false;
    SaveLastPos(v);
    // Backspace returns to the position before the jump, not to the one the
    // line step records.
    FilePos lastTop = v.view.lastTopPos;
    uint16_t lastColumn = v.view.lastColumnOffset, lastMargin = v.view.lastLeftMargin;
    JumpToPercent(v, value);
    v.view.lastTopPos = lastTop;
    v.view.lastColumnOffset = lastColumn;
    v.view.lastLeftMargin = lastMargin;
    return GoToResult::Jumped;
}

}  // namespace morlanta
