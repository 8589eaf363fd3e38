#include "platform/terminal/terminal_console.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp866.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/key_queue.h"
#include "platform/terminal/linux_shift_state.h"
#include "platform/terminal/modifier_chain.h"
#include "platform/terminal/mouse_queue.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_size.h"
#include "platform/terminal/idle_wait.h"
#include "platform/terminal/x11_modifiers.h"

namespace morlanta {

namespace {

// Asks the terminal whether it speaks the keyboard protocol, then for the
// device attributes, which every terminal answers: a protocol reply before
// that answer means the protocol is there.
constexpr const char* kKeyboardQuery = "\x1b[?u\x1b[c";
constexpr int kDrainMs = 200;
constexpr int kIdleMs = 55;  // one tick: the step of a wait that must wake to ask or repeat

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The watched descriptors that a poll found readable, at their end or failed.
FdReadiness ReadinessOf(const pollfd* p, int n) {
    FdReadiness ready;
    for (int i = 0; i < n; ++i)
        if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) ready.bits |= 1u << i;
    return ready;
}

// Before the screen is up (or after it is given back) only the watched
// descriptors can end a wait.
void PollWatched(const WatchedFds& watched, int timeoutMs, FdReadiness* ready) {
    pollfd p[WatchedFds::kMaxFds];
    for (int i = 0; i < watched.count; ++i) p[i] = pollfd{watched.fds[i], POLLIN, 0};
    if (poll(p, static_cast<nfds_t>(watched.count), timeoutMs) > 0 && ready != nullptr)
        *ready = ReadinessOf(p, watched.count);
}

uint8_t Bcd(int v) { return static_cast<uint8_t>((v / 10) << 4 | (v % 10)); }

bool WriteAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, data, n);
        if (w > 0) {
            data += w;
            n -= static_cast<size_t>(w);
        } else if (w < 0 && errno == EINTR) {
            continue;
        } else if (w < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            return false;
        }
    }
    return true;
}

bool EnvIs(const char* name, const char* prefix) {
    const char* v = std::getenv(name);
    return v != nullptr && std::strncmp(v, prefix, std::strlen(prefix)) == 0;
}

// The two modifier sources that must be asked: the Linux console's ioctl on
// the terminal, and the X display, opened the first time it is needed.
class TerminalModifierSources : public LiveModifierSources {
public:
    explicit TerminalModifierSources(const int& fd) : fd_(fd) {}
    bool LinuxShiftState(uint8_t& state) override { return ReadLinuxShiftState(fd_, state); }
    bool X11Flags(uint16_t& flags) override {
        if (!x11Tried_) {
            x11Tried_ = true;
            x11_.Open();
        }
        return x11_.Available() && x11_.Query(flags);
    }
    // The X display answers, or has not been asked yet.
    bool X11Possible() const { return !x11Tried_ || x11_.Available(); }
    // The X connection when it tells of every key pressed and released; -1 otherwise.
    int X11EventFd() const { return x11Tried_ ? x11_.EventFd() : -1; }
    void DrainX11Events(bool read) {
        if (x11Tried_) x11_.DrainEvents(read);
    }

private:
    const int& fd_;
    X11Modifiers x11_;
    bool x11Tried_ = false;
};

}  // namespace

