// The hex view: 16 bytes of the file per screen line as offset, hex digits and
// characters, its own event loop, key table and bar, and the moves by 1, 4, 16
// bytes and a page that keep topPos and topOffset in step with the block.
#include "navigation/hex_view.h"

#include <algorithm>

#include "bookmarks/bookmark_bars.h"
#include "bookmarks/bookmarks.h"
#include "chrome/bars.h"
#include "chrome/bookmark_lines.h"
#include "chrome/top_line.h"
#include "dialogs/dos_error.h"
#include "dialogs/exit_program.h"
#include "dialogs/user_screen.h"
#include "files/charsets.h"
#include "files/file_window.h"
#include "navigation/follow_mode.h"
#include "navigation/hex_keys.h"
#include "navigation/search_show.h"
#include "ui/key_flush.h"
#include "ui/stream_wait.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr int kLineBytes = 16;
constexpr int kCharColumn = 64;
constexpr int kHexLineCells = kCharColumn + kLineBytes;  // 80
constexpr uint8_t kBar = 0xB3;  // "│"
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Re-centring a backward move that runs off the block's start: a block at 0
// when the top is near the start, else one that holds the top in its middle.
constexpr FilePos kRecentreBack = 12500;

// The hex page always runs from row 1 to the row above the bar.
int HexRows(const Viewer& v) { return v.view.geometry.screenRows - 2; }

}  // namespace

HexLayout HexLayoutFor(FilePos fileSize) {
    HexLayout l;
    const FilePos last = fileSize == 0 ? 0 : fileSize - 1;
    while (l.digits < 16 && (last >> (4 * l.digits)) != 0) ++l.digits;
    if (l.digits == 8) return l;
    l.firstByte = l.digits + 1;
    if (l.digits >= 10) l.groupStep = 13;
    if (l.digits >= 13) {
        l.groupStep = 12;
        l.barGap = 2;
    }
    return l;
}

