// Speed of the view on a generated 1 GiB text file: start to the first page,
// PgDn, Up, Ctrl-PgDn, End, Home, and a full page build in Wrap and UnWrap
// mode. The file is written once into the temporary directory and re-used.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_view.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::bench {
namespace {

constexpr uint64_t kBigFileSize = uint64_t{1} << 30;

// Lines of 10 to 109 characters, words of letters and digits, LF ends.
std::string BigFilePath() {
    const std::string path = (std::filesystem::temp_directory_path() / "morlanta-bench-1gib.txt").string();
    std::error_code ec;
    // An earlier file is accepted on its size alone, so after a change to the generator the old
    // one has to be deleted by hand. A missing file sets ec and is then written.
    if (std::filesystem::file_size(path, ec) == kBigFileSize && !ec) return path;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    // Whole buffers of 16 MiB: 64 of them make exactly 1 GiB.
    std::vector<char> buffer(size_t{1} << 24);
    uint64_t written = 0;
    // The fixed seed gives the same text on every machine, so runs can be compared.
    uint32_t seed = 12345;
    size_t fill = 0;
    while (written < kBigFileSize) {
        seed = seed * 1103515245u + 12345u;
        // The upper half of the seed is used because the low bits of such a generator repeat after
        // a short period.
        size_t length = 10 + (seed >> 16) % 100;
        for (size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t r = (seed >> 16) % 32;
            // Of the 32 values, 0 to 4 give a space, 5 to 7 the digits 5 to 7, and 8 to 31 the
            // letters a to x; r = 10 gives 'c'.
            buffer[fill++] = r < 5 ? ' ' : r < 8 ? static_cast<char>('0' + r) : static_cast<char>('a' + r - 8);
            if (fill == buffer.size()) {
                const uint64_t n = std::min<uint64_t>(fill, kBigFileSize - written);
                std::fwrite(buffer.data(), 1, n, f);
                written += n;
                fill = 0;
                if (written >= kBigFileSize) break;
            }
        }
        // The break above leaves only the inner loop; this one ends the outer loop before another
        // line end is put in the buffer.
        if (written >= kBigFileSize) break;
        buffer[fill++] = '\n';
        if (fill == buffer.size()) {
            const uint64_t n = std::min<uint64_t>(fill, kBigFileSize - written);
            std::fwrite(buffer.data(), 1, n, f);
            written += n;
            fill = 0;
        }
    }
    if (fill > 0 && written < kBigFileSize) std::fwrite(buffer.data(), 1, std::min<uint64_t>(fill, kBigFileSize - written), f);
    std::fclose(f);
    return path;
}

// A viewer with the big file open, as start-up leaves it.
class BigView : public FileView {
public:
    explicit BigView(bool wrap = true)
        : FileView(BigFilePath(), [wrap](SettingsBlock& s) { s.wrap = FlagOf(wrap); }) {}
    void JumpTo(FilePos p) {
        v().view.topPos = p;
        MarkTopStale(v().view);
        Redraw(v());
    }
};

constexpr FilePos kMiddle = 1u << 29;

void BM_StartToFirstPage(benchmark::State& state) {
    // Makes the file before the timing starts; the call in BigView's constructor then only finds
    // it. Closing the view is timed too, as it is destroyed within each pass.
    BigFilePath();
    for (auto _ : state) {
        BigView view;
        benchmark::DoNotOptimize(view.v().view.page.pageChars[0]);
    }
}
BENCHMARK(BM_StartToFirstPage)->Unit(benchmark::kMicrosecond);

void BM_PageDown(benchmark::State& state) {
    BigView view(state.range(0) != 0);
    view.JumpTo(kMiddle);
    for (auto _ : state) {
        PageDown(view.v());
        // Back to the middle after 64 MiB, so that no timed step meets the end of the file; the
        // jump itself is not timed.
        if (view.v().view.topPos > kMiddle + (1u << 26)) {
            state.PauseTiming();
            view.JumpTo(kMiddle);
            state.ResumeTiming();
        }
    }
}
// Arg(1) runs in Wrap mode, Arg(0) in UnWrap mode.
BENCHMARK(BM_PageDown)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_LineUp(benchmark::State& state) {
    BigView view(state.range(0) != 0);
    view.JumpTo(kMiddle);
    for (auto _ : state) {
        LineUp(view.v());
        if (view.v().view.topPos < kMiddle - (1u << 26)) {
            state.PauseTiming();
            view.JumpTo(kMiddle);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LineUp)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PageUp(benchmark::State& state) {
    BigView view(state.range(0) != 0);
    view.JumpTo(kMiddle);
    for (auto _ : state) {
        PageUp(view.v());
        if (view.v().view.topPos < kMiddle - (1u << 26)) {
            state.PauseTiming();
            view.JumpTo(kMiddle);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PageUp)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TenPagesDown(benchmark::State& state) {
    BigView view;
    view.JumpTo(kMiddle);
    for (auto _ : state) {
        TenPagesDown(view.v());
        if (view.v().view.topPos > kMiddle + (1u << 27)) {
            state.PauseTiming();
            view.JumpTo(kMiddle);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TenPagesDown)->Unit(benchmark::kMicrosecond);

void BM_EndOfFile(benchmark::State& state) {
    BigView view;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass must start from the middle again: from the second pass on the view would
        // otherwise stand at the end already.
        view.JumpTo(kMiddle);
        state.ResumeTiming();
        EndOfFile(view.v());
    }
}
BENCHMARK(BM_EndOfFile)->Unit(benchmark::kMicrosecond);

void BM_StartOfFile(benchmark::State& state) {
    BigView view;
    for (auto _ : state) {
        state.PauseTiming();
        view.JumpTo(kMiddle);
        state.ResumeTiming();
        StartOfFile(view.v());
    }
}
BENCHMARK(BM_StartOfFile)->Unit(benchmark::kMicrosecond);

// Draws the page of the view again and again: the cost of every redraw,
// with the bytes the page took.
void RedrawRepeatedly(benchmark::State& state, Viewer& v) {
    for (auto _ : state) {
        Redraw(v);
        benchmark::DoNotOptimize(v.console.Cells()[80].attr);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (v.view.buildOffset - v.view.topOffset));
}

// A page built and shown from a top already in the block: the cost of every redraw.
void BM_PageBuild(benchmark::State& state) {
    BigView view(state.range(0) != 0);
    view.JumpTo(kMiddle);
    Redraw(view.v());
    RedrawRepeatedly(state, view.v());
}
BENCHMARK(BM_PageBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same page with three words marked and the matches of a search: the
// cost of the marks (BM_PageBuild is the page with nothing marked).
void BM_PageBuildMarked(benchmark::State& state) {
    BigView view(state.range(0) != 0);
    Viewer& v = view.v();
    for (const char* word : {"ab", "c1", "zz"}) {
        MarkedWords& m = v.search.marks;
        const size_t n = std::strlen(word);
        std::memcpy(m.text[m.count], word, n);
        m.length[m.count] = static_cast<uint8_t>(n);
        ++m.count;
    }
    std::memcpy(v.settings.searchText, "de", 3);
    v.search.marks.searchMarked = true;
    view.JumpTo(kMiddle);
    RedrawRepeatedly(state, v);
}
BENCHMARK(BM_PageBuildMarked)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same page with the overstrike and colour filter on: the cost of the
// filter on text that holds no sequences (Wrap, UnWrap).
void BM_PageBuildStyleFilter(benchmark::State& state) {
    BigView view(state.range(0) != 0);
    view.v().view.styleFilter = true;
    view.JumpTo(kMiddle);
    RedrawRepeatedly(state, view.v());
}
BENCHMARK(BM_PageBuildStyleFilter)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A page of man and git output: bold headings struck twice, underlined
// words, SGR colours on every line.
std::string StyledFilePath() {
    const std::string path = (std::filesystem::temp_directory_path() / "morlanta-bench-styled.txt").string();
    std::string text;
    for (int line = 0; text.size() < (1u << 20); ++line) {
        text += line % 7 == 0 ? "N\bNA\bAM\bME\bE" : "       ";
        text += " \x1b[33mcommit\x1b[m 1a2b3c4d _\bf_\bi_\bl_\be words of the line \x1b[1;31mred\x1b[0m and more\n";
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

void BM_PageBuildStyledText(benchmark::State& state) {
    FileView view(StyledFilePath(), [](SettingsBlock&) {});
    view.v().view.styleFilter = state.range(0) != 0;
    view.v().view.topPos = 1u << 19;
    MarkTopStale(view.v().view);
    Redraw(view.v());
    RedrawRepeatedly(state, view.v());
}
BENCHMARK(BM_PageBuildStyledText)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morlanta::bench
