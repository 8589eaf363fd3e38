// Random walks of the scrolling commands over texts of several blocks,
// checked against a model worked out from the text alone: the list of the
// screen lines' starts (one per line in UnWrap mode, a line in rows of the
// screen width in Wrap mode) and the rules of each command on that list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

constexpr int kRows = 23;  // text rows of an 80 x 25 screen
constexpr int kCols = 80;

// Lines of 0 to 200 letters and blanks, each ended by LF or CR LF.
std::string RandomLines(std::mt19937& rng, size_t bytes, bool crlf) {
    std::string text;
    while (text.size() < bytes) {
        const size_t length = rng() % 201;
        for (size_t i = 0; i < length; ++i) text.push_back(rng() % 6 == 0 ? ' ' : static_cast<char>('a' + rng() % 26));
        if (crlf) text.push_back('\r');
        text.push_back('\n');
    }
    return text;
}

std::vector<FilePos> ScreenLineStarts(const std::string& text, bool wrap) {
    std::vector<FilePos> starts;
    FilePos lineStart = 0;
    for (FilePos p = 0; p < text.size(); ++p) {
        if (text[p] != '\n') continue;
        const FilePos length = p - lineStart - (p > lineStart && text[p - 1] == '\r' ? 1 : 0);
        const FilePos rows = wrap ? std::max<FilePos>(1, (length + kCols - 1) / kCols) : 1;
        for (FilePos r = 0; r < rows; ++r) starts.push_back(lineStart + r * kCols);
        lineStart = p + 1;
    }
    return starts;
}

struct Model {
    std::vector<FilePos> starts;
    FilePos size = 0;
    int top = 0;       // index into starts
    int last = 0;      // where Backspace returns
    bool eof = false;  // the last build reached the end of the file

    int Count() const { return static_cast<int>(starts.size()); }
    bool PageReachesEnd(int i) const { return i + kRows > Count(); }
    int RowOf(FilePos p) const {
        return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), p) - starts.begin()) - 1;
    }
    FilePos Rest() const { return size - starts[static_cast<size_t>(top)]; }
    // The page at the top was built in full and shown.
    void Shown() { eof = PageReachesEnd(top); }

    void Start() { Shown(); }
    void LineDown() {
        if (eof) return;
        last = top;
        ++top;
        Shown();
    }
    void LineUp() {
        last = top;
        if (top == 0) return;
        --top;
        Shown();
    }
    // Near the end every step builds the whole page; far from it only the
    // first line, which never reaches the end.
    bool PageDown(bool noRedraw = false) {
        if (eof) return false;
        const int first = top;
        const bool silent = Rest() <= 4000;
        for (int i = 0; i < kRows && !eof; ++i) {
            ++top;
            eof = silent && PageReachesEnd(top);
        }
        last = first;
        if (!noRedraw) Shown();
        return true;
    }
    void PageUp() {
        if (top == 0) return;
        last = top;
        top = std::max(0, top - kRows);
        Shown();
    }
    void TenPagesUp() {
        if (top == 0) return;
        last = top;
        top = std::max(0, top - 10 * kRows);
        Shown();
    }
    void TenPagesDown() {
        if (eof) return;
        const int first = top;
        if (Rest() >= 30000) {
            for (int m = 1; m <= 10; ++m) {
                const int k = first + m * kRows;
                if (k >= Count()) break;
                top = k;
                if (PageReachesEnd(k)) break;
            }
        } else {
            for (int m = 0; m < 10 && PageDown(true); ++m) {
            }
        }
        last = first;
        Shown();
    }
    void StartOfFile() {
        if (top == 0) return;
        last = top;
        top = 0;
        Shown();
    }
    void EndOfFile() {
        if (size < static_cast<FilePos>(kRows)) return;
        last = top;
        top = std::max(0, RowOf(size - 3) - (kRows - 1));
        Shown();
    }
    void BackToLast() {
        std::swap(top, last);
        Shown();
    }
};

TEST(ScrollingModel, RandomWalksMatchTheLineModel) {
    std::mt19937 rng(2026);
    for (int round = 0; round < 12; ++round) {
        const bool wrap = round % 2 == 0;
        const bool crlf = round % 4 >= 2;
        const std::string text = RandomLines(rng, round < 4 ? 90000 : 300000, crlf);
        ViewerHarness h(text);
        ViewOptions o;
        o.wrap = wrap;
        ApplyOptions(h.v(), o);
        Viewer& v = h.v();
        Redraw(v);
        Model m;
        m.starts = ScreenLineStarts(text, wrap);
        m.size = static_cast<FilePos>(text.size());
        m.Start();
        for (int step = 0; step < 400; ++step) {
            const int command = static_cast<int>(rng() % 20);
            const char* name = "";
            switch (command) {
                case 0: case 1: case 2: name = "Down"; LineDown(v); m.LineDown(); break;
                case 3: case 4: case 5: name = "Up"; LineUp(v); m.LineUp(); break;
                case 6: case 7: case 8: name = "PgDn"; PageDown(v); m.PageDown(); break;
                case 9: case 10: case 11: name = "PgUp"; PageUp(v); m.PageUp(); break;
                case 12: name = "Ctrl-PgDn"; TenPagesDown(v); m.TenPagesDown(); break;
                case 13: name = "Ctrl-PgUp"; TenPagesUp(v); m.TenPagesUp(); break;
                case 14: name = "Home"; StartOfFile(v); m.StartOfFile(); break;
                case 15: name = "End"; EndOfFile(v); m.EndOfFile(); break;
                default: name = "Backspace"; BackToLast(v); m.BackToLast(); break;
            }
            ASSERT_EQ(v.view.topPos, m.starts[static_cast<size_t>(m.top)])
                << (wrap ? "Wrap" : "UnWrap") << (crlf ? " CR LF" : " LF") << " round " << round << " step " << step << " " << name;
            const size_t row0 = m.starts[static_cast<size_t>(m.top)];
            size_t lineEnd = text.find('\n', row0);
            if (lineEnd > row0 && text[lineEnd - 1] == '\r') --lineEnd;
            const std::string expected =
                text.substr(row0, std::min<size_t>(wrap ? kCols : kCols - 1, lineEnd - row0));
            std::string shown = TextRow(h, 0);
            if (!wrap && shown.size() == kCols) shown.pop_back();  // the stopper of a cut line
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            std::string want = expected;
            while (!want.empty() && want.back() == ' ') want.pop_back();
            ASSERT_EQ(shown, want) << "round " << round << " step " << step << " " << name;
        }
    }
}

}  // namespace
}  // namespace morlanta::test
