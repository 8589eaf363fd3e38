// The search with the overstrike and colour filter on: the pattern is
// compared with the text as it shows, without its struck strokes and SGR
// sequences, across blocks, with whole words; with the filter off the bytes
// are compared as they are.
#include "navigation/search_strip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/charsets.h"
#include "files/file_window.h"
#include "navigation/search_engine.h"
#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

void SetSearch(Viewer& v, const std::string& pattern, bool wholeWords = false) {
    std::memset(v.settings.searchText, 0, sizeof v.settings.searchText);
    std::memcpy(v.settings.searchText, pattern.data(), pattern.size());
    v.settings.optMatchCase = kOn;
    v.settings.optWholeWords = FlagOf(wholeWords);
    v.settings.optMask = kOff;
}

struct Hit {
    FilePos at = kNoPos;
    int length = 0;
};

// The first match from the start of the file.
Hit SearchFromStart(ViewerHarness& h, bool filter) {
    Viewer& v = h.v();
    v.view.styleFilter = filter;
    SearchPattern p;
    EXPECT_TRUE(PrepareFromSettings(v, p));
    v.view.topPos = 0;
    LoadBlockAt(v.file, v.system, 0);
    FilePos m = 0;
    if (RunSearch(v, p, 0, m) != SearchOutcome::Found) return {};
    return {m, MatchLength(v, p, m)};
}

TEST(SearchStrip, FindsStruckAndColouredTextAsItShows) {
    struct Case {
        std::string text, pattern;
        FilePos at;
        int length;
        FilePos rawAt;  // where the bytes as they are match (kNoPos: nowhere)
    };
    const Case cases[] = {
        {"xx N\bNA\bAM\bME\bE yy", "NAME", 3, 10, kNoPos},  // the last stroke's first byte ends it
        {"xx _\bf_\bi_\bl_\be", "file", 3, 10, kNoPos},
        {"git \x1b[33mcommit\x1b[m abc", "commit", 9, 6, 9},
        {"a \x1b[1mre\x1b[31md\x1b[0m", "red", 6, 8, kNoPos},
        {"say \x1b[2Jhi", "\x1b[2Jhi", 4, 6, 4},              // another sequence is text
    };
    for (const Case& c : cases) {
        ViewerHarness h(c.text);
        SetSearch(h.v(), c.pattern);
        const Hit hit = SearchFromStart(h, true);
        EXPECT_EQ(hit.at, c.at) << c.pattern;
        EXPECT_EQ(hit.length, c.length) << c.pattern;
        // As bytes, only the plain text matches.
        EXPECT_EQ(SearchFromStart(h, false).at, c.rawAt) << c.pattern;
    }
}

TEST(SearchStrip, AMatchWithItsSequencesAcrossTheBlockBoundaryIsFound) {
    const std::string word = "\x1b[1;31mn\bne\bee\x1b[0md\bdl\ble\x1b[m";
    for (size_t at : {24980u, 24990u, 24995u, 24999u, 25000u}) {
        std::string text(60000, '.');
        text.replace(at, word.size(), word);
        ViewerHarness h(text);
        SetSearch(h.v(), "needle");
        EXPECT_EQ(SearchFromStart(h, true).at, at + 7) << at;
    }
}

TEST(SearchStrip, WholeWordsAreJudgedOnTheTextAsItShows) {
    ViewerHarness h("\x1b[1mword\x1b[0m; swordfish \x1b[32mword\x1b[m");
    SetSearch(h.v(), "word", true);
    EXPECT_EQ(SearchFromStart(h, true).at, 4u);
    ViewerHarness inner("swordfish \x1b[32mwords\x1b[m w\bwo\bor\brd\bd.");
    SetSearch(inner.v(), "word", true);
    EXPECT_EQ(SearchFromStart(inner, true).at, 24u);
}

TEST(SearchStrip, TheBackwardSearchComparesTheTextAsItShowsToo) {
    for (size_t at : {100u, 24990u, 24999u, 40000u}) {
        std::string text(60000, '.');
        const std::string word = "\x1b[1mN\bNA\bAM\bME\bE\x1b[0m";
        text.replace(at, word.size(), word);
        ViewerHarness h(text);
        SetSearch(h.v(), "NAME");
        Viewer& v = h.v();
        v.view.styleFilter = true;
        SearchPattern p;
        ASSERT_TRUE(PrepareFromSettings(v, p));
        FilePos m = 0;
        ASSERT_EQ(RunSearchBackward(v, p, text.size(), m), SearchOutcome::Found) << at;
        EXPECT_EQ(m, at + 4) << at;
        EXPECT_EQ(MatchLength(v, p, m), 10) << at;
    }
}

TEST(SearchStrip, UnicodeTextIsStrippedCharacterByCharacter) {
    // "ИМЯ" in bold UTF-8, as man writes it in a Russian locale.
    const std::string text = "x \xD0\x98\b\xD0\x98\xD0\x9C\b\xD0\x9C\xD0\xAF\b\xD0\xAF y";
    ViewerHarness h(text);
    h.v().settings.charset = kCharsetUtf8;
    SetSearch(h.v(), "\x88\x8C\x9F");  // CP 866
    const Hit hit = SearchFromStart(h, true);
    EXPECT_EQ(hit.at, 2u);
    EXPECT_EQ(hit.length, 12);
}

}  // namespace
}  // namespace morlanta::test
