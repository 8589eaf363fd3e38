// The terminal console end to end: a small program that uses it directly runs
// in a pseudo-terminal under libvterm; the emulator's screen, colours and
// modes, and the terminal's settings afterwards, are the truth.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "e2e/pty_terminal.h"
#include "e2e/terminal_restored.h"
#include "support/iconv_text.h"

namespace morlanta::test {
namespace {

const char* const kProbe = MORLANTA_CONSOLE_PROBE;

std::string KeyRow(KeyWord k) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "KEY %04X", k);
    return buf;
}

struct ProbeRun {
    PtyTerminal term;
    bool Start() { return Start(PtyOptions{}); }
    bool Start(const PtyOptions& o) {
        return term.Start({kProbe, "screen"}, o) && term.WaitRow(5, "PROBE READY");
    }
};

TEST(ConsoleProbeE2E, FirstScreenShowsEveryByteAsItsGlyphInVgaColours) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    EXPECT_TRUE(t.AltScreen());
    EXPECT_FALSE(t.CursorVisible());
    EXPECT_EQ(t.MouseMode(), VTERM_PROP_MOUSE_MOVE);
    // Bytes 80h-FFh on rows 2 and 3, as iconv reads CP 866.
    std::string high;
    for (int b = 0x80; b < 0x100; ++b) high += static_cast<char>(b);
    std::string expected;
    ASSERT_TRUE(IconvToUtf8(high, "CP866", expected));
    EXPECT_EQ(t.Row(2).substr(0, t.Row(2).find("   ")) + t.Row(3).substr(0, t.Row(3).find("   ")),
              expected.substr(0, expected.size()));
    // Row 0: a blank, then the PC glyphs of 01h-1Fh, then ASCII.
    std::string row0 = t.Row(0);
    EXPECT_EQ(row0.rfind(" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !\"#$%&'()*+,-./0123456789:;<=>?", 0), 0u) << row0;
    EXPECT_NE(t.Row(1).find("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abc"), std::string::npos);
    EXPECT_NE(t.Row(1).find("xyz{|}~⌂"), std::string::npos);
    // Attribute 1Eh: yellow on blue; 4Fh: white on red.
    EXPECT_EQ(t.Fg(0, 1), 0xFFFF55u);
    EXPECT_EQ(t.Bg(0, 1), 0x0000AAu);
    EXPECT_EQ(t.Fg(5, 0), 0xFFFFFFu);
    EXPECT_EQ(t.Bg(5, 0), 0xAA0000u);
    EXPECT_EQ(t.Title(), "");
    // Nothing but escape sequences and the moves of carriage return and line
    // feed among the control bytes (the screen's 0Dh and 0Ah are glyphs).
    for (char c : t.Output()) {
        uint8_t b = static_cast<uint8_t>(c);
        EXPECT_TRUE(b >= 0x20 || b == 0x1B || b == '\r' || b == '\n') << "byte " << int(b);
    }
}

TEST(ConsoleProbeE2E, LegacySequencesArriveAsKeyWords) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    struct Case {
        const char* bytes;
        KeyWord key;
    };
    const Case cases[] = {
        {"\x1b[A", 0x48E0}, {"\x1bOP", 0x3B00}, {"\x1b[1;5B", 0x91E0}, {"a", 0x1E61},
        {"\x1bx", 0x2D00},  {"\x1b[24;5~", 0x8A00}, {"\xd0\xb0", 0x00A0}, {"\x1bOk", 0x4E2B},
    };
    for (const Case& c : cases) {
        run.term.Send(c.bytes);
        EXPECT_TRUE(run.term.WaitRow(10, KeyRow(c.key))) << KeyRow(c.key) << " got " << run.term.Row(10);
    }
    // A lone ESC is the Esc key after its short wait: the probe ends.
    run.term.Send("\x1b");
    int status = 0;
    ASSERT_TRUE(run.term.WaitExit(status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ConsoleProbeE2E, KittyProtocolKeysAndModifierState) {
    PtyTerminal::Options o;
    o.answerKittyQuery = true;
    ProbeRun run;
    ASSERT_TRUE(run.Start(o));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("\x1b[>27u") != std::string::npos; }));
    t.Send("\x1b[57441;130u");
    EXPECT_TRUE(t.WaitRow(11, "SHIFT 0002")) << t.Row(11);
    t.Send("\x1b[57448u");
    EXPECT_TRUE(t.WaitRow(11, "SHIFT 0406")) << t.Row(11);
    t.Send("\x1b[57441;130:3u\x1b[57448;5:3u");
    EXPECT_TRUE(t.WaitRow(11, "SHIFT 0000")) << t.Row(11);
    t.Send("\x1b[57443;129u");
    EXPECT_TRUE(t.WaitRow(11, "SHIFT 0208")) << t.Row(11);
    t.Send("\x1b[O");  // focus lost: nothing stays held
    EXPECT_TRUE(t.WaitRow(11, "SHIFT 0000")) << t.Row(11);
    t.Send("\x1b[97;133u\x1b[97;133:3u");
    EXPECT_TRUE(t.WaitRow(10, KeyRow(0x1E01))) << t.Row(10);
    t.Send("\x1b[57413;;43u\x1b[57413;1:3u");
    EXPECT_TRUE(t.WaitRow(10, KeyRow(0x4E2B))) << t.Row(10);
    t.Send("\x1b[27;129u");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    // The flags are popped before the main screen comes back.
    size_t pop = t.Output().rfind("\x1b[<u");
    size_t leave = t.Output().rfind("\x1b[?1049l");
    ASSERT_NE(pop, std::string::npos);
    ASSERT_NE(leave, std::string::npos);
    EXPECT_LT(pop, leave);
    ExpectRestored(t);
}

