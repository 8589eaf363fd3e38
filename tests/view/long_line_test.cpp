// Lines far longer than a block, and pages of bytes the text filter hides: a
// line that runs on for 10,000 bytes without an LF is cut at the multiples of
// 10,000 (Wrap mode) or of 500 (UnWrap mode), every step reads a bounded part
// of the file, and steps up followed by as many steps down come back to the
// same screens. Positions are worked out by hand from 80-column rows of one
// byte per column.
#include <gtest/gtest.h>

#include <random>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/charsets.h"
#include "support/view_fixtures.h"
#include "support/view_fuzz.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

struct Scroll {
    explicit Scroll(const std::string& text, ViewOptions o = {}) : h(text) {
        ApplyOptions(h.v(), o);
        Redraw(h.v());
    }
    Viewer& v() { return h.v(); }
    FilePos Top() { return h.v().view.topPos; }
    ViewerHarness h;
};

// The text rows of the screen with every cell's attribute.
std::string Screen(ViewerHarness& h) {
    std::string s;
    const Viewer& v = h.v();
    for (int row = 1; row <= v.view.geometry.textRows; ++row) {
        s += h.Row(row) + "|";
        for (int col = 0; col < v.view.geometry.screenCols; ++col) s += static_cast<char>(h.console().AttrAt(col, row));
        s += "\n";
    }
    return s;
}

// "x\n" and then one line of 200,000 letters: the LF at 1 keeps 10,000 from
// being a cut, so the rows start at 2 + 80 k up to 19,922 (a row of 78), then
// at 20,000 + 80 k (10,000 is 125 rows).
TEST(LongLine, StepUpCountsRowsFromTheLineStartOrTheLastCut) {
    struct Case {
        const char* name;
        FilePos top;
        FilePos up;      // after one line up
        FilePos pageUp;  // after one page up from the top
    };
    const Case cases[] = {
        {"a row start near the line start", 2 + 100 * 80, 2 + 99 * 80, 2 + 77 * 80},
        {"inside a row near the line start: the row that holds it", 2 + 100 * 80 + 37, 2 + 100 * 80, 2 + 78 * 80},
        {"the cut: the short row before it", 20000, 19922, 19922 - 22 * 80},
        {"just after the cut: the cut", 20001, 20000, 19922 - 21 * 80},
        {"far from the line start: the last cut", 80002, 80000, 80000 - 22 * 80},
        {"a row start far from the line start", 80080, 80000, 80080 - 23 * 80},
    };
    const std::string text = "x\n" + Letters(200000) + "\n";
    for (const Case& c : cases) {
        for (bool pages : {false, true}) {
            Scroll s(text);
            ShowAt(s.v(), c.top);
            ASSERT_EQ(s.Top(), c.top) << c.name;
            if (pages) {
                ASSERT_TRUE(PageUp(s.v())) << c.name;
                EXPECT_EQ(s.Top(), c.pageUp) << c.name;
            } else {
                ASSERT_TRUE(LineUp(s.v())) << c.name;
                EXPECT_EQ(s.Top(), c.up) << c.name;
            }
        }
    }
    // End: the cut at 200,000 starts the last row, two letters and the LF.
    Scroll s(text);
    EndOfFile(s.v());
    EXPECT_EQ(s.Top(), 200000u - 22 * 80);
    EXPECT_EQ(TextRow(s.h, 22), text.substr(200000, 2));
}

// UnWrap mode: every piece of 500 bytes after the first 10,000 of the line is
// a line of its own, cut at the right edge.
TEST(LongLine, UnWrapShowsAPieceARow) {
    const std::string text = Letters(99999) + "\nnext\n";  // the LF at 99,999 ends the piece at 99,500
    ViewOptions o;
    o.wrap = false;
    Scroll s(text, o);
    EXPECT_EQ(TextRow(s.h, 0), text.substr(0, 79) + ">");
    EXPECT_EQ(TextRow(s.h, 1), text.substr(10000, 79) + ">");
    ASSERT_TRUE(LineDown(s.v()));
    EXPECT_EQ(s.Top(), 10000u);
    ASSERT_TRUE(LineDown(s.v()));
    EXPECT_EQ(s.Top(), 10500u);
    ASSERT_TRUE(LineUp(s.v()));
    EXPECT_EQ(s.Top(), 10000u);
    ASSERT_TRUE(LineUp(s.v()));
    EXPECT_EQ(s.Top(), 0u);
    EndOfFile(s.v());
    // The last rows: the piece at 99,500, then "next".
    EXPECT_EQ(s.Top(), 99500u - 21 * 500);
    EXPECT_EQ(TextRow(s.h, 21), text.substr(99500, 79) + ">");
    EXPECT_EQ(TextRow(s.h, 22), "next");
    // Each row's rest is cut: 500 bytes, 79 shown, the one under the stopper
    // and the one that starts the cut are not counted.
    EXPECT_EQ(s.v().view.cutRest, 500 - 81);
    EndOfLine(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 500 - 80);
    // Columns 420 on: the cut ends the row at 499, so its last column shows ">".
    EXPECT_EQ(TextRow(s.h, 0), "<" + text.substr(s.Top() + 421, 78) + ">");
}

