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
#include "view/view_records.h"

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

LastPos TakeLast(const ViewRecords& r) { return {r.view.lastTopPos, r.view.lastColumnOffset, r.view.lastLeftMargin}; }

void PutLast(const ViewRecords& r, const LastPos& p) {
    r.view.lastTopPos = p.top;
    r.view.lastColumnOffset = p.columnOffset;
    r.view.lastLeftMargin = p.leftMargin;
}

int PageSteps(const ViewRecords& r) { return r.view.geometry.textRows - (r.view.fullScreen ? 1 : 0); }

bool UnWrap(const ViewRecords& r) { return !IsOn(r.settings.wrap); }

FilePos CutSpacing(const ViewRecords& r) { return UnWrap(r) ? kUnWrapCutSpacing : kWrapCutSpacing; }

// The first block offset from `offset` on where a character starts: in a
// UTF-8 file the bytes that continue a character are passed over.
uint16_t FirstCharacterAt(const ViewRecords& r, uint16_t offset) {
    if (!IsMultiByte(r.settings.charset)) return offset;
    return static_cast<uint16_t>(PastUtf8Continuations(r.file.data, offset, r.file.blockLength));
}

// The farthest byte above the top that a step up may look at: an LF there
// or below it keeps the last cut above the top from being made. In a UTF-8
// file the rows of a cut start at the character after it, which may be the
// top itself: the cut before then counts.
FilePos LowestLookedAt(const ViewRecords& r, FilePos top) {
    const FilePos spacing = CutSpacing(r);
    const FilePos back = IsMultiByte(r.settings.charset) ? 4 : 1;
    const FilePos cut = top > back ? (top - back) / spacing * spacing : 0;
    return cut >= kLineReach ? cut - kLineReach : 0;
}

// Where a step up loads the block: it holds the bytes from LowestLookedAt,
// and ends `room` bytes below the top where it can.
FilePos BlockStartForStep(const ViewRecords& r, FilePos top, FilePos room) {
    const FilePos end = top + room;
    return std::min(LowestLookedAt(r, top), end > kBlockSize ? end - kBlockSize : 0);
}