namespace {

void ClearHexRows(Viewer& v) {
    const int cols = v.view.geometry.screenCols;
    ScreenCell* cells = v.console.Cells() + cols;
    const int n = HexRows(v) * cols;
    for (int i = 0; i < n; ++i) cells[i] = ScreenCell{' ', v.attrs.TextAttr};
}

// Makes the block hold the top again after a jump (bookmark, go to) that only
// set topPos: the block is loaded at topPos unless it already holds the whole
// page there (or everything up to the end of the file).
void EnsureBlockHoldsTop(Viewer& v) {
    const FileWindow& f = v.file;
    ViewState& s = v.view;
    bool holds = !s.topOffsetStale && s.topPos >= f.windowStart && s.topPos - f.windowStart == s.topOffset &&
                 s.topOffset <= f.blockLength;
    if (holds && f.windowStart + f.blockLength < f.fileSize) {
        holds = static_cast<uint32_t>(f.blockLength - s.topOffset) >= HexPageBytes(v);
    }
    if (holds) return;
    LoadBlockAt(v.file, v.system, s.topPos);
    s.topOffset = 0;
    s.topOffsetStale = false;
}

void PutHexByte(ScreenCell* at, uint8_t b, uint8_t attr) {
    at[0] = ScreenCell{static_cast<uint8_t>(kHexDigits[b >> 4]), attr};
    at[1] = ScreenCell{static_cast<uint8_t>(kHexDigits[b & 0x0F]), attr};
}

// The UTF-8 character column: a character shows at its first byte, each
// byte that continues it as a middle dot; a byte outside any valid sequence
// (and a character the block cuts off) as the substitute. The block runs
// from blockStart to blockEnd.
constexpr uint8_t kContinuationDot = 0xFA;  // "·"

uint8_t Utf8Glyph(const uint8_t* p, const uint8_t* blockStart, const uint8_t* blockEnd) {
    if (IsUtf8Continuation(*p)) return Utf8BackToStart(p, blockStart, blockEnd) > 0 ? kContinuationDot : kSubstituteChar;
    const FileChar c = DecodeUtf8Char(p, blockEnd);
    return c.length == 0 ? kSubstituteChar : c.ch;
}

// The bytes of the page that the match found covers, as offsets from the
// top: [first, end); empty when nothing is marked.
struct PageMark {
    FilePos first = 0, end = 0;
    uint8_t background = 0;
    bool Holds(FilePos offset) const { return offset >= first && offset < end; }
};

PageMark MarkOnPage(const Viewer& v) {
    PageMark m;
    const HexState& h = v.hex;
    if (!h.matchMarked || !v.search.lastSearchFound) return m;
    const FilePos top = v.view.topPos;
    const FilePos end = h.matchFirst + h.matchLength;
    if (end <= top) return m;
    m.first = h.matchFirst > top ? h.matchFirst - top : 0;
    m.end = end - top;
    m.background = v.settings.palette[2];
    return m;
}

ScreenCell Marked(ScreenCell c, uint8_t background) {
    c.attr = static_cast<uint8_t>((c.attr & 0x0F) | ((background & 0x0F) << 4));
    return c;
}

// One hex line of n (1..16) bytes at row, `at` bytes below the top; the
// bytes the mark holds get the background of found text in both columns.
void DrawHexLine(Viewer& v, const HexLayout& l, ScreenCell* row, FilePos offset, const uint8_t* bytes, int n,
                 FilePos at, const PageMark& mark) {
    const bool colours = IsOn(v.settings.highlight);
    const uint8_t text = v.attrs.TextAttr;
    const uint8_t offsetAttr = colours ? v.attrs.CommentAttr : text;
    const uint8_t stringAttr = colours ? v.attrs.StringAttr : text;
    const uint8_t* table = Cp866Table(v.settings.charset);
    const bool utf8 = IsMultiByte(v.settings.charset);
    const uint8_t* blockStart = v.file.data;
    const uint8_t* blockEnd = v.file.data + v.file.blockLength;
    for (int i = 0; i < l.digits; ++i) {
        const auto digit = static_cast<uint8_t>(kHexDigits[(offset >> (4 * (l.digits - 1 - i))) & 0xF]);
        row[i] = ScreenCell{digit, offsetAttr};
    }
    row[l.digits] = ScreenCell{':', offsetAttr};
    for (int i = 0; i < n; ++i) {
        PutHexByte(row + l.ByteColumn(i), bytes[i], text);
        if (i % 4 == 3 && i < kLineBytes - 1) row[l.ByteColumn(i) + l.barGap] = ScreenCell{kBar, stringAttr};
        const uint8_t ch = utf8 ? Utf8Glyph(bytes + i, blockStart, blockEnd) : table[bytes[i]];
        row[kCharColumn + i] = ScreenCell{ch, stringAttr};
        if (mark.Holds(at + static_cast<FilePos>(i))) {
            ScreenCell* digits = row + l.ByteColumn(i);
            digits[0] = Marked(digits[0], mark.background);
            digits[1] = Marked(digits[1], mark.background);
            // The blank between two marked bytes of a group too.
            if (i % 4 != 3 && i + 1 < n && mark.Holds(at + static_cast<FilePos>(i) + 1))
                digits[2] = Marked(digits[2], mark.background);
            row[kCharColumn + i] = Marked(row[kCharColumn + i], mark.background);
        }
    }
}

uint32_t BytesLeftInBlock(const Viewer& v) {
    return v.view.topOffset <= v.file.blockLength ? v.file.blockLength - v.view.topOffset : 0;
}

void LoadBlockAtTop(Viewer& v) {
    LoadBlockAt(v.file, v.system, v.view.topPos);
    v.view.topOffset = 0;
    v.view.topOffsetStale = false;
}

void StepTop(Viewer& v, uint32_t n) {
    v.view.topPos += n;
    v.view.topOffset = static_cast<uint16_t>(v.view.topOffset + n);
}

void MoveBack(Viewer& v, uint32_t step) {
    ViewState& s = v.view;
    const FilePos p = s.topPos;
    if (p == 0) return;
    if (s.topOffset < step) {
        if (step > 1) ClearHexRows(v);
        // The block is placed so that windowStart + topOffset stays topPos.
        const FilePos start = p < kBlockSize ? 0 : p - kRecentreBack;
        LoadBlockAt(v.file, v.system, start);
        s.topOffset = static_cast<uint16_t>(p - start);
        s.topOffsetStale = false;
    }
    if (s.topOffset < step) {
        // Only a step larger than the distance to the start gets here.
        s.topPos = 0;
        s.topOffset = 0;
    } else {
        s.topPos -= step;
        s.topOffset = static_cast<uint16_t>(s.topOffset - step);
    }
    DrawHexPage(v);
    ClearHexEndFlags(v);
}

// A forward move by step bytes; closer than threshold bytes to the end of the
// block, the block is loaded afresh at the top and the end of the file decides.
void MoveForward(Viewer& v, uint32_t step, uint32_t threshold, bool& endFlag) {
    if (endFlag) return;
    ViewState& s = v.view;
    FileWindow& f = v.file;
    if (f.atEndOfFile) {
        s.topPos = f.fileSize;
        s.topOffset = f.blockLength;
        return;
    }
    const uint32_t page = HexPageBytes(v);
    if (BytesLeftInBlock(v) < threshold) {
        ClearHexRows(v);
        LoadBlockAtTop(v);
        if (step == 1) {
            if (f.blockLength <= page) {
                endFlag = true;
                DrawHexPage(v);
                return;
            }
        } else if (f.blockLength <= threshold) {
            endFlag = true;
            if (f.blockLength >= page) StepTop(v, f.blockLength - page);
            DrawHexPage(v);
            return;
        }
        // The block was only running out, not the file: the move goes on
        // from the fresh block, so that no key is lost at a block border.
    }
    endFlag = false;
    StepTop(v, step);
    DrawHexPage(v);
}

}  // namespace

