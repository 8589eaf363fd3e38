// Streams and odd files given to the real viewer in a pseudo-terminal: text
// piped in (with and without "-"), FIFOs with and without a writer, a /proc
// file whose size reads as 0, a device. The copy a stream is viewed from
// never stays behind, and every way out leaves the terminal as it was.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <signal.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "e2e/pty_terminal.h"
#include "e2e/terminal_restored.h"
#include "support/glyph_text.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

struct StreamRun {
    TempDir dir;
    PtyTerminal term;
    std::string tmp;  // the TMPDIR of the run: it must be empty afterwards

    StreamRun() {
        std::filesystem::create_directories(dir.path() + "/bin");
        std::filesystem::create_directories(dir.path() + "/tmp");
        std::filesystem::copy_file(MORLANTA_BINARY, Binary());
        chmod(Binary().c_str(), 0755);
        tmp = dir.path() + "/tmp";
    }
    std::string Binary() const { return dir.path() + "/bin/morlanta"; }
    PtyOptions Options() const {
        PtyOptions o;
        o.cwd = dir.path();
        o.env.push_back("TMPDIR=" + tmp);
        return o;
    }
    // The viewer started by a shell line, "$V" standing for the binary.
    bool Shell(const std::string& line) {
        return term.Start({"/bin/sh", "-c", "V=" + Quoted(Binary()) + "; " + line}, Options());
    }
    bool Start(const std::vector<std::string>& args) {
        std::vector<std::string> argv{Binary()};
        argv.insert(argv.end(), args.begin(), args.end());
        return term.Start(argv, Options());
    }
    bool Viewing() { return term.WaitRow(24, "F10 Exit"); }
    bool NothingLeft() const { return std::filesystem::is_empty(tmp); }
    int ExitCode() {
        int status = -1;
        if (!term.WaitExit(status)) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int EndWithF10() {
        for (int i = 0; i < 5; ++i) {
            term.Settle();
            term.Send("\x1b[21~");
            int status = -1;
            if (term.WaitExit(status, 1000)) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return -1;
    }
};

std::string Screen(PtyTerminal& t) {
    std::string rows;
    for (int r = 0; r < 25; ++r) rows += t.Row(r) + "\n";
    return rows;
}

bool ScreenHas(PtyTerminal& t, const std::string& text) { return Screen(t).find(text) != std::string::npos; }

TEST(StreamsE2E, PipedTextIsViewedWithAndWithoutTheDash) {
    for (const char* dash : {"", " -"}) {
        SCOPED_TRACE(dash);
        StreamRun run;
        ASSERT_TRUE(run.Shell(std::string("printf 'piped one\\npiped two\\n' | exec \"$V\"") + dash));
        ASSERT_TRUE(run.Viewing());
        EXPECT_NE(run.term.Row(1).find("piped one"), std::string::npos) << run.term.Row(1);
        EXPECT_NE(run.term.Row(2).find("piped two"), std::string::npos);
        EXPECT_NE(run.term.Row(0).find("stdin"), std::string::npos) << run.term.Row(0);
        // The keys come from the terminal, not from the finished pipe.
        run.term.Send("\x1b[B");
        EXPECT_EQ(run.EndWithF10(), 0);
        ExpectRestored(run.term);
        EXPECT_TRUE(run.NothingLeft());
        // No history entry for a copy that is gone.
        EXPECT_FALSE(std::filesystem::exists(run.dir.path() + "/bin/Morlanta.HIS") &&
                     run.dir.Read("bin/Morlanta.HIS").find("stdin") != std::string::npos);
    }
}

// Switches but no name: the pipe is viewed as it is with no arguments.
TEST(StreamsE2E, PipedTextIsViewedAfterSwitchesWithoutAName) {
    for (const char* switches : {" /d", " /m"}) {
        SCOPED_TRACE(switches);
        StreamRun run;
        ASSERT_TRUE(run.Shell(std::string("printf 'piped one\\npiped two\\n' | exec \"$V\"") + switches));
        ASSERT_TRUE(run.Viewing()) << run.term.Output();
        EXPECT_NE(run.term.Row(1).find("piped one"), std::string::npos) << run.term.Row(1);
        EXPECT_NE(run.term.Row(2).find("piped two"), std::string::npos);
        EXPECT_NE(run.term.Row(0).find("stdin"), std::string::npos) << run.term.Row(0);
        EXPECT_EQ(run.EndWithF10(), 0);
        ExpectRestored(run.term);
        EXPECT_TRUE(run.NothingLeft());
        // /d: the settings file is not written; /m: it is, as for any run.
        EXPECT_EQ(std::filesystem::exists(run.dir.path() + "/bin/Morlanta.INI"), std::string(switches) == " /m");
    }
}

// Output into a file while the terminal is there all the same: the file
// gets the text, and the terminal is not written to, not put into another
// mode, and its keys are not read.
TEST(StreamsE2E, OutputThatIsNotTheTerminalGetsTheTextAndTheTerminalIsLeftAlone) {
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"a file", "exec \"$V\" a.txt > out.txt"},
        {"a pipe in", "cat a.txt | exec \"$V\" /d > out.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StreamRun run;
        std::string text;
        for (int i = 0; i < 256; ++i) text.push_back(static_cast<char>(i));
        run.dir.Write("a.txt", text);
        ASSERT_TRUE(run.Shell(c.line));
        EXPECT_EQ(run.ExitCode(), 0);
        EXPECT_TRUE(run.dir.Read("out.txt") == text);
        EXPECT_EQ(run.term.Output(), "");
        ExpectRestored(run.term);
        EXPECT_TRUE(SameTermios(run.term.CurrentTermios(), run.term.InitialTermios()));
        EXPECT_FALSE(std::filesystem::exists(run.dir.path() + "/bin/Morlanta.INI"));
        EXPECT_FALSE(std::filesystem::exists(run.dir.path() + "/bin/Morlanta.HIS"));
        EXPECT_TRUE(run.NothingLeft());
    }
}

// The first piece is viewed at once, the others as they come, without a key.
TEST(StreamsE2E, AFifoWithAWriterInThreePiecesIsViewedWhole) {
    StreamRun run;
    ASSERT_EQ(mkfifo((run.dir.path() + "/f.fifo").c_str(), 0600), 0);
    ASSERT_TRUE(run.Shell(
        "( printf 'first\\n'; sleep 0.4; printf 'second\\n'; sleep 0.4; printf 'third\\n' ) > f.fifo & exec \"$V\" f.fifo"));
    ASSERT_TRUE(run.Viewing());
    EXPECT_NE(run.term.Row(1).find("first"), std::string::npos);
    EXPECT_TRUE(run.term.WaitRow(2, "second"));
    EXPECT_TRUE(run.term.WaitRow(3, "third"));
    EXPECT_EQ(run.EndWithF10(), 0);
    ExpectRestored(run.term);
    EXPECT_TRUE(run.NothingLeft());
}

// A pipe whose writer is still at work: its first page comes at once, with
// its size marked as still arriving; what comes later is drawn without a
// key, and the mark goes when the writer ends.
TEST(StreamsE2E, APipeUnderWayIsViewedAtOnceAndWhatComesLaterWithoutAKey) {
    StreamRun run;
    ASSERT_TRUE(run.Shell("( printf 'came early\\n'; sleep 1; printf 'came later\\n'; sleep 0.5 ) | \"$V\""));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(run.Viewing());
    EXPECT_NE(t.Row(1).find("came early"), std::string::npos) << t.Row(1);
    EXPECT_NE(t.Row(0).find("11 bytes+"), std::string::npos) << t.Row(0);
    ASSERT_TRUE(t.WaitRow(2, "came later")) << Screen(t);
    ASSERT_TRUE(t.WaitUntil([&] { return t.Row(0).find("22 bytes ") != std::string::npos; })) << t.Row(0);
    EXPECT_EQ(run.EndWithF10(), 0);
    ExpectRestored(t);
    EXPECT_TRUE(run.NothingLeft());
}

// The number of the "line N" a row starts with; 0 for another row.
long LineNumberOf(const std::string& row) {
    if (row.rfind("line ", 0) != 0) return 0;
    return std::strtol(row.c_str() + 5, nullptr, 10);
}

// A stream without end at full speed: its first page stands at once (the
// copy never waits for the end), the size limit stops the copy with a notice,
// everything up to the limit is viewed and nothing stays behind.
TEST(StreamsE2E, YesShowsItsFirstPageAtOnceAndTheLimitStopsItWithANotice) {
    StreamRun run;
    ASSERT_TRUE(run.Shell("yes | MORLANTA_STREAM_LIMIT=8M \"$V\" -"));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitUntil([&] { return t.Row(1).rfind("y ", 0) == 0 && t.Row(2).rfind("y ", 0) == 0; })) << Screen(t);
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenHas(t, "Stream size limit reached (MORLANTA_STREAM_LIMIT)"); }))
        << Screen(t);
    EXPECT_TRUE(ScreenHas(t, "Viewing the 8,388,608 bytes that came")) << Screen(t);
    t.Send(" ");
    t.Settle();
    t.Send("\x1b[F");  // End
    // The last page of 4 Mi lines starts 23 lines, 46 bytes, before the end.
    ASSERT_TRUE(t.WaitUntil([&] { return t.Row(0).find(" 99%") != std::string::npos; })) << Screen(t);
    EXPECT_NE(t.Row(0).find("8,388,608 bytes "), std::string::npos) << t.Row(0);
    EXPECT_EQ(t.Row(23).rfind("y ", 0), 0u) << Screen(t);
    EXPECT_EQ(run.EndWithF10(), 0);
    ExpectRestored(t);
    EXPECT_TRUE(run.NothingLeft());
}

