// Command lines from the arguments to the exit code, the message and the file
// that opens, run through the whole program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/session.h"
#include "support/spine_fixtures.h"

namespace morlanta::test {
namespace {

// Each file the tests write has its own text, so the first row on the screen tells which file was
// opened. The expected rows in the table are these texts without the line feed.
const char* const kFileText = "the text of FILE.TXT\n";
const char* const kLongText = "a file with blanks in its name\n";

// One command line and what must come of it. A row with an exit code of 0 or more is checked for
// that code and its message only; opened and noIniFiles are then not looked at and hold fillers.
struct LineCase {
    const char* label;
    std::vector<std::string> args;
    int exitCode;              // -1: the viewer runs until the script ends
    const char* opened;        // the first text row when it runs
    bool noIniFiles;
    const char* message;       // the output line after the two empty lines, or nullptr
};

class CommandLine : public ::testing::TestWithParam<LineCase> {};

// All three files exist in every case, so the arguments My, Long, Name.txt could mean the whole
// name or the file My. Only the text shown separates the two readings.
TEST_P(CommandLine, EndsOrOpensAsTyped) {
    const LineCase& c = GetParam();
    Session s(c.args);
    s.dir().Write("FILE.TXT", kFileText);
    s.dir().Write("My Long Name.txt", kLongText);
    s.dir().Write("My", "the first word only\n");
    RunResult r = s.Run();
    if (c.exitCode < 0) {
        ASSERT_TRUE(r.scriptEnded) << r.output;
        EXPECT_EQ(FirstTextRow(s.console()), c.opened);
        // In the table this is true exactly where the leading switch is d, in either case of the
        // letter.
        EXPECT_EQ(s.viewer().startup.stored.off, c.noIniFiles);
        EXPECT_EQ(r.output, "");
    } else {
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.exitCode, c.exitCode);
    }
    if (c.message != nullptr) {
        std::vector<std::string> lines = OutputLines(r.output);
        // Stops the test before lines[2] is read from output that is too short.
        ASSERT_GE(lines.size(), 3u) << r.output;
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], c.message);
    }
}

// Only one leading switch is taken. With /d /m FILE.TXT the rest is a name that does not exist, so
// the run ends with 1, not with the 4 of a bad switch. A switch behind the name changes nothing,
// and blanks between the letter and the name are skipped. Several words are first tried as one
// name; when that fails, as with My Other Name.txt, the first word is opened.
const LineCase kLineCases[] = {
    {"Empty", {}, 3, "", false, "Command line is empty"},
    {"BlanksOnly", {"", ""}, 3, "", false, "Command line is empty"},
    {"BadSwitch", {"/x"}, 4, "", false, "Bad switch"},
    {"BadSwitchUpper", {"/Z", "FILE.TXT"}, 4, "", false, "Bad switch"},
    {"LoneSlashIsTheRootDirectory", {"/"}, 1, "", false, "Error in \"Open File\" proc"},
    {"SecondSwitchIsTheName", {"/d", "/m", "FILE.TXT"}, 1, "", false, "Error in \"Open File\" proc"},
    {"SwitchAfterNameIgnored", {"FILE.TXT", "/d"}, -1, "the text of FILE.TXT", false, nullptr},
    {"UpperD", {"/D", "FILE.TXT"}, -1, "the text of FILE.TXT", true, nullptr},
    {"NameBehindLetter", {"/dFILE.TXT"}, -1, "the text of FILE.TXT", true, nullptr},
    {"ThreeBlanksInOneArgument", {"/d   FILE.TXT"}, -1, "the text of FILE.TXT", true, nullptr},
    {"MissingFile", {"NOFILE.TXT"}, 1, "", false, "Error in \"Open File\" proc"},
    {"NameKeepsItsCase", {"file.txt"}, 1, "", false, "Error in \"Open File\" proc"},
    {"Directory", {"."}, 1, "", false, "Error in \"Open File\" proc"},
    {"BlanksOneArgument", {"My Long Name.txt"}, -1, "a file with blanks in its name", false, nullptr},
    {"BlanksSeveralArguments", {"My", "Long", "Name.txt"}, -1, "a file with blanks in its name", false, nullptr},
    {"BlanksQuotedInside", {"\"My Long Name.txt\""}, -1, "a file with blanks in its name", false, nullptr},
    {"BlanksAfterSwitch", {"/d", "My", "Long", "Name.txt"}, -1, "a file with blanks in its name", true, nullptr},
    {"QuotedMissing", {"\"No Such Name.txt\""}, 1, "", false, "Error in \"Open File\" proc"},
    {"UnresolvedOpensFirstWord", {"My", "Other", "Name.txt"}, -1, "the first word only", false, nullptr},
    {"FavoritesWithoutSettings", {"/f"}, 10, "", false, "Morlanta.ini not found or not correct"},
};

// The label becomes part of the test's name, so it must be unique in the table and hold no blanks
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Startup, CommandLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& param) { return std::string(param.param.label); });

// The table looks at the third line alone. Here the raw output is compared, which also fixes the
// CR LF line ends and the closing empty line.
TEST(CommandLineMessages, BadSwitchHasTwoLines) {
    Session s({"/x"});
    RunResult r = s.Run();
    EXPECT_EQ(r.output, "\r\n\r\nBad switch\r\nUse /h or /? for help\r\n\r\n");
}

