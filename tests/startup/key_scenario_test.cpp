// Keys of the text view, pressed as a user would, and what each visibly does:
// the main loop's lookup, the table entry and the command are tried together.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/session.h"

namespace morlanta::test {
namespace {

// Byte offset of the start of line n (1-based) of NumberedLines: "line k\n".
FilePos LineStart(int n) {
    FilePos pos = 0;
    for (int k = 1; k < n; ++k) pos += static_cast<FilePos>(std::string("line ").size() + std::to_string(k).size() + 1);
    return pos;
}

// One key and the effect it must show. The name becomes part of the test's name, and expect runs
// as a script step during the run, when both the viewer's state and the painted screen can be
// read.
struct KeyCase {
    const char* name;
    KeyWord key;
    std::function<void(const Viewer&, VirtualConsole&)> expect;
};

// GoogleTest finds this overload through the namespace of its argument and prints the name of a
// failed case; without it the message would show the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kCases[] = {
    {"PgDnShowsTheNextPage", keys::PgDn,
     [](const Viewer& v, VirtualConsole& c) {
         EXPECT_EQ(v.view.topPos, LineStart(24));
         EXPECT_EQ(c.Row(1).substr(0, 7), "line 24");
     }},
    {"SpaceIsPgDn", keys::Space, [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.view.topPos, LineStart(24)); }},
    {"DownOneLine", keys::Down, [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.view.topPos, LineStart(2)); }},
    {"CtrlPgDnTenPages", keys::CtrlPgDn,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.view.topPos, LineStart(1 + 10 * 23)); }},
    {"EndShowsTheLastLineAtTheBottom", keys::End,
     [](const Viewer&, VirtualConsole& c) { EXPECT_EQ(c.Row(23).substr(0, 8), "line 400"); }},
    {"F2SwitchesWrap", keys::F2, [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.settings.wrap, kOff); }},
    {"F4OpensTheHexView", keys::F4,
     [](const Viewer& v, VirtualConsole& c) {
         EXPECT_TRUE(v.view.hexMode);
         EXPECT_EQ(c.Row(1).substr(0, 8), "00000000");
     }},
    {"AltF2SwitchesTheTextFilter", keys::AltF2,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.settings.textFilter, kOff); }},
    {"CtrlF2SwitchesTheHtmlFilter", keys::CtrlF2,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.settings.htmlFilter, kOn); }},
    {"CtrlF3SwitchesTheTopLineNumber", ScanKey(Scan::CtrlF3),
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.settings.optTopLineNumber, kOn); }},
    {"ShiftF1SwitchesNumbers", keys::ShiftF1,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.settings.hlNumbers, kOff); }},
    {"TabOpensThePositionMenu", keys::Tab,
     [](const Viewer&, VirtualConsole& c) { EXPECT_EQ(c.Text(21, 76, 4), "│95│"); }},
    {"SlashAsksForASearchStringAsF7Does", KeyWord{0x352F},
     [](const Viewer&, VirtualConsole& c) { EXPECT_NE(c.Screen().find("Search for"), std::string::npos); }},
    {"F5AsksForAnOffset", keys::F5,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.view.topPos, 0u); }},
};

class TextKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TextKeys, DoWhatTheyName) {
    const KeyCase& c = GetParam();
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(400));
    Viewer& v = s.viewer();
    s.Keys({c.key});
    s.console().Wait(2);
    // The expectations run inside a script step, so a run that ended before that step would pass
    // without testing anything; the flag turns that into a failure.
    bool checked = false;
    s.Check([&](VirtualConsole& console) {
        checked = true;
        c.expect(v, console);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(r.exited);
}

INSTANTIATE_TEST_SUITE_P(Keys, TextKeys, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TextKeys, EachWayOutEndsTheRunWithCodeZero) {
    // Each key gets a session of its own, since it ends the run. 0x1071 is the scan code 0x10 with
    // the character 0x71, 'q', in the low byte.
    for (KeyWord key : {keys::F10, keys::Esc, keys::LowerX, KeyWord{0x1071}}) {  // q too, as in pagers
        Session s({"/d", "a.txt"});
        s.dir().Write("a.txt", NumberedLines(40));
        s.Keys({key});
        RunResult r = s.Run();
        EXPECT_TRUE(r.exited) << std::hex << key;
        EXPECT_EQ(r.exitCode, 0) << std::hex << key;
    }
}

TEST(TextKeys, TheLetterOfAKeyDoesNotMatterOnlyItsScanCode) {
    // Shift-Tab carries the scan code of Tab: the same menu opens.
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(40));
    // Starts as false, so a check that is never reached fails the test as well.
    bool menu = false;
    s.Keys({keys::ShiftTab});
    s.console().Wait(2).Check([&](VirtualConsole& c) { menu = c.Text(21, 76, 4) == "│95│"; });
    s.Run();
    EXPECT_TRUE(menu);
}

// What the view shows after a run of keys: the top of the page and the screen.
struct Shown {
    FilePos top = 0;
    std::string screen;
    bool hexMode = false;
};

// Plays the keys in a session of its own, so two calls share no state and can be compared. The
// last script step records the view, so shown is filled only while Run plays the script.
Shown AfterKeys(const std::vector<KeyWord>& ks) {
    Session s({"/d", "a.txt"});
    std::string text = NumberedLines(400);
    text.replace(LineStart(300), 6, "needle");
    text.replace(LineStart(350), 6, "needle");
    s.dir().Write("a.txt", text);
    for (KeyWord k : ks) s.console().Key(k);
    s.console().Wait(2);
    Shown shown;
    s.Check([&](VirtualConsole& c) {
        shown.top = s.viewer().view.topPos;
        shown.screen = c.Screen();
        shown.hexMode = s.viewer().view.hexMode;
    });
    RunResult r = s.Run();
    EXPECT_FALSE(r.exited);
    return shown;
}

