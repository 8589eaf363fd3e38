// The search by regular expression over the generated 1 GiB text beside
// grep -E -c and rg -c (-i where the case is ignored; rg where it is
// installed) on the same file in the same run: an absent pattern that starts
// with a literal, and an absent one of classes, in KOI8-R (the 16-bit
// working text of the 8-bit sets) and in the same text in UTF-8 (matched
// as its bytes stand), with and without Match case. The counters give each one's
// time and grep's and rg's over the viewer's: above 1 the viewer is the faster.
// Run: build/.../morlantair_bench --benchmark_filter=Regex
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_text.h"
#include "files/charsets.h"
#include "files/file_window.h"
#include "navigation/search_engine.h"
#include "support/test_system.h"
#include "support/virtual_console.h"
#include "viewer.h"

namespace {

using namespace morlanta;
using bench::BigFile;
using bench::BigUtf8File;
using bench::SecondsOf;

constexpr const char* kPatterns[] = {"zebra[0-9]+ crossing", "[0-9]{3}[a-z]{2}"};

// A viewer of its own with the big file open and the pattern compiled.
struct RegexRun {
    RegexRun(const std::string& file, const char* pattern, uint8_t charset, bool matchCase) : system{{file}} {
        v.startup.fileName = file;
        open = OpenViewedFile(v.file, v.system, v.startup.fileName, CompressedFiles::Decoded) &&
               QueryFileSize(v.file, v.system);
        if (!open) return;
        v.settings.charset = charset;
        v.settings.optMatchCase = FlagOf(matchCase);
        v.settings.optWholeWords = kOff;
        v.settings.optRegex = kOn;
        std::memset(v.settings.searchText, 0, sizeof v.settings.searchText);
        std::memcpy(v.settings.searchText, pattern, std::strlen(pattern));
        RegexMessage problem;
        open = PrepareRegexFromSettings(v, problem);
        v.view.topPos = 0;
        LoadBlockAt(v.file, v.system, 0);
    }
    ~RegexRun() {
        if (open) CloseViewedFile(v.file, v.system);
    }
    SearchOutcome Run() {
        FilePos m = 0, length = 0;
        RegexMessage problem;
        return RunRegexSearch(v, m, length, problem);
    }

    test::VirtualConsole console;
    test::TestSystem system;
    Viewer v{console, system};
    bool open = false;
};

void BM_RegexBesideGrep(benchmark::State& state) {
    const char* pattern = kPatterns[state.range(0)];
    const auto charset = static_cast<uint8_t>(state.range(1));
    const bool matchCase = state.range(2) != 0;
    const std::string& file = IsMultiByte(charset) ? BigUtf8File() : BigFile();
    const std::string tail = std::string(matchCase ? " -c '" : " -i -c '") + pattern + "' " + file + " > /dev/null";
    const std::string grep = "LC_ALL=C grep -E" + tail;
    const std::string rg = "rg" + tail;
    const bool haveRg = std::system("command -v rg > /dev/null 2>&1") == 0;
    double viewer = 0, grepTime = 0, rgTime = 0;
    for (auto _ : state) {
        {
            RegexRun run(file, pattern, charset, matchCase);
            if (!run.open) {
                state.SkipWithError("cannot open the benchmark file or compile the pattern");
                return;
            }
            SearchOutcome outcome = SearchOutcome::Found;
            viewer += SecondsOf([&] { outcome = run.Run(); });
            if (outcome != SearchOutcome::NotFound) {
                state.SkipWithError("the absent pattern was found, or the search failed");
                return;
            }
        }
        grepTime += SecondsOf([&] { benchmark::DoNotOptimize(std::system(grep.c_str())); });
        if (haveRg) rgTime += SecondsOf([&] { benchmark::DoNotOptimize(std::system(rg.c_str())); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["viewer_ms"] = viewer / n * 1000;
    state.counters["grep_ms"] = grepTime / n * 1000;
    state.counters["grep_over_viewer"] = grepTime / viewer;
    if (haveRg) {
        state.counters["rg_ms"] = rgTime / n * 1000;
        state.counters["rg_over_viewer"] = rgTime / viewer;
    }
}
BENCHMARK(BM_RegexBesideGrep)
    ->ArgsProduct({{0, 1}, {kCharsetKoi, kCharsetUtf8}, {0, 1}})
    ->ArgNames({"pattern", "charset", "matchCase"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
