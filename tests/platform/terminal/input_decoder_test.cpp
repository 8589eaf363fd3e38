// The input decoder against bytes that real terminals send: xterm 379 and
// kitty 0.26.5 as captured on a virtual X display, and the Linux console's
// sequences from its keymap. Expected key words are those of the PC BIOS.
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace morlanta {
namespace {

// One table entry: the input bytes and the key words they must give, in order. An empty keys list
// means that the bytes must give no key at all. The source is a label for the failure message and
// has no effect on decoding. Since bytes is a C string, a row cannot hold a NUL byte.
struct Row {
    const char* source;
    const char* bytes;
    std::vector<KeyWord> keys;
};

// Feeds all the bytes, lets the Esc timeout pass, then empties the event queue and returns its key
// words. The decoder belongs to the caller, so held modifiers, mouse buttons and mode flags carry
// over from one call to the next; several tests below depend on that.
std::vector<KeyWord> Decode(InputDecoder& d, const std::string& bytes) {
    d.Feed(bytes.data(), bytes.size());
    // Without this wait a lone ESC would still be pending and its key 011B missing from the
    // result. It also settles ESC [ with nothing after it, which the table expects as Alt-[.
    d.Tick(InputDecoder::kEscTimeoutMs);
    std::vector<KeyWord> keys;
    InputEvent e;
    // The queue is read to its end and events of other kinds are dropped, so nothing is left over
    // to be taken for the result of the next call. Tests that care about mouse, focus or reply
    // events call Next themselves.
    while (d.Next(e))
        if (e.kind == InputEvent::Key) keys.push_back(e.key);
    return keys;
}

// Writes key words as text, so that a failed comparison shows them in hex as the tables do. The
// high byte is the scan code and the low byte the character: 1E61 is scan code 1E with the letter
// a. An empty list gives an empty string.
std::string Hex(const std::vector<KeyWord>& keys) {
    std::string s;
    // Room for four hex digits, the space and the closing NUL of a 16-bit word: six bytes of the
    // eight.
    char buf[8];
    for (KeyWord k : keys) {
        std::snprintf(buf, sizeof buf, "%04X ", k);
        s += buf;
    }
    return s;
}

// The table of byte sequences, grouped by the terminal that sends them. In the CSI forms the
// modifier field is one more than a sum of bits, Shift 1, Alt 2, Ctrl 4 and Num Lock 128: 1;5A is
// Up with Ctrl (1 + 4), and kitty's 133 is Ctrl with Num Lock on (1 + 4 + 128). A kitty field
// ending in :3 is a release, and must add no key.
const std::vector<Row>& Rows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Where a hex digit follows ESC, the literal must be split, as in the Alt-a row:
    // unsplit, the compiler would read the a as part of the hex escape.
    static const std::vector<Row> rows = {
        // xterm 379, raw mode only.
        {"xterm", "\x1bOP", {0x3B00}},
        {"xterm", "\x1bOR", {0x3D00}},
        {"xterm", "\x1b[15~", {0x3F00}},
        {"xterm", "\x1b[21~", {0x4400}},
        {"xterm", "\x1b[23~", {0x8500}},
        {"xterm", "\x1b[24~", {0x8600}},
        {"xterm", "\x1b[1;2P", {0x5400}},
        {"xterm", "\x1b[1;2R", {0x5600}},
        {"xterm", "\x1b[18;2~", {0x5A00}},
        {"xterm", "\x1b[1;5P", {0x5E00}},
        {"xterm", "\x1b[1;5S", {0x6100}},
        {"xterm", "\x1b[18;5~", {0x6400}},
        {"xterm", "\x1b[24;5~", {0x8A00}},
        {"xterm", "\x1b[1;3P", {0x6800}},
        {"xterm", "\x1b[18;3~", {0x6E00}},
        {"xterm", "\x1b[20;3~", {0x7000}},
        {"xterm", "\x1b[A", {0x48E0}},
        {"xterm", "\x1b[B", {0x50E0}},
        {"xterm", "\x1b[D", {0x4BE0}},
        {"xterm", "\x1b[C", {0x4DE0}},
        {"xterm", "\x1b[H", {0x47E0}},
        {"xterm", "\x1b[F", {0x4FE0}},
        {"xterm", "\x1b[5~", {0x49E0}},
        {"xterm", "\x1b[6~", {0x51E0}},
        {"xterm", "\x1b[2~", {0x52E0}},
        {"xterm", "\x1b[3~", {0x53E0}},
        {"xterm", "\x1b[1;5A", {0x8DE0}},
        {"xterm", "\x1b[1;5B", {0x91E0}},
        {"xterm", "\x1b[1;5D", {0x73E0}},
        {"xterm", "\x1b[1;5C", {0x74E0}},
        {"xterm", "\x1b[1;5H", {0x77E0}},
        {"xterm", "\x1b[1;5F", {0x75E0}},
        {"xterm", "\x1b[5;5~", {0x84E0}},
        {"xterm", "\x1b[6;5~", {0x76E0}},
        {"xterm", "\x1b[1;3D", {0x9B00}},
        {"xterm", "\x1b[1;3C", {0x9D00}},
        {"xterm", "\x1b[1;2A", {0x48E0}},
        {"xterm", "+", {0x0D2B}},
        {"xterm", "-", {0x0C2D}},
        {"xterm", "=", {0x0D3D}},
        {"xterm", "1", {0x0231}},
        {"xterm", "0", {0x0B30}},
        {"xterm", "a", {0x1E61}},
        {"xterm", "A", {0x1E41}},
        {"xterm", "\x01", {0x1E01}},
        {"xterm", "\x06", {0x2106}},
        {"xterm", "\x08", {0x2308}},
        {"xterm", "\x0e", {0x310E}},
        {"xterm", "\x0f", {0x180F}},
        {"xterm", "\x10", {0x1910}},
        {"xterm", "\x13", {0x1F13}},
        {"xterm", "\x17", {0x1117}},
        {"xterm", "\x7f", {0x0E08}},
        {"xterm", "\t", {0x0F09}},
        {"xterm", "\x1b[Z", {0x0F00}},
        {"xterm", "\r", {0x1C0D}},
        {"xterm", "\x1b", {0x011B}},
        {"xterm", " ", {0x3920}},
        {"xterm", "\xd0\xb0", {0x00A0}},   // Cyrillic a: CP 866 A0h
        {"xterm", "\xc3\xa1", {}},         // plain xterm's Alt-a (meta as U+00E1): no CP 866 form
        // xterm 379 with application keypad, application cursor keys, Alt sending ESC.
        {"xterm app", "\x1bOA", {0x48E0}},
        {"xterm app", "\x1bOB", {0x50E0}},
        {"xterm app", "\x1bOD", {0x4BE0}},
        {"xterm app", "\x1bOC", {0x4DE0}},
        {"xterm app", "\x1bOH", {0x47E0}},
        {"xterm app", "\x1bOF", {0x4FE0}},
        {"xterm app", "\x1bOk", {0x4E2B}},
        {"xterm app", "\x1bOm", {0x4A2D}},
        {"xterm app", "\x1bOM", {0xE00D}},
        {"xterm app", "\x1b" "a", {0x1E00}},
        {"xterm app", "\x1bs", {0x1F00}},
        {"xterm app", "\x1bw", {0x1100}},
        {"xterm app", "\x1bm", {0x3200}},
        {"xterm app", "\x1b" "1", {0x7800}},
        // kitty 0.26.5 with flags 27: every key pressed and released.
        {"kitty", "\x1b[P\x1b[1;1:3P", {0x3B00}},
        {"kitty", "\x1b[Q\x1b[1;1:3Q", {0x3C00}},
        {"kitty", "\x1b[R\x1b[1;1:3R", {0x3D00}},
        {"kitty", "\x1b[13~\x1b[13;1:3~", {0x3D00}},  // F3 of newer kitty versions
        {"kitty", "\x1b[S\x1b[1;1:3S", {0x3E00}},
        {"kitty", "\x1b[24~\x1b[24;1:3~", {0x8600}},
        {"kitty", "\x1b[57441u\x1b[1;2P\x1b[57441;2:3u\x1b[1;1:3P", {0x5400}},
        {"kitty", "\x1b[57441u\x1b[1;2R\x1b[57441;2:3u\x1b[1;1:3R", {0x5600}},
        {"kitty", "\x1b[57442u\x1b[24;5~\x1b[57442;5:3u\x1b[24;1:3~", {0x8A00}},
        {"kitty", "\x1b[57443u\x1b[18;3~\x1b[57443;3:3u\x1b[18;1:3~", {0x6E00}},
        {"kitty", "\x1b[A\x1b[1;1:3A", {0x48E0}},
        {"kitty", "\x1b[6~\x1b[6;1:3~", {0x51E0}},
        {"kitty", "\x1b[57442u\x1b[1;5A\x1b[57442;5:3u\x1b[1;1:3A", {0x8DE0}},
        {"kitty", "\x1b[57442u\x1b[6;5~\x1b[57442;5:3u\x1b[6;1:3~", {0x76E0}},
        {"kitty", "\x1b[57443u\x1b[1;3D\x1b[57443;3:3u\x1b[1;1:3D", {0x9B00}},
        {"kitty", "\x1b[57413;;43u\x1b[57413;1:3u", {0x4E2B}},
        {"kitty", "\x1b[57412;;45u\x1b[57412;1:3u", {0x4A2D}},
        {"kitty", "\x1b[57414u\x1b[57414;1:3u", {0xE00D}},
        {"kitty", "\x1b[57360u\x1b[57400;129;49u\x1b[57360;129:3u\x1b[57400;129:3u", {0x4F31}},
        {"kitty", "\x1b[57401;129;50u\x1b[57401;129:3u", {0x5032}},
        {"kitty", "\x1b[57424u\x1b[57424;1:3u", {0x4F00}},  // KP_End with Num Lock off
        {"kitty", "\x1b[57442;129u\x1b[57400;133u\x1b[57442;133:3u\x1b[57400;129:3u", {0x7500}},
        {"kitty", "\x1b[57442;129u\x1b[57399;133u\x1b[57442;133:3u\x1b[57399;129:3u", {0x9200}},
        {"kitty", "\x1b[57441;129u\x1b[61;130;43u\x1b[57441;130:3u\x1b[61;129:3u", {0x0D2B}},
        {"kitty", "\x1b[45;129;45u\x1b[45;129:3u", {0x0C2D}},
        {"kitty", "\x1b[49;129;49u\x1b[49;129:3u", {0x0231}},
        {"kitty", "\x1b[97;129;97u\x1b[97;129:3u", {0x1E61}},
        {"kitty", "\x1b[57441;129u\x1b[97;130;65u\x1b[57441;130:3u\x1b[97;129:3u", {0x1E41}},
        {"kitty", "\x1b[57443;129u\x1b[97;131u\x1b[57443;131:3u\x1b[97;129:3u", {0x1E00}},
        {"kitty", "\x1b[57443;129u\x1b[49;131u\x1b[57443;131:3u\x1b[49;129:3u", {0x7800}},
        {"kitty", "\x1b[57442;129u\x1b[97;133u\x1b[57442;133:3u\x1b[97;129:3u", {0x1E01}},
        {"kitty", "\x1b[57442;129u\x1b[104;133u\x1b[57442;133:3u\x1b[104;129:3u", {0x2308}},
        {"kitty", "\x1b[57442;129u\x1b[122;133u\x1b[57442;133:3u\x1b[122;129:3u", {0x2C1A}},
        {"kitty", "\x1b[127;129u\x1b[127;129:3u", {0x0E08}},
        {"kitty", "\x1b[9;129u\x1b[9;129:3u", {0x0F09}},
        {"kitty", "\x1b[57441;129u\x1b[9;130u\x1b[57441;130:3u\x1b[9;129:3u", {0x0F00}},
        {"kitty", "\x1b[13;129u\x1b[13;129:3u", {0x1C0D}},
        {"kitty", "\x1b[27;129u\x1b[27;129:3u", {0x011B}},
        {"kitty", "\x1b[32;129;32u\x1b[32;129:3u", {0x3920}},
        {"kitty", "\x1b[1072;129u\x1b[1072;129:3u", {0x00A0}},
        {"kitty", "\x1b[1072;131u\x1b[1072;131:3u", {0x2100}},  // Alt with Cyrillic a: the F key
        {"kitty", "\x1b[97;129;97:98u", {0x1E61}},   // text of several code points: the first
        {"kitty", "\x1b[97;129:2;97u", {0x1E61}},    // a repeat counts as a press
        // kitty 0.26.5 without flags.
        {"kitty legacy", "\x1b" "a", {0x1E00}},
        {"kitty legacy", "\x1b[57400;5u", {0x7500}},
        // The Linux console (its default keymap).
        {"linux", "\x1b[[A", {0x3B00}},
        {"linux", "\x1b[[C", {0x3D00}},
        {"linux", "\x1b[[E", {0x3F00}},
        {"linux", "\x1b[17~", {0x4000}},
        {"linux", "\x1b[1~", {0x47E0}},
        {"linux", "\x1b[4~", {0x4FE0}},
        {"linux", "\x1b[G", {0x4C00}},
        {"linux", "\x1b[25~", {0x5400}},
        {"linux", "\x1b[26~", {0x5500}},
        {"linux", "\x1b[28~", {0x5600}},
        {"linux", "\x1b[29~", {0x5700}},
        {"linux", "\x1b[31~", {0x5800}},
        {"linux", "\x1b[34~", {0x5B00}},
        // win32-input-mode records (Windows virtual keys and scan codes): down, then up.
        {"win32", "\x1b[65;30;97;1;0;1_\x1b[65;30;97;0;0;1_", {0x1E61}},
        {"win32", "\x1b[16;42;0;1;16;1_\x1b[65;30;65;1;16;1_\x1b[65;30;65;0;16;1_\x1b[16;42;0;0;0;1_", {0x1E41}},
        {"win32", "\x1b[17;29;0;1;8;1_\x1b[38;72;0;1;264;1_", {0x8DE0}},  // Ctrl-Up (cursor block: enhanced)
        {"win32", "\x1b[38;72;0;1;32;1_", {0x4800}},                      // keypad 8, Num Lock off
        {"win32", "\x1b[104;72;56;1;32;1_", {0x4838}},                    // keypad 8, Num Lock on
        {"win32", "\x1b[116;63;0;1;0;1_", {0x3F00}},                      // F5
        {"win32", "\x1b[116;63;0;1;2;1_", {0x6C00}},                      // Alt-F5
        {"win32", "\x1b[107;78;43;1;32;1_", {0x4E2B}},                    // gray +
        {"win32", "\x1b[13;28;13;1;256;1_", {0xE00D}},                    // keypad Enter
        {"win32", "\x1b[13;28;13;1;0;1_", {0x1C0D}},
        {"win32", "\x1b[70;33;1072;1;0;1_", {0x00A0}},                    // Cyrillic a on the F key
        {"win32", "\x1b[70;33;1072;1;2;1_", {0x2100}},                    // Alt with it: Alt-F
        {"win32", "\x1b[81;16;64;1;9;1_", {0x0340}},                      // AltGr-Q typing @ (German layout)
        {"win32", "\x1b[40;80;0;1;256;3_", {0x50E0, 0x50E0, 0x50E0}},     // repeat count 3
        {"win32", "\x1b[17;29;0;1;8;1_\x1b[17;29;0;0;0;1_", {}},         // a modifier alone
        // Other forms named for legacy terminals.
        {"vt", "\x1b[7~", {0x47E0}},
        {"vt", "\x1b[8~", {0x4FE0}},
        {"vt", "\x1b[3;5~", {0x93E0}},
        {"vt", "\x1b[2;3~", {0xA200}},
        {"vt", "\x1b[1;5H", {0x77E0}},
        {"vt", "\x1bOp", {0x5230}},
        {"vt", "\x1bOy", {0x4939}},
        {"vt", "\x1bOj", {0x372A}},
        {"vt", "\x1bO5P", {0x5E00}},
        {"vt", "\x1b[27;5;97~", {0x1E01}},  // xterm modifyOtherKeys
        {"vt", "\x1b[", {0x1A00}},          // ESC [ alone: Alt-[
        {"vt", "\n", {0x1C0A}},
        {"vt", "\x1c\x1d\x1e\x1f", {0x2B1C, 0x1B1D, 0x071E, 0x0C1F}},
        {"vt", "\x1b\x1b", {0x011B, 0x011B}},
        {"vt", "ab\xd0\xaf", {0x1E61, 0x3062, 0x009F}},
    };
    return rows;
}

TEST(InputDecoder, TerminalSequencesGiveBiosKeyWords) {
    for (const Row& r : Rows()) {
        // A new decoder for each row, so that a modifier left held or a mode noticed in one row
        // cannot change the result of the next. Some rows do end with a key still down, such as
        // the win32 Ctrl-Up.
        InputDecoder d;
        // PrintToString escapes the control bytes; printed raw, they would act on the terminal
        // that shows the failure.
        EXPECT_EQ(Hex(Decode(d, r.bytes)), Hex(r.keys)) << r.source << " bytes " << testing::PrintToString(std::string(r.bytes));
    }
}

// Time passes for the decoder through Tick, so the test can stop exactly 1 ms before the timeout
// without sleeping. At that point no event may be out yet and 1 ms must remain; one more tick
// releases the Esc key.
TEST(InputDecoder, EscKeyWaitsForItsTimeout) {
    InputDecoder d;
    InputEvent e;
    d.Feed("\x1b", 1);
    d.Tick(InputDecoder::kEscTimeoutMs - 1);
    EXPECT_FALSE(d.Next(e));
    EXPECT_EQ(d.PendingTimeoutMs(), 1);
    d.Tick(1);
    ASSERT_TRUE(d.Next(e));
    EXPECT_EQ(e.key, 0x011B);
    // With the Esc delivered nothing is pending, and -1 is the value that the idle wait takes as
    // no timeout from this side.
    EXPECT_EQ(d.PendingTimeoutMs(), -1);
}

// The five parameters and final byte of Ctrl-Up arrive in three reads with 10 ms after each of the
// first two. The decoder has to keep the partial sequence between Feed calls and through those
// pauses; giving it up early would turn its remaining bytes into typed characters.
TEST(InputDecoder, SequenceSplitAcrossReadsIsOneKey) {
    InputDecoder d;
    d.Feed("\x1b[1;", 4);
    d.Tick(10);
    d.Feed("5", 1);
    d.Tick(10);
    EXPECT_EQ(Hex(Decode(d, "A")), Hex({0x8DE0}));
}

// Keys fed in pieces come out whole and in the order they were typed.
TEST(InputDecoder, KeysKeepTheirOrderAcrossReads) {
    InputDecoder d;
    const std::string bytes = "\x1b[Bab\x1b[1;5A\x1bOPz\x1b[6~";
    const std::vector<KeyWord> expected = {0x50E0, 0x1E61, 0x3062, 0x8DE0, 0x3B00, 0x2C7A, 0x51E0};
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        InputDecoder split;
        split.Feed(bytes.data(), cut);
        split.Tick(5);
        EXPECT_EQ(Hex(Decode(split, bytes.substr(cut))), Hex(expected)) << "cut at " << cut;
    }
    EXPECT_EQ(Hex(Decode(d, bytes)), Hex(expected));
}