// A stream that goes on while the user reads: End goes to the end that came
// so far, and a later End further on.
TEST(StreamsE2E, EndGoesToTheEndThatCameAndFurtherAsMoreComes) {
    StreamRun run;
    ASSERT_TRUE(run.Shell("i=0; while :; do i=$((i+1)); echo \"line $i\"; done | \"$V\""));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(run.Viewing());
    EXPECT_EQ(LineNumberOf(t.Row(1)), 1) << Screen(t);
    long first = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        t.Pump(300);
        t.Send("\x1b[F");  // End
        ASSERT_TRUE(t.WaitUntil([&] { return LineNumberOf(t.Row(23)) > (first > 23 ? first : 23); })) << Screen(t);
        first = LineNumberOf(t.Row(23));
        EXPECT_NE(t.Row(0).find("+"), std::string::npos) << t.Row(0);
    }
    EXPECT_EQ(run.EndWithF10(), 0);
    ExpectRestored(t);
    EXPECT_TRUE(run.NothingLeft());
}

TEST(StreamsE2E, AFifoWithoutAWriterWaitsAndCtrlCGivesUp) {
    StreamRun run;
    ASSERT_EQ(mkfifo((run.dir.path() + "/f.fifo").c_str(), 0600), 0);
    ASSERT_TRUE(run.Start({"f.fifo"}));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("waiting for a writer") != std::string::npos; }));
    t.Send("\x03");
    EXPECT_EQ(run.ExitCode(), 1);
    EXPECT_NE(t.Output().find("No writer came to the pipe"), std::string::npos);
    EXPECT_EQ(t.Output().find("\x1b[?1049h"), std::string::npos);
    ExpectRestored(t);
    EXPECT_TRUE(run.NothingLeft());
}

