// Page build speed: the plain build beside the build with the HTML filter and
// every highlight class on, over a page of mixed mark-up, source text and
// numbers. Run: build/.../morlantair_bench --benchmark_filter=PageBuild
#include <benchmark/benchmark.h>

#include <string>

#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace {

using namespace morlanta;

std::string MixedText() {
    const std::string lines[] = {
        "<p class=\"intro\">The <b>quick</b> brown fox &amp; the lazy dog &#1040;&#1041; &nbsp;&copy;</p>\r\n",
        "    mov ax, 0B800h      ; segment of the colour text memory\r\n",
        "    x = -12.5 + y * 3.25;  printf(\"%d items, 'quoted' text\\n\", count);\r\n",
        "\t\xC9\xCD\xCD\xCD\xBB \xB0\xB1\xB2\xDB  \xE0\xE3\xE1\xE1\xAA\xA8\xA9 \xE2\xA5\xAA\xE1\xE2 don't stop 0x1F 12AB\r\n",
    };
    std::string text;
    while (text.size() < 20000) {
        for (const std::string& l : lines) text += l;
    }
    return text;
}

void BuildPages(benchmark::State& state, bool everything) {
    test::ViewerHarness h(MixedText());
    Viewer& v = h.v();
    v.settings.wrap = kOn;
    v.settings.textFilter = everything ? kOff : kOn;
    v.settings.htmlFilter = FlagOf(everything);
    v.settings.highlight = FlagOf(everything);
    for (Flag* f : {&v.settings.hlNumbers, &v.settings.hlHex, &v.settings.hlSymbols, &v.settings.hlStrings,
                    &v.settings.hlComment, &v.settings.hlPseudoGraphic, &v.settings.hlBoxLine,
                    &v.settings.hlControl, &v.settings.visibleSpaces}) {
        *f = kOn;
    }
    v.view.topPos = 0;
    MarkTopStale(v.view);
    PrepareRebuild(v);
    for (auto _ : state) {
        PrepareRebuild(v);
        BuildPage(v, BuildMode::Show);
        benchmark::DoNotOptimize(v.view.page.pageChars[0]);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("pages");
}

void PageBuildPlain(benchmark::State& state) { BuildPages(state, false); }
void PageBuildHtmlAndHighlight(benchmark::State& state) { BuildPages(state, true); }

BENCHMARK(PageBuildPlain);
BENCHMARK(PageBuildHtmlAndHighlight);

}  // namespace
