/*
 * Plays a scripted user against the program through the Console interface. The builder methods
 * queue steps, and Advance spends one tick and applies at most one step, which changes the key
 * queue, modifiers, mouse or window that the program then reads. Waiting, polling and reading keys
 * all move the clock through Advance, so results depend on ticks rather than real time, apart from
 * descriptors that are really polled. ScriptEnded is thrown out of these calls when the script is
 * used up or the tick limit is passed.
 */
#include "support/virtual_console.h"

#include <poll.h>

#include <algorithm>

#include "platform/cell_glyph.h"
#include "platform/cp866.h"

namespace morlanta::test {

namespace {
// Far more ticks than any scripted run needs: a program that polls without end
// is stopped here rather than hanging the test.
constexpr uint32_t kRunawayTicks = 2'000'000;
// Polls of KeyWaiting in a row with nothing to read count as one idle tick:
// a program that polls without ever waiting still moves its script on, while a
// long scan that polls once per block is not mistaken for an idle one.
constexpr int kPollsPerTick = 100000;
}  // namespace

// Cells are allocated once for the largest screen, so a later change of size leaves the pointer
// from Cells valid. The screen is capped at that maximum, while the window keeps the size asked
// for.
VirtualConsole::VirtualConsole(int cols, int rows)
    : cols_(std::min(cols, kMaxScreenCols)),
      rows_(std::min(rows, kMaxScreenRows)),
      windowCols_(cols),
      windowRows_(rows),
      cells_(kMaxScreenCells, ScreenCell{' ', 0x07}) {}

VirtualConsole& VirtualConsole::Key(KeyWord k) {
    script_.push_back(Step(Step::Key, k));
    return *this;
}
VirtualConsole& VirtualConsole::Keys(std::initializer_list<KeyWord> ks) {
    for (KeyWord k : ks) Key(k);
    return *this;
}
VirtualConsole& VirtualConsole::Press(uint16_t bits) {
    script_.push_back(Step(Step::Press, bits));
    return *this;
}
VirtualConsole& VirtualConsole::Release(uint16_t bits) {
    script_.push_back(Step(Step::Release, bits));
    return *this;
}
VirtualConsole& VirtualConsole::MoveMouse(int col, int row) {
    Step s(Step::MouseMove);
    s.col = col;
    s.row = row;
    script_.push_back(s);
    return *this;
}
VirtualConsole& VirtualConsole::MouseDown(uint8_t buttons) {
    script_.push_back(Step(Step::MouseDown, buttons));
    return *this;
}
VirtualConsole& VirtualConsole::MouseUp() {
    script_.push_back(Step(Step::MouseUp));
    return *this;
}
VirtualConsole& VirtualConsole::Click(int col, int row, uint8_t buttons) {
    return MoveMouse(col, row).MouseDown(buttons).MouseUp();
}
VirtualConsole& VirtualConsole::Wait(uint32_t ticks) {
    script_.push_back(Step(Step::Wait, static_cast<uint16_t>(ticks)));
    return *this;
}
VirtualConsole& VirtualConsole::ResizeWindow(int cols, int rows) {
    Step s(Step::Resize);
    s.col = cols;
    s.row = rows;
    script_.push_back(s);
    return *this;
}
VirtualConsole& VirtualConsole::Readable(int fd) {
    script_.push_back(Step(Step::Readable, static_cast<uint16_t>(fd)));
    return *this;
}
VirtualConsole& VirtualConsole::Check(std::function<void(VirtualConsole&)> f) {
    Step s(Step::Check);
    s.check = std::move(f);
    script_.push_back(std::move(s));
    return *this;
}

// The order matters: the clock and the runaway guard come first, then a running wait, then the
// script. A used-up script therefore ends the run only after the last wait has been counted down.
bool VirtualConsole::Advance(bool inputWait) {
    ++ticks_;
    idlePolls_ = 0;
    if (ticks_ > kRunawayTicks) throw ScriptEnded{true};
    // Starting a wait takes a tick of its own: after Wait(3) is applied on tick 1, ticks 2 to 4
    // count it down and the next step runs on tick 5.
    if (waitLeft_ > 0) {
        --waitLeft_;
        return false;
    }
    if (script_.empty()) {
        if (inputWait) throw ScriptEnded{false};
        return false;
    }
    // Keys are typed and checks made only while the program waits for input;
    // a timed wait lets only the modifiers and the mouse move on.
    Step::Kind next = script_.front().kind;
    // The step stays at the front and holds back those behind it, so the script keeps its order
    // even when a modifier release follows a key.
    if (!inputWait && (next == Step::Key || next == Step::Check || next == Step::Readable)) return false;
    // The step leaves the queue before it runs, because a check receives this console and may add
    // steps of its own.
    Step s = std::move(script_.front());
    script_.pop_front();
    ApplyStep(s);
    // A descriptor turned readable ends only a wait that watches it.
    return next != Step::Wait && next != Step::Check && next != Step::Readable;
}

// Joins two sources in one set of bits, where bit i stands for watched.fds[i]. The real poll has a
// timeout of 0, so it takes no time; what it finds is reported again for as long as it stays
// readable.
FdReadiness VirtualConsole::TakeReadiness(const WatchedFds& watched) {
    FdReadiness ready;
    pollfd p[WatchedFds::kMaxFds];
    for (int i = 0; i < watched.count; ++i) p[i] = pollfd{watched.fds[i], POLLIN, 0};
    if (watched.count > 0 && poll(p, static_cast<nfds_t>(watched.count), 0) > 0)
        for (int i = 0; i < watched.count; ++i)
            if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) ready.bits |= 1u << i;
    // A scripted descriptor that this wait does not watch stays queued for a later one; a watched
    // one is erased as it is reported, so it wakes the program once.
    for (auto it = scriptedReadable_.begin(); it != scriptedReadable_.end();) {
        const int index = watched.IndexOf(*it);
        if (index < 0) {
            ++it;
            continue;
        }
        ready.bits |= 1u << index;
        it = scriptedReadable_.erase(it);
    }
    return ready;
}

