// Scrolling and positioning: lines, pages, ten pages, the ends of the file,
// columns, the ends of a line, margin and tab size, and Backspace back to the
// last position. Every command computes a new topPos and redraws.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void SaveLastPos(Viewer& v);
void BackToLast(Viewer& v);

// The backward step: finds the start of the screen line above the top and
// leaves it in prevLineOffset (an offset into the block it loads); false at
// the start of the file.
bool PrevScreenLine(Viewer& v);

// Moves the top to the start of the row of the current layout that holds the
// top byte, found as a step up finds its rows (from the line start or the
// last cut of a long line, a bounded part of the file), and puts it in the
// block: buildOffset is then the top's offset. False where nothing was done
// (the top at the start or the end of the file).
bool MoveTopToRowStart(Viewer& v);

// One screen line down or up; false when the move is refused.
bool LineDown(Viewer& v);
bool LineUp(Viewer& v);
void LineDownCommand(Viewer& v);
void LineUpCommand(Viewer& v);
bool PageDown(Viewer& v);
bool PageUp(Viewer& v);
void PageDownCommand(Viewer& v);
void PageUpCommand(Viewer& v);
void SpaceCommand(Viewer& v);  // page down; page up while the Shift bar is shown
void TenPagesUp(Viewer& v);
void TenPagesDown(Viewer& v);
void StartOfFile(Viewer& v);
void EndOfFile(Viewer& v);
void ColumnLeft(Viewer& v);
void ColumnRight(Viewer& v);
void Left40(Viewer& v);
void Right40(Viewer& v);
void StartOfLine(Viewer& v);
void EndOfLine(Viewer& v);
void MarginPlus(Viewer& v);
void MarginMinus(Viewer& v);
void TabSizePlus(Viewer& v);
void TabSizeMinus(Viewer& v);

// p percent of the file, worked out in 64 bits: below the size for p < 100.
FilePos PercentOfFile(FilePos fileSize, uint32_t percent);
// Percent positions (0 start, 100 end); nothing is drawn for 1..99.
void PercentPosition(Viewer& v, uint8_t percent);
void PercentFollowUp(Viewer& v);

}  // namespace morlanta
