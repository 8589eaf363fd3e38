// Scrolling and positioning. No table of line starts is kept: moving down
// re-uses the second screen line that the last build noted, moving up
// searches the block backwards for the previous LF and, in Wrap mode, walks
// forward from there one screen line at a time. A line whose start lies
// farther back than kLineStartReach is not walked from its start: its rows
// are counted from an anchor that distance back, so that every step up reads
// a bounded amount of the file whatever the line's length. Every command
// ends with a new topPos and the page built from it.
#include "view/scrolling.h"

#include <algorithm>

#include "files/charsets.h"
#include "files/file_window.h"
#include "view/page_builder.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr FilePos kRecentreDistance = 12500;
constexpr FilePos kBackStep = kBlockSize - 1;     // how far the backward search moves the block
constexpr FilePos kSilentPageDownRest = 4000;     // page down builds whole pages this close to the end
constexpr FilePos kChainedPagesRest = 30000;      // ten pages down chains page builds this far from the end
constexpr uint16_t kMaxColumnOffset = 40000;
constexpr uint16_t kMaxLeftMargin = 20;
constexpr uint8_t kMinTabSize = 2;
constexpr uint8_t kMaxTabSize = 16;
constexpr uint16_t kMaxUsableCut = 13333;
constexpr uint8_t kLf = 0x0A;
// How far back a step up looks for the start of the line; past it the rows
// are counted from an anchor at this distance above the top.
constexpr FilePos kLineStartReach = kRecentreDistance;
// End puts the top this far before the end of the file and pages up from
// there: the row that holds it is the last row of the page.
constexpr FilePos kEndTopBack = 2;

// The position Backspace returns to, as one command found it before its first step.
struct LastPos {
    FilePos top;
    uint16_t columnOffset;
    uint16_t leftMargin;
};

LastPos TakeLast(const Viewer& v) { return {v.view.lastTopPos, v.view.lastColumnOffset, v.view.lastLeftMargin}; }

void PutLast(Viewer& v, const LastPos& p) {
    v.view.lastTopPos = p.top;
    v.view.lastColumnOffset = p.columnOffset;
    v.view.lastLeftMargin = p.leftMargin;
}

int PageSteps(const Viewer& v) { return v.view.geometry.textRows - (v.view.fullScreen ? 1 : 0); }

bool UnWrap(const Viewer& v) { return !IsOn(v.settings.wrap); }

// Searches the block backwards from the offset given for an LF and moves the
// block back while none is found. True when the start of the logical line
// that contains the byte after the search start lies no farther than
// kLineStartReach before the top; prevLineOffset then holds it. False when
// the line starts farther back (the search stops there).
bool FindLineStartBackwards(Viewer& v, int from, FilePos top) {
    FileWindow& f = v.file;
    if (from < 0) {
        // Only the block at the file's start is searched from before its first byte.
        v.view.prevLineOffset = 0;
        return true;
    }
    const FilePos lowest = top > kLineStartReach ? top - kLineStartReach : 0;  // the farthest line start taken
    for (;;) {
        // The LF before a line start at `lowest` sits one byte before it.
        const int64_t stopAt = lowest == 0 ? 0 : static_cast<int64_t>(lowest - 1) - static_cast<int64_t>(f.windowStart);
        const int stop = static_cast<int>(std::max<int64_t>(stopAt, 0));
        for (int i = std::min<int>(from, f.blockLength - 1); i >= stop; --i) {
            if (f.data[i] == kLf) {
                v.view.prevLineOffset = static_cast<uint16_t>(i + 1);
                return true;
            }
        }
        if (lowest > 0 && stopAt >= 0) return false;
        if (f.windowStart == 0) {
            v.view.prevLineOffset = 0;
            return true;
        }
        const FilePos oldStart = f.windowStart;
        LoadBlockAt(v, oldStart < kBlockSize ? 0 : oldStart - kBackStep);
        from = static_cast<int>(oldStart - f.windowStart) - 1;
    }
}

// Wrap mode: from the start of the logical line, builds one screen line at a
// time until the next one reaches the old top; the last one built is the
// screen line above it.
void WalkToScreenLineAbove(Viewer& v) {
    ViewState& view = v.view;
    view.buildOffset = view.prevLineOffset;
    for (;;) {
        BuildPage(v, BuildMode::FirstLine);
        if (view.nextLinePos >= view.oldTop || v.file.atEndOfFile) break;
        // A screen line always takes at least one byte; never loop in place.
        if (view.nextLinePos <= view.topPos) break;
    }
    if (!view.topOffsetStale) {
        view.prevLineOffset = view.topOffset;
    } else {
        LoadBlockAt(v, view.topPos);
        view.prevLineOffset = 0;
    }
}