// A name a planter could give a FIFO: OSC 52 (a clipboard write), CSI 2 J,
// a C1 CSI as a raw byte and in UTF-8, a right-to-left override.
const std::string kHostileName = "f\x1b]52;c;aGk=\x07\x1b[2J\x9b" "31m\xC2\x9b" "1m\xE2\x80\xAE" "txt.fifo";
// The same name as the screen shows it.
const std::string kHostileNameShown = "f←]52;c;aGk=•←[2J?31m?1m?txt.fifo";

// What the viewer wrote before it took the screen, less its own progress
// line control (CR, erase to the end of the line).
std::string BeforeTheScreen(const std::string& output) {
    std::string before = output.substr(0, output.find("\x1b[?1049h"));
    for (size_t at; (at = before.find("\r\x1b[K")) != std::string::npos;) before.erase(at, 4);
    return before;
}

TEST(StreamsE2E, AFifoNamedWithControlSequencesIsNamedInGlyphsBeforeTheScreen) {
    StreamRun run;
    const std::string fifo = run.dir.path() + "/" + kHostileName;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(run.Start({kHostileName}));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("waiting for a writer") != std::string::npos; }));
    // A writer comes: the screen comes up with what it wrote.
    const int writer = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "came through\n", 13), 13);
    ASSERT_TRUE(run.Viewing());
    close(writer);
    EXPECT_NE(t.Row(1).find("came through"), std::string::npos) << t.Row(1);
    const std::string before = BeforeTheScreen(t.Output());
    EXPECT_TRUE(OnlyGlyphs(before, true)) << testing::PrintToString(before);
    EXPECT_NE(before.find("morlanta: " + kHostileNameShown + ": waiting for a writer"), std::string::npos) << before;
    EXPECT_EQ(run.EndWithF10(), 0);
    ExpectRestored(t);
}

