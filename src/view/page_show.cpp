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
#include "viewer.h"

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

void TakeNotes(Viewer& v, const PageNotes& n) {
    ViewState& view = v.view;
    view.buildOffset = n.buildOffset;
    view.bytePos = n.bytePos;
    view.cutRest = n.cutRest;
    view.topOffset = n.topOffset;
    view.topPos = n.topPos;
    view.nextLineOffset = n.nextLineOffset;
    view.nextLinePos = n.nextLinePos;
    if (n.topNoted) view.topOffsetStale = false;
    // The second line was noted in the block now held.
    if (n.secondLineNoted) v.file.blockRefreshed = false;
}

// One pass over the block held. Loading a block moves the view's notes, so
// they are taken afresh for every pass.
PassEnd ViewerPass(Viewer& v, const BuildInput& in, BuildMode mode) {
    PageNotes notes = NotesOf(v.view);
    const PassEnd end = BuildPass(in, mode, v.build, v.view.page, notes);
    TakeNotes(v, notes);
    return end;
}

// The first byte of the UTF-8 character that holds the file position p (which
// lies in the file), read from the three bytes before p to the two after it.
FilePos Utf8CharacterStart(Viewer& v, FilePos p) {
    const FilePos from = p >= 3 ? p - 3 : 0;
    const FilePos to = v.file.fileSize - p > 3 ? p + 3 : v.file.fileSize;
    uint8_t bytes[6];
    for (FilePos q = from; q < to; ++q) bytes[q - from] = ReadFileByteAt(v, q);
    return p - static_cast<FilePos>(Utf8BackToStart(bytes + (p - from), bytes, bytes + (to - from)));
}

// The block after a pass that ran out of the current one. A pass that left
// bytes unread (a UTF-8 character cut by the block's end) goes on in a block
// that starts at them; otherwise the next block is read.
void NextBlockForBuild(Viewer& v) {
    const uint16_t at = v.view.buildOffset;
    if (v.file.blockLength > 0 && at < v.file.blockLength) {
        LoadBlockAt(v, v.file.windowStart + at);
    } else if (!EndReachedInBlock(v)) {
        ReadNextBlock(v);
    }
}

