// The on-screen keyboard as data: its 60 x 11 picture, the 47 character keys
// with their English and Russian characters (CP 866), the 19 special keys,
// and what a cell of the picture belongs to. No drawing and no state here:
// the layout and the shift state are arguments.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace morlanta {

constexpr int kKeyboardCols = 60;
constexpr int kKeyboardRows = 11;
constexpr int kCharKeyCount = 47;
constexpr int kSpecialKeyCount = 19;

// A character key covers three cells of its row from col (relative to the
// picture's top-left cell); its label is the middle one.
struct CharacterKey {
    uint8_t row, col;
    uint8_t scan;
    uint8_t english, englishShift;
    uint8_t russian, russianShift;
};

enum class SpecialAction : uint8_t {
    Push,     // push the key's word
    Nothing,  // a key drawn for the look of it
    Shift,    // switch keyboardShift
    Layout,   // switch keyboardEnglish
};

struct SpecialKey {
    uint8_t row, col, width;
    SpecialAction action;
    KeyWord word;  // for Push
};

extern const CharacterKey kCharKeys[kCharKeyCount];
extern const SpecialKey kSpecialKeys[kSpecialKeyCount];

// The layout key's cells and its two labels: it names the layout a click
// switches to.
constexpr int kLayoutKeyRow = 9, kLayoutKeyCol = 6, kLayoutKeyWidth = 7;

// The character a key types in the layout and shift state given.
uint8_t KeyCharacter(const CharacterKey& k, bool english, bool shift);
// The key word a click on the key pushes: scan x 256 + character in the
// English layout, the character alone (scan 0) in the Russian one.
KeyWord CharKeyWord(const CharacterKey& k, bool english, bool shift);

// The layout a text was typed in, as the keys of the keyboard tell it.
enum class TypedLayout : uint8_t { Neither, English, Russian };
// The same keys in the other layout: where the `length` characters of
// `text` (CP 866) are made only of the letters of one layout and blanks,
// with at least one letter, `out` gets the characters the same keys type in
// the other layout, each in its own shift state (ghbdtn: привет, руддщ:
// hello), and the layout the text was typed in is returned; Neither
// otherwise (digits, signs, letters of both layouts, no letter at all). The
// letters of the English layout are those of the keys that carry a Russian
// letter: a..z with [ ] ; ' , . / and their shifted forms. A "?" that the
// mask makes a wildcard stays itself.
TypedLayout SameKeysInTheOtherLayout(const uint8_t* text, int length, bool mask, uint8_t* out);

// What a cell of the picture belongs to (col, row relative to its top-left
// cell; any values may be given).
struct KeyboardHit {
    enum Kind : uint8_t { None, Char, Special };
    Kind kind = None;
    uint8_t index = 0;  // into kCharKeys or kSpecialKeys
};
KeyboardHit HitKeyboardCell(int col, int row);

// The picture with the labels of the layout and shift state given.
using KeyboardPicture = uint8_t[kKeyboardRows][kKeyboardCols];
void FillKeyboardPicture(KeyboardPicture& picture, bool english, bool shift);

}  // namespace morlanta
