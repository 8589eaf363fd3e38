#include "chrome/bars.h"

#include "viewer.h"

namespace morlanta {

void DrawNormalBar(Viewer&) {}

void DrawAltBar(Viewer&) {}

void DrawCtrlBar(Viewer&) {}

void DrawShiftBar(Viewer&) {}

void DrawHexBar(Viewer&) {}

void DrawFavoritesBar(Viewer&) {}

void DrawBlankBar(Viewer&, BlankTop) {}

void DrawSampleBar(Viewer&) {}

}  // namespace morlanta
