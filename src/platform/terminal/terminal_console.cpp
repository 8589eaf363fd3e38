#include "platform/terminal/terminal_console.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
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
#include "platform/terminal/linux_shift_state.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/x11_modifiers.h"


namespace morlanta {

namespace {

// Keyboard protocol flags: disambiguate 1, event types 2, all keys as escape
// codes 8, associated text 16.
constexpr const char* kPushKittyFlags = "\x1b[>27u";
constexpr const char* kPopKittyFlags = "\x1b[<u";
constexpr const char* kMouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l";
constexpr int kDrainMs = 200;
constexpr int kIdleMs = 55;  // one tick: the longest the console sleeps
constexpr KeyWord kCtrlZ = 0x2C1A;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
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

}  // namespace

struct TerminalConsole::Impl {
    int in = STDIN_FILENO, out = STDOUT_FILENO;
    bool started = false;   // the first screen call happened
    bool active = false;    // the terminal is ours now
    bool finished = false;  // Shutdown ran
    bool hungUp = false;
    bool userScreenShown = false;
    bool linuxConsole = false;  // TERM=linux: no alternate screen, no mouse reports
    bool xterm = false;
    termios saved{};

    int cols = 80, rows = 25;          // the mode the viewer draws
    int termCols = 80, termRows = 25;  // the terminal's real size
    std::vector<ScreenCell> cells = std::vector<ScreenCell>(kMaxScreenCells);
    ScreenRenderer renderer;
    std::string frame;
    CursorState cursor;
    bool cursorShapeSet = false;

    InputDecoder decoder;
    int64_t lastPumpMs = 0;
    struct QueuedKey {
        KeyWord key;
        uint16_t mods;
    };
    static constexpr size_t kKeys = 128;
    QueuedKey keys[kKeys] = {};
    size_t keyHead = 0, keyCount = 0;

    // Modifier sources.
    bool kittyKnown = false;  // the terminal answered the keyboard protocol query
    bool kittyPushed = false;
    bool linuxShiftState = false;
    X11Modifiers x11;
    bool x11Tried = false;
    bool focused = true;
    uint16_t eventMods = 0;
    bool cursorReportSeen = false;

    // Mouse.
    bool mousePresent = false;
    int wheelPending = 0;
    KeyWord wheelKey = 0;
    int64_t lastWheelMs = 0;
    static constexpr int kMouseQueueSize = 16;
    MouseState mouseQueue[kMouseQueueSize];
    int mouseQueued = 0;
    bool mouseReporting = false;
    bool mouseShown = false;
    MouseState mouse;
    int minCol = 0, maxCol = kMaxScreenCols - 1, minRow = 0, maxRow = kMaxScreenRows - 1;

    std::string pendingOutput;  // console messages written while the full screen was up
    std::function<void()> onFailure;
    int64_t startMs = NowMs();

    void Write(const char* s) { Write(s, std::strlen(s)); }
    void Write(const char* s, size_t n) {
        if (!WriteAll(out, s, n)) hungUp = true;
    }

