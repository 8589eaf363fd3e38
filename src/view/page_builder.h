// Builds one screen of text from the file, read from topPos forward: rows
// wrapped or cut, TABs expanded, control bytes and line ends shown or hidden,
// the character set converted, tags hidden and entities decoded, cells
// coloured, stopper marks, and the file position of every cell.
#pragma once

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

// Shows the current page (the hex page in hex mode). Does nothing without a file.
void Redraw(Viewer& v);
// Makes the block hold the top: buildOffset := topOffset, or loads the block at topPos.
void PrepareRebuild(Viewer& v);
// Builds one page from buildOffset, loading blocks as needed; shows it unless
// firstLineOnly or silentBuild is set.
void BuildAndShowPage(Viewer& v);
// Builds from the current block until the page is complete (true) or the
// block runs out (false).
bool BuildPagePart(Viewer& v);
// Builds from buildOffset into the page buffers with highlighting off,
// without clearing or showing them (used by the search).
void LayOutPage(Viewer& v);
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
