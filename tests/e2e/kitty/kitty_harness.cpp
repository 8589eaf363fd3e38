/*
 * Runs a program in a kitty terminal on a private Xvfb display, sends it keys and clicks through
 * xdotool, and reads its screen back as text through kitty's remote control. Start brings up the
 * display, then kitty with a shell wrapper inside it, and each stage leaves the values the next
 * one needs: the environment, the window id, the cell counts, the cell size. Files in the run's
 * directory tie harness and wrapper together: "go" releases the program, pid files say whom to
 * signal, and "ended" says that the report is complete. The waiting calls poll until a deadline,
 * and the last screen read is kept for failure messages.
 */
#include "e2e/kitty/kitty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "e2e/kitty/kitty_processes.h"
#include "e2e/kitty/kitty_remote.h"

namespace morlanta::test {

namespace {

// kitty's remote control client is a Python program: on a loaded machine
// one call can take seconds.
constexpr int kToolTimeoutMs = 15000;
// Each stage of the start counts this time anew: the display number, the remote control's answer,
// and the wrapper's first marker.
constexpr int kStartTimeoutMs = 20000;
constexpr int kPollPauseMs = 50;
// The page checks count on this size, so WaitForRemoteControl refuses a window of another one; its
// message spells the two numbers out.
constexpr int kWantedCols = 80;
constexpr int kWantedRows = 25;

// The shell wrapper kitty runs. It prints the first marker and waits for the
// file "go"; then it runs the viewer (its pid in viewer.pid) on fixture.txt,
// or on what feed.sh writes into a pipe when there is one (with the
// variables viewer.env exports),
// notes the terminal modes, collects for half a second whatever the terminal
// still sends (it would reach a shell as typed text), and prints the second
// marker. It then sleeps so that the screen stays readable; the harness kills it.
constexpr char kWrapperScript[] = R"SH(#!/bin/sh
cd "$1" || exit 1
echo $$ > wrapper.pid
stty -g > modes.before
printf '%s\n' 'KITTY-E2E before the viewer'
n=0
while [ ! -e go ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n + 1)); done
[ -e go ] || exit 1
if [ -e viewer.env ]; then . ./viewer.env; fi
if [ -e feed.sh ]; then
  sh feed.sh | sh -c 'echo $$ > viewer.pid; exec env -u HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME ./morlanta -'
else
  sh -c 'echo $$ > viewer.pid; exec env -u HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME ./morlanta fixture.txt'
fi
status=$?
stty -g > modes.after
stty -icanon -echo min 0 time 5
dd bs=4096 count=16 2>/dev/null | od -An -v -tx1 | tr -d ' \n' > leaked.hex
stty "$(cat modes.after)"
if cmp -s modes.before modes.after; then same=same; else same=changed; fi
printf '%s status=%s modes=%s\n' 'KITTY-E2E after the viewer' "$status" "$same"
echo "$status" > status.txt
: > ended
exec sleep 600
)SH";

// The number after `"key": ` in kitty's JSON listing, or -1.
long long JsonNumber(const std::string& json, const std::string& key) {
    // A plain text search that takes the first match at whatever depth of the listing, which is
    // enough while kitty has a single window: from "columns": 80 it gives 80.
    std::string pattern = "\"" + key + "\":";
    size_t at = json.find(pattern);
    if (at == std::string::npos) return -1;
    at += pattern.size();
    while (at < json.size() && json[at] == ' ') ++at;
    // A null, a quoted string or a negative number counts as no number, so a caller that tests for
    // > 0 keeps waiting.
    if (at >= json.size() || json[at] < '0' || json[at] > '9') return -1;
    long long n = 0;
    while (at < json.size() && json[at] >= '0' && json[at] <= '9') n = n * 10 + (json[at++] - '0');
    return n;
}