struct Pasted {
    std::string text;          // the CP 866 characters of the paste
    std::vector<KeyWord> keys; // the keys decoded besides
};

Pasted DecodePaste(InputDecoder& d, const std::string& bytes) {
    d.Feed(bytes.data(), bytes.size());
    d.Tick(InputDecoder::kEscTimeoutMs);
    Pasted p;
    InputEvent e;
    while (d.Next(e)) {
        if (e.kind == InputEvent::Paste) p.text.push_back(static_cast<char>(e.key));
        else if (e.kind == InputEvent::Key) p.keys.push_back(e.key);
    }
    return p;
}

// A bracketed paste is text, never keys: line ends, Tab, ESC and the other
// control bytes are dropped, UTF-8 becomes CP 866 (as iconv gives it), and
// its markers are found wherever the reads cut them.
TEST(InputDecoder, BracketedPasteIsTextWhereverTheReadsCutIt) {
    const std::string bytes = "\x1b[200~li\r\nne\t 4\x1b" "00\x1b[20x\x1b[201\x7f\x01\xd0\x9f\xd1\x8f\xe2\x82\xac\x1b[201~q";
    // "Пя" in CP 866 is 8F EF; the euro sign has no CP 866 form.
    const std::string text = "line 400[20x[201\x8f\xef";
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        InputDecoder d;
        d.Feed(bytes.data(), cut);
        d.Tick(5);
        Pasted first;
        InputEvent e;
        while (d.Next(e)) {
            if (e.kind == InputEvent::Paste) first.text.push_back(static_cast<char>(e.key));
            else if (e.kind == InputEvent::Key) first.keys.push_back(e.key);
        }
        Pasted rest = DecodePaste(d, bytes.substr(cut));
        EXPECT_EQ(first.text + rest.text, text) << "cut at " << cut;
        first.keys.insert(first.keys.end(), rest.keys.begin(), rest.keys.end());
        EXPECT_EQ(Hex(first.keys), Hex({0x1071})) << "cut at " << cut;  // only the q typed after it
    }
}

