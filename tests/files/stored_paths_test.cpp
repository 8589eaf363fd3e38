// Where the stored files live: in the user's configuration and state
// folders, beside a copy that already keeps one there in a folder of the
// user's alone, with the history readable by its owner alone wherever it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

const PathCase kCases[] = {
    {"PortableCopyKeepsItsFiles", {"/opt/m/", true, true, "/home/u", "/x/conf", "/x/state"}, "/opt/m/Morlanta.INI",
     "/opt/m/Morlanta.HIS", false},
    {"FreshInstallInAWritablePrefixUsesTheXdgFolders", {"/home/u/.local/bin/", true, false, "/home/u", std::nullopt,
                                                        std::nullopt},
     "/home/u/.config/morlanta/Morlanta.INI", "/home/u/.local/state/morlanta/Morlanta.HIS", true},
    {"AStoredFileInAFolderOthersCanChangeDoesNotCount", {"/tmp/tools/", false, true, "/home/u", "/x/conf", "/x/state"},
     "/x/conf/morlanta/Morlanta.INI", "/x/state/morlanta/Morlanta.HIS", true},
    {"XdgFolders", {"/usr/bin/", false, false, "/home/u", "/x/conf", "/x/state/"}, "/x/conf/morlanta/Morlanta.INI",
     "/x/state/morlanta/Morlanta.HIS", true},
    {"HomeDefaults", {"/usr/bin/", false, false, "/home/u", std::nullopt, std::nullopt},
     "/home/u/.config/morlanta/Morlanta.INI", "/home/u/.local/state/morlanta/Morlanta.HIS", true},
    {"EmptyOrRelativeXdgFallsBackToHome", {"/usr/bin/", false, false, "/home/u", "", "rel/state"},
     "/home/u/.config/morlanta/Morlanta.INI", "/home/u/.local/state/morlanta/Morlanta.HIS", true},
    {"NoHomeKeepsThemBesideTheExecutable", {"/usr/bin/", false, false, std::nullopt, std::nullopt, std::nullopt},
     "/usr/bin/Morlanta.INI", "/usr/bin/Morlanta.HIS", false},
    {"NoHomeKeepsAFreshPortableCopyBesideTheExecutable", {"/opt/m/", true, false, std::nullopt, std::nullopt,
                                                          std::nullopt},
     "/opt/m/Morlanta.INI", "/opt/m/Morlanta.HIS", false},
    {"XdgAloneIsEnough", {"/usr/bin/", false, false, std::nullopt, "/c", "/s"}, "/c/morlanta/Morlanta.INI",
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
    ASSERT_EQ(chmod((root + "/bin").c_str(), 0555), 0);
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
    ASSERT_EQ(chmod((again.dir().path() + "/bin").c_str(), 0555), 0);
    again.system().environment = {{"HOME", again.dir().path() + "/home"}};
    again.dir().Write("home/.config/morlanta/Morlanta.INI", ini);
    again.dir().Write("a.txt", NumberedLines(100));
    Flag wrap = kOn;
    again.Check([&](VirtualConsole&) { wrap = again.viewer().settings.wrap; });
    again.Run();
    EXPECT_EQ(wrap, kOff);
}

// The settings file of a first run that turned wrap off (F2): read, it puts
// wrap off in force.
std::string WrapOffSettings() {
    Session s({"a.txt"});
    ViewAndLeave(s);
    return s.dir().Read("bin/Morlanta.INI");
}

// A fresh copy in a folder of the user's own, such as ~/.local/bin after an
// install, keeps its files where Linux keeps them, not among the commands.
TEST(StoredFiles, AFreshCopyWithAHomeUsesTheUsersFolders) {
    Session s({"a.txt"});
    const std::string root = s.dir().path();
    s.system().environment = {{"HOME", root + "/home"}};
    RunResult r = ViewAndLeave(s);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(s.dir().Exists("bin/Morlanta.INI"));
    EXPECT_FALSE(s.dir().Exists("bin/Morlanta.HIS"));
    EXPECT_EQ(s.dir().Read("home/.config/morlanta/Morlanta.INI").size(), 5681u);
    EXPECT_EQ(s.dir().Read("home/.local/state/morlanta/Morlanta.HIS").size(), 1082u);
}

// A copy that keeps its files beside it (a portable copy, or one from before
// the files moved to the user's folders) goes on using them, whichever of the
// two stands there.
TEST(StoredFiles, ACopyWithAStoredFileBesideItKeepsThemThere) {
    const std::string settings = WrapOffSettings();
    for (const char* present : {"bin/Morlanta.INI", "bin/Morlanta.HIS"}) {
        SCOPED_TRACE(present);
        Session s({"a.txt"});
        const std::string root = s.dir().path();
        s.system().environment = {{"HOME", root + "/home"}};
        if (std::string(present) == "bin/Morlanta.INI") {
            s.dir().Write(present, settings);
        } else {
            Session first({"a.txt"});
            ViewAndLeave(first);
            s.dir().Write(present, first.dir().Read("bin/Morlanta.HIS"));
        }
        ASSERT_EQ(chmod((root + "/" + present).c_str(), 0600), 0);
        ViewAndLeave(s);
        EXPECT_EQ(s.dir().Read("bin/Morlanta.INI").size(), 5681u);
        EXPECT_EQ(s.dir().Read("bin/Morlanta.HIS").size(), 1082u);
        EXPECT_FALSE(s.dir().Exists("home"));
    }
}

// The README's portable copy: an empty settings file created beside the
// viewer keeps both files there, written whole at the first save.
TEST(StoredFiles, AnEmptySettingsFileMakesAPortableCopy) {
    Session s({"a.txt"});
    const std::string root = s.dir().path();
    s.system().environment = {{"HOME", root + "/home"}};
    s.dir().Write("bin/Morlanta.INI", "");
    ASSERT_EQ(chmod((root + "/bin/Morlanta.INI").c_str(), 0644), 0);
    ViewAndLeave(s);
    EXPECT_EQ(s.dir().Read("bin/Morlanta.INI").size(), 5681u);
    EXPECT_EQ(s.dir().Read("bin/Morlanta.HIS").size(), 1082u);
    EXPECT_FALSE(s.dir().Exists("home"));
}

// A stored file beside the executable that others could change does not
// make the folder the place of the files.
TEST(StoredFiles, AStoredFileOthersCanChangeDoesNotKeepThemBeside) {
    Session s({"a.txt"});
    const std::string root = s.dir().path();
    s.system().environment = {{"HOME", root + "/home"}};
    s.dir().Write("bin/Morlanta.INI", WrapOffSettings());
    ASSERT_EQ(chmod((root + "/bin/Morlanta.INI").c_str(), 0666), 0);
    ViewAndLeave(s);
    EXPECT_EQ(s.dir().Read("home/.config/morlanta/Morlanta.INI").size(), 5681u);
}

TEST(StoredFiles, NoSwitchDWritesNothingAnywhere) {
    Session s({"/d", "a.txt"});
    const std::string root = s.dir().path();
    ASSERT_EQ(chmod((root + "/bin").c_str(), 0555), 0);
    s.system().environment = {{"HOME", root + "/home"}};
    ViewAndLeave(s);
    EXPECT_FALSE(s.dir().Exists("home"));
    EXPECT_FALSE(s.dir().Exists("bin/Morlanta.INI"));
}

// Whether a run with the stored files as the test left them took wrap off
// from its settings file; it leaves with Esc, saving what it saves.
bool WrapOffTaken(Session& s) {
    s.dir().Write("a.txt", NumberedLines(100));
    Flag wrap = kOn;
    s.Check([&](VirtualConsole&) { wrap = s.viewer().settings.wrap; });
    s.Keys({keys::Esc});
    s.Run();
    return wrap == kOff;
}

uid_t OwnerOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

// A settings file that another user owns is not read, even in the user's own
// folder (there it is replaced by the user's own at the next save); the same
// file owned by the user is.
TEST(StoredFiles, ASettingsFileOfAnotherUserIsNotRead) {
    const std::string ini = WrapOffSettings();
    ASSERT_EQ(ini.size(), 5681u);
    {
        Session own({"a.txt"});
        own.dir().Write("bin/Morlanta.INI", ini);
        EXPECT_TRUE(WrapOffTaken(own));
    }
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    Session s({"a.txt"});
    const std::string path = s.dir().Write("bin/Morlanta.INI", ini);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(WrapOffTaken(s));
    EXPECT_EQ(OwnerOf(path), geteuid());
}

// An executable's folder that others can write (a shared tools folder, one
// like /tmp) holds no stored file: one planted there is not read, and the
// user's folders are used instead.
TEST(StoredFiles, NotBesideAnExecutableInAFolderOthersCanWrite) {
    const std::string ini = WrapOffSettings();
    for (mode_t mode : {0777, 01777, 0775, 0757}) {
        SCOPED_TRACE(mode);
        Session s({"a.txt"});
        const std::string root = s.dir().path();
        s.dir().Write("bin/Morlanta.INI", ini);
        ASSERT_EQ(chmod((root + "/bin").c_str(), mode), 0);
        s.system().environment = {{"HOME", root + "/home"}};
        EXPECT_FALSE(WrapOffTaken(s));
        EXPECT_EQ(s.dir().Read("bin/Morlanta.INI"), ini);
        EXPECT_FALSE(s.dir().Exists("bin/Morlanta.HIS"));
        EXPECT_EQ(s.dir().Read("home/.config/morlanta/Morlanta.INI").size(), 5681u);
        EXPECT_EQ(s.dir().Read("home/.local/state/morlanta/Morlanta.HIS").size(), 1082u);
    }
}

// Root is no exception: a folder it owns but made read-only (0555) takes no
// stored file, as for any user who cannot write there.
TEST(StoredFiles, RootWritesNothingInAReadOnlyFolderItOwns) {
    if (geteuid() != 0) GTEST_SKIP() << "a test of root's runs";
    Session s({"a.txt"});
    const std::string root = s.dir().path();
    ASSERT_EQ(chmod((root + "/bin").c_str(), 0555), 0);
    s.system().environment = {{"HOME", root + "/home"}};
    const RunResult r = ViewAndLeave(s);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "");
    EXPECT_TRUE(std::filesystem::is_empty(root + "/bin"));
    EXPECT_EQ(s.dir().Read("home/.config/morlanta/Morlanta.INI").size(), 5681u);
}

