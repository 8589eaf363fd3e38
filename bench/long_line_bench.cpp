// Keys in a generated 1 GiB file of one line without a line end, and the
// first page of a sparse file of NUL bytes: End, 25 lines up and 5 pages up
// after End in Wrap and UnWrap mode, each reported with the blocks and the
// bytes read per key (a block is at most 25,000 bytes). The files are made
// once in the temporary directory and re-used; the sparse one takes no disk
// space.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_view.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::bench {
namespace {

constexpr uint64_t kOneLineSize = uint64_t{1} << 30;
constexpr uint64_t kSparseSize = uint64_t{1} << 30;

bool HasSize(const std::string& path, uint64_t size) {
    std::error_code ec;
    return std::filesystem::file_size(path, ec) == size && !ec;
}

// Letters, digits and spaces, no line end anywhere.
std::string OneLinePath() {
    const std::string path = (std::filesystem::temp_directory_path() / "morlanta-bench-one-line-1g.txt").string();
    if (HasSize(path, kOneLineSize)) return path;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::vector<char> buffer(size_t{1} << 20);
    uint32_t seed = 4242;
    for (uint64_t written = 0; written < kOneLineSize; written += buffer.size()) {
        for (char& c : buffer) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t r = (seed >> 16) % 40;
            c = r < 6 ? ' ' : r < 16 ? static_cast<char>('0' + r - 6) : static_cast<char>('a' + r - 16);
        }
        std::fwrite(buffer.data(), 1, buffer.size(), f);
    }
    std::fclose(f);
    return path;
}

std::string SparsePath() {
    const std::string path = (std::filesystem::temp_directory_path() / "morlanta-bench-sparse-nul.bin").string();
    if (HasSize(path, kSparseSize)) return path;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(kSparseSize)) != 0) std::abort();
    ::close(fd);
    return path;
}

// The file open with the wrap and the text filter given.
class LineView : public FileView {
public:
    LineView(const std::string& path, bool wrap, bool filter = true)
        : FileView(path, [wrap, filter](SettingsBlock& s) {
              s.wrap = FlagOf(wrap);
              s.textFilter = FlagOf(filter);
          }) {}
};

// What a key read, counted by the test system around the keys timed.
struct Reads {
    int64_t blocks = 0;
    uint64_t bytes = 0;
};

Reads ReadsSoFar(LineView& view) { return {view.system().reads, view.system().bytesRead}; }

void AddReads(Reads& total, const Reads& before, const Reads& after) {
    total.blocks += after.blocks - before.blocks;
    total.bytes += after.bytes - before.bytes;
}

void ReportReads(benchmark::State& state, const Reads& reads, int64_t keys) {
    const double n = static_cast<double>(keys);
    state.counters["blocks/key"] = benchmark::Counter(static_cast<double>(reads.blocks) / n);
    state.counters["bytes/key"] = benchmark::Counter(static_cast<double>(reads.bytes) / n);
}

// End from the start of the file, each time; the reads are counted.
void EndFromTheStart(benchmark::State& state, LineView& view) {
    Reads reads;
    int64_t keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartOfFile(view.v());
        const Reads before = ReadsSoFar(view);
        state.ResumeTiming();
        EndOfFile(view.v());
        AddReads(reads, before, ReadsSoFar(view));
        ++keys;
    }
    ReportReads(state, reads, keys);
}

void BM_OneLineEnd(benchmark::State& state) {
    LineView view(OneLinePath(), state.range(0) != 0);
    EndFromTheStart(state, view);
}
BENCHMARK(BM_OneLineEnd)->Arg(1)->Arg(0)->ArgName("wrap")->Unit(benchmark::kMillisecond);

// After End: 25 lines up (range 1 = 0) or 5 pages up; the time is per key.
void BM_OneLineUpAfterEnd(benchmark::State& state) {
    LineView view(OneLinePath(), state.range(0) != 0);
    const bool pages = state.range(1) != 0;
    const int keys = pages ? 5 : 25;
    Reads reads;
    int64_t done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EndOfFile(view.v());
        const Reads before = ReadsSoFar(view);
        state.ResumeTiming();
        for (int i = 0; i < keys; ++i) {
            if (pages) {
                PageUp(view.v());
            } else {
                LineUp(view.v());
            }
        }
        AddReads(reads, before, ReadsSoFar(view));
        done += keys;
    }
    state.SetItemsProcessed(done);
    ReportReads(state, reads, done);
}
BENCHMARK(BM_OneLineUpAfterEnd)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->ArgNames({"wrap", "pages"})
    ->Unit(benchmark::kMillisecond);

// The first page of a sparse file of NUL bytes with the text filter on, and
// End in it.
void BM_SparseFirstPage(benchmark::State& state) {
    const std::string path = SparsePath();
    Reads reads;
    int64_t keys = 0;
    for (auto _ : state) {
        LineView view(path, true);
        AddReads(reads, Reads{}, ReadsSoFar(view));
        ++keys;
        benchmark::DoNotOptimize(view.v().view.page.pageChars[0]);
    }
    ReportReads(state, reads, keys);
}
BENCHMARK(BM_SparseFirstPage)->Unit(benchmark::kMillisecond);

void BM_SparseEnd(benchmark::State& state) {
    LineView view(SparsePath(), true, state.range(0) != 0);
    EndFromTheStart(state, view);
}
BENCHMARK(BM_SparseEnd)->Arg(1)->Arg(0)->ArgName("filter")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morlanta::bench
