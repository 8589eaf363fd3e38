// The open sequence end to end: the position and set remembered from the last
// run, the detection of a new file's set, and /d keeping both stored files
// out of it.
#include <gtest/gtest.h>

#include "files/charsets.h"
#include "support/iconv_text.h"
#include "support/session.h"
#include "support/spine_fixtures.h"

namespace morlanta::test {
namespace {

using namespace keys;

constexpr int kTextRows = 23;

// A first run that leaves its settings and history beside its executable.
class RememberedRun : public ::testing::Test {
protected:
    void FirstRun(std::initializer_list<KeyWord> ks) {
        first_.dir().Write("a.txt", text_);
        first_.Keys(ks);
        first_.Keys({Esc});
        RunResult r = first_.Run();
        ASSERT_EQ(r.exitCode, 0);
        ASSERT_TRUE(first_.dir().Exists("bin/Morlanta.HIS"));
    }
    // A later run with the same executable on a file of the same name and size.
    RunResult SecondRun(Session& s) {
        s.dir().Write("a.txt", text_);
        s.system().exePath = first_.system().exePath;
        return s.Run();
    }

    std::string text_ = NumberedLines(300);
    Session first_{{"a.txt"}};
};

TEST_F(RememberedRun, OpensWhereTheLastRunLeftAndInItsSet) {
    FirstRun({PgDn, F8});
    Session s({"a.txt"});
    RunResult r = SecondRun(s);
    EXPECT_TRUE(r.scriptEnded) << r.output;
    EXPECT_EQ(FirstTextRow(s.console()), "line " + std::to_string(kTextRows + 1));
    EXPECT_EQ(s.viewer().view.topPos, first_.viewer().view.topPos);
    EXPECT_EQ(s.viewer().settings.charset, kCharsetWin);
}

// F8 three times from DOS reaches UTF-8; the history keeps it for the file.
TEST_F(RememberedRun, TheUtf8SetIsRememberedToo) {
    FirstRun({PgDn, F8, F8, F8});
    EXPECT_EQ(first_.viewer().settings.charset, kCharsetUtf8);
    Session s({"a.txt"});
    RunResult r = SecondRun(s);
    EXPECT_TRUE(r.scriptEnded) << r.output;
    EXPECT_EQ(s.viewer().settings.charset, kCharsetUtf8);
    EXPECT_EQ(s.viewer().view.topPos, first_.viewer().view.topPos);
}

TEST_F(RememberedRun, WithDTheHistoryIsNotRead) {
    FirstRun({PgDn});
    Session s({"/d", "a.txt"});
    RunResult r = SecondRun(s);
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(FirstTextRow(s.console()), "line 1");
}

TEST_F(RememberedRun, AFileOfAnotherSizeStartsAtTheTop) {
    FirstRun({PgDn});
    text_ += "one more line\n";
    Session s({"a.txt"});
    RunResult r = SecondRun(s);
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(FirstTextRow(s.console()), "line 1");
}

TEST(Detection, ANewFileInKoiIsShownInItsSetUnderTheRussianDefaults) {
    std::string russian = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    Session s({"koi.txt"});
    s.dir().Write("koi.txt", InCharset(russian + "\n" + russian + "\n", "KOI8-R"));
    s.system().country = 7;
    s.system().codePage = 866;
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.viewer().settings.charset, kCharsetKoi);
    EXPECT_EQ(FirstTextRow(s.console()), russian);
}

TEST(Detection, OffUnderOtherDefaults) {
    std::string russian = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    Session s({"koi.txt"});
    s.dir().Write("koi.txt", InCharset(russian + "\n", "KOI8-R"));
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.viewer().settings.charset, kCharsetDos);
}

// A new UTF-8 file reads as UTF-8 under the Russian defaults and under any
// other, where the 8-bit sets are not guessed.
TEST(Detection, ANewUtf8FileIsShownInUtf8UnderEveryDefault) {
    const std::string russian = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    for (bool russianDefaults : {true, false}) {
        Session s({"utf.txt"});
        s.dir().Write("utf.txt", russian + "\n");
        if (russianDefaults) {
            s.system().country = 7;
            s.system().codePage = 866;
        }
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
        EXPECT_EQ(s.viewer().settings.charset, kCharsetUtf8) << russianDefaults;
        EXPECT_EQ(FirstTextRow(s.console()), russian) << russianDefaults;
    }
}

// A UTF-8 file viewed and left, then a new file in CP 866 with a fresh run
// of the same copy: the stored set (UTF-8) is not carried to it, under the
// Russian defaults (the guess) and under any other (DOS).
TEST(Detection, TheSetOfAUtf8FileDoesNotStickToTheNextFile) {
    const std::string russian = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    for (bool russianDefaults : {true, false}) {
        Session first({"utf.txt"});
        first.dir().Write("utf.txt", russian + "\n");
        if (russianDefaults) {
            first.system().country = 7;
            first.system().codePage = 866;
        }
        first.Keys({Esc});
        ASSERT_EQ(first.Run().exitCode, 0);
        ASSERT_EQ(first.viewer().settings.charset, kCharsetUtf8);
        Session s({"tour.txt"});
        s.dir().Write("tour.txt", InCharset(" 1. " + russian + "\r\n" + russian + "\r\n", "CP866"));
        s.system().exePath = first.system().exePath;
        if (russianDefaults) {
            s.system().country = 7;
            s.system().codePage = 866;
        }
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded) << r.output;
        EXPECT_EQ(s.viewer().settings.charset, kCharsetDos) << russianDefaults;
        EXPECT_EQ(FirstTextRow(s.console()), " 1. " + russian) << russianDefaults;
    }
}

// One stray byte in a UTF-8 text does not make it an 8-bit text.
TEST(Detection, AUtf8FileWithAStrayByteIsShownInUtf8) {
    const std::string russian = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    Session s({"log.txt"});
    s.dir().Write("log.txt", russian + "\n" + "caf\xE9 au lait\n" + russian + "\n");
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.viewer().settings.charset, kCharsetUtf8);
    EXPECT_EQ(FirstTextRow(s.console()), russian);
}

TEST(FileNames, BaseNameAndExtensionAfterTheLastSlash) {
    Session s({});
    std::string path = s.dir().Write("dir.d/Page.Html", "<p>x</p>\n");
    Session t({path});
    t.dir().Write("x", "");
    t.Run();
    EXPECT_EQ(t.viewer().startup.baseName, "Page.Html");
    EXPECT_EQ(t.viewer().startup.extension, "HTML");
    EXPECT_EQ(t.viewer().startup.fileName, path);
}

}  // namespace
}  // namespace morlanta::test