TEST(ConsoleProbeE2E, ModifiersOfALegacyKeyDoNotStayHeld) {
    // No keyboard protocol, no X display: a key's modifiers hold for that key alone.
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    t.Send("\x1b[1;5D");
    EXPECT_TRUE(t.WaitRow(10, KeyRow(0x73E0)));
    t.Pump(100);
    EXPECT_NE(t.Row(11).find("SHIFT 0000"), std::string::npos) << t.Row(11);
    EXPECT_EQ(t.Output().find("SHIFT 0104"), std::string::npos);
}

TEST(ConsoleProbeE2E, Win32InputRecordsGiveKeysAndModifierState) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    EXPECT_NE(t.Output().find("\x1b[?9001h"), std::string::npos);
    t.Send("\x1b[17;29;0;1;260;1_");
    EXPECT_TRUE(t.WaitRow(11, "SHIFT 0404")) << t.Row(11);
    t.Send("\x1b[36;71;0;1;4;1_");
    EXPECT_TRUE(t.WaitRow(10, KeyRow(0x7700))) << t.Row(10);  // Ctrl with keypad Home
    t.Send("\x1b[17;29;0;0;0;1_");
    EXPECT_TRUE(t.WaitRow(11, "SHIFT 0000")) << t.Row(11);
    t.Send("\x1b[27;1;27;1;0;1_");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_NE(t.Output().find("\x1b[?9001l"), std::string::npos);
    ExpectRestored(t);
}

TEST(ConsoleProbeE2E, MouseReportsGivePointerButtonsAndWheelKeys) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    EXPECT_TRUE(t.WaitRow(13, "MOUSE DRIVER 1"));
    t.Send("\x1b[<0;11;25M");
    EXPECT_TRUE(t.WaitRow(12, "MOUSE 10 24 1")) << t.Row(12);
    t.Send("\x1b[<0;11;25m");
    EXPECT_TRUE(t.WaitRow(12, "MOUSE 10 24 0")) << t.Row(12);
    // A quick click: press and release in one read still show the press.
    t.Send("\x1b[<0;20;3M\x1b[<0;20;3m");
    EXPECT_TRUE(t.WaitRow(14, "PRESSES 2")) << t.Row(14) << t.Row(12) << testing::PrintToString(t.Output().substr(t.Output().size() > 300 ? t.Output().size() - 300 : 0));
    EXPECT_TRUE(t.WaitRow(12, "MOUSE 19 2 0")) << t.Row(12);
    t.Send("\x1b[<65;3;3M");
    EXPECT_TRUE(t.WaitRow(10, KeyRow(0x50E0))) << t.Row(10);
}

TEST(ConsoleProbeE2E, AWheelTurnDuringASlowCommandSurvivesTheFlushAfterIt) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    EXPECT_TRUE(t.WaitRow(13, "MOUSE DRIVER 1"));
    t.Send("s");  // a command of 300 ms, then a flush of the keys typed meanwhile
    ASSERT_TRUE(t.WaitInputRead());
    // One notch down and a key typed while the command runs: the flush takes the key.
    t.Send("\x1b[<65;3;3Mq");
    // The notch's three steps come after the flush, from the idle waits.
    EXPECT_TRUE(t.WaitRow(15, "KEYS READ 4")) << t.Row(15);
    EXPECT_TRUE(t.WaitRow(10, KeyRow(0x50E0))) << t.Row(10);
    t.Pump(300);
    EXPECT_NE(t.Row(15).find("KEYS READ 4"), std::string::npos) << t.Row(15);
}

