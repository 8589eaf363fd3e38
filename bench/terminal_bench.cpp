// What presenting the screen costs on a terminal: the bytes sent for a PgDn
// over a full 80 x 25 page and for a one-line scroll (in a scroll region, as
// on an xterm), and the time to present a whole 132 x 64 screen. The bytes
// per key of the real viewer in a pseudo-terminal: bench/bytes_per_key.py. Run: build/.../morlantair_bench --benchmark_filter=Terminal
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/terminal/screen_renderer.h"

namespace {

using namespace morlanta;

// A page of text lines as the viewer shows them: info line, 23 text rows, key bar.
std::vector<ScreenCell> Page(int cols, int rows, int firstLine) {
    std::vector<ScreenCell> cells(static_cast<size_t>(cols * rows), ScreenCell{' ', 0x1B});
    for (int c = 0; c < cols; ++c) cells[static_cast<size_t>(c)] = ScreenCell{'=', 0x30};
    for (int r = 1; r < rows - 1; ++r) {
        std::string line = "Line " + std::to_string(firstLine + r) + ": the quick brown fox jumps over the lazy dog";
        line.resize(static_cast<size_t>((firstLine + r) * 7 % cols), '.');
        for (size_t c = 0; c < line.size(); ++c)
            cells[static_cast<size_t>(r * cols) + c] = ScreenCell{static_cast<uint8_t>(line[c]), 0x1B};
    }
    for (int c = 0; c < cols; ++c) cells[static_cast<size_t>((rows - 1) * cols + c)] = ScreenCell{'F', 0x30};
    return cells;
}

void Alternate(benchmark::State& state, int cols, int rows, int step) {
    std::vector<ScreenCell> a = Page(cols, rows, 0), b = Page(cols, rows, step);
    ScreenRenderer r;
    r.SetColorMode(ColorMode::TrueColor);
    r.SetScrollMethod(ScrollMethod::ScrollUpDown);
    std::string out;
    out.reserve(1 << 20);
    r.Render(a.data(), cols, rows, CursorState{}, out);
    size_t bytes = 0, frames = 0;
    bool flip = false;
    for (auto _ : state) {
        out.clear();
        r.Render(flip ? a.data() : b.data(), cols, rows, CursorState{}, out);
        flip = !flip;
        bytes += out.size();
        ++frames;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_frame"] = frames ? static_cast<double>(bytes) / static_cast<double>(frames) : 0;
}

void TerminalPgDn80x25(benchmark::State& state) { Alternate(state, 80, 25, 23); }
BENCHMARK(TerminalPgDn80x25);

void TerminalScrollOneLine80x25(benchmark::State& state) { Alternate(state, 80, 25, 1); }
BENCHMARK(TerminalScrollOneLine80x25);

void TerminalFullPresent132x64(benchmark::State& state) {
    std::vector<ScreenCell> cells(132 * 64);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = ScreenCell{static_cast<uint8_t>(i), static_cast<uint8_t>(i / 132)};
    ScreenRenderer r;
    r.SetColorMode(ColorMode::TrueColor);
    std::string out;
    out.reserve(1 << 20);
    for (auto _ : state) {
        r.Invalidate();
        out.clear();
        r.Render(cells.data(), 132, 64, CursorState{}, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_frame"] = static_cast<double>(out.size());
}
BENCHMARK(TerminalFullPresent132x64);

}  // namespace
