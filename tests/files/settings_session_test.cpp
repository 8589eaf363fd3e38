// The settings and history files through whole runs of the viewer: what a
// first run writes, what a toggle changes, the locale's defaults, positions
// kept from one run to the next, and the cases where nothing is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include "support/session.h"
#include "support/settings_fixtures.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::ByteAt;
using test::Le32At;
using test::Session;
using test::VirtualConsole;

// Each test scripts whole viewer runs through a session that has its own folder: stored files are
// put in, keys and checks are queued, Run plays them, and the files are read back as raw bytes.
// RunViewer wraps one such run, so a test chains runs by passing the strings one returned into the
// next. The settings checks count from byte 243, just past the header, where a flag is 0x01 for on
// and 0xFF for off. The history checks use fixed offsets in a file of 1082 bytes.
constexpr size_t kBlock = 243;

// Relative to the session's folder, whose bin subfolder also holds the executable's path.
const char* kIni = "bin/Morlanta.INI";
const char* kHis = "bin/Morlanta.HIS";

// One run of the viewer on a.txt with the stored files given (empty: none).
struct ViewerRun {
    std::string ini, his;
    int exitCode = -1;
    std::string row1;
};

// An empty ini or his means no file is written beforehand, so the run starts as a first run for
// that file. Passing args replaces the whole list, so a.txt has to be named again in it.
ViewerRun RunViewer(const std::string& text, std::initializer_list<KeyWord> ks, const std::string& ini = "",
              const std::string& his = "", std::vector<std::string> args = {"a.txt"}) {
    Session s(std::move(args));
    s.dir().Write("a.txt", text);
    if (!ini.empty()) s.dir().Write(kIni, ini);
    if (!his.empty()) s.dir().Write(kHis, his);
    ViewerRun r;
    // Queued ahead of the keys, so row1 shows where the run opened, not where the keys took it.
    s.Check([&](VirtualConsole& c) { r.row1 = c.Row(1); });
    s.Keys(ks);
    const test::RunResult result = s.Run();
    r.exitCode = result.exitCode;
    r.ini = s.dir().Read(kIni);
    r.his = s.dir().Read(kHis);
    return r;
}

TEST(SettingsSession, FirstRunWritesTheInitialFile) {
    const ViewerRun r = RunViewer("hello\n", {keys::Esc});
    EXPECT_EQ(r.exitCode, 0);
    // Has to stop the test on a mismatch: substr from 243 throws when the file is shorter than
    // that.
    ASSERT_EQ(r.ini.size(), 5681u);
    EXPECT_EQ(r.ini.substr(0, 243), test::SpeltSettingsHeader());
    const std::string initialFlags("\x01\x01\x01\x01\x01\xFF\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01",
                                   21);
    EXPECT_EQ(r.ini.substr(kBlock, 21), initialFlags);
    EXPECT_EQ(ByteAt(r.ini, kBlock + 132), 8);
    // The explicit length 18 is needed because the bytes contain zeros; without it the string
    // would end after 0x01 0x0B.
    EXPECT_EQ(r.ini.substr(kBlock + 200, 18),
              std::string("\x01\x0B\x00\x0E\x0F\x07\x03\x03\x09\x02\x0D\x03\x00\x01\x03\x00\x01\x0E", 18));
}

TEST(SettingsSession, WrapAndTabulationToggledChangeExactlyTheirBytes) {
    const ViewerRun first = RunViewer("hello\n", {keys::Esc});
    const ViewerRun second = RunViewer("hello\n", {keys::F2, keys::CtrlF4, keys::Esc}, first.ini);
    ASSERT_EQ(second.ini.size(), first.ini.size());
    for (size_t i = 0; i < first.ini.size(); ++i) {
        // F2 flips wrap at offset 0 of the block and Ctrl-F4 flips tabulation at offset 3, both
        // from the initial 0x01 to 0xFF. Every other byte must match the first run's file.
        if (i == kBlock + 0 || i == kBlock + 3) {
            EXPECT_EQ(ByteAt(second.ini, i), 0xFF) << i;
            continue;
        }
        EXPECT_EQ(second.ini[i], first.ini[i]) << "byte " << i;
    }
}