// A paste of a megabyte tells its first characters and drops the rest at
// once; the keys after it are keys again.
TEST(InputDecoder, AHugePasteIsCutAndWhatFollowsIsTyped) {
    InputDecoder d;
    d.Feed("\x1b[200~", 6);
    std::string chunk(4096, 'x');
    int told = 0;
    InputEvent e;
    for (int i = 0; i < 256; ++i) {
        d.Feed(chunk.data(), chunk.size());
        while (d.Next(e)) {
            ASSERT_EQ(e.kind, InputEvent::Paste);
            ++told;
        }
    }
    EXPECT_EQ(told, InputDecoder::kMostPastedChars);
    EXPECT_EQ(Hex(DecodePaste(d, "\x1b[201~\x1b[B").keys), Hex({0x50E0}));
}

// A start whose end never comes does not swallow the keyboard for good.
TEST(InputDecoder, APasteLeftUnendedEndsAfterQuiet) {
    InputDecoder d;
    EXPECT_EQ(DecodePaste(d, "\x1b[200~ab").text, "ab");
    d.Tick(InputDecoder::kStaleSequenceMs);
    EXPECT_EQ(Hex(DecodePaste(d, "\x1b[B").keys), Hex({0x50E0}));
}

TEST(InputDecoder, KittyModifierKeysSetAndClearTheEightBits) {
    // One modifier event and the full set of bits that must be held after it. The steps build on
    // each other, so their order matters.
    struct Step {
        const char* bytes;
        uint16_t held;
    };
    // The modifier fields are the inconsistent ones kitty 0.26.5 sent.
    const Step steps[] = {
        {"\x1b[57441;130u", kLeftShiftBit},
        {"\x1b[57447;130u", kLeftShiftBit | kRightShiftBit},
        {"\x1b[57441;130:3u", kRightShiftBit},
        {"\x1b[57447;130:3u", 0},
        {"\x1b[57442;129u", kLeftCtrlBit | kCtrlBit},
        {"\x1b[57448u", kLeftCtrlBit | kRightCtrlBit | kCtrlBit},
        {"\x1b[57442;133:3u", kRightCtrlBit | kCtrlBit},
        {"\x1b[57448;5:3u", 0},
        {"\x1b[57443;129u", kLeftAltBit | kAltBit},
        {"\x1b[57443;131:2u", kLeftAltBit | kAltBit},  // a repeat keeps it held
        {"\x1b[57443;131:3u", 0},
        {"\x1b[57449;131u", kRightAltBit | kAltBit},
        {"\x1b[57449;131:3u", 0},
        {"\x1b[57453u", kRightAltBit | kAltBit},  // AltGr
        {"\x1b[57453;1:3u", 0},
        {"\x1b[57444u", 0},  // Super has no PC bit
    };
    // One decoder for all steps. The held bits must follow the key code and the press or release,
    // not the modifier field: 57447;130:3u releases the right Shift while its field (1 + 1 + 128)
    // still claims Shift, and the expected result is 0. Ctrl and Alt also have a bit for either
    // side, which stays set until both sides are up: releasing the left Ctrl leaves kRightCtrlBit
    // with kCtrlBit.
    InputDecoder d;
    for (const Step& s : steps) {
        // A modifier alone must give no key word. The call also does the feeding, so it has to
        // come before the check of the held bits.
        EXPECT_TRUE(Decode(d, s.bytes).empty()) << testing::PrintToString(std::string(s.bytes));
        EXPECT_EQ(d.HeldModifiers(), s.held) << testing::PrintToString(std::string(s.bytes));
    }
}