// The paths --help prints come from outside (the folder of the executable,
// the XDG variables): they too reach the terminal as glyphs.
TEST(StreamsE2E, HelpPrintsOutsidePathsInGlyphs) {
    StreamRun run;
    const std::string folder = run.dir.path() + "/" + kHostileName;
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(run.Binary(), folder + "/morlanta");
    chmod((folder + "/morlanta").c_str(), 0755);
    PtyOptions o = run.Options();
    o.env.push_back("XDG_CONFIG_HOME=" + folder);
    o.env.push_back("XDG_STATE_HOME=" + folder);
    ASSERT_TRUE(run.term.Start({folder + "/morlanta", "--help"}, o));
    EXPECT_EQ(run.ExitCode(), 0);
    const std::string out = run.term.Output();
    EXPECT_NE(out.find("Settings: "), std::string::npos) << out;
    EXPECT_NE(out.find(kHostileNameShown), std::string::npos) << out;
    EXPECT_TRUE(OnlyGlyphs(out, true)) << testing::PrintToString(out);
    ExpectRestored(run.term);
}

// A dialog takes what is typed a key at a time, as a user types it.
void Type(PtyTerminal& t, const std::string& text) {
    for (char c : text) {
        t.Send(std::string(1, c));
        t.Settle();
    }
}

// Streams that end before they give a byte: the empty text comes up at once,
// with no wait for a writer (a pipe's writer, once gone, never comes back).
TEST(StreamsE2E, StreamsThatEndAtOnceShowTheEmptyTextAtOnce) {
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"true | V", "true | exec \"$V\""},
        {"V - < /dev/null", "exec \"$V\" - < /dev/null"},
        {"V < /dev/null", "exec \"$V\" < /dev/null"},
        // The pipe reopened by its /dev/fd name after its writer ended, as
        // a shell's <(true) is: the keys come from the terminal.
        {"V /dev/fd/3, writer gone", "true | { exec 3<&0 0</dev/tty; sleep 0.3; exec \"$V\" /dev/fd/3; }"},
        {"/dev/stdin piped", "true | exec \"$V\" /dev/stdin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StreamRun run;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(run.Shell(c.line));
        ASSERT_TRUE(run.Viewing());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_NE(run.term.Row(0).find("\u2502 0 bytes"), std::string::npos) << run.term.Row(0);
        EXPECT_EQ(run.term.Output().find("waiting"), std::string::npos);
        EXPECT_EQ(run.EndWithF10(), 0);
        ExpectRestored(run.term);
        EXPECT_TRUE(run.NothingLeft());
    }
}

