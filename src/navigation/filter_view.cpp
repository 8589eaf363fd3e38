#include "navigation/filter_view.h"

#include <algorithm>
#include <cstring>

#include "chrome/bars.h"
#include "chrome/top_line.h"
#include "files/file_window.h"
#include "navigation/search_show.h"
#include "ui/cell_output.h"
#include "ui/input_line.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/window.h"
#include "view/page_builder.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint8_t kLf = 0x0A;
// The line that holds the top is looked for this far back at most.
constexpr FilePos kTopLineReach = 1024 * 1024;
constexpr char kEndProgress[] = " Filtering to the end of file...  ";

int TextRows(const Viewer& v) { return std::min(v.view.geometry.textRows, kFilterPageLines); }

// How many rows a line took on the page, and whether it had more.
struct LineRows {
    int rows = 1;
    bool cut = false;
};

// Builds the line that starts at `line` on its own, into the filter's line
// cells, as the rows of the text area from `row` on would show it; the
// match range is noted where it lies in the line. The line is read in one
// block: a line longer than a block shows its first block's bytes.
LineRows BuildLine(Viewer& v, FilePos line, int row, const MatchRange& match, bool shiftBar) {
    FileWindow& f = v.file;
    const FilePos end = NextLineStart(v, line, line + kBlockSize);
    if (!InBlock(f, line) || end - f.windowStart > f.blockLength) LoadBlockAt(f, v.system, line);
    if (!InBlock(f, line)) return LineRows{};  // the file shrank below it
    const auto from = static_cast<uint16_t>(line - f.windowStart);
    const auto to = static_cast<uint16_t>(std::min<FilePos>(end - f.windowStart, f.blockLength));
    PageLook look = PageLookOf(v);
    if (shiftBar) look.shiftBarShown = true;
    BuildInput in = BuildInputOf(f, v.settings, v.view, look);
    // The line's end is the end of the text the builder sees.
    in.block.length = to;
    in.block.fileSize = f.windowStart + to;
    in.cuts.spacing = 0;
    const int cols = v.view.geometry.screenCols;
    const int rowsLeft = TextRows(v) - row;
    in.geometry.textCells = static_cast<uint16_t>(rowsLeft * cols);
    in.geometry.firstTextRow = static_cast<uint16_t>(in.geometry.firstTextRow + row);
    in.match = match;
    PageBuffers& cells = v.filter.lineCells;
    ClearPageBuffers(cells, in.geometry.textCells, look.colours.text);
    PageNotes notes;
    notes.buildOffset = from;
    notes.topOffset = from;
    notes.topPos = line;
    notes.bytePos = line;
    StartPageBuild(in.match, v.build, notes);
    const PassEnd pass = BuildPass(in, BuildMode::Show, v.build, cells, notes);
    const BuildResume& b = v.build.resume;
    LineRows taken;
    taken.rows = pass == PassEnd::PageComplete ? rowsLeft : b.rowStart / cols + (b.col > 0 ? 1 : 0);
    taken.rows = std::clamp(taken.rows, 1, rowsLeft);
    taken.cut = pass == PassEnd::PageComplete && notes.buildOffset < to;
    ResetBuild(v.build);
    return taken;
}

// The line cells' first rows onto the page from `row`.
void PutRows(Viewer& v, int row, int rows) {
    const int cols = v.view.geometry.screenCols;
    CopyPageCells(v.filter.lineCells, 0, v.view.page, row * cols, rows * cols);
}

// The rows a line takes: one in UnWrap mode, else as it is built.
int RowsOf(Viewer& v, FilePos line) {
    if (!IsOn(v.settings.wrap)) return 1;
    return BuildLine(v, line, 0, MatchRange{}, false).rows;
}

// Of the lines given (oldest first), the first of those that fill a page
// up to the last of them.
FilePos FirstOfLastPage(Viewer& v, const FilePos* starts, int count) {
    int rows = 0;
    int first = count - 1;
    for (int i = count - 1; i >= 0; --i) {
        rows += RowsOf(v, starts[i]);
        if (rows > TextRows(v) && i < count - 1) break;
        first = i;
        if (rows >= TextRows(v)) break;
    }
    return starts[first];
}

