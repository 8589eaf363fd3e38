// A program run in a pseudo-terminal whose output drives libvterm, a real
// terminal emulator: the test reads the emulator's screen, colours and modes,
// types bytes as a terminal would send them, and sees the terminal's own
// settings (termios) after the program ended. With job control the program
// runs as a foreground job of a tiny shell, so that it can stop itself.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp866.h"

namespace morlanta::test {

struct PtyOptions {
    // Size in character cells, handed to both the kernel's window size and the emulator. The two
    // must agree, or the program would lay out its screen for another width than Row reads back.
    int cols = 80, rows = 25;
    // "NAME=value" sets, "NAME=" removes; applied after the defaults
    // (TERM=xterm-256color, COLORTERM=truecolor, no DISPLAY).
    std::vector<std::string> env;
    bool answerKittyQuery = false;  // reply CSI ? 1 u to CSI ? u, as kitty would
    // Puts a small parent process between the test and the program. WaitStopped depends on it:
    // without it PollJob asks only whether the program has ended, so a stop goes unnoticed.
    bool jobControl = false;
    // Empty keeps the test's own directory. If the change of directory fails, the child exits with
    // 126 before it runs the program.
    std::string cwd;
};


class PtyTerminal {
public:
    using Options = PtyOptions;

    PtyTerminal() = default;
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Only a direct child can be waited for: the shell under job control, otherwise the program
    // itself. A program already seen to end was reaped in PollJob, so neither the kill nor the
    // wait is repeated.
    ~PtyTerminal() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            if (shellPid_ > 0) kill(shellPid_, SIGKILL);
            int st = 0;
            waitpid(shellPid_ > 0 ? shellPid_ : pid_, &st, 0);
        }
        if (vt_ != nullptr) vterm_free(vt_);
        for (int fd : {master_, slave_, events_})
            if (fd >= 0) close(fd);
    }

    bool Start(const std::vector<std::string>& argv) { return Start(argv, Options{}); }
    bool Start(const std::vector<std::string>& argv, const Options& o) {
        options_ = o;
        // O_NOCTTY keeps the terminal from becoming the test process's own controlling terminal;
        // the child claims it in RunChild.
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return false;
        std::string slaveName = ptsname(master_);
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(o.cols);
        ws.ws_row = static_cast<unsigned short>(o.rows);
        // Set before the fork, so that the program finds the right size the first time it asks.
        ioctl(master_, TIOCSWINSZ, &ws);
        // The test keeps this end open for its whole life: CurrentTermios can then still read the
        // settings after the program has closed its side. The initial settings are taken here,
        // before any child can change them.
        slave_ = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
        if (slave_ < 0 || tcgetattr(slave_, &initialTermios_) != 0) return false;
        // Pump reads until nothing is left, and that last read must fail at once instead of
        // blocking.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

        vt_ = vterm_new(o.rows, o.cols);
        vterm_set_utf8(vt_, 1);
        // The emulator answers queries such as CSI c by itself; OnOutput passes those answers to
        // the program as if the terminal had sent them.
        vterm_output_set_callback(vt_, &PtyTerminal::OnOutput, this);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        // Static because libvterm keeps the pointer and does not copy the table. The entries left
        // null are callbacks it skips.
        static VTermScreenCallbacks callbacks = [] {
            VTermScreenCallbacks c;
            std::memset(&c, 0, sizeof c);
            c.settermprop = &PtyTerminal::OnProp;
            c.bell = &PtyTerminal::OnBell;
            return c;
        }();
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_reset(screen_, 1);

        int events[2] = {-1, -1};
        if (o.jobControl && pipe(events) != 0) return false;
        pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) RunChild(slaveName, argv, events[1]);
        if (o.jobControl) {
            // With the test's copy of the write end closed, a shell that exits before it reports a
            // job ends the read below with end of file, and Start returns false instead of
            // hanging.
            close(events[1]);
            events_ = events[0];
            shellPid_ = pid;
            pid_t job = 0;
            if (read(events_, &job, sizeof job) != sizeof job) return false;
            pid_ = job;
            // The read of the job's pid had to block; from here on PollJob must return at once
            // when there is no news.
            fcntl(events_, F_SETFL, fcntl(events_, F_GETFL) | O_NONBLOCK);
        } else {
            pid_ = pid;
        }
        return true;
    }

    pid_t Pid() const { return pid_; }

    // Resizes the terminal as a window manager would: the program gets SIGWINCH.
    void Resize(int cols, int rows) {
        options_.cols = cols;
        options_.rows = rows;
        // The emulator changes size before the kernel sends SIGWINCH, so the repaint that follows
        // meets a screen of the new size.
        vterm_set_size(vt_, rows, cols);
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ioctl(master_, TIOCSWINSZ, &ws);
    }
    // Feeds the emulator directly, as if the terminal had been scribbled on
    // behind the program's back; only a full repaint mends it.
    void ScribbleLocally(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

    // When the terminal's input queue is full the write fails, and Pump takes in output meanwhile:
    // a program blocked on writing can then go on and read its input.
    void Send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t w = write(master_, bytes.data() + done, bytes.size() - done);
            if (w > 0) done += static_cast<size_t>(w);
            else Pump(5);
        }
    }

    // Reads what the program wrote, for at most ms milliseconds.
    void Pump(int ms) {
        // The time limit covers only the wait for the first bytes; after that everything available
        // is taken without waiting.
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return;
        char buf[65536];
        for (;;) {
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) break;
            Consume(buf, static_cast<size_t>(n));
        }
    }

    // Waits until the program has sent nothing for a while (at most 3 s): a
    // command is done and the keys that came meanwhile have been discarded,
    // so that a key sent next counts.
    void Settle() {
        size_t seen = output_.size();
        // Fifteen silent rounds of 10 ms in a row end the wait; output in the fourteenth starts
        // the count again from zero.
        for (int quiet = 0, waited = 0; quiet < 150 && waited < 3000; waited += 10) {
            Pump(10);
            if (output_.size() != seen) {
                seen = output_.size();
                quiet = 0;
            } else {
                quiet += 10;
            }
        }
    }

    // The condition is tested before the clock, so one that already holds returns without reading
    // anything, and what the last Pump brought in still counts after the deadline.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Pump(10);
            PollJob();
        }
        return true;
    }

    // Waits until the program has read every byte sent to it, so that what
    // is sent next comes while it acts on those (a slow command runs).
    bool WaitInputRead(int timeoutMs = 5000) {
        return WaitUntil([&] {
            int unread = 0;
            return ioctl(slave_, FIONREAD, &unread) == 0 && unread == 0;
        }, timeoutMs);
    }

    bool WaitRow(int row, const std::string& text, int timeoutMs = 5000) {
        // Rows count from 0, so the key bar of a 25-row screen is row 24. The text may stand
        // anywhere in the row.
        return WaitUntil([&] { return Row(row).find(text) != std::string::npos; }, timeoutMs);
    }

    // Waits for the program to end; its wait status in status.
    bool WaitExit(int& status, int timeoutMs = 5000) {
        bool ok = WaitUntil([&] { return exited_; }, timeoutMs);
        // The end can be noticed while the last output is still in the terminal; this fetches it,
        // so that the screen and Output are complete. The status means something only when the
        // result is true.
        Pump(20);
        status = status_;
        return ok;
    }
    bool WaitStopped(int timeoutMs = 5000) { return WaitUntil([&] { return stopped_; }, timeoutMs); }
    bool Stopped() const { return stopped_; }
    void Continue() {
        // Cleared before the signal goes out, so that a following WaitStopped waits for a new stop
        // and does not return on the old one.
        stopped_ = false;
        kill(pid_, SIGCONT);
    }

    // A row's text: a cell's characters (a base and its marks), nothing for
    // the second cell of a wide character.
    std::string Row(int row) const {
        std::string s;
        for (int col = 0; col < options_.cols; ++col) {
            VTermScreenCell cell{};
            // A cell outside the screen (after a resize) reads as a blank.
            if (!vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell)) cell = VTermScreenCell{};
            if (cell.chars[0] == static_cast<uint32_t>(-1)) continue;
            AppendUtf8(s, cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]));
            for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
                AppendUtf8(s, static_cast<char32_t>(cell.chars[i]));
            }
        }
        return s;
    }
    // The column of the first cell at or after `from` that shows `ch`, or -1.
    int ColumnOf(int row, char32_t ch, int from = 0) const {
        for (int col = from; col < options_.cols; ++col) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
            if (cell.chars[0] == static_cast<uint32_t>(ch)) return col;
        }
        return -1;
    }
    uint32_t Fg(int row, int col) const { return Colour(row, col, true); }
    uint32_t Bg(int row, int col) const { return Colour(row, col, false); }
    // The cell shows nothing but its background (a space or nothing at all).
    bool BlankAt(int row, int col) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        return cell.chars[0] == 0 || cell.chars[0] == ' ';
    }
    bool DefaultColours(int row, int col) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        return VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
    }

    bool AltScreen() const { return altScreen_; }
    bool CursorVisible() const { return cursorVisible_; }
    int MouseMode() const { return mouseMode_; }
    const std::string& Title() const { return title_; }
    int Bells() const { return bells_; }
    // All raw bytes since Start, never cleared, so a search also finds text from long before the
    // last key.
    const std::string& Output() const { return output_; }
    const termios& InitialTermios() const { return initialTermios_; }
    termios CurrentTermios() const {
        termios t{};
        tcgetattr(slave_, &t);
        return t;
    }

    // The cell's bold and underline as the terminal shows them.
    bool Bold(int row, int col) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        return cell.attrs.bold != 0;
    }
    bool Underlined(int row, int col) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        return cell.attrs.underline != 0;
    }

    // The cell's colour as 0xRRGGBB.
    uint32_t ColourAt(int row, int col, bool fg) const { return Colour(row, col, fg); }