// Win32 records name both Shift keys with virtual key 16 and both Ctrl keys with 17, so the side
// has to come from the other fields. These steps check that it does, on one decoder whose state
// runs through them all.
TEST(InputDecoder, Win32RecordsGiveExactModifiers) {
    struct Step {
        const char* bytes;
        uint16_t held;
    };
    // Shift sides differ in the scan code, 42 left and 54 right. For Ctrl the scan code is 29 on
    // both sides and the fifth field, the control key state, decides: 260 is 256 (enhanced key) +
    // 4 (right Ctrl), and 262 adds 2 for the left Alt. In the third step that field still says
    // Shift (16) after the left one goes up, which leaves the right one held.
    const Step steps[] = {
        {"\x1b[16;42;0;1;16;1_", kLeftShiftBit},
        {"\x1b[16;54;0;1;16;1_", kLeftShiftBit | kRightShiftBit},
        {"\x1b[16;42;0;0;16;1_", kRightShiftBit},
        {"\x1b[16;54;0;0;0;1_", 0},
        {"\x1b[17;29;0;1;260;1_", kRightCtrlBit | kCtrlBit},
        {"\x1b[18;56;0;1;262;1_", kRightCtrlBit | kCtrlBit | kLeftAltBit | kAltBit},
        {"\x1b[17;29;0;0;2;1_", kLeftAltBit | kAltBit},
        {"\x1b[18;56;0;0;0;1_", 0},
    };
    InputDecoder d;
    for (const Step& s : steps) {
        EXPECT_TRUE(Decode(d, s.bytes).empty());
        EXPECT_EQ(d.HeldModifiers(), s.held) << testing::PrintToString(std::string(s.bytes));
    }
    // Nothing here switches the mode on: the decoder has to notice it from the records themselves.
    EXPECT_TRUE(d.Win32Input());
}

