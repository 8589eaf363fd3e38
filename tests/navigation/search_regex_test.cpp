// The search by regular expression against Python's re over the decoded
// text: a table of patterns (anchors, classes, alternation, repetition,
// Cyrillic ranges, with and without Match case and Whole Words) over texts
// in CP 866, KOI8-R, CP 1251 and UTF-8 of several blocks, lines that cross
// the 25,000-byte boundary among them; then the walk's own cases: a match
// across the boundary, a pathological pattern that ends with the limit's
// message, bad patterns named, and Esc.
#include "navigation/search_regex.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/charsets.h"
#include "files/file_window.h"
#include "navigation/search_engine.h"
#include "support/iconv_text.h"
#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

using Spans = std::vector<std::pair<FilePos, FilePos>>;

struct SetCase {
    uint8_t id;
    const char* iconvName;
    const char* codec;  // Python's name of the set
};
constexpr SetCase kSets[] = {{kCharsetDos, "CP866", "cp866"},
                             {kCharsetKoi, "KOI8-R", "koi8_r"},
                             {kCharsetWin, "CP1251", "cp1251"},
                             {kCharsetUtf8, "UTF-8", "utf-8"}};

// Options: "i" ignores case, "w" wants whole words, "-" neither.
struct PatternCase {
    const char* pattern;  // UTF-8 here, typed in CP 866
    const char* options;
};
constexpr PatternCase kPatterns[] = {
    {"^мир", "-"},
    {"^мир", "i"},
    {"end$", "-"},
    {"ЕЖИК$", "i"},
    {"\\bfoo\\b", "-"},
    {"[А-Я][а-я]+", "-"},
    {"[а-я]+к\\b", "i"},
    {"[а-яё]{5,}", "-"},
    {"[^ \\nа-я]+", "-"},
    {"привет|test", "i"},
    {"привет|test", "-"},
    {"fo{2,}-?", "-"},
    {"(ab|a)+c", "i"},
    {"\\d+", "-"},
    {"\\w+-\\w+", "-"},
    {"foo", "w"},
    {"ёж", "i"},
    {"ёж", "-"},
    {"Е[Жж]", "-"},
    {"Е[Жж]", "i"},
    {"мир", "iw"},
    {"(?<=\\()foo", "-"},
    {"\\s[а-я]\\s", "-"},
    {"o\\nм", "-"},
};

const char* const kWords[] = {"test", "tast", "foo", "foo-bar", "foo_1", "Foo", "FOO", "привет", "ПРИВЕТ", "Привет",
                              "ёжик", "ЁЖИК", "ежик", "Ежик", "мир", "aa", "abc", "ababc", "(foo)", "я", "Я", "end",
                              "1984", "x7"};
const char* const kSeparators[] = {" ", " ", " ", "\n", ", ", ". ", "\t", "-", "_", "\n"};

// Words and separators in UTF-8, some 60,000 bytes: three blocks and more.
std::string RandomText(unsigned seed) {
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < 60000) {
        s += kWords[rng() % (sizeof kWords / sizeof kWords[0])];
        s += kSeparators[rng() % (sizeof kSeparators / sizeof kSeparators[0])];
    }
    return s;
}

std::string Hex(const std::string& s) {
    std::string out;
    char digits[3];
    for (unsigned char c : s) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        out += digits;
    }
    return out;
}

// The truth: each line of cases through tests/navigation/regex_truth.py.
std::vector<Spans> PythonMatches(const std::string& cases, const std::string& dir) {
    const std::string input = dir + "/cases.tsv";
    FILE* f = std::fopen(input.c_str(), "w");
    std::fputs(cases.c_str(), f);
    std::fclose(f);
    const std::string command =
        std::string("python3 ") + MORLANTA_SOURCE_DIR + "/tests/navigation/regex_truth.py < '" + input + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    std::vector<Spans> all;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        Spans spans;
        std::istringstream numbers(line);
        FilePos first = 0, end = 0;
        while (numbers >> first >> end) spans.emplace_back(first, end);
        all.push_back(spans);
    }
    return all;
}

void SetOptions(Viewer& v, const std::string& patternCp866, uint8_t charset, const std::string& options) {
    v.settings.charset = charset;
    v.settings.optRegex = kOn;
    v.settings.optMatchCase = FlagOf(options.find('i') == std::string::npos);
    v.settings.optWholeWords = FlagOf(options.find('w') != std::string::npos);
    v.settings.optMask = kOff;
    std::snprintf(reinterpret_cast<char*>(v.settings.searchText), kSearchTextSize, "%s", patternCp866.c_str());
}

