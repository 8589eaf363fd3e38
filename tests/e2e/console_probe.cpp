// A small program that drives the terminal console directly, for end-to-end
// tests of the console in a pseudo-terminal: every CP 866 byte on the first
// rows, the last key word, the shift flags and the mouse on rows of their own,
// how many keys the loop read and the resizes it followed.
//   console_probe screen   the full screen until Esc
//   console_probe screen FIFO   also watches the FIFO in the idle wait: what
//                          it brings on a row, and the idle waits that ended
//   console_probe fail     a message without taking the terminal over, exit 3
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/terminal/terminal_console.h"

using namespace morlanta;

namespace {

void Put(TerminalConsole& c, int row, const char* text, uint8_t attr) {
    ScreenCell* cells = c.Cells() + row * c.ScreenCols();
    for (int i = 0; i < c.ScreenCols(); ++i) cells[i] = ScreenCell{' ', attr};
    for (int i = 0; text[i] != '\0' && i < c.ScreenCols(); ++i)
        cells[i] = ScreenCell{static_cast<uint8_t>(text[i]), attr};
}

void Exit(TerminalConsole& c, int code) {
    c.Shutdown();
    std::exit(code);
}

}  // namespace

int main(int argc, char** argv) {
    static TerminalConsole console;
    console.SetFailureHandler([] { Exit(console, 1); });
    const char* mode = argc > 1 ? argv[1] : "screen";
    if (std::strcmp(mode, "fail") == 0) {
        const char msg[] = "Cannot open \x8f\xe0\xa8\xa2\xa5\xe2.txt\r\n";  // "Привет" in CP 866
        console.ConsoleWrite(msg, sizeof msg - 1);
        Exit(console, 3);
    }
    ScreenInfo info = console.QueryScreen();
    // The console's screen is the window, at most the largest screen.
    if (info.cols > kMaxScreenCols || info.rows > kMaxScreenRows) console.SetTextSize(kMaxScreenCols, kMaxScreenRows);
    console.ClearScreen(0x07);
    ScreenCell* cells = console.Cells();
    int cols = console.ScreenCols();
    for (int b = 0; b < 256; ++b) cells[(b / 64) * cols + b % 64] = ScreenCell{static_cast<uint8_t>(b), 0x1E};
    Put(console, 5, "PROBE READY", 0x4F);
    console.HideCursor();
    bool mouse = console.MouseInit(false);
    char line[96];
    std::snprintf(line, sizeof line, "MOUSE DRIVER %d", mouse ? 1 : 0);
    Put(console, 13, line, 0x07);
    uint16_t lastShift = 0xFFFF;
    // Nothing held before the first read, so that a press the first read
    // already sees counts; no cell either, so that the first state is shown.
    MouseState lastMouse{0, -1, -1};
    int presses = 0;
    int keysRead = 0;
    int resizes = 0;
    // Opened for writing too, so that it never reads as at its end.
    const int watchedFd = argc > 2 ? open(argv[2], O_RDWR | O_NONBLOCK | O_CLOEXEC) : -1;
    WatchedFds watched;
    watched.Add(watchedFd);
    int wakes = 0;
    for (;;) {
        uint16_t shift = console.ExtShiftFlags();
        if (shift != lastShift) {
            std::snprintf(line, sizeof line, "SHIFT %04X", shift);
            Put(console, 11, line, 0x07);
            lastShift = shift;
        }
        MouseState m = console.MouseRead();
        if ((m.buttons & kMouseLeft) && !(lastMouse.buttons & kMouseLeft)) {
            std::snprintf(line, sizeof line, "PRESSES %d", ++presses);
            Put(console, 14, line, 0x07);
        }
        if (m.col != lastMouse.col || m.row != lastMouse.row || m.buttons != lastMouse.buttons) {
            std::snprintf(line, sizeof line, "MOUSE %d %d %d", m.col, m.row, m.buttons);
            Put(console, 12, line, 0x07);
            lastMouse = m;
        }
        if (!console.KeyWaiting()) {
            // A held button wakes the wait on every tick, as in the viewer.
            const FdReadiness ready = console.IdleWait(console.MouseButtonHeld() ? 1 : kWaitUntilInput, watched);
            std::snprintf(line, sizeof line, "WAKES %d", ++wakes);
            Put(console, 18, line, 0x07);
            if (ready.ReadyFd(watched, watchedFd)) {
                char got[64] = {};
                const ssize_t n = read(watchedFd, got, sizeof got - 1);
                std::snprintf(line, sizeof line, "WATCHED %s", n > 0 ? got : "nothing");
                Put(console, 17, line, 0x07);
            }
            // Followed after the wait, as the viewer's loops do.
            if (console.TakeResize()) {
                const ScreenInfo now = console.QueryScreen();
                std::snprintf(line, sizeof line, "RESIZES %d %d x %d", ++resizes, now.cols, now.rows);
                Put(console, 16, line, 0x07);
            }
            continue;
        }
        KeyWord k = console.ReadKey();
        std::snprintf(line, sizeof line, "KEY %04X", k);
        Put(console, 10, line, 0x07);
        std::snprintf(line, sizeof line, "KEYS READ %d", ++keysRead);
        Put(console, 15, line, 0x07);
        if (k == 0x011B) {
            const char bye[] = "probe ended\r\n";
            console.ConsoleWrite(bye, sizeof bye - 1);
            Exit(console, 0);
        }
        if (k == 0x3062) console.Tone(1193, 1);  // b: a 1000 Hz beep for one tick
        if (k == 0x1F73) {
            // s: a slow command, then the flush that follows every command.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            while (console.KeyWaiting()) console.ReadKey();
        }
        if (k == 0x1177) std::this_thread::sleep_for(std::chrono::milliseconds(300));  // w: a slow command
        if (k == 0x1675) {  // u: the user screen until a key
            console.RestoreUserScreen();
            console.ReadKey();
            console.ReenterViewerScreen();
        }
    }
}