// Keys and buttons released while another window has the focus are not reported to this terminal,
// so whatever was held at the focus loss would otherwise stay held for good.
TEST(InputDecoder, LosingFocusReleasesEveryModifierAndButton) {
    InputDecoder d;
    // Presses the left Shift, the right Ctrl and the left mouse button. The returned keys are of
    // no interest; the call is made for the state it leaves, and it also drains the mouse event so
    // that the focus event is next in the queue.
    Decode(d, "\x1b[57441u\x1b[57448u\x1b[<0;3;4M");
    // These two checks make sure that something is held; without them the zeros expected after the
    // focus loss would prove nothing.
    ASSERT_NE(d.HeldModifiers(), 0);
    ASSERT_EQ(d.MouseButtons(), kMouseLeft);
    // ESC [ O is the focus loss, not to be confused with ESC O, which begins the function keys.
    // The sequence is complete, so its event must be ready without a Tick.
    d.Feed("\x1b[O", 3);
    InputEvent e;
    ASSERT_TRUE(d.Next(e));
    EXPECT_EQ(e.kind, InputEvent::FocusOut);
    EXPECT_EQ(d.HeldModifiers(), 0);
    EXPECT_EQ(d.MouseButtons(), 0);
    d.Feed("\x1b[I", 3);
    ASSERT_TRUE(d.Next(e));
    EXPECT_EQ(e.kind, InputEvent::FocusIn);
}

