#include "view/page_builder.h"

#include "viewer.h"

namespace morlanta {

void Redraw(Viewer&) {}

void PrepareRebuild(Viewer&) {}

void BuildAndShowPage(Viewer&) {}

bool BuildPagePart(Viewer&) {
    return false;
}

void LayOutPage(Viewer&) {}

void ClearPage(Viewer&) {}

void CopyPageToScreen(Viewer&) {}

void BlankTextArea(Viewer&) {}

void ResetBuild(Viewer&) {}

void SetUpPageBuffers(Viewer&) {}

int TextAreaStartRow(const Viewer&) {
    return 0;
}

void MarkTopStale(Viewer&) {}

}  // namespace morlanta