FdReadiness VirtualConsole::IdleWait(uint32_t maxTicks, const WatchedFds& watched) {
    ++idleWaits_;
    if (!keys_.empty()) {
        // A program that waits again and again without reading the keys
        // still moves the clock, so that the runaway guard stops it.
        if (++idlePolls_ >= kPollsPerTick) Advance(false);
        return TakeReadiness(watched);
    }
    // The destructor clears the flag on every way out, including when Advance throws ScriptEnded.
    struct Asleep {
        bool& flag;
        explicit Asleep(bool& f) : flag(f) { flag = true; }
        ~Asleep() { flag = false; }
    } asleep(inIdleWait_);
    // Looked at before the first tick, so a descriptor that is already readable ends the wait
    // without moving the clock.
    FdReadiness ready = TakeReadiness(watched);
    // A check may push keys of its own, or make a descriptor readable: they
    // end the wait as typed keys do.
    for (uint32_t slept = 0; slept < maxTicks && !ready.Any(); ++slept) {
        const bool input = Advance(true);
        ready = TakeReadiness(watched);
        // Input ends the wait early and raises neither wake-up counter. With maxTicks 5 and a key
        // due on the second tick, the wait returns after two ticks. If a descriptor is readable on
        // the same tick, the wait counts as a descriptor wake-up instead.
        if (!ready.Any() && (input || !keys_.empty())) return ready;
    }
    // Reached with a readable descriptor or with the time used up; a maxTicks of 0 with nothing
    // ready counts as a timed wake-up too.
    if (ready.Any()) ++fdWakeUps_;
    else ++timedWakeUps_;
    return ready;
}

void VirtualConsole::ApplyStep(Step& s) {
    switch (s.kind) {
        case Step::Key: keys_.push_back(s.value); break;
        case Step::Press: shift_ |= s.value; break;
        case Step::Release: shift_ &= static_cast<uint16_t>(~s.value); break;
        case Step::MouseMove:
            mouse_.col = s.col;
            mouse_.row = s.row;
            ClampMouse();
            break;
        // Replaces the whole button state, unlike Press, which adds bits to those held.
        case Step::MouseDown: mouse_.buttons = static_cast<uint8_t>(s.value); break;
        case Step::MouseUp: mouse_.buttons = 0; break;
        case Step::Wait: waitLeft_ = s.value; break;
        case Step::Check:
            if (s.check) s.check(*this);
            break;
        case Step::Readable: scriptedReadable_.push_back(s.value); break;
        case Step::Resize:
            // Only the window changes here. The screen keeps its size until the program sets a new
            // one, as it would after TakeResize and QueryScreen.
            windowCols_ = s.col;
            windowRows_ = s.row;
            resized_ = true;
            break;
    }
}

