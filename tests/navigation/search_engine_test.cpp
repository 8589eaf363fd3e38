// The search engine against a plain reference search: for random Russian and
// English texts in each of the five sets, the offsets found one after another
// are exactly those where the pattern stands, with case folded through the
// letter pairs that iconv gives, the mask and whole words.
#include "navigation/search_engine.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "files/charsets.h"
#include "files/file_window.h"
#include "support/iconv_text.h"
#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

std::string Iconv(const std::string& in, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    EXPECT_NE(r, static_cast<size_t>(-1)) << "iconv " << from << " -> " << to;
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

struct SetCase {
    uint8_t id;
    const char* iconvName;
};
constexpr SetCase kSets[] = {{0, "CP866"}, {1, "CP1251"}, {2, "KOI8-R"}, {3, "MAC-CYRILLIC"}, {4, "ISO-8859-5"}};

const char* const kWords[] = {"test", "tast", "foo", "foo-bar", "foo_1", "Foo", "FOO", "привет", "ПРИВЕТ", "Привет",
                              "ёжик", "ЁЖИК", "ежик", "Ежик", "мир", "aa", "aaaa", "(foo)", "я", "Я", "end"};
const char* const kSeparators[] = {" ", " ", " ", "\n", ", ", ". ", "\t", "-", "_"};

// A text of ASCII words, Russian words and separators, in UTF-8.
std::string RandomText(std::mt19937& rng, size_t bytes) {
    std::string s;
    while (s.size() < bytes) {
        s += kWords[rng() % (sizeof kWords / sizeof kWords[0])];
        s += kSeparators[rng() % (sizeof kSeparators / sizeof kSeparators[0])];
    }
    return s;
}

// The reference: every byte of the file as the CP 866 character it shows,
// upper-cased for a search that ignores case (Russian letters and ASCII only
// occur in these texts, so the Unicode pairs are the whole truth), with Ё
// and ё as Е.
struct Reference {
    std::vector<uint8_t> shown;   // CP 866 of each byte
    std::vector<uint8_t> folded;  // upper-cased CP 866 of each byte
};

uint8_t UpperCp866Ref(uint8_t c) {
    static uint8_t table[256];
    static bool ready = false;
    if (!ready) {
        for (int b = 0; b < 256; ++b) table[b] = static_cast<uint8_t>(b);
        for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<uint8_t>(b - 32);
        // Russian lower-case letters: upper-case them through Unicode and iconv.
        std::string lower = "абвгдежзийклмнопрстуфхцчшщъыьэюяё";
        std::string upper = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ";
        std::string lo = Iconv(lower, "UTF-8", "CP866"), up = Iconv(upper, "UTF-8", "CP866");
        for (size_t i = 0; i < lo.size(); ++i) table[static_cast<uint8_t>(lo[i])] = static_cast<uint8_t>(up[i]);
        // Ё and ё compare as Е.
        const auto e = static_cast<uint8_t>(Iconv("Е", "UTF-8", "CP866")[0]);
        table[static_cast<uint8_t>(Iconv("Ё", "UTF-8", "CP866")[0])] = e;
        table[static_cast<uint8_t>(Iconv("ё", "UTF-8", "CP866")[0])] = e;
        ready = true;
    }
    return table[c];
}

// A pattern from the text itself, its case changed at random, "?" here and
// there where the mask is on.
std::string RandomPattern(std::mt19937& rng, const std::string& shown, bool mask) {
    size_t at = rng() % (shown.size() - 12);
    std::string pattern = shown.substr(at, 1 + rng() % 6);
    for (char& c : pattern) {
        if (rng() % 3 == 0) c = static_cast<char>(UpperCp866Ref(static_cast<uint8_t>(c)));
        if (mask && rng() % 5 == 0) c = '?';
    }
    return pattern;
}

bool WordRef(uint8_t c) {
    return c == '_' || c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

std::vector<FilePos> ReferenceSearch(const std::string& cp866Text, const std::string& pattern, bool matchCase,
                                     bool wholeWords, bool mask) {
    std::vector<FilePos> hits;
    size_t n = pattern.size();
    for (size_t i = 0; i + n <= cp866Text.size(); ++i) {
        bool ok = true;
        for (size_t j = 0; j < n && ok; ++j) {
            uint8_t p = static_cast<uint8_t>(pattern[j]), b = static_cast<uint8_t>(cp866Text[i + j]);
            if (mask && p == '?') continue;
            ok = matchCase ? p == b : UpperCp866Ref(p) == UpperCp866Ref(b);
        }
        if (ok && wholeWords) {
            if (i > 0 && WordRef(static_cast<uint8_t>(cp866Text[i - 1]))) ok = false;
            if (i + n < cp866Text.size() && WordRef(static_cast<uint8_t>(cp866Text[i + n]))) ok = false;
        }
        if (ok) hits.push_back(static_cast<FilePos>(i));
    }
    return hits;
}

// Every match one after another, as F3 walks them: from 0 until the search
// comes round to a match it has already found.
std::vector<FilePos> EngineSearch(ViewerHarness& h) {
    Viewer& v = h.v();
    SearchPattern p;
    EXPECT_TRUE(PrepareFromSettings(v, p));
    std::vector<FilePos> hits;
    FilePos from = 0;
    for (;;) {
        if (from >= v.file.fileSize) from = 0;
        v.view.topPos = from;
        LoadBlockAt(v.file, v.system, from);
        FilePos m = 0;
        if (RunSearch(v, p, 0, m) != SearchOutcome::Found) break;
        if (!hits.empty() && m <= hits.back()) break;
        hits.push_back(m);
        from = m + 1;
    }
    return hits;
}

// Every match from the end of the file towards its start, as the search for
// the previous match walks them: each search starts before the last match,
// until it wraps round to one it has already found.
std::vector<FilePos> EngineSearchBackward(ViewerHarness& h) {
    Viewer& v = h.v();
    SearchPattern p;
    EXPECT_TRUE(PrepareFromSettings(v, p));
    std::vector<FilePos> hits;
    FilePos before = v.file.fileSize;
    for (;;) {
        FilePos m = 0;
        if (RunSearchBackward(v, p, before, m) != SearchOutcome::Found) break;
        if (!hits.empty() && m >= hits.back()) break;
        EXPECT_TRUE(InBlock(v.file, m)) << m;
        hits.push_back(m);
        before = m;
    }
    return hits;
}

std::vector<FilePos> Reversed(std::vector<FilePos> hits) { return {hits.rbegin(), hits.rend()}; }

void SetSearch(Viewer& v, const std::string& cp866Pattern, bool matchCase, bool wholeWords, bool mask) {
    std::memset(v.settings.searchText, 0, sizeof v.settings.searchText);
    std::memcpy(v.settings.searchText, cp866Pattern.data(), cp866Pattern.size());
    v.settings.optMatchCase = FlagOf(matchCase);
    v.settings.optWholeWords = FlagOf(wholeWords);
    v.settings.optMask = FlagOf(mask);
}

TEST(SearchEngine, FindsExactlyWhatAPlainSearchFinds) {
    std::mt19937 rng(20261223);
    for (const SetCase& set : kSets) {
        std::string text = RandomText(rng, 70000);  // three blocks and a bit
        std::string fileBytes = Iconv(text, "UTF-8", set.iconvName);
        std::string shown = Iconv(text, "UTF-8", "CP866");
        ASSERT_EQ(fileBytes.size(), shown.size());
        ViewerHarness h(fileBytes);
        h.v().settings.charset = set.id;
        for (int round = 0; round < 12; ++round) {
            bool matchCase = round & 1, wholeWords = round & 2, mask = round & 4;
            const std::string pattern = RandomPattern(rng, shown, mask);
            SetSearch(h.v(), pattern, matchCase, wholeWords, mask);
            const std::vector<FilePos> expected = ReferenceSearch(shown, pattern, matchCase, wholeWords, mask);
            EXPECT_EQ(EngineSearch(h), expected)
                << "set " << set.iconvName << " pattern '" << Iconv(pattern, "CP866", "UTF-8") << "' case "
                << matchCase << " words " << wholeWords << " mask " << mask;
            EXPECT_EQ(EngineSearchBackward(h), Reversed(expected))
                << "backward, set " << set.iconvName << " pattern '" << Iconv(pattern, "CP866", "UTF-8")
                << "' case " << matchCase << " words " << wholeWords << " mask " << mask;
        }
    }
}

struct EdgeCase {
    const char* name;
    std::string text;     // UTF-8
    std::string pattern;  // UTF-8
    uint8_t charset;
    bool matchCase, wholeWords, mask;
    std::vector<FilePos> expected;
};

TEST(SearchEngine, EdgeCases) {
    const EdgeCase cases[] = {
        {"whole words reject - and _", "foo-bar foo_1 foo bar (foo)", "foo", 0, false, true, false, {14, 23}},
        {"mask on", "test tast tst", "t?st", 0, false, false, true, {0, 5}},
        {"mask off takes ? literally", "test t?st", "t?st", 0, false, false, false, {5}},
        {"case folds Cyrillic in KOI8-R", "Привет, привет, ПРИВЕТ", "ПРИВЕТ", 2, false, false, false, {0, 8, 16}},
        {"match case keeps it", "Привет, привет, ПРИВЕТ", "ПРИВЕТ", 2, true, false, false, {16}},
        {"ё and Ё fold in Windows 1251", "ёлка Ёлка", "ЁЛКА", 1, false, false, false, {0, 5}},
        {"overlapping matches", "aaaa", "aa", 0, false, false, false, {0, 1, 2}},
    };
    for (const EdgeCase& c : cases) {
        const char* names[] = {"CP866", "CP1251", "KOI8-R", "MAC-CYRILLIC", "ISO-8859-5"};
        ViewerHarness h(Iconv(c.text, "UTF-8", names[c.charset]));
        h.v().settings.charset = c.charset;
        SetSearch(h.v(), Iconv(c.pattern, "UTF-8", "CP866"), c.matchCase, c.wholeWords, c.mask);
        EXPECT_EQ(EngineSearch(h), c.expected) << c.name;
        EXPECT_EQ(EngineSearchBackward(h), Reversed(c.expected)) << "backward, " << c.name;
    }
}

// ёлка, елка, ЁЛКА and Елка in all six sets, each file written by iconv:
// ignoring case all four find each other, with the mask and whole words
// too; with match case each finds only itself.
TEST(SearchEngine, YoAndEFindEachOtherUnlessTheCaseMatters) {
    const std::string words[] = {"ёлка", "елка", "ЁЛКА", "Елка", "ёлками"};
    std::string text;
    for (const std::string& w : words) text += w + " ";
    struct Query {
        const char* pattern;
        bool matchCase, wholeWords, mask;
        std::vector<size_t> words;  // the indexes into words[] it finds
    };
    const Query queries[] = {
        {"ёлка", false, false, false, {0, 1, 2, 3, 4}},
        {"елка", false, false, false, {0, 1, 2, 3, 4}},
        {"ЁЛКА", false, false, false, {0, 1, 2, 3, 4}},
        {"Елка", false, false, false, {0, 1, 2, 3, 4}},
        {"ЁЛКА", false, true, false, {0, 1, 2, 3}},
        {"елка", false, true, false, {0, 1, 2, 3}},
        {"е?ка", false, false, true, {0, 1, 2, 3, 4}},
        {"?лка", false, true, true, {0, 1, 2, 3}},
        {"ёлка", true, false, false, {0, 4}},
        {"ёлка", true, true, false, {0}},
        {"елка", true, false, false, {1}},
        {"ЁЛКА", true, false, false, {2}},
        {"Елка", true, false, false, {3}},
        {"ё?ка", true, false, true, {0, 4}},
        {"Е???", true, true, true, {3}},
    };
    const SetCase sets[] = {{0, "CP866"},       {1, "CP1251"},     {2, "KOI8-R"},
                            {3, "MAC-CYRILLIC"}, {4, "ISO-8859-5"}, {kCharsetUtf8, "UTF-8"}};
    for (const SetCase& set : sets) {
        // Where each word starts in the file's bytes.
        std::vector<FilePos> starts;
        std::string before;
        for (const std::string& w : words) {
            starts.push_back(static_cast<FilePos>(Iconv(before, "UTF-8", set.iconvName).size()));
            before += w + " ";
        }
        ViewerHarness h(Iconv(text, "UTF-8", set.iconvName));
        h.v().settings.charset = set.id;
        for (const Query& q : queries) {
            SetSearch(h.v(), Iconv(q.pattern, "UTF-8", "CP866"), q.matchCase, q.wholeWords, q.mask);
            std::vector<FilePos> expected;
            for (size_t w : q.words) expected.push_back(starts[w]);
            EXPECT_EQ(EngineSearch(h), expected) << set.iconvName << " '" << q.pattern << "' case " << q.matchCase
                                                 << " words " << q.wholeWords << " mask " << q.mask;
            EXPECT_EQ(EngineSearchBackward(h), Reversed(expected))
                << "backward, " << set.iconvName << " '" << q.pattern << "' case " << q.matchCase << " words "
                << q.wholeWords << " mask " << q.mask;
        }
    }
}

// The byte offset in a UTF-8 text of each of its characters.
std::vector<FilePos> Utf8CharOffsets(const std::string& utf8) {
    std::vector<FilePos> at;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<uint8_t>(utf8[i]) & 0xC0) != 0x80) at.push_back(static_cast<FilePos>(i));
    }
    return at;
}

