// Connects the lower floors to the features above them: the hooks through
// which the toolkit and the view reach a feature they may not include.
#pragma once

namespace morlanta {

struct Viewer;

// Installs every hook; the run does it once, before the first file opens.
void WireFeatures(Viewer& v);

}  // namespace morlanta
