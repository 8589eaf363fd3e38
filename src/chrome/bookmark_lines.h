// The bookmark lines of row 0 and the colours of their slot fields.
#pragma once

namespace morlanta {

struct Viewer;

// Colours the slot fields of the bookmark line shown in row 0.
void DrawBookmarkMarks(Viewer& v);
void DrawToggleBookmarkLine(Viewer& v);
void DrawGoToBookmarkLine(Viewer& v);

}  // namespace morlanta
