// Scrolling and positioning. No table of line starts is kept: moving down
// re-uses the second screen line that the last build noted, moving up
// searches the block backwards for the previous LF and, in Wrap mode, walks
// forward from there one screen line at a time. The page builder cuts a line
// that runs on for kLineReach bytes without an LF at fixed positions (see
// LineCuts); the search back stops where such a cut starts the row grid, so
// that a step up reads a bounded part of the file however long the line, and
// the rows it finds are those a step down meets. Every command ends with a
// new topPos and the page built from it.
#include "view/scrolling.h"

#include <algorithm>
#include <cstring>

#include "files/charsets.h"
#include "files/file_window.h"
#include "view/page_show.h"
#include "viewer.h"

namespace morlanta {

namespace {

// Where a step up must load a block it puts the block's end this far below
// the top, where that still holds every byte the step looks at above the top
// (down to the reach before the last cut): a line up keeps the page it shows
// in the block (23 pieces of a long line in UnWrap mode), a page up keeps
// the reach of the steps that follow.
constexpr FilePos kRoomBelowLineUp = 12000;
constexpr FilePos kRoomBelowPageUp = 1000;
static_assert(kLineReach + kWrapCutSpacing + kRoomBelowPageUp < kBlockSize);
constexpr FilePos kSilentPageDownRest = 4000;     // page down builds whole pages this close to the end
constexpr FilePos kChainedPagesRest = 30000;      // ten pages down chains page builds this far from the end
constexpr uint16_t kMaxColumnOffset = 40000;
constexpr uint16_t kMaxLeftMargin = 20;
constexpr uint8_t kMinTabSize = 2;
constexpr uint8_t kMaxTabSize = 16;
constexpr uint16_t kMaxUsableCut = 13333;
constexpr uint8_t kLf = 0x0A;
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

FilePos CutSpacing(const Viewer& v) { return UnWrap(v) ? kUnWrapCutSpacing : kWrapCutSpacing; }

// The first block offset from `offset` on where a character starts: in a
// UTF-8 file the bytes that continue a character are passed over.
uint16_t FirstCharacterAt(const Viewer& v, uint16_t offset) {
    if (!IsMultiByte(v.settings.charset)) return offset;
    return static_cast<uint16_t>(PastUtf8Continuations(v.file.data, offset, v.file.blockLength));
}

// The farthest byte above the top that a step up may look at: an LF there
// or below it keeps the last cut above the top from being made. In a UTF-8
// file the rows of a cut start at the character after it, which may be the
// top itself: the cut before then counts.
FilePos LowestLookedAt(const Viewer& v, FilePos top) {
    const FilePos spacing = CutSpacing(v);
    const FilePos back = IsMultiByte(v.settings.charset) ? 4 : 1;
    const FilePos cut = top > back ? (top - back) / spacing * spacing : 0;
    return cut >= kLineReach ? cut - kLineReach : 0;
}

// Where a step up loads the block: it holds the bytes from LowestLookedAt,
// and ends `room` bytes below the top where it can.
FilePos BlockStartForStep(const Viewer& v, FilePos top, FilePos room) {
    const FilePos end = top + room;
    return std::min(LowestLookedAt(v, top), end > kBlockSize ? end - kBlockSize : 0);
}

// The last cut whose rows begin above the top (the rows of a cut begin at its
// first character, see FirstCharacterAt).
FilePos CutAbove(Viewer& v, FilePos top) {
    const FilePos spacing = CutSpacing(v);
    FilePos cut = (top - 1) / spacing * spacing;
    if (!IsMultiByte(v.settings.charset) || cut == 0 || top - cut > 3) return cut;
    for (FilePos p = cut; p < top; ++p) {
        const uint8_t b = InBlock(v.file, p) ? v.file.data[p - v.file.windowStart] : ReadFileByteAt(v, p);
        if (!IsUtf8Continuation(b)) return cut;
    }
    return cut - spacing;
}

// The last LF among the block's bytes [stop, from], or -1.
int LastLfIn(const FileWindow& f, int stop, int from) {
    if (from < stop) return -1;
    const void* at = memrchr(f.data + stop, kLf, static_cast<size_t>(from - stop + 1));
    return at == nullptr ? -1 : static_cast<int>(static_cast<const uint8_t*>(at) - f.data);
}

// Finds the start of the rows above the top: searches backwards for an LF
// from the block offset given, the byte two before the top, down to the
// reach before the last cut above the top, and leaves prevLineOffset at the
// line start after the LF; where none is found the line is cut there and the
// rows start at the cut (at the start of the file below the first reach).
// The block moves back once, to hold all of the reach, when the search runs
// out of it.
void FindRowsStart(Viewer& v, int from, FilePos top, FilePos room) {
    FileWindow& f = v.file;
    if (from < 0) {
        // Only the block at the file's start is searched from before its first byte.
        v.view.prevLineOffset = 0;
        return;
    }
    const FilePos cut = CutAbove(v, top);
    const FilePos lowest = cut >= kLineReach ? cut - kLineReach : 0;
    for (;;) {
        const int64_t stopAt = static_cast<int64_t>(lowest) - static_cast<int64_t>(f.windowStart);
        const int lf = LastLfIn(f, static_cast<int>(std::max<int64_t>(stopAt, 0)), std::min<int>(from, f.blockLength - 1));
        if (lf >= 0) {
            v.view.prevLineOffset = static_cast<uint16_t>(lf + 1);
            return;
        }
        if (stopAt >= 0) break;
        const FilePos oldStart = f.windowStart;
        LoadBlockAt(v, BlockStartForStep(v, top, room));
        from = static_cast<int>(oldStart - f.windowStart) - 1;
    }
    // No LF within the reach: the line is cut at `cut`, or starts the file.
    const FilePos start = lowest == 0 && cut < kLineReach ? 0 : cut;
    v.view.prevLineOffset = FirstCharacterAt(v, static_cast<uint16_t>(start - f.windowStart));
}

void NoteWalkedRow(WalkedRows& rows, FilePos start) {
    if (rows.count == WalkedRows::kCapacity) {
        std::copy(rows.starts + 1, rows.starts + rows.count, rows.starts);
        --rows.count;
    }
    rows.starts[rows.count++] = start;
}

// A step up from a row that the last walk met: the row before it, put in the
// block (prevLineOffset). False where the walk's rows do not tell.
bool StepUpThroughWalkedRows(Viewer& v, FilePos top) {
    WalkedRows& rows = v.view.walked;
    if (rows.count < 2 || !(rows.layout == RowLayoutOf(v))) return false;
    int i = rows.count - 1;
    while (i > 0 && rows.starts[i] > top) --i;
    if (i == 0 || rows.starts[i] != top) return false;
    const FilePos above = rows.starts[i - 1];
    rows.count = i;  // the rows from the one above on
    if (!InBlock(v.file, above)) LoadBlockAt(v, above);
    v.view.prevLineOffset = static_cast<uint16_t>(above - v.file.windowStart);
    return true;
}

// Wrap mode: from the start of the rows, builds one screen line at a time
// until the next one reaches oldTop; the last one built is the screen line
// above it.
void WalkToScreenLineAbove(Viewer& v) {
    ViewState& view = v.view;
    view.buildOffset = view.prevLineOffset;
    WalkedRows& rows = view.walked;
    rows.count = 0;
    rows.layout = RowLayoutOf(v);
    for (;;) {
        BuildPage(v, BuildMode::FirstLine);
        NoteWalkedRow(rows, view.topPos);
        if (view.nextLinePos >= view.oldTop || v.file.atEndOfFile) break;
        // A screen line always takes at least one byte; never loop in place.
        if (view.nextLinePos <= view.topPos) break;
    }
    // Where the top is no row of the walk, the walk's own rows still stand.
    if (view.nextLinePos == view.oldTop) NoteWalkedRow(rows, view.oldTop);
    if (!view.topOffsetStale) {
        view.prevLineOffset = view.topOffset;
    } else {
        LoadBlockAt(v, view.topPos);
        view.prevLineOffset = 0;
    }
}

void ClearMatchShown(ViewState& view) { view.matchShown = false; }

// Marks a vertical move while it runs, so that a key stops it once it has
// read a few blocks (MoveStopAsked); a move made of other moves is one move.
class MoveWatch {
public:
    explicit MoveWatch(Viewer& v) : view_(v.view), outer_(v.view.moveWatched) {
        if (outer_) return;
        view_.moveWatched = true;
        view_.moveStopped = false;
        view_.moveReadsFrom = v.file.blocksRead;
    }
    ~MoveWatch() {
        if (!outer_) view_.moveWatched = false;
    }
    MoveWatch(const MoveWatch&) = delete;
    MoveWatch& operator=(const MoveWatch&) = delete;

private:
    ViewState& view_;
    bool outer_;
};

bool Stopped(const Viewer& v) { return v.view.moveStopped; }

// One screen line down, the page built in the mode given.
bool StepLineDown(Viewer& v, BuildMode mode) {
    ClearMatchShown(v.view);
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
    ClearMatchShown(v.view);
    if (v.file.atEndOfFile) return false;
    SaveLastPos(v);
    const LastPos first = TakeLast(v);
    const int n = PageSteps(v);
    // Near the end each step builds the whole page, which tells where the file ends.
    const BuildMode mode = v.file.fileSize - view.topPos <= kSilentPageDownRest ? BuildMode::Silent : BuildMode::FirstLine;
    for (int i = 0; i < n && !Stopped(v); ++i) {
        if (!StepLineDown(v, mode)) break;
    }
    PutLast(v, first);
    return true;
}

// The start of the row that ends just before the position `below` (0 <
// below <= the top + 1), left in prevLineOffset; the block is loaded where
// needed with `room` bytes below it.
void FindRowAbove(Viewer& v, FilePos below, FilePos room) {
    ViewState& view = v.view;
    FileWindow& f = v.file;
    view.oldTop = below;
    if (!UnWrap(v) && StepUpThroughWalkedRows(v, below)) return;
    // The block held is searched in place only while the top's offset in it
    // is known; otherwise the block is loaded around the position.
    const FilePos at = view.topOffset + (below - view.topPos);
    if (!view.topOffsetStale && at > 3 && at <= f.blockLength) {
        view.backFrom = static_cast<uint16_t>(at);
    } else {
        LoadBlockAt(v, BlockStartForStep(v, below, room));
        view.backFrom = static_cast<uint16_t>(below - f.windowStart);
    }
    // The byte just before the position is normally the end of the line above.
    FindRowsStart(v, static_cast<int>(view.backFrom) - 2, below, room);
    if (!UnWrap(v)) WalkToScreenLineAbove(v);
}

// The backward step, the block loaded where needed with `room` bytes below
// the top.
bool StepUp(Viewer& v, FilePos room) {
    ViewState& view = v.view;
    if (!view.topOffsetStale) view.topPos = v.file.windowStart + view.topOffset;
    if (view.topPos == 0) {
        view.oldTop = 0;
        return false;
    }
    FindRowAbove(v, view.topPos, room);
    return true;
}

}  // namespace

void SaveLastPos(Viewer& v) {
    v.view.lastTopPos = v.view.topPos;
    v.view.lastColumnOffset = v.view.columnOffset;
    v.view.lastLeftMargin = v.settings.leftMargin.get();
}

void BackToLast(Viewer& v) {
    MoveWatch watch(v);
    ViewState& view = v.view;
    ClearMatchShown(v.view);
    std::swap(view.topPos, view.lastTopPos);
    std::swap(view.columnOffset, view.lastColumnOffset);
    const uint16_t margin = v.settings.leftMargin.get();
    v.settings.leftMargin.set(view.lastLeftMargin);
    view.lastLeftMargin = margin;
    MarkTopStale(v);
    Redraw(v);
}

bool PrevScreenLine(Viewer& v) { return StepUp(v, kRoomBelowPageUp); }

bool MoveTopToRowStart(Viewer& v) {
    ViewState& view = v.view;
    FileWindow& f = v.file;
    if (!view.topOffsetStale) view.topPos = f.windowStart + view.topOffset;
    const FilePos top = view.topPos;
    if (top == 0 || top >= f.fileSize) return false;
    // The row that holds the top byte is the row above the byte after it.
    FindRowAbove(v, top + 1, kRoomBelowLineUp);
    view.topPos = f.windowStart + view.prevLineOffset;
    view.topOffset = view.prevLineOffset;
    view.topOffsetStale = false;
    view.buildOffset = view.prevLineOffset;
    return true;
}

bool LineDown(Viewer& v) {
    MoveWatch watch(v);
    return StepLineDown(v, BuildMode::Show);
}

bool LineUp(Viewer& v) {
    MoveWatch watch(v);
    ClearMatchShown(v.view);
    SaveLastPos(v);
    if (!StepUp(v, kRoomBelowLineUp)) return false;
    v.view.buildOffset = v.view.prevLineOffset;
    BuildPage(v, BuildMode::Show);
    return true;
}

void LineDownCommand(Viewer& v) { LineDown(v); }

void LineUpCommand(Viewer& v) { LineUp(v); }

bool PageDown(Viewer& v) {
    MoveWatch watch(v);
    const bool moved = StepPageDown(v);
    Redraw(v);
    return moved;
}

bool PageUp(Viewer& v) {
    MoveWatch watch(v);
    ViewState& view = v.view;
    ClearMatchShown(v.view);
    if (view.topPos == 0) return false;
    SaveLastPos(v);
    const int n = PageSteps(v);
    for (int i = 0; i < n && !Stopped(v); ++i) {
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
    MoveWatch watch(v);
    ViewState& view = v.view;
    ClearMatchShown(v.view);
    if (view.topPos == 0) return;
    SaveLastPos(v);
    const int n = 10 * view.geometry.textRows;
    for (int i = 0; i < n && !Stopped(v); ++i) {
        if (!PrevScreenLine(v)) break;
        view.topOffsetStale = false;
        view.topOffset = view.prevLineOffset;
    }
    view.buildOffset = view.prevLineOffset;
    BuildPage(v, BuildMode::Show);
}

void TenPagesDown(Viewer& v) {
    MoveWatch watch(v);
    ViewState& view = v.view;
    ClearMatchShown(v.view);
    if (v.file.atEndOfFile) return;
    SaveLastPos(v);
    const LastPos first = TakeLast(v);
    if (v.file.fileSize - view.topPos >= kChainedPagesRest) {
        // Each page starts where the one before it stopped; a page that would
        // start at the very end of the file would be empty and is not built.
        for (int i = 0; i < 10 && !v.file.atEndOfFile && !Stopped(v); ++i) {
            if (v.file.windowStart + view.buildOffset >= v.file.fileSize) break;
            BuildPage(v, BuildMode::Silent);
        }
    } else {
        for (int i = 0; i < 10 && !Stopped(v); ++i) {
            if (!StepPageDown(v)) break;
        }
    }
    PutLast(v, first);
    Redraw(v);
}

void StartOfFile(Viewer& v) {
    MoveWatch watch(v);
    ClearMatchShown(v.view);
    if (v.view.topPos == 0) return;
    SaveLastPos(v);
    LoadBlockAt(v, 0);
    BuildPage(v, BuildMode::Show);
}

void EndOfFile(Viewer& v) {
    MoveWatch watch(v);
    ViewState& view = v.view;
    ClearMatchShown(v.view);
    if (v.file.fileSize < static_cast<FilePos>(view.geometry.screenRows - 2)) return;
    SaveLastPos(v);
    const LastPos first = TakeLast(v);
    view.topPos = v.file.fileSize - kEndTopBack;
    MarkTopStale(v);
    PageUp(v);
    PutLast(v, first);
}

void ColumnLeft(Viewer& v) {
    ClearMatchShown(v.view);
    if (!UnWrap(v) || v.view.columnOffset == 0) return;
    --v.view.columnOffset;
    Redraw(v);
}

void ColumnRight(Viewer& v) {
    ClearMatchShown(v.view);
    if (!UnWrap(v) || v.view.columnOffset >= kMaxColumnOffset) return;
    ++v.view.columnOffset;
    Redraw(v);
}

void Left40(Viewer& v) {
    ClearMatchShown(v.view);
    if (!UnWrap(v)) return;
    v.view.columnOffset = v.view.columnOffset <= 40 ? 0 : static_cast<uint16_t>(v.view.columnOffset - 40);
    Redraw(v);
}

void Right40(Viewer& v) {
    ClearMatchShown(v.view);
    if (!UnWrap(v)) return;
    v.view.columnOffset = static_cast<uint16_t>(std::min<int>(v.view.columnOffset + 40, kMaxColumnOffset));
    Redraw(v);
}

void StartOfLine(Viewer& v) {
    ClearMatchShown(v.view);
    v.view.columnOffset = 0;
    Redraw(v);
}

void EndOfLine(Viewer& v) {
    MoveWatch watch(v);
    ViewState& view = v.view;
    ClearMatchShown(v.view);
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
    ClearMatchShown(v.view);
    const uint16_t margin = v.settings.leftMargin.get();
    if (margin >= kMaxLeftMargin) return;
    v.settings.leftMargin.set(static_cast<uint16_t>(margin + 1));
    Redraw(v);
}

void MarginMinus(Viewer& v) {
    ClearMatchShown(v.view);
    const uint16_t margin = v.settings.leftMargin.get();
    if (margin == 0) return;
    v.settings.leftMargin.set(static_cast<uint16_t>(margin - 1));
    Redraw(v);
}

void TabSizePlus(Viewer& v) {
    ClearMatchShown(v.view);
    if (!IsOn(v.settings.tabulation) || v.settings.tabSize >= kMaxTabSize) return;
    ++v.settings.tabSize;
    Redraw(v);
}

void TabSizeMinus(Viewer& v) {
    ClearMatchShown(v.view);
    if (!IsOn(v.settings.tabulation) || v.settings.tabSize <= kMinTabSize) return;
    --v.settings.tabSize;
    Redraw(v);
}

FilePos PercentOfFile(FilePos fileSize, uint32_t percent) {
    // Split so that no size overflows the product: size = 100q + r.
    return fileSize / 100 * percent + fileSize % 100 * percent / 100;
}

void PercentPosition(Viewer& v, uint8_t percent) {
    ClearMatchShown(v.view);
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
    MoveWatch watch(v);
    const LastPos first = TakeLast(v);
    LineDown(v);
    PutLast(v, first);
}

}  // namespace morlanta
