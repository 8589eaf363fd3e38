// The view's side of the page builder: the input record filled from the
// view's options, screen and colours, the notes carried between the view and
// the builder's passes, the blocks loaded on the way, and the page copied to
// the screen.
#include "view/page_show.h"

#include <algorithm>

#include "files/charsets.h"
#include "files/file_window.h"
#include "view/page_builder.h"
#include "view/scrolling.h"
#include "view/view_records.h"

namespace morlanta {

namespace {

constexpr uint8_t kSpace = 0x20;
// Only the colour dialog lays its sample out with tab stops 27 columns
// apart, right of its list of colour slots (the keys keep 2..16).
constexpr uint16_t kSampleTabSize = 27;

BuildBlock BlockOf(const FileWindow& f) { return {f.data, f.blockLength, f.windowStart, f.fileSize, f.nextReadPos}; }

// The view's notes as a pass takes them, and back into the view after it.
PageNotes NotesOf(const ViewState& view) {
    PageNotes n;
    n.buildOffset = view.buildOffset;
    n.bytePos = view.bytePos;
    n.cutRest = view.cutRest;
    n.topOffset = view.topOffset;
    n.topPos = view.topPos;
    n.nextLineOffset = view.nextLineOffset;
    n.nextLinePos = view.nextLinePos;
    return n;
}

void TakeNotes(const ViewRecords& r, const PageNotes& n) {
    ViewState& view = r.view;
    view.buildOffset = n.buildOffset;
    view.bytePos = n.bytePos;
    view.cutRest = n.cutRest;
    view.topOffset = n.topOffset;
    view.topPos = n.topPos;
    view.nextLineOffset = n.nextLineOffset;
    view.nextLinePos = n.nextLinePos;
    if (n.topNoted) view.topOffsetStale = false;
    // The second line was noted in the block now held.
    if (n.secondLineNoted) r.file.blockRefreshed = false;
}

// One pass over the block held. Loading a block moves the view's notes, so
// they are taken afresh for every pass.
PassEnd ViewPass(const ViewRecords& r, const BuildInput& in, BuildMode mode) {
    PageNotes notes = NotesOf(r.view);
    const PassEnd end = BuildPass(in, mode, r.build, r.view.page, notes);
    TakeNotes(r, notes);
    return end;
}

// The first byte of the UTF-8 character that holds the file position p (which
// lies in the file), read from the three bytes before p to the two after it.
FilePos Utf8CharacterStart(const ViewRecords& r, FilePos p) {
    const FilePos from = p >= 3 ? p - 3 : 0;
    const FilePos to = r.file.fileSize - p > 3 ? p + 3 : r.file.fileSize;
    uint8_t bytes[6];
    for (FilePos q = from; q < to; ++q) bytes[q - from] = ReadFileByteAt(r, q);
    return p - static_cast<FilePos>(Utf8BackToStart(bytes + (p - from), bytes, bytes + (to - from)));
}

// The block after a pass that ran out of the current one. A pass that left
// bytes unread (a UTF-8 character cut by the block's end) goes on in a block
// that starts at them; otherwise the next block is read.
void NextBlockForBuild(const ViewRecords& r) {
    const uint16_t at = r.view.buildOffset;
    if (r.file.blockLength > 0 && at < r.file.blockLength) {
        LoadBlockAt(r, r.file.windowStart + at);
    } else if (!EndReachedInBlock(r)) {
        ReadNextBlock(r);
    }
}

void StartPage(const ViewRecords& r, const MatchRange& match) {
    PageNotes notes;
    notes.cutRest = r.view.cutRest;
    StartPageBuild(match, r.build, notes);
    r.view.cutRest = notes.cutRest;
}

// A page that has read this many blocks after its first without filling up
// is shown as it stands. Long lines are cut, so a row takes at most 10,000
// bytes (of bytes the text filter hides, or the skipped rest of a cut line):
// only a tall screen of such rows comes to the bound.
constexpr int kMaxBlocksPerPage = 16;
// Reads a move may make before it looks for a key that stops it.
constexpr uint32_t kReadsBeforeKeyPoll = 2;

// A page build stopped by the bound: the next step down goes on from where it
// stopped, unless the page already noted its second screen line.
void StoppedAtBound(const ViewRecords& r) {
    if (r.build.resume.firstRowDone) return;
    r.view.nextLinePos = r.file.windowStart + r.view.buildOffset;
    r.view.nextLineOffset = r.view.buildOffset;
    r.file.blockRefreshed = true;
}

// A pass asked for the LF before the page's top, for a cut of a long line:
// the block is loaded where it holds the kLineReach bytes before the top, and
// the page goes on from where the pass stopped. False when the file shrank
// below that place.
bool LoadBlockBeforeTop(const ViewRecords& r, BuildInput& in) {
    FileWindow& f = r.file;
    BuildResume& resume = r.build.resume;
    resume.cutQuestion = false;
    const FilePos at = f.windowStart + r.view.buildOffset;
    const FilePos top = resume.pageTop;
    LoadBlockAt(r, top > kLineReach ? top - kLineReach : 0);
    if (at < f.windowStart || at - f.windowStart >= f.blockLength) return false;
    r.view.buildOffset = static_cast<uint16_t>(at - f.windowStart);
    in.block = BlockOf(f);
    in.cuts.beforeTopKnown = true;
    in.cuts.lfBeforeTop = kNoPos;
    for (FilePos p = top; p > f.windowStart;) {
        if (f.data[--p - f.windowStart] == 0x0A) {
            in.cuts.lfBeforeTop = p;
            break;
        }
    }
    return true;
}

// Builds the page from buildOffset, reading further blocks as it needs them.
// Only the block changes while a page is built. A key pressed while a page
// reads block after block stops it where it stands.
void BuildWithMatch(const ViewRecords& r, BuildMode mode, const MatchRange& match) {
    const bool show = mode == BuildMode::Show;
    if (show) ClearPage(r);
    StartPage(r, match);
    // The end of the file is that of this build: a block kept where an
    // earlier build reached the end (EndReachedInBlock) holds bytes again.
    if (r.file.blockLength > 0) r.file.atEndOfFile = false;
    BuildInput in = BuildInputOf(r.file, r.settings, r.view, r.look);
    in.match = match;
    for (int blocks = 0;; ++blocks) {
        if (ViewPass(r, in, mode) == PassEnd::PageComplete) break;
        if (blocks == kMaxBlocksPerPage || MoveStopAsked(r)) {
            StoppedAtBound(r);
            break;
        }
        if (r.build.resume.cutQuestion) {
            if (!LoadBlockBeforeTop(r, in)) break;
            continue;
        }
        NextBlockForBuild(r);
        if (r.file.atEndOfFile) break;
        in.block = BlockOf(r.file);
    }
    r.view.laidOutTop = r.view.topPos;
    r.view.laidOutLayout = RowLayoutOf(r.settings, r.view, r.file.fileSize);
    if (show) CopyPageToScreen(r);
    ResetBuild(r.build);
}

// The top was laid out by the last build in other rows than the current
// options and screen make.
bool TopLaidOutInOtherRows(const ViewRecords& r) {
    return r.view.laidOutTop == r.view.topPos && !(r.view.laidOutLayout == RowLayoutOf(r.settings, r.view, r.file.fileSize));
}

}  // namespace

BuildInput BuildInputOf(const FileWindow& file, const SettingsBlock& s, const ViewState& view, const PageLook& look) {
    BuildInput in;
    in.block = BlockOf(file);
    BuildOptions& o = in.options;
    o.wrap = IsOn(s.wrap);
    o.wordWrap = IsOn(s.wordWrap);
    o.textFilter = IsOn(s.textFilter);
    o.tabulation = IsOn(s.tabulation);
    o.htmlFilter = IsOn(s.htmlFilter);
    o.htmlTagsOnly = IsOn(s.optHtmlTagsOnly);
    o.styleFilter = view.styleFilter;
    o.textStyles = look.textStyles;
    o.charset = s.charset;
    o.mixedLines = IsOn(s.optMixedLines) && !IsMultiByte(s.charset);
    o.tabSize = s.tabSize;
    o.leftMargin = s.leftMargin.get();
    o.highlight = IsOn(s.highlight);
    o.visibleSpaces = IsOn(s.visibleSpaces);
    o.hlComment = IsOn(s.hlComment);
    o.hlStrings = IsOn(s.hlStrings);
    o.hlNumbers = IsOn(s.hlNumbers);
    o.hlHex = IsOn(s.hlHex);
    o.hlPseudoGraphic = IsOn(s.hlPseudoGraphic);
    o.hlBoxLine = IsOn(s.hlBoxLine);
    o.hlControl = IsOn(s.hlControl);
    o.hlSymbols = IsOn(s.hlSymbols);
    o.shiftBarShown = look.shiftBarShown;
    in.geometry.cols = static_cast<uint16_t>(view.geometry.screenCols);
    in.geometry.textCells = static_cast<uint16_t>(view.page.textCells);
    in.geometry.columnOffset = view.columnOffset;
    in.geometry.firstTextRow = static_cast<uint16_t>(TextAreaStartRow(view));
    in.cuts.spacing = o.wrap ? kWrapCutSpacing : kUnWrapCutSpacing;
    in.colours = look.colours;
    return in;
}

RowLayout RowLayoutOf(const SettingsBlock& s, const ViewState& view, FilePos fileSize) {
    RowLayout l;
    l.wrap = IsOn(s.wrap);
    l.htmlFilter = IsOn(s.htmlFilter);
    l.htmlTagsOnly = IsOn(s.optHtmlTagsOnly);
    l.charset = s.charset;
    l.mixedLines = IsOn(s.optMixedLines) && !IsMultiByte(s.charset);
    l.fileSize = fileSize;
    if (!l.wrap) return l;
    l.styleFilter = view.styleFilter;
    l.wordWrap = IsOn(s.wordWrap);
    l.textFilter = IsOn(s.textFilter);
    l.tabulation = IsOn(s.tabulation);
    l.tabSize = s.tabSize;
    l.leftMargin = s.leftMargin.get();
    l.cols = static_cast<uint16_t>(view.geometry.screenCols);
    l.columnOffset = view.columnOffset;
    return l;
}

void PrepareRebuild(const ViewRecords& r) {
    if (TopLaidOutInOtherRows(r) && MoveTopToRowStart(r)) return;
    if (!r.view.topOffsetStale) {
        r.view.buildOffset = r.view.topOffset;
        return;
    }
    LoadBlockAt(r, r.view.topPos);
    r.view.buildOffset = 0;
    // A top that a jump put inside a UTF-8 character (go to, a bookmark, a
    // percentage) shows the page from the character's first byte.
    if (IsMultiByte(r.settings.charset) && r.file.blockLength > 0 && IsUtf8Continuation(r.file.data[0])) {
        const FilePos start = Utf8CharacterStart(r, r.view.topPos);
        if (start != r.view.topPos) {
            r.view.topPos = start;
            LoadBlockAt(r, start);
        }
    }
}

void BuildPage(const ViewRecords& r, BuildMode mode) { BuildWithMatch(r, mode, MatchRange{}); }

void BuildPageNotingMatch(const ViewRecords& r, BuildMode mode, FilePos first, FilePos end) {
    BuildWithMatch(r, mode, MatchRange{true, first, end});
}

void ShowBlockAsPage(const ViewRecords& r) {
    ClearPage(r);
    StartPage(r, MatchRange{});
    r.view.buildOffset = 0;
    BuildInput in = BuildInputOf(r.file, r.settings, r.view, r.look);
    in.options.widestTab = kSampleTabSize;
    in.cuts.spacing = 0;  // the sample is no part of the file
    ViewPass(r, in, BuildMode::Show);
    CopyPageToScreen(r);
    ResetBuild(r.build);
}

void LayOutPage(const ViewRecords& r) {
    if (r.file.atEndOfFile) return;
    BuildPage(r, BuildMode::Layout);
}

void NoteSecondLine(const ViewRecords& r) {
    if (!r.file.fileOpen || r.view.hexMode || r.file.fileSize == 0) return;
    PrepareRebuild(r);
    BuildPage(r, BuildMode::FirstLine);
}

void ClearPage(const ViewRecords& r) { ClearPageBuffers(r.view.page, r.view.page.textCells, r.look.colours.text); }

void CopyPageToScreen(const ViewRecords& r) {
    const PageBuffers& page = r.view.page;
    const int cols = r.view.geometry.screenCols;
    const int screenCells = r.console.ScreenCols() * r.console.ScreenRows();
    const int first = TextAreaStartRow(r.view) * cols;
    const int n = std::min(page.textCells, screenCells - first);
    r.console.MouseHide();
    ScreenCell* cells = r.console.Cells() + first;
    for (int i = 0; i < n; ++i) {
        cells[i] = ScreenCell{page.pageChars[i], page.pageAttrs[i], page.cellStyle[i], page.pageGlyphs[i]};
    }
    DrawPageMarks(r.view.screen);
    r.console.MouseShow();
    RedrawTopLine(r.view.screen);
}

void BlankTextArea(const ViewRecords& r) {
    const int cols = r.view.geometry.screenCols;
    const int screenCells = r.console.ScreenCols() * r.console.ScreenRows();
    // The hex page always keeps row 0 and the bar's row, full screen or not.
    const bool hex = r.view.hexMode;
    const int first = (hex ? 1 : TextAreaStartRow(r.view)) * cols;
    const int rows = hex ? r.view.geometry.screenRows - 2 : r.view.geometry.textRows;
    const int n = std::min(rows * cols, screenCells - first);
    ScreenCell* cells = r.console.Cells() + first;
    for (int i = 0; i < n; ++i) cells[i] = ScreenCell{kSpace, r.look.colours.text, 0};
}

void ResetBuild(BuildState& build) { build.resume = BuildResume{}; }

bool MoveStopAsked(const ViewRecords& r) {
    ViewState& view = r.view;
    if (!view.moveWatched) return false;
    if (!view.moveStopped && r.file.blocksRead - view.moveReadsFrom >= kReadsBeforeKeyPoll &&
        r.console.KeyWaiting()) {
        // Taken, as the search takes the key that stops it: an Esc pressed
        // to stop a move must not end the viewer too.
        r.console.ReadKey();
        view.moveStopped = true;
    }
    return view.moveStopped;
}

void SetUpPageBuffers(ViewState& view) {
    ScreenGeometry& g = view.geometry;
    g.textRows = view.fullScreen ? g.screenRows : g.screenRows - 2;
    view.page.textCells = std::min(g.textRows * g.screenCols, kMaxScreenCells);
    view.page.firstRowEnd = g.screenCols;
}

int TextAreaStartRow(const ViewState& view) { return view.fullScreen ? 0 : 1; }

void MarkTopStale(ViewState& view) { view.topOffsetStale = true; }

}  // namespace morlanta