// UTF-8: the same random texts, the pattern typed in CP 866; the matches are
// those of the plain search over the characters, at the offsets of their
// first bytes.
TEST(SearchEngine, Utf8FindsWhatAPlainSearchOfTheCharactersFinds) {
    std::mt19937 rng(20261225);
    const std::string text = RandomText(rng, 70000);
    const std::string shown = Iconv(text, "UTF-8", "CP866");
    const std::vector<FilePos> offsets = Utf8CharOffsets(text);
    ASSERT_EQ(offsets.size(), shown.size());
    ViewerHarness h(text);
    h.v().settings.charset = kCharsetUtf8;
    for (int round = 0; round < 24; ++round) {
        bool matchCase = round & 1, wholeWords = round & 2, mask = round & 4;
        const std::string pattern = RandomPattern(rng, shown, mask);
        SetSearch(h.v(), pattern, matchCase, wholeWords, mask);
        std::vector<FilePos> expected;
        for (FilePos i : ReferenceSearch(shown, pattern, matchCase, wholeWords, mask)) expected.push_back(offsets[i]);
        EXPECT_EQ(EngineSearch(h), expected) << "pattern '" << Iconv(pattern, "CP866", "UTF-8") << "' case "
                                             << matchCase << " words " << wholeWords << " mask " << mask;
        EXPECT_EQ(EngineSearchBackward(h), Reversed(expected))
            << "backward, pattern '" << Iconv(pattern, "CP866", "UTF-8") << "' case " << matchCase << " words "
            << wholeWords << " mask " << mask;
    }
}