    bool QuerySize() {
        winsize ws{};
        if (ioctl(out, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
        termCols = ws.ws_col;
        termRows = ws.ws_row;
        return true;
    }

    // A wheel turn is three line keys. They are handed over one at a time, a
    // little apart, so that the flush after each command does not take the
    // other two as keys typed meanwhile.
    static constexpr int64_t kWheelPaceMs = 30;
    void QueueWheel(KeyWord k) {
        if (wheelKey != k) wheelPending = 0;
        wheelKey = k;
        if (wheelPending < 30) ++wheelPending;
    }
    void ReleaseWheel() {
        if (wheelPending == 0 || keyCount > 0) return;
        int64_t now = NowMs();
        if (now - lastWheelMs < kWheelPaceMs) return;
        lastWheelMs = now;
        --wheelPending;
        PushQueued(wheelKey, 0);
    }

    void PushQueued(KeyWord k, uint16_t mods) {
        if (keyCount == kKeys) return;
        keys[(keyHead + keyCount) % kKeys] = {k, mods};
        ++keyCount;
    }

    // The text that puts the terminal back as it was; mirrors EnterText.
    std::string RestoreText(bool popKitty) const {
        std::string s;
        if (popKitty) s += kPopKittyFlags;
        if (linuxConsole) {
            s += "\x1b>\x1b[10]\x1b[11]\x1b[0m\x1b[H\x1b[2J\x1b[?25h";
            return s;
        }
        s += "\x1b[?9001l\x1b[?1004l";
        s += kMouseOff;
        if (xterm) s += "\x1b[?1036r";
        s += "\x1b>";
        if (cursorShapeSet) s += "\x1b[0 q";
        s += "\x1b[0m\x1b[?25h\x1b[?1049l";
        return s;
    }

    std::string EnterText() const {
        if (linuxConsole) return "\x1b[?25l\x1b=";
        std::string s = "\x1b[?1049h\x1b[?25l";
        if (xterm) s += "\x1b[?1036s\x1b[?1036h";  // Alt sends ESC instead of a meta character
        s += "\x1b=";
        if (mouseReporting) s += kMouseOn;
        s += "\x1b[?1004h";
        s += "\x1b[?9001h";  // win32-input-mode: key records with exact modifiers where kitty's protocol is missing
        s += "\x1b[?u\x1b[c";  // keyboard protocol query, answered before the device attributes if known
        return s;
    }

    void ArmRestore() {
        // A fatal signal may come before the keyboard flags are pushed; popping
        // an empty stack does no harm, forgetting to pop does.
        std::string text = RestoreText(!linuxConsole);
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
        ArmRestore();
        if (tcsetattr(in, TCSAFLUSH, &raw) != 0) {
            DisarmEmergencyRestore();
            return false;
        }
        std::string enter = EnterText();
        Write(enter.data(), enter.size());
        active = true;
        kittyPushed = false;
        renderer.Forget();
        lastPumpMs = NowMs();
        uint8_t state = 0;
        linuxShiftState = ReadLinuxShiftState(in, state);
        return true;
    }

    void Leave() {
        if (!active) return;
        std::string text = RestoreText(kittyPushed);
        kittyPushed = false;
        if (!hungUp) {
            text += "\x1b[6n";
            Write(text.data(), text.size());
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
        QuerySize();
        if (termCols < 80 || termRows < 25) {
            char msg[160];
            std::snprintf(msg, sizeof msg,
                          "Morlantair needs a terminal of at least 80 columns and 25 rows; this one has %d x %d.\n",
                          termCols, termRows);
            Fail(msg);
        }
        const char* term = std::getenv("TERM");
        linuxConsole = term != nullptr && std::strcmp(term, "linux") == 0;
        xterm = EnvIs("TERM", "xterm") && !EnvIs("TERM", "xterm-kitty");
        renderer.SetColorMode(ColorModeOf(term, std::getenv("COLORTERM"), std::getenv("TERM_PROGRAM"),
                                          std::getenv("VTE_VERSION")));
        renderer.SetSynchronized(!linuxConsole);
        frame.reserve(kMaxScreenCells * 48);
        bool accepted = termCols <= kMaxScreenCols && termRows <= kMaxScreenRows;
        cols = accepted ? termCols : 80;
        rows = accepted ? termRows : 25;
        if (!Enter()) Fail("Morlantair cannot set up the terminal.\n");
        return true;
    }

    void Present() {
        if (!active || userScreenShown) return;
        if (TakeSignal(PendingSignal::Resize)) {
            QuerySize();
            renderer.Invalidate();
        }
        frame.clear();
        renderer.Render(cells.data(), cols, rows, cursor, frame);
        if (!frame.empty()) Write(frame.data(), frame.size());
    }

    // A press and its release often come in one read: the program polls the
    // buttons, so each change of the buttons is kept until a read has seen
    // it. Moves with the same buttons replace one another.
    void QueueMouse(const MouseState& m) {
        if (mouseQueued > 0 && mouseQueue[mouseQueued - 1].buttons == m.buttons) {
            mouseQueue[mouseQueued - 1] = m;
            return;
        }
        if (mouseQueued == 0 && mouse.buttons == m.buttons) {
            mouse.col = m.col;
            mouse.row = m.row;
            ClampMouse();
            return;
        }
        if (mouseQueued == kMouseQueueSize) {
            for (int i = 1; i < kMouseQueueSize; ++i) mouseQueue[i - 1] = mouseQueue[i];
            --mouseQueued;
        }
        mouseQueue[mouseQueued++] = m;
    }

    // The next state of the mouse for a read of the program.
    void TakeMouse() {
        if (mouseQueued == 0) return;
        mouse = mouseQueue[0];
        for (int i = 1; i < mouseQueued; ++i) mouseQueue[i - 1] = mouseQueue[i];
        --mouseQueued;
        ClampMouse();
    }

    void ClampMouse() {
        mouse.col = std::clamp(mouse.col, minCol, std::max(minCol, maxCol));
        mouse.row = std::clamp(mouse.row, minRow, std::max(minRow, maxRow));
    }

    void Apply(const InputEvent& e, TerminalConsole& self) {
        switch (e.kind) {
            case InputEvent::Key:
                if (e.key == kCtrlZ) Suspend(self);
                else if (e.value == kWheelKey) QueueWheel(e.key);
                else PushQueued(e.key, e.mods);
                break;
            case InputEvent::Mouse:
                if (!mousePresent) break;
                QueueMouse(MouseState{e.buttons, e.col, e.row});
                eventMods = e.mods;
                break;
            case InputEvent::Modifiers: break;  // the decoder keeps the state
            case InputEvent::FocusIn: focused = true; break;
            case InputEvent::FocusOut:
                focused = false;
                mouseQueued = 0;
                wheelPending = 0;
                mouse.buttons = 0;
                eventMods = 0;
                break;
            case InputEvent::KittyFlags:
                kittyKnown = true;
                if (!kittyPushed && !userScreenShown) {
                    Write(kPushKittyFlags);
                    kittyPushed = true;
                }
                break;
            case InputEvent::DeviceAttributes: break;
            case InputEvent::CursorReport: cursorReportSeen = true; break;
        }
    }

    // Reads what the terminal sent, waiting at most timeoutMs, and acts on it.
    void Pump(int timeoutMs, TerminalConsole& self) {
        if (!active) {
            if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
            return;
        }
        HandleSignals(self);
        int pending = decoder.PendingTimeoutMs();
        if (pending >= 0 && pending < timeoutMs) timeoutMs = pending;
        if (wheelPending > 0 && timeoutMs > kWheelPaceMs) timeoutMs = static_cast<int>(kWheelPaceMs);
        pollfd p[2] = {{in, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
        int r = poll(p, p[1].fd >= 0 ? 2 : 1, timeoutMs);
        bool got = false;
        if (r > 0 && (p[1].revents & POLLIN)) DrainSignalWake();
        if (r > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            uint8_t buf[4096];
            ssize_t n = read(in, buf, sizeof buf);
            if (n > 0) {
                decoder.Feed(buf, static_cast<size_t>(n));
                got = true;
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                HangUp();
                return;
            }
        }
        int64_t now = NowMs();
        if (!got) decoder.Tick(static_cast<int>(std::min<int64_t>(now - lastPumpMs, 10000)));
        lastPumpMs = now;
        InputEvent e;
        while (decoder.Next(e)) Apply(e, self);
        ReleaseWheel();
        HandleSignals(self);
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
        if (mouseReporting) Write(kMouseOn);
        QuerySize();
        renderer.Forget();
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
        eventMods = 0;
    }

    void ShowUserScreen() {
        if (linuxConsole) {
            Write("\x1b[0m\x1b[H\x1b[2J\x1b[?25h");
        } else {
            if (kittyPushed) Write(kPopKittyFlags);
            kittyPushed = false;
            Write("\x1b[0m\x1b[?1049l");
        }
        userScreenShown = true;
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
    info.cols = impl_->termCols;
    info.rows = impl_->termRows;
    info.mode = 3;
    info.page = 0;
    return info;
}

void TerminalConsole::SetTextMode() {
    impl_->EnsureStarted();
    impl_->cols = 80;
    impl_->rows = 25;
    std::fill(impl_->cells.begin(), impl_->cells.end(), ScreenCell{' ', 0x07});
    impl_->renderer.Invalidate();
}

int TerminalConsole::ScreenCols() const { return impl_->cols; }
int TerminalConsole::ScreenRows() const { return impl_->rows; }
ScreenCell* TerminalConsole::Cells() { return impl_->cells.data(); }

void TerminalConsole::ClearScreen(uint8_t attr) {
    impl_->EnsureStarted();
    std::fill(impl_->cells.begin(), impl_->cells.begin() + impl_->cols * impl_->rows, ScreenCell{' ', attr});
}

void TerminalConsole::SetCursorShape(uint8_t start, uint8_t end) {
    impl_->EnsureStarted();
    // The BIOS default (6-7) is the user's own shape; low scan lines are an
    // underline, anything taller a block.
    int shape = (start == 6 && end == 7) ? 0 : (end >= start && end - start <= 3) ? 3 : 1;
    impl_->cursor.shape = shape;
    if (shape != 0) impl_->cursorShapeSet = true;
}

void TerminalConsole::MoveCursor(int row, int col) {
    impl_->EnsureStarted();
    CursorState& c = impl_->cursor;
    c.visible = row >= 0 && col >= 0 && row < impl_->rows && col < impl_->cols;
    c.row = row;
    c.col = col;
}

void TerminalConsole::HideCursor() { MoveCursor(65, 133); }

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
    impl_->userScreenShown = false;
    impl_->ForgetHeldKeys();
    if (!impl_->linuxConsole) {
        impl_->Write("\x1b[?1049h\x1b[?25l");
        if (impl_->kittyKnown) {
            impl_->Write(kPushKittyFlags);
            impl_->kittyPushed = true;
        }
    }
    impl_->renderer.Forget();
}

bool TerminalConsole::KeyWaiting() {
    impl_->EnsureStarted();
    impl_->Present();
    impl_->Pump(0, *this);
    return impl_->keyCount > 0;
}

KeyWord TerminalConsole::ReadKey() {
    impl_->EnsureStarted();
    Impl& m = *impl_;
    m.eventMods = 0;
    while (m.keyCount == 0) {
        m.Present();
        m.Pump(kIdleMs, *this);
    }
    Impl::QueuedKey q = m.keys[m.keyHead];
    m.keyHead = (m.keyHead + 1) % Impl::kKeys;
    --m.keyCount;
    // The key word itself carries the modifiers a legacy terminal told of. They
    // are not reported as held: no release would ever follow, and a bar drawn
    // for them would stay.
    return q.key;
}

void TerminalConsole::PushKey(KeyWord key) { impl_->PushQueued(key, 0); }

uint8_t TerminalConsole::ShiftFlags() { return static_cast<uint8_t>(ExtShiftFlags()); }

uint16_t TerminalConsole::ExtShiftFlags() {
    Impl& m = *impl_;
    if (!m.active) return m.eventMods;
    m.Pump(0, *this);
    if (m.kittyPushed) return m.decoder.HeldModifiers();
    uint8_t state = 0;
    if (m.linuxShiftState) {
        if (ReadLinuxShiftState(m.in, state)) return FlagsOfLinuxShiftState(state);
        m.linuxShiftState = false;
    }
    if (m.decoder.Win32Input()) return m.decoder.HeldModifiers();
    if (!m.x11Tried) {
        m.x11Tried = true;
        m.x11.Open();
    }
    if (m.x11.Available()) {
        uint16_t f = 0;
        if (!m.focused) return 0;
        if (m.x11.Query(f)) return f;
    }
    return m.focused ? m.eventMods : 0;
}

bool TerminalConsole::MouseInit(bool restorePosition) {
    Impl& m = *impl_;
    if (!m.EnsureStarted() || m.linuxConsole) {
        m.mousePresent = false;
        return false;
    }
    m.mousePresent = true;
    if (!m.mouseReporting) {
        m.Write(kMouseOn);
        m.mouseReporting = true;
    }
    m.minCol = 0;
    m.maxCol = m.cols - 1;
    m.minRow = 0;
    m.maxRow = m.rows - 1;
    if (!restorePosition) {
        m.mouse.col = m.cols / 2;
        m.mouse.row = m.rows / 2 + m.rows / 4;
    }
    m.ClampMouse();
    m.mouseShown = true;
    return true;
}

MouseState TerminalConsole::MouseRead() {
    Impl& m = *impl_;
    if (!m.mousePresent) return MouseState{};
    m.Present();
    m.Pump(0, *this);
    m.TakeMouse();
    return m.mouse;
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
    m.mouse.col = col;
    m.mouse.row = row;
    m.ClampMouse();
}

void TerminalConsole::MouseLimits(int minCol, int maxCol, int minRow, int maxRow) {
    Impl& m = *impl_;
    if (!m.mousePresent) return;
    m.minCol = minCol;
    m.maxCol = maxCol;
    m.minRow = minRow;
    m.maxRow = maxRow;
    m.ClampMouse();
}

bool TerminalConsole::WaitMouseRelease() {
    Impl& m = *impl_;
    if (!m.mousePresent) return true;
    int col = m.mouse.col, row = m.mouse.row;
    m.Pump(0, *this);
    m.TakeMouse();
    while (m.mouse.buttons != 0 && m.active) {
        m.Present();
        if (m.mouseQueued == 0) m.Pump(kIdleMs, *this);
        m.TakeMouse();
    }
    return m.mouse.col == col && m.mouse.row == row;
}

void TerminalConsole::MouseDone(bool) {
    Impl& m = *impl_;
    if (!m.mousePresent) return;
    if (m.mouseReporting && m.active) m.Write(kMouseOff);
    m.mouseReporting = false;
    m.mousePresent = false;
    m.mouse.buttons = 0;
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

void TerminalConsole::IdleWait() {
    // Keys already waiting (read ahead or pushed) end the idle wait at once.
    // Modifiers that only an event told of held for that event alone.
    impl_->eventMods = 0;
    impl_->Present();
    impl_->Pump(impl_->keyCount > 0 ? 0 : kIdleMs, *this);
}

void TerminalConsole::Tone(uint16_t divisor, uint32_t ticks) {
    Impl& m = *impl_;
    if (m.active) {
        if (m.linuxConsole && divisor != 0) {
            // The Linux console can set the bell's pitch (Hz) and length (ms).
            char seq[48];
            int hz = static_cast<int>(1193182 / divisor);
            int ms = static_cast<int>(ticks * 10000 / 182);
            std::snprintf(seq, sizeof seq, "\x1b[10;%d]\x1b[11;%d]", hz, ms);
            m.Write(seq);
        }
        m.Write("\a");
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
    std::string utf8 = Cp866ToUtf8(std::string_view(text, length), false);
    WriteAll(STDOUT_FILENO, utf8.data(), utf8.size());
}

void TerminalConsole::Shutdown() {
    Impl& m = *impl_;
    m.Leave();
    m.finished = true;
    if (!m.pendingOutput.empty()) {
        std::string utf8 = Cp866ToUtf8(m.pendingOutput, false);
        m.pendingOutput.clear();
        WriteAll(STDOUT_FILENO, utf8.data(), utf8.size());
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