TEST(StreamsE2E, AProcessSubstitutionOfBashThatGivesNothingShowsTheEmptyText) {
    if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no /bin/bash";
    for (const char* line : {"exec \"$V\" <(true)", "exec \"$V\" <(printf 'made by a command\\n')"}) {
        SCOPED_TRACE(line);
        StreamRun run;
        ASSERT_TRUE(run.term.Start({"/bin/bash", "-c", "V=" + Quoted(run.Binary()) + "; " + line}, run.Options()));
        ASSERT_TRUE(run.Viewing());
        if (std::string(line).find("printf") != std::string::npos) {
            EXPECT_TRUE(run.term.WaitRow(1, "made by a command")) << run.term.Row(1);
        } else {
            EXPECT_NE(run.term.Row(0).find("\u2502 0 bytes"), std::string::npos) << run.term.Row(0);
        }
        EXPECT_EQ(run.EndWithF10(), 0);
        ExpectRestored(run.term);
        EXPECT_TRUE(run.NothingLeft());
    }
}

// Ctrl-N to a FIFO nobody writes to: a window says the viewer waits for a
// writer; Esc or Ctrl-C give up with the old file still in view, and a
// writer that comes is viewed.
TEST(StreamsE2E, CtrlNToAFifoWithoutAWriterSaysSoAndGivingUpKeepsTheOldFile) {
    StreamRun run;
    run.dir.Write("a.txt", "old text\n");
    const std::string fifo = run.dir.path() + "/f.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(run.Start({"a.txt"}));
    ASSERT_TRUE(run.Viewing());
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(1, "old text"));
    for (const char* giveUp : {"\x1b", "\x03"}) {
        SCOPED_TRACE(giveUp[1] == 0 && giveUp[0] == 3 ? "Ctrl-C" : "Esc");
        t.Settle();
        t.Send("\x0e");  // Ctrl-N
        ASSERT_TRUE(t.WaitUntil([&] { return ScreenHas(t, "Open File"); }));
        t.Settle();
        Type(t, "f.fifo\r");
        ASSERT_TRUE(t.WaitUntil([&] { return ScreenHas(t, "Waiting for a writer"); })) << Screen(t);
        EXPECT_TRUE(ScreenHas(t, "Ctrl-C or Esc gives up"));
        t.Send(giveUp);
        ASSERT_TRUE(t.WaitUntil([&] { return !ScreenHas(t, "Waiting for a writer"); }));
        t.Settle();
        EXPECT_NE(t.Row(1).find("old text"), std::string::npos) << t.Row(1);
        EXPECT_NE(t.Row(0).find("a.txt"), std::string::npos) << t.Row(0);
    }
    t.Send("\x0e");
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenHas(t, "Open File"); }));
    t.Settle();
    t.Send("\r");  // the name typed before is offered again
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenHas(t, "Waiting for a writer"); }));
    int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(w, 0);
    ASSERT_EQ(write(w, "from the fifo\n", 14), 14);
    close(w);
    ASSERT_TRUE(t.WaitRow(1, "from the fifo")) << Screen(t);
    EXPECT_NE(t.Row(0).find("f.fifo"), std::string::npos) << t.Row(0);
    // A writer that stays: what came is viewed at once, its size marked as
    // still arriving until the writer goes.
    t.Settle();
    t.Send("\x0e");
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenHas(t, "Open File"); }));
    t.Settle();
    t.Send("\r");
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenHas(t, "Waiting for a writer"); }));
    w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(w, 0);
    ASSERT_EQ(write(w, "came early\n", 11), 11);
    ASSERT_TRUE(t.WaitRow(1, "came early")) << Screen(t);
    EXPECT_NE(t.Row(0).find("11 bytes+"), std::string::npos) << t.Row(0);
    ASSERT_EQ(write(w, "came later\n", 11), 11);
    ASSERT_TRUE(t.WaitRow(2, "came later")) << Screen(t);
    close(w);
    ASSERT_TRUE(t.WaitUntil([&] { return t.Row(0).find("22 bytes ") != std::string::npos; })) << t.Row(0);
    EXPECT_EQ(run.EndWithF10(), 0);
    ExpectRestored(t);
    EXPECT_TRUE(run.NothingLeft());
}

TEST(StreamsE2E, AProcFileWhoseSizeReadsAsZeroShowsItsContent) {
    StreamRun run;
    ASSERT_TRUE(run.Start({"/proc/version"}));
    ASSERT_TRUE(run.Viewing());
    EXPECT_NE(run.term.Row(1).find("Linux version"), std::string::npos) << run.term.Row(1);
    EXPECT_EQ(run.EndWithF10(), 0);
    EXPECT_TRUE(run.NothingLeft());
}

