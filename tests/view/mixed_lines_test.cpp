// Mixed lines: a log that two programs write, one in Windows-1251 and one in
// UTF-8, read line by line in the set each line's bytes say, and searched
// for a word in both kinds of line.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "files/charsets.h"
#include "files/file_window.h"
#include "navigation/search_engine.h"
#include "support/iconv_text.h"
#include "support/view_fixtures.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {
namespace {

const char kWin[] = "12:00 сервер запущен, порт 8080";
const char kUtf[] = "12:01 клиент подключён: ошибка сети — повтор";

std::string MixedLog() {
    std::string log;
    for (int i = 0; i < 3; ++i) {
        log += test::InCharset(kWin, "CP1251") + "\r\n";
        log += std::string(kUtf) + "\r\n";
        log += "12:02 plain ASCII line\r\n";
    }
    return log;
}

void Show(test::ViewerHarness& h, bool mixed) {
    test::ApplyOptions(h.v(), test::ViewOptions{});
    h.v().settings.charset = kCharsetWin;
    h.v().settings.optMixedLines = mixed ? kOn : kOff;
    test::ShowAt(h.v(), 0);
}

TEST(MixedLines, EachLineShowsInTheSetItsBytesSay) {
    test::ViewerHarness h(MixedLog());
    Show(h, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(test::TextRow(h, 3 * i), kWin) << i;
        EXPECT_EQ(test::TextRow(h, 3 * i + 1), kUtf) << i;
        EXPECT_EQ(test::TextRow(h, 3 * i + 2), "12:02 plain ASCII line") << i;
    }
    // Off, the UTF-8 lines are Windows-1251 bytes as before.
    Show(h, false);
    EXPECT_EQ(test::TextRow(h, 0), kWin);
    EXPECT_NE(test::TextRow(h, 1), kUtf);
}

// A line that is not valid UTF-8 throughout stays in the 8-bit set, however
// much UTF-8 it holds; a UTF-8 set is not changed by the option.
TEST(MixedLines, OnlyValidUtf8LinesAreUtf8) {
    const std::string half = std::string("ёж ") + test::InCharset("ёж", "CP1251") + "\n";
    test::ViewerHarness h(half + kUtf + "\n");
    Show(h, true);
    const std::string first = test::TextRow(h, 0);
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first.substr(first.size() - 4), "ёж");
    EXPECT_EQ(first.find("ёж"), first.size() - 4);
    EXPECT_EQ(test::TextRow(h, 1), kUtf);
}

// The search finds a word in the lines of either kind, each in its bytes.
TEST(MixedLines, TheSearchFindsAWordInBothKindsOfLine) {
    test::ViewerHarness h(MixedLog());
    Show(h, true);
    Viewer& v = h.v();
    const std::string log = MixedLog();
    struct Case {
        const char* word;  // typed in CP 866
        size_t first;      // where it stands first: its bytes in the line's set
    };
    const std::string winWord = test::InCharset("сервер", "CP1251");
    const Case cases[] = {
        {"СЕРВЕР", log.find(winWord)},
        {"ПОДКЛЮЧЁН", log.find("подключён")},
        {"ПОВТОР", log.find("повтор")},
    };
    for (const Case& c : cases) {
        const std::string typed = test::InCharset(c.word, "CP866");
        std::fill(std::begin(v.settings.searchText), std::end(v.settings.searchText), uint8_t{0});
        std::copy(typed.begin(), typed.end(), v.settings.searchText);
        v.settings.optMatchCase = kOff;
        AllSetsPatterns all;
        ASSERT_TRUE(PrepareFormsFromSettings(v, all));
        FilePos match = 0;
        int which = 0;
        LoadBlockAt(v.file, v.system, 0);
        ASSERT_EQ(RunSearchForms(v, all.forms, 0, match, which), SearchOutcome::Found) << c.word;
        EXPECT_EQ(match, c.first) << c.word;
        // The view stays in its set; the match takes the bytes of its form.
        EXPECT_EQ(all.forms.form[which].charset, kCharsetWin) << c.word;
        EXPECT_EQ(MatchLength(v, *all.forms.form[which].pattern, match),
                  static_cast<int>(log.find_first_of("\r ,:", c.first) - c.first))
            << c.word;
    }
    // Off, the UTF-8 word is not found.
    v.settings.optMixedLines = kOff;
    AllSetsPatterns off;
    ASSERT_TRUE(PrepareFormsFromSettings(v, off));
    FilePos match = 0;
    int which = 0;
    LoadBlockAt(v.file, v.system, 0);
    EXPECT_EQ(RunSearchForms(v, off.forms, 0, match, which), SearchOutcome::NotFound);
}

}  // namespace
}  // namespace morlanta