// The last cut whose rows begin above the top (the rows of a cut begin at its
// first character, see FirstCharacterAt).
FilePos CutAbove(const ViewRecords& r, FilePos top) {
    const FilePos spacing = CutSpacing(r);
    FilePos cut = (top - 1) / spacing * spacing;
    if (!IsMultiByte(r.settings.charset) || cut == 0 || top - cut > 3) return cut;
    for (FilePos p = cut; p < top; ++p) {
        const uint8_t b = InBlock(r.file, p) ? r.file.data[p - r.file.windowStart] : ReadFileByteAt(r, p);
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
void FindRowsStart(const ViewRecords& r, int from, FilePos top, FilePos room) {
    FileWindow& f = r.file;
    if (from < 0) {
        // Only the block at the file's start is searched from before its first byte.
        r.view.prevLineOffset = 0;
        return;
    }
    const FilePos cut = CutAbove(r, top);
    const FilePos lowest = cut >= kLineReach ? cut - kLineReach : 0;
    for (;;) {
        const int64_t stopAt = static_cast<int64_t>(lowest) - static_cast<int64_t>(f.windowStart);
        const int lf = LastLfIn(f, static_cast<int>(std::max<int64_t>(stopAt, 0)), std::min<int>(from, f.blockLength - 1));
        if (lf >= 0) {
            r.view.prevLineOffset = static_cast<uint16_t>(lf + 1);
            return;
        }
        if (stopAt >= 0) break;
        const FilePos oldStart = f.windowStart;
        LoadBlockAt(r, BlockStartForStep(r, top, room));
        from = static_cast<int>(oldStart - f.windowStart) - 1;
    }
    // No LF within the reach: the line is cut at `cut`, or starts the file.
    const FilePos start = lowest == 0 && cut < kLineReach ? 0 : cut;
    r.view.prevLineOffset = FirstCharacterAt(r, static_cast<uint16_t>(start - f.windowStart));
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
bool StepUpThroughWalkedRows(const ViewRecords& r, FilePos top) {
    WalkedRows& rows = r.view.walked;
    if (rows.count < 2 || !(rows.layout == RowLayoutOf(r.settings, r.view, r.file.fileSize))) return false;
    int i = rows.count - 1;
    while (i > 0 && rows.starts[i] > top) --i;
    if (i == 0 || rows.starts[i] != top) return false;
    const FilePos above = rows.starts[i - 1];
    rows.count = i;  // the rows from the one above on
    if (!InBlock(r.file, above)) LoadBlockAt(r, above);
    r.view.prevLineOffset = static_cast<uint16_t>(above - r.file.windowStart);
    return true;
}

// Wrap mode: from the start of the rows, builds one screen line at a time
// until the next one reaches oldTop; the last one built is the screen line
// above it.
void WalkToScreenLineAbove(const ViewRecords& r) {
    ViewState& view = r.view;
    view.buildOffset = view.prevLineOffset;
    WalkedRows& rows = view.walked;
    rows.count = 0;
    rows.layout = RowLayoutOf(r.settings, r.view, r.file.fileSize);
    for (;;) {
        BuildPage(r, BuildMode::FirstLine);
        NoteWalkedRow(rows, view.topPos);
        if (view.nextLinePos >= view.oldTop || r.file.atEndOfFile) break;
        // A screen line always takes at least one byte; never loop in place.
        if (view.nextLinePos <= view.topPos) break;
    }
    // Where the top is no row of the walk, the walk's own rows still stand.
    if (view.nextLinePos == view.oldTop) NoteWalkedRow(rows, view.oldTop);
    if (!view.topOffsetStale) {
        view.prevLineOffset = view.topOffset;
    } else {
        LoadBlockAt(r, view.topPos);
        view.prevLineOffset = 0;
    }
}

void ClearMatchShown(ViewState& view) { view.matchShown = false; }

// Marks a vertical move while it runs, so that a key stops it once it has
// read a few blocks (MoveStopAsked); a move made of other moves is one move.
class MoveWatch {
public:
    explicit MoveWatch(const ViewRecords& r) : view_(r.view), outer_(r.view.moveWatched) {
        if (outer_) return;
        view_.moveWatched = true;
        view_.moveStopped = false;
        view_.moveReadsFrom = r.file.blocksRead;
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

bool Stopped(const ViewRecords& r) { return r.view.moveStopped; }

// One screen line down, the page built in the mode given.
bool StepLineDown(const ViewRecords& r, BuildMode mode) {
    ClearMatchShown(r.view);
    if (r.file.atEndOfFile) return false;
    SaveLastPos(r.view, r.settings);
    if (!r.file.blockRefreshed) {
        r.view.buildOffset = r.view.nextLineOffset;
    } else {
        LoadBlockAt(r, r.view.nextLinePos);
        if (r.file.atEndOfFile) return false;
    }
    BuildPage(r, mode);
    return true;
}

// Page down without the page drawn at the end; false at the end of the file.
bool StepPageDown(const ViewRecords& r) {
    ViewState& view = r.view;
    ClearMatchShown(r.view);
    if (r.file.atEndOfFile) return false;
    SaveLastPos(r.view, r.settings);
    const LastPos first = TakeLast(r);
    const int n = PageSteps(r);
    // Near the end each step builds the whole page, which tells where the file ends.
    const BuildMode mode = r.file.fileSize - view.topPos <= kSilentPageDownRest ? BuildMode::Silent : BuildMode::FirstLine;
    for (int i = 0; i < n && !Stopped(r); ++i) {
        if (!StepLineDown(r, mode)) break;
    }
    PutLast(r, first);
    return true;
}

// The start of the row that ends just before the position `below` (0 <
// below <= the top + 1), left in prevLineOffset; the block is loaded where
// needed with `room` bytes below it.
void FindRowAbove(const ViewRecords& r, FilePos below, FilePos room) {
    ViewState& view = r.view;
    FileWindow& f = r.file;
    view.oldTop = below;
    if (!UnWrap(r) && StepUpThroughWalkedRows(r, below)) return;
    // The block held is searched in place only while the top's offset in it
    // is known; otherwise the block is loaded around the position.
    const FilePos at = view.topOffset + (below - view.topPos);
    if (!view.topOffsetStale && at > 3 && at <= f.blockLength) {
        view.backFrom = static_cast<uint16_t>(at);
    } else {
        LoadBlockAt(r, BlockStartForStep(r, below, room));
        view.backFrom = static_cast<uint16_t>(below - f.windowStart);
    }
    // The byte just before the position is normally the end of the line above.
    FindRowsStart(r, static_cast<int>(view.backFrom) - 2, below, room);
    if (!UnWrap(r)) WalkToScreenLineAbove(r);
}

// The backward step, the block loaded where needed with `room` bytes below
// the top.
bool StepUp(const ViewRecords& r, FilePos room) {
    ViewState& view = r.view;
    if (!view.topOffsetStale) view.topPos = r.file.windowStart + view.topOffset;
    if (view.topPos == 0) {
        view.oldTop = 0;
        return false;
    }
    FindRowAbove(r, view.topPos, room);
    return true;
}

}  // namespace

void SaveLastPos(ViewState& view, const SettingsBlock& settings) {
    view.lastTopPos = view.topPos;
    view.lastColumnOffset = view.columnOffset;
    view.lastLeftMargin = settings.leftMargin.get();
}

void BackToLast(const ViewRecords& r) {
    MoveWatch watch(r);
    ViewState& view = r.view;
    ClearMatchShown(r.view);
    std::swap(view.topPos, view.lastTopPos);
    std::swap(view.columnOffset, view.lastColumnOffset);
    const uint16_t margin = r.settings.leftMargin.get();
    r.settings.leftMargin.set(view.lastLeftMargin);
    view.lastLeftMargin = margin;
    MarkTopStale(r.view);
    Redraw(r.view.screen);
}

bool PrevScreenLine(const ViewRecords& r) { return StepUp(r, kRoomBelowPageUp); }

bool MoveTopToRowStart(const ViewRecords& r) {
    ViewState& view = r.view;
    FileWindow& f = r.file;
    if (!view.topOffsetStale) view.topPos = f.windowStart + view.topOffset;
    const FilePos top = view.topPos;
    if (top == 0 || top >= f.fileSize) return false;
    // The row that holds the top byte is the row above the byte after it.
    FindRowAbove(r, top + 1, kRoomBelowLineUp);
    view.topPos = f.windowStart + view.prevLineOffset;
    view.topOffset = view.prevLineOffset;
    view.topOffsetStale = false;
    view.buildOffset = view.prevLineOffset;
    return true;
}

bool LineDown(const ViewRecords& r) {
    MoveWatch watch(r);
    return StepLineDown(r, BuildMode::Show);
}

bool LineUp(const ViewRecords& r) {
    MoveWatch watch(r);
    ClearMatchShown(r.view);
    SaveLastPos(r.view, r.settings);
    if (!StepUp(r, kRoomBelowLineUp)) return false;
    r.view.buildOffset = r.view.prevLineOffset;
    BuildPage(r, BuildMode::Show);
    return true;
}

bool PageDown(const ViewRecords& r) {
    MoveWatch watch(r);
    const bool moved = StepPageDown(r);
    Redraw(r.view.screen);
    return moved;
}

bool PageUp(const ViewRecords& r) {
    MoveWatch watch(r);
    ViewState& view = r.view;
    ClearMatchShown(r.view);
    if (view.topPos == 0) return false;
    SaveLastPos(r.view, r.settings);
    const int n = PageSteps(r);
    for (int i = 0; i < n && !Stopped(r); ++i) {
        if (!PrevScreenLine(r)) break;
        view.topOffsetStale = false;
        view.topOffset = view.prevLineOffset;
    }
    view.buildOffset = view.prevLineOffset;
    BuildPage(r, BuildMode::Show);
    return true;
}

void TenPagesUp(const ViewRecords& r) {
    MoveWatch watch(r);
    ViewState& view = r.view;
    ClearMatchShown(r.view);
    if (view.topPos == 0) return;
    SaveLastPos(r.view, r.settings);
    const int n = 10 * view.geometry.textRows;
    for (int i = 0; i < n && !Stopped(r); ++i) {
        if (!PrevScreenLine(r)) break;
        view.topOffsetStale = false;
        view.topOffset = view.prevLineOffset;
    }
    view.buildOffset = view.prevLineOffset;
    BuildPage(r, BuildMode::Show);
}

void TenPagesDown(const ViewRecords& r) {
    MoveWatch watch(r);
    ViewState& view = r.view;
    ClearMatchShown(r.view);
    if (r.file.atEndOfFile) return;
    SaveLastPos(r.view, r.settings);
    const LastPos first = TakeLast(r);
    if (r.file.fileSize - view.topPos >= kChainedPagesRest) {
        // Each page starts where the one before it stopped; a page that would
        // start at the very end of the file would be empty and is not built.
        for (int i = 0; i < 10 && !r.file.atEndOfFile && !Stopped(r); ++i) {
            if (r.file.windowStart + view.buildOffset >= r.file.fileSize) break;
            BuildPage(r, BuildMode::Silent);
        }
    } else {
        for (int i = 0; i < 10 && !Stopped(r); ++i) {
            if (!StepPageDown(r)) break;
        }
    }
    PutLast(r, first);
    Redraw(r.view.screen);
}

void StartOfFile(const ViewRecords& r) {
    MoveWatch watch(r);
    ClearMatchShown(r.view);
    if (r.view.topPos == 0) return;
    SaveLastPos(r.view, r.settings);
    LoadBlockAt(r, 0);
    BuildPage(r, BuildMode::Show);
}

void EndOfFile(const ViewRecords& r) {
    MoveWatch watch(r);
    ViewState& view = r.view;
    ClearMatchShown(r.view);
    if (r.file.fileSize < static_cast<FilePos>(view.geometry.screenRows - 2)) return;
    SaveLastPos(r.view, r.settings);
    const LastPos first = TakeLast(r);
    view.topPos = r.file.fileSize - kEndTopBack;
    MarkTopStale(r.view);
    PageUp(r);
    PutLast(r, first);
}

void ColumnLeft(const ViewRecords& r) {
    ClearMatchShown(r.view);
    if (!UnWrap(r) || r.view.columnOffset == 0) return;
    --r.view.columnOffset;
    Redraw(r.view.screen);
}

void ColumnRight(const ViewRecords& r) {
    ClearMatchShown(r.view);
    if (!UnWrap(r) || r.view.columnOffset >= kMaxColumnOffset) return;
    ++r.view.columnOffset;
    Redraw(r.view.screen);
}

void Left40(const ViewRecords& r) {
    ClearMatchShown(r.view);
    if (!UnWrap(r)) return;
    r.view.columnOffset = r.view.columnOffset <= 40 ? 0 : static_cast<uint16_t>(r.view.columnOffset - 40);
    Redraw(r.view.screen);
}

void Right40(const ViewRecords& r) {
    ClearMatchShown(r.view);
    if (!UnWrap(r)) return;
    r.view.columnOffset = static_cast<uint16_t>(std::min<int>(r.view.columnOffset + 40, kMaxColumnOffset));
    Redraw(r.view.screen);
}

void StartOfLine(const ViewRecords& r) {
    ClearMatchShown(r.view);
    r.view.columnOffset = 0;
    Redraw(r.view.screen);
}

void EndOfLine(const ViewRecords& r) {
    MoveWatch watch(r);
    ViewState& view = r.view;
    ClearMatchShown(r.view);
    auto usable = [](uint16_t cut) { return cut >= 1 && cut <= kMaxUsableCut; };
    if (view.columnOffset == 0 && usable(view.cutRest)) {
        view.columnOffset = static_cast<uint16_t>(view.cutRest + 1);
        Redraw(r.view.screen);
        return;
    }
    if (view.columnOffset == 0) return;
    view.columnOffset = 0;
    PrepareRebuild(r);
    BuildPage(r, BuildMode::Silent);
    if (usable(view.cutRest)) view.columnOffset = static_cast<uint16_t>(view.cutRest + 1);
    Redraw(r.view.screen);
}

void MarginPlus(const ViewRecords& r) {
    ClearMatchShown(r.view);
    const uint16_t margin = r.settings.leftMargin.get();
    if (margin >= kMaxLeftMargin) return;
    r.settings.leftMargin.set(static_cast<uint16_t>(margin + 1));
    Redraw(r.view.screen);
}

void MarginMinus(const ViewRecords& r) {
    ClearMatchShown(r.view);
    const uint16_t margin = r.settings.leftMargin.get();
    if (margin == 0) return;
    r.settings.leftMargin.set(static_cast<uint16_t>(margin - 1));
    Redraw(r.view.screen);
}

void TabSizePlus(const ViewRecords& r) {
    ClearMatchShown(r.view);
    if (!IsOn(r.settings.tabulation) || r.settings.tabSize >= kMaxTabSize) return;
    ++r.settings.tabSize;
    Redraw(r.view.screen);
}

void TabSizeMinus(const ViewRecords& r) {
    ClearMatchShown(r.view);
    if (!IsOn(r.settings.tabulation) || r.settings.tabSize <= kMinTabSize) return;
    --r.settings.tabSize;
    Redraw(r.view.screen);
}

FilePos PercentOfFile(FilePos fileSize, uint32_t percent) {
    // Split so that no size overflows the product: size = 100q + r.
    return fileSize / 100 * percent + fileSize % 100 * percent / 100;
}

void PercentPosition(const ViewRecords& r, uint8_t percent) {
    ClearMatchShown(r.view);
    r.view.percentAsked = percent;
    if (percent == 0) {
        StartOfFile(r);
        return;
    }
    if (percent >= 100) {
        EndOfFile(r);
        return;
    }
    // Worked out in 64 bits: a 32-bit product would leave every file above
    // 43 MB without percent positions.
    SaveLastPos(r.view, r.settings);
    r.view.topPos = PercentOfFile(r.file.fileSize, percent);
    MarkTopStale(r.view);
}

void PercentFollowUp(const ViewRecords& r) {
    if (r.view.percentAsked == 0) return;
    // Part of the percent move: Backspace still goes back to before it.
    MoveWatch watch(r);
    const LastPos first = TakeLast(r);
    LineDown(r);
    PutLast(r, first);
}

}  // namespace morlanta