// Up N times and down N times, line by line and page by page, show the same
// screens in reverse order, in both modes, over long lines of every kind. The
// first screen is the last page (End), then a page a jump put on a cut.
TEST(LongLine, UpThenDownComesBackToTheSameScreens) {
    const size_t size = 301000;  // a cut at 300,000 lies on the last page in both modes
    std::string tabbed = Letters(size);
    for (size_t i = 7; i < tabbed.size(); i += 53) tabbed[i] = '\t';
    const std::string words = Repeat("lorem ipsum dolor sit amet, consectetur adipiscing elit ", size);
    struct Case {
        const char* name;
        std::string text;
        void (*options)(Viewer& v);
    };
    const Case cases[] = {
        {"letters", Letters(size), [](Viewer&) {}},
        {"words", words, [](Viewer&) {}},
        {"TABs", tabbed, [](Viewer&) {}},
        {"TABs, size 5, margin 3", tabbed,
         [](Viewer& v) {
             v.settings.tabSize = 5;
             v.settings.leftMargin.set(3);
         }},
        {"word wrap", words, [](Viewer& v) { v.settings.wordWrap = kOn; }},
        {"HTML", Repeat("<b>bold</b> &amp; &lt;tag&gt; text <a href=\"x\">link</a> ", size),
         [](Viewer& v) { v.settings.htmlFilter = kOn; }},
        {"highlighting", Repeat("x = 12.5; s = \"a string\"; /* note */ y = 0x1F; ", size),
         [](Viewer& v) {
             v.settings.highlight = kOn;
             v.settings.hlNumbers = kOn;
             v.settings.hlStrings = kOn;
             v.settings.hlComment = kOn;
             v.settings.hlSymbols = kOn;
         }},
        {"UTF-8", Repeat("\xD0\xB6\xD0\xB8\xD0\xBB ab \xE2\x94\x80 ", size),
         [](Viewer& v) { v.settings.charset = kCharsetUtf8; }},
        {"control bytes shown", Repeat("ab\x01\r\x02 cd\x1b", size), [](Viewer& v) { v.settings.textFilter = kOff; }},
    };
    for (const Case& c : cases) {
        for (bool wrap : {true, false}) {
            ViewOptions o;
            o.wrap = wrap;
            Scroll s(c.text, o);
            c.options(s.v());
            const std::string name = std::string(c.name) + (wrap ? ", Wrap" : ", UnWrap");
            for (FilePos start : {FilePos{0}, FilePos{200000}}) {
                if (start == 0) {
                    EndOfFile(s.v());
                } else {
                    ShowAt(s.v(), start);
                }
                std::vector<std::string> screens{Screen(s.h)};
                std::vector<FilePos> tops{s.Top()};
                for (int i = 0; i < 40; ++i) {
                    ASSERT_TRUE(LineUp(s.v())) << name;
                    ASSERT_LT(s.Top(), tops.back()) << name;
                    screens.push_back(Screen(s.h));
                    tops.push_back(s.Top());
                }
                // The check knows cells that show their own byte (no tags, entities or substitutes).
                std::string why;
                const bool plain = !IsOn(s.v().settings.htmlFilter) && !IsOn(s.v().settings.highlight);
                ASSERT_TRUE(!plain || CheckViewPage(s.h, c.text, why)) << name << ": " << why;
                for (int i = 39; i >= 0; --i) {
                    ASSERT_TRUE(LineDown(s.v())) << name;
                    ASSERT_EQ(s.Top(), tops[static_cast<size_t>(i)]) << name << " from " << start << ", down to " << i;
                    ASSERT_EQ(Screen(s.h), screens[static_cast<size_t>(i)]) << name << ", down to " << i;
                }
                std::vector<std::string> pages{Screen(s.h)};
                for (int i = 0; i < 3; ++i) {
                    ASSERT_TRUE(PageUp(s.v())) << name;
                    pages.push_back(Screen(s.h));
                }
                for (int i = 2; i >= 0; --i) {
                    ASSERT_TRUE(PageDown(s.v())) << name;
                    ASSERT_EQ(Screen(s.h), pages[static_cast<size_t>(i)]) << name << " from " << start << ", page " << i;
                }
            }
        }
    }
}

