// The page builder with every filter and highlight switch on, over random
// bytes and random HTML-like text, from random tops in every layout: it must
// end, stay inside its buffers, and give every cell either no position or a
// position of the file, rising in reading order.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

std::string RandomBytes(std::mt19937& rng, size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// Pieces of mark-up, entities, quotes, comments, numbers and line ends, with
// now and then a broken one; HTML comments, scripts, styles and the head.
std::string RandomHtml(std::mt19937& rng, size_t n) {
    static const char* const pieces[] = {
        "<b>", "</b>", "<a href=\"x\">", "<", ">", "&amp;", "&#1040;", "&#", "&", "&nbsp", "&Agrave;", "&#9552;",
        "\r\n", "\n", "\r", "\t", " ", "  ", "'", "\"", ";", "; comment", "0B800h", "-12.5", "12AB", ":AB12h",
        "word", "don't", "\xB0\xB3\xC5", "\x00", "\xFF", "&ampersand", "<p\nclass=x>", "&#3412;",
        "<!--", "-->", "<script>", "</script>", "<STYLE>", "</style >", "<head>", "</head>", "<title>", "</title>",
    };
    std::string s;
    while (s.size() < n) {
        const auto i = rng() % std::size(pieces);
        s += pieces[i][0] == '\0' ? std::string(1, '\0') : std::string(pieces[i]);
        if (rng() % 4 == 0) s += static_cast<char>(rng() & 0xFF);
    }
    return s;
}

void SwitchEverythingOn(Viewer& v, std::mt19937& rng) {
    ViewOptions o;
    o.wrap = rng() % 2 == 0;
    o.wordWrap = rng() % 2 == 0;
    o.textFilter = rng() % 2 == 0;
    o.tabulation = rng() % 4 != 0;
    o.tabSize = 2 + static_cast<int>(rng() % 15);
    o.leftMargin = rng() % 3 == 0 ? static_cast<int>(rng() % 21) : 0;
    ApplyOptions(v, o);
    v.settings.htmlFilter = kOn;
    v.settings.optHtmlTagsOnly = FlagOf(rng() % 4 == 0);
    v.settings.highlight = kOn;
    for (Flag* f : {&v.settings.hlNumbers, &v.settings.hlHex, &v.settings.hlSymbols, &v.settings.hlStrings,
                    &v.settings.hlComment, &v.settings.hlPseudoGraphic, &v.settings.hlBoxLine,
                    &v.settings.hlControl, &v.settings.visibleSpaces}) {
        *f = kOn;
    }
    v.settings.charset = static_cast<uint8_t>(rng() % 5);
    v.view.columnOffset = !o.wrap && rng() % 2 == 0 ? static_cast<uint16_t>(rng() % 120) : 0;
    v.events.shiftBar = rng() % 5 == 0;
}

void ExpectSanePage(const Viewer& v, const std::string& what) {
    const PageBuffers& page = v.view.page;
    FilePos last = 0;
    bool any = false;
    for (int i = 0; i < page.textCells; ++i) {
        const FilePos p = page.cellPos[i];
        if (p == kNoPos) continue;
        ASSERT_LT(p, v.file.fileSize) << what << " cell " << i;
        if (any) {
            ASSERT_GT(p, last) << what << " cell " << i;
        }
        last = p;
        any = true;
    }
    // A complete page notes where the next one starts, inside the block.
    if (!v.file.atEndOfFile) {
        ASSERT_LE(v.view.buildOffset, v.file.blockLength) << what;
    }
}

void BuildEverywhere(const std::string& kind, std::string (*make)(std::mt19937&, size_t)) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        // Now and then longer than one block, so that pages cross a boundary.
        const size_t size = seed % 6 == 0 ? 25000 + rng() % 3000 : rng() % 4000;
        ViewerHarness h(make(rng, size), seed % 3 == 0 ? 132 : 80, seed % 4 == 0 ? 50 : 25);
        Viewer& v = h.v();
        SwitchEverythingOn(v, rng);
        for (int step = 0; step < 6; ++step) {
            const FilePos top = size == 0 ? 0 : static_cast<FilePos>(seed % 6 == 0 && step < 3 ? 24000 + rng() % 1000
                                                                                                  : rng() % size);
            ShowAt(v, top);
            ExpectSanePage(v, kind + " seed " + std::to_string(seed) + " top " + std::to_string(top));
            // And on down by lines, the way scrolling steps.
            v.view.topPos = v.view.nextLinePos;
            MarkTopStale(v.view);
            Redraw(v);
            ExpectSanePage(v, kind + " seed " + std::to_string(seed) + " next line");
        }
    }
}

TEST(FilterFuzz, RandomBytes) { BuildEverywhere("bytes", RandomBytes); }
TEST(FilterFuzz, RandomHtmlLikeText) { BuildEverywhere("html", RandomHtml); }

}  // namespace
}  // namespace morlanta::test
