// A viewer with a file opened and the screen set up, without running the
// main loop: for tests that call the view's routines directly.
#pragma once

#include <memory>
#include <string>

#include "support/session.h"

namespace morlanta::test {

class ViewerHarness {
public:
    explicit ViewerHarness(const std::string& content, int cols = 80, int rows = 25, const std::string& name = "a.txt");
    ~ViewerHarness();  // closes the viewed file

    Viewer& v() { return *viewer_; }
    VirtualConsole& console() { return *console_; }
    TestSystem& system() { return *system_; }
    TempDir& dir() { return dir_; }
    // Screen row as UTF-8 text.
    std::string Row(int row) const { return console_->Row(row); }

private:
    TempDir dir_;
    std::unique_ptr<VirtualConsole> console_;
    std::unique_ptr<TestSystem> system_;
    std::unique_ptr<Viewer> viewer_;
};

}  // namespace morlanta::test
