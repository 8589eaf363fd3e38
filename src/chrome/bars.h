// The bottom key bars: the texts, key names recoloured, the ON/OFF indicators
// and the top line that goes with each bar.
#pragma once

namespace morlanta {

struct Viewer;

void DrawNormalBar(Viewer& v);
void DrawAltBar(Viewer& v);
void DrawCtrlBar(Viewer& v);
void DrawShiftBar(Viewer& v);
void DrawHexBar(Viewer& v);
void DrawFavoritesBar(Viewer& v);
enum class BlankTop { Blank, Alt, Ctrl };
void DrawBlankBar(Viewer& v, BlankTop top);
void DrawSampleBar(Viewer& v);

}  // namespace morlanta