// Cuts blanks and line ends off the end alone; leading blanks stay, because they are part of a
// screen row's columns. A string of nothing but blanks becomes empty.
std::string Trimmed(const std::string& s) {
    size_t end = s.find_last_not_of(" \n\r\t");
    return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// kitty's text of the screen, one row a line; blanks at the end of a row are
// dropped, whether the program wrote them or not.
std::vector<std::string> SplitRows(const std::string& text) {
    // Empty lines in the middle are kept, so that an index stays the screen's row number, while a
    // newline at the very end adds no row: "a \n\nb\n" gives "a", "" and "b".
    std::vector<std::string> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last row may come without a newline.
        if (end == std::string::npos) end = text.size();
        rows.push_back(Trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    return rows;
}

}  // namespace

KittyTerminal::KittyTerminal() = default;

// Start can return false with Xvfb or kitty already running; stopping them here covers that case
// too.
KittyTerminal::~KittyTerminal() { Stop(); }

// On false, whyNot holds the reason, which the test fixture prints when it skips the test.
bool KittyTerminal::Start(const std::string& viewerBinary, const std::string& fixtureBytes, std::string& whyNot) {
    xvfbPath_ = FindTool("Xvfb");
    kittyPath_ = FindTool("kitty");
    xdotoolPath_ = FindTool("xdotool");
    if (xvfbPath_.empty() || kittyPath_.empty() || xdotoolPath_.empty()) {
        whyNot = "Xvfb, kitty and xdotool are needed (packages xvfb, kitty, xdotool); missing:";
        if (xvfbPath_.empty()) whyNot += " Xvfb";
        if (kittyPath_.empty()) whyNot += " kitty";
        if (xdotoolPath_.empty()) whyNot += " xdotool";
        return false;
    }
    // The viewer keeps its settings beside its executable: a copy of it in
    // the run's directory starts from no settings and leaves the build alone.
    std::error_code ec;
    std::filesystem::copy_file(viewerBinary, dir_.path() + "/morlanta", ec);
    if (ec) {
        // A missing tool merely skips the test, but a viewer that cannot be copied must not pass
        // for that, so a failure is recorded as well.
        ADD_FAILURE() << "cannot copy the viewer " << viewerBinary << ": " << ec.message();
        whyNot = "the viewer could not be copied";
        return false;
    }
    // The fixture and the wrapper have to be in place before kitty starts, since kitty runs the
    // wrapper at once.
    dir_.Write("fixture.txt", fixtureBytes);
    std::string wrapper = dir_.Write("wrapper.sh", kWrapperScript);
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all, ec);
    socket_ = dir_.path() + "/kitty.sock";
    // The order matters: kitty needs the display's environment, measuring needs the window id and
    // the cell counts from the remote control, and && stops at the first stage that fails.
    return StartDisplay(whyNot) && StartKitty(whyNot) && WaitForRemoteControl(whyNot) && MeasureCells(whyNot) &&
           FocusWindow(whyNot);
}

