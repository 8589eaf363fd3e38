// Keys in a file of one line without a line end, and the first page of a
// sparse file of NUL bytes: End, 25 lines up and 5 pages up after End in
// Wrap and UnWrap mode, each reported with the blocks read per key (a block
// is at most 25,000 bytes). The files are made once in the temporary
// directory and re-used; the sparse one takes no disk space.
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
#include "view/scrolling.h"
#include "viewer.h"

namespace morlanta::bench {
namespace {

constexpr uint64_t kOneLineSize = uint64_t{64} << 20;
constexpr uint64_t kSparseSize = uint64_t{1} << 30;

bool HasSize(const std::string& path, uint64_t size) {
    std::error_code ec;
    return std::filesystem::file_size(path, ec) == size && !ec;
}

// Letters, digits and spaces, no line end anywhere.
std::string OneLinePath() {
    const std::string path = (std::filesystem::temp_directory_path() / "morlanta-bench-one-line.txt").string();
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

void ReportReads(benchmark::State& state, int64_t reads, int64_t keys) {
    state.counters["blocks/key"] = benchmark::Counter(static_cast<double>(reads) / static_cast<double>(keys));
}

// End from the start of the file, each time; the blocks read are counted.
void EndFromTheStart(benchmark::State& state, LineView& view) {
    int64_t reads = 0, keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartOfFile(view.v());
        const int before = view.system().reads;
        state.ResumeTiming();
        EndOfFile(view.v());
        reads += view.system().reads - before;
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
    int64_t reads = 0, done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EndOfFile(view.v());
        const int before = view.system().reads;
        state.ResumeTiming();
        for (int i = 0; i < keys; ++i) {
            if (pages) {
                PageUp(view.v());
            } else {
                LineUp(view.v());
            }
        }
        reads += view.system().reads - before;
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
    int64_t reads = 0, keys = 0;
    for (auto _ : state) {
        LineView view(path, true);
        reads += view.system().reads;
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
