#include "platform/terminal/terminal_console.h"

#include <unistd.h>

#include <chrono>
#include <deque>
#include <thread>
#include <vector>

namespace morlanta {

struct TerminalConsole::Impl {
    int cols = 80, rows = 25;
    std::vector<ScreenCell> cells = std::vector<ScreenCell>(kMaxScreenCells);
    std::deque<KeyWord> pushed;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

TerminalConsole::TerminalConsole() : impl_(std::make_unique<Impl>()) {}
TerminalConsole::~TerminalConsole() = default;

ScreenInfo TerminalConsole::QueryScreen() { return ScreenInfo{}; }
void TerminalConsole::SetTextMode() {}
int TerminalConsole::ScreenCols() const { return impl_->cols; }
int TerminalConsole::ScreenRows() const { return impl_->rows; }
ScreenCell* TerminalConsole::Cells() { return impl_->cells.data(); }
void TerminalConsole::ClearScreen(uint8_t) {}
void TerminalConsole::SetCursorShape(uint8_t, uint8_t) {}
void TerminalConsole::MoveCursor(int, int) {}
void TerminalConsole::HideCursor() {}
void TerminalConsole::SaveUserScreen() {}
void TerminalConsole::RestoreUserScreen() {}
void TerminalConsole::ReenterViewerScreen() {}
bool TerminalConsole::KeyWaiting() { return !impl_->pushed.empty(); }
KeyWord TerminalConsole::ReadKey() {
    if (impl_->pushed.empty()) return 0x011B;
    KeyWord k = impl_->pushed.front();
    impl_->pushed.pop_front();
    return k;
}
void TerminalConsole::PushKey(KeyWord key) { impl_->pushed.push_back(key); }
uint8_t TerminalConsole::ShiftFlags() { return 0; }
uint16_t TerminalConsole::ExtShiftFlags() { return 0; }
bool TerminalConsole::MouseInit(bool) { return false; }
MouseState TerminalConsole::MouseRead() { return MouseState{}; }
void TerminalConsole::MouseShow() {}
void TerminalConsole::MouseHide() {}
void TerminalConsole::MouseMoveTo(int, int) {}
void TerminalConsole::MouseLimits(int, int, int, int) {}
bool TerminalConsole::WaitMouseRelease() { return true; }
void TerminalConsole::MouseDone(bool) {}
uint32_t TerminalConsole::TickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - impl_->start);
    return static_cast<uint32_t>(ms.count() * 182 / 10000);
}
void TerminalConsole::WaitTicks(uint32_t n) { std::this_thread::sleep_for(std::chrono::milliseconds(n * 55)); }
bool TerminalConsole::ReadRtcTime(RtcTime&) { return false; }
bool TerminalConsole::ReadRtcDate(RtcDate&) { return false; }
void TerminalConsole::IdleWait() { std::this_thread::sleep_for(std::chrono::milliseconds(55)); }
void TerminalConsole::Tone(uint16_t, uint32_t) {}
void TerminalConsole::ConsoleWrite(const char* text, size_t length) {
    ssize_t r = write(1, text, length);
    (void)r;
}
void TerminalConsole::Shutdown() {}

}  // namespace morlanta
