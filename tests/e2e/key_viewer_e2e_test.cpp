// The key-code viewer in the real viewer under a pseudo-terminal: keys sent
// as a terminal sends them are shown and listed as the PC's key words.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "e2e/pty_terminal.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

std::string Line(const char* word, char ch) { return std::string(" dw ") + word + "h  ;  " + ch + "\r\n"; }

TEST(KeyViewerE2E, TerminalKeysAreShownAndListedAsPcKeyWords) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "/bin");
    const std::string binary = dir.path() + "/bin/morlanta";
    std::filesystem::copy_file(MORLANTA_BINARY, binary);
    chmod(binary.c_str(), 0755);
    PtyTerminal t;
    PtyOptions o;
    o.cwd = dir.path();
    ASSERT_TRUE(t.Start({binary, "/l"}, o));
    ASSERT_TRUE(t.WaitRow(24, "F10 (AH=44H) Exit"));
    struct Sent {
        const char* bytes;
        const char* ah;
        const char* al;
    };
    // xterm's bytes for a, the gray Left arrow, Enter, Shift-, Ctrl- and Alt-F10.
    const Sent sent[] = {{"a", "1E", "61"},          {"\x1b[D", "4B", "E0"},      {"\r", "1C", "0D"},
                         {"\x1b[21;2~", "5D", "00"}, {"\x1b[21;5~", "67", "00"}, {"\x1b[21;3~", "71", "00"}};
    for (const Sent& k : sent) {
        t.Send(k.bytes);
        const std::string ah = std::string("\"Hex\" = ") + k.ah;
        const std::string al = std::string("\"Hex\" = ") + k.al;
        EXPECT_TRUE(t.WaitUntil([&] {
            const std::string row = t.Row(11);
            return row.find(ah) == 16 && row.find(al, 30) == 34;
        })) << k.bytes << ": " << t.Row(11);
    }
    t.Send("\x1b[21~");  // F10
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Read("scancode.lst"),
              Line("1E61", 'a') + Line("4BE0", '\xE0') + Line("1C0D", '\r') + Line("5D00", '\0') +
                  Line("6700", '\0') + Line("7100", '\0'));
    EXPECT_FALSE(t.AltScreen());
}

// A FIFO planted as scancode.lst in the current folder: the listing's open
// neither waits for a reader nor holds the keys; the screen comes up, F10
// ends the run, and the shell is told why there is no listing.
TEST(KeyViewerE2E, AFifoNamedLikeTheListingNeitherHoldsTheScreenNorTheKeys) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() + "/scancode.lst").c_str(), 0600), 0);
    PtyTerminal t;
    PtyOptions o;
    o.cwd = dir.path();
    ASSERT_TRUE(t.Start({MORLANTA_BINARY, "/l"}, o));
    ASSERT_TRUE(t.WaitRow(24, "F10 (AH=44H) Exit")) << t.Row(24);
    t.Send("a");
    EXPECT_TRUE(t.WaitUntil([&] { return t.Row(11).find("\"Hex\" = 1E") == 16; })) << t.Row(11);
    t.Send("\x1b[21~");  // F10
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(t.AltScreen());
    const std::string& out = t.Output();
    const size_t left = out.rfind("\x1b[?1049l");
    ASSERT_NE(left, std::string::npos);
    EXPECT_NE(out.find("morlanta: scancode.lst: Not a regular file", left), std::string::npos)
        << testing::PrintToString(out.substr(left));
    struct stat st;
    ASSERT_EQ(lstat((dir.path() + "/scancode.lst").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace morlanta::test
