// A console that a test scripts completely: key words, modifier presses and
// releases, mouse moves and buttons, waits of n ticks, and checkpoints that
// call back into the test. Time passes only when the program waits or polls
// with nothing to read, so every run is deterministic; when the script runs
// out the run ends, so a test can never hang.
//
// The idle wait keeps the terminal's contract: it sleeps until the next
// scripted input (a key, a modifier, the mouse, a resize) or for the longest
// wait asked for, and the clock moves on by the time slept. A scripted wait
// of n ticks is n ticks in which nothing comes: a program that waits with no
// limit sleeps through it and is not woken on the way, as on a terminal.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace morlanta::test {

// Thrown out of the program when the script is used up (or the run took far
// too long); the session catches it.
struct ScriptEnded {
    bool runaway = false;
};

class VirtualConsole;

struct Step {
    enum Kind { Key, Press, Release, MouseMove, MouseDown, MouseUp, Wait, Check, Resize, Readable };
    explicit Step(Kind k, uint16_t v = 0) : kind(k), value(v) {}
    Kind kind;
    uint16_t value = 0;  // key word, shift bits, buttons, ticks or a descriptor
    int col = 0, row = 0;  // also the window's new size of a resize
    std::function<void(VirtualConsole&)> check;
};

struct ToneRecord {
    uint16_t divisor;
    uint32_t ticks;
};

class VirtualConsole : public Console {
public:
    explicit VirtualConsole(int cols = 80, int rows = 25);

    // Script building.
    VirtualConsole& Key(KeyWord k);
    VirtualConsole& Keys(std::initializer_list<KeyWord> ks);
    VirtualConsole& Press(uint16_t shiftBits);
    VirtualConsole& Release(uint16_t shiftBits);
    VirtualConsole& MoveMouse(int col, int row);
    VirtualConsole& MouseDown(uint8_t buttons);
    VirtualConsole& MouseUp();
    VirtualConsole& Click(int col, int row, uint8_t buttons = kMouseLeft);
    VirtualConsole& Wait(uint32_t ticks);
    VirtualConsole& Check(std::function<void(VirtualConsole&)> f);
    // The window takes the size cols x rows at the next wait of the program,
    // timed or not (a window can be resized at any time).
    VirtualConsole& ResizeWindow(int cols, int rows);
    // The descriptor fd turns readable here, as input comes (in a wait for
    // input): the next idle wait that watches it wakes and reports it, once,
    // as though the program then read what came. A descriptor that is
    // really readable (a pipe written to, an inotify descriptor with events,
    // e.g. from a check) is reported too, for as long as it stays readable.
    VirtualConsole& Readable(int fd);
    void SetMousePresent(bool present) { mouseDriver_ = present; }
    // For tests that call routines directly: the modifiers held from now on.
    void HoldModifiers(uint16_t shiftBits) { shift_ = shiftBits; }
    // For checks that run inside the program: a key typed now, after those
    // already waiting (PushKey is the program's own key, read first).
    void TypeAhead(KeyWord k) { keys_.push_back(k); }
    void SetRtc(RtcTime t, RtcDate d) { rtcTime_ = t; rtcDate_ = d; }

    // Reading back.
    std::string Row(int row) const;            // UTF-8 text of one row
    std::string RowRaw(int row) const;         // CP 866 bytes of one row
    std::string Text(int row, int col, int n) const;  // UTF-8, n cells
    uint8_t AttrAt(int col, int row) const;
    uint8_t CharAt(int col, int row) const;
    std::string Screen() const;                // every row, joined by '\n'
    const std::string& Output() const { return output_; }  // ConsoleWrite, CP 866
    const std::vector<ToneRecord>& Tones() const { return tones_; }
    bool UserScreenShown() const { return userScreenShown_; }
    bool PasteAccepted() const { return pasteAccepted_; }
    int UserScreenViews() const { return userScreenViews_; }
    bool ShutDown() const { return shutDown_; }
    // The terminal given to an external program and not taken back yet.
    bool TerminalGivenUp() const { return terminalGivenUp_; }
    int TerminalTakenBack() const { return terminalTakenBack_; }
    uint32_t Ticks() const { return ticks_; }
    int IdleWaits() const { return idleWaits_; }
    // Idle waits that ended because their longest wait had passed, no input come.
    int TimedWakeUps() const { return timedWakeUps_; }
    // Idle waits that ended because a watched descriptor was readable.
    int FdWakeUps() const { return fdWakeUps_; }
    // True while the program sleeps in an idle wait (a check runs there).
    bool InIdleWait() const { return inIdleWait_; }
    size_t PendingSteps() const { return script_.size(); }
    int CursorRow() const { return cursorRow_; }
    int CursorCol() const { return cursorCol_; }
    bool CursorHidden() const;
    MouseState Mouse() const { return mouse_; }
    bool MouseVisible() const { return mouseShown_; }
    const std::vector<ScreenCell>& SavedUserScreen() const { return userScreen_; }
    // The window and the screen both take the size (the screen at most the largest).
    void SetScreenSize(int cols, int rows);
    int WindowCols() const { return windowCols_; }
    int WindowRows() const { return windowRows_; }
    // Cells the program's user saw before the viewer started.
    void SetUserScreenText(int row, const std::string& text);