bool KittyTerminal::StartDisplay(std::string& whyNot) {
    int fds[2];
    // Xvfb reports its display number through this pipe. The write end goes to it twice: as a
    // number after -displayfd, and as the last argument of StartInBackground.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        whyNot = "no pipe for Xvfb";
        return false;
    }
    std::vector<std::string> env = EnvironmentWith({}, {});
    xvfb_ = StartInBackground({xvfbPath_, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-noreset"},
                              env, dir_.path() + "/xvfb.log", fds[1]);
    // Our copy of the write end must be closed: with it open, read would not see the end of the
    // pipe if Xvfb died, and the loop below would wait out its whole deadline.
    close(fds[1]);
    if (xvfb_ < 0) {
        close(fds[0]);
        whyNot = "Xvfb could not be started";
        return false;
    }
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    const long long deadline = NowMs() + kStartTimeoutMs;
    // The number may come in pieces, so it is complete only with its newline: "9" and then "9\n"
    // make display 99.
    while (number.find('\n') == std::string::npos) {
        long long left = deadline - NowMs();
        if (left <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        // A timeout leads back to the deadline check above, which then ends the loop.
        if (r <= 0) continue;
        char c[32];
        ssize_t n = read(fds[0], c, sizeof c);
        // The end of the pipe means that Xvfb has closed it or ended; with no number read, its log
        // goes into the reason.
        if (n <= 0) break;
        number.append(c, static_cast<size_t>(n));
    }
    close(fds[0]);
    number = Trimmed(number);
    if (number.empty()) {
        whyNot = "Xvfb did not start a display: " + Trimmed(dir_.Read("xvfb.log"));
        return false;
    }
    display_ = ":" + number;
    // The variables in the first list describe the terminal or session the tests themselves were
    // started from and would mislead kitty or the viewer. Software rendering is asked for because
    // Xvfb has no graphics hardware behind it, and the kitty directories keep the user's own out
    // of the run.
    env_ = EnvironmentWith({"WAYLAND_DISPLAY", "KITTY_WINDOW_ID", "KITTY_PID", "KITTY_LISTEN_ON", "KITTY_PUBLIC_KEY",
                            "TERMINFO", "COLUMNS", "LINES"},
                           {"DISPLAY=" + display_, "LIBGL_ALWAYS_SOFTWARE=1",
                            "KITTY_CONFIG_DIRECTORY=" + dir_.path() + "/kitty-config",
                            "KITTY_CACHE_DIRECTORY=" + dir_.path() + "/kitty-cache"});
    return true;
}

bool KittyTerminal::StartKitty(std::string& whyNot) {
    // With no configuration file and no shortcuts, keys go to the viewer instead of kitty. Sizes
    // ending in "c" are in cells. No padding and top-left placement make cell 0,0 start at the
    // window's corner, on which MeasureCells and PointerAt rely. The last argument is the
    // wrapper's $1, the directory it changes to.
    kitty_ = StartInBackground({kittyPath_,
                                "--config", "NONE",
                                "-o", "allow_remote_control=yes",
                                "-o", "linux_display_server=x11",
                                "-o", "initial_window_width=" + std::to_string(kWantedCols) + "c",
                                "-o", "initial_window_height=" + std::to_string(kWantedRows) + "c",
                                "-o", "remember_window_size=no",
                                "-o", "window_padding_width=0",
                                "-o", "placement_strategy=top-left",
                                "-o", "clear_all_shortcuts=yes",
                                "-o", "enable_audio_bell=no",
                                "-o", "shell_integration=disabled",
                                "-o", "confirm_os_window_close=0",
                                "--listen-on", "unix:" + socket_,
                                "-T", "morlanta-kitty-e2e",
                                "/bin/sh", dir_.path() + "/wrapper.sh", dir_.path()},
                               env_, dir_.path() + "/kitty.log", -1);
    // This catches only a process that could not be started; a kitty that ends soon afterwards is
    // noticed in WaitForRemoteControl.
    if (kitty_ < 0) {
        whyNot = "kitty could not be started";
        return false;
    }
    return true;
}

std::string KittyTerminal::KittyLogTail() const {
    // The end of the log is where the reason for a failed start stands, so only its last 600 bytes
    // are kept.
    std::string log = Trimmed(dir_.Read("kitty.log"));
    return log.size() > 600 ? "..." + log.substr(log.size() - 600) : log;
}

// One request in two forms: payload is the JSON for the socket, clientArgs the same options for
// kitty's command line. Both have to ask for the same thing, as either may be the one that is
// answered.
bool KittyTerminal::KittyRemote(const std::string& cmd, const std::string& payload,
                                const std::vector<std::string>& clientArgs, std::string& out) {
    // The socket directly first; kitty's own client where that is not understood.
    if (KittyCommand(socket_, cmd, payload, kToolTimeoutMs, out)) return true;
    std::error_code ec;
    // Without this check each early poll would start the slow client just to learn that there is
    // no socket.
    if (!std::filesystem::exists(socket_, ec)) return false;  // kitty is not listening yet
    std::vector<std::string> argv{kittyPath_, "@", "--to", "unix:" + socket_, cmd};
    argv.insert(argv.end(), clientArgs.begin(), clientArgs.end());
    return RunTool(argv, env_, kToolTimeoutMs, out);
}

bool KittyTerminal::WaitForRemoteControl(std::string& whyNot) {
    const long long deadline = NowMs() + kStartTimeoutMs;
    std::string listing;
    for (;;) {
        if (ChildEnded(kitty_)) {
            // Forgetting the pid keeps Stop from signalling a process that is already gone.
            kitty_ = -1;
            whyNot = "kitty ended at start: " + KittyLogTail();
            return false;
        }
        // An answer alone is not enough: the listing may come before the window has its X id, and
        // then JsonNumber gives -1.
        if (KittyRemote("ls", "{}", {}, listing) && JsonNumber(listing, "platform_window_id") > 0) break;
        if (NowMs() >= deadline) {
            whyNot = "kitty's remote control did not answer: " + KittyLogTail();
            return false;
        }
        SleepMs(100);
    }
    windowId_ = std::to_string(JsonNumber(listing, "platform_window_id"));
    cols_ = static_cast<int>(JsonNumber(listing, "columns"));
    rows_ = static_cast<int>(JsonNumber(listing, "lines"));
    if (cols_ != kWantedCols || rows_ != kWantedRows) {
        whyNot = "kitty's window has " + std::to_string(cols_) + " x " + std::to_string(rows_) + " cells, not 80 x 25";
        return false;
    }
    // The wrapper prints this marker after writing wrapper.pid and modes.before, so from here on
    // Stop can find it.
    if (!WaitRowStartsWith(0, kBeforeViewerMarker, kStartTimeoutMs)) {
        whyNot = "the wrapper did not start in kitty:\n" + LastScreen() + KittyLogTail();
        return false;
    }
    return true;
}

bool KittyTerminal::FocusWindow(std::string& whyNot) {
    // There is no window manager: the pointer goes over the window and the
    // input focus is set directly.
    if (!Xdotool({"mousemove", "--window", windowId_, "40", "40", "windowfocus", "--sync", windowId_})) {
        whyNot = "xdotool could not focus kitty's window " + windowId_;
        return false;
    }
    return true;
}

bool KittyTerminal::MeasureCells(std::string& whyNot) {
    // The window holds exactly the cells (no padding), so its size in pixels
    // divided by the cells gives one cell.
    std::string out;
    if (!RunTool({xdotoolPath_, "getwindowgeometry", "--shell", windowId_}, env_, kToolTimeoutMs, out)) {
        whyNot = "xdotool could not measure kitty's window " + windowId_;
        return false;
    }
    // A key that is missing gives 0, which the check below turns into a failure.
    auto value = [&](const char* key) {
        size_t at = out.find(std::string(key) + "=");
        return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + std::strlen(key) + 1);
    };
    // Whole pixels for one cell: a window 640 wide with 80 columns gives 8. The counts cannot be
    // zero here, because WaitForRemoteControl has compared them with the wanted size.
    cellWidth_ = value("WIDTH") / cols_;
    cellHeight_ = value("HEIGHT") / rows_;
    if (cellWidth_ <= 0 || cellHeight_ <= 0) {
        whyNot = "kitty's window has no usable size: " + out;
        return false;
    }
    return true;
}