TEST(SearchEngine, Utf8EveryRussianLetterFoldsBothWays) {
    const std::string small = "абвгдежзийклмнопрстуфхцчшщъыьэюяё";
    const std::string capitals = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ";
    const std::string smallCp = Iconv(small, "UTF-8", "CP866"), capitalsCp = Iconv(capitals, "UTF-8", "CP866");
    ASSERT_EQ(smallCp.size(), 33u);
    // "x" then the 33 small letters, "x" then the 33 capitals: letter i at 1 + 2i and 68 + 2i.
    const std::string text = "x" + small + "x" + capitals;
    ViewerHarness h(text);
    h.v().settings.charset = kCharsetUtf8;
    // е (letter 5) and ё (letter 32) find each other as well.
    constexpr size_t kE = 5, kYo = 32;
    for (size_t i = 0; i < 33; ++i) {
        const std::vector<FilePos> both = {static_cast<FilePos>(1 + 2 * i), static_cast<FilePos>(68 + 2 * i)};
        const std::vector<FilePos> eAndYo = {1 + 2 * kE, 1 + 2 * kYo, 68 + 2 * kE, 68 + 2 * kYo};
        const std::vector<FilePos>& folded = i == kE || i == kYo ? eAndYo : both;
        SetSearch(h.v(), std::string(1, smallCp[i]), false, false, false);
        EXPECT_EQ(EngineSearch(h), folded) << "small " << i;
        SetSearch(h.v(), std::string(1, capitalsCp[i]), false, false, false);
        EXPECT_EQ(EngineSearch(h), folded) << "capital " << i;
        SetSearch(h.v(), std::string(1, capitalsCp[i]), true, false, false);
        EXPECT_EQ(EngineSearch(h), std::vector<FilePos>{both[1]}) << "match case " << i;
    }
}