// A resize while a command runs: its signal's wake-up is used up by the
// polls after the command, and the idle wait that follows still ends at once
// so that the loop follows the resize without waiting for a key.
TEST(ConsoleProbeE2E, AResizeDuringACommandEndsTheNextIdleWait) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    t.Send("w");  // a command of 300 ms
    ASSERT_TRUE(t.WaitInputRead());
    t.Resize(100, 30);
    EXPECT_TRUE(t.WaitRow(16, "RESIZES 1 100 x 30")) << t.Row(16);
    t.Send("\x1b");
    int status = 0;
    EXPECT_TRUE(t.WaitExit(status));
}

// A watched descriptor: the idle wait sleeps while it is quiet (no wake-up
// in a second) and wakes when it turns readable, telling which.
TEST(ConsoleProbeE2E, AWatchedFifoWakesTheIdleWaitOnlyWhenWritten) {
    char dir[] = "/tmp/morlanta-probe-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string fifo = std::string(dir) + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PtyTerminal t;
    ASSERT_TRUE(t.Start({kProbe, "screen", fifo}) && t.WaitRow(5, "PROBE READY"));
    t.Settle();
    const std::string wakes = t.Row(18);
    // A second of nothing: not one wake-up.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1); std::chrono::steady_clock::now() < end;)
        t.Pump(50);
    EXPECT_EQ(t.Row(18), wakes);
    const int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(w, 0);
    ASSERT_EQ(write(w, "hello", 5), 5);
    EXPECT_TRUE(t.WaitRow(17, "WATCHED hello")) << t.Row(17);
    close(w);
    t.Send("\x1b");
    int status = 0;
    EXPECT_TRUE(t.WaitExit(status));
    unlink(fifo.c_str());
    rmdir(dir);
}

TEST(ConsoleProbeE2E, ExitPrintsBufferedMessageAfterTheTerminalIsRestored) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    t.Send("\x1b[27u");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectRestored(t);
    size_t leave = t.Output().rfind("\x1b[?1049l");
    size_t message = t.Output().find("probe ended\r");
    ASSERT_NE(message, std::string::npos) << testing::PrintToString(t.Output().substr(t.Output().size() - 200));
    EXPECT_GT(message, leave);
    // The cursor position request of the drain was answered and swallowed.
    EXPECT_NE(t.Output().find("\x1b[6n"), std::string::npos);
}

TEST(ConsoleProbeE2E, SigtermRestoresTheTerminal) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    kill(run.term.Pid(), SIGTERM);
    int status = 0;
    ASSERT_TRUE(run.term.WaitExit(status));
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    ExpectRestored(run.term);
}

TEST(ConsoleProbeE2E, SighupSigintAndCrashesRestoreTheTerminal) {
    for (int sig : {SIGHUP, SIGINT, SIGSEGV, SIGABRT}) {
        ProbeRun run;
        ASSERT_TRUE(run.Start());
        kill(run.term.Pid(), sig);
        int status = 0;
        ASSERT_TRUE(run.term.WaitExit(status));
        EXPECT_TRUE(WIFSIGNALED(status));
        ExpectRestored(run.term);
    }
}

// A window of any size is taken over as it is: what fits in it, the viewer
// decides (a notice below its least size).
TEST(ConsoleProbeE2E, SmallTerminalIsTakenOverAsItIs) {
    PtyTerminal t;
    PtyTerminal::Options o;
    o.cols = 70;
    o.rows = 20;
    ASSERT_TRUE(t.Start({kProbe, "screen"}, o));
    ASSERT_TRUE(t.WaitRow(5, "PROBE READY"));
    EXPECT_NE(t.Output().find("\x1b[?1049h"), std::string::npos);
}

TEST(ConsoleProbeE2E, WideTerminalIsUsedWhole) {
    PtyTerminal t;
    PtyTerminal::Options o;
    o.cols = 150;
    o.rows = 70;
    ASSERT_TRUE(t.Start({kProbe, "screen"}, o));
    ASSERT_TRUE(t.WaitRow(5, "PROBE READY"));
    EXPECT_EQ(t.Bg(5, 149), 0xAA0000u);
    EXPECT_EQ(t.Bg(69, 0), t.Bg(20, 0));
}

