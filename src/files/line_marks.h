// Line numbers of the viewed file: its line ends (LF, which also ends a
// CR LF line) counted at memory speed, and a small fixed table of the counts
// already known at marks a few megabytes apart, so that a line near one
// already reached costs little. A line n starts after the (n - 1)th LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/bytes.h"
#include "files/file_window.h"
#include "platform/system.h"

namespace morlanta {

// The LF bytes of [p, p + n).
uint64_t CountLineEnds(const uint8_t* p, size_t n);
// The offset just after the k-th LF (k >= 1) of [p, p + n), or n when there
// are fewer; `seen` gets the LFs counted up to there.
size_t AfterLineEnd(const uint8_t* p, size_t n, uint64_t k, uint64_t& seen);

constexpr int kLineMarkCount = 4096;
constexpr FilePos kLeastLineMarkStep = FilePos{4} << 20;
constexpr uint32_t kLineReadSize = 64 * 1024;  // read into a buffer that stays in the cache

struct LineMarks {
    FilePos step = kLeastLineMarkStep;  // the distance between two marks
    uint32_t known = 1;                 // marks [0, known) hold their counts
    uint32_t forFile = 0;               // the window's filesClosed when they were counted
    uint64_t ends[kLineMarkCount] = {};  // the LFs before offset k * step
    std::unique_ptr<uint8_t[]> buffer;  // kLineReadSize bytes, made at the first read, kept for the run
};

// Forgets every count; the next walk lays the marks out for the size it
// finds. A walk does so itself in a window that has opened another file.
void ResetLineMarks(LineMarks& m);

enum class LineWalk { Found, PastEnd, Stopped, ReadFailed };

// Asked after every mark passed, with the position read up to: false stops
// the walk (Esc).
struct LineWalkCheck {
    bool (*goOn)(void* context, FilePos readTo) = nullptr;  // none: the walk goes on
    void* context = nullptr;
};

// The first byte of line `line` (1-based) of the file the window reads.
// PastEnd when the file has fewer lines (a line end as the file's last byte
// begins none).
LineWalk FindLineStart(LineMarks& m, const FileWindow& f, System& system, uint64_t line, FilePos& start,
                       LineWalkCheck check);
// The number (1-based) of the line that holds pos.
LineWalk LineNumberAt(LineMarks& m, const FileWindow& f, System& system, FilePos pos, uint64_t& line,
                      LineWalkCheck check);

}  // namespace morlanta
