#include "navigation/search_engine.h"

#include "files/charsets.h"
#include "files/file_window.h"
#include "ui/cell_output.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The top-line progress: a message from column 23 and the share of the file
// passed, ending at column 79.
void ShowProgress(Viewer& v) {
    const SearchState& s = v.search;
    const char* text = nullptr;
    if (s.wrapped) text = " Continue from start of file...   ";
    else if (s.blocksRead > 5) text = "Searching from current position   ";
    if (text == nullptr || v.view.fullScreen) return;
    v.out.currentAttr = v.attrs.TopAttr;
    PutText(v, 23, 0, text);
    FilePos size = v.file.fileSize;
    uint32_t percent = size == 0 ? 100 : static_cast<uint32_t>(static_cast<uint64_t>(v.file.nextReadPos) * 100 / size);
    if (percent > 100) percent = 100;
    PutRun(v, 75, 0, ' ', 5);
    char digits[4];
    int n = 0;
    if (percent >= 100) digits[n++] = static_cast<char>('0' + percent / 100);
    if (percent >= 10) digits[n++] = static_cast<char>('0' + percent / 10 % 10);
    digits[n++] = static_cast<char>('0' + percent % 10);
    digits[n] = 0;
    v.out.currentAttr = v.attrs.TopMarkAttr;
    PutText(v, 79 - n, 0, digits);
    PutCell(v, 79, 0, '%');
}

// The neighbour of a match for the whole-word test: from the block, from the
// file when it lies outside the block, and a separator beyond the file's ends.
bool NeighbourIsWord(Viewer& v, int64_t offset) {
    const FileWindow& f = v.file;
    int64_t pos = static_cast<int64_t>(f.windowStart) + offset;
    if (pos < 0 || pos >= static_cast<int64_t>(f.fileSize)) return false;
    uint8_t b = offset >= 0 && offset < f.blockLength ? f.data[offset] : ReadFileByteAt(v, static_cast<FilePos>(pos));
    return IsSearchWordChar(ToCp866(v.settings.charset, b));
}

bool WholeWord(Viewer& v, long at, int length) {
    return !NeighbourIsWord(v, static_cast<int64_t>(at) - 1) && !NeighbourIsWord(v, static_cast<int64_t>(at) + length);
}

// Esc, once per block; other keys are dropped.
bool EscPressed(Viewer& v) {
    if (!v.console.KeyWaiting()) return false;
    return CharCode(v.console.ReadKey()) == 0x1B;
}

}  // namespace

bool PrepareFromSettings(Viewer& v, SearchPattern& p) {
    const SettingsBlock& s = v.settings;
    int length = 0;
    while (length < kSearchMaxLength && s.searchText[length] != 0) ++length;
    if (length == 0) return false;
    PrepareSearchPattern(p, s.searchText, length, s.charset, IsOn(s.optMatchCase), IsOn(s.optMask));
    return true;
}

SearchOutcome RunSearch(Viewer& v, const SearchPattern& p, uint16_t scanFrom, FilePos& match) {
    SearchState& s = v.search;
    FileWindow& f = v.file;
    s.cancelled = false;
    s.wrapped = false;
    s.blocksRead = 0;
    s.beepArmed = false;
    s.newBlockLoaded = false;
    s.startPos = v.view.topPos;
    bool wholeWords = IsOn(v.settings.optWholeWords);
    size_t from = scanFrom;
    for (;;) {
        long at = static_cast<long>(from);
        while ((at = FindInBlock(p, f.data, static_cast<size_t>(at), f.blockLength)) >= 0) {
            if (!wholeWords || WholeWord(v, at, p.length)) {
                s.scanCount = static_cast<uint16_t>(at - static_cast<long>(s.newBlockLoaded ? 0 : scanFrom) + 1);
                match = f.windowStart + static_cast<FilePos>(at);
                return SearchOutcome::Found;
            }
            ++at;
        }
        if (EscPressed(v)) {
            s.cancelled = true;
            return SearchOutcome::Cancelled;
        }
        if (f.nextReadPos >= f.fileSize) {
            if (s.wrapped) return SearchOutcome::NotFound;
            s.wrapped = true;
            ShowProgress(v);
            LoadBlockAt(v, 0);
            s.beepArmed = true;
            s.scanBlockStart = 0;
            s.blocksRead = 0;
        } else {
            FilePos start = f.nextReadPos > static_cast<FilePos>(p.length) ? f.nextReadPos - static_cast<FilePos>(p.length) : 0;
            if (s.wrapped && start >= s.startPos) return SearchOutcome::NotFound;
            s.scanBlockStart = start;
            ++s.blocksRead;
            LoadBlockAt(v, start);
            ShowProgress(v);
        }
        s.newBlockLoaded = true;
        from = 0;
    }
}

}  // namespace morlanta