namespace {

// Console output outside the screen: UTF-8, glyphs for every control byte
// but the line ends.
void WriteConsoleText(std::string_view cp866) {
    std::string utf8 = Cp866ToLineText(cp866);
    WriteAll(STDOUT_FILENO, utf8.data(), utf8.size());
}

// A failure report on standard error: as above, each CR LF a plain LF (the
// terminal adds its own CR).
void WriteErrorText(std::string_view cp866) {
    std::string utf8 = Cp866ToLineText(cp866);
    std::string text;
    text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        text.push_back(utf8[i]);
    }
    WriteAll(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

struct TerminalConsole::Impl {
    int in = STDIN_FILENO, out = STDOUT_FILENO;
    bool started = false;   // the first screen call happened
    bool active = false;    // the terminal is ours now
    bool finished = false;  // Shutdown ran
    bool hungUp = false;
    bool userScreenShown = false;
    termios saved{};
    TerminalTraits traits;  // the terminal's kind, the mouse and cursor shape wished for
    TerminalModes modes;

    TerminalSize size;
    std::vector<ScreenCell> cells = std::vector<ScreenCell>(kMaxScreenCells);
    std::vector<ScreenCell> fitted = std::vector<ScreenCell>(kMaxScreenCells);  // the part shown of a screen too large
    ScreenRenderer renderer;
    std::string frame;
    CursorState cursor;

    InputDecoder decoder;
    int64_t lastPumpMs = 0;
    KeyQueue keys;    // the keys typed, as the terminal sent them
    KeyQueue pushed;  // the keys the program pushed: its own next steps
    bool cursorReportSeen = false;

    bool kittyKnown = false;  // the terminal answered the keyboard protocol query
    ModifierChain modifiers;
    TerminalModifierSources liveModifiers{in};

    bool mousePresent = false;
    bool mouseShown = false;
    MouseQueue mouse;

    std::string pendingOutput;  // console messages written while the full screen was up
    std::string pendingErrors;  // failure reports written then
    std::function<void()> onFailure;
    int64_t startMs = NowMs();

    void Write(const char* s) { Write(s, std::strlen(s)); }
    void Write(const char* s, size_t n) {
        if (!WriteAll(out, s, n)) hungUp = true;
    }
    void Write(const std::string& s) { Write(s.data(), s.size()); }

    void EnterModes(ModeSet m) {
        std::string s;
        modes.Enter(m, s);
        Write(s);
    }
    void LeaveModes(ModeSet m) {
        std::string s;
        modes.Leave(m, s);
        Write(s);
    }

    // The window's size as read now, when the terminal tells it.
    void ReadWindow() {
        int c = 0, r = 0;
        if (ReadWindowSize(out, c, r)) size.TakeWindow(c, r);
    }

    // What a fatal signal writes: it ends a frame it may cut off, and leaves
    // the modes on now, those about to be entered, and those that may come
    // on before this text is written again.
    void ArmRestore(ModeSet coming) {
        std::string text;
        AppendEmergencyBytes(modes.OnModes() | coming | LaterModes(traits), renderer.Synchronized(), text);
        ArmEmergencyRestore(out, saved, text.data(), text.size());
    }

    bool Enter() {
        if (tcgetattr(in, &saved) != 0) return false;
        termios raw = saved;
        raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
        raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
        raw.c_cflag |= CS8;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        InstallTerminalSignals();
        ModeSet setUp = SetUpModes(traits);
        ArmRestore(setUp);
        if (tcsetattr(in, TCSAFLUSH, &raw) != 0) {
            DisarmEmergencyRestore();
            return false;
        }
        std::string enter;
        modes.Enter(setUp, enter);
        if (!traits.linuxConsole) enter += kKeyboardQuery;
        Write(enter);
        active = true;
        // The set-up above hid the cursor.
        renderer.Forget(true);
        lastPumpMs = NowMs();
        uint8_t state = 0;
        modifiers.SetLinuxConsole(ReadLinuxShiftState(in, state));
        return true;
    }

    void Leave() {
        if (!active) return;
        std::string text;
        modes.LeaveAll(text);
        if (!hungUp) {
            text += "\x1b[6n";
            Write(text);
            Drain();
        }
        tcsetattr(in, TCSAFLUSH, &saved);
        DisarmEmergencyRestore();
        active = false;
    }

    // Reads and discards what the terminal still sends until it answers the
    // cursor position request, so that nothing leaks into the shell.
    void Drain() {
        decoder.ExpectCursorReport(true);
        cursorReportSeen = false;
        int64_t end = NowMs() + kDrainMs;
        while (!cursorReportSeen && !hungUp) {
            int64_t left = end - NowMs();
            if (left <= 0) break;
            pollfd p{in, POLLIN, 0};
            int r = poll(&p, 1, static_cast<int>(left));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            uint8_t buf[1024];
            ssize_t n = read(in, buf, sizeof buf);
            if (n <= 0) break;
            decoder.Feed(buf, static_cast<size_t>(n));
            InputEvent e;
            while (decoder.Next(e))
                if (e.kind == InputEvent::CursorReport) cursorReportSeen = true;
        }
        decoder.ExpectCursorReport(false);
        InputEvent e;
        while (decoder.Next(e)) {
        }
    }

    void Fail(const char* message) {
        WriteAll(STDERR_FILENO, message, std::strlen(message));
        if (onFailure) onFailure();
        std::exit(1);
    }

    // Takes the terminal over at the first screen call; false while it is not ours.
    bool EnsureStarted() {
        if (started) return active;
        started = true;
        if (!isatty(in) || !isatty(out))
            Fail("Morlantair shows files full screen: standard input and output must be a terminal.\n");
        int windowCols = size.WindowCols(), windowRows = size.WindowRows();
        ReadWindowSize(out, windowCols, windowRows);
        const char* term = std::getenv("TERM");
        // An unset TERM is taken as xterm-compatible; a dumb one cannot
        // place the cursor at all.
        if (term != nullptr && std::strcmp(term, "dumb") == 0)
            Fail("Morlantair shows files full screen: this terminal (TERM=dumb) cannot show a full screen.\n");
        traits.linuxConsole = term != nullptr && std::strcmp(term, "linux") == 0;
        traits.xterm = EnvIs("TERM", "xterm") && !EnvIs("TERM", "xterm-kitty");
        renderer.SetColorMode(ColorModeOf(term, std::getenv("COLORTERM"), std::getenv("TERM_PROGRAM"),
                                          std::getenv("VTE_VERSION")));
        renderer.SetSynchronized(!traits.linuxConsole);
        renderer.SetScrollMethod(ScrollMethodOf(term));
        frame.reserve(kMaxScreenCells * 48);
        size.Start(windowCols, windowRows);
        if (!Enter()) Fail("Morlantair cannot set up the terminal.\n");
        return true;
    }

    // A window resized: its size is read now, the screen follows when the
    // viewer asks for it. The terminal may have moved or wrapped what it
    // showed, so the next frame is written whole.
    void TakeResizeSignal() {
        if (!TakeSignal(PendingSignal::Resize)) return;
        ReadWindow();
        renderer.Invalidate();
    }

    void Present() {
        if (!active || userScreenShown) return;
        TakeResizeSignal();
        frame.clear();
        const int cols = size.Cols(), rows = size.Rows();
        renderer.SetTerminalSize(size.WindowCols(), size.WindowRows());
        if (size.ScreenFits()) {
            renderer.Render(cells.data(), cols, rows, cursor, frame);
        } else {
            // The window shrank and the viewer has not followed yet (a
            // dialog is open, a search runs): the part of the screen that
            // fits, rather than rows that wrap and scroll the terminal.
            const int c = std::min(cols, size.WindowCols()), r = std::min(rows, size.WindowRows());
            for (int row = 0; row < r; ++row) std::copy_n(cells.data() + row * cols, c, fitted.data() + row * c);
            CursorState shown = cursor;
            shown.visible = cursor.visible && cursor.row < r && cursor.col < c;
            renderer.Render(fitted.data(), c, r, shown, frame);
        }
        if (!frame.empty()) Write(frame.data(), frame.size());
    }

    void Apply(const InputEvent& e, TerminalConsole& self) {
        switch (e.kind) {
            case InputEvent::Key:
                if (e.key == keys::CtrlZ) Suspend(self);
                else if (e.value == kWheelKey) mouse.Wheel(e.key);
                else keys.Push(e.key);
                break;
            case InputEvent::Paste:
                if (traits.pastes) keys.Push(PastedKey(static_cast<uint8_t>(e.key)));
                break;
            case InputEvent::Mouse:
                if (!mousePresent) break;
                mouse.Report(MouseState{e.buttons, e.col, e.row});
                modifiers.SetEventModifiers(e.mods);
                break;
            case InputEvent::Modifiers: break;  // the decoder keeps the state
            case InputEvent::FocusIn: modifiers.FocusIn(); break;
            case InputEvent::FocusOut:
                modifiers.FocusOut();
                mouse.Forget();
                break;
            case InputEvent::KittyFlags:
                kittyKnown = true;
                // Pushed on the viewer's screen only: that screen's stack is popped.
                if (!userScreenShown) EnterModes(TerminalMode::KeyboardFlags);
                break;
            case InputEvent::DeviceAttributes: break;
            case InputEvent::CursorReport: cursorReportSeen = true; break;
        }
    }

    uint8_t readBuffer[4096] = {};  // the last read from the terminal
    size_t readPos = 0, readLength = 0;  // its bytes not decoded yet: readPos..readLength
    uint64_t inputReads = 0;      // reads that brought input
    uint64_t inputReadsSeen = 0;  // as the last idle wait left them

    // Reads what the terminal sent, waiting at most timeoutMs, and acts on it.
    // A timeout of -1 waits until input or a signal comes, or one of the
    // watched descriptors (if any) is readable; which of them were readable
    // goes into ready.
    void Pump(int timeoutMs, TerminalConsole& self, const WatchedFds* watched = nullptr, FdReadiness* ready = nullptr) {
        if (!active) {
            if (watched != nullptr && watched->count > 0) PollWatched(*watched, timeoutMs < 0 ? kIdleMs : timeoutMs, ready);
            else if (timeoutMs != 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs < 0 ? kIdleMs : timeoutMs));
            return;
        }
        HandleSignals(self);
        timeoutMs = EarlierTimeout(timeoutMs, decoder.PendingTimeoutMs());
        // The X display's key events read with the last query of the
        // modifiers came before its answer: they tell nothing new.
        liveModifiers.DrainX11Events(false);
        // Bytes read before and not decoded yet (the keyboard buffer was
        // full) are taken first; the terminal is read again once they are.
        FeedRead(self);
        const bool unread = readPos < readLength;
        if (unread) timeoutMs = 0;
        constexpr int kOwn = 3;
        pollfd p[kOwn + WatchedFds::kMaxFds] = {
            {unread ? -1 : in, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}, {liveModifiers.X11EventFd(), POLLIN, 0}};
        const int nWatched = watched != nullptr ? watched->count : 0;
        for (int i = 0; i < nWatched; ++i) p[kOwn + i] = pollfd{watched->fds[i], POLLIN, 0};
        int r = poll(p, static_cast<nfds_t>(kOwn + nWatched), timeoutMs);
        if (r > 0 && ready != nullptr) *ready = ReadinessOf(p + kOwn, nWatched);
        bool got = unread;
        if (r > 0 && (p[1].revents & POLLIN)) DrainSignalWake();
        // A key pressed or released on the display: the caller asks it again.
        if (r > 0 && (p[2].revents & (POLLIN | POLLHUP | POLLERR))) liveModifiers.DrainX11Events(true);
        if (r > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            ssize_t n = read(in, readBuffer, sizeof readBuffer);
            if (n > 0) {
                readPos = 0;
                readLength = static_cast<size_t>(n);
                got = true;
                ++inputReads;
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                HangUp();
                return;
            }
        }
        int64_t now = NowMs();
        if (!got) decoder.Tick(static_cast<int>(std::min<int64_t>(now - lastPumpMs, 10000)));
        lastPumpMs = now;
        FeedRead(self);
        InputEvent e;
        while (decoder.Next(e)) Apply(e, self);
        HandleSignals(self);
    }

    // Hands the bytes read to the decoder, one at a time and in order, while
    // the keyboard buffer has room for every key one byte can complete: a
    // burst of keys (type-ahead, a paste) is never cut off by a full buffer.
    // What is left waits here, and what the terminal sends meanwhile waits
    // in the kernel, until the program has read the keys before it.
    void FeedRead(TerminalConsole& self) {
        InputEvent e;
        while (readPos < readLength && keys.Size() + InputDecoder::kMostKeysOfOneByte <= KeyQueue::kCapacity) {
            decoder.Feed(readBuffer + readPos, 1);
            ++readPos;
            while (decoder.Next(e)) Apply(e, self);
        }
    }

    // The console's own timeout of an idle wait: ticks only while held
    // modifiers must be asked for (the wheel steps and a pending sequence
    // are added by the wait itself).
    int IdleTimeout() const {
        DecodedModifiers decoded;
        decoded.keyboardProtocol = modes.On(TerminalMode::KeyboardFlags);
        decoded.win32Input = decoder.Win32Input();
        IdleDue due;
        due.liveModifiers =
            modifiers.NeedsTimedAsk(decoded, liveModifiers.X11Possible(), liveModifiers.X11EventFd() >= 0);
        return IdleTimeoutMs(due, kIdleMs);
    }

    // A wait for input: the one place where wheel steps become keys, one at a
    // time and only into an empty keyboard buffer. The flush after a command
    // reads the buffer without waiting, so a step that came while the command
    // ran waits here for the next idle moment instead of being discarded.
    void WaitForInput(int timeoutMs, TerminalConsole& self, const WatchedFds* watched = nullptr,
                      FdReadiness* ready = nullptr) {
        Present();
        int untilStep = NoKeys() ? mouse.MsUntilWheelStep(NowMs()) : -1;
        Pump(EarlierTimeout(timeoutMs, untilStep), self, watched, ready);
        KeyWord step = 0;
        if (NoKeys() && mouse.TakeWheelStep(NowMs(), step)) keys.Push(step);
    }

    bool NoKeys() const { return pushed.Empty() && keys.Empty(); }
    // The next key: those the program pushed come before the keys typed.
    KeyWord PopKey() {
        KeyWord key = 0;
        if (!pushed.Pop(key)) keys.Pop(key);
        return key;
    }

    void HangUp() {
        // The terminal is gone: nothing can be shown or restored on it.
        hungUp = true;
        DisarmEmergencyRestore();
        active = false;
        if (onFailure) onFailure();
        std::exit(1);
    }

    void HandleSignals(TerminalConsole& self) {
        if (TakeSignal(PendingSignal::Stop)) Suspend(self);
        if (TakeSignal(PendingSignal::Continue) && active) {
            // Stopped by someone else and continued: the shell may have
            // changed the terminal, so set it up again.
            Leave();
            Reenter();
        }
    }

    void Reenter() {
        if (!Enter()) return;
        ReadWindow();
        renderer.Forget(true);
    }

    // Ctrl-Z: the terminal back to the shell, the process stopped; on
    // continue everything is set up again and repainted.
    void Suspend(TerminalConsole&) {
        if (!active) return;
        bool wasUserScreen = userScreenShown;
        Leave();
        StopProcess();
        // Continued here.
        TakeSignal(PendingSignal::Continue);
        TakeSignal(PendingSignal::Stop);
        Reenter();
        ForgetHeldKeys();
        if (wasUserScreen) ShowUserScreen();
    }

    void ForgetHeldKeys() {
        decoder.ForgetHeldModifiers();
        modifiers.EndOfEvent();
    }

    void ShowUserScreen() {
        LeaveModes(UserScreenModes(traits));
        userScreenShown = true;
    }

    void ShowViewerScreen() {
        ModeSet back = UserScreenModes(traits);
        if (!kittyKnown) back = back.Without(TerminalMode::KeyboardFlags);
        EnterModes(back);
        userScreenShown = false;
    }
};

TerminalConsole::TerminalConsole() : impl_(std::make_unique<Impl>()) {}

TerminalConsole::~TerminalConsole() {
    if (impl_->active) Shutdown();
}

void TerminalConsole::SetFailureHandler(std::function<void()> onFailure) { impl_->onFailure = std::move(onFailure); }

ScreenInfo TerminalConsole::QueryScreen() {
    impl_->EnsureStarted();
    ScreenInfo info;
    info.cols = impl_->size.WindowCols();
    info.rows = impl_->size.WindowRows();
    info.mode = 3;
    info.page = 0;
    return info;
}

void TerminalConsole::SetTextMode() {
    impl_->EnsureStarted();
    impl_->size.SetScreen(80, 25);
    std::fill(impl_->cells.begin(), impl_->cells.end(), ScreenCell{' ', 0x07});
    impl_->renderer.Invalidate();
}

void TerminalConsole::SetTextSize(int cols, int rows) {
    impl_->EnsureStarted();
    impl_->size.SetScreen(cols, rows);
    std::fill(impl_->cells.begin(), impl_->cells.end(), ScreenCell{' ', 0x07});
    impl_->renderer.Invalidate();
}

bool TerminalConsole::TakeResize() {
    Impl& m = *impl_;
    if (!m.active) return false;
    m.TakeResizeSignal();
    return m.size.TakeResize();
}

int TerminalConsole::ScreenCols() const { return impl_->size.Cols(); }
int TerminalConsole::ScreenRows() const { return impl_->size.Rows(); }
ScreenCell* TerminalConsole::Cells() { return impl_->cells.data(); }

// The Linux console shows bold as a bright colour and underline as another
// colour, which the page's own colours would be mistaken for.
bool TerminalConsole::ShowsTextStyles() const { return !impl_->traits.linuxConsole; }

void TerminalConsole::ClearScreen(uint8_t attr) {
    impl_->EnsureStarted();
    std::fill(impl_->cells.begin(), impl_->cells.begin() + impl_->size.Cols() * impl_->size.Rows(), ScreenCell{' ', attr});
}

void TerminalConsole::SetCursorShape(uint8_t start, uint8_t end) {
    impl_->EnsureStarted();
    // The BIOS default (6-7) is the user's own shape; low scan lines are an
    // underline, anything taller a block.
    int shape = (start == 6 && end == 7) ? 0 : (end >= start && end - start <= 3) ? 3 : 1;
    Impl& m = *impl_;
    m.cursor.shape = shape;
    if (shape != 0 && !m.traits.cursorShape) {
        // From now on the end puts the terminal's own shape back.
        m.traits.cursorShape = true;
        if (m.active) {
            m.EnterModes(SetUpModes(m.traits) & TerminalMode::CursorShape);
            m.ArmRestore(ModeSet());
        }
    }
}

void TerminalConsole::MoveCursor(int row, int col) {
    impl_->EnsureStarted();
    CursorState& c = impl_->cursor;
    c.visible = row >= 0 && col >= 0 && row < impl_->size.Rows() && col < impl_->size.Cols();
    c.row = row;
    c.col = col;
}

void TerminalConsole::HideCursor() { MoveCursor(kHiddenCursorRow, kHiddenCursorCol); }

void TerminalConsole::SaveUserScreen() {
    // The alternate screen keeps the user's screen untouched behind it.
    impl_->EnsureStarted();
}

void TerminalConsole::RestoreUserScreen() {
    if (!impl_->EnsureStarted() || impl_->userScreenShown) return;
    impl_->ShowUserScreen();
}

void TerminalConsole::ReenterViewerScreen() {
    if (!impl_->EnsureStarted() || !impl_->userScreenShown) return;
    impl_->ForgetHeldKeys();
    impl_->ShowViewerScreen();
    impl_->renderer.Forget();
}

void TerminalConsole::RepaintAll() {
    // Colours, the cursor and a scroll region may be changed too: nothing
    // the terminal shows is taken as known, and the region is the whole
    // screen again.
    Impl& m = *impl_;
    if (!m.active) return;
    m.Write("\x1b[r");
    m.renderer.Forget();
}

bool TerminalConsole::KeyWaiting() {
    impl_->EnsureStarted();
    impl_->Present();
    impl_->Pump(0, *this);
    return !impl_->NoKeys();
}

KeyWord TerminalConsole::ReadKey() {
    impl_->EnsureStarted();
    Impl& m = *impl_;
    m.modifiers.EndOfEvent();
    // Waiting here with nothing in the buffer is an idle wait too.
    while (m.NoKeys()) m.WaitForInput(-1, *this);
    KeyWord key = m.PopKey();
    // The key word itself carries the modifiers a legacy terminal told of. They
    // are not reported as held: no release would ever follow, and a bar drawn
    // for them would stay.
    return key;
}

void TerminalConsole::PushKey(KeyWord key) { impl_->pushed.Push(key); }

void TerminalConsole::AcceptPaste(bool on) {
    Impl& m = *impl_;
    // The wish is kept in the traits: a terminal set up again (after a
    // suspend) brackets pastes again while the field is open.
    m.traits.pastes = on;
    if (!on) m.keys.Remove(kPastedScan);
    if (!m.active || m.traits.linuxConsole) return;
    if (on) m.EnterModes(TerminalMode::BracketedPaste);
    else m.LeaveModes(TerminalMode::BracketedPaste);
}

uint8_t TerminalConsole::ShiftFlags() { return static_cast<uint8_t>(ExtShiftFlags()); }

uint16_t TerminalConsole::ExtShiftFlags() {
    Impl& m = *impl_;
    if (!m.active) return m.modifiers.EventModifiers();
    m.Pump(0, *this);
    DecodedModifiers decoded;
    decoded.keyboardProtocol = m.modes.On(TerminalMode::KeyboardFlags);
    decoded.win32Input = m.decoder.Win32Input();
    decoded.held = m.decoder.HeldModifiers();
    return m.modifiers.Read(decoded, m.liveModifiers);
}

bool TerminalConsole::MouseInit(bool restorePosition) {
    Impl& m = *impl_;
    if (!m.EnsureStarted() || m.traits.linuxConsole) {
        m.mousePresent = false;
        return false;
    }
    m.mousePresent = true;
    m.traits.mouseReports = true;
    m.EnterModes(TerminalMode::MouseReports);
    const int cols = m.size.Cols(), rows = m.size.Rows();
    m.mouse.SetLimits(0, cols - 1, 0, rows - 1);
    if (!restorePosition) m.mouse.MoveTo(cols / 2, rows / 2 + rows / 4);
    m.mouseShown = true;
    return true;
}

MouseState TerminalConsole::MouseRead() {
    Impl& m = *impl_;
    if (!m.mousePresent) return MouseState{};
    m.Present();
    m.Pump(0, *this);
    m.mouse.Advance();
    return m.mouse.State();
}

void TerminalConsole::MouseShow() {
    if (impl_->mousePresent) impl_->mouseShown = true;
}

void TerminalConsole::MouseHide() {
    if (impl_->mousePresent) impl_->mouseShown = false;
}

void TerminalConsole::MouseMoveTo(int col, int row) {
    Impl& m = *impl_;
    if (!m.mousePresent) return;
    // The terminal's pointer cannot be moved: the position the program sees is.
    m.mouse.MoveTo(col, row);
}

void TerminalConsole::MouseLimits(int minCol, int maxCol, int minRow, int maxRow) {
    Impl& m = *impl_;
    if (!m.mousePresent) return;
    m.mouse.SetLimits(minCol, maxCol, minRow, maxRow);
}

bool TerminalConsole::WaitMouseRelease() {
    Impl& m = *impl_;
    if (!m.mousePresent) return true;
    int col = m.mouse.State().col, row = m.mouse.State().row;
    m.Pump(0, *this);
    m.mouse.Advance();
    while (m.mouse.State().buttons != 0 && m.active) {
        m.Present();
        if (m.mouse.Queued() == 0) m.Pump(kIdleMs, *this);
        m.mouse.Advance();
    }
    return m.mouse.State().col == col && m.mouse.State().row == row;
}

bool TerminalConsole::MouseButtonHeld() { return impl_->mousePresent && impl_->mouse.State().buttons != 0; }

void TerminalConsole::MouseDone(bool) {
    Impl& m = *impl_;
    if (!m.mousePresent) return;
    if (m.active) m.LeaveModes(TerminalMode::MouseReports);
    m.traits.mouseReports = false;
    m.mousePresent = false;
    m.mouse.ReleaseButtons();
}

uint32_t TerminalConsole::TickCount() {
    int64_t ms = NowMs() - impl_->startMs;
    return static_cast<uint32_t>(ms * 182 / 10000);
}

void TerminalConsole::WaitTicks(uint32_t n) {
    Impl& m = *impl_;
    uint32_t start = TickCount();
    while (TickCount() - start < n) {
        m.Present();
        m.Pump(kIdleMs, *this);
    }
}

bool TerminalConsole::ReadRtcTime(RtcTime& t) {
    time_t now = time(nullptr);
    tm local{};
    if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr) return false;
    t.hour = Bcd(local.tm_hour);
    t.minute = Bcd(local.tm_min);
    t.second = Bcd(local.tm_sec % 60);
    return true;
}

