// Standard output that is not a terminal, through the whole program: the file
// goes to the output as it is, the stored files are neither read nor
// written, the screen is never set up, and a file that cannot be opened is
// reported as it is for the screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/session.h"
#include "support/spine_fixtures.h"

namespace morlanta::test {
namespace {

using namespace keys;

// The output the copy goes to: a file in the session's directory.
int OutputInto(Session& s) {
    const std::string path = s.dir().path() + "/copied.out";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    s.system().outputIsTerminal = false;
    s.system().SetOutput(fd);
    return fd;
}

TEST(OutputCopy, TheFileGoesOutWholeAndTheStoredFilesAreLeftAlone) {
    const std::string text = NumberedLines(5000);
    // A first run on the screen leaves both stored files beside the executable.
    Session first({"a.txt"});
    first.dir().Write("a.txt", text);
    first.Keys({PgDn, Esc});
    ASSERT_EQ(first.Run().exitCode, 0);
    const std::string settings = first.dir().Read("bin/Morlanta.INI");
    const std::string history = first.dir().Read("bin/Morlanta.HIS");
    ASSERT_FALSE(settings.empty());
    ASSERT_FALSE(history.empty());

    Session s({"a.txt"});
    s.dir().Write("a.txt", text);
    s.system().exePath = first.system().exePath;
    const int out = OutputInto(s);
    RunResult r = s.Run();
    close(out);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "");
    EXPECT_TRUE(s.dir().Read("copied.out") == text);
    // The viewed file is the one file opened: no stored file is read.
    EXPECT_EQ(s.system().opens, 1);
    EXPECT_EQ(s.system().writes, 0);
    EXPECT_FALSE(s.viewer().startup.screenSetUp);
    EXPECT_EQ(first.dir().Read("bin/Morlanta.INI"), settings);
    EXPECT_EQ(first.dir().Read("bin/Morlanta.HIS"), history);
}

TEST(OutputCopy, AFileThatCannotBeOpenedIsReportedAsForTheScreen) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "text\n");
    s.system().openFault = {1, kErrAccessDenied};
    const int out = OutputInto(s);
    RunResult r = s.Run();
    close(out);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "\r\n\r\nError in \"Open File\" proc\r\n\r\n>> ** DOS Error Info ** >> Access denied.\r\n");
    EXPECT_EQ(s.dir().Read("copied.out"), "");
}

// The favourites list has no text to give: it stays a screen of its own.
TEST(OutputCopy, TheFavouritesSwitchIsNoCopy) {
    Session s({"/f"});
    const int out = OutputInto(s);
    RunResult r = s.Run();
    close(out);
    EXPECT_EQ(r.exitCode, 10);
    EXPECT_EQ(s.dir().Read("copied.out"), "");
}

}  // namespace
}  // namespace morlanta::test
