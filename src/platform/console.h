// The PC console the viewer believes it runs on: text screen memory of CP 866
// cells, cursor, BIOS keyboard with shift flags, mouse driver, tick clock,
// real-time clock and speaker. The logic writes cells into screen memory and
// the console shows them to the user whenever the program waits or polls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/keys.h"

namespace morlanta {

// One cell of the colour text screen: a CP 866 character and a VGA attribute
// (low nibble foreground, high nibble background, bright backgrounds on).
// The style bits are the terminal's bold and underline, for text that asks
// for them (man and git output); 0 for every other cell.
// A character of a UTF-8 text beyond CP 866 is its `glyph` (a code point or
// a grapheme cluster, and the half of a wide character; platform/cell_glyph):
// 0, as every cell written as {ch, attr} has it, shows `ch`.
enum CellStyleBits : uint8_t { kStyleBold = 1, kStyleUnderline = 2 };
struct ScreenCell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    uint8_t style = 0;  // CellStyleBits
    uint32_t glyph = 0;
};

// The screens the viewer draws: from 40 x 10 up to 300 x 100. A larger window
// gets the largest screen in its top left corner; a smaller one shows a
// notice until it grows.
constexpr int kLeastScreenCols = 40;
constexpr int kLeastScreenRows = 10;
constexpr int kMaxScreenCols = 300;
constexpr int kMaxScreenRows = 100;
constexpr int kMaxScreenCells = kMaxScreenCols * kMaxScreenRows;  // 30,000
// Where HideCursor puts the cursor: off every screen the viewer draws.
constexpr int kHiddenCursorRow = kMaxScreenRows + 1;
constexpr int kHiddenCursorCol = kMaxScreenCols + 1;

// Bits of ExtShiftFlags (ShiftFlags gives the low byte).
enum ShiftBits : uint16_t {
    kRightShiftBit = 1u << 0,
    kLeftShiftBit = 1u << 1,
    kCtrlBit = 1u << 2,
    kAltBit = 1u << 3,
    kLeftCtrlBit = 1u << 8,
    kLeftAltBit = 1u << 9,
    kRightCtrlBit = 1u << 10,
    kRightAltBit = 1u << 11,
};

// Mouse buttons as the driver reports them.
enum MouseButtons : uint8_t {
    kMouseLeft = 1u << 0,
    kMouseRight = 1u << 1,
    kMouseMiddle = 1u << 2,
};

struct MouseState {
    uint8_t buttons = 0;
    int col = 0;
    int row = 0;
};

// What the video BIOS tells about the screen at start.
struct ScreenInfo {
    int cols = 80;
    int rows = 25;
    uint8_t mode = 3;
    uint8_t page = 0;
    uint8_t cursorStart = 6;
    uint8_t cursorEnd = 7;
    int cursorRow = 0;
    int cursorCol = 0;
};

struct RtcTime {
    uint8_t hour = 0, minute = 0, second = 0;  // BCD pairs, as the clock gives them
};
struct RtcDate {
    uint8_t century = 0, year = 0, month = 0, day = 0;  // BCD pairs
};

// The maximum wait of Console::IdleWait that sets no limit.
constexpr uint32_t kWaitUntilInput = UINT32_MAX;

// Descriptors besides the terminal that an idle wait also wakes for: an
// inotify descriptor, the read end of a pipe. A fixed, small set, so that a
// wait is given them without allocating. The wait never reads them: the
// caller reads what made one readable.
struct WatchedFds {
    static constexpr int kMaxFds = 4;
    int fds[kMaxFds] = {-1, -1, -1, -1};
    int count = 0;

    // Adds fd at the index count had; false (nothing added) when fd is
    // negative or every place is taken.
    bool Add(int fd) {
        if (fd < 0 || count >= kMaxFds) return false;
        fds[count++] = fd;
        return true;
    }
    // The index of fd among the watched ones; -1 when it is not watched.
    int IndexOf(int fd) const {
        for (int i = 0; i < count; ++i)
            if (fds[i] == fd) return i;
        return -1;
    }
};

// Which watched descriptors were readable as an idle wait ended: bit i for
// WatchedFds::fds[i]. Readable also means that a read will tell of an end or
// a failure (a pipe whose writer closed stays readable for ever): the caller
// stops watching a descriptor once a read has told it so.
struct FdReadiness {
    uint32_t bits = 0;
    bool Any() const { return bits != 0; }
    bool Ready(int index) const { return index >= 0 && index < 32 && ((bits >> index) & 1u) != 0; }
    // True when fd is one of watched and was readable.
    bool ReadyFd(const WatchedFds& watched, int fd) const { return Ready(watched.IndexOf(fd)); }
};

class Console {
public:
    virtual ~Console() = default;

    // Screen mode and memory.
    virtual ScreenInfo QueryScreen() = 0;
    virtual void SetTextMode() = 0;  // mode 3, 80 x 25
    // A text screen of cols x rows (at most the largest screen), cleared, in
    // the top left corner of the window.
    virtual void SetTextSize(int cols, int rows) = 0;
    // True (once) when the window's size changed since the last call;
    // QueryScreen tells the new size. The screen keeps its size until
    // SetTextSize is called.
    virtual bool TakeResize() = 0;
    virtual void ShowPage(uint8_t page) = 0;
    virtual void EnableBrightBackground() = 0;
    virtual int ScreenCols() const = 0;
    virtual int ScreenRows() const = 0;
    // Screen memory: cell (row, col) at index row * ScreenCols() + col.
    virtual ScreenCell* Cells() = 0;
    // The terminal shows the style bits of a cell as its own bold and
    // underline; where it does not, the page gives such text the palette's
    // highlight colours instead.
    virtual bool ShowsTextStyles() const { return true; }
    virtual void ClearScreen(uint8_t attr) = 0;