// std::clamp needs a lower bound no greater than the upper one, so crossed limits collapse onto
// the minimum.
void VirtualConsole::ClampMouse() {
    mouse_.col = std::clamp(mouse_.col, limitMinCol_, std::max(limitMinCol_, limitMaxCol_));
    mouse_.row = std::clamp(mouse_.row, limitMinRow_, std::max(limitMinRow_, limitMaxRow_));
}

std::string VirtualConsole::RowRaw(int row) const {
    std::string s;
    if (row < 0 || row >= rows_) return s;
    for (int c = 0; c < cols_; ++c) s.push_back(static_cast<char>(cells_[row * cols_ + c].ch));
    return s;
}

std::string VirtualConsole::Row(int row) const { return Text(row, 0, cols_); }

// A cell's glyph beyond CP 866 reads as its UTF-8; the second cell of a
// wide character reads as nothing.
std::string VirtualConsole::Text(int row, int col, int n) const {
    std::string out;
    if (row < 0 || row >= rows_) return out;
    // The range is cut at both edges of the row: col -2 with n 5 gives columns 0 to 2.
    for (int c = std::max(col, 0); c < cols_ && c < col + n; ++c) {
        const ScreenCell& cell = cells_[row * cols_ + c];
        if (cell.glyph == 0) {
            out += Cp866ToUtf8(std::string(1, static_cast<char>(cell.ch)), true);
        } else if (!GlyphContinues(cell.glyph)) {
            AppendGlyphUtf8(cell.glyph, out);
        }
    }
    return out;
}

uint8_t VirtualConsole::AttrAt(int col, int row) const { return cells_[row * cols_ + col].attr; }
uint8_t VirtualConsole::CharAt(int col, int row) const { return cells_[row * cols_ + col].ch; }

std::string VirtualConsole::Screen() const {
    std::string s;
    for (int r = 0; r < rows_; ++r) {
        if (r > 0) s.push_back('\n');
        s += Row(r);
    }
    return s;
}

// There is no separate flag: a cursor placed outside the current screen counts as hidden.
bool VirtualConsole::CursorHidden() const { return cursorRow_ >= rows_ || cursorCol_ >= cols_; }

void VirtualConsole::SetScreenSize(int cols, int rows) {
    windowCols_ = cols;
    windowRows_ = rows;
    cols_ = std::min(cols, kMaxScreenCols);
    rows_ = std::min(rows, kMaxScreenRows);
}

// Bytes are stored one per cell without any decoding, and text past the row's end is dropped. The
// row must lie on the screen, as it is not checked.
void VirtualConsole::SetUserScreenText(int row, const std::string& text) {
    for (int c = 0; c < cols_ && c < static_cast<int>(text.size()); ++c) {
        cells_[row * cols_ + c] = ScreenCell{static_cast<uint8_t>(text[c]), 0x07};
    }
}

// Reports the window's size, not the screen's; this is how the program learns of a resize.
ScreenInfo VirtualConsole::QueryScreen() {
    ScreenInfo info;
    info.cols = windowCols_;
    info.rows = windowRows_;
    info.cursorStart = cursorStart_;
    info.cursorEnd = cursorEnd_;
    info.cursorRow = cursorRow_;
    info.cursorCol = cursorCol_;
    return info;
}

void VirtualConsole::SetTextMode() {
    cols_ = 80;
    rows_ = 25;
    std::fill(cells_.begin(), cells_.end(), ScreenCell{' ', 0x07});
}

// The whole buffer is blanked, because a new column count changes which cell each row and column
// falls on.
void VirtualConsole::SetTextSize(int cols, int rows) {
    cols_ = std::clamp(cols, 1, kMaxScreenCols);
    rows_ = std::clamp(rows, 1, kMaxScreenRows);
    std::fill(cells_.begin(), cells_.end(), ScreenCell{' ', 0x07});
}

// Reading clears the flag, so several resizes between two calls are reported as one.
bool VirtualConsole::TakeResize() {
    bool r = resized_;
    resized_ = false;
    return r;
}

