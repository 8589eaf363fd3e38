// The stored help pages: ten in each language, each within its 14 rows of 69
// columns, each row placed by "!" or "#", and each title row a rule of 68
// columns whose title, converted by iconv, is the one the page must carry.
#include "help/help_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "help/help_markup.h"
#include "support/iconv_text.h"
#include "support/viewer_harness.h"
#include "ui/cell_output.h"

namespace morlanta::test {
namespace {

const char* const kEnglishTitles[] = {
    " Text Scrolling ", " Main Functional Key ", " Alt Functional Key ", " Ctrl Functional Key ",
    " Shift Functional Key ", " Mouse click in text window ", " Mouse click on main Top Line ", " Bookmarks ",
    " Favorites ", " Other ",
};
// The title of page 5 carries the quoted word in light green ("{").
const char* const kRussianTitles[] = {
    " Прокрутка текста ", " Функциональные клавиши ", " Функциональные клавиши с Alt  ",
    " Функциональные клавиши с Ctrl ", " Функциональные клавиши с Shift ",
    " Прокрутка текста с помощью {\"Мышки\"", " Нажатие мышки на Информационной строке ", " Закладки ",
    " Favorites - Избранное ", " Ещё кое-что ",
};

constexpr char kRule = static_cast<char>(0xC4);  // "─"

int ShownColumns(const std::string& text) {
    int n = 0;
    for (char c : text) {
        if (std::string("$!#~^&*{@`").find(c) == std::string::npos) ++n;
    }
    return n;
}

// "!@", eleven strokes, "`", the title, "@", strokes up to 68 columns, "$$".
std::string TitleRow(const char* utf8Title) {
    const std::string title = InCharset(utf8Title, "CP866");
    const int strokes = 68 - 11 - ShownColumns(title);
    return "!@" + std::string(11, kRule) + "`" + title + "@" + std::string(strokes, kRule) + "$$";
}

struct Language {
    const char* name;
    const char* const* pages;
    const char* const* titles;
};
const Language kLanguages[] = {{"English", kEnglishHelpPages, kEnglishTitles},
                               {"Russian", kRussianHelpPages, kRussianTitles}};

TEST(HelpPages, TenPagesThenTheEmptyEntry) {
    for (const Language& l : kLanguages) {
        EXPECT_EQ(CountHelpPages(l.pages), 10) << l.name;
        EXPECT_STREQ(l.pages[10], "") << l.name;
    }
}

TEST(HelpPages, EachPageBeginsWithItsTitleRowAndABlankRow) {
    for (const Language& l : kLanguages) {
        for (int i = 0; i < 10; ++i) {
            const std::string expected = TitleRow(l.titles[i]);
            EXPECT_EQ(std::string(l.pages[i]).substr(0, expected.size()), expected) << l.name << " page " << i;
        }
    }
}

TEST(HelpPages, EveryRowIsPlacedAndEndedAndThePageEndsWithARowEnd) {
    for (const Language& l : kLanguages) {
        for (int i = 0; i < 10; ++i) {
            const std::string text = l.pages[i];
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.back(), '$') << l.name << " page " << i;
            size_t start = 0;
            int rows = 0;
            while (start < text.size()) {
                const size_t end = text.find('$', start);
                const std::string row = text.substr(start, end - start);
                EXPECT_TRUE(row.empty() || row[0] == '!' || row[0] == '#') << l.name << " page " << i << ": " << row;
                ++rows;
                start = end + 1;
            }
            EXPECT_LE(rows, kHelpPageRows) << l.name << " page " << i;
        }
    }
}

// Drawn into the whole screen, no page reaches a cell outside its 14 x 69.
TEST(HelpPages, NoPageWritesOutsideItsArea) {
    ViewerHarness h("text\n");
    Viewer& v = h.v();
    HelpArea whole;
    whole.width = 80;
    whole.height = 25;
    whole.secondCol = 22;
    for (const Language& l : kLanguages) {
        for (int i = 0; i < 10; ++i) {
            v.out.currentAttr = 0x07;
            for (int r = 0; r < 25; ++r) PutRun(v, 0, r, 'x', 80);
            DrawHelpText(v, l.pages[i], whole);
            for (int r = 0; r < 25; ++r) {
                for (int c = 0; c < 80; ++c) {
                    if (r < kHelpPageRows && c < kHelpPageCols) continue;
                    ASSERT_EQ(h.console().AttrAt(c, r), 0x07) << l.name << " page " << i << " at " << c << "," << r;
                }
            }
        }
    }
}

// Every byte of the Russian pages is a character iconv knows in CP 866, and
// the Cyrillic of their titles came through as CP 866 letters, not as '?'.
TEST(HelpPages, RussianPagesAreCp866) {
    for (int i = 0; i < 10; ++i) {
        std::string utf8;
        EXPECT_TRUE(IconvToUtf8(kRussianHelpPages[i], "CP866", utf8)) << i;
        // A "?" is a letter iconv lost, but for the key ? itself, named in its mark-up.
        std::string page = kRussianHelpPages[i];
        for (size_t key = page.find("@?^"); key != std::string::npos; key = page.find("@?^")) page.erase(key, 3);
        EXPECT_EQ(page.find('?'), std::string::npos) << i;
    }
}

}  // namespace
}  // namespace morlanta::test