TEST(SearchEngine, Utf8EdgeCases) {
    const EdgeCase cases[] = {
        {"whole words around Cyrillic", "словом слово,слово_ (слово)", "слово", kCharsetUtf8, false, true, false,
         {13, 37}},
        // The em dash shows as "-", which is a word character of the search.
        {"an em dash joins as the hyphen does", "\u2014слово\u2014", "слово", kCharsetUtf8, false, true, false, {}},
        {"guillemets and signs separate words", "\u00ABслово\u00BB \u00D7слово\u2192", "слово", kCharsetUtf8,
         false, true, false, {2, 17}},
        {"a letter of another script joins the word", "\u00E9слово \u4E2Dслово", "слово", kCharsetUtf8, false,
         true, false, {}},
        {"a stray byte separates words", "\x80слово\xFF", "слово", kCharsetUtf8, false, true, false, {1}},
        {"mask takes a whole letter", "слово слово", "с?ово", kCharsetUtf8, false, false, true, {0, 11}},
        {"mask first", "жук", "?ук", kCharsetUtf8, false, false, true, {0}},
        {"mask takes a character of four bytes", "a\U0001F600b", "a?b", kCharsetUtf8, false, false, true, {0}},
        {"typographic quote as the ASCII one", "GNOME\u2019s", "E's", kCharsetUtf8, false, false, false, {4}},
        {"a stray byte matches only the mask", "a\x80" "b", "a?b", kCharsetUtf8, false, false, true, {0}},
        {"ё and Ё", "ёлка Ёлка", "ЁЛКА", kCharsetUtf8, false, false, false, {0, 9}},
    };
    for (const EdgeCase& c : cases) {
        ViewerHarness h(c.text);
        h.v().settings.charset = c.charset;
        SetSearch(h.v(), Iconv(c.pattern, "UTF-8", "CP866"), c.matchCase, c.wholeWords, c.mask);
        EXPECT_EQ(EngineSearch(h), c.expected) << c.name;
        EXPECT_EQ(EngineSearchBackward(h), Reversed(c.expected)) << "backward, " << c.name;
    }
}

// A Russian word whose letters straddle the end of the first block, in every
// position; the length of the match is its bytes.
TEST(SearchEngine, Utf8AMatchAcrossTheBlockBoundaryIsFound) {
    const std::string word = "слово";  // ten bytes
    for (size_t at : {24990u, 24991u, 24995u, 24998u, 24999u, 25000u}) {
        std::string text(60000, '.');
        text.replace(at, word.size(), word);
        ViewerHarness h(text);
        h.v().settings.charset = kCharsetUtf8;
        SetSearch(h.v(), Iconv("СЛОВО", "UTF-8", "CP866"), false, true, false);
        EXPECT_EQ(EngineSearch(h), std::vector<FilePos>{static_cast<FilePos>(at)}) << at;
        EXPECT_EQ(EngineSearchBackward(h), std::vector<FilePos>{static_cast<FilePos>(at)}) << "backward " << at;
        SearchPattern p;
        ASSERT_TRUE(PrepareFromSettings(h.v(), p));
        h.v().view.topPos = 0;
        LoadBlockAt(h.v().file, h.v().system, 0);
        FilePos m = 0;
        ASSERT_EQ(RunSearch(h.v(), p, 0, m), SearchOutcome::Found);
        EXPECT_EQ(MatchLength(h.v(), p, m), 10) << at;
    }
}

TEST(SearchEngine, AMatchAcrossTheBlockBoundaryIsFound) {
    for (size_t at : {24990u, 24995u, 24997u, 24998u, 24999u, 25000u}) {
        std::string text(60000, '.');
        text.replace(at, 6, "needle");
        ViewerHarness h(text);
        SetSearch(h.v(), "needle", false, true, false);
        EXPECT_EQ(EngineSearch(h), std::vector<FilePos>{static_cast<FilePos>(at)}) << at;
        EXPECT_EQ(EngineSearchBackward(h), std::vector<FilePos>{static_cast<FilePos>(at)}) << "backward " << at;
    }
}

TEST(SearchEngine, WholeWordsLookAcrossTheBlockEdge) {
    // A match that ends with the first block: its right neighbour is read from the file.
    for (char after : {'x', '.'}) {
        std::string text(24994, '.');
        text += "needle";
        text += after;
        text += std::string(30000, '.');
        ViewerHarness h(text);
        SetSearch(h.v(), "needle", false, true, false);
        std::vector<FilePos> expected;
        if (after == '.') expected.push_back(24994);
        EXPECT_EQ(EngineSearch(h), expected) << after;
        EXPECT_EQ(EngineSearchBackward(h), expected) << "backward " << after;
    }
    // A search that starts on a match: its left neighbour lies before the block.
    std::string text = std::string(30000, '.') + "xneedle" + std::string(100, '.');
    ViewerHarness h(text);
    SetSearch(h.v(), "needle", false, true, false);
    h.v().view.topPos = 30001;
    LoadBlockAt(h.v().file, h.v().system, 30001);
    SearchPattern p;
    ASSERT_TRUE(PrepareFromSettings(h.v(), p));
    FilePos m = 0;
    EXPECT_EQ(RunSearch(h.v(), p, 0, m), SearchOutcome::NotFound);
}

TEST(SearchEngine, EscStopsTheSearchAtTheNextBlock) {
    std::string text(100000, '.');
    ViewerHarness h(text);
    SetSearch(h.v(), "absent", false, false, false);
    h.v().console.PushKey(keys::Esc);
    SearchPattern p;
    ASSERT_TRUE(PrepareFromSettings(h.v(), p));
    FilePos m = 0;
    EXPECT_EQ(RunSearch(h.v(), p, 0, m), SearchOutcome::Cancelled);
    EXPECT_TRUE(h.v().search.cancelled);
    EXPECT_FALSE(h.v().console.KeyWaiting());
}