void StartPage(Viewer& v, const MatchRange& match) {
    PageNotes notes;
    notes.cutRest = v.view.cutRest;
    StartPageBuild(match, v.build, notes);
    v.view.cutRest = notes.cutRest;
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
void StoppedAtBound(Viewer& v) {
    if (v.build.resume.firstRowDone) return;
    v.view.nextLinePos = v.file.windowStart + v.view.buildOffset;
    v.view.nextLineOffset = v.view.buildOffset;
    v.file.blockRefreshed = true;
}

// A pass asked for the LF before the page's top, for a cut of a long line:
// the block is loaded where it holds the kLineReach bytes before the top, and
// the page goes on from where the pass stopped. False when the file shrank
// below that place.
bool LoadBlockBeforeTop(Viewer& v, BuildInput& in) {
    FileWindow& f = v.file;
    BuildResume& r = v.build.resume;
    r.cutQuestion = false;
    const FilePos at = f.windowStart + v.view.buildOffset;
    const FilePos top = r.pageTop;
    LoadBlockAt(v, top > kLineReach ? top - kLineReach : 0);
    if (at < f.windowStart || at - f.windowStart >= f.blockLength) return false;
    v.view.buildOffset = static_cast<uint16_t>(at - f.windowStart);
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
void BuildWithMatch(Viewer& v, BuildMode mode, const MatchRange& match) {
    const bool show = mode == BuildMode::Show;
    if (show) ClearPage(v);
    StartPage(v, match);
    // The end of the file is that of this build: a block kept where an
    // earlier build reached the end (EndReachedInBlock) holds bytes again.
    if (v.file.blockLength > 0) v.file.atEndOfFile = false;
    BuildInput in = BuildInputOf(v);
    in.match = match;
    for (int blocks = 0;; ++blocks) {
        if (ViewerPass(v, in, mode) == PassEnd::PageComplete) break;
        if (blocks == kMaxBlocksPerPage || MoveStopAsked(v)) {
            StoppedAtBound(v);
            break;
        }
        if (v.build.resume.cutQuestion) {
            if (!LoadBlockBeforeTop(v, in)) break;
            continue;
        }
        NextBlockForBuild(v);
        if (v.file.atEndOfFile) break;
        in.block = BlockOf(v.file);
    }
    v.view.laidOutTop = v.view.topPos;
    v.view.laidOutLayout = RowLayoutOf(v);
    if (show) CopyPageToScreen(v);
    ResetBuild(v);
}

// The top was laid out by the last build in other rows than the current
// options and screen make.
bool TopLaidOutInOtherRows(const Viewer& v) {
    return v.view.laidOutTop == v.view.topPos && !(v.view.laidOutLayout == RowLayoutOf(v));
}

}  // namespace

BuildInput BuildInputOf(const Viewer& v) {
    BuildInput in;
    in.block = BlockOf(v.file);
    const SettingsBlock& s = v.settings;
    BuildOptions& o = in.options;
    o.wrap = IsOn(s.wrap);
    o.wordWrap = IsOn(s.wordWrap);
    o.textFilter = IsOn(s.textFilter);
    o.tabulation = IsOn(s.tabulation);
    o.htmlFilter = IsOn(s.htmlFilter);
    o.charset = s.charset;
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
    o.shiftBarShown = v.events.shiftBar;
    in.geometry.cols = static_cast<uint16_t>(v.view.geometry.screenCols);
    in.geometry.textCells = static_cast<uint16_t>(v.view.page.textCells);
    in.geometry.columnOffset = v.view.columnOffset;
    in.geometry.firstTextRow = static_cast<uint16_t>(TextAreaStartRow(v));
    in.cuts.spacing = o.wrap ? kWrapCutSpacing : kUnWrapCutSpacing;
    const Attributes& a = v.attrs;
    in.colours = {a.TextAttr,   a.StopperAttr, a.ControlAttr, a.NumberAttr, a.CommentAttr,
                  a.StringAttr, a.SymbolAttr,  a.PseudoAttr,  a.BoxAttr};
    return in;
}

RowLayout RowLayoutOf(const Viewer& v) {
    const SettingsBlock& s = v.settings;
    RowLayout l;
    l.wrap = IsOn(s.wrap);
    l.htmlFilter = IsOn(s.htmlFilter);
    l.charset = s.charset;
    l.fileSize = v.file.fileSize;
    if (!l.wrap) return l;
    l.wordWrap = IsOn(s.wordWrap);
    l.textFilter = IsOn(s.textFilter);
    l.tabulation = IsOn(s.tabulation);
    l.tabSize = s.tabSize;
    l.leftMargin = s.leftMargin.get();
    l.cols = static_cast<uint16_t>(v.view.geometry.screenCols);
    l.columnOffset = v.view.columnOffset;
    return l;
}

void PrepareRebuild(Viewer& v) {
    if (TopLaidOutInOtherRows(v) && MoveTopToRowStart(v)) return;
    if (!v.view.topOffsetStale) {
        v.view.buildOffset = v.view.topOffset;
        return;
    }
    LoadBlockAt(v, v.view.topPos);
    v.view.buildOffset = 0;
    // A top that a jump put inside a UTF-8 character (go to, a bookmark, a
    // percentage) shows the page from the character's first byte.
    if (IsMultiByte(v.settings.charset) && v.file.blockLength > 0 && IsUtf8Continuation(v.file.data[0])) {
        const FilePos start = Utf8CharacterStart(v, v.view.topPos);
        if (start != v.view.topPos) {
            v.view.topPos = start;
            LoadBlockAt(v, start);
        }
    }
}

void BuildPage(Viewer& v, BuildMode mode) { BuildWithMatch(v, mode, MatchRange{}); }

void BuildPageNotingMatch(Viewer& v, BuildMode mode, FilePos first, FilePos end) {
    BuildWithMatch(v, mode, MatchRange{true, first, end});
}

void ShowBlockAsPage(Viewer& v) {
    ClearPage(v);
    StartPage(v, MatchRange{});
    v.view.buildOffset = 0;
    BuildInput in = BuildInputOf(v);
    in.options.widestTab = kSampleTabSize;
    in.cuts.spacing = 0;  // the sample is no part of the file
    ViewerPass(v, in, BuildMode::Show);
    CopyPageToScreen(v);
    ResetBuild(v);
}

void LayOutPage(Viewer& v) {
    if (v.file.atEndOfFile) return;
    BuildPage(v, BuildMode::Layout);
}

void NoteSecondLine(Viewer& v) {
    if (!v.file.fileOpen || v.view.hexMode || v.file.fileSize == 0) return;
    PrepareRebuild(v);
    BuildPage(v, BuildMode::FirstLine);
}

void ClearPage(Viewer& v) { ClearPageBuffers(v.view.page, v.view.page.textCells, v.attrs.TextAttr); }

void CopyPageToScreen(Viewer& v) {
    const PageBuffers& page = v.view.page;
    const int cols = v.view.geometry.screenCols;
    const int screenCells = v.console.ScreenCols() * v.console.ScreenRows();
    const int first = TextAreaStartRow(v) * cols;
    const int n = std::min(page.textCells, screenCells - first);
    v.console.MouseHide();
    ScreenCell* cells = v.console.Cells() + first;
    for (int i = 0; i < n; ++i) {
        cells[i].ch = page.pageChars[i];
        cells[i].attr = page.pageAttrs[i];
    }
    v.console.MouseShow();
    RedrawTopLine(v);
}

void BlankTextArea(Viewer& v) {
    const int cols = v.view.geometry.screenCols;
    const int screenCells = v.console.ScreenCols() * v.console.ScreenRows();
    // The hex page always keeps row 0 and the bar's row, full screen or not.
    const bool hex = v.view.hexMode;
    const int first = (hex ? 1 : TextAreaStartRow(v)) * cols;
    const int rows = hex ? v.view.geometry.screenRows - 2 : v.view.geometry.textRows;
    const int n = std::min(rows * cols, screenCells - first);
    ScreenCell* cells = v.console.Cells() + first;
    for (int i = 0; i < n; ++i) cells[i] = ScreenCell{kSpace, v.attrs.TextAttr};
}

void ResetBuild(Viewer& v) { v.build.resume = BuildResume{}; }

bool MoveStopAsked(Viewer& v) {
    ViewState& view = v.view;
    if (!view.moveWatched) return false;
    if (!view.moveStopped && v.file.blocksRead - view.moveReadsFrom >= kReadsBeforeKeyPoll &&
        v.console.KeyWaiting()) {
        // Taken, as the search takes the key that stops it: an Esc pressed
        // to stop a move must not end the viewer too.
        v.console.ReadKey();
        view.moveStopped = true;
    }
    return view.moveStopped;
}

void SetUpPageBuffers(Viewer& v) {
    ScreenGeometry& g = v.view.geometry;
    g.textRows = v.view.fullScreen ? g.screenRows : g.screenRows - 2;
    v.view.page.textCells = std::min(g.textRows * g.screenCols, kMaxScreenCells);
    v.view.page.firstRowEnd = g.screenCols;
}

int TextAreaStartRow(const Viewer& v) {
    return v.view.fullScreen ? 0 : 1;
}

void MarkTopStale(Viewer& v) {
    v.view.topOffsetStale = true;
}

}  // namespace morlanta
