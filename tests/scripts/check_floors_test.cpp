// The floors check run on small trees: an include down a floor passes, one up
// a floor fails, two features that include each other fail, a folder without
// a floor fails, the record of the run may include every floor, and the
// storage and view floors may not include the record of the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/session.h"

namespace morlanta::test {
namespace {

// Writes the files (path under src/, text) and runs the check; its exit code.
int CheckTree(const std::vector<std::pair<std::string, std::string>>& files) {
    TempDir dir;
    for (const auto& [path, text] : files) dir.Write("src/" + path, text);
    const std::string command = std::string("python3 ") + MORLANTA_SOURCE_DIR + "/scripts/check_floors.py '" +
                                dir.path() + "' > /dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FloorsCheck, IncludesDownAFloorPass) {
    EXPECT_EQ(CheckTree({{"core/bytes.h", ""},
                         {"view/page.h", "#include \"core/bytes.h\"\n"},
                         {"chrome/bar.cpp", "#include \"view/page.h\"\n#include \"core/bytes.h\"\n"},
                         {"startup/main_loop.cpp", "#include \"chrome/bar.h\"\n"},
                         {"chrome/bar.h", ""}}),
              0);
}

TEST(FloorsCheck, AnIncludeUpAFloorFails) {
    EXPECT_EQ(CheckTree({{"ui/menus.cpp", "#include \"chrome/bars.h\"\n"}, {"chrome/bars.h", ""}}), 1);
    EXPECT_EQ(CheckTree({{"files/file_window.cpp", "  #  include \"startup/dispatch.h\"\n"},
                         {"startup/dispatch.h", ""}}),
              1);
}

TEST(FloorsCheck, TwoFeaturesThatIncludeEachOtherFail) {
    EXPECT_EQ(CheckTree({{"chrome/top_line.cpp", "#include \"bookmarks/bookmarks.h\"\n"},
                         {"bookmarks/bookmarks.h", ""},
                         {"bookmarks/bookmarks.cpp", "#include \"chrome/top_line.h\"\n"},
                         {"chrome/top_line.h", ""}}),
              1);
}

TEST(FloorsCheck, AFolderWithoutAFloorFails) {
    EXPECT_EQ(CheckTree({{"extras/thing.cpp", ""}}), 1);
}

TEST(FloorsCheck, TheRecordOfTheRunAndMainMayIncludeEveryFloor) {
    EXPECT_EQ(CheckTree({{"viewer.h", "#include \"startup/state.h\"\n#include \"core/bytes.h\"\n"},
                         {"main.cpp", "#include \"startup/main_entry.h\"\n"},
                         {"startup/state.h", ""},
                         {"startup/main_entry.h", ""},
                         {"core/bytes.h", ""}}),
              0);
}

TEST(FloorsCheck, TheStorageFloorDoesNotIncludeTheRecordOfTheRun) {
    const std::pair<std::string, std::string> record{"viewer.h", "#include \"files/file_window.h\"\n"};
    EXPECT_EQ(CheckTree({record, {"files/file_window.h", ""}, {"files/file_window.cpp", "#include \"viewer.h\"\n"}}),
              1);
    EXPECT_EQ(CheckTree({record, {"files/file_window.h", ""}, {"startup/main_loop.cpp", "#include \"viewer.h\"\n"}}),
              0);
}

// The view works on the records it is given: viewer.h is refused there, in a
// header as in a source file, while the toolkit above may still pass the run
// down, and a hook may name the run's record without including it.
TEST(FloorsCheck, TheViewFloorDoesNotIncludeTheRecordOfTheRun) {
    const std::pair<std::string, std::string> record{"viewer.h", ""};
    EXPECT_EQ(CheckTree({record, {"view/scrolling.cpp", "#include \"viewer.h\"\n"}}), 1);
    EXPECT_EQ(CheckTree({record, {"view/page_show.h", "#include \"viewer.h\"\n"}}), 1);
    EXPECT_EQ(CheckTree({record, {"ui/view_commands.cpp", "#include \"viewer.h\"\n"}}), 0);
    EXPECT_EQ(CheckTree({record, {"view/screen_hooks.h", "struct Viewer;\n"}}), 0);
}

}  // namespace
}  // namespace morlanta::test