TEST(SearchEngine, AMatchBeforeTheStartIsFoundAfterTheWrap) {
    std::string text = "needle" + std::string(80000, '.');
    ViewerHarness h(text);
    SetSearch(h.v(), "needle", false, false, false);
    h.v().view.topPos = 50000;
    LoadBlockAt(h.v().file, h.v().system, 50000);
    SearchPattern p;
    ASSERT_TRUE(PrepareFromSettings(h.v(), p));
    FilePos m = 1;
    EXPECT_EQ(RunSearch(h.v(), p, 0, m), SearchOutcome::Found);
    EXPECT_EQ(m, 0u);
    EXPECT_TRUE(h.v().search.wrapped);
    EXPECT_TRUE(h.v().search.beepArmed);
    EXPECT_NE(h.Row(0).find("Continue from start of file..."), std::string::npos);
}

// A forward search neither goes round to the start of the file nor takes a
// match at or past its bound, in the block held or in blocks read after it.
TEST(SearchEngine, AForwardSearchStopsAtItsBoundAndAtTheEnd) {
    std::string text = "needle" + std::string(80000, '.') + "needle" + std::string(100, '.');
    ViewerHarness h(text);
    SetSearch(h.v(), "needle", false, false, false);
    SearchPattern p;
    ASSERT_TRUE(PrepareFromSettings(h.v(), p));
    struct Case {
        FilePos from, limit;
        SearchOutcome outcome;
        FilePos match;
    };
    for (const Case& c : {Case{0, 6, SearchOutcome::Found, 0}, Case{0, 0, SearchOutcome::NotFound, 0},
                          Case{1, 80006, SearchOutcome::NotFound, 0}, Case{1, 80007, SearchOutcome::Found, 80006},
                          Case{80007, kNoPos, SearchOutcome::NotFound, 0}}) {
        LoadBlockAt(h.v().file, h.v().system, c.from);
        FilePos m = 0;
        const SearchOutcome r = RunSearch(h.v(), p, 0, m, ForwardTo(c.limit));
        EXPECT_EQ(r, c.outcome) << c.from << " " << c.limit;
        if (r == SearchOutcome::Found) {
            EXPECT_EQ(m, c.match) << c.from << " " << c.limit;
        }
        EXPECT_FALSE(h.v().search.wrapped);
    }
}

// The walk of the search in block arithmetic: blocks of 25,000 bytes from 0,
// each starting `overlap` bytes before the end of the one before, the last
// one ending at the file's end. The first block that holds [m, m + bytes)
// whole, and how many blocks were loaded before it.
struct WalkPlace {
    FilePos start;
    uint32_t blocksBefore;
};
WalkPlace FirstBlockHolding(FilePos m, FilePos bytes, FilePos overlap, FilePos size) {
    FilePos start = 0;
    uint32_t k = 0;
    while (start + 25000 < m + bytes && start + 25000 < size) {
        start += 25000 - overlap;
        ++k;
    }
    return {start, k};
}

// What the search leaves behind: the block, its read position, the walk.
struct AfterSearch {
    SearchOutcome outcome;
    FilePos match, windowStart, nextReadPos;
    uint16_t blockLength, scanCount;
    uint32_t blocksRead;
    FilePos scanBlockStart;
    bool atEndOfFile, wrapped, beepArmed, newBlockLoaded, blockHoldsTheFile;
    std::string topLine;
    bool operator==(const AfterSearch&) const = default;
};

std::ostream& operator<<(std::ostream& o, const AfterSearch& a) {
    return o << "outcome " << static_cast<int>(a.outcome) << " match " << a.match << " window " << a.windowStart
             << "+" << a.blockLength << " next " << a.nextReadPos << " scanCount " << a.scanCount << " blocks "
             << a.blocksRead << " scanBlockStart " << a.scanBlockStart;
}

// One search from `top` in a fresh viewer of `text`; `setUp` may spoil the
// large reads first.
AfterSearch SearchOnce(const std::string& text, uint8_t charset, const std::string& cp866Pattern, bool wholeWords,
                       FilePos top, const std::function<void(TestSystem&)>& setUp = {}) {
    ViewerHarness h(text);
    Viewer& v = h.v();
    v.settings.charset = charset;
    if (setUp) setUp(h.system());
    SetSearch(v, cp866Pattern, false, wholeWords, false);
    SearchPattern p;
    EXPECT_TRUE(PrepareFromSettings(v, p));
    v.view.topPos = top;
    LoadBlockAt(v.file, v.system, top);
    AfterSearch a{};
    a.outcome = RunSearch(v, p, 0, a.match);
    const FileWindow& f = v.file;
    a.windowStart = f.windowStart;
    a.nextReadPos = f.nextReadPos;
    a.blockLength = f.blockLength;
    a.atEndOfFile = f.atEndOfFile;
    a.scanCount = v.search.scanCount;
    a.blocksRead = v.search.blocksRead;
    a.scanBlockStart = v.search.scanBlockStart;
    a.wrapped = v.search.wrapped;
    a.beepArmed = v.search.beepArmed;
    a.newBlockLoaded = v.search.newBlockLoaded;
    a.blockHoldsTheFile = text.compare(f.windowStart, f.blockLength,
                                       std::string(reinterpret_cast<const char*>(f.data), f.blockLength)) == 0;
    a.topLine = h.Row(0);
    return a;
}

struct PlacedCase {
    const char* why;
    FilePos at;          // where the word stands
    char after;          // the byte after it
    bool wholeWords;
    FilePos top;         // where the search starts
    bool found;
};

