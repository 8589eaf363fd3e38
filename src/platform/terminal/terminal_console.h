// The console on a real terminal: raw mode, the alternate screen as the
// viewer's screen, CP 866 cells presented as Unicode by difference, key
// sequences decoded into BIOS key words, the mouse, ticks and the bell.
#pragma once

#include <functional>
#include <memory>

#include "platform/console.h"

namespace morlanta {

class TerminalConsole : public Console {
public:
    TerminalConsole();
    ~TerminalConsole() override;

    ScreenInfo QueryScreen() override;
    void SetTextMode() override;
    void SetTextSize(int cols, int rows) override;
    bool TakeResize() override;
    void ShowPage(uint8_t) override {}
    void EnableBrightBackground() override {}
    int ScreenCols() const override;
    int ScreenRows() const override;
    ScreenCell* Cells() override;
    bool ShowsTextStyles() const override;
    void ClearScreen(uint8_t attr) override;
    void SetCursorShape(uint8_t start, uint8_t end) override;
    void MoveCursor(int row, int col) override;
    void HideCursor() override;
    void SaveUserScreen() override;
    void RestoreUserScreen() override;
    void ReenterViewerScreen() override;
    void RepaintAll() override;
    bool KeyWaiting() override;
    KeyWord ReadKey() override;
    void PushKey(KeyWord key) override;
    void AcceptPaste(bool on) override;
    uint8_t ShiftFlags() override;
    uint16_t ExtShiftFlags() override;
    bool MouseInit(bool restorePosition) override;
    MouseState MouseRead() override;
    void MouseShow() override;
    void MouseHide() override;
    void MouseMoveTo(int col, int row) override;
    void MouseLimits(int minCol, int maxCol, int minRow, int maxRow) override;
    bool WaitMouseRelease() override;
    bool MouseButtonHeld() override;
    void MouseDone(bool restorePosition) override;
    uint32_t TickCount() override;
    void WaitTicks(uint32_t n) override;
    bool ReadRtcTime(RtcTime& t) override;
    bool ReadRtcDate(RtcDate& d) override;
    using Console::IdleWait;
    FdReadiness IdleWait(uint32_t maxTicks, const WatchedFds& watched) override;
    void Tone(uint16_t divisor, uint32_t ticks) override;
    void ConsoleWrite(const char* text, size_t length) override;
    void ErrorWrite(const char* text, size_t length) override;
    void GiveUpTerminal() override;
    void TakeBackTerminal() override;
    void Shutdown() override;

    // Called when the terminal cannot show the viewer (no terminal, or one
    // that cannot place the cursor) after the reason was printed; it ends the program.
    void SetFailureHandler(std::function<void()> onFailure);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace morlanta