// A settings file that is a symbolic link (to a dotfiles folder, say) stays
// one: the file it names gets the new settings, and the next run reads them.
TEST(StoredFiles, ASymbolicLinkedSettingsFileIsWrittenThrough) {
    Session s({"a.txt"});
    const std::string root = s.dir().path();
    s.dir().Write("dotfiles/Morlanta.INI", "an old file of another size");
    ASSERT_EQ(symlink("../dotfiles/Morlanta.INI", (root + "/bin/Morlanta.INI").c_str()), 0);
    ViewAndLeave(s);
    struct stat st;
    ASSERT_EQ(lstat((root + "/bin/Morlanta.INI").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    const std::string ini = s.dir().Read("dotfiles/Morlanta.INI");
    ASSERT_EQ(ini.size(), 5681u);
    EXPECT_EQ(static_cast<uint8_t>(ini[243]), kOff);  // wrap, turned off by F2

    Session again({"a.txt"});
    again.dir().Write("dotfiles/Morlanta.INI", ini);
    ASSERT_EQ(symlink("../dotfiles/Morlanta.INI", (again.dir().path() + "/bin/Morlanta.INI").c_str()), 0);
    EXPECT_TRUE(WrapOffTaken(again));
}

// An XDG folder longer than the system takes is refused before any folder of
// it is made, and the end of the run says which file was not saved and why;
// the history, whose folder is fine, is saved.
TEST(StoredFiles, AnXdgPathTooLongIsRefusedAndSaid) {
    Session s({"a.txt"});
    const std::string root = s.dir().path();
    ASSERT_EQ(chmod((root + "/bin").c_str(), 0555), 0);
    std::string config = root + "/config";
    while (config.size() < 5000) config += "/" + std::string(100, 'c');
    s.system().environment = {{"HOME", root + "/home"}, {"XDG_CONFIG_HOME", config}};
    const RunResult r = ViewAndLeave(s);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(s.dir().Exists("config"));
    EXPECT_EQ(r.output, "morlanta: " + config + "/morlanta/Morlanta.INI: not saved: Path too long\r\n");
    EXPECT_EQ(s.dir().Read("home/.local/state/morlanta/Morlanta.HIS").size(), 1082u);
}

// The stored files' folder in the user's folders is the user's alone too: a
// configuration folder that others can write is neither read nor written,
// and the end of the run says so.
TEST(StoredFiles, AConfigurationFolderOthersCanWriteIsNotUsed) {
    const std::string ini = WrapOffSettings();
    Session s({"a.txt"});
    const std::string root = s.dir().path();
    ASSERT_EQ(chmod((root + "/bin").c_str(), 0555), 0);
    s.dir().Write("config/morlanta/Morlanta.INI", ini);
    ASSERT_EQ(chmod((root + "/config/morlanta").c_str(), 0777), 0);
    s.system().environment = {{"HOME", root + "/home"}, {"XDG_CONFIG_HOME", root + "/config"}};
    EXPECT_FALSE(WrapOffTaken(s));
    EXPECT_EQ(s.dir().Read("config/morlanta/Morlanta.INI"), ini);
    EXPECT_NE(s.console().Output().find("Morlanta.INI: not saved: "), std::string::npos);
}

}  // namespace
}  // namespace morlanta::test
