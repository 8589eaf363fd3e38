// The key-code viewer. Each key rewrites its fields in a fixed order, and
// every value clears the rest of its row, so a clearing removes only what is
// written again after it.
#include "keyboard/key_viewer.h"

#include <cstring>

#include "platform/system.h"
#include "ui/open_windows.h"
#include "ui/wait.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint8_t kF10Scan = 0x44;
constexpr uint8_t kClearAttr = 0x30;  // black on cyan
constexpr uint8_t kTitleAttr = 0x3E;
constexpr uint8_t kSubtitleAttr = 0x3B;
constexpr uint8_t kHintAttr = 0x38;
constexpr uint8_t kLabelAttr = 0x30;
constexpr uint8_t kValueAttr = 0x3F;
constexpr int kCursorOffRow = 80;

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr const char* kHexLabel = "      \"Hex\" = ";
constexpr const char* kDecLabel = "      \"Dec\" = ";
constexpr const char* kAsciiLabel = "   \"ASCII\" = ";

struct Listing {
    bool on = false;
    FileHandle handle = kNoFile;
    uint16_t error = kErrNone;  // what turned it off
};

// Creating the file empties one left by an earlier run; any failure leaves
// the listing off, the screen working the same, and its cause kept.
Listing StartListing(Viewer& v, KeyListing asked) {
    Listing l;
    if (asked == KeyListing::Off) return l;
    FileHandle h = kNoFile;
    if (!v.system.CreateTruncated(kKeyListingName, h)) {
        l.error = v.system.ExtendedError();
        return l;
    }
    FilePos at = 0;
    if (!v.system.Seek(h, SeekOrigin::Start, 0, at)) {
        l.error = v.system.ExtendedError();
        v.system.Close(h);
        return l;
    }
    l.on = true;
    l.handle = h;
    return l;
}

void WriteListing(Viewer& v, Listing& l, KeyWord key) {
    if (!l.on) return;
    uint8_t line[kKeyListingLineSize];
    KeyListingLine(key, line);
    uint32_t written = 0;
    const bool ok = v.system.Write(l.handle, line, kKeyListingLineSize, written);
    if (ok && written == kKeyListingLineSize) return;
    // A failed write turns the listing off; what was written stays. A short
    // write is a full disk, as DOS reports it.
    const uint16_t error = ok ? static_cast<uint16_t>(kErrDiskFull) : v.system.ExtendedError();
    v.system.Close(l.handle);
    l = Listing{};
    l.error = error;
}

void EndListing(Viewer& v, Listing& l) {
    if (l.on) v.system.Close(l.handle);
    l.on = false;
    l.handle = kNoFile;
}

// The character output of the video BIOS: cells written from (row, col) in
// one attribute, never past the end of the row.
void PutCells(Viewer& v, int row, int col, uint8_t attr, const char* text, size_t n) {
    Console& c = v.console;
    const int cols = c.ScreenCols();
    if (row < 0 || row >= c.ScreenRows()) return;
    ScreenCell* cells = c.Cells() + row * cols;
    for (size_t i = 0; i < n && col + static_cast<int>(i) < cols; ++i) {
        cells[col + static_cast<int>(i)] = ScreenCell{static_cast<uint8_t>(text[i]), attr};
    }
}

void PutAt(Viewer& v, int row, int col, uint8_t attr, const char* text) {
    PutCells(v, row, col, attr, text, std::strlen(text));
}

void ClearToEndOfRow(Viewer& v, int row, int col) {
    Console& c = v.console;
    const int cols = c.ScreenCols();
    if (row < 0 || row >= c.ScreenRows()) return;
    for (int i = col; i < cols; ++i) c.Cells()[row * cols + i] = ScreenCell{' ', kClearAttr};
}

int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

// A label and its value in the value attribute; the rest of the row is cleared.
void PutField(Viewer& v, int row, int col, const char* label, const char* value) {
    PutAt(v, row, col, kLabelAttr, label);
    const int at = col + Length(label);
    PutAt(v, row, at, kValueAttr, value);
    ClearToEndOfRow(v, row, at + Length(value));
}

void Hex2(uint8_t value, char (&out)[3]) {
    out[0] = kHexDigits[value >> 4];
    out[1] = kHexDigits[value & 0xF];
    out[2] = 0;
}