// The top the filtered page starts at: the first shown line at or after the
// line that holds the view's top, else the last one before it.
LineFind ShownTop(Viewer& v, const FilterPattern& p, FilePos& top) {
    const FilePos size = v.file.fileSize;
    FilePos want = std::min(v.view.topPos, size > 0 ? size - 1 : 0);
    if (v.filter.page.top == want) {
        top = want;
        return LineFind::Found;
    }
    const FilePos line = LineStartOf(v, want, want > kTopLineReach ? want - kTopLineReach : 0);
    FilePos end = 0;
    const LineFind r = NextShownLine(v, p, line, size, top, end);
    if (r != LineFind::None) return r;
    FilePos before[1];
    int count = 0;
    if (ShownLinesBefore(v, p, line, 1, before, count) == LineFind::Cancelled) return LineFind::Cancelled;
    if (count == 0) return LineFind::None;
    top = before[0];
    return LineFind::Found;
}

// Builds the filtered page from the view's top, noting the match range
// where one is given; shows it when asked.
LineFind ComposeFiltered(Viewer& v, bool show, bool shiftBar, const MatchRange& match) {
    FilterPattern p;
    FilteredPage& pg = v.filter.page;
    if (!PrepareFilterPattern(v, p)) return LineFind::None;
    FilePos top = 0;
    const LineFind found = ShownTop(v, p, top);
    ClearPage(v);
    pg.lines = 0;
    pg.lastCut = false;
    if (found != LineFind::Found) {
        pg.top = kNoPos;
        if (show) CopyPageToScreen(v);
        return found;
    }
    v.view.topPos = top;
    MarkTopStale(v.view);
    pg.top = top;
    const FilePos size = v.file.fileSize;
    MatchNotes notes;
    LineFind result = LineFind::Found;
    FilePos line = top;
    FilePos lineEnd = NextLineStart(v, top, size);
    for (int row = 0;;) {
        const bool holdsMatch = match.note && match.first >= line && match.first < lineEnd;
        const LineRows taken = BuildLine(v, line, row, holdsMatch ? match : MatchRange{}, shiftBar);
        if (holdsMatch) notes = v.build.match;
        PutRows(v, row, taken.rows);
        pg.starts[pg.lines] = line;
        pg.rows[pg.lines] = static_cast<uint16_t>(taken.rows);
        ++pg.lines;
        pg.lastCut = taken.cut;
        pg.afterLast = lineEnd;
        row += taken.rows;
        if (row >= TextRows(v) || pg.lines == kFilterPageLines) break;
        FilePos next = 0, nextEnd = 0;
        const LineFind r = NextShownLine(v, p, lineEnd, size, next, nextEnd);
        if (r == LineFind::Cancelled) result = r;  // the page as it stands
        if (r != LineFind::Found) break;
        line = next;
        lineEnd = nextEnd;
    }
    if (match.note) v.build.match = notes;
    if (show) CopyPageToScreen(v);
    return result;
}

// The page is the one of the view's top (a move starts from it).
void MakePageCurrent(Viewer& v) {
    if (v.filter.page.top != v.view.topPos || v.filter.page.top == kNoPos) ComposeFiltered(v, false, false, {});
}

bool MoveTo(Viewer& v, FilePos top, bool show = true) {
    SaveLastPos(v);
    v.view.matchShown = false;
    v.view.topPos = top;
    MarkTopStale(v.view);
    ComposeFiltered(v, show, false, MatchRange{});
    return true;
}

// The lines of the page, and of the lines after it the first the filter shows.
bool NextAfterPage(Viewer& v, FilePos& next) {
    FilterPattern p;
    if (!PrepareFilterPattern(v, p)) return false;
    FilePos end = 0;
    return NextShownLine(v, p, v.filter.page.afterLast, v.file.fileSize, next, end) == LineFind::Found;
}