// The first block offset from `offset` on where a character starts: in a
// UTF-8 file the bytes that continue a character are passed over.
uint16_t FirstCharacterAt(const Viewer& v, uint16_t offset) {
    if (v.settings.charset != kCharsetUtf8) return offset;
    const FileWindow& f = v.file;
    for (int n = 0; n < 3 && offset + 1 < f.blockLength && IsUtf8Continuation(f.data[offset]); ++n) ++offset;
    return offset;
}

// Looks for the row that ends at the top among the starts up to two rows'
// width above it (in bytes of the widest character), the farthest first; true with prevLineOffset at its start.
// Each row is built by the engine from the block held, cut a row's width
// past the top: a row that runs out of that does not end at the top.
bool FindRowEndingAtTop(Viewer& v, FilePos top) {
    ViewState& view = v.view;
    const FilePos cols = static_cast<FilePos>(view.geometry.screenCols);
    const FilePos span = (v.settings.charset == kCharsetUtf8 ? 8 : 2) * cols;  // a UTF-8 character takes up to 4 bytes
    const FilePos from = top > span ? top - span : 0;
    LoadBlockAt(v, from);
    BuildInput in = BuildInputOf(v);
    in.block.length = static_cast<uint16_t>(std::min<FilePos>(in.block.length, top - from + cols + 3));
    for (FilePos p = from; p < top; ++p) {
        if (FirstCharacterAt(v, static_cast<uint16_t>(p - from)) != p - from) continue;
        BuildState state;
        PageNotes notes;
        notes.buildOffset = static_cast<uint16_t>(p - from);
        if (BuildPass(in, BuildMode::FirstLine, state, view.page, notes) == PassEnd::PageComplete &&
            notes.secondLineNoted && notes.nextLinePos == top) {
            view.prevLineOffset = static_cast<uint16_t>(p - from);
            return true;
        }
    }
    return false;
}

// A line that starts farther back than kLineStartReach: the point that far
// above the top stands in for the line's start. UnWrap mode takes it as the
// line above. Wrap mode walks the rows from it; where none of them ends at
// the top (rows of equal length keep the phase they start with), the row
// that ends at the top is looked for close above it, so that a step down
// from the row found comes back to the top. Where no row ends there (the top
// End puts near the end of the file, a top inside a word under word wrap),
// the walked row that holds the top is taken.
void StepFromAnchor(Viewer& v) {
    ViewState& view = v.view;
    const FilePos top = view.oldTop;
    const FilePos anchor = top - kLineStartReach;
    LoadBlockAt(v, anchor);
    view.prevLineOffset = FirstCharacterAt(v, 0);
    if (UnWrap(v)) return;
    WalkToScreenLineAbove(v);
    if (view.nextLinePos == top || top + kEndTopBack == v.file.fileSize) return;
    const FilePos walked = v.file.windowStart + view.prevLineOffset;
    if (FindRowEndingAtTop(v, top)) return;
    LoadBlockAt(v, walked);
    view.prevLineOffset = 0;
}

void ClearMatchShown(Viewer& v) { v.search.matchShown = false; }

// One screen line down, the page built in the mode given.
bool StepLineDown(Viewer& v, BuildMode mode) {
    ClearMatchShown(v);
    if (v.file.atEndOfFile) return false;
    SaveLastPos(v);
    if (!v.file.blockRefreshed) {
        v.view.buildOffset = v.view.nextLineOffset;
    } else {
        LoadBlockAt(v, v.view.nextLinePos);
        if (v.file.atEndOfFile) return false;
    }
    BuildPage(v, mode);
    return true;
}

// Page down without the page drawn at the end; false at the end of the file.
bool StepPageDown(Viewer& v) {
    ViewState& view = v.view;
    ClearMatchShown(v);
    if (v.file.atEndOfFile) return false;
    SaveLastPos(v);
    const LastPos first = TakeLast(v);
    const int n = PageSteps(v);
    // Near the end each step builds the whole page, which tells where the file ends.
    const BuildMode mode = v.file.fileSize - view.topPos <= kSilentPageDownRest ? BuildMode::Silent : BuildMode::FirstLine;
    for (int i = 0; i < n; ++i) {
        if (!StepLineDown(v, mode)) break;
    }
    PutLast(v, first);
    return true;
}

}  // namespace

