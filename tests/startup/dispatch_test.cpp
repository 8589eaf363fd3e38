// The dispatch tables: every key bound once per table and named as the key
// that reaches it, every bar covering its row with areas in increasing order.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bookmarks/bookmark_bars.h"
#include "navigation/hex_keys.h"
#include "platform/terminal/input_decoder.h"
#include "startup/dispatch.h"
#include "support/session.h"
#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

// A key bound twice in one table would leave its second command unreachable:
// a scan code is bound once for every character, or once for each character
// a row names.
void ExpectKeysBoundOnce(const KeyTableEntry* t) {
    std::map<uint8_t, std::vector<uint8_t>> characters;  // of the rows of each scan code
    for (size_t i = 0; t[i].scan != Scan::None; ++i) {
        characters[ScanByte(t[i].scan)].push_back(t[i].character);
        EXPECT_NE(t[i].command, nullptr) << i;
    }
    for (const auto& [scan, chars] : characters) {
        const std::set<uint8_t> distinct(chars.begin(), chars.end());
        EXPECT_EQ(distinct.size(), chars.size()) << "key bound twice: " << std::hex << int(scan);
        if (chars.size() > 1) {
            EXPECT_EQ(distinct.count(0), 0u) << "scan code bound for every character and again: " << std::hex
                                             << int(scan);
        }
    }
}

TEST(KeyTables, EveryScanCodeOnce) {
    ExpectKeysBoundOnce(kTextKeyTable);
    ExpectKeysBoundOnce(kHexKeyTable);
}

// The manual gives one paragraph to the keys that share a description: keys
// that run one command, in either view, have to say it in the same words.
TEST(KeyTables, KeysThatRunOneCommandSayItInTheSameWords) {
    std::map<Command, std::string> said;
    for (const KeyTableEntry* table : {kTextKeyTable, kHexKeyTable}) {
        for (const KeyTableEntry* e = table; e->scan != Scan::None; ++e) {
            ASSERT_NE(e->name, nullptr) << std::hex << int(ScanByte(e->scan));
            ASSERT_NE(e->description, nullptr) << e->name;
            EXPECT_GT(std::strlen(e->description), 0u) << e->name;
            const auto [at, first] = said.emplace(e->command, e->description);
            if (!first) {
                EXPECT_EQ(at->second, e->description) << e->name;
            }
        }
    }
}

// What xterm sends for the key a row names (PC-style function keys, the
// application keypad, Alt sending ESC first): the modifier parameter 2 for
// Shift, 3 for Alt and 5 for Ctrl. Empty for a name it has no key for.
std::string XtermBytesFor(const std::string& name) {
    const struct {
        const char* prefix;
        int parameter;
    } modifiers[] = {{"Shift-", 2}, {"Alt-", 3}, {"Ctrl-", 5}};
    std::string key = name;
    int parameter = 1;
    for (const auto& m : modifiers) {
        const std::string prefix = m.prefix;
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0) {
            key = key.substr(prefix.size());
            parameter = m.parameter;
            break;
        }
    }
    const std::string with = parameter == 1 ? "" : ";" + std::to_string(parameter);
    const std::map<std::string, char> ss3 = {{"F1", 'P'}, {"F2", 'Q'}, {"F3", 'R'}, {"F4", 'S'}};
    const std::map<std::string, char> cursor = {{"Up", 'A'},    {"Down", 'B'}, {"Right", 'C'},
                                                {"Left", 'D'},  {"Home", 'H'}, {"End", 'F'}};
    const std::map<std::string, int> tilde = {{"Ins", 2},  {"Del", 3},  {"PgUp", 5}, {"PgDn", 6},  {"F5", 15},
                                              {"F6", 17},  {"F7", 18},  {"F8", 19},  {"F9", 20},   {"F10", 21},
                                              {"F11", 23}, {"F12", 24}};
    const std::map<std::string, std::string> plain = {{"Tab", "\t"},        {"Backspace", "\x7F"},
                                                      {"Space", " "},        {"Esc", "\x1B"},
                                                      {"gray +", "\x1BOk"}, {"gray -", "\x1BOm"}};
    if (auto f = ss3.find(key); f != ss3.end()) {
        return parameter == 1 ? std::string("\x1BO") + f->second : "\x1B[1" + with + f->second;
    }
    if (auto c = cursor.find(key); c != cursor.end()) {
        return parameter == 1 ? std::string("\x1B[") + c->second : "\x1B[1" + with + c->second;
    }
    if (auto t = tilde.find(key); t != tilde.end()) return "\x1B[" + std::to_string(t->second) + with + "~";
    if (parameter == 3 && key.size() == 1) return "\x1B" + key;
    if (parameter != 1) return "";
    if (auto p = plain.find(key); p != plain.end()) return p->second;
    return key.size() == 1 ? key : "";
}

