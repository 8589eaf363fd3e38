// Line numbers of the viewed file: the vectorised count of LFs against a
// byte-by-byte one, the start of a line and the line of a position against
// the line starts found with std::string::find, across marks and reads, with
// LF, CR LF and no final line end, and the counts kept between walks.
#include "files/line_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

// Where each line starts: 0, and after every LF that is not the last byte.
std::vector<FilePos> LineStarts(const std::string& text) {
    std::vector<FilePos> starts{0};
    for (size_t at = text.find('\n'); at != std::string::npos && at + 1 < text.size(); at = text.find('\n', at + 1))
        starts.push_back(at + 1);
    return starts;
}

TEST(LineEnds, TheCountOfEveryLengthAndAlignmentIsTheCountOfTheBytes) {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(70000);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random() % 4 == 0 ? 0x0A : random());
    for (size_t start : {0u, 1u, 7u, 31u}) {
        for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 255u * 32, 255u * 32 + 1, 8200u, 60000u}) {
            uint64_t expected = 0;
            for (size_t i = 0; i < n; ++i) expected += bytes[start + i] == 0x0A;
            EXPECT_EQ(CountLineEnds(bytes.data() + start, n), expected) << start << " " << n;
        }
    }
    // All LFs: the byte counters of a register must not overflow.
    const std::vector<uint8_t> lfs(100000, 0x0A);
    EXPECT_EQ(CountLineEnds(lfs.data(), lfs.size()), lfs.size());
}

TEST(LineEnds, AfterTheKthLineEnd) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += std::string(i % 7, 'x') + "\n";
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const std::vector<FilePos> starts = LineStarts(text);
    for (uint64_t k : {1u, 2u, 500u, 2999u}) {
        uint64_t seen = 0;
        EXPECT_EQ(AfterLineEnd(p, text.size(), k, seen), starts[k]) << k;
        EXPECT_EQ(seen, k);
    }
    uint64_t seen = 0;
    EXPECT_EQ(AfterLineEnd(p, text.size(), 3001, seen), text.size());
    EXPECT_EQ(seen, 3000u);
}

struct Walked {
    LineWalk outcome;
    FilePos start;
};

Walked Start(Viewer& v, uint64_t line) {
    FilePos start = 0;
    const LineWalk w = FindLineStart(v.lineMarks, v.file, v.system, line, start, {});
    return {w, start};
}

// The three kinds of line end and the files' edges.
TEST(LineStart, LinesOfLfAndCrLfFilesAndOneWithoutAFinalLineEnd) {
    const std::string texts[] = {"one\ntwo\nthree\n", "one\r\ntwo\r\nthree\r\n", "one\ntwo\nthree", "\n\n\n",
                                 "only", ""};
    for (const std::string& text : texts) {
        ViewerHarness h(text);
        Viewer& v = h.v();
        const std::vector<FilePos> starts = text.empty() ? std::vector<FilePos>{0} : LineStarts(text);
        for (uint64_t line = 1; line <= starts.size(); ++line) {
            const Walked w = Start(v, line);
            EXPECT_EQ(w.outcome, LineWalk::Found) << text << " line " << line;
            EXPECT_EQ(w.start, starts[line - 1]) << text << " line " << line;
            uint64_t back = 0;
            if (!text.empty()) {
                ASSERT_EQ(LineNumberAt(v.lineMarks, v.file, v.system, w.start, back, {}), LineWalk::Found);
                EXPECT_EQ(back, line) << text;
            }
        }
        if (!text.empty()) {
            EXPECT_EQ(Start(v, starts.size() + 1).outcome, LineWalk::PastEnd) << text;
        }
        EXPECT_EQ(Start(v, 1000000).outcome, LineWalk::PastEnd) << text;
    }
}

// A file of some 13 MiB: lines are found across marks and reads, the marks
// passed are kept, and a line near one already found reads less than a mark.
TEST(LineStart, MarksAreKeptAndANearbyLineReadsLittle) {
    std::string text;
    std::mt19937 random(3);
    while (text.size() < 13u * 1024 * 1024) text += std::string(random() % 120, 'a') + (random() % 3 ? "\n" : "\r\n");
    const std::vector<FilePos> starts = LineStarts(text);
    ViewerHarness h(text);
    Viewer& v = h.v();
    const uint64_t last = starts.size();
    Walked w = Start(v, last);
    ASSERT_EQ(w.outcome, LineWalk::Found);
    EXPECT_EQ(w.start, starts[last - 1]);
    EXPECT_EQ(v.lineMarks.known, 4u);  // at 0, 4, 8 and 12 MiB
    const int readsBefore = h.system().readsAt;
    for (uint64_t line : {last - 10, last / 2, uint64_t{12345}}) {
        w = Start(v, line);
        ASSERT_EQ(w.outcome, LineWalk::Found);
        EXPECT_EQ(w.start, starts[line - 1]) << line;
    }
    // Each of the three walked from its mark: at most one mark's reads.
    EXPECT_LE(static_cast<uint64_t>(h.system().readsAt - readsBefore), 3 * (kLeastLineMarkStep / kLineReadSize + 1));
    uint64_t line = 0;
    const FilePos middle = starts[last / 3] + 1;
    ASSERT_EQ(LineNumberAt(v.lineMarks, v.file, v.system, middle, line, {}), LineWalk::Found);
    EXPECT_EQ(line, last / 3 + 1);
}

bool StopAtOnce(void*, FilePos) { return false; }

TEST(LineStart, AWalkAskedToStopStopsAtTheFirstMarkAndAFailedReadSaysSo) {
    const std::string text(9u * 1024 * 1024, '\n');
    ViewerHarness h(text);
    Viewer& v = h.v();
    FilePos start = 0;
    EXPECT_EQ(FindLineStart(v.lineMarks, v.file, v.system, 9000000, start, {StopAtOnce, nullptr}),
              LineWalk::Stopped);
    EXPECT_EQ(v.lineMarks.known, 2u);  // the mark reached before the stop is kept
    h.system().readAtFails = true;
    EXPECT_EQ(FindLineStart(v.lineMarks, v.file, v.system, 9000000, start, {}), LineWalk::ReadFailed);
}

}  // namespace
}  // namespace morlanta::test