// "needle" (6 bytes: blocks start every 24,994 bytes) placed around the
// blocks and the large reads (the first from 24,994 holds ten blocks, to
// 274,940; the next starts at 274,934), at the file's end and before the
// start: found where it stands, and the block, its read position and the
// walk left exactly as the block reads alone leave them (every large read
// failing).
TEST(SearchEngine, TheLargeReadsLeaveTheBlockAsTheBlockReadsDo) {
    const FilePos size = 600000;
    const PlacedCase cases[] = {
        {"inside the first block", 100, '.', false, 0, true},
        {"across the first block's end", 24997, '.', false, 0, true},
        {"inside the first large read", 120000, '.', false, 0, true},
        {"the last place of the first large read", 274934, '.', false, 0, true},
        {"one after it: the next large read", 274935, '.', false, 0, true},
        {"across the end of the first large read", 274937, '.', false, 0, true},
        {"a word character after it, beyond the large read", 274934, 'x', true, 0, false},
        {"a separator after it, beyond the large read", 274934, '.', true, 0, true},
        {"the end of the file", size - 6, '.', false, 0, true},
        {"in the last whole block", size - 200, '.', false, 0, true},
        {"before the start: after the wrap", 100000, '.', false, 400000, true},
        {"before the start, far from it", 30000, '.', true, 550000, true},
    };
    for (const PlacedCase& c : cases) {
        std::string text(size, '.');
        text.replace(c.at, 6, "needle");
        if (c.at + 6 < size) text[c.at + 6] = c.after;
        const AfterSearch fast = SearchOnce(text, kCharsetDos, "needle", c.wholeWords, c.top);
        const AfterSearch blocks =
            SearchOnce(text, kCharsetDos, "needle", c.wholeWords, c.top, [](TestSystem& s) { s.readAtFails = true; });
        EXPECT_EQ(fast, blocks) << c.why;
        EXPECT_TRUE(fast.blockHoldsTheFile) << c.why;
        ASSERT_EQ(fast.outcome, c.found ? SearchOutcome::Found : SearchOutcome::NotFound) << c.why;
        if (!c.found) continue;
        EXPECT_EQ(fast.match, c.at) << c.why;
        if (c.top == 0) {
            const WalkPlace w = FirstBlockHolding(c.at, 6, 6, size);
            EXPECT_EQ(fast.windowStart, w.start) << c.why;
            EXPECT_EQ(fast.blocksRead, w.blocksBefore) << c.why;
            EXPECT_EQ(fast.scanCount, c.at - w.start + 1) << c.why;
        }
    }
}

// The same in KOI8-R with the case folded and in UTF-8, whose blocks
// overlap by four bytes a character: "слово" at the end of the first large
// read and just past it.
TEST(SearchEngine, TheLargeReadsFindWhatTheBlockReadsFindInKoi8AndUtf8) {
    const std::string word = "Слово";
    struct WordSet {
        uint8_t charset;
        const char* iconv;
        FilePos overlap;
    } sets[] = {{kCharsetKoi, "KOI8-R", 5}, {kCharsetUtf8, "UTF-8", 20}};
    for (const WordSet& set : sets) {
        const std::string bytes = set.charset == kCharsetUtf8 ? word : InCharset(word, set.iconv);
        const FilePos step = 25000 - set.overlap;
        const FilePos readEnd = step + 25000 + 9 * step;  // the end of the first large read
        const FilePos n = static_cast<FilePos>(bytes.size());
        for (const FilePos at : std::vector<FilePos>{readEnd - n, readEnd - n + 1, readEnd - 1}) {
            std::string text(500000, ' ');
            text.replace(at, bytes.size(), bytes);
            const AfterSearch fast = SearchOnce(text, set.charset, InCharset("СЛОВО", "CP866"), true, 0);
            const AfterSearch blocks = SearchOnce(text, set.charset, InCharset("СЛОВО", "CP866"), true, 0,
                                                  [](TestSystem& s) { s.readAtFails = true; });
            EXPECT_EQ(fast, blocks) << set.iconv << " " << at;
            ASSERT_EQ(fast.outcome, SearchOutcome::Found) << set.iconv << " " << at;
            EXPECT_EQ(fast.match, at);
            const WalkPlace w = FirstBlockHolding(at, n, set.overlap, static_cast<FilePos>(text.size()));
            EXPECT_EQ(fast.windowStart, w.start) << set.iconv << " " << at;
            EXPECT_EQ(fast.blocksRead, w.blocksBefore) << set.iconv << " " << at;
        }
    }
}

// A large read that fails or comes back short (a file cut meanwhile) costs
// nothing but speed: the blocks it should have held are read as blocks.
TEST(SearchEngine, AFailedOrShortLargeReadFallsBackToBlockReads) {
    std::string text(700000, '.');
    text.replace(400000, 6, "needle");
    const AfterSearch blocks =
        SearchOnce(text, kCharsetDos, "needle", false, 0, [](TestSystem& s) { s.readAtFails = true; });
    ASSERT_EQ(blocks.outcome, SearchOutcome::Found);
    EXPECT_EQ(blocks.match, 400000u);
    const std::function<void(TestSystem&)> spoil[] = {
        [](TestSystem& s) { s.readAtFault.onCall = 1; },
        [](TestSystem& s) { s.readAtFault.onCall = 2; },
        [](TestSystem& s) {
            s.readAtShortOnCall = 1;
            s.readAtShortBy = 30000;
        },
        [](TestSystem& s) {
            s.readAtShortOnCall = 2;
            s.readAtShortBy = 240000;
        },
    };
    for (const auto& setUp : spoil) EXPECT_EQ(SearchOnce(text, kCharsetDos, "needle", false, 0, setUp), blocks);
}

