// Builds one screen of text from the file, read from topPos forward: rows
// wrapped or cut, TABs expanded, control bytes and line ends shown or hidden,
// the character set converted, tags hidden and entities decoded, cells
// coloured, stopper marks, and the file position of every cell.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "view/build_input.h"
#include "view/build_state.h"
#include "view/screen_hooks.h"
#include "view/view_state.h"

namespace morlanta {

struct Viewer;

// The engine: a page built from an input record, without the viewer.

// How one pass over a block ended.
enum class PassEnd { PageComplete, BlockRanOut };

// What a pass notes for scrolling. The fields go in with the view's values
// and come out where the pass moved them: buildOffset is where the pass
// starts, and then where it stopped in the block or where the following page
// starts; topNoted and secondLineNoted say which notes this pass took.
struct PageNotes {
    uint16_t buildOffset = 0;
    FilePos bytePos = 0;      // the position of the last byte read
    uint16_t cutRest = 0;     // UnWrap: the longest rest of a cut line on the page
    uint16_t topOffset = 0;   // the top of the page, a block offset and a file position
    FilePos topPos = 0;
    uint16_t nextLineOffset = 0;  // the start of the second screen line
    FilePos nextLinePos = 0;
    bool topNoted = false;
    bool secondLineNoted = false;
};

// A fresh page: the resume record cleared and no cut rest yet; with a match
// range the match notes are cleared too (otherwise they keep the last ones).
void StartPageBuild(const MatchRange& match, BuildState& state, PageNotes& notes);
// One pass over the block of the record, going on from where state.resume
// stands. It writes only the page buffers, the state and the notes.
PassEnd BuildPass(const BuildInput& in, BuildMode mode, BuildState& state, PageBuffers& page, PageNotes& notes);
// The first `cells` cells blank, in the text attribute, without positions.
void ClearPageBuffers(PageBuffers& page, int cells, uint8_t textAttr);

// The viewer's side.

// The record for the viewer's current block, options, screen and colours (no match).
BuildInput BuildInputOf(const Viewer& v);

// What decides where the rows of the current options and screen start. In
// UnWrap mode a row is a line (or a piece of a long line), whatever the
// margin, the TABs, the text filter, word wrap or the column scrolled to.
RowLayout RowLayoutOf(const Viewer& v);
// Makes the block hold the top: buildOffset := topOffset, or loads the block
// at topPos. A top that the last build laid out in another layout (an option
// switched, the character set, the margin, the tab size, the window's width)
// moves to the start of the row of the new layout that holds it first.
void PrepareRebuild(Viewer& v);
// Builds one page from buildOffset, loading blocks as needed.
void BuildPage(Viewer& v, BuildMode mode);
// The same, noting the cells of the match [first, end) in v.build.match.
void BuildPageNotingMatch(Viewer& v, BuildMode mode, FilePos first, FilePos end);
// Builds and shows a page from the start of the block alone, never reading
// the file: the colour dialog shows its sample text so, put in the block's place.
void ShowBlockAsPage(Viewer& v);
// A Layout build from buildOffset; nothing at the end of the file.
void LayOutPage(Viewer& v);
// Builds the first screen line of the page at topPos, drawing nothing, so
// that nextLinePos tells where the second one starts (the text view only).
void NoteSecondLine(Viewer& v);
void ClearPage(Viewer& v);
void CopyPageToScreen(Viewer& v);
void BlankTextArea(Viewer& v);
void ResetBuild(Viewer& v);
// True once a key waits while a move command runs and has read more than a
// couple of blocks (looked for once per block): the move then shows the page
// as it stands. The key is taken.
bool MoveStopAsked(Viewer& v);

// Page geometry: textRows, the cell count and the row ends (start-up and
// whenever fullScreen changes).
void SetUpPageBuffers(Viewer& v);
int TextAreaStartRow(const Viewer& v);
void MarkTopStale(Viewer& v);

}  // namespace morlanta