// The matches the walk finds one after another, each search from the byte
// after the last match, until it wraps.
Spans EngineMatches(Viewer& v, FilePos from = 0) {
    Spans spans;
    RegexMessage problem;
    EXPECT_TRUE(PrepareRegexFromSettings(v, problem)) << problem.text;
    v.view.topPos = from;
    for (int i = 0; i < 100000; ++i) {
        FilePos match = 0, length = 0;
        if (RunRegexSearch(v, match, length, problem) != SearchOutcome::Found || v.search.wrapped) break;
        spans.emplace_back(match, match + length);
        v.view.topPos = match + 1;
    }
    return spans;
}

// The matches the backward walk finds from the end of the file, each search
// before the start of the last one, until it wraps or has `most` of them;
// given in the order of the file.
Spans EngineMatchesBackward(Viewer& v, size_t most) {
    Spans spans;
    RegexMessage problem;
    EXPECT_TRUE(PrepareRegexFromSettings(v, problem)) << problem.text;
    FilePos before = v.file.fileSize;
    while (spans.size() < most) {
        FilePos match = 0, length = 0;
        if (RunRegexSearchBackward(v, before, match, length, problem) != SearchOutcome::Found || v.search.wrapped)
            break;
        EXPECT_TRUE(InBlock(v.file, match)) << match;
        spans.emplace_back(match, match + length);
        before = match;
    }
    return {spans.rbegin(), spans.rend()};
}

// The last `most` of the matches.
Spans LastOf(const Spans& all, size_t most) {
    return all.size() <= most ? all : Spans(all.end() - static_cast<std::ptrdiff_t>(most), all.end());
}

// Where two lists of matches part.
std::string FirstDifference(const Spans& found, const Spans& truth) {
    size_t i = 0;
    while (i < found.size() && i < truth.size() && found[i] == truth[i]) ++i;
    std::ostringstream out;
    out << found.size() << " found, " << truth.size() << " true; at " << i << ": ";
    if (i < found.size()) out << "found " << found[i].first << "-" << found[i].second << " ";
    if (i < truth.size()) out << "true " << truth[i].first << "-" << truth[i].second;
    return out.str();
}

struct Fixture {
    std::string name;
    std::string text;  // UTF-8
};

std::vector<Fixture> Fixtures() {
    // Lines that cross the first block boundary, and a line that ends on it.
    // Short lines of filler, which ranges of many places do not make slow.
    const auto filler = [](size_t bytes) {
        std::string s;
        while (s.size() < bytes) s += s.size() % 11 == 10 ? '\n' : '.';
        return s.substr(0, bytes);
    };
    std::string boundary = filler(24990) + "\nпривет Ежик foo-bar end\n";
    boundary += filler(50000 - 5 - boundary.size()) + "\nend\nмир (foo) ёж ЁЖИК\n";
    return {{"random", RandomText(7)}, {"boundary", boundary}};
}

TEST(RegexSearch, FindsWhatPythonsReFindsInEverySet) {
    for (const Fixture& fixture : Fixtures()) {
        for (const SetCase& set : kSets) {
            const std::string bytes = InCharset(fixture.text, set.iconvName);
            ViewerHarness h(bytes);
            const std::string path = h.dir().path() + "/a.txt";
            std::string cases;
            for (const PatternCase& c : kPatterns) {
                cases += std::string(set.codec) + "\t" + c.options + "\t" + Hex(c.pattern) + "\t" + path + "\n";
            }
            const std::vector<Spans> truth = PythonMatches(cases, h.dir().path());
            ASSERT_EQ(truth.size(), sizeof kPatterns / sizeof kPatterns[0]);
            for (size_t i = 0; i < truth.size(); ++i) {
                const PatternCase& c = kPatterns[i];
                SetOptions(h.v(), InCharset(c.pattern, "CP866"), set.id, c.options);
                const Spans found = EngineMatches(h.v());
                if (fixture.name == "random") {
                    EXPECT_FALSE(truth[i].empty()) << c.pattern << " finds nothing";
                }
                EXPECT_TRUE(found == truth[i]) << c.pattern << " (" << c.options << ") in " << set.iconvName << ", "
                                               << fixture.name << ": " << FirstDifference(found, truth[i]);
                // Backwards the same matches, from the last one (the last
                // forty: each backward search scans its block anew).
                const Spans back = EngineMatchesBackward(h.v(), 40);
                const Spans last = LastOf(truth[i], 40);
                EXPECT_TRUE(back == last) << "backward, " << c.pattern << " (" << c.options << ") in "
                                          << set.iconvName << ", " << fixture.name << ": "
                                          << FirstDifference(back, last);
            }
        }
    }
}