// Five replies to terminal queries arrive in one read. Three become events, in the order received;
// the mode report (ending in $y) and the secondary attributes (starting with >) must vanish
// without a trace.
TEST(InputDecoder, RepliesAreNeverKeys) {
    InputDecoder d;
    const std::string replies = "\x1b[?1u\x1b[?62;22c\x1b[?2026;2$y\x1b[>1;4000;29c\x1b[24;80R";
    d.Feed(replies.data(), replies.size());
    // Gives any unrecognised remainder the time to come out as a key, where the comparison of
    // kinds would catch it.
    d.Tick(50);
    // Every kind is collected here, unlike in Decode, so that an extra event of any sort fails the
    // test.
    std::vector<InputEvent::Kind> kinds;
    InputEvent e;
    while (d.Next(e)) {
        kinds.push_back(e.kind);
        if (e.kind == InputEvent::KittyFlags) {
            EXPECT_EQ(e.value, 1);
        }
        if (e.kind == InputEvent::CursorReport) {
            // Cursor reports keep the terminal's counting from 1, while mouse events count cells
            // from 0.
            EXPECT_EQ(e.row, 24);
            EXPECT_EQ(e.col, 80);
        }
    }
    // This comparison also guarantees that the checks inside the loop ran, since they are skipped
    // when their event does not appear.
    EXPECT_EQ(kinds, (std::vector<InputEvent::Kind>{InputEvent::KittyFlags, InputEvent::DeviceAttributes,
                                                    InputEvent::CursorReport}));
}