void SaveLastPos(Viewer& v) {
    v.view.lastTopPos = v.view.topPos;
    v.view.lastColumnOffset = v.view.columnOffset;
    v.view.lastLeftMargin = v.settings.leftMargin.get();
}

void BackToLast(Viewer& v) {
    ViewState& view = v.view;
    ClearMatchShown(v);
    std::swap(view.topPos, view.lastTopPos);
    std::swap(view.columnOffset, view.lastColumnOffset);
    const uint16_t margin = v.settings.leftMargin.get();
    v.settings.leftMargin.set(view.lastLeftMargin);
    view.lastLeftMargin = margin;
    MarkTopStale(v);
    Redraw(v);
}

bool PrevScreenLine(Viewer& v) {
    ViewState& view = v.view;
    FileWindow& f = v.file;
    if (!view.topOffsetStale) view.topPos = f.windowStart + view.topOffset;
    view.oldTop = view.topPos;
    if (view.topPos == 0) return false;
    if (!view.topOffsetStale && view.topOffset > 3) {
        view.backFrom = view.topOffset;
    } else if (view.topPos < kBlockSize) {
        LoadBlockAt(v, 0);
        view.backFrom = static_cast<uint16_t>(view.topPos);
    } else {
        LoadBlockAt(v, view.topPos - kRecentreDistance);
        view.backFrom = static_cast<uint16_t>(kRecentreDistance);
    }
    // The byte just before the top is normally the end of the line above.
    if (!FindLineStartBackwards(v, static_cast<int>(view.backFrom) - 2, view.topPos)) {
        StepFromAnchor(v);
        return true;
    }
    if (!UnWrap(v)) WalkToScreenLineAbove(v);
    return true;
}

bool LineDown(Viewer& v) { return StepLineDown(v, BuildMode::Show); }

bool LineUp(Viewer& v) {
    ClearMatchShown(v);
    SaveLastPos(v);
    if (!PrevScreenLine(v)) return false;
    v.view.buildOffset = v.view.prevLineOffset;
    BuildPage(v, BuildMode::Show);
    return true;
}

void LineDownCommand(Viewer& v) { LineDown(v); }

void LineUpCommand(Viewer& v) { LineUp(v); }

bool PageDown(Viewer& v) {
    const bool moved = StepPageDown(v);
    Redraw(v);
    return moved;
}

bool PageUp(Viewer& v) {
    ViewState& view = v.view;
    ClearMatchShown(v);
    if (view.topPos == 0) return false;
    SaveLastPos(v);
    const int n = PageSteps(v);
    for (int i = 0; i < n; ++i) {
        if (!PrevScreenLine(v)) break;
        view.topOffsetStale = false;
        view.topOffset = view.prevLineOffset;
    }
    view.buildOffset = view.prevLineOffset;
    BuildPage(v, BuildMode::Show);
    return true;
}

void PageDownCommand(Viewer& v) { PageDown(v); }

void PageUpCommand(Viewer& v) { PageUp(v); }

void SpaceCommand(Viewer& v) {
    if (v.events.shiftBar) {
        PageUp(v);
    } else {
        PageDown(v);
    }
}

void TenPagesUp(Viewer& v) {
    ViewState& view = v.view;
    ClearMatchShown(v);
    if (view.topPos == 0) return;
    SaveLastPos(v);
    const int n = 10 * view.geometry.textRows;
    for (int i = 0; i < n; ++i) {
        if (!PrevScreenLine(v)) break;
        view.topOffsetStale = false;
        view.topOffset = view.prevLineOffset;
    }
    view.buildOffset = view.prevLineOffset;
    BuildPage(v, BuildMode::Show);
}

void TenPagesDown(Viewer& v) {
    ViewState& view = v.view;
    ClearMatchShown(v);
    if (v.file.atEndOfFile) return;
    SaveLastPos(v);
    const LastPos first = TakeLast(v);
    if (v.file.fileSize - view.topPos >= kChainedPagesRest) {
        // Each page starts where the one before it stopped; a page that would
        // start at the very end of the file would be empty and is not built.
        for (int i = 0; i < 10 && !v.file.atEndOfFile; ++i) {
            if (v.file.windowStart + view.buildOffset >= v.file.fileSize) break;
            BuildPage(v, BuildMode::Silent);
        }
    } else {
        for (int i = 0; i < 10; ++i) {
            if (!StepPageDown(v)) break;
        }
    }
    PutLast(v, first);
    Redraw(v);
}

