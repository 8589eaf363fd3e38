// Row 0: the information line with the bookmark indicator, file name and
// size, character set, column, tab field and percentage; or, while a modifier
// is held, the line that belongs to it.
#pragma once

#include <cstdint>

#include "chrome/line_fields.h"
#include "core/bytes.h"
#include "files/line_marks.h"

namespace morlanta {

struct Viewer;

// Cells of the file-name field: the name starts at column 6 and may run to 18.
constexpr int kNameColumn = 6;
constexpr int kNameCells = 13;
constexpr int kPercentCells = 5;

// The fields of the information line, in the order they stand. A line of 80
// columns and more holds them all, in the columns of the line of 80; a
// narrower one keeps, whole, as many as fit in this order of importance:
// the name, the percentage (and follow mode's mark, which stands in the tab
// field's place while following), the character set, the size, the column,
// the tab field and the bookmark indicator; the percentage ends the line.
enum class TopField : uint8_t { Bookmark, Name, Size, Charset, Column, Tabs, Follow, Percent };

// Where the fields of the text view's information line stand on the screen now.
LineLayout InfoLineLayout(const Viewer& v);
// The column of the line of 80 columns that shows what column col shows
// now (the same column on a screen of 80 columns and more), or -1 for a
// bar or a cell past the fields.
int InfoLineColumnOf80(const Viewer& v, int col);

void DrawTopLine(Viewer& v);
void DrawHexTopLine(Viewer& v);
void DrawInfoLine(Viewer& v);
void DrawHexInfoLine(Viewer& v);
// The information line of the colour dialog's sample page: the bookmark
// indicator reads [08] whatever the bookmarks hold.
void DrawSampleInfoLine(Viewer& v);
void DrawPercent(Viewer& v);
void DrawClock(Viewer& v);
void DrawDate(Viewer& v);
void ClearTopLine(Viewer& v);
// The progress of a long walk through the file (the search, a count of
// lines): its text from column 23, and the share of the file read up to
// readPos ending in column 79.
void DrawTopProgress(Viewer& v, const char* text, FilePos readPos);
// A count of lines shows its progress so, once it has counted a mark's
// worth, and stops on Esc; other keys are dropped.
LineWalkCheck LineCountCheck(Viewer& v);
// The percentage the information line shows: 100 at the end of the file or
// for an empty file, else the integer part of top x 100 / size.
uint8_t CurrentPercent(const Viewer& v);
// The viewed file's base name in CP 866 as the top line shows it, fitted into
// kNameCells cells: a longer name keeps its first kNameCells - 1 characters
// and *cut is set (the line marks the last cell). Returns the length.
int ShownFileName(const Viewer& v, char (&out)[kNameCells + 1], bool* cut);

}  // namespace morlanta
