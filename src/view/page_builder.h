// Builds one screen of text from the file, read from topPos forward: rows
// wrapped or cut, TABs expanded, control bytes and line ends shown or hidden,
// the character set converted, tags hidden and entities decoded, cells
// coloured, stopper marks, and the file position of every cell.
#pragma once

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

// What one page build is for. Only Show touches the screen; the others leave
// the page buffers uncleared and write no highlighting.
enum class BuildMode {
    Show,       // clear the page, build it whole with highlighting, copy it to the screen with the top line
    FirstLine,  // stop once the start of the second screen line is noted; cells get characters only
    Silent,     // build the whole page to learn where it ends (and the cut rest, the match cells); characters only
    Layout,     // build the whole page into the buffers with positions but without highlighting
};

// Shows the current page (the hex page in hex mode). Does nothing without a file.
void Redraw(Viewer& v);
// Makes the block hold the top: buildOffset := topOffset, or loads the block at topPos.
void PrepareRebuild(Viewer& v);
// Builds one page from buildOffset, loading blocks as needed.
void BuildPage(Viewer& v, BuildMode mode);
// Builds and shows a page from the start of the block alone, never reading
// the file: the colour dialog shows its sample text so, put in the block's place.
void ShowBlockAsPage(Viewer& v);
// Builds from the current block until the page is complete (true) or the
// block runs out (false).
bool BuildPagePart(Viewer& v, BuildMode mode);
// A Layout build from buildOffset; nothing at the end of the file.
void LayOutPage(Viewer& v);
// Builds the first screen line of the page at topPos, drawing nothing, so
// that nextLinePos tells where the second one starts (the text view only).
void NoteSecondLine(Viewer& v);
void ClearPage(Viewer& v);
void CopyPageToScreen(Viewer& v);
void BlankTextArea(Viewer& v);
void ResetBuild(Viewer& v);

// Page geometry: textRows, the cell count and the row ends (start-up and
// whenever fullScreen changes).
void SetUpPageBuffers(Viewer& v);
int TextAreaStartRow(const Viewer& v);
void MarkTopStale(Viewer& v);

}  // namespace morlanta