// Aims at the middle of a cell counted from 0, so that rounding cannot land on a neighbour: with
// cells 8 pixels wide, column 10 gives 10 * 8 + 4 = 84.
std::vector<std::string> KittyTerminal::PointerAt(int col, int row) const {
    return {"mousemove", "--window", windowId_, std::to_string(col * cellWidth_ + cellWidth_ / 2),
            std::to_string(row * cellHeight_ + cellHeight_ / 2)};
}

bool KittyTerminal::MoveMouse(int col, int row) { return Xdotool(PointerAt(col, row)); }

bool KittyTerminal::Click(int col, int row, int button, int holdMs) {
    std::vector<std::string> args = PointerAt(col, row);
    if (holdMs <= 0) {
        args.insert(args.end(), {"click", std::to_string(button)});
        return Xdotool(args);
    }
    // A held click takes two xdotool runs with the pause between them; the button stays down after
    // the first one ends.
    args.insert(args.end(), {"mousedown", std::to_string(button)});
    if (!Xdotool(args)) return false;
    SleepMs(holdMs);
    return Xdotool({"mouseup", std::to_string(button)});
}

// The wrapper looks for "go" 600 times, 0.05 seconds apart, so this has to come within about half
// a minute of its start. Returning does not mean that the viewer has drawn anything; callers wait
// for its first screen.
bool KittyTerminal::RunViewer() {
    dir_.Write("go", "");
    return true;
}

bool KittyTerminal::RunViewerOnPipe(const std::string& feedCommand, const std::string& exports) {
    // Both files must exist before RunViewer writes "go", because the wrapper tests for them as
    // soon as it sees that file.
    if (!exports.empty()) dir_.Write("viewer.env", exports + "\n");
    dir_.Write("feed.sh", feedCommand + "\n");
    return RunViewer();
}

