// The colour dialog in the real viewer under libvterm: a slot changed there
// reaches the terminal as the exact VGA colour.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "e2e/pty_terminal.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

constexpr uint32_t kVgaBlue = 0x0000AA, kVgaGreen = 0x00AA00, kVgaLightCyan = 0x55FFFF;

TEST(ColoursE2E, TextBackgroundRaisedInTheDialogShowsAsVgaGreen) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "/bin");
    const std::string binary = dir.path() + "/bin/morlanta";
    std::filesystem::copy_file(MORLANTA_BINARY, binary);
    chmod(binary.c_str(), 0755);
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\n";
    dir.Write("a.txt", text);
    PtyOptions o;
    o.cwd = dir.path();
    PtyTerminal t;
    ASSERT_TRUE(t.Start({binary, "a.txt"}, o));
    ASSERT_TRUE(t.WaitRow(24, "F10 Exit"));
    EXPECT_EQ(t.Bg(10, 40), kVgaBlue);
    t.Settle();
    t.Send("\x1b[15;3~");  // Alt-F5, as xterm sends it
    ASSERT_TRUE(t.WaitUntil([&] { return t.Row(2).find("Text Background") != std::string::npos; })) << t.Row(2);
    t.Settle();
    t.Send("\x1b[C");  // Right: slot 0, Text Background, from 1 to 2
    t.Settle();
    t.Send("\r");
    ASSERT_TRUE(t.WaitRow(1, "line 1")) << t.Row(1);
    t.Settle();
    EXPECT_EQ(t.Bg(10, 40), kVgaGreen);
    EXPECT_EQ(t.Fg(1, 0), kVgaLightCyan);
    EXPECT_EQ(t.Bg(1, 0), kVgaGreen);
    t.Send("\x1b[21~");  // F10
    int status = 0;
    EXPECT_TRUE(t.WaitExit(status, 3000));
}

}  // namespace
}  // namespace morlanta::test