// The progress on the top line after a search through many large reads is
// what the block reads leave there, and Esc still stops the search.
TEST(SearchEngine, EscStopsASearchThroughTheLargeReads) {
    std::string text(2000000, '.');
    ViewerHarness h(text);
    SetSearch(h.v(), "absent", false, false, false);
    SearchPattern p;
    ASSERT_TRUE(PrepareFromSettings(h.v(), p));
    FilePos m = 0;
    ASSERT_EQ(RunSearch(h.v(), p, 0, m), SearchOutcome::NotFound);
    EXPECT_GT(h.system().readsAt, 0);
    EXPECT_NE(h.Row(0).find("Continue from start of file..."), std::string::npos);
    h.v().view.topPos = 0;
    LoadBlockAt(h.v().file, h.v().system, 0);
    h.v().console.PushKey(keys::Esc);
    EXPECT_EQ(RunSearch(h.v(), p, 0, m), SearchOutcome::Cancelled);
}

// One backward search before `before` in a fresh viewer of `text`: where it
// found the word, and the block it left; `setUp` may spoil the large reads.
struct AfterBackward {
    SearchOutcome outcome;
    FilePos match;
    bool wrapped, windowHoldsTheMatch;
    bool operator==(const AfterBackward&) const = default;
};

AfterBackward SearchBackOnce(const std::string& text, const std::string& cp866Pattern, bool wholeWords,
                             FilePos before, const std::function<void(TestSystem&)>& setUp = {}) {
    ViewerHarness h(text);
    Viewer& v = h.v();
    if (setUp) setUp(h.system());
    SetSearch(v, cp866Pattern, false, wholeWords, false);
    SearchPattern p;
    EXPECT_TRUE(PrepareFromSettings(v, p));
    AfterBackward a{};
    a.outcome = RunSearchBackward(v, p, before, a.match);
    a.wrapped = v.search.wrapped;
    a.windowHoldsTheMatch = a.outcome == SearchOutcome::Found && InBlock(v.file, a.match) &&
                            InBlock(v.file, a.match + cp866Pattern.size() - 1);
    return a;
}

// "needle" around the blocks of the backward walk of a file of 600,000
// bytes from its end (the first block from 575,000, the next ending five
// bytes into it, from 550,005; the first large read from 575,005 − 262,144
// = 312,861), at the start of the file, and after `before`: found where it
// stands, with the large reads as with block reads alone.
TEST(SearchEngine, BackwardFindsTheWordAroundEveryBlockAndLargeRead) {
    const FilePos size = 600000;
    struct Case {
        const char* why;
        FilePos at;
        char after;
        bool wholeWords;
        FilePos before;
        bool found, wrapped;
    } cases[] = {
        {"in the last block", 590000, '.', false, size, true, false},
        {"at the very end", size - 6, '.', false, size, true, false},
        {"across the first block's start", 574997, '.', false, size, true, false},
        {"at the first block's start", 575000, '.', false, size, true, false},
        {"just before it", 574994, '.', false, size, true, false},
        {"across the large read's start", 312859, '.', false, size, true, false},
        {"at the large read's start", 312861, '.', false, size, true, false},
        {"before the large read", 312000, '.', false, size, true, false},
        {"a word character after it, in the next block", 550004, 'x', true, size, false, false},
        {"a separator after it", 550004, '.', true, size, true, false},
        {"at the start of the file", 0, '.', false, size, true, false},
        {"right before `before`", 99994, '.', false, 100000, true, false},
        {"at `before`: after the wrap", 100000, '.', false, 100000, true, true},
        {"after `before`: after the wrap", 400000, '.', false, 100000, true, true},
        {"ending past `before`", 99999, '.', false, 100000, true, false},
    };
    for (const Case& c : cases) {
        std::string text(size, '.');
        text.replace(c.at, 6, "needle");
        if (c.at + 6 < size) text[c.at + 6] = c.after;
        const AfterBackward fast = SearchBackOnce(text, "needle", c.wholeWords, c.before);
        const AfterBackward blocks =
            SearchBackOnce(text, "needle", c.wholeWords, c.before, [](TestSystem& s) { s.readAtFails = true; });
        EXPECT_EQ(fast, blocks) << c.why;
        ASSERT_EQ(fast.outcome, c.found ? SearchOutcome::Found : SearchOutcome::NotFound) << c.why;
        if (!c.found) continue;
        EXPECT_EQ(fast.match, c.at) << c.why;
        EXPECT_EQ(fast.wrapped, c.wrapped) << c.why;
        EXPECT_TRUE(fast.windowHoldsTheMatch) << c.why;
    }
}

// Going back from the start of the file the search goes on from its end,
// says so on the top line and arms the bell; going back from the only match
// finds it again after the wrap; Esc stops it within a large read.
TEST(SearchEngine, BackwardWrapsToTheEndAndStopsOnEsc) {
    std::string text = std::string(80000, '.') + "needle" + std::string(1000, '.');
    ViewerHarness h(text);
    SetSearch(h.v(), "needle", false, false, false);
    SearchPattern p;
    ASSERT_TRUE(PrepareFromSettings(h.v(), p));
    FilePos m = 0;
    ASSERT_EQ(RunSearchBackward(h.v(), p, 30000, m), SearchOutcome::Found);
    EXPECT_EQ(m, 80000u);
    EXPECT_TRUE(h.v().search.wrapped);
    EXPECT_TRUE(h.v().search.beepArmed);
    EXPECT_NE(h.Row(0).find("Continue from end of file..."), std::string::npos) << h.Row(0);
    m = 0;
    ASSERT_EQ(RunSearchBackward(h.v(), p, 80000, m), SearchOutcome::Found);
    EXPECT_EQ(m, 80000u);
    EXPECT_TRUE(h.v().search.wrapped);

    std::string absent(2000000, '.');
    ViewerHarness big(absent);
    SetSearch(big.v(), "absent", false, false, false);
    ASSERT_TRUE(PrepareFromSettings(big.v(), p));
    ASSERT_EQ(RunSearchBackward(big.v(), p, absent.size(), m), SearchOutcome::NotFound);
    EXPECT_GT(big.system().readsAt, 0);
    big.v().console.PushKey(keys::Esc);
    EXPECT_EQ(RunSearchBackward(big.v(), p, absent.size(), m), SearchOutcome::Cancelled);
    EXPECT_TRUE(big.v().search.cancelled);
    EXPECT_FALSE(big.v().console.KeyWaiting());
}