// CSI 1;2R has two meanings: F3 with modifier field 2 (Shift), or the cursor at row 1, column 2.
// The bytes cannot settle it, so the caller must announce that it has asked. A report from row 24,
// as in the test above, needs no announcement.
TEST(InputDecoder, CursorReportAtRowOneOnlyWhenAskedFor) {
    InputDecoder d;
    // Unasked, CSI 1;2R is Shift-F3.
    EXPECT_EQ(Hex(Decode(d, "\x1b[1;2R")), Hex({0x5600}));
    // Has to be set before the reply is fed, since the same bytes without it have just decoded as
    // a key.
    d.ExpectCursorReport(true);
    d.Feed("\x1b[1;2R", 6);
    InputEvent e;
    ASSERT_TRUE(d.Next(e));
    EXPECT_EQ(e.kind, InputEvent::CursorReport);
    EXPECT_EQ(e.row, 1);
    EXPECT_EQ(e.col, 2);
}

TEST(InputDecoder, SgrMouseButtonsMotionAndWheel) {
    // One report and the event it must give: the cell counted from 0, all buttons held after it,
    // and the modifiers named in the report. Each step starts from the buttons the previous one
    // left.
    struct Step {
        const char* bytes;
        int col, row;
        uint8_t buttons;
        uint16_t mods;
    };
    // The fields are button code, column and row, both counted from 1, so 11;6 becomes cell 10, 5.
    // In the code, 32 marks motion, 4 Shift and 16 Ctrl, and the low two bits are the button, 3
    // meaning none: 35 is motion with nothing held. A final M is a press or motion, m a release.
    // The report does not tell left from right, so its modifiers appear as the left keys.
    const Step steps[] = {
        {"\x1b[<0;11;6M", 10, 5, kMouseLeft, 0},
        {"\x1b[<32;12;6M", 11, 5, kMouseLeft, 0},  // drag
        {"\x1b[<2;12;6M", 11, 5, kMouseLeft | kMouseRight, 0},
        {"\x1b[<0;12;6m", 11, 5, kMouseRight, 0},
        {"\x1b[<2;12;7m", 11, 6, 0, 0},
        {"\x1b[<35;80;25M", 79, 24, 0, 0},  // motion, nothing held
        {"\x1b[<1;1;1M", 0, 0, kMouseMiddle, 0},
        {"\x1b[<35;2;1M", 1, 0, 0, 0},  // motion with none: a lost release is mended
        {"\x1b[<16;3;3M", 2, 2, kMouseLeft, kCtrlBit | kLeftCtrlBit},
        {"\x1b[<4;3;3m", 2, 2, 0, kLeftShiftBit},
    };
    InputDecoder d;
    for (const Step& s : steps) {
        d.Feed(s.bytes, std::strlen(s.bytes));
        InputEvent e;
        // The + 1 skips the ESC, so that the message prints as plain text.
        ASSERT_TRUE(d.Next(e)) << s.bytes + 1;
        EXPECT_EQ(e.kind, InputEvent::Mouse);
        EXPECT_EQ(e.col, s.col) << s.bytes + 1;
        EXPECT_EQ(e.row, s.row) << s.bytes + 1;
        EXPECT_EQ(e.buttons, s.buttons) << s.bytes + 1;
        EXPECT_EQ(e.mods, s.mods) << s.bytes + 1;
        // Each report gives exactly one event; a second one would shift all later steps.
        EXPECT_FALSE(d.Next(e));
    }
    // Wheel codes start at 64. One step becomes three presses of Up or Down, delivered as ordinary
    // key events, which is why Decode can collect them.
    EXPECT_EQ(Hex(Decode(d, "\x1b[<64;5;5M")), Hex({0x48E0, 0x48E0, 0x48E0}));
    EXPECT_EQ(Hex(Decode(d, "\x1b[<65;5;5M")), Hex({0x50E0, 0x50E0, 0x50E0}));
    EXPECT_EQ(Hex(Decode(d, "\x1b[<66;5;5M")), Hex({}));  // sideways: nothing
}

// A terminal under load hands a click over in two reads, split anywhere,
// with a pause between them shorter than a lone Esc's wait: the press and the
// release both come out, and nothing else.
TEST(InputDecoder, AClickSplitAnywhereAcrossTwoReadsIsAPressAndARelease) {
    const std::string click = "\x1b[<0;20;3M\x1b[<0;20;3m";
    for (size_t cut = 1; cut < click.size(); ++cut) {
        InputDecoder d;
        d.Feed(click.data(), cut);
        d.Tick(InputDecoder::kEscTimeoutMs - 1);
        d.Feed(click.data() + cut, click.size() - cut);
        d.Tick(InputDecoder::kEscTimeoutMs);
        std::vector<InputEvent> events;
        for (InputEvent e; d.Next(e);) events.push_back(e);
        ASSERT_EQ(events.size(), 2u) << "cut at " << cut;
        for (const InputEvent& e : events) {
            EXPECT_EQ(e.kind, InputEvent::Mouse) << "cut at " << cut;
            EXPECT_EQ(e.col, 19) << "cut at " << cut;
            EXPECT_EQ(e.row, 2) << "cut at " << cut;
        }
        EXPECT_EQ(events[0].buttons, kMouseLeft) << "cut at " << cut;
        EXPECT_EQ(events[1].buttons, 0) << "cut at " << cut;
    }
}