// The search for "needle" typed into the dialog.
const std::vector<KeyWord> kFindNeedle = {keys::F7, 'n', 'e', 'e', 'd', 'l', 'e', keys::Enter};

// Takes the first keys by value, so kFindNeedle stays as it is for the next case. The table below
// is built from kFindNeedle at program start, which is why that has to be defined above it.
std::vector<KeyWord> Then(std::vector<KeyWord> first, std::initializer_list<KeyWord> more) {
    first.insert(first.end(), more);
    return first;
}

struct LetterCase {
    const char* name;
    std::vector<KeyWord> letters;  // the keys of pagers
    std::vector<KeyWord> same;     // the keys that do the same, or nothing pressed
};

void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

// The high byte is the scan code, the low byte the character. Ctrl-G and Alt-G share the scan code
// 0x22 with g and differ in the character, 0x07 and 0x00, so the cases that expect nothing from
// them show that the scan code alone must not decide.
const KeyWord kCtrlB = 0x3002, kShiftJ = 0x244A, kCtrlG = 0x2207, kAltG = 0x2200, kAltN = 0x3100;

const LetterCase kLetterCases[] = {
    {"JIsDown", {keys::PgDn, keys::LowerJ}, {keys::PgDn, keys::Down}},
    {"ShiftJIsJ", {keys::PgDn, kShiftJ}, {keys::PgDn, keys::Down}},
    {"KIsUp", {keys::PgDn, keys::LowerK}, {keys::PgDn, keys::Up}},
    {"BIsPgUp", {keys::PgDn, keys::PgDn, keys::LowerB}, {keys::PgDn, keys::PgDn, keys::PgUp}},
    {"CtrlBIsPgUp", {keys::PgDn, keys::PgDn, kCtrlB}, {keys::PgDn, keys::PgDn, keys::PgUp}},
    {"LowerGIsHome", {keys::PgDn, keys::LowerG}, {keys::PgDn, keys::Home}},
    {"UpperGIsEnd", {keys::UpperG}, {keys::End}},
    {"CtrlGDoesNothing", {keys::PgDn, kCtrlG}, {keys::PgDn}},
    {"AltGDoesNothing", {keys::PgDn, kAltG}, {keys::PgDn}},
    {"NIsF3", Then(kFindNeedle, {keys::LowerN}), Then(kFindNeedle, {keys::F3})},
    {"AltNDoesNothing", Then(kFindNeedle, {kAltN}), kFindNeedle},
    {"HexJIsDown", {keys::F4, keys::LowerJ}, {keys::F4, keys::Down}},
    {"HexKIsUp", {keys::F4, keys::PgDn, keys::LowerK}, {keys::F4, keys::PgDn, keys::Up}},
    {"HexBIsPgUp", {keys::F4, keys::PgDn, keys::PgDn, keys::LowerB}, {keys::F4, keys::PgDn, keys::PgDn, keys::PgUp}},
    {"HexLowerGIsHome", {keys::F4, keys::PgDn, keys::LowerG}, {keys::F4, keys::PgDn, keys::Home}},
    {"HexUpperGIsEnd", {keys::F4, keys::UpperG}, {keys::F4, keys::End}},
};

class PagerLetters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(PagerLetters, DoWhatTheirKeysDo) {
    const LetterCase& c = GetParam();
    const Shown letters = AfterKeys(c.letters);
    const Shown same = AfterKeys(c.same);
    EXPECT_EQ(letters.top, same.top);
    EXPECT_EQ(letters.hexMode, same.hexMode);
    EXPECT_EQ(letters.screen, same.screen);
}

INSTANTIATE_TEST_SUITE_P(Keys, PagerLetters, ::testing::ValuesIn(kLetterCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The moves the letters stand for really move: the pairs above do not
// compare two views that stayed where they were.
TEST(PagerLetters, MoveWhereTheySay) {
    EXPECT_EQ(AfterKeys({keys::LowerJ}).top, LineStart(2));
    EXPECT_EQ(AfterKeys({keys::PgDn, keys::LowerK}).top, LineStart(23));
    EXPECT_EQ(AfterKeys({keys::PgDn, keys::PgDn, keys::LowerB}).top, LineStart(24));
    EXPECT_EQ(AfterKeys({keys::PgDn, keys::LowerG}).top, 0u);
    EXPECT_EQ(AfterKeys({keys::UpperG}).top, LineStart(400 - 22));
    const FilePos second = AfterKeys(Then(kFindNeedle, {keys::LowerN})).top;
    const FilePos first = AfterKeys(kFindNeedle).top;
    EXPECT_GT(second, first);
    EXPECT_EQ(AfterKeys({keys::F4, keys::LowerJ}).top, 16u);
    EXPECT_EQ(AfterKeys({keys::F4, keys::PgDn, keys::LowerG}).top, 0u);
    const FilePos size = NumberedLines(400).size();
    // The last 23 rows of 16 bytes: 3492 - 368 = 3124. That is no multiple of 16, so after a jump
    // to the end the rows of the hex view do not start at round offsets.
    EXPECT_EQ(AfterKeys({keys::F4, keys::UpperG}).top, size - 23 * 16);
}

}  // namespace
}  // namespace morlanta::test