// "All character sets": the word in each of the six sets (iconv's bytes)
// between blocks of dots, the view in every set: forward and backward the
// word is found where it stands, by the form of its own set; a Russian
// string takes all six forms, one of the mask alone an 8-bit one and UTF-8.
TEST(SearchEngine, AllCharacterSetsFindTheWordInItsOwnSet) {
    const SetCase sets[] = {{0, "CP866"},       {1, "CP1251"},     {2, "KOI8-R"},
                            {3, "MAC-CYRILLIC"}, {4, "ISO-8859-5"}, {kCharsetUtf8, "UTF-8"}};
    for (const SetCase& file : sets) {
        for (const FilePos at : std::vector<FilePos>{100, 24995, 60000}) {
            std::string text(90000, '.');
            text.replace(at, 0, Iconv("Ёлки-палки", "UTF-8", file.iconvName));
            ViewerHarness h(text);
            Viewer& v = h.v();
            for (const SetCase& view : sets) {
                v.settings.charset = view.id;
                v.settings.optAllCharsets = kOn;
                SetSearch(v, Iconv("ЕЛКИ-ПАЛКИ", "UTF-8", "CP866"), false, true, false);
                AllSetsPatterns all;
                ASSERT_TRUE(PrepareFormsFromSettings(v, all));
                EXPECT_EQ(all.forms.count, 6);
                EXPECT_EQ(all.forms.form[0].charset, view.id);
                EXPECT_NE(all.forms.filter, nullptr);  // the five 8-bit forms in one scan
                FilePos m = 0;
                int which = -1;
                v.view.topPos = 0;
                LoadBlockAt(v.file, v.system, 0);
                ASSERT_EQ(RunSearchForms(v, all.forms, 0, m, which), SearchOutcome::Found) << file.iconvName;
                EXPECT_EQ(m, at) << file.iconvName << " viewed in " << view.iconvName;
                EXPECT_EQ(all.forms.form[which].charset, file.id) << file.iconvName << " viewed in " << view.iconvName;
                which = -1;
                ASSERT_EQ(RunSearchBackwardForms(v, all.forms, text.size(), m, which), SearchOutcome::Found);
                EXPECT_EQ(m, at) << "backward, " << file.iconvName << " viewed in " << view.iconvName;
                EXPECT_EQ(all.forms.form[which].charset, file.id) << "backward, " << file.iconvName;
                v.settings.optAllCharsets = kOff;
                ASSERT_TRUE(PrepareFormsFromSettings(v, all));
                EXPECT_EQ(all.forms.count, 1);
            }
        }
    }
    // "???" with the mask takes every byte in every 8-bit set: one form of them.
    ViewerHarness h("plain text");
    h.v().settings.optAllCharsets = kOn;
    SetSearch(h.v(), "???", false, false, true);
    AllSetsPatterns all;
    ASSERT_TRUE(PrepareFormsFromSettings(h.v(), all));
    EXPECT_EQ(all.forms.count, 2);
}

// The five 8-bit forms scanned together through their filter find, match
// after match, what scanning each form by itself finds: random Russian and
// English texts in each set, random patterns, case, whole words and mask.
TEST(SearchEngine, TheFilterOfTheSetsFindsWhatEachFormFinds) {
    std::mt19937 rng(20270104);
    for (const SetCase& set : kSets) {
        const std::string text = RandomText(rng, 60000);
        const std::string shown = Iconv(text, "UTF-8", "CP866");
        ViewerHarness h(Iconv(text, "UTF-8", set.iconvName));
        Viewer& v = h.v();
        v.settings.charset = set.id;
        v.settings.optAllCharsets = kOn;
        for (int round = 0; round < 8; ++round) {
            const bool matchCase = round & 1, wholeWords = round & 2, mask = round & 4;
            SetSearch(v, RandomPattern(rng, shown, mask), matchCase, wholeWords, mask);
            AllSetsPatterns all;
            ASSERT_TRUE(PrepareFormsFromSettings(v, all));
            SearchForms apart = all.forms;
            apart.filter = nullptr;
            const auto walk = [&](const SearchForms& forms) {
                std::vector<std::pair<FilePos, int>> hits;
                for (FilePos from = 0; from < v.file.fileSize;) {
                    v.view.topPos = from;
                    LoadBlockAt(v.file, v.system, from);
                    FilePos m = 0;
                    int which = -1;
                    if (RunSearchForms(v, forms, 0, m, which) != SearchOutcome::Found || v.search.wrapped) break;
                    hits.emplace_back(m, which);
                    from = m + 1;
                }
                return hits;
            };
            EXPECT_EQ(walk(all.forms), walk(apart)) << set.iconvName << " round " << round;
            FilePos m1 = 0, m2 = 0;
            int w1 = -1, w2 = -1;
            const SearchOutcome o1 = RunSearchBackwardForms(v, all.forms, v.file.fileSize / 2, m1, w1);
            const SearchOutcome o2 = RunSearchBackwardForms(v, apart, v.file.fileSize / 2, m2, w2);
            EXPECT_EQ(o1, o2);
            if (o1 == SearchOutcome::Found) {
                EXPECT_EQ(m1, m2) << set.iconvName << " round " << round;
                EXPECT_EQ(w1, w2) << set.iconvName << " round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace morlanta::test