void Decimal(uint8_t value, char (&out)[4]) {
    int n = 0;
    if (value >= 100) out[n++] = static_cast<char>('0' + value / 100);
    if (value >= 10) out[n++] = static_cast<char>('0' + value / 10 % 10);
    out[n++] = static_cast<char>('0' + value % 10);
    out[n] = 0;
}

void DrawScreen(Viewer& v) {
    v.console.ClearScreen(kClearAttr);
    PutAt(v, 1, 0, kTitleAttr, "                    R O M - B I O S     I N T E R R U P T S ");
    PutAt(v, 3, 0, kSubtitleAttr, "                         INT 16H  -  Keyboard Services");
    PutAt(v, 5, 28, kHintAttr, "   Press  any  key");
    PutAt(v, v.console.ScreenRows() - 1, 0, kHintAttr, " F10 (AH=44H) Exit");
}

void ShowKey(Viewer& v, KeyWord key) {
    const uint8_t scan = ScanCode(key);
    const uint8_t ch = CharCode(key);
    char hex[3], dec[4];
    PutAt(v, 9, 20, kTitleAttr, "AH");
    Hex2(scan, hex);
    PutField(v, 11, 10, kHexLabel, hex);
    Decimal(scan, dec);
    PutField(v, 12, 10, kDecLabel, dec);
    PutAt(v, 9, 38, kTitleAttr, "AL");
    Hex2(ch, hex);
    PutField(v, 11, 28, kHexLabel, hex);
    Decimal(ch, dec);
    PutField(v, 12, 28, kDecLabel, dec);
    // The character itself, one cell, whatever byte it is.
    PutAt(v, 11, 48, kSubtitleAttr, kAsciiLabel);
    const int at = 48 + Length(kAsciiLabel);
    const char cell = static_cast<char>(ch);
    PutCells(v, 11, at, kValueAttr, &cell, 1);
    ClearToEndOfRow(v, 11, at + 1);
}

}  // namespace

void KeyListingLine(KeyWord key, uint8_t (&line)[kKeyListingLineSize]) {
    static constexpr char kHead[] = " dw ";
    static constexpr char kTail[] = "h  ;  ";
    size_t n = 0;
    for (size_t i = 0; i < 4; ++i) line[n++] = static_cast<uint8_t>(kHead[i]);
    for (int shift = 12; shift >= 0; shift -= 4) line[n++] = static_cast<uint8_t>(kHexDigits[(key >> shift) & 0xF]);
    for (size_t i = 0; i < 6; ++i) line[n++] = static_cast<uint8_t>(kTail[i]);
    line[n++] = CharCode(key);
    line[n++] = '\r';
    line[n++] = '\n';
}

namespace {

// The screen again after a resize, with the last key shown.
struct KeyShown {
    bool any = false;
    KeyWord key = 0;
};

void DrawKeyViewerAgain(Viewer& v, const void* context) {
    const KeyShown& shown = *static_cast<const KeyShown*>(context);
    DrawScreen(v);
    if (shown.any) ShowKey(v, shown.key);
    v.console.MoveCursor(kCursorOffRow, 0);
}

}  // namespace

KeyViewerResult KeyCodeViewer(Viewer& v, KeyListing asked) {
    Listing listing = StartListing(v, asked);
    KeyShown shown;
    WindowOnScreen onScreen(v, DrawKeyViewerAgain, &shown, "The key-code viewer");
    DrawScreen(v);
    v.console.MoveCursor(kCursorOffRow, 0);
    for (;;) {
        // The wait sleeps until the terminal has something.
        if (!v.console.KeyWaiting()) {
            WaitIdle(v);
            continue;
        }
        const KeyWord key = v.console.ReadKey();
        if (ScanCode(key) == kF10Scan) break;
        shown = KeyShown{true, key};
        ShowKey(v, key);
        WriteListing(v, listing, key);
        v.console.MoveCursor(kCursorOffRow, 0);
    }
    // Closed here rather than left to the end of the process, so that every
    // line is in place whichever way the run ends afterwards.
    EndListing(v, listing);
    return KeyViewerResult{listing.error};
}

}  // namespace morlanta