bool TerminalConsole::ReadRtcDate(RtcDate& d) {
    time_t now = time(nullptr);
    tm local{};
    if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr) return false;
    int year = local.tm_year + 1900;
    d.century = Bcd(year / 100 % 100);
    d.year = Bcd(year % 100);
    d.month = Bcd(local.tm_mon + 1);
    d.day = Bcd(local.tm_mday);
    return true;
}

FdReadiness TerminalConsole::IdleWait(uint32_t maxTicks, const WatchedFds& watched) {
    // Keys already waiting (read ahead or pushed) end the idle wait at once.
    // Modifiers that only an event told of held for that event alone.
    impl_->modifiers.EndOfEvent();
    // Input read since the last idle wait (while a command ran) may have
    // changed the held modifiers: the caller looks at them before the wait
    // sleeps.
    Impl& m = *impl_;
    const bool fresh = m.inputReads != m.inputReadsSeen;
    // A resize whose signal came during an earlier poll (which used up its
    // wake-up) ends the wait at once, one time, so that the caller follows it
    // now rather than at the next key.
    if (m.active) m.TakeResizeSignal();
    const bool resizedSince = m.size.ChangedSinceLastWait();
    const bool idle = m.NoKeys() && !fresh && !resizedSince;
    FdReadiness ready;
    m.WaitForInput(idle ? EarlierTimeout(TicksToTimeoutMs(maxTicks), m.IdleTimeout()) : 0, *this, &watched, &ready);
    m.inputReadsSeen = m.inputReads;
    return ready;
}

