// A viewer with a file open as start-up leaves it, for the benchmarks: the
// initial options with the benchmark's own on top, the file's first block
// loaded and, unless asked otherwise, the first page drawn.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chrome/attributes.h"
#include "files/file_window.h"
#include "startup/screen_setup.h"
#include "startup/wiring.h"
#include "support/test_system.h"
#include "support/virtual_console.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::bench {

class FileView {
public:
    FileView(const std::string& path, const std::function<void(SettingsBlock&)>& options, bool draw = true)
        : console_(std::make_unique<test::VirtualConsole>(80, 25)),
          system_(std::make_unique<test::TestSystem>(std::vector<std::string>{path})),
          viewer_(std::make_unique<Viewer>(*console_, *system_)) {
        Viewer& v = *viewer_;
        WireFeatures(v);
        v.startup.fileName = path;
        v.settings.highlight = kOff;
        options(v.settings);
        ComputeAttributes(v.settings, v.attrs);
        if (!OpenViewedFile(v.file, v.system, v.startup.fileName, CompressedFiles::Decoded) || !QueryFileSize(v.file, v.system)) std::abort();
        ComputeGeometry(v);
        SetUpPageBuffers(v.view);
        LoadBlockAt(v.file, v.system, 0);
        if (draw) Redraw(v);
    }
    ~FileView() { CloseViewedFile(viewer_->file, viewer_->system); }
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    Viewer& v() { return *viewer_; }
    test::TestSystem& system() { return *system_; }

private:
    std::unique_ptr<test::VirtualConsole> console_;
    std::unique_ptr<test::TestSystem> system_;
    std::unique_ptr<Viewer> viewer_;
};

}  // namespace morlanta::bench
