#include "view/scrolling.h"

#include "viewer.h"

namespace morlanta {

void SaveLastPos(Viewer&) {}

void BackToLast(Viewer&) {}

bool LineDown(Viewer&) {
    return false;
}

bool LineUp(Viewer&) {
    return false;
}

void LineDownCommand(Viewer&) {}

void LineUpCommand(Viewer&) {}

bool PageDown(Viewer&) {
    return false;
}

bool PageUp(Viewer&) {
    return false;
}

void PageDownCommand(Viewer&) {}

void PageUpCommand(Viewer&) {}

void SpaceCommand(Viewer&) {}

void TenPagesUp(Viewer&) {}

void TenPagesDown(Viewer&) {}

void StartOfFile(Viewer&) {}

void EndOfFile(Viewer&) {}

void ColumnLeft(Viewer&) {}

void ColumnRight(Viewer&) {}

void Left40(Viewer&) {}

void Right40(Viewer&) {}

void StartOfLine(Viewer&) {}

void EndOfLine(Viewer&) {}

void MarginPlus(Viewer&) {}

void MarginMinus(Viewer&) {}

void TabSizePlus(Viewer&) {}

void TabSizeMinus(Viewer&) {}

void PercentPosition(Viewer&, uint8_t) {}

void PercentFollowUp(Viewer&) {}

int PercentMenuStart(Viewer&) {
    return 0;
}

}  // namespace morlanta
