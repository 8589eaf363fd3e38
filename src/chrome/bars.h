// The bottom key bars: the texts, key names recoloured, the ON/OFF indicators
// and the top line that goes with each bar.
#pragma once

namespace morlanta {

struct Viewer;

// The bars a click on the last row may fall on.
enum class BarKind { Normal, Alt, Ctrl, Shift, Hex, Favorites };
// Whether the bar as drawn on the screen now shows column col: a bar
// narrower than the screen keeps its items from the left, each whole, and
// the columns of the items left out open nothing.
bool BarCellShown(const Viewer& v, BarKind kind, int col);

void DrawNormalBar(Viewer& v);
// The bars of the modifiers are drawn only while the console sees their key
// held: a terminal that tells of a modifier only inside a key's sequence
// never tells of its release, and a bar drawn for it would stay.
void DrawAltBar(Viewer& v);
void DrawCtrlBar(Viewer& v);
void DrawShiftBar(Viewer& v);
void DrawHexBar(Viewer& v);
void DrawFavoritesBar(Viewer& v);
enum class BlankTop { Blank, Alt, Ctrl };
void DrawBlankBar(Viewer& v, BlankTop top);
void DrawSampleBar(Viewer& v);

}  // namespace morlanta
