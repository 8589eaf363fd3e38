#include "files/line_marks.h"

#include <algorithm>
#include <cstring>


#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace morlanta {

namespace {

constexpr uint8_t kLf = 0x0A;

uint64_t CountPlain(const uint8_t* p, size_t n) {
    uint64_t count = 0;
    for (size_t i = 0; i < n; ++i) count += p[i] == kLf;
    return count;
}

#if defined(__x86_64__)
// Each compare gives FFh (-1) for an LF: subtracting it counts in the bytes
// of a register, which hold up to 255 before they are summed.
constexpr size_t kRoundsPerSum = 255;

uint64_t CountSse2(const uint8_t* p, size_t n) {
    const __m128i lf = _mm_set1_epi8(static_cast<char>(kLf));
    const __m128i zero = _mm_setzero_si128();
    uint64_t count = 0;
    size_t i = 0;
    while (n - i >= 16) {
        __m128i acc = zero;
        for (size_t r = 0; r < kRoundsPerSum && n - i >= 16; ++r, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            acc = _mm_sub_epi8(acc, _mm_cmpeq_epi8(bytes, lf));
        }
        const __m128i sums = _mm_sad_epu8(acc, zero);
        count += static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
    return count + CountPlain(p + i, n - i);
}

__attribute__((target("avx2"))) uint64_t CountAvx2(const uint8_t* p, size_t n) {
    const __m256i lf = _mm256_set1_epi8(static_cast<char>(kLf));
    const __m256i zero = _mm256_setzero_si256();
    uint64_t count = 0;
    size_t i = 0;
    while (n - i >= 32) {
        __m256i acc = zero;
        for (size_t r = 0; r < kRoundsPerSum && n - i >= 32; ++r, i += 32) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
            acc = _mm256_sub_epi8(acc, _mm256_cmpeq_epi8(bytes, lf));
        }
        const __m256i sums = _mm256_sad_epu8(acc, zero);
        count += static_cast<uint64_t>(_mm256_extract_epi64(sums, 0)) +
                 static_cast<uint64_t>(_mm256_extract_epi64(sums, 1)) +
                 static_cast<uint64_t>(_mm256_extract_epi64(sums, 2)) +
                 static_cast<uint64_t>(_mm256_extract_epi64(sums, 3));
    }
    return count + CountSse2(p + i, n - i);
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Lays the marks out for the file's size: a file that outgrew the table
// starts again with marks further apart; one that shrank loses the marks
// past its end.
void FitMarks(LineMarks& m, const FileWindow& f) {
    if (m.forFile != f.filesClosed) {
        ResetLineMarks(m);
        m.forFile = f.filesClosed;
    }
    const FilePos size = f.fileSize;
    FilePos step = kLeastLineMarkStep;
    while (size / step >= kLineMarkCount) step *= 2;
    if (step > m.step) {
        m.step = step;
        m.known = 1;
    }
    const FilePos lastMark = size / m.step;
    if (m.known > lastMark + 1) m.known = static_cast<uint32_t>(lastMark + 1);
    m.ends[0] = 0;
}

// The walk from a mark: reads the file a piece at a time, never across a
// mark, and notes every mark it reaches that was not known yet.
struct Walker {
    LineMarks& m;
    const FileWindow& f;
    System& system;
    LineWalkCheck check;
    FilePos pos;
    uint64_t ends;

    Walker(LineMarks& marks, const FileWindow& file, System& sys, uint32_t mark, LineWalkCheck c)
        : m(marks), f(file), system(sys), check(c), pos(mark * marks.step), ends(marks.ends[mark]) {}

    // The next piece, of at most `most` bytes: false at the end of the file
    // (a file cut meanwhile ends where its bytes do), and false with
    // `failure` set when the read failed.
    bool Read(FilePos most, size_t& n, LineWalk& failure) {
        n = 0;
        if (pos >= f.fileSize) return false;
        const FilePos toMark = m.step - pos % m.step;
        const FilePos want = std::min({most, toMark, f.fileSize - pos, FilePos{kLineReadSize}});
        if (!m.buffer) m.buffer.reset(new uint8_t[kLineReadSize]);
        uint32_t got = 0;
        if (!f.fileOpen || !system.ReadAt(f.fileHandle, pos, m.buffer.get(), static_cast<uint32_t>(want), got) ||
            got > want) {
            failure = LineWalk::ReadFailed;
            return false;
        }
        n = got;
        return got > 0;
    }

    // Takes n bytes holding `lineEnds` LFs; false when asked to stop.
    bool Advance(size_t n, uint64_t lineEnds) {
        pos += n;
        ends += lineEnds;
        if (pos % m.step != 0) return true;
        const FilePos mark = pos / m.step;
        if (mark == m.known && mark < kLineMarkCount) m.ends[m.known++] = ends;
        return check.goOn == nullptr || check.goOn(check.context, pos);
    }
};

}  // namespace

uint64_t CountLineEnds(const uint8_t* p, size_t n) {
#if defined(__x86_64__)
    return HasAvx2() ? CountAvx2(p, n) : CountSse2(p, n);
#else
    return CountPlain(p, n);
#endif
}

size_t AfterLineEnd(const uint8_t* p, size_t n, uint64_t k, uint64_t& seen) {
    constexpr size_t kPiece = 4096;
    seen = 0;
    size_t at = 0;
    while (n - at > kPiece) {
        const uint64_t c = CountLineEnds(p + at, kPiece);
        if (seen + c >= k) break;
        seen += c;
        at += kPiece;
    }
    while (at < n) {
        const void* q = std::memchr(p + at, kLf, n - at);
        if (q == nullptr) return n;
        at = static_cast<size_t>(static_cast<const uint8_t*>(q) - p) + 1;
        if (++seen == k) return at;
    }
    return n;
}

void ResetLineMarks(LineMarks& m) {
    m.step = kLeastLineMarkStep;
    m.known = 1;
    m.ends[0] = 0;
}

LineWalk FindLineStart(LineMarks& m, const FileWindow& f, System& system, uint64_t line, FilePos& start,
                       LineWalkCheck check) {
    if (line <= 1) {
        start = 0;
        return LineWalk::Found;
    }
    FitMarks(m, f);
    const uint64_t want = line - 1;  // the LFs before the line
    // The last known mark with fewer LFs before it: the one wanted lies after it.
    const uint64_t* past = std::lower_bound(m.ends, m.ends + m.known, want);
    Walker w(m, f, system, static_cast<uint32_t>(past - m.ends - 1), check);
    LineWalk outcome = LineWalk::PastEnd;
    size_t n = 0;
    while (w.Read(f.fileSize, n, outcome)) {
        const uint8_t* bytes = m.buffer.get();
        const uint64_t c = CountLineEnds(bytes, n);
        if (w.ends + c >= want) {
            uint64_t seen = 0;
            const size_t after = AfterLineEnd(bytes, n, want - w.ends, seen);
            start = w.pos + after;
            return start < f.fileSize ? LineWalk::Found : LineWalk::PastEnd;
        }
        if (!w.Advance(n, c)) return LineWalk::Stopped;
    }
    return outcome;
}

LineWalk LineNumberAt(LineMarks& m, const FileWindow& f, System& system, FilePos pos, uint64_t& line,
                      LineWalkCheck check) {
    FitMarks(m, f);
    if (pos > f.fileSize) pos = f.fileSize;
    const FilePos mark = std::min<FilePos>(pos / m.step, m.known - 1);
    Walker w(m, f, system, static_cast<uint32_t>(mark), check);
    LineWalk outcome = LineWalk::Found;
    size_t n = 0;
    while (w.pos < pos && w.Read(pos - w.pos, n, outcome)) {
        if (!w.Advance(n, CountLineEnds(m.buffer.get(), n))) return LineWalk::Stopped;
    }
    if (outcome == LineWalk::ReadFailed) return outcome;
    line = w.ends + 1;
    return LineWalk::Found;
}

}  // namespace morlanta