uint32_t HexPageBytes(const Viewer& v) {
    return static_cast<uint32_t>(HexRows(v)) * kLineBytes;
}

void DrawHexPage(Viewer& v) {
    EnsureBlockHoldsTop(v);
    const FileWindow& f = v.file;
    const ViewState& s = v.view;
    const int cols = s.geometry.screenCols;
    v.console.MouseHide();
    ClearHexRows(v);
    uint32_t left = BytesLeftInBlock(v);
    if (left > HexPageBytes(v)) left = HexPageBytes(v);
    ScreenCell* row = v.console.Cells() + cols;
    const HexLayout layout = HexLayoutFor(f.fileSize);
    const PageMark mark = MarkOnPage(v);
    // A hex line takes 80 cells: on a narrower screen each is drawn aside
    // and shows as far as the screen reaches, never wrapping to the next row.
    ScreenCell narrow[kHexLineCells];
    for (uint32_t done = 0; done < left; done += kLineBytes, row += cols) {
        const int n = left - done < kLineBytes ? static_cast<int>(left - done) : kLineBytes;
        if (cols >= kHexLineCells) {
            DrawHexLine(v, layout, row, s.topPos + done, f.data + s.topOffset + done, n, done, mark);
            continue;
        }
        std::fill_n(narrow, kHexLineCells, ScreenCell{' ', v.attrs.TextAttr});
        DrawHexLine(v, layout, narrow, s.topPos + done, f.data + s.topOffset + done, n, done, mark);
        std::copy_n(narrow, cols, row);
    }
    v.console.MouseShow();
    v.hex.drawnTop = s.topPos;
    DrawHexTopLine(v);
}

bool HexMatchOnPage(const Viewer& v) {
    const HexState& h = v.hex;
    if (!h.matchMarked || !v.search.lastSearchFound) return false;
    const FilePos top = v.view.topPos;
    return h.matchFirst >= top && h.matchFirst - top < HexPageBytes(v);
}

void ShowHexMatch(Viewer& v, FilePos m, int length) {
    NoteFoundMatch(v, m, length);
    HexState& h = v.hex;
    h.matchMarked = true;
    h.matchFirst = m;
    h.matchLength = static_cast<uint32_t>(length);
    v.search.lastSearchFound = true;
    const FilePos top = v.hex.drawnTop;
    const uint32_t page = HexPageBytes(v);
    const bool onPage = m >= top && m + static_cast<FilePos>(length) <= top + page;
    v.view.topPos = top;
    if (!onPage) {
        // Two lines above the match's line, its lines starting where the
        // page's lines started.
        const FilePos phase = top % kLineBytes;
        const FilePos lineStart = m >= phase ? m - (m - phase) % kLineBytes : 0;
        v.view.topPos = lineStart >= 2 * kLineBytes ? lineStart - 2 * kLineBytes : 0;
        ClearHexEndFlags(v);
    }
    // The search read other blocks: the block is loaded again for the page.
    MarkTopStale(v.view);
    DrawHexPage(v);
    DrawHexBar(v);
}

void LeaveHexView(Viewer& v) { v.hex.leaveHex = true; }

void HexByteBack(Viewer& v) { MoveBack(v, 1); }
void HexByteForward(Viewer& v) { MoveForward(v, 1, HexPageBytes(v) + 1, v.hex.hexEndByte); }
void HexQuadBack(Viewer& v) { MoveBack(v, 4); }
void HexQuadForward(Viewer& v) { MoveForward(v, 4, HexPageBytes(v) + 4, v.hex.hexEndQuad); }
void HexLineBack(Viewer& v) { MoveBack(v, kLineBytes); }
void HexLineForward(Viewer& v) { MoveForward(v, kLineBytes, HexPageBytes(v) + kLineBytes, v.hex.hexEndLine); }
void HexPageBack(Viewer& v) { MoveBack(v, HexPageBytes(v)); }
void HexPageForward(Viewer& v) { MoveForward(v, HexPageBytes(v), 2 * HexPageBytes(v), v.hex.hexEndPage); }

