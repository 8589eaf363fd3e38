#include "keyboard/keyboard_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp866.h"
#include "platform/terminal/key_words.h"
#include "support/iconv_text.h"

namespace morlanta::test {
namespace {

// The characters a row of keys types, left to right.
std::string RowCharacters(int row, bool english, bool shift) {
    std::string s;
    for (const CharacterKey& k : kCharKeys) {
        if (k.row == row) s += static_cast<char>(KeyCharacter(k, english, shift));
    }
    return s;
}

std::string Cp866(const std::string& utf8) { return InCharset(utf8, "CP866"); }

// Typed by hand from the keyboard: the US rows, the Russian ЙЦУКЕН rows,
// and the shifted digits of the Russian typewriter row. This keyboard puts
// "ё" on the slash key.
TEST(KeyboardLayout, EveryRowTypesTheCharactersOfItsLayout) {
    struct Case {
        int row;
        bool english, shift;
        std::string expected;  // UTF-8
    };
    const Case cases[] = {
        {1, true, false, "`1234567890-="},
        {1, true, true, "~!@#$%^&*()_+"},
        {1, false, false, "`1234567890-="},
        {1, false, true, "~!\":/%,.?()_+"},
        {3, true, false, "qwertyuiop[]"},
        {3, true, true, "QWERTYUIOP{}"},
        {3, false, false, "йцукенгшщзхъ"},
        {3, false, true, "ЙЦУКЕНГШЩЗХЪ"},
        {5, true, false, "asdfghjkl;'"},
        {5, true, true, "ASDFGHJKL:\""},
        {5, false, false, "фывапролджэ"},
        {5, false, true, "ФЫВАПРОЛДЖЭ"},
        {7, true, false, "zxcvbnm,./\\"},
        {7, true, true, "ZXCVBNM<>?|"},
        {7, false, false, "ячсмитьбюё\\"},
        {7, false, true, "ЯЧСМИТЬБЮЁ|"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowCharacters(c.row, c.english, c.shift), Cp866(c.expected))
            << "row " << c.row << (c.english ? " English" : " Russian") << (c.shift ? " shifted" : "");
    }
}

TEST(KeyboardLayout, AllRussianLettersCanBeTyped) {
    std::string typed = RowCharacters(3, false, false) + RowCharacters(5, false, false) +
                        RowCharacters(7, false, false) + RowCharacters(3, false, true) +
                        RowCharacters(5, false, true) + RowCharacters(7, false, true);
    for (char c : Cp866(RussianCapitals() + RussianSmallLetters())) {
        EXPECT_NE(typed.find(c), std::string::npos) << "CP 866 " << std::hex << (static_cast<int>(c) & 0xFF);
    }
}

// The English key words are those of a US PC keyboard, as the terminal
// console produces them for the same characters.
TEST(KeyboardLayout, EnglishKeyWordsAreThoseOfAUsKeyboard) {
    for (const CharacterKey& k : kCharKeys) {
        EXPECT_EQ(CharKeyWord(k, true, false), CharKey(k.english, 0)) << k.english;
        EXPECT_EQ(CharKeyWord(k, true, true), CharKey(k.englishShift, kModShift)) << k.englishShift;
    }
}

TEST(KeyboardLayout, RussianKeyWordsAreTheCharacterAloneWithScanCodeZero) {
    for (const CharacterKey& k : kCharKeys) {
        for (bool shift : {false, true}) {
            KeyWord w = CharKeyWord(k, false, shift);
            EXPECT_EQ(ScanCode(w), 0);
            EXPECT_EQ(CharCode(w), shift ? k.russianShift : k.russian);
        }
    }
    // "й" on the q key, and "р" whose CP 866 byte E0h is also the mark of the
    // gray cursor keys: with scan code 0 it stays a character.
    const CharacterKey& q = kCharKeys[HitKeyboardCell(8, 3).index];
    EXPECT_EQ(CharKeyWord(q, false, false), 0x00A9);
    EXPECT_EQ(CharKeyWord(q, true, false), 0x1071);
    const CharacterKey& h = kCharKeys[HitKeyboardCell(29, 5).index];
    EXPECT_EQ(CharKeyWord(h, false, false), 0x00E0);
}

// Each Russian letter sits on the key that the standard Russian layout puts
// it on (the terminal's own table of it), "ё" apart.
TEST(KeyboardLayout, RussianLettersSitOnTheirStandardKeys) {
    const uint8_t yoSmall = static_cast<uint8_t>(Cp866("ё")[0]), yoCapital = static_cast<uint8_t>(Cp866("Ё")[0]);
    int letters = 0;
    for (const CharacterKey& k : kCharKeys) {
        for (uint8_t ch : {k.russian, k.russianShift}) {
            if (ch < 0x80 || ch == yoSmall || ch == yoCapital) continue;
            ++letters;
            char32_t cp = Cp866ToUnicode(ch);
            EXPECT_EQ(LatinKeyOfCyrillic(cp), k.english) << "CP 866 " << std::hex << static_cast<int>(ch);
        }
    }
    EXPECT_EQ(letters, 64);
}

// Cells as the picture shows them: labels, borders, the special keys.
TEST(KeyboardLayout, CellsBelongToTheKeysDrawnThere) {
    struct Case {
        int col, row;
        KeyboardHit::Kind kind;
        uint8_t english;  // the character key's English character, or the special key's word low byte
    };
    const Case cases[] = {
        {7, 3, KeyboardHit::Char, 'q'},       // the key's three cells
        {8, 3, KeyboardHit::Char, 'q'},
        {9, 3, KeyboardHit::Char, 'q'},
        {10, 3, KeyboardHit::None, 0},        // the border between q and w
        {11, 3, KeyboardHit::Char, 'w'},
        {1, 1, KeyboardHit::Char, '`'},
        {0, 1, KeyboardHit::None, 0},         // the frame
        {4, 1, KeyboardHit::None, 0},
        {50, 1, KeyboardHit::Char, '='},
        {51, 1, KeyboardHit::Char, '='},
        {52, 1, KeyboardHit::None, 0},
        {53, 1, KeyboardHit::Special, 0x08},  // Back
        {58, 1, KeyboardHit::Special, 0x08},
        {59, 1, KeyboardHit::None, 0},
        {8, 2, KeyboardHit::None, 0},         // a line between two rows of keys
        {55, 4, KeyboardHit::Special, 0x0D},  // the arrow of Enter
        {58, 3, KeyboardHit::Special, 0x0D},
        {52, 5, KeyboardHit::Special, 0x0D},
        {49, 5, KeyboardHit::Char, '\''},
        {48, 7, KeyboardHit::Char, '\\'},
        {51, 7, KeyboardHit::Special, 0xE0},  // Home
        {55, 7, KeyboardHit::None, 0},
        {20, 9, KeyboardHit::Special, ' '},   // the space bar, both ends
        {36, 9, KeyboardHit::Special, ' '},
        {37, 9, KeyboardHit::None, 0},
        {38, 9, KeyboardHit::Special, 0x7F},  // Esc: Ctrl-Backspace
        {43, 9, KeyboardHit::Special, '?'},
        {10, 10, KeyboardHit::None, 0},       // the bottom frame
        {-1, 3, KeyboardHit::None, 0},
        {60, 3, KeyboardHit::None, 0},
        {8, 11, KeyboardHit::None, 0},
    };
    for (const Case& c : cases) {
        KeyboardHit hit = HitKeyboardCell(c.col, c.row);
        EXPECT_EQ(hit.kind, c.kind) << c.col << "," << c.row;
        if (hit.kind != c.kind) continue;
        if (c.kind == KeyboardHit::Char) {
            EXPECT_EQ(kCharKeys[hit.index].english, c.english) << c.col << "," << c.row;
        }
        if (c.kind == KeyboardHit::Special) {
            EXPECT_EQ(CharCode(kSpecialKeys[hit.index].word), c.english) << c.col << "," << c.row;
        }
    }
}

// Every label cell of the picture holds the character its key types.
TEST(KeyboardLayout, ThePictureShowsTheCharactersTheKeysType) {
    for (bool english : {true, false}) {
        for (bool shift : {true, false}) {
            KeyboardPicture p;
            FillKeyboardPicture(p, english, shift);
            for (int row = 0; row < kKeyboardRows; ++row) {
                for (int col = 0; col < kKeyboardCols; ++col) {
                    KeyboardHit hit = HitKeyboardCell(col, row);
                    if (hit.kind != KeyboardHit::Char) continue;
                    const CharacterKey& k = kCharKeys[hit.index];
                    uint8_t expected = col == k.col + 1 ? KeyCharacter(k, english, shift) : ' ';
                    EXPECT_EQ(p[row][col], expected) << col << "," << row;
                }
            }
            std::string layoutKey(reinterpret_cast<const char*>(&p[kLayoutKeyRow][kLayoutKeyCol]), kLayoutKeyWidth);
            EXPECT_EQ(layoutKey, english ? "Russian" : "English");
        }
    }
}

// A word typed in the wrong layout, turned by hand into the same keys of
// the other one (ЙЦУКЕН under QWERTY, ё on the slash key as this keyboard
// has it).
TEST(KeyboardLayout, TheSameKeysInTheOtherLayout) {
    struct Case {
        const char* typed;  // UTF-8
        bool mask;
        TypedLayout layout;
        const char* other;  // UTF-8; nothing for Neither
    };
    const Case cases[] = {
        {"ghbdtn", false, TypedLayout::English, "привет"},
        {"руддщ", false, TypedLayout::Russian, "hello"},
        {"Ghbdtn", false, TypedLayout::English, "Привет"},
        {"HELLO", false, TypedLayout::English, "РУДДЩ"},
        {"ghbdtn vbh", false, TypedLayout::English, "привет мир"},
        {"'nj", false, TypedLayout::English, "это"},
        {",f,eirf", false, TypedLayout::English, "бабушка"},
        {"t`ll", false, TypedLayout::Neither, ""},  // ` is on no letter key
        {"ujl/", false, TypedLayout::English, "годё"},
        {"елка", false, TypedLayout::Russian, "tkrf"},
        {"ёж", false, TypedLayout::Russian, "/;"},
        {"gh?dtn", true, TypedLayout::English, "пр?вет"},
        {"gh?dtn", false, TypedLayout::English, "прЁвет"},
        {"ghbвет", false, TypedLayout::Neither, ""},  // letters of both layouts
        {"ghbdtn1", false, TypedLayout::Neither, ""},
        {"[]", false, TypedLayout::Neither, ""},  // no Latin letter
        {"  ", false, TypedLayout::Neither, ""},
        {"?", true, TypedLayout::Neither, ""},
    };
    for (const Case& c : cases) {
        const std::string typed = Cp866(c.typed);
        std::string out(typed.size(), '\0');
        const TypedLayout got = SameKeysInTheOtherLayout(reinterpret_cast<const uint8_t*>(typed.data()),
                                                         static_cast<int>(typed.size()), c.mask,
                                                         reinterpret_cast<uint8_t*>(out.data()));
        EXPECT_EQ(got, c.layout) << c.typed;
        if (c.layout != TypedLayout::Neither) {
            EXPECT_EQ(out, Cp866(c.other)) << c.typed;
        }
    }
}

}  // namespace
}  // namespace morlanta::test
