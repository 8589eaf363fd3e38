// Page build speed: the plain build beside the build with the HTML filter and
// every highlight class on, over a page of mixed mark-up, source text and
// numbers; and a page of today's HTML (a head with a style, scripts and
// comments before the text) built with the filter off, hiding tags only, and
// hiding what is not text. Run: build/.../morlantair_bench --benchmark_filter=PageBuild
#include <benchmark/benchmark.h>

#include <string>

#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace {

using namespace morlanta;

std::string MixedText() {
    // Each line ends in CR LF; the \\n in the printf text stays a backslash and a letter, so it
    // breaks no line.
    const std::string lines[] = {
        "<p class=\"intro\">The <b>quick</b> brown fox &amp; the lazy dog &#1040;&#1041; &nbsp;&copy;</p>\r\n",
        "    mov ax, 0B800h      ; segment of the colour text memory\r\n",
        "    x = -12.5 + y * 3.25;  printf(\"%d items, 'quoted' text\\n\", count);\r\n",
        "\t\xC9\xCD\xCD\xCD\xBB \xB0\xB1\xB2\xDB  \xE0\xE3\xE1\xE1\xAA\xA8\xA9 \xE2\xA5\xAA\xE1\xE2 don't stop 0x1F 12AB\r\n",
    };
    std::string text;
    // The size is tested only between rounds of all four lines, so the text ends on a whole line
    // and is at least 20,000 bytes long.
    while (text.size() < 20000) {
        for (const std::string& l : lines) text += l;
    }
    return text;
}

// Builds the first page again and again, as a redraw does, and counts pages.
void BuildFirstPageRepeatedly(benchmark::State& state, Viewer& v) {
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
    BuildFirstPageRepeatedly(state, v);
}

std::string TodaysHtml() {
    std::string text =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>A manual of today</title>\n<link rel=\"stylesheet\" href=\"a.css\">\n<style>\n";
    for (int i = 0; i < 60; ++i) text += "div.sect" + std::to_string(i) + " > p { margin: 0 1em; color: #333; }\n";
    text += "</style>\n<script>\n";
    for (int i = 0; i < 40; ++i) text += "if (a < b && c > d) { x[" + std::to_string(i) + "] = '<b>'; }\n";
    text += "</script>\n</head>\n<body>\n";
    while (text.size() < 20000) {
        text += "<!-- section -->\n<p class=\"para\">The <b>quick</b> brown fox &amp; the lazy dog, "
                "told again and again so that the page fills up with text.</p>\n";
    }
    return text;
}

// 0: filter off, 1: hiding tags only, 2: hiding comments, scripts, styles and the head too.
void PageBuildTodaysHtml(benchmark::State& state) {
    test::ViewerHarness h(TodaysHtml());
    Viewer& v = h.v();
    v.settings.wrap = kOn;
    v.settings.htmlFilter = FlagOf(state.range(0) != 0);
    v.settings.optHtmlTagsOnly = FlagOf(state.range(0) == 1);
    v.settings.highlight = kOff;
    BuildFirstPageRepeatedly(state, v);
}

void PageBuildPlain(benchmark::State& state) { BuildPages(state, false); }
void PageBuildHtmlAndHighlight(benchmark::State& state) { BuildPages(state, true); }

BENCHMARK(PageBuildPlain);
BENCHMARK(PageBuildHtmlAndHighlight);
BENCHMARK(PageBuildTodaysHtml)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