void HexStartOfFile(Viewer& v) {
    if (v.view.topPos != 0) {
        v.view.topPos = 0;
        MarkTopStale(v.view);
    }
    DrawHexPage(v);
    ClearHexEndFlags(v);
}

// The last full page, where the forward moves stop: it ends with the last
// byte of the file (a file shorter than a page shows from its start).
void HexEndOfFile(Viewer& v) {
    const uint32_t page = HexPageBytes(v);
    const FilePos size = v.file.fileSize;
    const FilePos last = size > page ? size - page : 0;
    if (v.view.topPos != last) {
        v.view.topPos = last;
        MarkTopStale(v.view);
    }
    HexState& h = v.hex;
    h.hexEndByte = h.hexEndQuad = h.hexEndLine = h.hexEndPage = true;
    DrawHexPage(v);  // with its top line at 100%
}

void ClearHexEndFlags(Viewer& v) {
    v.hex.hexEndByte = v.hex.hexEndQuad = v.hex.hexEndLine = v.hex.hexEndPage = false;
}

namespace {

using Bar = HexState::Bar;

// The bar that belongs to the modifiers held now: Shift before Alt before Ctrl.
Bar BarForModifiers(Viewer& v) {
    const uint16_t f = v.console.ExtShiftFlags();
    if (f & (kLeftShiftBit | kRightShiftBit)) return Bar::Shift;
    if (f & kAltBit) return Bar::Alt;
    if (f & kCtrlBit) return Bar::Ctrl;
    return Bar::Hex;
}

void DrawBar(Viewer& v, Bar bar) {
    switch (bar) {
        case Bar::Hex: DrawHexBar(v); break;
        case Bar::Shift: DrawBlankBar(v, BlankTop::Blank); break;
        case Bar::Alt: DrawBlankBar(v, BlankTop::Alt); break;
        case Bar::Ctrl: DrawBlankBar(v, BlankTop::Ctrl); break;
    }
}

// Draws the bar of the held modifiers when it changed; false when it did,
// so that the event reader starts its pass again.
bool FollowModifiers(Viewer& v) {
    const Bar want = BarForModifiers(v);
    if (want == v.hex.bar) return true;
    DrawBar(v, want);
    v.hex.bar = want;
    return false;
}

// Row 0: after the release, a bookmark line's area while Alt or Ctrl is held.
void TopRowClick(Viewer& v, int col) {
    if (!v.console.WaitMouseRelease()) return;
    switch (BarForModifiers(v)) {
        case Bar::Alt:
            DispatchBar(v, kToggleBookmarkBar, col);
            DrawToggleBookmarkLine(v);
            break;
        case Bar::Ctrl:
            DispatchBar(v, kGoToBookmarkBar, col);
            DrawGoToBookmarkLine(v);
            break;
        default: MouseRefresh(v); break;
    }
}

// The last row: the hex bar's areas, unless a modifier has blanked the bar.
void BarRowClick(Viewer& v, int col) {
    if (!v.console.WaitMouseRelease()) return;
    if (BarForModifiers(v) != Bar::Hex || v.hex.bar != Bar::Hex) return;
    if (BarCellShown(v, BarKind::Hex, col)) DispatchBar(v, kHexBarTable, col);
}

// The text area: the edges step one byte (left button) or four (right), the
// upper half goes back and the lower half forward by a line or a page.
void TextAreaStep(Viewer& v, int col, int row, bool rightButton) {
    const ScreenGeometry& g = v.view.geometry;
    if (col <= 5) {
        rightButton ? HexQuadBack(v) : HexByteBack(v);
    } else if (col >= g.screenCols - 5) {
        rightButton ? HexQuadForward(v) : HexByteForward(v);
    } else if (row < g.screenRows / 2) {
        rightButton ? HexPageBack(v) : HexLineBack(v);
    } else {
        rightButton ? HexPageForward(v) : HexLineForward(v);
    }
}

void HexClick(Viewer& v, const MouseState& m, bool rightButton) {
    if (m.row == 0) {
        TopRowClick(v, m.col);
    } else if (m.row == v.view.geometry.lastRow) {
        BarRowClick(v, m.col);
    } else if (BarForModifiers(v) == Bar::Hex) {
        // The left button acts at once and again on every pass while it is
        // held; the right button acts once, after its release in place.
        if (!rightButton || v.console.WaitMouseRelease()) TextAreaStep(v, m.col, m.row, rightButton);
    }
    v.console.WaitTicks(1);
}

// What came of a stream still arriving: the page, which may now run further,
// and the size; when the copy stopped short, the notice over it.
void ShowHexStreamNews(Viewer& v, StreamNews news) {
    if (news == StreamNews::Nothing) return;
    ClearHexEndFlags(v);
    // A block that ended before the page's end may hold more now.
    if (v.file.windowStart + v.file.blockLength < v.view.topPos + HexPageBytes(v)) LoadBlockAtTop(v);
    DrawHexPage(v);
    if (news != StreamNews::Ended) return;
    const uint16_t reason = v.system.CopyCutShort(v.file.fileHandle);
    if (reason == kErrNone) return;
    CopyCutShortWindow(v, reason, v.file.fileSize);
    DrawHexPage(v);
    DrawBar(v, v.hex.bar);
}

// The viewed file changed: its new size on the top line and the page read
// again (a file cut short moves the page to its new end).
void ShowHexFileChange(Viewer& v) {
    TakeViewedFileSize(v);
    ClearHexEndFlags(v);
    LoadBlockAtTop(v);
    DrawHexPage(v);
    if (v.hex.bar == Bar::Hex) DrawHexTopLine(v);
}

// The hex loop's event reader: serves the mouse and the modifier bars until a
// key arrives; returns 0 when a bar click ended the view.
KeyWord NextHexEvent(Viewer& v) {
    for (;;) {
        if (v.hex.leaveHex) return 0;
        // As in the text view: the wait sleeps until input whatever the
        // stored halt option says, and it is where the wheel's steps arrive.
        DueTimes due;
        WatchArrivingStream(v, due, v.hex.bar != Bar::Hex);
        AddFileWatch(v, due);
        const WaitResult woke = WaitIdle(v, due);
        ShowHexStreamNews(v, TakeStreamNews(v, due, woke, v.hex.bar != Bar::Hex));
        if (HexFileChanged(v, due, woke)) ShowHexFileChange(v);
        if (woke.redrawn) {
            // Drawn again with the hex bar; a modifier still held gets its bar on the next pass.
            v.hex.bar = Bar::Hex;
            continue;
        }
        if (v.startup.mousePresent) {
            const MouseState m = v.console.MouseRead();
            if (m.buttons & kMouseLeft) {
                HexClick(v, m, false);
                continue;
            }
            if (m.buttons & (kMouseRight | kMouseMiddle)) {
                HexClick(v, m, true);
                continue;
            }
        }
        if (!FollowModifiers(v)) continue;
        if (v.console.KeyWaiting()) return v.console.ReadKey();
    }
}

void RunHexLoop(Viewer& v) {
    for (;;) {
        const KeyWord key = NextHexEvent(v);
        if (v.hex.leaveHex) return;
        // A file that grew or shrank meanwhile is taken at its new size, as
        // in the text view; the ends the forward moves had reached are gone.
        const FilePos sizeBefore = v.file.fileSize;
        TakeViewedFileSize(v);
        if (v.file.fileSize != sizeBefore) ClearHexEndFlags(v);
        if (HasScan(key, Scan::F10)) ExitCommand(v);
        if (CharCode(key) == kEscChar || HasScan(key, Scan::F4)) return;
        if (key == keys::CtrlL) {
            v.console.RepaintAll();
            continue;
        }
        if (key == keys::CtrlO) {
            ShowUserScreen(v);
            // The user screen puts the hex bar back; a modifier still held
            // gets its blank bar again on the next pass.
            v.hex.bar = Bar::Hex;
            continue;
        }
        if (!HandleBookmarkKey(v, key)) DispatchKey(v, kHexKeyTable, key);
        if (v.hex.leaveHex) return;
    }
}

}  // namespace

void EnterHexView(Viewer& v) {
    ViewState& s = v.view;
    s.hexMode = true;
    ClearHexEndFlags(v);
    v.hex.leaveHex = false;
    v.hex.bar = Bar::Hex;
    v.hex.matchMarked = false;
    ClearHexRows(v);
    LoadBlockAtTop(v);
    DrawHexPage(v);
    DrawHexBar(v);

    RunHexLoop(v);

    s.hexMode = false;
    v.hex.leaveHex = false;
    v.hex.bar = Bar::Hex;
    // The text page starts at the first byte of the last hex page, even
    // inside a line.
    MarkTopStale(v.view);
    Redraw(v);
    DrawNormalBar(v);
    ClearHexEndFlags(v);
}

}  // namespace morlanta