void TerminalConsole::Tone(uint16_t divisor, uint32_t ticks) {
    Impl& m = *impl_;
    // Before the screen is taken over (the /t signal) the bell goes to the
    // terminal the shell shows: standard error, else standard output.
    const int fd = m.active ? m.out : isatty(STDERR_FILENO) ? STDERR_FILENO : isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1;
    if (fd >= 0 && !m.hungUp) {
        const char* term = std::getenv("TERM");
        const bool linuxConsole = m.active ? m.traits.linuxConsole : term != nullptr && std::strcmp(term, "linux") == 0;
        std::string seq;
        if (linuxConsole && divisor != 0) {
            // The Linux console can set the bell's pitch (Hz) and length (ms).
            char pitch[48];
            int hz = static_cast<int>(1193182 / divisor);
            int ms = static_cast<int>(ticks * 10000 / 182);
            std::snprintf(pitch, sizeof pitch, "\x1b[10;%d]\x1b[11;%d]", hz, ms);
            seq = pitch;
        }
        seq += "\a";
        if (m.active) m.Write(seq);
        else WriteAll(fd, seq.data(), seq.size());
    }
    WaitTicks(ticks);
}

void TerminalConsole::ConsoleWrite(const char* text, size_t length) {
    Impl& m = *impl_;
    if (m.active) {
        // Shown once the terminal is restored, so that it stays in the shell.
        m.pendingOutput.append(text, length);
        return;
    }
    WriteConsoleText(std::string_view(text, length));
}

void TerminalConsole::ErrorWrite(const char* text, size_t length) {
    Impl& m = *impl_;
    if (m.active) {
        m.pendingErrors.append(text, length);
        return;
    }
    WriteErrorText(std::string_view(text, length));
}

void TerminalConsole::Shutdown() {
    Impl& m = *impl_;
    m.Leave();
    m.finished = true;
    if (!m.pendingOutput.empty()) {
        WriteConsoleText(m.pendingOutput);
        m.pendingOutput.clear();
    }
    if (!m.pendingErrors.empty()) {
        WriteErrorText(m.pendingErrors);
        m.pendingErrors.clear();
    }
}

void TerminalConsole::GiveUpTerminal() {
    Impl& m = *impl_;
    if (!m.active) return;
    m.Leave();
}

void TerminalConsole::TakeBackTerminal() {
    Impl& m = *impl_;
    if (!m.started || m.active || m.finished) return;
    m.Reenter();
    m.userScreenShown = false;
}

}  // namespace morlanta
