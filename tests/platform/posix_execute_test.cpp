// Programs really started by the POSIX system: the argument vector arrives
// byte for byte with no shell in between, the exit status comes back, and a
// program that cannot start says why.
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "platform/posix_system.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

std::string MakeExecutable(TempDir& dir, const std::string& name, const std::string& text, mode_t mode = 0755) {
    std::string path = dir.Write(name, text);
    ::chmod(path.c_str(), mode);
    return path;
}

// Writes each of its arguments, $0 first, into a file of its own beside
// itself, byte for byte, and the environment into env.out.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "d=$(dirname \"$0\")\n"
    "i=0\n"
    "for a in \"$0\" \"$@\"; do printf '%s' \"$a\" > \"$d/arg$i\"; i=$((i+1)); done\n"
    "printf '%s' \"$#\" > \"$d/count\"\n"
    "env > \"$d/env.out\"\n"
    "exit 7\n";

TEST(PosixExecute, TheArgumentsArriveWholeAndTheStatusComesBack) {
    TempDir dir;
    const std::string program = MakeExecutable(dir, "rec order", kRecorder);
    // What a shell would split, expand or run if it ever saw the text.
    const std::string tricky = dir.path() + "/my \"file\" it's $(touch pwned) `x`; ж\xFF*.txt";
    ASSERT_EQ(setenv("MORLANTA_EXEC_PROBE", "inherited", 1), 0);
    PosixSystem system({});
    ProgramRun run = system.Execute(program, {program, tricky});
    unsetenv("MORLANTA_EXEC_PROBE");
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.status, 7);
    EXPECT_EQ(dir.Read("count"), "1");
    EXPECT_EQ(dir.Read("arg0"), program);
    EXPECT_EQ(dir.Read("arg1"), tricky);
    EXPECT_FALSE(dir.Exists("pwned"));
    EXPECT_NE(dir.Read("env.out").find("MORLANTA_EXEC_PROBE=inherited\n"), std::string::npos);
}

TEST(PosixExecute, AProgramEndedByASignalReportsIt) {
    TempDir dir;
    const std::string program = MakeExecutable(dir, "die", "#!/bin/sh\nkill -TERM $$\n");
    PosixSystem system({});
    ProgramRun run = system.Execute(program, {program});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, 128 + SIGTERM);
}

TEST(PosixExecute, TheViewersSignalsAreAsBeforeAfterTheRun) {
    TempDir dir;
    const std::string program = MakeExecutable(dir, "ok", "#!/bin/sh\nexit 0\n");
    struct sigaction before {}, after {};
    sigaction(SIGINT, nullptr, &before);
    PosixSystem system({});
    ASSERT_TRUE(system.Execute(program, {program}).started);
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(before.sa_handler, after.sa_handler);
}

struct Unstartable {
    const char* label;
    const char* text;  // nullptr: no file at all
    mode_t mode;
    bool checkPasses;  // CanExecute cannot see this one coming
    int error;
    uint16_t dosError;
};

class PosixExecuteFailure : public ::testing::TestWithParam<Unstartable> {};

TEST_P(PosixExecuteFailure, SaysWhyAndRunsNothing) {
    const Unstartable& u = GetParam();
    TempDir dir;
    std::string path = dir.path() + "/prog";
    if (u.text != nullptr) MakeExecutable(dir, "prog", u.text, u.mode);
    PosixSystem system({});
    EXPECT_EQ(system.CanExecute(path), u.checkPasses);
    if (!u.checkPasses) {
        EXPECT_EQ(system.ExtendedError(), u.dosError);
    }
    ProgramRun run = system.Execute(path, {path});
    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.error, u.error);
    EXPECT_EQ(system.ExtendedError(), u.dosError);
}

// A text without "#!" is not run by a shell as a fallback: exec refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixExecuteFailure,
    ::testing::Values(Unstartable{"Missing", nullptr, 0, false, ENOENT, kErrFileNotFound},
                      Unstartable{"NotExecutable", "#!/bin/sh\nexit 0\n", 0644, false, EACCES, kErrAccessDenied},
                      Unstartable{"NoInterpreterLine", "touch ran\n", 0755, true, ENOEXEC, kErrFormatInvalid},
                      Unstartable{"MissingInterpreter", "#!/no/such/sh\n", 0755, true, ENOENT, kErrFileNotFound}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(PosixExecute, ADirectoryIsNoProgram) {
    TempDir dir;
    PosixSystem system({});
    EXPECT_FALSE(system.CanExecute(dir.path()));
    EXPECT_EQ(system.ExtendedError(), kErrIsDirectory);
    EXPECT_FALSE(system.CanExecute(""));
}

TEST(PosixCreateTruncated, EmptiesAFileAndRefusesASymbolicLink) {
    TempDir dir;
    dir.Write("list", "old contents");
    PosixSystem system({});
    FileHandle h = kNoFile;
    ASSERT_TRUE(system.CreateTruncated(dir.path() + "/list", h));
    uint32_t written = 0;
    ASSERT_TRUE(system.Write(h, "new", 3, written));
    // Written straight through: there before the file is closed.
    EXPECT_EQ(dir.Read("list"), "new");
    EXPECT_TRUE(system.Close(h));

    const std::string target = dir.Write("target", "keep me");
    ASSERT_EQ(symlink(target.c_str(), (dir.path() + "/link").c_str()), 0);
    EXPECT_FALSE(system.CreateTruncated(dir.path() + "/link", h));
    EXPECT_EQ(dir.Read("target"), "keep me");
}

}  // namespace
}  // namespace morlanta::test
