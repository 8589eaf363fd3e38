// The count of lines over the generated 1 GiB text beside wc -l on the same
// file in the same run, and cat, the time of reading the file at all: the
// counters give each one's time and wc's time over the viewer's (above 1 the
// viewer is the faster). A fresh viewer each time, so that no count is known
// before it starts; the count in memory alone beside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench_text.h"
#include "bench_view.h"
#include "files/line_marks.h"

namespace {

using namespace morlanta;
using bench::BigFile;
using bench::SecondsOf;

int64_t BigFileSize() {
    std::ifstream in(BigFile(), std::ios::binary | std::ios::ate);
    return static_cast<int64_t>(in.tellg());
}

void BM_LineCountBesideWc(benchmark::State& state) {
    const std::string wc = "LC_ALL=C wc -l " + BigFile() + " > /dev/null";
    const std::string cat = "cat " + BigFile() + " > /dev/null";
    double viewer = 0, wcTime = 0, catTime = 0;
    for (auto _ : state) {
        {
            bench::FileView view(BigFile(), [](SettingsBlock&) {}, false);
            Viewer& v = view.v();
            FilePos start = 0;
            LineWalk outcome = LineWalk::Found;
            // A line past the last: the count runs through the whole file.
            viewer += SecondsOf(
                [&] { outcome = FindLineStart(v.lineMarks, v.file, v.system, UINT64_MAX, start, {}); });
            if (outcome != LineWalk::PastEnd) {
                state.SkipWithError("the count did not reach the end of the file");
                return;
            }
        }
        wcTime += SecondsOf([&] { benchmark::DoNotOptimize(std::system(wc.c_str())); });
        catTime += SecondsOf([&] { benchmark::DoNotOptimize(std::system(cat.c_str())); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["viewer_ms"] = viewer / n * 1000;
    state.counters["wc_ms"] = wcTime / n * 1000;
    state.counters["wc_over_viewer"] = wcTime / viewer;
    state.counters["cat_ms"] = catTime / n * 1000;
    state.counters["viewer_GBps"] = static_cast<double>(BigFileSize()) / (viewer / n) / 1e9;
}
BENCHMARK(BM_LineCountBesideWc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The count alone over a large read's worth of the text held in memory.
void BM_LineCountInMemory(benchmark::State& state) {
    std::string bytes(kLineReadSize, '\0');
    {
        std::ifstream in(BigFile(), std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (auto _ : state) benchmark::DoNotOptimize(CountLineEnds(data, bytes.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LineCountInMemory);

}  // namespace