void VirtualConsole::ClearScreen(uint8_t attr) {
    std::fill(cells_.begin(), cells_.begin() + cols_ * rows_, ScreenCell{' ', attr});
}

void VirtualConsole::SetCursorShape(uint8_t start, uint8_t end) {
    cursorStart_ = start;
    cursorEnd_ = end;
}

void VirtualConsole::MoveCursor(int row, int col) {
    cursorRow_ = row;
    cursorCol_ = col;
}

void VirtualConsole::SaveUserScreen() { userScreen_.assign(cells_.begin(), cells_.end()); }

// Without a saved screen the cells stay as they are, but the view is still counted.
void VirtualConsole::RestoreUserScreen() {
    userScreenShown_ = true;
    ++userScreenViews_;
    if (!userScreen_.empty()) std::copy(userScreen_.begin(), userScreen_.end(), cells_.begin());
}

void VirtualConsole::ReenterViewerScreen() { userScreenShown_ = false; }

// The 100000th empty poll in a row spends a tick as an input wait, so it can bring a scripted key
// or end the run. Advance resets the count.
bool VirtualConsole::KeyWaiting() {
    if (!keys_.empty()) return true;
    if (++idlePolls_ >= kPollsPerTick) Advance();
    return !keys_.empty();
}

KeyWord VirtualConsole::ReadKey() {
    while (keys_.empty()) Advance();
    KeyWord k = keys_.front();
    keys_.pop_front();
    // Pushed keys sit at the front, so the key just taken was one of them whenever the count is
    // above zero.
    if (pushedKeys_ > 0) --pushedKeys_;
    return k;
}

// Goes behind keys pushed earlier but ahead of typed ones: with X typed, pushing A and then B
// makes the program read A, B, X.
void VirtualConsole::PushKey(KeyWord key) {
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(pushedKeys_), key);
    ++pushedKeys_;
}

// The script may hold just a left or right key; the general Ctrl and Alt bits are added here so
// that both views of the modifiers agree.
uint16_t VirtualConsole::ExtShiftFlags() {
    uint16_t f = shift_;
    if (f & (kLeftCtrlBit | kRightCtrlBit)) f |= kCtrlBit;
    if (f & (kLeftAltBit | kRightAltBit)) f |= kAltBit;
    return f;
}

bool VirtualConsole::MouseInit(bool) {
    if (!mouseDriver_) return false;
    mouseShown_ = true;
    return true;
}

MouseState VirtualConsole::MouseRead() {
    if (!mouseDriver_) return MouseState{};
    return mouse_;
}

void VirtualConsole::MouseMoveTo(int col, int row) {
    if (!mouseDriver_) return;
    mouse_.col = col;
    mouse_.row = row;
    ClampMouse();
}

void VirtualConsole::MouseLimits(int minCol, int maxCol, int minRow, int maxRow) {
    if (!mouseDriver_) return;
    limitMinCol_ = minCol;
    limitMaxCol_ = maxCol;
    limitMinRow_ = minRow;
    limitMaxRow_ = maxRow;
    ClampMouse();
}

// Tells whether the pointer is still where it was when the call began. These are input waits, so
// keys scripted before the release are queued meanwhile, and a script without a release ends the
// run.
bool VirtualConsole::WaitMouseRelease() {
    if (!mouseDriver_) return true;
    int col = mouse_.col, row = mouse_.row;
    while (mouse_.buttons != 0) Advance();
    return mouse_.col == col && mouse_.row == row;
}

void VirtualConsole::MouseDone(bool) { mouseShown_ = false; }

// These are timed waits: scripted keys and checks hold until the program waits for input, and a
// used-up script does not end the run.
void VirtualConsole::WaitTicks(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) Advance(false);
}

// The tone is recorded before the wait, so it is kept even if the runaway guard ends the run
// during it.
void VirtualConsole::Tone(uint16_t divisor, uint32_t ticks) {
    tones_.push_back(ToneRecord{divisor, ticks});
    WaitTicks(ticks);
}

void TypeText(VirtualConsole& c, const std::string& bytes) {
    // The unsigned type keeps bytes past ASCII from being sign-extended: 80h becomes key word
    // 0080h.
    for (unsigned char b : bytes) c.Key(static_cast<KeyWord>(b));
}

std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace morlanta::test
