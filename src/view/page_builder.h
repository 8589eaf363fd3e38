// Builds one screen of text from the file, read from topPos forward: rows
// wrapped or cut, TABs expanded, control bytes and line ends shown or hidden,
// the character set converted, tags hidden and entities decoded, cells
// coloured, stopper marks, and the file position of every cell.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "view/build_input.h"
#include "view/build_state.h"
#include "view/view_state.h"

namespace morlanta {

// The engine: a page built from an input record alone.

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
// n cells of one page, from cell `from` on, onto another from cell `to` on:
// every buffer of a cell.
void CopyPageCells(const PageBuffers& source, int from, PageBuffers& target, int to, int n);

}  // namespace morlanta