    // Console.
    ScreenInfo QueryScreen() override;
    void SetTextMode() override;
    void SetTextSize(int cols, int rows) override;
    bool TakeResize() override;
    void ShowPage(uint8_t) override {}
    void EnableBrightBackground() override {}
    int ScreenCols() const override { return cols_; }
    int ScreenRows() const override { return rows_; }
    ScreenCell* Cells() override { return cells_.data(); }
    void ClearScreen(uint8_t attr) override;
    void SetCursorShape(uint8_t start, uint8_t end) override;
    void MoveCursor(int row, int col) override;
    void HideCursor() override { MoveCursor(kHiddenCursorRow, kHiddenCursorCol); }
    void SaveUserScreen() override;
    void RestoreUserScreen() override;
    void ReenterViewerScreen() override;
    void RepaintAll() override { ++repaints_; }
    int Repaints() const { return repaints_; }
    bool KeyWaiting() override;
    KeyWord ReadKey() override;
    void PushKey(KeyWord key) override;
    void AcceptPaste(bool on) override { pasteAccepted_ = on; }
    uint8_t ShiftFlags() override { return static_cast<uint8_t>(ExtShiftFlags()); }
    uint16_t ExtShiftFlags() override;
    bool MouseInit(bool restorePosition) override;
    MouseState MouseRead() override;
    void MouseShow() override { if (mouseDriver_) mouseShown_ = true; }
    void MouseHide() override { if (mouseDriver_) mouseShown_ = false; }
    void MouseMoveTo(int col, int row) override;
    void MouseLimits(int minCol, int maxCol, int minRow, int maxRow) override;
    bool WaitMouseRelease() override;
    bool MouseButtonHeld() override { return mouseDriver_ && mouse_.buttons != 0; }
    void MouseDone(bool restorePosition) override;
    uint32_t TickCount() override { return ticks_; }
    void WaitTicks(uint32_t n) override;
    bool ReadRtcTime(RtcTime& t) override { t = rtcTime_; return true; }
    bool ReadRtcDate(RtcDate& d) override { d = rtcDate_; return true; }
    // With keys waiting it returns at once, as the terminal's does. Otherwise
    // tick by tick until a scripted input comes (checks run on the way; keys
    // one pushes end the wait), a watched descriptor is readable or maxTicks
    // have passed; the run ends here when the script is used up.
    using Console::IdleWait;
    FdReadiness IdleWait(uint32_t maxTicks, const WatchedFds& watched) override;
    void Tone(uint16_t divisor, uint32_t ticks) override;
    void ConsoleWrite(const char* text, size_t length) override { output_.append(text, length); }
    void GiveUpTerminal() override { terminalGivenUp_ = true; }
    void TakeBackTerminal() override {
        if (terminalGivenUp_) ++terminalTakenBack_;
        terminalGivenUp_ = false;
    }
    void Shutdown() override { shutDown_ = true; }

    // Lets one tick pass and runs the next script step that is due. Only an
    // input wait ends the run when the script is used up. True when the step
    // run was input for the program (not a scripted wait or a check).
    bool Advance(bool inputWait = true);

private:
    void ApplyStep(Step& s);
    void ClampMouse();
    // The watched descriptors readable now: the scripted ones (taken) and
    // those a poll finds readable.
    FdReadiness TakeReadiness(const WatchedFds& watched);

    int cols_, rows_;                // the screen the program draws
    int windowCols_, windowRows_;    // the window it stands in
    bool resized_ = false;
    std::vector<ScreenCell> cells_;
    std::vector<ScreenCell> userScreen_;
    std::deque<Step> script_;
    std::deque<KeyWord> keys_;
    size_t pushedKeys_ = 0;  // the keys at the front of keys_ the program pushed
    uint16_t shift_ = 0;
    MouseState mouse_;
    bool mouseDriver_ = true;
    bool mouseShown_ = false;
    int limitMinCol_ = 0, limitMaxCol_ = kMaxScreenCols - 1, limitMinRow_ = 0, limitMaxRow_ = kMaxScreenRows - 1;
    uint32_t ticks_ = 0;
    uint32_t waitLeft_ = 0;
    int idlePolls_ = 0;
    int idleWaits_ = 0;
    int timedWakeUps_ = 0;
    int fdWakeUps_ = 0;
    std::vector<int> scriptedReadable_;  // turned readable, not reported yet
    bool inIdleWait_ = false;
    int cursorRow_ = 0, cursorCol_ = 0;
    uint8_t cursorStart_ = 6, cursorEnd_ = 7;
    std::string output_;
    std::vector<ToneRecord> tones_;
    bool userScreenShown_ = false;
    int userScreenViews_ = 0;
    int repaints_ = 0;
    bool pasteAccepted_ = false;
    bool shutDown_ = false;
    bool terminalGivenUp_ = false;
    int terminalTakenBack_ = 0;
    RtcTime rtcTime_{0x12, 0x34, 0x56};
    RtcDate rtcDate_{0x20, 0x26, 0x12, 0x23};
};

// Types `bytes` into the script, one key word each: the byte as its character
// and no scan code, which is how a dialog takes typed text (CP 866 past ASCII).
void TypeText(VirtualConsole& c, const std::string& bytes);
// The text without the blanks at its end (a row as it reads).
std::string WithoutTrailingBlanks(std::string text);

}  // namespace morlanta::test