TEST(RegexSearch, AMatchAcrossTheBlockBoundaryIsFoundWhole) {
    // A match from 24,990 to 25,013 in KOI8-R, and one of Russian letters in
    // UTF-8 whose two-byte characters straddle the boundary.
    const struct {
        uint8_t charset;
        const char* iconvName;
        size_t before;
        const char* text;
        const char* pattern;
    } cases[] = {
        {kCharsetKoi, "KOI8-R", 24990, "Щука 12345 в реке", "Щ[а-я]+ \\d+ в [а-я]+"},
        {kCharsetUtf8, "UTF-8", 24985, "Щука 12345 в реке", "щ\\w+\\s+\\d{5}\\s+В\\s+РЕКЕ"},
        {kCharsetUtf8, "UTF-8", 24997, "ab\ncd", "b$\\n^c"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(c.before, 'x') + " " + InCharset(c.text, c.iconvName) + " tail";
        ViewerHarness h(text);
        SetOptions(h.v(), InCharset(c.pattern, "CP866"), c.charset, "i");
        const Spans found = EngineMatches(h.v());
        ASSERT_EQ(found.size(), 1u) << c.pattern;
        const size_t first = c.pattern[0] == 'b' ? c.before + 2 : c.before + 1;
        EXPECT_EQ(found[0].first, first) << c.pattern;
        EXPECT_GT(found[0].second, kBlockSize) << c.pattern;
        EXPECT_EQ(found[0].second, first + (c.pattern[0] == 'b' ? 3 : InCharset(c.text, c.iconvName).size()));
        EXPECT_EQ(EngineMatchesBackward(h.v(), 10), found) << "backward " << c.pattern;
    }
}

TEST(RegexSearch, ANestedRepetitionEndsWithTheLimitsMessage) {
    // (a+)+$ on a long line of a's that ends in b backtracks without end in
    // a naive matcher; here it stops at the match limit with its message.
    const std::string text = "start\n" + std::string(5000, 'a') + "b\nend\n";
    for (const char* pattern : {"(a+)+$", "(a|aa)+$"}) {
        ViewerHarness h(text);
        SetOptions(h.v(), pattern, kCharsetUtf8, "-");
        RegexMessage problem;
        ASSERT_TRUE(PrepareRegexFromSettings(h.v(), problem));
        FilePos match = 0, length = 0;
        const SearchOutcome r = RunRegexSearch(h.v(), match, length, problem);
        if (r == SearchOutcome::NotFound) continue;  // the library saw through it
        ASSERT_EQ(r, SearchOutcome::Failed) << pattern;
        EXPECT_NE(std::string(problem.text).find("limit"), std::string::npos) << problem.text;
    }
}

TEST(RegexSearch, ALowLimitStopsTheSearchInEverySet) {
    const std::string text = std::string(3000, 'a') + "!\n";
    for (const SetCase& set : kSets) {
        RegexSearch regex;
        RegexMessage problem;
        RegexLimits limits;
        limits.match = 1000;
        const std::string pattern = "(a+)+$";
        ASSERT_TRUE(regex.Prepare(reinterpret_cast<const uint8_t*>(pattern.data()), static_cast<int>(pattern.size()),
                                  set.id, true, false, problem, limits));
        const RegexHit hit = regex.Find(reinterpret_cast<const uint8_t*>(text.data()), 0, text.size(),
                                        BlockEdges{true, true}, problem);
        EXPECT_EQ(hit.result, RegexResult::Limit) << set.iconvName;
        EXPECT_STREQ(problem.text, "Too much backtracking: match limit exceeded") << set.iconvName;
    }
}

TEST(RegexSearch, ABadPatternIsNamedWithItsOffset) {
    // Python's re refuses each of them too.
    const struct {
        const char* pattern;
        const char* message;
    } cases[] = {
        {"(abc", "missing closing parenthesis at offset 4"},
        {"a{2,1}", "numbers out of order in {} quantifier at offset 5"},
        {"[z-a]", "range out of order in character class at offset 3"},
        {"ab\\", "\\ at end of pattern at offset 3"},
        {"*a", "quantifier does not follow a repeatable item at offset 0"},
        {"привет)", "unmatched closing parenthesis at offset 6"},
    };
    for (const SetCase& set : kSets) {
        for (const auto& c : cases) {
            const std::string pattern = InCharset(c.pattern, "CP866");
            RegexSearch regex;
            RegexMessage problem;
            EXPECT_FALSE(regex.Prepare(reinterpret_cast<const uint8_t*>(pattern.data()),
                                       static_cast<int>(pattern.size()), set.id, false, false, problem));
            EXPECT_STREQ(problem.text, c.message) << c.pattern << " in " << set.iconvName;
        }
    }
    for (const auto& c : cases) {
        const std::string check = std::string("python3 -c 'import re,sys\ntry: re.compile(sys.argv[1])\n") +
                                  "except re.error: sys.exit(3)' '" + c.pattern + "'";
        EXPECT_EQ(WEXITSTATUS(std::system(check.c_str())), 3) << c.pattern;
    }
}

TEST(RegexSearch, TheSameSearchIsNotCompiledAgainButAnotherIs) {
    RegexSearch regex;
    RegexMessage problem;
    const uint8_t good[] = "a+b";
    const uint8_t bad[] = "a(b";
    ASSERT_TRUE(regex.Prepare(good, 3, kCharsetDos, true, false, problem));
    ASSERT_TRUE(regex.Prepare(good, 3, kCharsetDos, true, false, problem));
    EXPECT_FALSE(regex.Prepare(bad, 3, kCharsetDos, true, false, problem));
    // After a failure nothing is matched until a pattern compiles.
    const uint8_t text[] = "aab";
    EXPECT_EQ(regex.Find(text, 0, 3, BlockEdges{true, true}, problem).result, RegexResult::None);
    ASSERT_TRUE(regex.Prepare(good, 3, kCharsetUtf8, true, false, problem));
    const RegexHit hit = regex.Find(text, 0, 3, BlockEdges{true, true}, problem);
    EXPECT_EQ(hit.result, RegexResult::Found);
    EXPECT_EQ(hit.first, 0u);
    EXPECT_EQ(hit.end, 3u);
}

TEST(RegexSearch, ABlockEndThatCutsAMatchGivesWhereToGoOn) {
    const struct {
        const char* text;
        const char* pattern;
        bool wholeWords;
        RegexResult result;
        size_t first;
    } cases[] = {
        {"xx abc", "abc\\d*", false, RegexResult::Partial, 3},  // more digits may follow
        {"xx ab", "(?:abc)", false, RegexResult::Partial, 3},
        // The literal start, looked for by the plain scan first: the last
        // places where four bytes a character could cut it are left over.
        {"xxxxxxxxxxxx ab", "abc", false, RegexResult::Partial, 4},
        {"xxxxxxxxxxxx ab", "abc", true, RegexResult::Partial, 4},
        {"xx abc", "abc", true, RegexResult::Partial, 3},  // the next character may be a letter
        {"xx abc ", "abc", true, RegexResult::Found, 3},
        {"abc xx", "c$", false, RegexResult::None, 6},
        {"xx abc", "c$", false, RegexResult::Partial, 5},  // the line may go on
    };
    for (const auto& c : cases) {
        RegexSearch regex;
        RegexMessage problem;
        const std::string p = c.pattern, t = c.text;
        ASSERT_TRUE(regex.Prepare(reinterpret_cast<const uint8_t*>(p.data()), static_cast<int>(p.size()),
                                  kCharsetUtf8, true, c.wholeWords, problem));
        const RegexHit hit = regex.Find(reinterpret_cast<const uint8_t*>(t.data()), 0, t.size(),
                                        BlockEdges{true, false}, problem);
        EXPECT_EQ(hit.result, c.result) << c.pattern << " in " << c.text;
        EXPECT_EQ(hit.first, c.first) << c.pattern << " in " << c.text;
    }
}

TEST(RegexSearch, EscStopsTheSearch) {
    std::string text;
    while (text.size() < 2'000'000) text += "no match on this line at all\n";
    ViewerHarness h(text);
    SetOptions(h.v(), "zz+q", kCharsetDos, "-");
    h.v().console.PushKey(keys::Esc);
    RegexMessage problem;
    ASSERT_TRUE(PrepareRegexFromSettings(h.v(), problem));
    FilePos match = 0, length = 0;
    EXPECT_EQ(RunRegexSearch(h.v(), match, length, problem), SearchOutcome::Cancelled);
    EXPECT_TRUE(h.v().search.cancelled);
}

TEST(RegexSearch, AMatchBeforeTheStartIsFoundAfterTheWrap) {
    std::string text = "first line\n" + std::string(60000, '.') + "\nlast line\n";
    ViewerHarness h(text);
    SetOptions(h.v(), "^f\\w+", kCharsetDos, "-");
    RegexMessage problem;
    ASSERT_TRUE(PrepareRegexFromSettings(h.v(), problem));
    h.v().view.topPos = 30000;
    FilePos match = 0, length = 0;
    ASSERT_EQ(RunRegexSearch(h.v(), match, length, problem), SearchOutcome::Found);
    EXPECT_TRUE(h.v().search.wrapped);
    EXPECT_EQ(match, 0u);
    EXPECT_EQ(length, 5u);
}

// Backwards: a match that the end of a block of the backward walk cuts (a
// line longer than the walk's blocks reach past their last place) is looked
// at again from its start and found whole; the matches of the walk's
// blocks one after another; the wrap to the end; Esc; the limit.
TEST(RegexSearch, BackwardFindsWhatTheForwardSearchFinds) {
    // Lines of 9,000 letters: a match of a whole line runs far past the
    // place it starts at.
    std::string text;
    for (int i = 0; i < 12; ++i) text += "line" + std::to_string(i) + std::string(9000, 'q') + "\n";
    ViewerHarness h(text);
    SetOptions(h.v(), "^line\\d+q+$", kCharsetDos, "-");
    const Spans forward = EngineMatches(h.v());
    ASSERT_EQ(forward.size(), 12u);
    EXPECT_EQ(EngineMatchesBackward(h.v(), 100), forward);

    // From the first match back: the wrap to the end finds the last, and the
    // top line says the walk went on from the end of the file.
    RegexMessage problem;
    ASSERT_TRUE(PrepareRegexFromSettings(h.v(), problem));
    FilePos match = 0, length = 0;
    ASSERT_EQ(RunRegexSearchBackward(h.v(), forward[0].first, match, length, problem), SearchOutcome::Found);
    EXPECT_TRUE(h.v().search.wrapped);
    EXPECT_TRUE(h.v().search.beepArmed);
    EXPECT_EQ(match, forward.back().first);
    EXPECT_EQ(match + length, forward.back().second);

    std::string plain;
    while (plain.size() < 2'000'000) plain += "no match on this line at all\n";
    ViewerHarness big(plain);
    SetOptions(big.v(), "zz+q", kCharsetKoi, "i");
    ASSERT_TRUE(PrepareRegexFromSettings(big.v(), problem));
    EXPECT_EQ(RunRegexSearchBackward(big.v(), plain.size(), match, length, problem), SearchOutcome::NotFound);
    EXPECT_NE(big.Row(0).find("Continue from end of file..."), std::string::npos) << big.Row(0);
    big.v().console.PushKey(keys::Esc);
    EXPECT_EQ(RunRegexSearchBackward(big.v(), plain.size(), match, length, problem), SearchOutcome::Cancelled);
    EXPECT_TRUE(big.v().search.cancelled);

    const std::string nested = "start\n" + std::string(5000, 'a') + "b\nend\n";
    ViewerHarness limit(nested);
    SetOptions(limit.v(), "(a|aa)+$", kCharsetUtf8, "-");
    ASSERT_TRUE(PrepareRegexFromSettings(limit.v(), problem));
    const SearchOutcome r = RunRegexSearchBackward(limit.v(), nested.size(), match, length, problem);
    if (r != SearchOutcome::NotFound) {
        ASSERT_EQ(r, SearchOutcome::Failed);
        EXPECT_NE(std::string(problem.text).find("limit"), std::string::npos) << problem.text;
    }
}

}  // namespace
}  // namespace morlanta::test
