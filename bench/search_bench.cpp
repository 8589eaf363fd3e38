// Search speed over a generated 1 GiB text: an absent string, with and
// without match case, in the DOS set and in KOI8-R, forward and back from
// the end of the file (the large reads then run backwards), beside grep -F -c and
// rg -F -c (-i where the case is ignored) on the same file.
// Run: build/.../morlantair_bench --benchmark_filter=Search
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "files/charsets.h"
#include "files/file_window.h"
#include "files/read_ahead.h"
#include "bench_text.h"
#include "navigation/search_engine.h"
#include "support/test_system.h"
#include "support/virtual_console.h"
#include "viewer.h"

namespace {

using namespace morlanta;
using bench::BigFile;
using bench::SecondsOf;

constexpr char kAbsent[] = "zebra crossing";

// A viewer of its own with the big file open at its first block and the
// absent string prepared: the virtual console counts the polls for Esc and
// ends a run that polls for too long, so each search takes a fresh one.
struct AbsentSearch {
    AbsentSearch(uint8_t charset, bool matchCase, bool allSets = false, const char* absent = kAbsent) {
        v.startup.fileName = BigFile();
        open = OpenViewedFile(v.file, v.system, v.startup.fileName, CompressedFiles::Decoded) && QueryFileSize(v.file, v.system);
        if (!open) return;
        v.settings.charset = charset;
        v.settings.optMatchCase = FlagOf(matchCase);
        v.settings.optWholeWords = kOff;
        v.settings.optMask = kOff;
        std::memset(v.settings.searchText, 0, sizeof v.settings.searchText);
        std::memcpy(v.settings.searchText, absent, std::strlen(absent));
        v.settings.optAllCharsets = FlagOf(allSets);
        PrepareFormsFromSettings(v, all);
        v.view.topPos = 0;
        LoadBlockAt(v.file, v.system, 0);
    }
    ~AbsentSearch() {
        if (open) CloseViewedFile(v.file, v.system);
    }
    SearchOutcome Run(SearchDirection direction) {
        FilePos m = 0;
        int which = 0;
        if (direction == SearchDirection::Backward) return RunSearchBackwardForms(v, all.forms, v.file.fileSize, m, which);
        return RunSearchForms(v, all.forms, 0, m, which);
    }

    test::VirtualConsole console;
    test::TestSystem system{{BigFile()}};
    Viewer v{console, system};
    AllSetsPatterns all;
    bool open = false;
};

void SetBigFileBytes(benchmark::State& state) {
    struct stat st;
    stat(BigFile().c_str(), &st);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * st.st_size);
}

// One search over the whole file; only the search itself is timed.
void SearchWholeFile(benchmark::State& state, uint8_t charset, bool matchCase,
                     SearchDirection direction = SearchDirection::Forward, bool allSets = false,
                     const char* absent = kAbsent) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<AbsentSearch> search(std::in_place, charset, matchCase, allSets, absent);
        if (!search->open) {
            state.SkipWithError("cannot open the benchmark file");
            return;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(search->Run(direction));
        state.PauseTiming();
        search.reset();
        state.ResumeTiming();
    }
    SetBigFileBytes(state);
}

void BM_SearchDos(benchmark::State& s) { SearchWholeFile(s, 0, false); }
void BM_SearchDosMatchCase(benchmark::State& s) { SearchWholeFile(s, 0, true); }
void BM_SearchKoi(benchmark::State& s) { SearchWholeFile(s, 2, false); }
void BM_SearchKoiMatchCase(benchmark::State& s) { SearchWholeFile(s, 2, true); }
void BM_SearchDosBackward(benchmark::State& s) { SearchWholeFile(s, 0, false, SearchDirection::Backward); }
void BM_SearchKoiBackward(benchmark::State& s) { SearchWholeFile(s, 2, false, SearchDirection::Backward); }
void BM_SearchUtf8(benchmark::State& s) { SearchWholeFile(s, kCharsetUtf8, false); }
void BM_SearchUtf8Backward(benchmark::State& s) { SearchWholeFile(s, kCharsetUtf8, false, SearchDirection::Backward); }

// An absent Russian phrase (CP 866, as typed) full of Е, which ignoring
// case also stands for Ё: "ежевика в тумане".
constexpr char kAbsentRussian[] = "\xa5\xa6\xa5\xa2\xa8\xaa\xa0 \xa2 \xe2\xe3\xac\xa0\xad\xa5";