bool KittyTerminal::ReadScreen(std::vector<std::string>& rows) {
    std::string text;
    // After a failed read, rows and lastRows_ keep their old contents, so LastScreen still shows
    // the last screen that was read.
    if (!KittyRemote("get-text", R"({"extent":"screen","ansi":false})", {"--extent", "screen"}, text)) return false;
    rows = SplitRows(text);
    lastRows_ = rows;
    return true;
}

// Retries failed calls up to the deadline, unlike ReadScreen, whose retries are left to WaitFor.
bool KittyTerminal::ReadScreenAnsi(std::string& text) {
    const long long deadline = NowMs() + kScreenWaitMs;
    for (;;) {
        if (KittyRemote("get-text", R"({"extent":"screen","ansi":true})", {"--extent", "screen", "--ansi"}, text))
            return true;
        if (NowMs() >= deadline) return false;
        SleepMs(kPollPauseMs);
    }
}

bool KittyTerminal::WaitFor(const std::function<bool(const std::vector<std::string>&)>& ok, int timeoutMs) {
    const long long deadline = NowMs() + timeoutMs;
    std::vector<std::string> rows;
    for (;;) {
        // The screen is tested before the deadline, so even a timeout of 0 gets one try. A slow
        // remote call can make the whole wait longer than timeoutMs.
        if (ReadScreen(rows) && ok(rows)) return true;
        if (NowMs() >= deadline) return false;
        SleepMs(kPollPauseMs);
    }
}

bool KittyTerminal::WaitRowStartsWith(int row, const std::string& prefix, int timeoutMs) {
    return WaitFor(
        [&](const std::vector<std::string>& rows) {
            // Rows come without their trailing blanks, so a prefix that ends in blanks does not
            // match a row with nothing after them.
            return row < static_cast<int>(rows.size()) && rows[row].compare(0, prefix.size(), prefix) == 0;
        },
        timeoutMs);
}

bool KittyTerminal::WaitRowHolds(int row, const std::string& text, int timeoutMs) {
    return WaitFor(
        [&](const std::vector<std::string>& rows) {
            return row < static_cast<int>(rows.size()) && rows[row].find(text) != std::string::npos;
        },
        timeoutMs);
}

std::string NumberedRows(const std::vector<std::string>& rows) {
    std::string s;
    // Numbers rows from 0, as the tests index them, and pads them to two places: " 5|text",
    // "12|text".
    for (size_t i = 0; i < rows.size(); ++i) s += (i < 10 ? " " : "") + std::to_string(i) + "|" + rows[i] + "\n";
    return s;
}

std::string KittyTerminal::LastScreen() const { return NumberedRows(lastRows_); }

bool KittyTerminal::Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{xdotoolPath_};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out;
    // The environment carries DISPLAY, which leads xdotool to the private display and not to the
    // user's own.
    return RunTool(argv, env_, kToolTimeoutMs, out);
}

bool KittyTerminal::WaitForCells(int cols, int rows, int timeoutMs) {
    const long long deadline = NowMs() + timeoutMs;
    std::string listing;
    for (;;) {
        if (KittyRemote("ls", "{}", {}, listing)) {
            // The members take the size found even when it is not the wanted one, so that
            // ResizeWindow can name it in its message.
            cols_ = static_cast<int>(JsonNumber(listing, "columns"));
            rows_ = static_cast<int>(JsonNumber(listing, "lines"));
            if (cols_ == cols && rows_ == rows) return true;
        }
        if (NowMs() >= deadline) return false;
        SleepMs(100);
    }
}

bool KittyTerminal::ResizeWindow(int cols, int rows, std::string& whyNot) {
    const std::string payload = R"({"match":null,"self":false,"incremental":false,"action":"resize","unit":"cells",)"
                                R"("width":)" + std::to_string(cols) + R"(,"height":)" + std::to_string(rows) + "}";
    std::string out;
    const bool asked = KittyRemote("resize-os-window", payload,
                                   {"--unit", "cells", "--width", std::to_string(cols), "--height", std::to_string(rows)},
                                   out);
    // A short wait, as the direct way below still follows. It is taken both when the request fails
    // and when kitty accepts it without the cells changing.
    if (asked && WaitForCells(cols, rows, 3000)) return true;
    // Without a window manager the X window can be sized directly: the cells
    // times the cell size, with no padding.
    if (Xdotool({"windowsize", windowId_, std::to_string(cols * cellWidth_),
                 std::to_string(rows * cellHeight_)}) &&
        WaitForCells(cols, rows, kScreenWaitMs)) {
        return true;
    }
    // The counts in brackets are those of the last listing that WaitForCells read.
    whyNot = "kitty's window did not take " + std::to_string(cols) + " x " + std::to_string(rows) + " cells (it has " +
             std::to_string(cols_) + " x " + std::to_string(rows_) + ")";
    return false;
}