bool StepPageDown(Viewer& v, bool show) {
    MakePageCurrent(v);
    const FilteredPage& pg = v.filter.page;
    if (pg.lines == 0) return false;
    // A last line cut by the page's end starts the next page.
    if (pg.lastCut && pg.lines > 1) return MoveTo(v, pg.starts[pg.lines - 1], show);
    FilePos next = 0;
    if (!NextAfterPage(v, next)) return false;
    return MoveTo(v, next, show);
}

bool FilteredLineDown(Viewer& v) {
    MakePageCurrent(v);
    const FilteredPage& pg = v.filter.page;
    if (pg.lines == 0) return false;
    if (pg.lines >= 2) return MoveTo(v, pg.starts[1]);
    FilePos next = 0;
    if (!NextAfterPage(v, next)) return false;
    return MoveTo(v, next);
}

bool FilteredPageDown(Viewer& v) { return StepPageDown(v, true); }

// The top moved up over `lines` shown lines (as far as there are), or to
// the top of the page those lines fill.
bool StepUp(Viewer& v, int lines, bool byPage) {
    MakePageCurrent(v);
    if (v.filter.page.lines == 0) return false;
    FilterPattern p;
    if (!PrepareFilterPattern(v, p)) return false;
    FilePos starts[kFilterPageLines];
    int count = 0;
    if (ShownLinesBefore(v, p, v.filter.page.top, lines, starts, count) == LineFind::Cancelled || count == 0) {
        ComposeFiltered(v, true, false, MatchRange{});
        return false;
    }
    return MoveTo(v, byPage && IsOn(v.settings.wrap) ? FirstOfLastPage(v, starts, count) : starts[0]);
}

bool FilteredLineUp(Viewer& v) { return StepUp(v, 1, false); }
bool FilteredPageUp(Viewer& v) { return StepUp(v, TextRows(v), true); }
void FilteredTenPagesUp(Viewer& v) { StepUp(v, std::min(10 * TextRows(v), kFilterPageLines), false); }

void FilteredTenPagesDown(Viewer& v) {
    SaveLastPos(v);
    const FilePos first = v.view.lastTopPos;
    for (int i = 0; i < 10; ++i) {
        if (!StepPageDown(v, false)) break;
    }
    v.view.lastTopPos = first;
    ComposeFiltered(v, true, false, MatchRange{});
}

void FilteredStartOfFile(Viewer& v) {
    FilterPattern p;
    if (!PrepareFilterPattern(v, p)) return;
    FilePos line = 0, end = 0;
    if (NextShownLine(v, p, 0, v.file.fileSize, line, end) == LineFind::Found) MoveTo(v, line);
}

// End's scan between its large reads: where it stands in the top line, and
// a key stops it (taken, as a long move takes it).
bool EndGoesOn(Viewer& v, FilePos readTo) {
    DrawTopProgress(v, kEndProgress, readTo);
    if (!v.console.KeyWaiting()) return true;
    v.console.ReadKey();
    return false;
}

// End: the lines are scanned from the top (or from the end of the stretch
// already counted) to the end of the file, each counted, the last page's
// worth kept; the page shows the last of them. A key stops the scan where
// it stands.
void FilteredEndOfFile(Viewer& v) {
    MakePageCurrent(v);
    FilterPattern p;
    if (!PrepareFilterPattern(v, p) || v.filter.page.lines == 0) return;
    const FilterTally& t = v.filter.tally;
    FilePos from = v.filter.page.top;
    if (t.from <= from && from < t.to) from = t.to;
    const int want = TextRows(v);
    LastLines last(want);
    ShownLinesToEnd(v, p, from, last, ScanGoesOn{EndGoesOn});
    FilePos starts[kFilterPageLines];
    int count = 0;
    // The lines before the scan's first, where it found fewer than a page.
    if (last.kept < want) {
        FilePos scanned[kFilterPageLines];
        last.CopyOut(scanned);
        const FilePos oldest = last.kept > 0 ? scanned[0] : from;
        ShownLinesBefore(v, p, oldest, want - last.kept, starts, count);
        for (int i = 0; i < last.kept; ++i) starts[count++] = scanned[i];
    } else {
        count = last.CopyOut(starts);
    }
    if (count == 0) return;
    MoveTo(v, FirstOfLastPage(v, starts, count));
}

