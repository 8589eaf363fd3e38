// Where the stored files live: beside a writable executable, in the user's
// configuration and state folders otherwise, with the history readable by
// its owner alone wherever it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "files/stored_paths.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

// Checks which paths are picked for the stored files, then what whole runs leave on disk. The
// table cases feed ChooseStoredFilePaths plain values, so they need neither files nor environment;
// each PathCase pairs one set of sources with the paths expected from it. The session tests steer
// the choice through the session's own environment and writability table, let ViewAndLeave make a
// change, and look at the place, size and mode of the files afterwards.
struct PathCase {
    const char* name;
    StoredPathSources sources;
    const char* settings;
    const char* history;
    bool inUserFolders;
};

// A writable executable folder wins even with XDG folders given. An empty or relative XDG value
// counts as unset and falls back to the home defaults, and one ending in a slash gets no second
// slash. Without a home or XDG folders the executable's own folder is used even though it is not
// writable.
const PathCase kCases[] = {
    {"WritableExecutableFolder", {"/opt/m/", true, "/home/u", "/x/conf", "/x/state"}, "/opt/m/Morlanta.INI",
     "/opt/m/Morlanta.HIS", false},
    {"XdgFolders", {"/usr/bin/", false, "/home/u", "/x/conf", "/x/state/"}, "/x/conf/morlanta/Morlanta.INI",
     "/x/state/morlanta/Morlanta.HIS", true},
    {"HomeDefaults", {"/usr/bin/", false, "/home/u", std::nullopt, std::nullopt},
     "/home/u/.config/morlanta/Morlanta.INI", "/home/u/.local/state/morlanta/Morlanta.HIS", true},
    {"EmptyOrRelativeXdgFallsBackToHome", {"/usr/bin/", false, "/home/u", "", "rel/state"},
     "/home/u/.config/morlanta/Morlanta.INI", "/home/u/.local/state/morlanta/Morlanta.HIS", true},
    {"NoHomeKeepsThemBesideTheExecutable", {"/usr/bin/", false, std::nullopt, std::nullopt, std::nullopt},
     "/usr/bin/Morlanta.INI", "/usr/bin/Morlanta.HIS", false},
    {"XdgAloneIsEnough", {"/usr/bin/", false, std::nullopt, "/c", "/s"}, "/c/morlanta/Morlanta.INI",
     "/s/morlanta/Morlanta.HIS", true},
};

class StoredPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(StoredPaths, Chosen) {
    const PathCase& c = GetParam();
    const StoredFilePaths p = ChooseStoredFilePaths(c.sources);
    EXPECT_EQ(p.settings, c.settings);
    EXPECT_EQ(p.history, c.history);
    EXPECT_EQ(p.inUserFolders, c.inUserFolders);
}

// gtest wants these names unique and made of letters, digits and underscores, so a new case's name
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, StoredPaths, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

mode_t ModeOf(const std::string& path) {
    struct stat st;
    // The mask drops the file type, turning 0100600 into 0600; 0 stands for a failed stat and
    // equals none of the expected modes.
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A run that changes a setting (F2) and leaves, so that both files are written.
RunResult ViewAndLeave(Session& s) {
    s.dir().Write("a.txt", NumberedLines(100));
    s.Keys({keys::PgDn, keys::F2, keys::Esc});
    return s.Run();
}

TEST(StoredFiles, BesideAWritableExecutableAsBefore) {
    Session s({"a.txt"});
    RunResult r = ViewAndLeave(s);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(s.dir().Read("bin/Morlanta.INI").size(), 5681u);
    EXPECT_EQ(s.dir().Read("bin/Morlanta.HIS").size(), 1082u);
    EXPECT_EQ(ModeOf(s.dir().path() + "/bin/Morlanta.INI"), 0644u);
    EXPECT_EQ(ModeOf(s.dir().path() + "/bin/Morlanta.HIS"), 0600u);
}

TEST(StoredFiles, InTheUsersFoldersWhenTheExecutableFolderIsReadOnly) {
    Session s({"a.txt"});
    const std::string root = s.dir().path();
    s.system().writableDirs[root + "/bin/"] = false;
    // With only these two set, the settings take the default under HOME and the history takes the
    // XDG folder, so one run covers both routes.
    s.system().environment = {{"HOME", root + "/home"}, {"XDG_STATE_HOME", root + "/state"}};
    RunResult r = ViewAndLeave(s);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(s.dir().Exists("bin/Morlanta.INI"));
    EXPECT_FALSE(s.dir().Exists("bin/Morlanta.HIS"));
    const std::string ini = s.dir().Read("home/.config/morlanta/Morlanta.INI");
    ASSERT_EQ(ini.size(), 5681u);
    EXPECT_EQ(s.dir().Read("state/morlanta/Morlanta.HIS").size(), 1082u);
    EXPECT_EQ(ModeOf(root + "/state/morlanta/Morlanta.HIS"), 0600u);
    EXPECT_EQ(ModeOf(root + "/home/.config/morlanta"), 0700u);

    // The next run reads them back: the F2 of the first run is still in force.
    Session again({"a.txt"});
    again.system().writableDirs[again.dir().path() + "/bin/"] = false;
    again.system().environment = {{"HOME", again.dir().path() + "/home"}};
    again.dir().Write("home/.config/morlanta/Morlanta.INI", ini);
    again.dir().Write("a.txt", NumberedLines(100));
    // Starts at the opposite of the expected value, so a check that never ran would fail the test.
    Flag wrap = kOn;
    again.Check([&](VirtualConsole&) { wrap = again.viewer().settings.wrap; });
    again.Run();
    EXPECT_EQ(wrap, kOff);
}

TEST(StoredFiles, NoSwitchDWritesNothingAnywhere) {
    Session s({"/d", "a.txt"});
    const std::string root = s.dir().path();
    s.system().writableDirs[root + "/bin/"] = false;
    s.system().environment = {{"HOME", root + "/home"}};
    ViewAndLeave(s);
    // Not even the folder that would hold the files may be created.
    EXPECT_FALSE(s.dir().Exists("home"));
    EXPECT_FALSE(s.dir().Exists("bin/Morlanta.INI"));
}

}  // namespace
}  // namespace morlanta::test
