// The hex view of the real viewer in a pseudo-terminal under libvterm: every
// byte value reaches the screen as its CP 866 glyph in the character column,
// as xxd lays the bytes out, and F4 leads back to the text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "platform/cp866.h"
#include "support/hex_fixtures.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

// A copy of the viewer in dir/bin, so that the run keeps its settings and
// history beside that copy: a position remembered by an earlier run of the
// same file name and size would otherwise open the file there.
std::string OwnViewer(const TempDir& dir) {
    std::filesystem::create_directories(dir.path() + "/bin");
    const std::string binary = dir.path() + "/bin/morlanta";
    std::filesystem::copy_file(MORLANTA_BINARY, binary);
    chmod(binary.c_str(), 0755);
    return binary;
}

TEST(HexE2E, AllByteValuesAsXxdShowsThemAndF4LeadsBack) {
    TempDir dir;
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    std::string tail;
    while (tail.size() < 1000) tail += "tail of the file\n";  // more than a page in all
    const std::string path = dir.Write("all.bin", bytes + tail);
    std::vector<XxdLine> lines;
    ASSERT_TRUE(XxdDump(path, 0, 256, lines));
    ASSERT_EQ(lines.size(), 16u);

    PtyTerminal t;
    PtyOptions o;
    o.cwd = dir.path();
    ASSERT_TRUE(t.Start({OwnViewer(dir), "/d", "all.bin"}, o));
    ASSERT_TRUE(t.WaitRow(24, "F4 Hex")) << t.Row(24);
    t.Settle();
    t.Send("\x1bOS");  // F4
    ASSERT_TRUE(t.WaitRow(24, "F4 Text")) << t.Row(24);
    for (int r = 0; r < 16; ++r) {
        const std::string chars(lines[r].bytes.begin(), lines[r].bytes.end());
        const std::string expected = Cp866ToUtf8(ExpectedHexRow(lines[r], chars), true);
        EXPECT_TRUE(t.WaitRow(r + 1, expected, 2000)) << "row " << r + 1 << ":\n" << t.Row(r + 1) << "\n" << expected;
    }
    EXPECT_TRUE(t.WaitRow(17, "00000100: 74 61 69 6C")) << t.Row(17);

    // Down, then Right.
    t.Settle();
    t.Send("\x1b[B");
    EXPECT_TRUE(t.WaitRow(1, "00000010: 10 11 12 13")) << t.Row(1);
    t.Settle();
    t.Send("\x1b[C");
    EXPECT_TRUE(t.WaitRow(1, "00000011: 11 12 13 14")) << t.Row(1);
    t.Settle();
    t.Send("\x1bOS");
    EXPECT_TRUE(t.WaitRow(24, "F4 Hex")) << t.Row(24);
    t.Settle();
    t.Send("\x1b[21~");  // F10
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Keys that reach the viewer in one read (a held key repeating, a remote
// link) are each handled: five Down keys move five rows.
TEST(HexE2E, FiveDownKeysInOneWriteMoveFiveRows) {
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>('a' + i % 26));
    dir.Write("a.bin", bytes);
    PtyTerminal t;
    PtyOptions o;
    o.cwd = dir.path();
    ASSERT_TRUE(t.Start({OwnViewer(dir), "a.bin"}, o));
    ASSERT_TRUE(t.WaitRow(24, "F4 Hex")) << t.Row(24);
    t.Settle();
    t.Send("\x1bOS");  // F4
    // A fresh file opens at its first byte, and so does the hex view.
    ASSERT_TRUE(t.WaitRow(1, "00000000: 61 62")) << t.Row(1);
    t.Settle();
    t.Send("\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B");
    EXPECT_TRUE(t.WaitRow(1, "00000050: 63 64")) << t.Row(1);
    t.Settle();
    EXPECT_EQ(t.Row(1).substr(0, 9), "00000050:") << t.Row(1);
    t.Send("\x1b[21~");  // F10
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
}  // namespace morlanta::test
