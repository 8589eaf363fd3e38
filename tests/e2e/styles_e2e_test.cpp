// The overstrike and colour filter in the real viewer under libvterm: struck
// characters in the terminal's bold, SGR colours as the colours of the text,
// and man and git output read through it without a stray glyph of their
// sequences. man and git run where they are installed (SKIPPED otherwise).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/pty_terminal.h"
#include "e2e/terminal_restored.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

struct StyleRun {
    TempDir dir;
    PtyTerminal term;

    StyleRun() {
        std::filesystem::create_directories(dir.path() + "/bin");
        std::filesystem::create_directories(dir.path() + "/tmp");
        std::filesystem::copy_file(MORLANTA_BINARY, Binary());
        chmod(Binary().c_str(), 0755);
    }
    std::string Binary() const { return dir.path() + "/bin/morlanta"; }
    bool Shell(const std::string& line) {
        PtyOptions o;
        o.cwd = dir.path();
        o.env.push_back("TMPDIR=" + dir.path() + "/tmp");
        return term.Start({"/bin/sh", "-c", "V=" + Quoted(Binary()) + "; " + line}, o);
    }
    bool Viewing() { return term.WaitRow(24, "F10 Exit"); }
    int EndWithF10() {
        for (int i = 0; i < 5; ++i) {
            term.Settle();
            term.Send("\x1b[21~");
            int status = -1;
            if (term.WaitExit(status, 1000)) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return -1;
    }
    // No row of the text shows a piece of a sequence: no ESC or BS glyph
    // (U+2190, U+25D8), no "[m", "[0m", "[1m", "[33m" and no doubled letters
    // of a struck heading.
    void ExpectNoStrayGlyphs() {
        for (int row = 1; row < 24; ++row) {
            const std::string r = term.Row(row);
            for (const char* stray : {"\u2190", "\u25D8", "[m", "[0m", "[1m", "[22m", "[33m", "NNAAMMEE"})
                EXPECT_EQ(r.find(stray), std::string::npos) << row << ": " << r;
        }
    }
};

bool Installed(const char* tool) {
    const std::string line = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

TEST(StylesE2E, StruckCharactersShowInTheTerminalsBold) {
    StyleRun run;
    ASSERT_TRUE(run.Shell("printf 'N\\bNA\\bAM\\bME\\bE and _\\bu_\\bn\\n' | exec \"$V\""));
    ASSERT_TRUE(run.Viewing());
    ASSERT_EQ(run.term.Row(1).substr(0, 11), "NAME and un") << run.term.Row(1);
    for (int col = 0; col < 4; ++col) EXPECT_TRUE(run.term.Bold(1, col)) << col;
    EXPECT_FALSE(run.term.Bold(1, 5));
    EXPECT_TRUE(run.term.Underlined(1, 9));
    EXPECT_TRUE(run.term.Underlined(1, 10));
    EXPECT_FALSE(run.term.Underlined(1, 8));
    // Ctrl-F9 shows the bytes as they are: the letters struck twice.
    run.term.Send("\x1b[20;5~");
    ASSERT_TRUE(run.term.WaitRow(1, "NNAAMMEE"));
    EXPECT_FALSE(run.term.Bold(1, 0));
    EXPECT_EQ(run.EndWithF10(), 0);
    ExpectRestored(run.term);
}

TEST(StylesE2E, ColourSequencesShowAsTheirColours) {
    StyleRun run;
    ASSERT_TRUE(run.Shell("printf '\\033[31mred\\033[0m plain \\033[38;5;46mgreen\\033[m\\n' | exec \"$V\""));
    ASSERT_TRUE(run.Viewing());
    ASSERT_EQ(run.term.Row(1).substr(0, 15), "red plain green") << run.term.Row(1);
    EXPECT_EQ(run.term.ColourAt(1, 0, true), 0xAA0000u);  // VGA red, in the true colours the viewer sends
    EXPECT_EQ(run.term.ColourAt(1, 2, true), 0xAA0000u);
    EXPECT_NE(run.term.ColourAt(1, 4, true), 0xAA0000u);
    EXPECT_EQ(run.term.ColourAt(1, 10, true), 0x00AA00u);
    run.ExpectNoStrayGlyphs();
    EXPECT_EQ(run.EndWithF10(), 0);
}

TEST(StylesE2E, GitLogInColourShowsNoStrayGlyphs) {
    if (!Installed("git")) GTEST_SKIP() << "git is not installed";
    StyleRun run;
    const std::string repo = run.dir.path() + "/repo";
    const std::string git = "git -C " + Quoted(repo) + " -c user.name=Tester -c user.email=t@example.org";
    const std::string setup = "git init -q " + Quoted(repo) + " && " + git + " commit -q --allow-empty -m first && " +
                              git + " commit -q --allow-empty -m second";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    ASSERT_TRUE(run.Shell(git + " log --color=always | exec \"$V\""));
    ASSERT_TRUE(run.Viewing());
    ASSERT_EQ(run.term.Row(1).substr(0, 7), "commit ") << run.term.Row(1);
    // "commit" and its hash in git's yellow (33: VGA brown, AA5500).
    EXPECT_EQ(run.term.ColourAt(1, 0, true), 0xAA5500u);
    run.ExpectNoStrayGlyphs();
    EXPECT_EQ(run.EndWithF10(), 0);
}

TEST(StylesE2E, ManPageShowsNoStrayGlyphs) {
    if (!Installed("man") || std::system("man -w ls >/dev/null 2>&1") != 0) GTEST_SKIP() << "man or its ls page is not installed";
    StyleRun run;
    ASSERT_TRUE(run.Shell("MANPAGER=\"$V\" MANWIDTH=80 exec man ls"));
    ASSERT_TRUE(run.Viewing());
    int nameRow = -1;
    for (int row = 1; row < 24 && nameRow < 0; ++row)
        if (run.term.Row(row).rfind("NAME", 0) == 0) nameRow = row;
    ASSERT_GE(nameRow, 0) << run.term.Row(1) << "\n" << run.term.Row(2) << "\n" << run.term.Row(3);
    EXPECT_TRUE(run.term.Bold(nameRow, 0));
    run.ExpectNoStrayGlyphs();
    EXPECT_EQ(run.EndWithF10(), 0);
}

}  // namespace
}  // namespace morlanta::test
