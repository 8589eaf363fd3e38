/*
 * Builds a viewer on a virtual console and a test system, with a temporary file opened, its size
 * known and its first block loaded. The file is written before the viewer exists, and the geometry
 * is computed before the page buffers are set up.
 */
#include "support/viewer_harness.h"

#include "chrome/attributes.h"
#include "files/file_window.h"
#include "startup/screen_setup.h"
#include "startup/wiring.h"
#include "ui/view_commands.h"

namespace morlanta::test {

ViewerHarness::ViewerHarness(const std::string& content, int cols, int rows, const std::string& name)
    : console_(std::make_unique<VirtualConsole>(cols, rows)), system_(std::make_unique<TestSystem>(
                                                                  std::vector<std::string>{name})) {
    std::string path = dir_.Write(name, content);
    system_->exePath = dir_.path() + "/bin/morlanta";
    system_->currentDir = dir_.path();
    viewer_ = std::make_unique<Viewer>(*console_, *system_);
    Viewer& vw = *viewer_;
    WireFeatures(vw);
    vw.startup.fileName = path;
    vw.startup.fullPath = path;
    vw.startup.baseName = name;
    ComputeAttributes(vw.settings, vw.attrs);
    // The size is asked for only once the file is open; failure of either stops the test program.
    if (!OpenViewedFile(vw.file, vw.system, vw.startup.fileName, vw.startup.compressedFiles) || !QueryFileSize(vw.file, vw.system)) std::abort();
    ComputeGeometry(vw);
    SetUpPageBuffers(vw.view);
    LoadBlockAt(vw.file, vw.system, 0);
}

// The body runs before the members are destroyed, so the viewer and its system still exist here.
ViewerHarness::~ViewerHarness() {
    if (viewer_) CloseViewedFile(viewer_->file, viewer_->system);
}

}  // namespace morlanta::test