TEST(StreamsE2E, DevicesAreRefusedAtOnceWithTheirReason) {
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
        SCOPED_TRACE(device);
        StreamRun run;
        ASSERT_TRUE(run.Start({device}));
        EXPECT_EQ(run.ExitCode(), 1);
        EXPECT_NE(run.term.Output().find("Not a regular file"), std::string::npos);
        EXPECT_EQ(run.term.Output().find("Internal error"), std::string::npos);
        ExpectRestored(run.term);
    }
}

TEST(StreamsE2E, ASocketIsRefusedAsNotARegularFile) {
    StreamRun run;
    const std::string path = run.dir.path() + "/s.sock";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_TRUE(run.Start({"s.sock"}));
    EXPECT_EQ(run.ExitCode(), 1);
    close(fd);
    EXPECT_NE(run.term.Output().find(">> ** DOS Error Info ** >> Not a regular file"), std::string::npos)
        << run.term.Output();
    ExpectRestored(run.term);
}

// A stream larger than the room in $TMPDIR: a tmpfs of 2 MiB, mounted in a
// mount namespace of the run's own (root only), and 13 MB piped in. The
// copy stops where the tmpfs comes down to the free space it keeps, a window
// over the page says why it ends, and nothing stays in $TMPDIR: the shell
// lists what is left before the namespace goes.
TEST(StreamsE2E, AFullTemporaryDirectoryViewsWhatCameAndSaysTheDiskIsNearlyFull) {
    StreamRun run;
    const std::string mountTmpfs = "mount -t tmpfs -o size=2m tmpfs " + Quoted(run.tmp);
    if (access("/usr/bin/unshare", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/unshare";
    if (std::system(("/usr/bin/unshare -m /bin/sh -c " + Quoted(mountTmpfs) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted in a mount namespace here";
    const std::string line = "V=" + Quoted(run.Binary()) + "; " + mountTmpfs +
                             " || exit 99; yes 'line of text' | head -c 13000000 | \"$V\"; rc=$?; "
                             "printf 'left in tmp: [%s]\\n' \"$(ls -A " + Quoted(run.tmp) + ")\"; exit $rc";
    ASSERT_TRUE(run.term.Start({"/usr/bin/unshare", "-m", "/bin/sh", "-c", line}, run.Options()));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenHas(t, "Disk nearly full: stream no longer read"); })) << Screen(t);
    EXPECT_TRUE(ScreenHas(t, " bytes that came")) << Screen(t);
    EXPECT_TRUE(ScreenHas(t, "DOS Error Info"));
    t.Send(" ");
    t.Settle();
    EXPECT_FALSE(ScreenHas(t, "Disk nearly full")) << Screen(t);
    EXPECT_NE(t.Row(1).find("line of text"), std::string::npos) << t.Row(1);
    // The end of what came: a size of the copy, not of the stream.
    t.Send("\x1b[F");
    t.Settle();
    EXPECT_NE(t.Row(23).find("line"), std::string::npos) << Screen(t);
    EXPECT_EQ(run.EndWithF10(), 0);
    EXPECT_NE(t.Output().find("left in tmp: []"), std::string::npos) << t.Output();
    ExpectRestored(t);
}

TEST(StreamsE2E, SigtermWhileViewingAStreamLeavesNoCopyBehind) {
    StreamRun run;
    ASSERT_TRUE(run.Shell("printf 'to be killed\\n' | exec \"$V\""));
    ASSERT_TRUE(run.Viewing());
    kill(run.term.Pid(), SIGTERM);
    int status = 0;
    ASSERT_TRUE(run.term.WaitExit(status));
    EXPECT_TRUE(WIFSIGNALED(status));
    ExpectRestored(run.term);
    EXPECT_TRUE(run.NothingLeft());
}

// What the viewer keeps beside itself: the binary and the stored files only.
bool OnlyStoredFilesBeside(const StreamRun& run) {
    for (const auto& e : std::filesystem::directory_iterator(run.dir.path() + "/bin")) {
        const std::string name = e.path().filename().string();
        if (name != "morlanta" && name != "Morlanta.INI" && name != "Morlanta.HIS") {
            ADD_FAILURE() << "left behind: " << name;
            return false;
        }
    }
    return true;
}

TEST(StreamsE2E, ASaveOverTheFileSizeLimitIsSkippedAndTheRunEndsNormally) {
    StreamRun run;
    run.dir.Write("a.txt", "some text\n");
    ASSERT_TRUE(run.Shell("ulimit -f 1; exec \"$V\" a.txt"));
    ASSERT_TRUE(run.Viewing());
    EXPECT_EQ(run.EndWithF10(), 0);
    ExpectRestored(run.term);
    OnlyStoredFilesBeside(run);
}

TEST(StreamsE2E, SignalsThatEndTheRunRestoreTheTerminalFirst) {
    for (int sig : {SIGUSR1, SIGUSR2, SIGALRM, SIGTERM}) {
        SCOPED_TRACE(sig);
        StreamRun run;
        run.dir.Write("a.txt", "some text\n");
        ASSERT_TRUE(run.Start({"a.txt"}));
        ASSERT_TRUE(run.Viewing());
        kill(run.term.Pid(), sig);
        int status = 0;
        ASSERT_TRUE(run.term.WaitExit(status));
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), sig);
        ExpectRestored(run.term);
        OnlyStoredFilesBeside(run);
    }
}

