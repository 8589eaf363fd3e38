// Search speed over a generated 1 GiB text: an absent string, with and
// without match case, in the DOS set and in KOI8-R, beside grep -F -i -c on
// the same file. Run: build/.../morlantair_bench --benchmark_filter=Search
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "files/file_window.h"
#include "navigation/search_engine.h"
#include "support/test_system.h"
#include "support/virtual_console.h"
#include "viewer.h"

namespace {

using namespace morlanta;

const std::string& BigFile() {
    static std::string path = [] {
        const char* dir = std::getenv("MORLANTA_BENCH_DIR");
        std::string p = std::string(dir != nullptr ? dir : "/tmp") + "/morlanta-bench-1g.txt";
        struct stat st;
        if (stat(p.c_str(), &st) == 0 && st.st_size >= (1ll << 30)) return p;
        // Lines of English and KOI8-R Russian words, 1 GiB in all.
        std::string line = "The quick brown fox jumps over the lazy dog 0123456789; ";
        const char koi[] = "\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2! \xe2\xd9\xd3\xd4\xd2\xc1\xd1 \xcc\xc9\xd3\xc1.";
        line += koi;
        line += "\n";
        std::string chunk;
        while (chunk.size() < (1u << 20)) chunk += line;
        chunk.resize(1u << 20);
        std::ofstream out(p, std::ios::binary);
        for (int i = 0; i < 1024; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        return p;
    }();
    return path;
}

void SearchWholeFile(benchmark::State& state, uint8_t charset, bool matchCase) {
    test::VirtualConsole console;
    test::TestSystem system({BigFile()});
    Viewer v(console, system);
    v.startup.fileName = BigFile();
    if (!OpenViewedFile(v) || !QueryFileSize(v)) {
        state.SkipWithError("cannot open the benchmark file");
        return;
    }
    v.settings.charset = charset;
    v.settings.optMatchCase = FlagOf(matchCase);
    v.settings.optWholeWords = kOff;
    v.settings.optMask = kOff;
    std::memset(v.settings.searchText, 0, sizeof v.settings.searchText);
    std::memcpy(v.settings.searchText, "zebra crossing", 14);
    SearchPattern p;
    PrepareFromSettings(v, p);
    for (auto _ : state) {
        v.view.topPos = 0;
        LoadBlockAt(v, 0);
        FilePos m = 0;
        benchmark::DoNotOptimize(RunSearch(v, p, 0, m));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * v.file.fileSize);
    CloseViewedFile(v);
}

void BM_SearchDos(benchmark::State& s) { SearchWholeFile(s, 0, false); }
void BM_SearchDosMatchCase(benchmark::State& s) { SearchWholeFile(s, 0, true); }
void BM_SearchKoi(benchmark::State& s) { SearchWholeFile(s, 2, false); }
void BM_SearchKoiMatchCase(benchmark::State& s) { SearchWholeFile(s, 2, true); }

// grep on the same file, for comparison: the figure to meet.
void BM_SearchGrepFixedIgnoreCase(benchmark::State& state) {
    std::string cmd = "grep -F -i -c 'zebra crossing' " + BigFile() + " > /dev/null";
    for (auto _ : state) {
        int rc = std::system(cmd.c_str());
        benchmark::DoNotOptimize(rc);
    }
    struct stat st;
    stat(BigFile().c_str(), &st);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * st.st_size);
}

BENCHMARK(BM_SearchDos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchDosMatchCase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchKoi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchKoiMatchCase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchGrepFixedIgnoreCase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

