// The chrome drawn with every page and every modifier change: the information
// line and the key bars. Run: build/.../morlantair_bench --benchmark_filter=Chrome
#include <benchmark/benchmark.h>

#include <string>

#include "chrome/bars.h"
#include "chrome/top_line.h"
#include "support/viewer_harness.h"

namespace {

using namespace morlanta;

void ChromeInfoLine(benchmark::State& state) {
    test::ViewerHarness h(std::string(100000, 'x'), 132, 60, "a-rather-long-file-name.txt");
    h.v().view.topPos = 12345;
    for (auto _ : state) {
        DrawInfoLine(h.v());
        benchmark::DoNotOptimize(h.console().Cells());
    }
}
BENCHMARK(ChromeInfoLine);

void ChromeNormalBar(benchmark::State& state) {
    test::ViewerHarness h(std::string(100000, 'x'), 132, 60);
    for (auto _ : state) {
        DrawNormalBar(h.v());
        benchmark::DoNotOptimize(h.console().Cells());
    }
}
BENCHMARK(ChromeNormalBar);

}  // namespace
