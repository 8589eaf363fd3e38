// UTF-8 beside KOI8-R on the same Russian text: a page build and the search for an absent Russian phrase, ignoring case.
// The UTF-8 file takes 1 GiB; the KOI8-R one holds the same lines (about
// 0.55 GiB). Both are written once into the temporary directory.
// Run: build/.../morlantair_bench --benchmark_filter=Utf8
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/charsets.h"
#include "navigation/search_engine.h"
#include "bench_view.h"
#include "viewer.h"

namespace morlanta::bench {
namespace {

constexpr uint64_t kUtf8Size = uint64_t{1} << 30;

std::string Convert(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
    std::string out(utf8.size() * 2, '\0');
    char* src = const_cast<char*>(utf8.data());
    size_t srcLeft = utf8.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) std::abort();
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

struct Files {
    std::string utf8, koi;
};

// The lines, repeated: Russian prose with punctuation, digits and an
// occasional Latin word, as a Russian text file holds it.
const Files& BenchFiles() {
    static Files files = [] {
        const auto dir = std::filesystem::temp_directory_path();
        Files f{(dir / "morlanta-bench-utf8-1gib.txt").string(), (dir / "morlanta-bench-utf8-as-koi8.txt").string()};
        std::error_code ec;
        if (std::filesystem::file_size(f.utf8, ec) == kUtf8Size && !ec && std::filesystem::exists(f.koi)) return f;
        const std::string lines =
            "Широкая электрификация южных губерний даст мощный толчок подъёму сельского хозяйства.\n"
            "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр! Съешь же ещё этих мягких булок.\n"
            "Глава 12: о том, как Иван Петрович в 1905 году купил дом (и сад) у реки Москвы.\n"
            "Он шёл по длинной дороге через лес и поле, и думал о том, что осенью дни короче.\n";
        std::string chunk;
        while (chunk.size() < (size_t{1} << 22)) chunk += lines;
        const std::string koiChunk = Convert(chunk, "KOI8-R");
        std::FILE* u = std::fopen(f.utf8.c_str(), "wb");
        std::FILE* k = std::fopen(f.koi.c_str(), "wb");
        if (u == nullptr || k == nullptr) std::abort();
        uint64_t written = 0;
        while (written + chunk.size() <= kUtf8Size) {
            std::fwrite(chunk.data(), 1, chunk.size(), u);
            std::fwrite(koiChunk.data(), 1, koiChunk.size(), k);
            written += chunk.size();
        }
        // The last piece is cut at a line end in both files.
        const size_t rest = static_cast<size_t>(kUtf8Size - written);
        const std::string piece = chunk.substr(0, rest);
        std::fwrite(piece.data(), 1, piece.size(), u);
        const size_t lastLf = piece.rfind('\n');
        if (lastLf != std::string::npos) {
            const std::string koiPiece = Convert(piece.substr(0, lastLf + 1), "KOI8-R");
            std::fwrite(koiPiece.data(), 1, koiPiece.size(), k);
        }
        std::fclose(u);
        std::fclose(k);
        return f;
    }();
    return files;
}

// The file open in the set given, its first block loaded.
class View : public FileView {
public:
    View(const std::string& path, uint8_t charset)
        : FileView(
              path,
              [charset](SettingsBlock& s) {
                  s.wrap = kOn;
                  s.charset = charset;
              },
              false) {}
};

void PageBuildIn(benchmark::State& state, bool utf8) {
    const Files& f = BenchFiles();
    View view(utf8 ? f.utf8 : f.koi, utf8 ? kCharsetUtf8 : kCharsetKoi);
    Viewer& v = view.v();
    // The first page: the same text in both sets.
    v.view.topPos = 0;
    MarkTopStale(v.view);
    Redraw(v);
    for (auto _ : state) {
        Redraw(v);
        benchmark::DoNotOptimize(v.view.page.pageChars[0]);
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SearchIn(benchmark::State& state, bool utf8, const char* absent) {
    const Files& f = BenchFiles();
    // The phrase as typed in the dialog: CP 866.
    const std::string pattern = Convert(absent, "CP866");
    int64_t bytes = 0;
    for (auto _ : state) {
        // A fresh viewer each time: the virtual console counts the polls for Esc.
        state.PauseTiming();
        View view(utf8 ? f.utf8 : f.koi, utf8 ? kCharsetUtf8 : kCharsetKoi);
        Viewer& v = view.v();
        v.settings.optMatchCase = kOff;
        v.settings.optWholeWords = kOff;
        v.settings.optMask = kOff;
        std::memset(v.settings.searchText, 0, sizeof v.settings.searchText);
        std::memcpy(v.settings.searchText, pattern.data(), pattern.size());
        SearchPattern p;
        PrepareFromSettings(v, p);
        v.view.topPos = 0;
        LoadBlockAt(v.file, v.system, 0);
        state.ResumeTiming();
        FilePos m = 0;
        benchmark::DoNotOptimize(RunSearch(v, p, 0, m));
        bytes += v.file.fileSize;
    }
    state.SetBytesProcessed(bytes);
}

void BM_Utf8PageBuild(benchmark::State& s) { PageBuildIn(s, true); }
void BM_Utf8PageBuildKoiSameText(benchmark::State& s) { PageBuildIn(s, false); }
// A phrase whose first letter is rare in the text, and one whose first
// letters ("по") are frequent.
constexpr char kRare[] = "зебра на переходе";
constexpr char kFrequent[] = "попугай на жёрдочке";
void BM_Utf8SearchAbsent(benchmark::State& s) { SearchIn(s, true, kRare); }
void BM_Utf8SearchAbsentKoiSameText(benchmark::State& s) { SearchIn(s, false, kRare); }
void BM_Utf8SearchAbsentFrequentStart(benchmark::State& s) { SearchIn(s, true, kFrequent); }
void BM_Utf8SearchAbsentFrequentStartKoiSameText(benchmark::State& s) { SearchIn(s, false, kFrequent); }
// A phrase that starts with Е, the most frequent Russian letter, which
// ignoring case also stands for Ё: four forms of its first letter, one of
// whose last bytes (81h) also ends с.
constexpr char kEStart[] = "ежевика в тумане";
void BM_Utf8SearchAbsentEStart(benchmark::State& s) { SearchIn(s, true, kEStart); }
void BM_Utf8SearchAbsentEStartKoiSameText(benchmark::State& s) { SearchIn(s, false, kEStart); }

BENCHMARK(BM_Utf8PageBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Utf8PageBuildKoiSameText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Utf8SearchAbsent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Utf8SearchAbsentKoiSameText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Utf8SearchAbsentFrequentStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Utf8SearchAbsentFrequentStartKoiSameText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Utf8SearchAbsentEStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Utf8SearchAbsentEStartKoiSameText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace morlanta::bench
