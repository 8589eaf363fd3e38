#include "navigation/hex_view.h"

#include "viewer.h"

namespace morlanta {

void EnterHexView(Viewer&) {}

void DrawHexPage(Viewer&) {}

void LeaveHexView(Viewer& v) { v.hex.leaveHex = true; }
void HexByteBack(Viewer&) {}
void HexByteForward(Viewer&) {}
void HexQuadBack(Viewer&) {}
void HexQuadForward(Viewer&) {}
void HexLineBack(Viewer&) {}
void HexLineForward(Viewer&) {}
void HexPageBack(Viewer&) {}
void HexPageForward(Viewer&) {}

void ClearHexEndFlags(Viewer& v) {
    v.hex.hexEndByte = v.hex.hexEndQuad = v.hex.hexEndLine = v.hex.hexEndPage = false;
}

}  // namespace morlanta
