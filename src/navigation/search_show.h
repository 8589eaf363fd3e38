// Showing a found match: the page built so that the match is on it, UnWrap
// pages moved right until it is visible, and its cells given the background
// of found text.
#pragma once

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

// The match at m of the given length has been found: record the positions
// (where F3 goes on from, the match's first and last byte) and beep after a
// wrap, as both views do.
void NoteFoundMatch(Viewer& v, FilePos m, int length);
// The match at m of the given length has been found: note it, put the
// match's line third on the page and mark it.
void ShowFoundMatch(Viewer& v, FilePos m, int length);
// The background of found text over the cells from the start of the match up
// to the cell after its end (screen rows); on further rows the marking
// starts after the margin.
void MarkCells(Viewer& v, int startRow, int startCol, int endRow, int endCol);

}  // namespace morlanta