TEST(CommandLineMessages, EmptyLineBringsTheTitleBoxAndUsage) {
    Session s({});
    RunResult r = s.Run();
    // The 14 lines are 0 to 3 for the message, 4 to 7 for the box and 8 to 13 for the usage, each
    // of the last two groups starting with its empty line. The exact count makes the fixed indexes
    // below valid.
    std::vector<std::string> lines = OutputLines(r.output);
    // two empty lines and the message, one more empty line, the box after
    // its empty line, the usage (five lines) after its empty line
    ASSERT_EQ(lines.size(), 4u + 4u + 6u) << r.output;
    EXPECT_EQ(lines[2], "Command line is empty");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "");
    EXPECT_NE(lines[5].find("Morlantair v1.2.62 - Advanced Text Viewer"), std::string::npos);
    EXPECT_NE(lines[7].find("Compiled at 13/06/01"), std::string::npos);
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "Usage:   Morlanta ShortFileName, Morlanta \"LongFileName\", Morlanta LongFileName");
}

// Switches without a name: text piped in is viewed, as with no arguments at
// all; without it the line is as empty as it looks.
TEST(CommandLineMessages, SwitchesWithoutANameViewThePipedText) {
    // Each case runs twice, with text piped in and without, and the switch must still take effect
    // when there is no name.
    const struct {
        const char* label;
        std::vector<std::string> args;
        bool noIniFiles, html;
    } cases[] = {
        {"none", {}, false, false},
        {"/d", {"/d"}, true, false},
        {"/M", {"/M"}, false, true},
        {"/d and an empty argument", {"/d", ""}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Session s(c.args);
        int reader = -1;
        // A fatal failure inside the helper would only leave the helper; the macro ends this test
        // too, before the run starts with a standard input that was not set up.
        ASSERT_NO_FATAL_FAILURE(PipeAsStandardInput(s, "piped text\n", reader));
        RunResult r = s.Run();
        close(reader);
        ASSERT_TRUE(r.scriptEnded) << r.output;
        EXPECT_EQ(FirstTextRow(s.console()), "piped text");
        // Piped text is opened under the name "-".
        EXPECT_EQ(s.viewer().startup.fileName, "-");
        EXPECT_EQ(s.viewer().startup.stored.off, c.noIniFiles);
        EXPECT_EQ(s.viewer().settings.htmlFilter == kOn, c.html);

        // The same arguments in a new session without the pipe must end with 3, even when a valid
        // switch was given.
        Session alone(c.args);
        RunResult empty = alone.Run();
        EXPECT_EQ(empty.exitCode, 3);
        ASSERT_GE(OutputLines(empty.output).size(), 3u);
        EXPECT_EQ(OutputLines(empty.output)[2], "Command line is empty");
    }
}

// The first session is never run; it only supplies a directory, because the absolute path must be
// known before the second session gets its arguments. The path starts with a slash, as a switch
// does, yet has to open as a file.
TEST(CommandLinePaths, AbsolutePathOpensRatherThanSwitch) {
    Session s({});
    std::string path = s.dir().Write("sub/abs.txt", "absolute path\n");
    Session t({path});
    t.dir().Write("x", "");
    RunResult r = t.Run();
    ASSERT_TRUE(r.scriptEnded) << r.output;
    EXPECT_EQ(FirstTextRow(t.console()), "absolute path");
    EXPECT_TRUE(t.viewer().startup.nameHasPath);
}

TEST(CommandLinePaths, EtcHostnameOpens) {
    std::ifstream in("/etc/hostname");
    if (!in) GTEST_SKIP() << "no /etc/hostname here";
    std::string first;
    std::getline(in, first);
    Session s({"/etc/hostname"});
    RunResult r = s.Run();
    ASSERT_TRUE(r.scriptEnded) << r.output;
    // The screen row is 80 columns wide, so a longer first line is compared by its first 80
    // characters.
    EXPECT_EQ(FirstTextRow(s.console()), first.substr(0, 80));
}

// A path that starts with a slash but is not there gives the open error with code 1, not the bad
// switch with code 4.
TEST(CommandLinePaths, MissingAbsolutePathIsAnOpenError) {
    Session s({"/no/such/file.txt"});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("Error in \"Open File\" proc"), std::string::npos);
}

TEST(ExecutablePath, EightyCharactersAreAcceptedEightyOneAreNot) {
    for (int length : {80, 81}) {
        Session s({"FILE.TXT"});
        s.dir().Write("FILE.TXT", kFileText);
        // The slash counts towards the length: 79 letters make a path of 80, the longest accepted,
        // and 80 letters make 81.
        s.system().exePath = "/" + std::string(static_cast<size_t>(length - 1), 'e');
        RunResult r = s.Run();
        if (length == 80) {
            EXPECT_TRUE(r.scriptEnded) << r.output;
        } else {
            EXPECT_EQ(r.exitCode, 12);
            EXPECT_EQ(OutputLines(r.output)[2], "Morlanta.exe location not found");
        }
    }
}

// FILE.TXT is not written here either, and a missing file would give 1. Code 12 shows that the
// executable's path is checked before the file is opened.
TEST(ExecutablePath, MissingEndsWithCode12) {
    Session s({"FILE.TXT"});
    s.system().exePathFound = false;
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 12);
}

TEST(ExecutablePath, StoredFilesLiveBesideIt) {
    Session s({"FILE.TXT"});
    s.dir().Write("FILE.TXT", kFileText);
    s.Run();
    // The paths are read after the run, since start-up fills them in from the folder of the
    // executable.
    EXPECT_EQ(s.viewer().startup.stored.settings, s.dir().path() + "/bin/Morlanta.INI");
    EXPECT_EQ(s.viewer().startup.stored.history, s.dir().path() + "/bin/Morlanta.HIS");
}

TEST(StartupFailure, MessagesComeAfterTheConsoleIsRestored) {
    Session s({"NOFILE.TXT"});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(s.console().ShutDown());
    EXPECT_FALSE(s.viewer().startup.screenSetUp);  // no terminal was taken over
}

}  // namespace
}  // namespace morlanta::test