// For lines shorter than 10,000 bytes a step up lands where the unbounded
// walk lands: back to the start of the logical line (the whole text searched
// for its LF), then screen lines forward until the next reaches the top. The
// texts fit in one block, which the walk here reads whole.
TEST(LongLine, ShortLinesStepUpAsTheUnboundedWalk) {
    std::mt19937 rng(10000);
    static const char* const kPieces[] = {"word", " ", "  ", "\t", "\n", "\r\n", "12.5", "<i>", "&amp;", "x=-3;", "a"};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        while (text.size() < 22000) {
            if (rng() % 30 == 0) {
                text += std::string(5000 + rng() % 4999, static_cast<char>('a' + rng() % 26)) + "\n";
            } else {
                text += kPieces[rng() % (sizeof kPieces / sizeof kPieces[0])];
            }
        }
        const ViewOptions o = RandomViewOptions(rng);
        Scroll s(text, o);
        s.v().settings.htmlFilter = FlagOf(rng() % 3 == 0);
        BuildInput in = WholeTextInput(s.v(), text);
        in.cuts.spacing = 0;
        auto walkedUp = [&](FilePos top) {
            const size_t lf = top >= 2 ? text.rfind('\n', top - 2) : std::string::npos;
            const FilePos row = lf == std::string::npos ? 0 : lf + 1;
            return o.wrap ? LastRowBefore(in, row, top) : row;
        };
        const FilePos top = 1 + rng() % (text.size() - 1);
        ShowAt(s.v(), top);
        for (int step = 0; step < 8 && s.Top() > 0; ++step) {
            const FilePos want = walkedUp(s.Top());
            ASSERT_TRUE(LineUp(s.v()));
            ASSERT_EQ(s.Top(), want) << "round " << round << " step " << step << " wrap " << o.wrap << " wordWrap "
                                     << o.wordWrap << " filter " << o.textFilter;
        }
    }
}

// Two-byte letters (D0 B0) after one LF byte: the letters start at odd
// positions, so the cut at 20,000 falls inside a letter and the rows start
// at the letter after it, 20,001; rows are 160 bytes.
TEST(LongLine, Utf8RowsStartOnCharacters) {
    std::string text = "\n";
    for (int i = 0; i < 150000; ++i) text += "\xD0\xB0";
    Scroll s(text);
    s.v().settings.charset = kCharsetUtf8;
    const FilePos top = 20001 + 10 * 160;
    ShowAt(s.v(), top);
    std::vector<FilePos> tops{s.Top()};
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(LineUp(s.v()));
        tops.push_back(s.Top());
    }
    EXPECT_EQ(tops[10], 20001u);
    EXPECT_EQ(tops[11], 1u + 124 * 160);  // the last row before the cut: 124 rows from the line start at 1
    for (int i = 10; i >= 0; --i) {
        ASSERT_TRUE(LineDown(s.v()));
        EXPECT_EQ(s.Top(), tops[static_cast<size_t>(i)]);
    }
    ASSERT_TRUE(PageUp(s.v()));
    EXPECT_EQ(s.Top(), top - 10 * 160 - 160 - 12 * 160);
    EXPECT_EQ(s.Top() % 2, 1u);
}

// A file of NUL bytes with the text filter on: every piece of 10,000 hidden
// bytes is a row of its own, so pages are bounded without reading on; End
// shows the text at the end on the last row. With the filter off the NUL
// bytes are shown and fill the rows.
TEST(LongLine, HiddenBytesMakeARowOfEachPiece) {
    const std::string text = std::string(2000000, '\0') + "end\n";
    Scroll s(text);
    EXPECT_EQ(s.Top(), 0u);
    ASSERT_TRUE(LineDown(s.v()));
    EXPECT_EQ(s.Top(), 10000u);
    ASSERT_TRUE(LineDown(s.v()));
    EXPECT_EQ(s.Top(), 20000u);
    ASSERT_TRUE(LineUp(s.v()));
    EXPECT_EQ(s.Top(), 10000u);
    EndOfFile(s.v());
    EXPECT_EQ(s.Top(), 2000000u - 22 * 10000);
    EXPECT_EQ(TextRow(s.h, 22), "end");

    ViewOptions o;
    o.textFilter = false;
    Scroll shown(text, o);
    ASSERT_TRUE(LineDown(shown.v()));
    EXPECT_EQ(shown.Top(), 80u);
}