TEST(SettingsSession, ExitWithoutChangeLeavesTheFileUntouched) {
    const ViewerRun first = RunViewer("hello\n", {keys::Esc});
    Session s({"a.txt"});
    s.dir().Write("a.txt", "hello\n");
    s.dir().Write(kIni, first.ini);
    struct stat before {};
    ASSERT_EQ(::stat((s.dir().path() + "/" + kIni).c_str(), &before), 0);
    s.Keys({keys::Down, keys::Esc});
    EXPECT_EQ(s.Run().exitCode, 0);
    struct stat after {};
    ASSERT_EQ(::stat((s.dir().path() + "/" + kIni).c_str(), &after), 0);
    // The inode reveals a file replaced by a new one, the modification time one rewritten in
    // place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST(SettingsSession, NoIniSwitchWritesNothing) {
    // F2 changes a setting, so there is something to save and only /d holds it back.
    const ViewerRun r = RunViewer("hello\n", {keys::F2, keys::Esc}, "", "", {"/d", "a.txt"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.ini, "");
    EXPECT_EQ(r.his, "");
}

TEST(SettingsSession, RussianLocaleGivesRussianHelpAndDetection) {
    struct Case {
        const char* lang;
        uint8_t help, detect;
    };
    const Case cases[] = {{"ru_RU.UTF-8", 0xFF, 0x01}, {"en_GB.UTF-8", 0x01, 0xFF}};
    const char* saved = std::getenv("LANG");
    // Copied at once, since later setenv and unsetenv calls may invalidate what getenv returned.
    // From here on the pointers only tell whether a variable was set.
    const std::string savedLang = saved ? saved : "";
    const char* savedAll = std::getenv("LC_ALL");
    const std::string all = savedAll ? savedAll : "";
    const char* savedMessages = std::getenv("LC_MESSAGES");
    const std::string messages = savedMessages ? savedMessages : "";
    // LC_ALL and LC_MESSAGES take precedence over LANG, so either one would hide the value under
    // test.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        Session s({"a.txt"});
        s.system().useLocale = true;
        s.dir().Write("a.txt", "hello\n");
        s.Keys({keys::Esc});
        EXPECT_EQ(s.Run().exitCode, 0) << c.lang;
        const std::string ini = s.dir().Read(kIni);
        ASSERT_EQ(ini.size(), 5681u) << c.lang;
        EXPECT_EQ(ByteAt(ini, kBlock + 4), c.help) << c.lang;
        EXPECT_EQ(ByteAt(ini, kBlock + 5), c.detect) << c.lang;
    }
    if (saved) setenv("LANG", savedLang.c_str(), 1);
    else unsetenv("LANG");
    if (savedAll) setenv("LC_ALL", all.c_str(), 1);
    if (savedMessages) setenv("LC_MESSAGES", messages.c_str(), 1);
}

TEST(SettingsSession, AnotherFileRereadsTheSettings) {
    // With "Save Setting on exit" off the stored tab size comes back when
    // Ctrl-N opens another file; with it on the change was saved first.
    const ViewerRun first = RunViewer("hello\n", {keys::Esc});
    for (bool save : {false, true}) {
        std::string ini = first.ini;
        // Offset 19 of the block is the flag for saving settings on exit.
        ini[kBlock + 19] = static_cast<char>(save ? 0x01 : 0xFF);
        Session s({"a.txt"});
        s.dir().Write("a.txt", "a\tb\n");
        s.dir().Write("b.txt", "c\td\n");
        s.dir().Write(kIni, ini);
        int before = 0, after = 0;
        std::string name;
        // Gray plus raises the tab size from the default 8 to 9, and the check records it before
        // Ctrl-N is played.
        s.Keys({keys::GrayPlus}).Check([&](VirtualConsole&) { before = s.viewer().settings.tabSize; });
        // Ctrl-N, the name typed (b . t x t), Enter.
        s.Keys({keys::CtrlN, 0x3062, 0x342E, 0x1474, 0x2D78, 0x1474, keys::Enter});
        s.Check([&](VirtualConsole&) {
            after = s.viewer().settings.tabSize;
            name = s.viewer().startup.fileName;
        });
        s.Keys({keys::Esc});
        EXPECT_EQ(s.Run().exitCode, 0);
        EXPECT_NE(name.find("b.txt"), std::string::npos) << name;
        EXPECT_EQ(before, 9) << save;
        // With saving off the reread brings back the stored 8; with it on the 9 was stored before
        // the reread.
        EXPECT_EQ(after, save ? 9 : 8) << save;
    }
}

TEST(SettingsSession, FullDiskAtExitKeepsThePreviousFiles) {
    const std::string text = test::NumberedLines(300);
    const ViewerRun first = RunViewer(text, {keys::PgDn, keys::Esc});
    for (int failing : {1, 2, 3, 4, 5}) {
        Session s({"a.txt"});
        s.dir().Write("a.txt", text);
        s.dir().Write(kIni, first.ini);
        s.dir().Write(kHis, first.his);
        s.system().halfWriteOnCall = failing;  // the settings take writes 1-3, the history 4-5
        // F2 makes the settings differ from the stored ones, and two page downs leave a position
        // other than the first run's one, so both files need saving.
        s.Keys({keys::F2, keys::PgDn, keys::PgDn, keys::Esc});
        const test::RunResult r = s.Run();
        EXPECT_EQ(r.exitCode, 0) << failing;
        // The file that was not saved is named, with the reason, once the
        // terminal is given back.
        const std::string unsaved = s.dir().path() + "/" + (failing <= 3 ? kIni : kHis) + ": not saved: ";
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // output begins with the message.
        EXPECT_EQ(r.output.rfind("morlanta: " + unsaved, 0), 0u) << failing << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << failing << r.output;
        // Failures are independent: if write 2 fails the old settings stay and the new history is
        // saved; if write 4 fails it is the reverse.
        if (failing <= 3) {
            EXPECT_EQ(s.dir().Read(kIni), first.ini) << failing;
            EXPECT_NE(s.dir().Read(kHis), first.his) << failing;
        } else {
            EXPECT_NE(s.dir().Read(kIni), first.ini) << failing;
            EXPECT_EQ(s.dir().Read(kHis), first.his) << failing;
        }
    }
}

