// Every function-key label of every bottom bar, clicked, does what its key
// does: the bar shown is read off the screen, each "Fn" label found there is
// clicked in one run and its key pressed in another, and the two runs must
// show the same screen and end the same way. A bar area that is shifted, cut
// short or bound to the wrong command shows up here without the test knowing
// the tables. At 60 columns a bar keeps the items that fit whole: each one
// drawn does what its key does, and the cells of an item left out open nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/session.h"

namespace morlanta::test {
namespace {

struct Bar {
    const char* name;
    uint16_t held;      // the modifier that shows the bar, 0 for the normal bar
    uint8_t firstScan;  // the scan code of its F1 key
    bool hex;           // shown in the hex view
};

const Bar kBars[] = {
    {"Normal", 0, 0x3B, false},
    {"Shift", kLeftShiftBit, 0x54, false},
    {"Alt", kLeftAltBit, 0x68, false},
    {"Ctrl", kLeftCtrlBit, 0x5E, false},
    {"Hex", 0, 0x3B, true},
};

void PrintTo(const Bar& bar, std::ostream* os) { *os << bar.name; }

struct Label {
    int number;  // n of "Fn"
    int col;     // a cell inside the label
};

// The windows the bars are clicked in: the screen of 80 x 25, and one of
// 60 x 20 whose bars keep fewer items.
struct Window {
    int cols, rows;
};
constexpr Window kWindows[] = {{80, 25}, {60, 20}};

struct Outcome {
    std::string screen;
    bool exited = false;
    int exitCode = -1;
};

// The scan code of Fn with the bar's modifier; F10 without a modifier is 44h.
uint8_t ScanOf(const Bar& bar, int n) {
    return static_cast<uint8_t>(bar.firstScan + n - 1);
}

// The run up to the bar: a file of many lines, a page down so that moves
// both ways show, the hex view for its bar, the modifier held.
void Prepare(Session& s, const Bar& bar) {
    s.dir().Write("a.txt", NumberedLines(400));
    s.Keys({keys::PgDn});
    if (bar.hex) s.Keys({keys::F4});
    if (bar.held != 0) s.console().Press(bar.held);
    s.console().Wait(3);
}

std::vector<Label> LabelsOf(const Bar& bar, Window w) {
    std::vector<Label> labels;
    Session s({"/d", "a.txt"}, w.cols, w.rows);
    Prepare(s, bar);
    s.Check([&](VirtualConsole& c) {
        const std::string row = c.Row(w.rows - 1);
        static const std::regex kLabel("F([0-9]+) ");
        for (auto it = std::sregex_iterator(row.begin(), row.end(), kLabel); it != std::sregex_iterator(); ++it) {
            labels.push_back({std::stoi((*it)[1]), static_cast<int>(it->position()) + 1});
        }
    });
    s.Run();
    return labels;
}

// The click or the key, then whatever the command shows (a dialog waits for
// input, so the screen is read inside it).
Outcome RunWith(const Bar& bar, Window w, const Label& label, bool click) {
    Session s({"/d", "a.txt"}, w.cols, w.rows);
    Prepare(s, bar);
    // The pointer stands on the label in both runs: what follows the pointer
    // (the Shift line) must not tell the runs apart.
    s.console().MoveMouse(label.col, w.rows - 1).Wait(1);
    if (click) {
        s.console().Click(label.col, w.rows - 1);
    } else if (label.number == 0) {
        // Nothing: the click must change nothing either.
    } else {
        s.Keys({static_cast<KeyWord>(ScanOf(bar, label.number) << 8)});
    }
    Outcome out;
    s.console().Wait(4).Check([&](VirtualConsole& c) { out.screen = c.Screen(); });
    RunResult r = s.Run();
    out.exited = r.exited;
    out.exitCode = r.exitCode;
    return out;
}

class BarClicks : public ::testing::TestWithParam<Bar> {};

void ExpectClickDoesWhatKeyDoes(const Bar& bar, Window w, const Label& label) {
    const Outcome byKey = RunWith(bar, w, label, false);
    const Outcome byClick = RunWith(bar, w, label, true);
    EXPECT_EQ(byClick.exited, byKey.exited);
    EXPECT_EQ(byClick.exitCode, byKey.exitCode);
    if (!byKey.exited) {
        EXPECT_EQ(byClick.screen, byKey.screen);
    }
}

TEST_P(BarClicks, EachLabelDoesWhatItsKeyDoes) {
    const Bar& bar = GetParam();
    for (const Window w : kWindows) {
        const std::vector<Label> labels = LabelsOf(bar, w);
        ASSERT_GE(labels.size(), w.cols >= 80 ? 5u : 3u) << "the bar shows its function keys";
        for (const Label& label : labels) {
            SCOPED_TRACE(std::to_string(w.cols) + " columns: F" + std::to_string(label.number) + " at column " +
                         std::to_string(label.col));
            ExpectClickDoesWhatKeyDoes(bar, w, label);
        }
    }
}

// At 65 columns "F8 CharSet" (columns 60 to 69) does not fit the normal bar:
// its cells stay blank and a click there does nothing.
TEST(BarClicksNarrow, TheCellsOfAnItemLeftOutOpenNothing) {
    const Window w{65, 20};
    const Bar& normal = kBars[0];
    const std::vector<Label> labels = LabelsOf(normal, w);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().number, 7);
    SCOPED_TRACE("a click at column 62");
    ExpectClickDoesWhatKeyDoes(normal, w, Label{0, 62});
}

INSTANTIATE_TEST_SUITE_P(Bars, BarClicks, ::testing::ValuesIn(kBars),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace morlanta::test