TEST(ConsoleProbeE2E, TerminalBeyondTheLargestScreenGetsItTopLeft) {
    PtyTerminal t;
    PtyTerminal::Options o;
    o.cols = 320;
    o.rows = 110;
    ASSERT_TRUE(t.Start({kProbe, "screen"}, o));
    ASSERT_TRUE(t.WaitRow(5, "PROBE READY"));
    EXPECT_EQ(t.Bg(5, 299), 0xAA0000u);
    EXPECT_TRUE(t.DefaultColours(5, 300));
    EXPECT_TRUE(t.DefaultColours(100, 0));
}

TEST(ConsoleProbeE2E, MessagesWithoutATerminalArePlainUtf8) {
    // stdout a pipe, stdin nothing: the console never touches a terminal.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    if (pid == 0) {
        int nul = open("/dev/null", O_RDONLY);
        dup2(nul, 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        execl(kProbe, kProbe, "fail", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(text, "Cannot open Привет.txt\r\n");
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(ConsoleProbeE2E, FullScreenWithoutATerminalSaysSoAndFails) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    if (pid == 0) {
        int nul = open("/dev/null", O_RDONLY);
        dup2(nul, 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        execl(kProbe, kProbe, "screen", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_NE(text.find("must be a terminal"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_NE(WEXITSTATUS(status), 0);
}

TEST(ConsoleProbeE2E, CtrlZSuspendsAndResumeRepaints) {
    PtyTerminal t;
    PtyTerminal::Options o;
    o.jobControl = true;
    ASSERT_TRUE(t.Start({kProbe, "screen"}, o));
    ASSERT_TRUE(t.WaitRow(5, "PROBE READY"));
    t.Send("\x1a");
    ASSERT_TRUE(t.WaitStopped());
    t.Pump(50);
    EXPECT_FALSE(t.AltScreen());
    EXPECT_TRUE(t.CursorVisible());
    EXPECT_TRUE(SameTermios(t.CurrentTermios(), t.InitialTermios()));
    size_t before = t.Output().size();
    t.Continue();
    ASSERT_TRUE(t.WaitUntil([&] { return t.AltScreen() && t.Row(5).find("PROBE READY") != std::string::npos; }));
    EXPECT_GT(t.Output().size(), before);
    t.Send("q");
    EXPECT_TRUE(t.WaitRow(10, KeyRow(0x1071)));
    t.Send("\x1b[27u");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    ExpectRestored(t);
}

TEST(ConsoleProbeE2E, ResizeRepaintsTheWholeScreen) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    t.ScribbleLocally("\x1b[2J");
    ASSERT_EQ(t.Row(5).find("PROBE READY"), std::string::npos);
    t.Resize(100, 30);
    EXPECT_TRUE(t.WaitRow(5, "PROBE READY")) << t.Row(5);
}

// A window shrunk below the screen, which the program has not followed: the
// part that fits stands in place, nothing wraps or scrolls.
TEST(ConsoleProbeE2E, ShrunkWindowShowsThePartThatFits) {
    PtyTerminal t;
    PtyTerminal::Options o;
    o.cols = 100;
    o.rows = 30;
    ASSERT_TRUE(t.Start({kProbe, "screen"}, o));
    ASSERT_TRUE(t.WaitRow(5, "PROBE READY"));
    t.Settle();
    const std::string first = t.Row(0);
    t.Resize(80, 24);
    t.Send("a");
    ASSERT_TRUE(t.WaitRow(10, "KEY 1E61")) << t.Row(10);
    t.Settle();
    EXPECT_EQ(first.compare(0, t.Row(0).size(), t.Row(0)), 0) << t.Row(0);
    EXPECT_NE(t.Row(5).find("PROBE READY"), std::string::npos) << t.Row(5);
    EXPECT_EQ(t.Bg(5, 79), 0xAA0000u);
}

TEST(ConsoleProbeE2E, ToneRingsTheBell) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    t.Send("b");
    EXPECT_TRUE(t.WaitUntil([&] { return t.Bells() == 1; }));
    EXPECT_TRUE(t.WaitRow(10, KeyRow(0x3062)));
}

TEST(ConsoleProbeE2E, UserScreenAndBack) {
    ProbeRun run;
    ASSERT_TRUE(run.Start());
    PtyTerminal& t = run.term;
    t.Send("u");
    ASSERT_TRUE(t.WaitUntil([&] { return !t.AltScreen(); }));
    t.Send(" ");
    ASSERT_TRUE(t.WaitUntil([&] { return t.AltScreen() && t.Row(5).find("PROBE READY") != std::string::npos; }));
}

}  // namespace
}  // namespace morlanta::test