void StartOfFile(Viewer& v) {
    ClearMatchShown(v);
    if (v.view.topPos == 0) return;
    SaveLastPos(v);
    LoadBlockAt(v, 0);
    BuildPage(v, BuildMode::Show);
}

void EndOfFile(Viewer& v) {
    ViewState& view = v.view;
    ClearMatchShown(v);
    if (v.file.fileSize < static_cast<FilePos>(view.geometry.screenRows - 2)) return;
    SaveLastPos(v);
    const LastPos first = TakeLast(v);
    view.topPos = v.file.fileSize - kEndTopBack;
    MarkTopStale(v);
    PageUp(v);
    PutLast(v, first);
}

void ColumnLeft(Viewer& v) {
    ClearMatchShown(v);
    if (!UnWrap(v) || v.view.columnOffset == 0) return;
    --v.view.columnOffset;
    Redraw(v);
}

void ColumnRight(Viewer& v) {
    ClearMatchShown(v);
    if (!UnWrap(v) || v.view.columnOffset >= kMaxColumnOffset) return;
    ++v.view.columnOffset;
    Redraw(v);
}

void Left40(Viewer& v) {
    ClearMatchShown(v);
    if (!UnWrap(v)) return;
    v.view.columnOffset = v.view.columnOffset <= 40 ? 0 : static_cast<uint16_t>(v.view.columnOffset - 40);
    Redraw(v);
}

void Right40(Viewer& v) {
    ClearMatchShown(v);
    if (!UnWrap(v)) return;
    v.view.columnOffset = static_cast<uint16_t>(std::min<int>(v.view.columnOffset + 40, kMaxColumnOffset));
    Redraw(v);
}

void StartOfLine(Viewer& v) {
    ClearMatchShown(v);
    v.view.columnOffset = 0;
    Redraw(v);
}

void EndOfLine(Viewer& v) {
    ViewState& view = v.view;
    ClearMatchShown(v);
    auto usable = [](uint16_t cut) { return cut >= 1 && cut <= kMaxUsableCut; };
    if (view.columnOffset == 0 && usable(view.cutRest)) {
        view.columnOffset = static_cast<uint16_t>(view.cutRest + 1);
        Redraw(v);
        return;
    }
    if (view.columnOffset == 0) return;
    view.columnOffset = 0;
    PrepareRebuild(v);
    BuildPage(v, BuildMode::Silent);
    if (usable(view.cutRest)) view.columnOffset = static_cast<uint16_t>(view.cutRest + 1);
    Redraw(v);
}

void MarginPlus(Viewer& v) {
    ClearMatchShown(v);
    const uint16_t margin = v.settings.leftMargin.get();
    if (margin >= kMaxLeftMargin) return;
    v.settings.leftMargin.set(static_cast<uint16_t>(margin + 1));
    Redraw(v);
}

void MarginMinus(Viewer& v) {
    ClearMatchShown(v);
    const uint16_t margin = v.settings.leftMargin.get();
    if (margin == 0) return;
    v.settings.leftMargin.set(static_cast<uint16_t>(margin - 1));
    Redraw(v);
}

void TabSizePlus(Viewer& v) {
    ClearMatchShown(v);
    if (!IsOn(v.settings.tabulation) || v.settings.tabSize >= kMaxTabSize) return;
    ++v.settings.tabSize;
    Redraw(v);
}

void TabSizeMinus(Viewer& v) {
    ClearMatchShown(v);
    if (!IsOn(v.settings.tabulation) || v.settings.tabSize <= kMinTabSize) return;
    --v.settings.tabSize;
    Redraw(v);
}

FilePos PercentOfFile(FilePos fileSize, uint32_t percent) {
    // Split so that no size overflows the product: size = 100q + r.
    return fileSize / 100 * percent + fileSize % 100 * percent / 100;
}

void PercentPosition(Viewer& v, uint8_t percent) {
    ClearMatchShown(v);
    v.view.percentAsked = percent;
    if (percent == 0) {
        StartOfFile(v);
        return;
    }
    if (percent >= 100) {
        EndOfFile(v);
        return;
    }
    // Worked out in 64 bits: a 32-bit product would leave every file above
    // 43 MB without percent positions.
    SaveLastPos(v);
    v.view.topPos = PercentOfFile(v.file.fileSize, percent);
    MarkTopStale(v);
}

void PercentFollowUp(Viewer& v) {
    if (v.view.percentAsked == 0) return;
    // Part of the percent move: Backspace still goes back to before it.
    const LastPos first = TakeLast(v);
    LineDown(v);
    PutLast(v, first);
}

}  // namespace morlanta