    // Cursor.
    virtual void SetCursorShape(uint8_t start, uint8_t end) = 0;
    virtual void MoveCursor(int row, int col) = 0;
    virtual void HideCursor() = 0;

    // The user screen: what the terminal showed before the viewer started.
    virtual void SaveUserScreen() = 0;
    virtual void RestoreUserScreen() = 0;  // show it (the viewer's screen is hidden)
    virtual void ReenterViewerScreen() = 0;  // back from the user screen; repaints all
    // The terminal may show what another program wrote over the screen: the
    // next present paints every cell from screen memory.
    virtual void RepaintAll() = 0;

    // Keyboard.
    // Every key typed is kept and read in the order it came.
    virtual bool KeyWaiting() = 0;
    virtual KeyWord ReadKey() = 0;  // waits for a key
    // A key the program gives itself (its own next step: a dialog to open
    // again, a click turned into a key): the keys pushed are read before the
    // keys typed ahead, first pushed first.
    virtual void PushKey(KeyWord key) = 0;
    // While on (an input field is open), text the terminal pastes arrives
    // as keys of kPastedScan, one a character; while off it is dropped, and
    // the pasted keys not read yet go too.
    virtual void AcceptPaste(bool on) = 0;
    virtual uint8_t ShiftFlags() = 0;
    virtual uint16_t ExtShiftFlags() = 0;

    // Mouse driver.
    virtual bool MouseInit(bool restorePosition) = 0;  // false: no driver
    virtual MouseState MouseRead() = 0;
    virtual void MouseShow() = 0;
    virtual void MouseHide() = 0;
    virtual void MouseMoveTo(int col, int row) = 0;
    virtual void MouseLimits(int minCol, int maxCol, int minRow, int maxRow) = 0;
    // Returns when no button is down; true when the pointer is on the cell it
    // was on at the call.
    virtual bool WaitMouseRelease() = 0;
    // True while a button is down as the last read of the mouse left it;
    // reads nothing.
    virtual bool MouseButtonHeld() = 0;
    virtual void MouseDone(bool restorePosition) = 0;

    // Clocks.
    virtual uint32_t TickCount() = 0;  // 18.2 Hz
    virtual void WaitTicks(uint32_t n) = 0;
    virtual bool ReadRtcTime(RtcTime& t) = 0;
    virtual bool ReadRtcDate(RtcDate& d) = 0;
    // Sleeps until input comes, the window's size changes or maxTicks ticks
    // have passed (kWaitUntilInput: no limit), and returns at once when keys
    // or input read since the last idle wait are waiting. It may return
    // sooner for the console's own work (held modifiers it must ask for, a
    // sequence to be told from a lone Esc, a wheel step) or a signal: the
    // caller looks at what it waits for and waits again.
    //
    // Watched descriptors wake it as input does (a wait with no limit sleeps
    // in the kernel until one is readable, never polling), and it tells
    // which of them were readable as it ended; with keys waiting it still
    // looks at them, without sleeping.
    virtual FdReadiness IdleWait(uint32_t maxTicks, const WatchedFds& watched) = 0;
    void IdleWait(uint32_t maxTicks) { IdleWait(maxTicks, WatchedFds{}); }

    // Speaker: pitch 1,193,182 / divisor Hz for n ticks.
    virtual void Tone(uint16_t divisor, uint32_t ticks) = 0;

    // Console output outside the full screen (CP 866 text).
    virtual void ConsoleWrite(const char* text, size_t length) = 0;
    // A failure's report outside the full screen (CP 866 text, CR LF line
    // ends): where the console keeps the two apart, it goes to the error
    // stream with the line ends of the system.
    virtual void ErrorWrite(const char* text, size_t length) { ConsoleWrite(text, length); }

    // Around an external program: the terminal is given back as the user had
    // it (the program draws there and reads the keys), then taken back and
    // repainted whole at the next present.
    virtual void GiveUpTerminal() = 0;
    virtual void TakeBackTerminal() = 0;

    // Restores the terminal for good before the process ends.
    virtual void Shutdown() = 0;
};

// Modifier tests, read afresh each time.
inline bool ShiftDown(Console& c) { return (c.ExtShiftFlags() & (kLeftShiftBit | kRightShiftBit)) != 0; }
inline bool AltDown(Console& c) { return (c.ExtShiftFlags() & kAltBit) != 0; }
inline bool CtrlDown(Console& c) { return (c.ExtShiftFlags() & kCtrlBit) != 0; }
inline bool LeftCtrlDown(Console& c) { return (c.ExtShiftFlags() & kLeftCtrlBit) != 0; }
inline bool RightCtrlDown(Console& c) { return (c.ExtShiftFlags() & kRightCtrlBit) != 0; }
inline bool RightAltDown(Console& c) { return (c.ExtShiftFlags() & kRightAltBit) != 0; }

}  // namespace morlanta
