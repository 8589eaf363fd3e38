// The filtered view over a generated 1 GiB log (one line in 64 an ERROR):
// End, which counts every shown line of the file, beside `grep -c` of the
// same string in the same run, and the first filtered page; and the page
// down of the filtered view beside the plain one.
// Run: build/.../morlantair_bench --benchmark_filter=Filter
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench_text.h"
#include "bench_view.h"
#include "navigation/filter_view.h"
#include "viewer.h"

namespace {

using namespace morlanta;
using bench::FileView;
using bench::SecondsOf;

constexpr char kPattern[] = "ERROR";

// Lines of a service's log, 1 GiB in all, made in /tmp or
// $MORLANTA_BENCH_DIR the first time; one line in 64 holds ERROR.
const std::string& BigLog() {
    static std::string path = [] {
        const char* dir = std::getenv("MORLANTA_BENCH_DIR");
        std::string p = std::string(dir != nullptr ? dir : "/tmp") + "/morlanta-bench-1g.log";
        struct stat st;
        if (stat(p.c_str(), &st) == 0 && st.st_size >= (1ll << 30)) return p;
        std::string chunk;
        for (int i = 0; chunk.size() < (1u << 20); ++i) {
            char line[128];
            std::snprintf(line, sizeof line, "2027-01-04 10:%02d:%02d.%03d %s worker-%d request %d served in %d ms\n",
                          i / 60 % 60, i % 60, i % 1000, i % 64 == 17 ? "ERROR" : "INFO ", i % 8, i, i % 97);
            chunk += line;
        }
        chunk.resize(1u << 20);
        chunk.back() = '\n';
        std::ofstream out(p, std::ios::binary);
        for (int i = 0; i < 1024; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        return p;
    }();
    return path;
}

void NoOptions(SettingsBlock& s) { s.optMatchCase = kOn; }

// The filter put on as the dialog puts it, its first page shown.
void FilterOn(Viewer& v) {
    std::memset(v.filter.text, 0, sizeof v.filter.text);
    std::memcpy(v.filter.text, kPattern, sizeof kPattern - 1);
    v.filter.inverted = false;
    v.filter.on = true;
    ShowFilteredPage(v, false);
}

// End on the filtered log from its first page, and `grep -c` of the same
// string on the same file, in one run; grep_over_viewer above 1: the viewer
// is the faster. The count the top line shows is checked against grep's.
void BM_FilterEndBesideGrep(benchmark::State& state) {
    const std::string grep = "LC_ALL=C grep -F -c '" + std::string(kPattern) + "' " + BigLog();
    double viewer = 0, grepTime = 0;
    uint64_t viewerCount = 0;
    unsigned long long grepCount = 0;
    for (auto _ : state) {
        FileView view(BigLog(), NoOptions, false);
        Viewer& v = view.v();
        FilterOn(v);
        viewer += SecondsOf([&] { EndOfFile(v); });
        viewerCount = v.filter.tally.lines;
        grepTime += SecondsOf([&] {
            FILE* p = popen(grep.c_str(), "r");
            if (p == nullptr || std::fscanf(p, "%llu", &grepCount) != 1) grepCount = 0;
            if (p != nullptr) pclose(p);
        });
    }
    if (viewerCount != grepCount) state.SkipWithError("the viewer's count is not grep's");
    const double n = static_cast<double>(state.iterations());
    state.counters["viewer_ms"] = viewer / n * 1000;
    state.counters["grep_ms"] = grepTime / n * 1000;
    state.counters["grep_over_viewer"] = grepTime / viewer;
    state.counters["lines"] = static_cast<double>(viewerCount);
}
BENCHMARK(BM_FilterEndBesideGrep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The first filtered page of the log, from the file opened.
void BM_FilterFirstPage(benchmark::State& state) {
    FileView view(BigLog(), NoOptions, false);
    for (auto _ : state) {
        view.v().filter.page.top = kNoPos;
        FilterOn(view.v());
    }
}
BENCHMARK(BM_FilterFirstPage)->Unit(benchmark::kMicrosecond);

// Page down through the log, filtered (1) and not (0).
void BM_FilterPageDown(benchmark::State& state) {
    FileView view(BigLog(), NoOptions);
    if (state.range(0) != 0) FilterOn(view.v());
    for (auto _ : state) {
        if (!PageDown(view.v())) {
            state.PauseTiming();
            StartOfFile(view.v());
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FilterPageDown)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