// "All character sets": the absent string in each of the six sets in one
// walk, English and Russian, beside the single set above (goal: within 2x).
void BM_SearchAllSets(benchmark::State& s) {
    SearchWholeFile(s, 0, false, SearchDirection::Forward, true, s.range(0) != 0 ? kAbsentRussian : kAbsent);
}
void BM_SearchDosRussian(benchmark::State& s) {
    SearchWholeFile(s, 0, false, SearchDirection::Forward, false, kAbsentRussian);
}

// The scan alone, without reading: the absent string (English, or Russian
// full of Е) against 25,000-byte blocks of the benchmark text held in memory
// (a large read's worth), in the DOS set and KOI8-R, ignoring case and with
// match case.
void BM_SearchScanInMemory(benchmark::State& state) {
    const uint8_t charset = static_cast<uint8_t>(state.range(0));
    const bool matchCase = state.range(1) != 0;
    const std::string absent = state.range(2) != 0 ? kAbsentRussian : kAbsent;
    std::string bytes(kReadAheadSize, '\0');
    {
        std::ifstream in(BigFile(), std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    SearchPattern p;
    PrepareSearchPattern(p, reinterpret_cast<const uint8_t*>(absent.data()), static_cast<int>(absent.size()), charset,
                         matchCase, false);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t step = kBlockSize - absent.size();
    for (auto _ : state) {
        for (size_t at = 0; at + kBlockSize <= bytes.size(); at += step)
            benchmark::DoNotOptimize(FindInBlock(p, data + at, 0, kBlockSize));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_SearchScanInMemory)
    ->ArgsProduct({{0, 2}, {0, 1}, {0, 1}})
    ->ArgNames({"charset", "matchCase", "russian"});

// grep on the same file, for comparison: the figure to meet.
void BM_SearchGrepFixedIgnoreCase(benchmark::State& state) {
    std::string cmd = std::string("grep -F -i -c '") + kAbsent + "' " + BigFile() + " > /dev/null";
    for (auto _ : state) {
        int rc = std::system(cmd.c_str());
        benchmark::DoNotOptimize(rc);
    }
    SetBigFileBytes(state);
}

// The viewer's search (DOS set and KOI8-R, with and without match case) and
// grep -F -c and rg -F -c (both with -i where the case is ignored; rg where
// it is installed) on the same file in the same run, and cat, the time of
// reading the file at all; the counters give each one's time and grep's and
// rg's time over the viewer's: above 1 the viewer is the faster.
void BM_SearchBesideGrep(benchmark::State& state) {
    const uint8_t charset = static_cast<uint8_t>(state.range(0));
    const bool matchCase = state.range(1) != 0;
    const std::string options = matchCase ? " -F -c '" : " -F -i -c '";
    const std::string tail = std::string(kAbsent) + "' " + BigFile() + " > /dev/null";
    const std::string grep = "LC_ALL=C grep" + options + tail;
    const std::string rg = "rg" + options + tail;
    const std::string cat = "cat " + BigFile() + " > /dev/null";
    const bool haveRg = std::system("command -v rg > /dev/null 2>&1") == 0;
    double viewer = 0, grepTime = 0, rgTime = 0, catTime = 0;
    for (auto _ : state) {
        {
            AbsentSearch search(charset, matchCase);
            if (!search.open) {
                state.SkipWithError("cannot open the benchmark file");
                return;
            }
            viewer += SecondsOf([&] { benchmark::DoNotOptimize(search.Run(SearchDirection::Forward)); });
        }
        grepTime += SecondsOf([&] { benchmark::DoNotOptimize(std::system(grep.c_str())); });
        if (haveRg) rgTime += SecondsOf([&] { benchmark::DoNotOptimize(std::system(rg.c_str())); });
        catTime += SecondsOf([&] { benchmark::DoNotOptimize(std::system(cat.c_str())); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["viewer_ms"] = viewer / n * 1000;
    state.counters["grep_ms"] = grepTime / n * 1000;
    state.counters["grep_over_viewer"] = grepTime / viewer;
    state.counters["cat_ms"] = catTime / n * 1000;
    if (haveRg) {
        state.counters["rg_ms"] = rgTime / n * 1000;
        state.counters["rg_over_viewer"] = rgTime / viewer;
    }
}
BENCHMARK(BM_SearchBesideGrep)
    ->ArgsProduct({{0, 2}, {0, 1}})
    ->ArgNames({"charset", "matchCase"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

BENCHMARK(BM_SearchDos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchDosMatchCase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchKoi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchKoiMatchCase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchDosBackward)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchKoiBackward)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchUtf8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchUtf8Backward)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchDosRussian)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchAllSets)->Arg(0)->Arg(1)->ArgName("russian")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchGrepFixedIgnoreCase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

