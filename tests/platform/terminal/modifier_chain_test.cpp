// The sources of the live modifier state, best first, with the sources that
// must be asked played by a fake that counts how often it was asked.
#include "platform/terminal/modifier_chain.h"

#include <gtest/gtest.h>

#include "platform/console.h"

namespace morlanta {
namespace {

struct FakeSources : LiveModifierSources {
    bool linuxAnswers = false;
    uint8_t linuxState = 0;
    bool x11Answers = false;
    uint16_t x11Flags = 0;
    int linuxAsks = 0, x11Asks = 0;

    bool LinuxShiftState(uint8_t& state) override {
        ++linuxAsks;
        state = linuxState;
        return linuxAnswers;
    }
    bool X11Flags(uint16_t& flags) override {
        ++x11Asks;
        flags = x11Flags;
        return x11Answers;
    }
};

constexpr uint16_t kLeftCtrl = kLeftCtrlBit | kCtrlBit;
constexpr uint16_t kRightAlt = kRightAltBit | kAltBit;

TEST(ModifierChain, TheBestSourceThatCanTellWins) {
    struct Case {
        const char* what;
        bool protocol, win32, linuxConsole, linuxAnswers, x11Answers;
        uint16_t expected;
        int linuxAsks, x11Asks;
    };
    // The keyboard protocol and win32 records say left Ctrl (through `held`),
    // the Linux console says right Shift (bits 0 and 5), X says right Alt, the
    // last mouse event said Shift.
    const Case cases[] = {
        {"keyboard protocol first", true, true, true, true, true, kLeftCtrl, 0, 0},
        {"the Linux console before win32", false, true, true, true, true, kRightShiftBit, 1, 0},
        {"win32 records when the Linux console is silent", false, true, true, false, true, kLeftCtrl, 1, 0},
        {"win32 records", false, true, false, false, true, kLeftCtrl, 0, 0},
        {"the X display", false, false, false, false, true, kRightAlt, 0, 1},
        {"the mouse event when X cannot answer", false, false, false, false, false, kLeftShiftBit, 0, 1},
    };
    for (const Case& c : cases) {
        ModifierChain chain;
        FakeSources live;
        live.linuxAnswers = c.linuxAnswers;
        live.linuxState = 0x21;
        live.x11Answers = c.x11Answers;
        live.x11Flags = kRightAlt;
        chain.SetLinuxConsole(c.linuxConsole);
        chain.SetEventModifiers(kLeftShiftBit);
        DecodedModifiers decoded;
        decoded.keyboardProtocol = c.protocol;
        decoded.win32Input = c.win32;
        decoded.held = kLeftCtrl;
        EXPECT_EQ(chain.Read(decoded, live), c.expected) << c.what;
        EXPECT_EQ(live.linuxAsks, c.linuxAsks) << c.what;
        EXPECT_EQ(live.x11Asks, c.x11Asks) << c.what;
    }
}

TEST(ModifierChain, ALinuxConsoleThatStopsAnsweringIsNotAskedAgain) {
    ModifierChain chain;
    FakeSources live;
    live.linuxAnswers = true;
    live.linuxState = 0x44;  // Ctrl with left Ctrl
    chain.SetLinuxConsole(true);
    EXPECT_EQ(chain.Read(DecodedModifiers{}, live), kLeftCtrl);
    live.linuxAnswers = false;
    EXPECT_EQ(chain.Read(DecodedModifiers{}, live), 0);
    live.linuxAnswers = true;
    EXPECT_EQ(chain.Read(DecodedModifiers{}, live), 0);
    EXPECT_EQ(live.linuxAsks, 2);
}

TEST(ModifierChain, WithoutTheFocusNothingCountsAsHeldByTheDisplayOrAnEvent) {
    ModifierChain chain;
    FakeSources live;
    live.x11Answers = true;
    live.x11Flags = kRightAlt;
    chain.SetEventModifiers(kLeftShiftBit);
    chain.FocusOut();
    EXPECT_FALSE(chain.Focused());
    EXPECT_EQ(chain.Read(DecodedModifiers{}, live), 0);
    EXPECT_EQ(live.x11Asks, 0);  // keys held for another window are not asked for
    chain.FocusIn();
    EXPECT_EQ(chain.Read(DecodedModifiers{}, live), kRightAlt);
    // The event's modifiers went with the focus and do not come back with it.
    live.x11Answers = false;
    EXPECT_EQ(chain.Read(DecodedModifiers{}, live), 0);
}

TEST(ModifierChain, AnEventsModifiersHoldUntilTheEventIsOver) {
    ModifierChain chain;
    FakeSources live;
    chain.SetEventModifiers(kLeftCtrl);
    EXPECT_EQ(chain.Read(DecodedModifiers{}, live), kLeftCtrl);
    EXPECT_EQ(chain.Read(DecodedModifiers{}, live), kLeftCtrl);
    chain.EndOfEvent();
    EXPECT_EQ(chain.Read(DecodedModifiers{}, live), 0);
}

}  // namespace
}  // namespace morlanta