TEST(HistorySession, PositionComesBackAtTheNextRun) {
    const std::string text = test::NumberedLines(300);
    FilePos top = 0;
    Session s({"a.txt"});
    s.dir().Write("a.txt", text);
    s.Keys({keys::PgDn, keys::PgDn}).Check([&](VirtualConsole&) { top = s.viewer().view.topPos; }).Keys({keys::Esc});
    EXPECT_EQ(s.Run().exitCode, 0);
    ASSERT_GT(top, 0u);
    const std::string his = s.dir().Read(kHis);
    ASSERT_EQ(his.size(), 1082u);
    // Names are stored in upper case and padded with zeros to 12 bytes.
    EXPECT_EQ(his.substr(242, 12), std::string("A.TXT\0\0\0\0\0\0\0", 12));
    // 40 names of 12 bytes fill 480 bytes from offset 242, then 40 sizes of 4 bytes fill 160, so
    // the positions start at 242 + 640. The newest entry is first in each table.
    EXPECT_EQ(Le32At(his, 242 + 480), text.size());
    EXPECT_EQ(Le32At(his, 242 + 640), top);
    // The line at that offset, worked out from the text itself.
    const size_t lineNo = std::count(text.begin(), text.begin() + top, '\n') + 1;

    const ViewerRun again = RunViewer(text, {keys::Esc}, s.dir().Read(kIni), his);
    EXPECT_EQ(again.row1.substr(0, 12), ("line " + std::to_string(lineNo) + "     ").substr(0, 12));
}

TEST(HistorySession, SavePositionOffKeepsTheHistoryFileAsItWas) {
    const std::string text = test::NumberedLines(300);
    const ViewerRun first = RunViewer(text, {keys::PgDn, keys::Esc});
    ASSERT_EQ(first.his.size(), 1082u);
    std::string ini = first.ini;
    ini[kBlock + 18] = static_cast<char>(0xFF);  // "Save Position & CharSet on exit" off
    const ViewerRun second = RunViewer(text, {keys::PgDn, keys::PgDn, keys::Esc}, ini, first.his);
    EXPECT_EQ(second.row1.substr(0, 7), "line 1 ");
    EXPECT_EQ(second.his, first.his);
}

// The key names in the history file's entries, most recent first.
std::vector<std::string> HistoryKeys(const std::string& his) {
    std::vector<std::string> keys;
    // A file of any other size gives an empty list, which keeps substr within the string.
    for (size_t i = 0; his.size() == 1082u && i < 40; ++i) {
        const std::string key = his.substr(242 + 12 * i, 12);
        // A zero first byte marks an unused entry. A name filling all 12 bytes has no zero, and is
        // then taken whole.
        if (key[0] != 0) keys.push_back(key.substr(0, key.find('\0')));
    }
    return keys;
}

// Two runs that share the stored files and leave at the same time: the one
// that leaves last read the history before the other saved its entry, and
// keeps that entry all the same, beside its own.
TEST(HistorySession, TwoRunsLeavingTogetherBothKeepTheirEntry) {
    const std::string text = test::NumberedLines(300);
    Session first({"first.txt"});
    first.dir().Write("first.txt", text);
    Session second({"second.txt"});
    // Points the second run at the first one's bin folder, which makes them share the stored
    // files.
    second.system().exePath = first.dir().path() + "/bin/morlanta";
    second.dir().Write("second.txt", text + "more\n");
    second.Keys({keys::PgDn, keys::Esc});
    test::RunResult secondRun;
    first.Keys({keys::PgDn});
    // The second run plays from start to end inside the first one's check, after the first has
    // started and before its Esc.
    first.Check([&](VirtualConsole&) { secondRun = second.Run(); });
    first.Keys({keys::Esc});
    EXPECT_EQ(first.Run().exitCode, 0);
    EXPECT_EQ(secondRun.exitCode, 0);
    // The first run leaves last, so its entry comes on top.
    const std::vector<std::string> expected = {"FIRST.TXT", "SECOND.TXT"};
    EXPECT_EQ(HistoryKeys(first.dir().Read(kHis)), expected);
}

}  // namespace
}  // namespace morlanta
