// Scrolling and positioning: lines, pages, ten pages, the ends of the file,
// columns, the ends of a line, margin and tab size, and Backspace back to the
// last position. Every command computes a new topPos and redraws.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "files/settings_block.h"
#include "view/view_records.h"
#include "view/view_state.h"

namespace morlanta {

// The place Backspace goes back to: the top, the column and the margin now.
void SaveLastPos(ViewState& view, const SettingsBlock& settings);
void BackToLast(const ViewRecords& r);

// The backward step: finds the start of the screen line above the top and
// leaves it in prevLineOffset (an offset into the block it loads); false at
// the start of the file.
bool PrevScreenLine(const ViewRecords& r);

// Moves the top to the start of the row of the current layout that holds the
// top byte, found as a step up finds its rows (from the line start or the
// last cut of a long line, a bounded part of the file), and puts it in the
// block: buildOffset is then the top's offset. False where nothing was done
// (the top at the start or the end of the file).
bool MoveTopToRowStart(const ViewRecords& r);

// One screen line down or up; false when the move is refused.
bool LineDown(const ViewRecords& r);
bool LineUp(const ViewRecords& r);
bool PageDown(const ViewRecords& r);
bool PageUp(const ViewRecords& r);
void TenPagesUp(const ViewRecords& r);
void TenPagesDown(const ViewRecords& r);
void StartOfFile(const ViewRecords& r);
void EndOfFile(const ViewRecords& r);
void ColumnLeft(const ViewRecords& r);
void ColumnRight(const ViewRecords& r);
void Left40(const ViewRecords& r);
void Right40(const ViewRecords& r);
void StartOfLine(const ViewRecords& r);
void EndOfLine(const ViewRecords& r);
void MarginPlus(const ViewRecords& r);
void MarginMinus(const ViewRecords& r);
void TabSizePlus(const ViewRecords& r);
void TabSizeMinus(const ViewRecords& r);

// p percent of the file, worked out in 64 bits: below the size for p < 100.
FilePos PercentOfFile(FilePos fileSize, uint32_t percent);
// Percent positions (0 start, 100 end); nothing is drawn for 1..99.
void PercentPosition(const ViewRecords& r, uint8_t percent);
void PercentFollowUp(const ViewRecords& r);

}  // namespace morlanta
