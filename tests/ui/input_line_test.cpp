/*
 * Checks the editing of a one-line input field, first key by key and then through a whole dialog
 * loop. The fixture picks a field by its id, copies in a text and starts it; keys then go to
 * InputKey, and the tests read back text, cursor and screen cells. A fresh text gives way to the
 * first accepted character: that key is refused and pushed back behind a Ctrl-Delete, so the
 * console's key queue takes part in the edit. The dialog tests queue their keys or clicks before
 * the loop runs, and its result tells accepted from cancelled.
 */
#include "ui/input_line.h"

#include <cstring>
#include <gtest/gtest.h>

#include "startup/screen_setup.h"
#include "support/viewer_harness.h"
#include "ui/window.h"

namespace morlanta::test {
namespace {

using namespace keys;

KeyWord Char(uint8_t c) { return static_cast<KeyWord>(c); }

class InputLine : public ::testing::Test {
protected:
    InputLine() : h("text\n") {}
    Viewer& v() { return h.v(); }
    InputState& in() { return v().dialog.input; }
    // Looked up anew through the current id at each call, so the id must be set before the text is
    // touched.
    InputField& field() { return v().dialog.fields[in().field]; }
    std::string Text() { return field().text; }

    // Starts the field with a text, as a dialog does.
    void Start(InputFieldId id, const char* text, uint8_t charClass = kClassText, bool fresh = false) {
        // The id comes first because field() depends on it, and StartInput last because it works
        // on the text copied in. A text of L characters or more would be emptied there.
        in().field = id;
        std::strcpy(field().text, text);
        in().charClass = charClass;
        in().fresh = fresh;
        StartInput(v());
    }
    // One key as the dialog loop gives it, then the keys it pushed back.
    bool Type(KeyWord k) {
        // Read before the call, since InputKey ends freshness whether it takes the key or not.
        bool wasFresh = in().fresh;
        bool handled = InputKey(v(), k);
        // Only an accepted character on a fresh text is pushed back, as two keys: Ctrl-Delete,
        // then the character. Without the class check a refused letter would have the fixture read
        // keys that were not queued.
        if (wasFresh && !handled && CharClassAccepts(in().charClass, CharCode(k))) {
            InputKey(v(), h.console().ReadKey());
            InputKey(v(), h.console().ReadKey());
        }
        // This is the answer to the first call, so a character that replaces a fresh text reports
        // false although it ends up in the line.
        return handled;
    }
    void TypeText(const std::string& s) {
        for (char c : s) Type(Char(static_cast<uint8_t>(c)));
    }
    ViewerHarness h;
};

TEST_F(InputLine, EditingKeys) {
    struct Case {
        const char* start;
        std::vector<KeyWord> keys;
        const char* text;
        uint16_t cursor;
    };
    // The cursor counts characters from 0. In "abc" it starts at 3; Left twice brings it to 1, and
    // Del there removes the b, giving "ac" with the cursor still at 1.
    const Case cases[] = {
        {"abc", {Char('x')}, "abcx", 4},
        {"abc", {Home, Char('x')}, "xabc", 1},
        {"abc", {Left, Char('x')}, "abxc", 3},
        {"abc", {Left, Left, Del}, "ac", 1},
        {"abc", {Left, Backspace}, "ac", 1},
        {"abc", {Home, Right, Backspace}, "bc", 0},
        {"abc", {Home, End}, "abc", 3},
        {"abc", {Home, Del, Del, Del}, "", 0},
        {"abc", {0x0E7F}, "", 0},      // Ctrl-Backspace
        {"abc", {0x93E0}, "", 0},      // Ctrl with gray Delete
        {"abc", {Home, 0x4D00}, "abc", 0},  // the keypad's Right (Num Lock off) does not move
        {"abc", {0x48E0, 0x49E0}, "abc", 3},  // other gray keys do nothing
        {"abc", {0x00E0}, "abc\xE0", 4},  // character E0h typed as a code is a letter
    };
    for (const Case& c : cases) {
        Start(kFieldFileToOpen, c.start);
        for (KeyWord k : c.keys) Type(k);
        EXPECT_EQ(Text(), c.text) << c.start;
        EXPECT_EQ(in().cursor, c.cursor) << c.start;
        EXPECT_EQ(in().length, std::strlen(c.text));
        EXPECT_EQ(field().lengthWord->get(), in().length);
    }
}

// A key that can change nothing returns false: deletes with no character on their side, and moves
// to where the cursor already stands. Home on "ab" is therefore taken once and refused the second
// time.
TEST_F(InputLine, RefusedKeysAtTheEnds) {
    Start(kFieldFileToOpen, "");
    EXPECT_FALSE(Type(Backspace));
    EXPECT_FALSE(Type(Del));
    EXPECT_FALSE(Type(Home));
    EXPECT_FALSE(Type(End));
    EXPECT_FALSE(Type(Left));
    EXPECT_FALSE(Type(Right));
    Start(kFieldFileToOpen, "ab");
    EXPECT_FALSE(Type(Del));
    EXPECT_FALSE(Type(End));
    EXPECT_FALSE(Type(Right));
    EXPECT_TRUE(Type(Home));
    EXPECT_FALSE(Type(Home));
    EXPECT_FALSE(Type(Backspace));
    EXPECT_FALSE(Type(Left));
}

TEST_F(InputLine, FreshTextIsReplacedByTheFirstCharacter) {
    Start(kFieldFileToOpen, "ABC", kClassText, true);
    in().upperCaseInput = false;
    // Calls InputKey directly, because Type would read the two pushed-back keys itself.
    EXPECT_FALSE(InputKey(v(), Char('x')));  // refused; Ctrl-Delete and x are pushed back
    EXPECT_FALSE(in().fresh);
    EXPECT_EQ(Text(), "ABC");
    EXPECT_EQ(h.console().ReadKey(), 0x93E0);
    EXPECT_EQ(h.console().ReadKey(), Char('x'));
    Start(kFieldFileToOpen, "ABC", kClassText, true);
    Type(Char('x'));
    EXPECT_EQ(Text(), "x");
    EXPECT_EQ(in().cursor, 1);
}

TEST_F(InputLine, FreshTextUpperCasedInThePathFields) {
    Start(kFieldOpenInPath, "ABC", kClassText, true);
    in().upperCaseInput = true;
    Type(Char('x'));
    EXPECT_EQ(Text(), "X");
}

TEST_F(InputLine, AMoveEndsFreshnessAndKeepsTheText) {
    Start(kFieldFileToOpen, "ABC", kClassText, true);
    EXPECT_EQ(h.console().AttrAt(7, 5), 0x31);
    EXPECT_TRUE(Type(Left));
    EXPECT_FALSE(in().fresh);
    EXPECT_EQ(Text(), "ABC");
    EXPECT_EQ(in().cursor, 2);
    EXPECT_EQ(h.console().AttrAt(7, 5), 0x30);
    // The field starts at column 7, so the cursor after two characters stands at 7 + 2 = 9.
    EXPECT_EQ(h.console().CursorCol(), 9);
    EXPECT_EQ(h.console().CursorRow(), 5);
}

// The letter is outside the decimal class, so nothing is pushed back and "12" stays, now as
// ordinary text.
TEST_F(InputLine, ARefusedKeyEndsFreshnessToo) {
    Start(kFieldGoToDecimal, "12", kClassDecimal, true);
    EXPECT_FALSE(Type(Char('q')));
    EXPECT_FALSE(in().fresh);
    EXPECT_EQ(Text(), "12");
}

TEST_F(InputLine, CtrlBackspaceEmptiesAFreshLineAtOnce) {
    Start(kFieldFileToOpen, "ABC", kClassText, true);
    // Handled in the first call, unlike a character, so no key takes the way through the queue.
    EXPECT_TRUE(Type(0x0E7F));
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(in().fresh);
}

// Pasted characters go in as typed ones, the first replacing a fresh text;
// CP 866 E0h (р) is a letter when pasted, not the cursor block's mark; the
// line takes them up to its length.
TEST_F(InputLine, PastedCharactersAreTypedCharacters) {
    Start(kFieldGoToPercent, "77", kClassText, true);  // L = 4
    // The literal is split because a hex escape in C++ swallows every hex digit after it. The 1
    // replaces "77", the line then fills to L + 1 = 5 characters, and 5 and 6 are dropped.
    for (char c : std::string("12\xE0" "3456")) Type(PastedKey(static_cast<uint8_t>(c)));
    EXPECT_EQ(Text(), "12\xE0" "34");
}

TEST_F(InputLine, KeysTypedAheadOfTheFirstFreshCharacterFollowIt) {
    Start(kFieldFileToOpen, "ABC", kClassText, true);
    h.console().TypeAhead(Char('y'));
    h.console().TypeAhead(Char('z'));
    InputKey(v(), Char('x'));
    // The pushed-back pair goes in front of the waiting keys; put behind them, the Ctrl-Delete
    // would wipe out y and z.
    const KeyWord expected[] = {0x93E0, Char('x'), Char('y'), Char('z')};
    for (KeyWord k : expected) {
        ASSERT_TRUE(h.console().KeyWaiting());
        EXPECT_EQ(h.console().ReadKey(), k);
    }
    EXPECT_FALSE(h.console().KeyWaiting());
}

TEST_F(InputLine, LengthRuleLetAFieldGrowToLPlusOne) {
    Start(kFieldGoToPercent, "", kClassDecimal);  // L = 4
    TypeText("123456");
    EXPECT_EQ(Text(), "12345");
    // Drawn L + 2 = 6 cells wide.
    const InputField& f = field();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(h.console().AttrAt(f.col + i, f.row), 0x30) << i;
    EXPECT_NE(h.console().AttrAt(f.col + 6, f.row), 0x30);
    // Five characters leave the sixth cell blank, which gives the cursor a place after the last
    // one.
    EXPECT_EQ(h.console().Text(f.row, f.col, 6), "12345 ");
}

// Typing may reach L + 1 characters, but a start keeps at most L - 1: with L = 4, "123" survives
// while "1234" and "12345" are emptied and StartInput returns false.
TEST_F(InputLine, ATextOfLCharactersOrMoreIsEmptiedAtTheNextStart) {
    for (const char* text : {"1234", "12345"}) {
        in().field = kFieldGoToPercent;
        std::strcpy(field().text, text);
        EXPECT_FALSE(StartInput(v())) << text;
        EXPECT_EQ(Text(), "") << text;
        EXPECT_EQ(in().length, 0);
    }
    Start(kFieldGoToPercent, "123");
    EXPECT_EQ(Text(), "123");
    EXPECT_EQ(in().cursor, 3);
}

TEST_F(InputLine, TheSearchLineStaysInsideItsPlaceInTheSettings) {
    // This byte must not change, as it would if typing ran on past the search text's place.
    const uint8_t after = v().settings.openInLabel[0];
    Start(kFieldSearch, "", kClassAny);
    TypeText(std::string(60, 's'));
    EXPECT_EQ(in().length, 56);
    EXPECT_EQ(v().settings.searchText[55], 's');
    EXPECT_EQ(v().settings.searchText[56], 0);
    EXPECT_EQ(v().settings.searchLength.get(), 56);
    EXPECT_EQ(v().settings.openInLabel[0], after);
    // The field edits the settings' own bytes, so there is no copy to write back after typing.
    EXPECT_EQ(field().text, reinterpret_cast<char*>(v().settings.searchText));
}

TEST_F(InputLine, CharacterClasses) {
    struct Case {
        uint8_t charClass;
        uint8_t ch;
        bool accepted;
    };
    // The letter h is refused as a hex digit but accepted where a percent may also stand. Class 9
    // takes even the zero code, which kClassAny refuses.
    const Case cases[] = {
        {kClassText, 'a', true},     {kClassText, 0x1F, false}, {kClassText, 0xFF, false},
        {kClassText, 0xE0, true},    {kClassText, 0x09, false}, {kClassDecimal, '0', true},
        {kClassDecimal, '9', true},  {kClassDecimal, 'a', false}, {kClassHex, 'f', true},
        {kClassHex, 'F', true},      {kClassHex, 'g', false},   {kClassHex, 'h', false},
        {kClassHexOrPercent, 'h', true}, {kClassHexOrPercent, 'H', true}, {kClassHexOrPercent, '%', true},
        {kClassHexOrPercent, 'L', true}, {kClassHexOrPercent, 'l', true}, {kClassHexOrPercent, 'x', false}, {kClassAny, 0x09, true}, {kClassAny, 0xFF, true},
        {kClassAny, 0x00, false},    {9, 0x00, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharClassAccepts(c.charClass, c.ch), c.accepted) << int(c.charClass) << " " << int(c.ch);
    }
    Start(kFieldSearch, "", kClassAny);
    EXPECT_TRUE(Type(0x0F09));  // TAB in the search line
    EXPECT_EQ(Text(), "\t");
}

// The Cyrillic small letters lie in two runs with different distances to their capitals: A0h to
// AFh go down by 20h, E0h to EFh by 50h. F1h becomes F0h, and the digit stays.
TEST_F(InputLine, UpperCasingFollowsCp866) {
    Start(kFieldFileToOpen, "");
    in().upperCaseInput = true;
    for (uint8_t c : {uint8_t('a'), uint8_t(0xA0), uint8_t(0xAF), uint8_t(0xE0), uint8_t(0xEF), uint8_t(0xF1),
                      uint8_t('1')}) {
        Type(Char(c));
    }
    EXPECT_EQ(Text(), "A\x80\x8F\x90\x9F\xF0" "1");
}

TEST_F(InputLine, TheFirstEightFieldsAreMovedToTheMiddleOfALargerScreen) {
    h.console().SetScreenSize(132, 43);
    ComputeGeometry(v());
    const DialogState& d = v().dialog;
    // The shift is half of the room beyond 80 x 25: (132 - 80) / 2 = 26 columns and (43 - 25) / 2
    // = 9 rows. The favourite's path is not among the moved fields and keeps column 4.
    EXPECT_EQ(d.fields[kFieldSearch].col, 11 + 26);
    EXPECT_EQ(d.fields[kFieldSearch].row, 5 + 9);
    EXPECT_EQ(d.fields[kFieldGoToHex].col, 34 + 26);
    EXPECT_EQ(d.fields[kFieldGoToHex].row, 11 + 9);
    EXPECT_EQ(d.fields[kFieldFavoritePath].col, 4);
    ComputeGeometry(v());  // a second run does not move them again
    EXPECT_EQ(d.fields[kFieldSearch].col, 11 + 26);
}

// The shared dialog loop, with a window standing for the file dialog.
void DrawTestDialog(Viewer& v) {
    WindowSpec& w = v.dialog.window;
    // Clears what an earlier window left in the shared spec. The new one covers columns 5 to 74
    // and rows 3 to 9, around the field at column 7, row 5.
    w = WindowSpec{};
    w.left = 5, w.top = 3, w.width = 70, w.height = 7;
    OpenWindow(v);
}

class InputDialogLoop : public InputLine {
protected:
    bool Run(bool upper = false, bool emptyCancels = true, bool outsideAccepts = false) {
        // The loop takes its input from the console, so a test queues everything up to the closing
        // key or click before it calls this.
        InputDialog d{kFieldFileToOpen, upper, emptyCancels, outsideAccepts, 10, 11, DrawTestDialog};
        return RunInputDialog(v(), d);
    }
};

TEST_F(InputDialogLoop, EnterAcceptsTheTypedText) {
    std::strcpy(v().dialog.fileToOpen, "old");
    // The dialog starts with "old" fresh, so n replaces it and the other letters follow.
    h.console().Keys({Char('n'), Char('e'), Char('w'), Enter});
    EXPECT_TRUE(Run());
    EXPECT_STREQ(v().dialog.fileToOpen, "new");
    EXPECT_TRUE(h.console().CursorHidden());
}

TEST_F(InputDialogLoop, EscCancelsAndEmptyTextCancelsWhereTheDialogSaysSo) {
    std::strcpy(v().dialog.fileToOpen, "old");
    h.console().Keys({Esc});
    EXPECT_FALSE(Run());
    EXPECT_STREQ(v().dialog.fileToOpen, "old");
    // Ctrl-Backspace empties the line, so Enter meets an empty text and the emptyCancels flag
    // alone decides the result.
    h.console().Keys({0x0E7F, Enter});
    EXPECT_FALSE(Run(false, true));
    h.console().Keys({0x0E7F, Enter});
    EXPECT_TRUE(Run(false, false));
}

TEST_F(InputDialogLoop, AClickOutsideCancelsOrAccepts) {
    v().startup.mousePresent = true;
    // Column 2, row 20 lies left of the window and below it; the same click returns whatever
    // outsideAccepts says.
    for (bool accepts : {false, true}) {
        h.console().MoveMouse(2, 20);
        h.console().MouseDown(kMouseLeft);
        h.console().MouseUp();
        EXPECT_EQ(Run(false, true, accepts), accepts);
    }
    // The shadow column right of the window is still inside.
    h.console().MoveMouse(75, 6);
    h.console().MouseDown(kMouseLeft);
    h.console().MouseUp();
    // A click inside does not end the loop, so Esc is queued to close the dialog.
    h.console().Key(Esc);
    EXPECT_FALSE(Run());
}

TEST_F(InputDialogLoop, TheUpperCaseFlagIsSetBeforeEachKey) {
    // Two letters are typed so that the capitals must hold beyond the first key.
    h.console().Keys({Char('a'), Char('b'), Enter});
    EXPECT_TRUE(Run(true));
    EXPECT_STREQ(v().dialog.fileToOpen, "AB");
}

}  // namespace
}  // namespace morlanta::test