// The dialog.

constexpr int kDialogLeft = 9;
constexpr int kDialogWidth = 62;
constexpr int kOptionsRow = 3;  // window rows
constexpr int kPromptRow = 1;
constexpr int kFieldRow = 2;

struct FilterOption {
    const char* label;
    int column;  // from the window's first inner column
    KeyWord altKey;
    Flag SettingsBlock::*flag;  // nullptr: Invert, the dialog's own
};
constexpr FilterOption kFilterOptions[] = {
    {"[ ] Match case", 1, keys::AltS, &SettingsBlock::optMatchCase},
    {"[ ] Whole Words", 17, keys::AltW, &SettingsBlock::optWholeWords},
    {"[ ] Mask (?)", 34, keys::AltM, &SettingsBlock::optMask},
    {"[ ] Invert", 48, keys::AltI, nullptr},
};

// Invert as the dialog has it: it takes effect with Enter.
bool& AskedInverted(Viewer& v) { return v.filter.askInverted; }

bool OptionOn(Viewer& v, const FilterOption& o) {
    return o.flag == nullptr ? AskedInverted(v) : IsOn(v.settings.*o.flag);
}

void DrawFilterOptions(Viewer& v) {
    const ClickRect w = WindowRect(v);
    const int col = w.left + 1, row = w.top + kOptionsRow;
    v.out.currentAttr = v.dialog.colours.text;
    PutRun(v, col, row, ' ', kDialogWidth - 2);
    for (const FilterOption& o : kFilterOptions) {
        PutText(v, col + o.column, row, o.label);
        if (OptionOn(v, o)) PutCell(v, col + o.column + 1, row, 'x');
    }
    char prompt[kDialogWidth - 3];
    std::memset(prompt, ' ', sizeof prompt - 1);
    prompt[sizeof prompt - 1] = 0;
    const char* text = AskedInverted(v) ? "Show the lines without" : "Show the lines with";
    std::memcpy(prompt, text, std::strlen(text));
    DrawCentredLineAt(v, kPromptRow, prompt);
}

void DrawFilterDialog(Viewer& v) {
    OpenInputWindow(v, " F i l t e r ", kDialogWidth, kDialogLeft);
    const ClickRect w = WindowRect(v);
    InputField& field = v.dialog.fields[kFieldFilter];
    field.col = w.left + 2;
    field.row = w.top + kFieldRow;
    DrawFilterOptions(v);
    if (!v.view.fullScreen) {
        const ScreenGeometry& g = v.view.geometry;
        v.out.currentAttr = v.attrs.BottomAttr;
        PutRun(v, 0, g.lastRow, ' ', g.screenCols);
        PutText(v, 0, g.lastRow, "Alt-S Match case, Alt-W WholeWords, Alt-M Mask, Alt-I Invert; empty: every line");
    }
}

void ToggleOption(Viewer& v, const FilterOption& o) {
    if (o.flag == nullptr) AskedInverted(v) = !AskedInverted(v);
    else Toggle(v.settings.*o.flag);
    DrawFilterOptions(v);
    DrawInput(v);
}

bool FilterDialogKey(Viewer& v, KeyWord key) {
    for (const FilterOption& o : kFilterOptions) {
        if (o.altKey != key) continue;
        ToggleOption(v, o);
        return true;
    }
    return false;
}

