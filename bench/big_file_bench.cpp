// Sparse files of 8 GiB and, beside them, 1 GiB with a hundred text lines at
// the start, at three quarters and at the end (NUL bytes between them,
// taking no disk): the first page, End, Home and a go to (past 4 GiB in the
// big one), each reported with the blocks read (a block is at most 25,000
// bytes); the two sizes read the same blocks. The files are made once in
// the temporary directory and re-used.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_view.h"
#include "navigation/go_to_parse.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::bench {
namespace {

// The size in GiB is the benchmark's first argument.
uint64_t SizeOf(const benchmark::State& state) { return static_cast<uint64_t>(state.range(0)) << 30; }
uint64_t MiddleOf(uint64_t size) { return size / 4 * 3; }  // 8 GiB: 6,442,450,944

std::string Lines(const char* what) {
    std::string text;
    for (int i = 1; i <= 100; ++i) text += std::string(what) + " line " + std::to_string(i) + "\n";
    return text;
}

bool Put(int fd, const std::string& bytes, uint64_t at) {
    return ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) == static_cast<ssize_t>(bytes.size());
}

std::string SparseLinesPath(uint64_t size) {
    const std::string name = "morlanta-bench-sparse-lines-" + std::to_string(size >> 30) + "g.txt";
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == size && !ec) return path;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string start = Lines("start"), middle = "\n" + Lines("middle"), end = "\n" + Lines("end");
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0 || !Put(fd, start, 0) ||
        !Put(fd, middle, MiddleOf(size) - 1) || !Put(fd, end, size - end.size()))
        std::abort();
    ::close(fd);
    return path;
}

void ReportReads(benchmark::State& state, int64_t reads, int64_t keys) {
    state.counters["blocks/key"] = benchmark::Counter(static_cast<double>(reads) / static_cast<double>(keys));
}

// The viewer opened and the first page drawn, as at start-up.
void BM_BigFileFirstPage(benchmark::State& state) {
    const std::string path = SparseLinesPath(SizeOf(state));
    int64_t reads = 0, keys = 0;
    for (auto _ : state) {
        FileView view(path, [](SettingsBlock&) {});
        reads += view.system().reads;
        ++keys;
        benchmark::DoNotOptimize(view.v().view.page.pageChars[0]);
    }
    ReportReads(state, reads, keys);
}
BENCHMARK(BM_BigFileFirstPage)->Arg(1)->Arg(8)->ArgName("GiB")->Unit(benchmark::kMillisecond);

// One move from a set-up position, timed and counted: End from the start,
// Home from the end, a go to three quarters (decimal) from the start.
enum Move { kEnd, kHome, kGoTo };

void BM_BigFileMove(benchmark::State& state) {
    const uint64_t size = SizeOf(state);
    FileView view(SparseLinesPath(size), [](SettingsBlock&) {});
    Viewer& v = view.v();
    const auto move = static_cast<Move>(state.range(1));
    const std::string middle = std::to_string(MiddleOf(size));
    int64_t reads = 0, keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (move == kHome) {
            EndOfFile(v);
        } else {
            StartOfFile(v);
        }
        const int before = view.system().reads;
        state.ResumeTiming();
        switch (move) {
            case kEnd: EndOfFile(v); break;
            case kHome: StartOfFile(v); break;
            case kGoTo:
                if (JumpGoToDecimal(v, middle.c_str()) != GoToResult::Jumped) std::abort();
                break;
        }
        reads += view.system().reads - before;
        ++keys;
    }
    ReportReads(state, reads, keys);
}
BENCHMARK(BM_BigFileMove)
    ->ArgsProduct({{1, 8}, {kEnd, kHome, kGoTo}})
    ->ArgNames({"GiB", "end0_home1_goto2"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morlanta::bench