// A row's name is the key that reaches it: the bytes xterm sends for the key
// so named decode to a key word whose first matching row is that row.
TEST(KeyTables, EachNameIsTheKeyThatReachesTheRow) {
    int checked = 0;
    for (const KeyTableEntry* table : {kTextKeyTable, kHexKeyTable}) {
        for (const KeyTableEntry* e = table; e->scan != Scan::None; ++e) {
            const std::string bytes = XtermBytesFor(e->name);
            ASSERT_FALSE(bytes.empty()) << "no key is named " << e->name;
            InputDecoder d;
            d.Feed(bytes.data(), bytes.size());
            d.Tick(InputDecoder::kEscTimeoutMs);
            InputEvent ev;
            ASSERT_TRUE(d.Next(ev)) << e->name;
            ASSERT_EQ(ev.kind, InputEvent::Key) << e->name;
            EXPECT_EQ(ScanCode(ev.key), ScanByte(e->scan)) << e->name << std::hex << " gives " << ev.key;
            const KeyTableEntry* first = table;
            while (first->scan != Scan::None && !KeyMatches(*first, ev.key)) ++first;
            EXPECT_EQ(first, e) << e->name << std::hex << " gives " << ev.key << ", which reaches "
                              << (first->name != nullptr ? first->name : "no row");
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

struct BarCase {
    const char* name;
    const BarTableEntry* table;
    int lastColumn;
};

class BarTables : public ::testing::TestWithParam<BarCase> {};

// lastCol is the right end of an area and 0 ends the table. The ends must rise strictly, since an
// entry equal to or below the one before it would have no columns of its own.
TEST_P(BarTables, AreasRiseAndEndAtTheRowEnd) {
    const BarCase& c = GetParam();
    std::vector<int> cols;
    for (const BarTableEntry* e = c.table; e->lastCol != 0; ++e) {
        EXPECT_NE(e->command, nullptr);
        if (!cols.empty()) {
            EXPECT_GT(e->lastCol, cols.back());
        }
        cols.push_back(e->lastCol);
    }
    // back() on an empty vector is undefined, so an empty table has to stop the test here.
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.back(), c.lastColumn);
}

const BarCase kBars[] = {
    {"NormalLeft", kNormalBarLeft, 132},
    {"NormalRight", kNormalBarRight, 132},
    {"Shift", kShiftBarTable, 132},
    {"Alt", kAltBarTable, 132},
    {"Ctrl", kCtrlBarTable, 132},
    {"ToggleBookmark", kToggleBookmarkBar, 78},
    {"GoToBookmark", kGoToBookmarkBar, 78},
    {"Hex", kHexBarTable, 132},
};

INSTANTIATE_TEST_SUITE_P(Dispatch, BarTables, ::testing::ValuesIn(kBars),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

TEST(HexTable, AShiftedDigitGoesToItsBookmarkInTheHexView) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    Viewer& v = s.viewer();
    // Filled by the first check and read by the second. Both run inside Run(), so the variable has
    // to outlive the script.
    FilePos mark = 0;
    s.Keys({keys::PgDn, keys::Alt1});  // Alt-1 marks the second page
    s.Check([&](VirtualConsole&) {
        mark = v.view.topPos;
        // Home also leads to offset 0, so a mark of 0 would let the last comparison pass without
        // any jump.
        EXPECT_GT(mark, 0u);
    });
    // Home leaves the marked page first, so only the bookmark can bring it back. The high byte
    // 0x02 is the scan code of the 1 key and the low byte 0x21 is the character.
    s.Keys({keys::Home, keys::F4, KeyWord{0x0221}});  // "!" is Shift-1
    s.Check([&](VirtualConsole&) {
        EXPECT_TRUE(v.view.hexMode);
        EXPECT_EQ(v.view.topPos, mark);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

}  // namespace
}  // namespace morlanta::test