TEST(InputDecoder, X10MouseReport) {
    InputDecoder d;
    // The three bytes after M carry button, column and row, each with 32 added: the space is
    // button 0, the exclamation mark (33) is column 1 and the quote (34) row 2, giving cell 0, 1.
    d.Feed("\x1b[M !\"", 6);  // left press at column 1, row 2
    InputEvent e;
    ASSERT_TRUE(d.Next(e));
    EXPECT_EQ(e.kind, InputEvent::Mouse);
    EXPECT_EQ(e.col, 0);
    EXPECT_EQ(e.row, 1);
    EXPECT_EQ(e.buttons, kMouseLeft);
    // The number sign is 35, so button 3: a release that does not name its button. The held set
    // must therefore become empty.
    d.Feed("\x1b[M#!\"", 6);  // release
    ASSERT_TRUE(d.Next(e));
    EXPECT_EQ(e.buttons, 0);
}

// A control byte cannot be part of a CSI sequence, so it both ends the unfinished one and keeps
// its own meaning. The digits already taken must not reappear as typed keys.
TEST(InputDecoder, ControlByteInsideASequenceEndsIt) {
    InputDecoder d;
    // A stray CR inside a sequence: the sequence is lost, the CR is the Enter key.
    EXPECT_EQ(Hex(Decode(d, "\x1b[1;\r")), Hex({0x1C0D}));
    // Here the intruder is another ESC, which must start a fresh sequence: the result is the Up
    // key alone.
    EXPECT_EQ(Hex(Decode(d, "\x1b[1\x1b[A")), Hex({0x48E0}));
}

// A sequence beyond the decoder's limit must be swallowed up to its final byte. If it were cut off
// at the limit, the rest of the 200 digits and the tilde would come out as typed keys before the
// a.
TEST(InputDecoder, OverlongSequenceIsDropped) {
    InputDecoder d;
    std::string s = "\x1b[" + std::string(200, '1') + "~a";
    EXPECT_EQ(Hex(Decode(d, s)), Hex({0x1E61}));
}

TEST(InputDecoder, RandomBytesNeverCrashAndTheDecoderRecovers) {
    // The seed is fixed and the numbers are used directly, without a library distribution, so
    // every run feeds the same bytes and a failure can be repeated.
    std::mt19937 rng(866);
    // Bytes drawn mostly from what sequences are made of, so that deep states are reached.
    const std::string alphabet = "\x1b[O;:<?~uRMm0123456789ABCDPQSZ\x7f\r\x01\xd0\xb0\xc3\xe2\x80\x9f";
    for (int round = 0; round < 2000; ++round) {
        InputDecoder d;
        // From 0 to 63 bytes; a round of 0 checks the recovery steps on an untouched decoder.
        int n = static_cast<int>(rng() % 64);
        for (int i = 0; i < n; ++i) {
            // About a third of the bytes may have any value, including NUL; the rest come from the
            // alphabet.
            uint8_t b = (rng() % 3 == 0) ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(alphabet[rng() % alphabet.size()]);
            d.Feed(&b, 1);
            // After about one byte in eight, 0 to 39 ms pass, so that pauses fall at varied places
            // inside sequences.
            if (rng() % 8 == 0) d.Tick(static_cast<int>(rng() % 40));
        }
        InputEvent e;
        while (d.Next(e)) {
            if (e.kind == InputEvent::Key) {
                // Input without a key form must give no event, as the table's U+00E1 row expects,
                // rather than a key word of 0.
                EXPECT_NE(e.key, 0);
            }
            if (e.kind == InputEvent::Mouse) {
                // The lower bound is -1, not 0: a garbled report can name column or row 0, which
                // becomes -1 when the count from 1 is taken off.
                EXPECT_GE(e.col, -1);
                EXPECT_GE(e.row, -1);
            }
        }
        // Whatever was left unfinished is dropped in time; then keys decode again.
        d.Tick(InputDecoder::kStaleSequenceMs);
        d.Tick(InputDecoder::kStaleSequenceMs);
        // Discards the results of the random bytes, which would otherwise precede the Down key in
        // the last check.
        while (d.Next(e)) {
        }
        // Nothing may be pending before the next bytes are fed, or they would be read as the
        // continuation of an old sequence.
        EXPECT_EQ(d.PendingTimeoutMs(), -1);
        EXPECT_EQ(Hex(Decode(d, "\x1b[B")), Hex({0x50E0}));
    }
}

}  // namespace
}  // namespace morlanta
