#include "navigation/search.h"

#include "viewer.h"

namespace morlanta {

void SearchDialog(Viewer&) {}

void SearchAgain(Viewer&) {}

void PasteWordSearch(Viewer&) {}

void QuickSearch(Viewer&, int) {}

void QuickSearchCommand(Viewer&) {}

}  // namespace morlanta