// A left click on an option's label toggles it.
bool FilterDialogClick(Viewer& v) {
    const MouseClick& k = v.dialog.click;
    const ClickRect w = WindowRect(v);
    if (!k.left || k.row != w.top + kOptionsRow) return false;
    for (const FilterOption& o : kFilterOptions) {
        const int first = w.left + 1 + o.column;
        if (k.col >= first && k.col < first + TextLength(o.label)) {
            ToggleOption(v, o);
            return true;
        }
    }
    return false;
}

constexpr InputDialog kFilterDialog{kFieldFilter,   false, false, false, 1, 8, DrawFilterDialog, 1, FilterDialogKey,
                                    FilterDialogClick};

void DrawNoLines(Viewer& v, const void*) {
    const char* first = v.filter.inverted ? " Every line holds the string: " : " No line holds the string: ";
    const int length = TextLength(reinterpret_cast<const char*>(v.filter.text));
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Filter ", std::max(length + 4, 34), 6, FrameStyle::Single);
    OpenWindow(v);
    DrawCentredLineAt(v, 2, first);
    DrawCentredLineAt(v, 3, reinterpret_cast<const char*>(v.filter.text));
}

void ShowNoLines(Viewer& v) {
    WindowOnScreen shown(v, DrawNoLines);
    DrawNoLines(v, nullptr);
    WaitForKeyOrMouse(v);
}

}  // namespace

void TakeFilterOff(Viewer& v) {
    FilterState& s = v.filter;
    if (!s.on) return;
    s.on = false;
    if (s.page.top != kNoPos) v.view.topPos = s.page.top;
    MarkTopStale(v.view);
    ForgetFilterScans(v);
}

void FilterCommand(Viewer& v) {
    FilterState& s = v.filter;
    std::memcpy(v.dialog.filterText, s.text, sizeof s.text);
    s.askInverted = s.inverted;
    const bool accepted = RunInputDialog(v, kFilterDialog);
    v.console.HideCursor();
    const size_t length = strnlen(v.dialog.filterText, kFilterTextSize - 1);
    if (!accepted || length == 0) {
        TakeFilterOff(v);
        Redraw(v);
        DrawNormalBar(v);
        return;
    }
    const bool wasOn = s.on;
    const FilePos top = v.view.topPos;
    std::memset(s.text, 0, sizeof s.text);
    std::memcpy(s.text, v.dialog.filterText, length);
    s.inverted = s.askInverted;
    s.on = true;
    ForgetFilterScans(v);
    if (!wasOn) {
        s.topBefore = top;
        SaveLastPos(v);
    }
    v.view.matchShown = false;
    const LineFind r = ComposeFiltered(v, true, false, MatchRange{});
    if (r == LineFind::Found) {
        DrawNormalBar(v);
        return;
    }
    // Nothing to show, or the first scan stopped: the view stays as it was.
    s.on = false;
    ForgetFilterScans(v);
    v.view.topPos = top;
    MarkTopStale(v.view);
    Redraw(v);
    if (r == LineFind::None) {
        ShowNoLines(v);
        Redraw(v);
    }
    DrawNormalBar(v);
}

LineFind ShowFilteredPage(Viewer& v, bool shiftBar) { return ComposeFiltered(v, true, shiftBar, MatchRange{}); }

FilteredMoves FilteredMovesOf() {
    FilteredMoves m;
    m.lineDown = FilteredLineDown;
    m.lineUp = FilteredLineUp;
    m.pageDown = FilteredPageDown;
    m.pageUp = FilteredPageUp;
    m.tenPagesDown = FilteredTenPagesDown;
    m.tenPagesUp = FilteredTenPagesUp;
    m.startOfFile = FilteredStartOfFile;
    m.endOfFile = FilteredEndOfFile;
    return m;
}

bool LineShown(Viewer& v, FilePos p) {
    FilterPattern shown;
    if (!PrepareFilterPattern(v, shown)) return true;
    const FilePos line = LineStartOf(v, p, p > kTopLineReach ? p - kTopLineReach : 0);
    FilePos first = 0, end = 0;
    return NextShownLine(v, shown, line, NextLineStart(v, p, v.file.fileSize), first, end) == LineFind::Found &&
           first == line;
}