private:
    [[noreturn]] void RunChild(const std::string& slaveName, const std::vector<std::string>& argv, int eventsFd) {
        setsid();
        int s = open(slaveName.c_str(), O_RDWR);
        ioctl(s, TIOCSCTTY, 0);
        setenv("TERM", "xterm-256color", 1);
        setenv("COLORTERM", "truecolor", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // No home of the user running the tests: a run keeps its stored files
        // beside its own copy of the viewer, never in the real home folder.
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_STATE_HOME");
        for (const std::string& e : options_.env) {
            size_t eq = e.find('=');
            if (eq == e.size() - 1) unsetenv(e.substr(0, eq).c_str());
            else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        if (!options_.cwd.empty() && chdir(options_.cwd.c_str()) != 0) _exit(126);
        if (options_.jobControl) {
            // The shell: the program becomes the foreground job of its own group.
            signal(SIGTTOU, SIG_IGN);
            pid_t job = fork();
            if (job == 0) {
                setpgid(0, 0);
                tcsetpgrp(s, getpid());
                signal(SIGTTOU, SIG_DFL);
                Exec(s, argv);
            }
            setpgid(job, job);
            tcsetpgrp(s, job);
            if (write(eventsFd, &job, sizeof job) != sizeof job) _exit(125);
            for (;;) {
                int st = 0;
                if (waitpid(job, &st, WUNTRACED | WCONTINUED) < 0) _exit(0);
                char tag = WIFSTOPPED(st) ? 'S' : WIFCONTINUED(st) ? 'C' : 'E';
                if (write(eventsFd, &tag, 1) != 1 || write(eventsFd, &st, sizeof st) != sizeof st) _exit(125);
                if (tag == 'E') _exit(0);
            }
        }
        Exec(s, argv);
    }

    [[noreturn]] static void Exec(int s, const std::vector<std::string>& argv) {
        dup2(s, 0);
        dup2(s, 1);
        dup2(s, 2);
        if (s > 2) close(s);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // No PATH search: the first argument must be a path to the program.
        execv(args[0], args.data());
        // Leaves without running the exit handlers of the test process this child was forked from.
        _exit(127);
    }

    void PollJob() {
        if (exited_) return;
        // Without the pipe the program is a direct child and waitpid tells its end. Under job
        // control it is the shell's child, so its status can only come through the pipe.
        if (events_ < 0) {
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                exited_ = true;
                status_ = st;
            }
            return;
        }
        char tag = 0;
        while (read(events_, &tag, 1) == 1) {
            int st = 0;
            // The status is written separately from its tag and may not be there yet, so the read
            // is repeated until it is.
            while (read(events_, &st, sizeof st) != sizeof st) {
            }
            if (tag == 'S') stopped_ = true;
            if (tag == 'C') stopped_ = false;
            if (tag == 'E') {
                exited_ = true;
                status_ = st;
                int shellStatus = 0;
                // The shell exits right after it reports the end, so this wait is short and leaves
                // no zombie.
                waitpid(shellPid_, &shellStatus, 0);
            }
        }
    }

    void Consume(const char* data, size_t n) {
        // A query of four bytes can be split between two reads, so the search starts three bytes
        // back: if 100 bytes ended in ESC [ ?, it starts at 97 and finds the query once the u
        // arrives.
        size_t from = output_.size() >= 3 ? output_.size() - 3 : 0;
        output_.append(data, n);
        if (options_.answerKittyQuery) {
            // The reply must come before the one libvterm gives to CSI c.
            for (size_t at = output_.find("\x1b[?u", from); at != std::string::npos; at = output_.find("\x1b[?u", at + 1))
                if (at + 4 > kittyAnswered_) {
                    kittyAnswered_ = at + 4;
                    Reply("\x1b[?1u", 5);
                }
        }
        vterm_input_write(vt_, data, n);
    }

    void Reply(const char* s, size_t n) {
        ssize_t w = write(master_, s, n);
        (void)w;
    }

    uint32_t Colour(int row, int col, bool fg) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        // The conversion overwrites the colour it is given, so it works on a copy. Palette and
        // default colours become RGB too, packed as 0xRRGGBB.
        VTermColor c = fg ? cell.fg : cell.bg;
        vterm_screen_convert_color_to_rgb(screen_, &c);
        return static_cast<uint32_t>(c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
    }

    // libvterm takes plain C function pointers, so the callbacks are static and find their object
    // through the user pointer.
    static void OnOutput(const char* s, size_t len, void* user) { static_cast<PtyTerminal*>(user)->Reply(s, len); }
    static int OnProp(VTermProp prop, VTermValue* val, void* user) {
        auto* self = static_cast<PtyTerminal*>(user);
        switch (prop) {
            case VTERM_PROP_ALTSCREEN: self->altScreen_ = val->boolean != 0; break;
            case VTERM_PROP_CURSORVISIBLE: self->cursorVisible_ = val->boolean != 0; break;
            case VTERM_PROP_MOUSE: self->mouseMode_ = val->number; break;
            case VTERM_PROP_TITLE: self->title_ = val->string != nullptr ? val->string : ""; break;
            default: break;
        }
        return 1;
    }
    static int OnBell(void* user) {
        ++static_cast<PtyTerminal*>(user)->bells_;
        return 1;
    }

    Options options_;
    // Below zero means not open: the destructor skips such a descriptor, and PollJob takes a
    // missing event pipe to mean no job control.
    int master_ = -1, slave_ = -1, events_ = -1;
    pid_t pid_ = -1, shellPid_ = -1;
    bool exited_ = false, stopped_ = false;
    int status_ = 0;
    termios initialTermios_{};
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool altScreen_ = false, cursorVisible_ = true;
    int mouseMode_ = 0;
    std::string title_;
    int bells_ = 0;
    std::string output_;
    size_t kittyAnswered_ = 0;
};

}  // namespace morlanta::test