bool KittyTerminal::Key(const std::string& keysym) { return Xdotool({"key", keysym}); }
// The key stays down after the call, as a held Ctrl does, until KeyUp is called with the same
// name.
bool KittyTerminal::KeyDown(const std::string& keysym) { return Xdotool({"keydown", keysym}); }
bool KittyTerminal::KeyUp(const std::string& keysym) { return Xdotool({"keyup", keysym}); }
bool KittyTerminal::KeysAtOnce(const std::vector<std::string>& keysyms) {
    // One run with no delay sends the keys right behind each other; separate calls would put the
    // start of a process between them.
    std::vector<std::string> args{"key", "--delay", "0"};
    args.insert(args.end(), keysyms.begin(), keysyms.end());
    return Xdotool(args);
}

bool KittyTerminal::ReadPidFile(const char* name, pid_t& pid) const {
    std::string text = Trimmed(dir_.Read(name));
    // The shell creates the file before it writes the number, so an empty file means "not yet" and
    // the caller may try again.
    if (text.empty()) return false;
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number above 1: kill takes 0 for the caller's own process group and
    // -1 for every process it may signal, and 1 is the init process.
    if (end == nullptr || *end != 0 || n <= 1) return false;
    pid = static_cast<pid_t>(n);
    return true;
}

bool KittyTerminal::SignalViewer(int signal) {
    pid_t pid = -1;
    const long long deadline = NowMs() + kToolTimeoutMs;
    // The pid file appears some time after "go", so it is waited for. The pid is the viewer's own:
    // the shell that writes it replaces itself by exec, which keeps the number.
    while (!ReadPidFile("viewer.pid", pid)) {
        if (NowMs() >= deadline) return false;
        SleepMs(kPollPauseMs);
    }
    return kill(pid, signal) == 0;
}

bool KittyTerminal::WaitViewerEnded(WrapperReport& report, int timeoutMs) {
    const long long deadline = NowMs() + timeoutMs;
    // The wrapper creates "ended" last, after the status, the modes and the leaked bytes, so once
    // it exists the files read below are complete.
    while (!dir_.Exists("ended")) {
        if (NowMs() >= deadline) return false;
        SleepMs(kPollPauseMs);
    }
    std::string status = Trimmed(dir_.Read("status.txt"));
    // A shell reports an end by signal as 128 plus its number, so SIGTERM gives 143; -1 stands for
    // no status at all.
    report.viewerStatus = status.empty() ? -1 : std::atoi(status.c_str());
    report.modesBefore = Trimmed(dir_.Read("modes.before"));
    report.modesAfter = Trimmed(dir_.Read("modes.after"));
    report.leakedHex = Trimmed(dir_.Read("leaked.hex"));
    return true;
}

void KittyTerminal::Stop() {
    // The viewer and the wrapper first, while kitty still holds their
    // terminal; a viewer that has ended is not looked for again.
    pid_t pid = -1;
    // Once the viewer has ended, the system may give its pid to another process, so it is
    // signalled only while "ended" is absent.
    if (!dir_.Exists("ended") && ReadPidFile("viewer.pid", pid)) KillForeignGroup(pid);
    if (ReadPidFile("wrapper.pid", pid)) KillForeignGroup(pid);
    // With the pid files gone and the pids below set to -1, a second Stop, such as the
    // destructor's, finds nothing to signal.
    std::remove((dir_.path() + "/wrapper.pid").c_str());
    std::remove((dir_.path() + "/viewer.pid").c_str());
    if (kitty_ > 0) KillChildGroup(kitty_, 2000);
    kitty_ = -1;
    // Xvfb goes last, since kitty is still its client until the step above.
    if (xvfb_ > 0) KillChildGroup(xvfb_, 2000);
    xvfb_ = -1;
}

}  // namespace morlanta::test
