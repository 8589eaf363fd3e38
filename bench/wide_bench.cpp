// A UTF-8 text of CJK and emoji (two cells a character, clusters with skin
// tones and accents) beside a Cyrillic UTF-8 text: the first page and a page
// down. The goal: no more than twice the Cyrillic text's time.
// Run: build/.../morlantair_bench --benchmark_filter=Wide
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/charsets.h"
#include "bench_view.h"
#include "viewer.h"

namespace morlanta::bench {
namespace {

// 8 MiB (8388608 bytes) is the least size of a test file, and PageDowns also derives its turning
// point from it.
constexpr size_t kFileSize = size_t{8} << 20;

// Appends whole copies of the lines until kFileSize is reached, so the text never ends inside a
// line or a UTF-8 sequence and may run over by less than one copy. The lines must not be empty, or
// the loop would not end. A file is reused on its size alone: after a change of the lines, delete
// the old file or change the name.
std::string WriteOnce(const char* name, const std::string& lines) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::error_code ec;
    // For a missing file file_size returns the largest value, which passes the size test; only ec
    // then tells that there is nothing to reuse.
    if (std::filesystem::file_size(path, ec) >= kFileSize && !ec) return path;
    std::string text;
    while (text.size() < kFileSize) text += lines;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
    std::fclose(f);
    return path;
}

const std::string& CyrillicFile() {
    static const std::string path = WriteOnce(
        "morlanta-bench-cyrillic-utf8.txt",
        "Широкая электрификация южных губерний даст мощный толчок подъёму сельского хозяйства.\n"
        "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр! Съешь же ещё этих мягких булок.\n");
    return path;
}

const std::string& WideFile() {
    // The flag, the skin tone and the joined family each take several code points for one visible
    // character.
    static const std::string path = WriteOnce(
        "morlanta-bench-cjk-emoji-utf8.txt",
        "漢字とかなの文章、中文的句子和한국어 문장이 섞인 줄입니다。😀 👍🏽 🇷🇺 café\n"
        "東京の天気は晴れ、気温は二十度です。今日は良い日ですね！ 🎉🎉 👨‍👩‍👧 ＡＢＣ１２３\n");
    return path;
}

class Utf8View : public FileView {
public:
    explicit Utf8View(const std::string& path)
        : FileView(
              path,
              [](SettingsBlock& s) {
                  s.wrap = kOn;
                  s.charset = kCharsetUtf8;
              },
              false) {}
};

// The top is put back to 0 and marked stale in each pass, so every Redraw starts from the same
// position.
void FirstPage(benchmark::State& state, const std::string& path) {
    Utf8View view(path);
    Viewer& v = view.v();
    for (auto _ : state) {
        v.view.topPos = 0;
        MarkTopStale(v.view);
        Redraw(v);
        benchmark::DoNotOptimize(v.view.page.pageGlyphs[0]);
    }
    // kIsRate divides the count by the elapsed seconds: 2000 passes in 0.5 s give 4000.
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PageDowns(benchmark::State& state, const std::string& path) {
    Utf8View view(path);
    Viewer& v = view.v();
    v.view.topPos = 0;
    MarkTopStale(v.view);
    Redraw(v);
    for (auto _ : state) {
        // Goes back to the start when PageDown returns false or the top passes 4 MiB. The clock
        // keeps running, so such a pass includes a page down and a redraw but counts as one page.
        if (!PageDown(v) || v.view.topPos > kFileSize / 2) {
            v.view.topPos = 0;
            MarkTopStale(v.view);
            Redraw(v);
        }
        benchmark::DoNotOptimize(v.view.page.pageGlyphs[0]);
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The path is an argument, so the file is written before the timed loop begins.
void BM_WideFirstPageCyrillic(benchmark::State& s) { FirstPage(s, CyrillicFile()); }
void BM_WideFirstPageCjkEmoji(benchmark::State& s) { FirstPage(s, WideFile()); }
void BM_WidePageDownCyrillic(benchmark::State& s) { PageDowns(s, CyrillicFile()); }
void BM_WidePageDownCjkEmoji(benchmark::State& s) { PageDowns(s, WideFile()); }

BENCHMARK(BM_WideFirstPageCyrillic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WideFirstPageCjkEmoji)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidePageDownCyrillic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidePageDownCjkEmoji)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morlanta::bench