// Each key within a block read or two, whatever the line's length: End, Up
// and PgUp after it and End of line, in a line of 3,000,000 bytes, both modes.
TEST(LongLine, EachKeyReadsABlockOrTwo) {
    const std::string text = Letters(3000000);
    for (bool wrap : {true, false}) {
        ViewOptions o;
        o.wrap = wrap;
        Scroll s(text, o);
        TestSystem& sys = s.h.system();
        int before = sys.reads;
        EndOfFile(s.v());
        EXPECT_LE(sys.reads - before, 2) << "End, wrap " << wrap;
        for (int i = 0; i < 25; ++i) {
            before = sys.reads;
            LineUp(s.v());
            EXPECT_LE(sys.reads - before, 2) << "Up, wrap " << wrap;
        }
        for (int i = 0; i < 5; ++i) {
            before = sys.reads;
            PageUp(s.v());
            EXPECT_LE(sys.reads - before, 2) << "PgUp, wrap " << wrap;
        }
        before = sys.reads;
        EndOfLine(s.v());
        EXPECT_LE(sys.reads - before, 2) << "End of line, wrap " << wrap;
        std::string why;
        EXPECT_TRUE(CheckViewPage(s.h, text, why)) << why;
    }
}

// Steps up re-use the rows the first one walked, until the layout changes:
// after a change of the tab size or the margin a step up lands where a viewer
// that had those from the start lands.
TEST(LongLine, StepsUpWalkAgainAfterTheLayoutChanges) {
    std::string text = Letters(300000);
    for (size_t i = 7; i < text.size(); i += 53) text[i] = '\t';
    using Change = void (*)(Viewer&);
    for (Change change : std::initializer_list<Change>{TabSizePlus, MarginPlus}) {
        Scroll s(text);
        EndOfFile(s.v());
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(LineUp(s.v()));
        change(s.v());
        const FilePos from = s.Top();
        ASSERT_TRUE(LineUp(s.v()));
        ASSERT_TRUE(LineUp(s.v()));

        Scroll fresh(text);
        change(fresh.v());
        ShowAt(fresh.v(), from);
        ASSERT_TRUE(LineUp(fresh.v()));
        ASSERT_TRUE(LineUp(fresh.v()));
        EXPECT_EQ(s.Top(), fresh.Top());
        EXPECT_EQ(Screen(s.h), Screen(fresh.h));
    }
}

// A jump into a long line loads the block at the top: a page that reaches
// the next cut reads the block that holds the 10,000 bytes before the top
// once, to learn that the cut is made; a page short of it reads nothing more.
TEST(LongLine, AJumpNearACutReadsTheBytesBeforeTheTopOnce) {
    const std::string text = Letters(300000);
    struct Case {
        FilePos top;
        int reads;
    };
    for (const Case& c : {Case{209000, 2}, Case{205000, 1}}) {
        Scroll s(text);
        const int before = s.h.system().reads;
        ShowAt(s.v(), c.top);
        EXPECT_EQ(s.h.system().reads - before, c.reads) << c.top;
        std::string why;
        EXPECT_TRUE(CheckViewPage(s.h, text, why)) << why;
    }
    // 1,000 bytes from 209,000 to the cut: twelve rows of 80 and one of 40.
    Scroll s(text);
    ShowAt(s.v(), 209000);
    EXPECT_EQ(TextRow(s.h, 12), text.substr(209960, 40));
    EXPECT_EQ(TextRow(s.h, 13), text.substr(210000, 80));
    ASSERT_TRUE(PageDown(s.v()));
    ASSERT_TRUE(LineUp(s.v()));
    EXPECT_EQ(s.Top(), 210000u + 9 * 80);
}

// A key waiting stops a move that reads block after block (here pages of
// hidden bytes): the move shows the page where it stands, whole, and takes
// the key, so that an Esc does not end the viewer too. Without a key the
// same move goes all the way.
TEST(LongLine, AKeyStopsAMoveThatIsStillReading) {
    const std::string text = std::string(6000000, '\0') + "end\n";
    Scroll quiet(text);
    TenPagesDown(quiet.v());
    const FilePos farTop = quiet.Top();
    EXPECT_EQ(farTop, 10u * 23 * 10000);

    Scroll s(text);
    const int before = s.h.system().reads;
    s.h.console().PushKey(0x011B);  // Esc
    TenPagesDown(s.v());
    EXPECT_LT(s.Top(), farTop);
    EXPECT_LE(s.h.system().reads - before, 6);
    EXPECT_FALSE(s.h.console().KeyWaiting());
    std::string why;
    EXPECT_TRUE(CheckViewPage(s.h, text, why)) << why;
}

}  // namespace
}  // namespace morlanta::test