SearchOutcome SearchShownLines(Viewer& v, const SearchPattern& p, uint16_t scanFrom, FilePos& match) {
    FilterPattern shown;
    if (!PrepareFilterPattern(v, shown)) return RunSearch(v, p, scanFrom, match);
    FileWindow& f = v.file;
    const FilePos size = f.fileSize;
    const FilePos origin = f.windowStart + scanFrom;
    FilePos at = origin, limit = size;
    bool wrapped = false;
    for (;;) {
        SearchOutcome r = SearchOutcome::NotFound;
        if (at < limit) {
            if (!InBlock(f, at)) LoadBlockAt(f, v.system, at);
            if (InBlock(f, at)) r = RunSearch(v, p, static_cast<uint16_t>(at - f.windowStart), match, ForwardTo(limit));
        }
        if (r == SearchOutcome::Cancelled) return r;
        if (r == SearchOutcome::NotFound) {
            if (wrapped || origin == 0) return r;
            wrapped = true;
            at = 0;
            limit = origin;
            continue;
        }
        const FilePos line = LineStartOf(v, match, match > kTopLineReach ? match - kTopLineReach : 0);
        const FilePos lineEnd = NextLineStart(v, match, size);
        FilePos first = 0, end = 0;
        if (NextShownLine(v, shown, line, lineEnd, first, end) == LineFind::Found && first == line) {
            v.search.wrapped = wrapped;
            v.search.beepArmed = wrapped;
            if (!InBlock(f, match)) LoadBlockAt(f, v.system, match);
            return SearchOutcome::Found;
        }
        at = lineEnd;
    }
}

SearchOutcome SearchShownLinesBackward(Viewer& v, const SearchPattern& p, FilePos before, FilePos& match) {
    FilterPattern shown;
    if (!PrepareFilterPattern(v, shown)) return RunSearchBackward(v, p, before, match);
    const FilePos size = v.file.fileSize;
    FilePos at = before, first = kNoPos;
    bool wrapped = false;
    for (;;) {
        const SearchOutcome r = RunSearchBackward(v, p, at, match);
        if (r != SearchOutcome::Found) return r;
        wrapped = wrapped || v.search.wrapped;
        // Round the file to the first match met: no shown line holds one.
        if (match == first) return SearchOutcome::NotFound;
        if (first == kNoPos) first = match;
        const FilePos line = LineStartOf(v, match, match > kTopLineReach ? match - kTopLineReach : 0);
        FilePos shownLine = 0, end = 0;
        if (NextShownLine(v, shown, line, NextLineStart(v, match, size), shownLine, end) == LineFind::Found &&
            shownLine == line) {
            v.search.wrapped = wrapped;
            v.search.beepArmed = wrapped;
            if (!InBlock(v.file, match)) LoadBlockAt(v.file, v.system, match);
            return SearchOutcome::Found;
        }
        at = line;
    }
}

void ShowFoundMatchInFilter(Viewer& v, FilePos m, int length) {
    SearchState& s = v.search;
    const FilePos size = v.file.fileSize;
    SaveLastPos(v);
    NoteFoundMatch(v, m, length);
    v.view.topPos = m;
    MarkTopStale(v.view);
    ComposeFiltered(v, true, false, MatchRange{true, s.foundFirst, s.foundEnd});
    DrawNormalBar(v);
    const MatchNotes& cells = v.build.match;
    if (cells.startSeen && cells.endSeen && !cells.notVisible) {
        // The builder took the line's end for the file's end.
        const bool atLineEnd = s.foundEnd == m + static_cast<FilePos>(length) && s.foundEnd < size &&
                               ReadFileByteAt(v.file, v.system, s.foundEnd) == kLf;
        MarkCells(v, cells.startRow, cells.startCol, cells.endRow, cells.endCol - (atLineEnd ? 1 : 0));
    }
    v.view.matchShown = true;
    s.lastSearchFound = true;
}

}  // namespace morlanta
