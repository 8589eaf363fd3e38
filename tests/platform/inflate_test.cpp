// The decoders, against files made by the compression tools themselves.
#include "platform/inflate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/session.h"

namespace morlanta {
namespace {

using test::TempDir;

// Numbered lines with some Cyrillic in KOI8-R, about 400 KB: several pieces
// of output, and more than one block of every format.
std::string Text() {
    std::string text;
    for (int i = 0; i < 12000; ++i) {
        text += "line " + std::to_string(i) + " \xF0\xD2\xC9\xD7\xC5\xD4 (" + std::to_string(i * 7919 % 10007) + ")\n";
    }
    return text;
}

struct Tool {
    Compression kind;
    const char* command;  // reads "in", writes its stdout
};
constexpr Tool kTools[] = {
    {Compression::Gzip, "gzip -c in"},
    {Compression::Bzip2, "bzip2 -c in"},
    {Compression::Xz, "xz -c in"},
    {Compression::Zstd, "zstd -q -c in"},
    {Compression::Lz4, "lz4 -q -c in"},
};

// The tool's output for `text`; empty when the tool is missing.
std::string Compressed(const TempDir& dir, const Tool& tool, const std::string& text) {
    dir.Write("in", text);
    const std::string command = "cd '" + dir.path() + "' && " + tool.command + " > out 2>/dev/null";
    if (std::system(command.c_str()) != 0) return "";
    return dir.Read("out");
}

struct Decoded {
    std::string text;
    InflateStatus status = InflateStatus::More;
};

// Decodes `data` in pieces of random sizes, the input as a stream gives it and
// the output into random room, keeping what a step did not take.
Decoded Decode(Compression kind, const std::string& data, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> inSize(1, 9000), outSize(1, 70000);
    Inflater inflater(kind);
    EXPECT_TRUE(inflater.Ready());
    Decoded d;
    std::vector<uint8_t> out(70000);
    size_t given = 0;   // input offered so far
    size_t taken = 0;   // input taken
    for (int guard = 0; guard < 1000000; ++guard) {
        given = std::min(data.size(), std::max(given, taken) + inSize(random));
        const bool ended = given == data.size();
        const size_t room = outSize(random);
        const InflateStep step = inflater.Step(reinterpret_cast<const uint8_t*>(data.data()) + taken, given - taken,
                                               out.data(), room, ended);
        EXPECT_LE(step.made, room);
        d.text.append(reinterpret_cast<const char*>(out.data()), step.made);
        taken += step.used;
        if (step.status != InflateStatus::More) {
            d.status = step.status;
            return d;
        }
    }
    ADD_FAILURE() << "the decoder never ended";
    return d;
}

TEST(Inflate, EveryFormatDecodesToTheTextInAnyPieces) {
    TempDir dir;
    const std::string text = Text();
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.command);
        const std::string data = Compressed(dir, tool, text);
        ASSERT_FALSE(data.empty()) << "the tool is missing";
        EXPECT_EQ(CompressionOf(reinterpret_cast<const uint8_t*>(data.data()), data.size()), tool.kind);
        for (unsigned seed : {1u, 2u, 3u}) {
            const Decoded d = Decode(tool.kind, data, seed);
            EXPECT_EQ(d.status, InflateStatus::End);
            EXPECT_TRUE(d.text == text) << d.text.size() << " bytes of " << text.size();
        }
    }
}

TEST(Inflate, FilesJoinedWithCatDecodeOneAfterTheOtherAndBytesAfterTheLastAreLeft) {
    TempDir dir;
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.command);
        const std::string first = Compressed(dir, tool, "the first file\n");
        const std::string second = Compressed(dir, tool, "and the second\n");
        EXPECT_EQ(Decode(tool.kind, first + second, 4).text, "the first file\nand the second\n");
        const Decoded trailed = Decode(tool.kind, first + "trailing words, not a member", 5);
        EXPECT_EQ(trailed.status, InflateStatus::End);
        EXPECT_EQ(trailed.text, "the first file\n");
        // Fewer bytes than a signature after the member.
        EXPECT_EQ(Decode(tool.kind, first + "\n", 6).text, "the first file\n");
    }
}

TEST(Inflate, ACutFileIsTruncatedAndGivesAPrefixOfTheText) {
    TempDir dir;
    const std::string text = Text();
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.command);
        const std::string data = Compressed(dir, tool, text);
        for (size_t keep : {data.size() / 2, data.size() - 1, size_t{kCompressionMagicBytes}}) {
            SCOPED_TRACE(keep);
            const Decoded d = Decode(tool.kind, data.substr(0, keep), 7);
            EXPECT_EQ(d.status, InflateStatus::Truncated);
            // Without its last byte (a check of the trailer) the text may be
            // whole, but the file is still told to be cut.
            EXPECT_LE(d.text.size(), text.size());
            EXPECT_TRUE(text.compare(0, d.text.size(), d.text) == 0) << "not a prefix";
        }
    }
}

TEST(Inflate, DamagedDataAreToldAndWhatCameBeforeIsThePrefix) {
    TempDir dir;
    const std::string text = Text();
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.command);
        std::string data = Compressed(dir, tool, text);
        // The last bytes hold the checks of every format's tool (a CRC, the
        // size, the content checksum).
        for (size_t i = data.size() - 4; i < data.size(); ++i) data[i] = static_cast<char>(data[i] ^ 0x5A);
        const Decoded d = Decode(tool.kind, data, 8);
        EXPECT_EQ(d.status, InflateStatus::Damaged);
        EXPECT_TRUE(text.compare(0, d.text.size(), d.text) == 0) << "not a prefix";
    }
}

TEST(Inflate, TheKindIsToldFromTheFirstBytesOnly) {
    const struct {
        std::string head;
        Compression kind;
    } cases[] = {
        {"\x1F\x8B\x08\x00", Compression::Gzip},
        {"\x1F\x8B", Compression::None},  // too few to tell
        {"\x1F\x8B\x09", Compression::None},  // no deflate
        {"BZh91AY&SY", Compression::Bzip2},
        {"BZh0", Compression::None},
        {"BZh", Compression::None},
        {std::string("\xFD" "7zXZ\0", 6), Compression::Xz},
        {"\xFD" "7zXZ", Compression::None},
        {"\x28\xB5\x2F\xFD", Compression::Zstd},
        {"\x04\x22\x4D\x18", Compression::Lz4},
        {"\x02\x21\x4C\x18", Compression::None},  // the legacy lz4 format, which the library does not read
        {"plain text.gz", Compression::None},
        {"", Compression::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        EXPECT_EQ(CompressionOf(reinterpret_cast<const uint8_t*>(c.head.data()), c.head.size()), c.kind);
    }
}

TEST(Inflate, AStepAfterTheEndTakesNothingAndSaysSoAgain) {
    TempDir dir;
    const std::string data = Compressed(dir, kTools[0], "short\n");
    Inflater inflater(Compression::Gzip);
    uint8_t out[64];
    const InflateStep first = inflater.Step(reinterpret_cast<const uint8_t*>(data.data()), data.size(), out,
                                            sizeof out, true);
    EXPECT_EQ(first.status, InflateStatus::End);
    EXPECT_EQ(first.made, 6u);
    const InflateStep again = inflater.Step(reinterpret_cast<const uint8_t*>(data.data()), data.size(), out,
                                            sizeof out, true);
    EXPECT_EQ(again.status, InflateStatus::End);
    EXPECT_EQ(again.used, 0u);
    EXPECT_EQ(again.made, 0u);
}

}  // namespace
}  // namespace morlanta