TEST(StreamsE2E, ADumbTerminalIsRefusedWithItsReason) {
    StreamRun run;
    run.dir.Write("a.txt", "some text\n");
    PtyOptions o = run.Options();
    o.env.push_back("TERM=dumb");
    ASSERT_TRUE(run.term.Start({run.Binary(), "a.txt"}, o));
    EXPECT_EQ(run.ExitCode(), 1);
    EXPECT_NE(run.term.Output().find("TERM=dumb"), std::string::npos);
    EXPECT_EQ(run.term.Output().find("\x1b[?1049h"), std::string::npos);
    ExpectRestored(run.term);
}

TEST(StreamsE2E, TheSignalSwitchRingsFourBellsOnTheTerminal) {
    StreamRun run;
    ASSERT_TRUE(run.Start({"/t"}));
    EXPECT_EQ(run.ExitCode(), 1);
    run.term.Pump(50);
    EXPECT_EQ(run.term.Bells(), 4);
    ExpectRestored(run.term);
}

// Each start-up failure on standard error with LF line ends; the usage of
// /? (and the one after an empty command line) on standard output.
TEST(StreamsE2E, StartUpFailuresGoToStandardErrorWithLfLineEnds) {
    const struct {
        const char* args;
        int code;
        const char* error;   // on standard error, "" for nothing at all
        const char* output;  // on the terminal (standard output), "" for nothing checked
    } cases[] = {
        {"missing.txt", 1, "\n\nError in \"Open File\" proc\n\n>> ** DOS Error Info ** >> File not found\n", ""},
        {"/dev/zero", 1, "\n\nError in \"Open File\" proc\n\n>> ** DOS Error Info ** >> Not a regular file\n", ""},
        {"/x a.txt", 4, "\n\nBad switch\nUse /h or /? for help\n\n", ""},
        {"", 3, "\n\nCommand line is empty\n\n", "Usage:"},
        {"/?", 0, "", "Usage:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        StreamRun run;
        run.dir.Write("a.txt", "text\n");
        ASSERT_TRUE(run.Shell(std::string("exec \"$V\" ") + c.args + " 2>err.txt"));
        EXPECT_EQ(run.ExitCode(), c.code);
        EXPECT_EQ(run.dir.Read("err.txt"), c.error);
        if (*c.output != 0) {
            EXPECT_NE(run.term.Output().find(c.output), std::string::npos);
        }
        if (*c.error != 0) {
            EXPECT_EQ(run.term.Output().find("DOS Error"), std::string::npos);
        }
        ExpectRestored(run.term);
    }
}

}  // namespace
}  // namespace morlanta::test
