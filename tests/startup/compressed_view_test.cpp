// Compressed files viewed as their text, through the whole viewer on the
// virtual console: the files are made by the compression tools themselves,
// and their pages are those of the plain file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix_system.h"
#include "support/session.h"
#include "support/settings_fixtures.h"

namespace morlanta::test {
namespace {

using namespace keys;

constexpr const char* kIni = "bin/Morlanta.INI";
constexpr const char* kHis = "bin/Morlanta.HIS";

struct Tool {
    const char* suffix;
    const char* command;  // compresses "plain" in the current directory to its stdout
};
constexpr Tool kTools[] = {
    {".gz", "gzip -c plain"}, {".bz2", "bzip2 -c plain"}, {".xz", "xz -c plain"},
    {".zst", "zstd -q -c plain"}, {".lz4", "lz4 -q -c plain"},
};

// The text, in KOI8-R as the Russian lines of a log might be, more than
// one 25,000-byte block and more than one piece the decoder gives at a time.
std::string Text() {
    std::string text;
    for (int i = 1; i <= 6000; ++i)
        text += "line " + std::to_string(i) + " \xF3\xCF\xCF\xC2\xDD\xC5\xCE\xC9\xC5 " + std::to_string(i * 31 % 997) + "\n";
    return text;
}

// The tool's file for `text` under `name` in the session's directory.
void WriteCompressed(Session& s, const Tool& tool, const std::string& text, const std::string& name) {
    s.dir().Write("plain", text);
    const std::string command = "cd '" + s.dir().path() + "' && " + tool.command + " > '" + name + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The text rows of the screen after each of the keys.
std::vector<std::string> PagesAfter(Session& s, std::initializer_list<KeyWord> ks) {
    std::vector<std::string> pages;
    s.console().Wait(3);
    for (KeyWord k : ks) {
        s.Keys({k});
        s.console().Wait(2);
        s.Check([&](VirtualConsole& c) {
            std::string rows;
            for (int r = 1; r < 24; ++r) rows += c.Row(r) + "\n";
            pages.push_back(rows);
        });
    }
    s.Keys({F10});
    EXPECT_EQ(s.Run().exitCode, 0);
    return pages;
}

TEST(CompressedView, EveryFormatShowsThePagesOfThePlainFile) {
    const std::string text = Text();
    const auto keys = {PgDn, PgDn, End, PgUp, Home, CtrlPgDn};
    Session plain({"/d", "log.txt"});
    plain.dir().Write("log.txt", text);
    const std::vector<std::string> expected = PagesAfter(plain, keys);
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.suffix);
        Session s({"/d", std::string("log.txt") + tool.suffix});
        WriteCompressed(s, tool, text, std::string("log.txt") + tool.suffix);
        std::string top;
        s.console().Wait(3);
        s.Check([&](VirtualConsole& c) { top = c.Row(0); });
        const std::vector<std::string> pages = PagesAfter(s, keys);
        EXPECT_EQ(pages, expected);
        EXPECT_NE(top.find(std::string("log.txt") + tool.suffix), std::string::npos) << top;
    }
}

TEST(CompressedView, ACutFileShowsWhatCameAndSaysSo) {
    const std::string text = Text();
    Session s({"/d", "cut.gz"});
    WriteCompressed(s, kTools[0], text, "whole.gz");
    const std::string whole = s.dir().Read("whole.gz");
    s.dir().Write("cut.gz", whole.substr(0, whole.size() / 2));
    bool noticed = false;
    std::string firstRow;
    s.console().Wait(4);
    s.Check([&](VirtualConsole& c) { noticed = c.Screen().find("The compressed file ends early") != std::string::npos; });
    s.Keys({Esc}).Check([&](VirtualConsole& c) { firstRow = c.Row(1); });
    s.Keys({F10});
    EXPECT_EQ(s.Run().exitCode, 0);
    EXPECT_TRUE(noticed);
    EXPECT_EQ(firstRow.rfind("line 1 ", 0), 0u) << firstRow;
}

TEST(CompressedView, AFileThatOnlyLooksCompressedOpensAsItself) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"notes.gz", "plain words with a .gz name\n"},
        {"fake.bz2", "BZh9 is how this text begins, not a bzip2 stream\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s({"/d", c.name});
        s.dir().Write(c.name, c.bytes);
        s.console().Wait(3);
        s.Check([&](VirtualConsole& con) { EXPECT_EQ(con.Row(1).rfind(c.bytes.substr(0, 20), 0), 0u) << con.Screen(); });
        s.Keys({F10});
        EXPECT_EQ(s.Run().exitCode, 0);
    }
}

TEST(CompressedView, NoDecompressShowsTheBytes) {
    Session s({"/d", "--no-decompress", "log.gz"});
    WriteCompressed(s, kTools[0], Text(), "log.gz");
    const std::string bytes = s.dir().Read("log.gz");
    FilePos size = 0;
    s.console().Wait(3);
    s.Check([&](VirtualConsole&) { size = s.viewer().file.fileSize; });
    s.Keys({F10});
    EXPECT_EQ(s.Run().exitCode, 0);
    EXPECT_EQ(size, bytes.size());
}

// The history keeps the compressed file by its own name and size, and the
// text comes back at the place it was left.
TEST(CompressedView, TheHistoryKeepsTheFileByItsNameAndSize) {
    const std::string text = Text();
    FilePos top = 0;
    std::string compressed, ini, his;
    {
        Session s({"log.gz"});
        WriteCompressed(s, kTools[0], text, "log.gz");
        compressed = s.dir().Read("log.gz");
        s.console().Wait(3);
        // Far past the text of the first page, which is all that is decoded
        // when the file opens.
        s.Keys({End, PgUp}).Check([&](VirtualConsole&) { top = s.viewer().view.topPos; }).Keys({Esc});
        EXPECT_EQ(s.Run().exitCode, 0);
        ini = s.dir().Read(kIni);
        his = s.dir().Read(kHis);
    }
    ASSERT_GT(top, 100000u);
    ASSERT_EQ(his.size(), 1082u);
    EXPECT_EQ(his.substr(242, 12), std::string("LOG.GZ\0\0\0\0\0\0", 12));
    EXPECT_EQ(Le32At(his, 242 + 480), compressed.size());
    EXPECT_EQ(Le32At(his, 242 + 640), top);

    Session again({"log.gz"});
    again.dir().Write("log.gz", compressed);
    again.dir().Write(kIni, ini);
    again.dir().Write(kHis, his);
    FilePos reopened = 0;
    again.console().Wait(3);
    again.Check([&](VirtualConsole&) { reopened = again.viewer().view.topPos; }).Keys({F10});
    EXPECT_EQ(again.Run().exitCode, 0);
    EXPECT_EQ(reopened, top);
}

}  // namespace
}  // namespace morlanta::test
