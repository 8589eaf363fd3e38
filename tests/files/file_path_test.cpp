// The full path built when a file opens: canonical with its bytes kept, or
// the name completed against the current directory.
#include "files/file_path.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/session.h"
#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

TEST(BuildFullPath, TheCanonicalPathWithItsBytesKept) {
    ViewerHarness h("text\n");
    const std::string dir = RealDir(h.dir().path());
    Viewer& v = h.v();
    h.dir().Write("Mixed Case.TXT", "x");
    v.startup.fileName = h.dir().path() + "/./Mixed Case.TXT";
    v.startup.fullPath = BuildFullPath(v.system, v.startup.fileName, v.startup.nameHasPath);
    EXPECT_EQ(v.startup.fullPath, dir + "/Mixed Case.TXT");
    // A name that cannot be resolved is completed against the current directory.
    v.startup.fileName = "gone.txt";
    v.startup.nameHasPath = false;
    v.startup.fullPath = BuildFullPath(v.system, v.startup.fileName, v.startup.nameHasPath);
    EXPECT_EQ(v.startup.fullPath, h.dir().path() + "/gone.txt");
}

}  // namespace
}  // namespace morlanta::test
