// The on-screen keyboard's tables: the picture, the character keys in both
// layouts and the special keys.
#include "keyboard/keyboard_layout.h"

#include <string_view>

#include "platform/cp866.h"

namespace morlanta {

namespace {

// The picture as it is drawn, with the labels of the English layout; it is
// turned into CP 866 when the program is compiled.
constexpr const char* kPictureText[kKeyboardRows] = {
    "╔═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤══════╗",
    "║ ` │ 1 │ 2 │ 3 │ 4 │ 5 │ 6 │ 7 │ 8 │ 9 │ 0 │ - │ = │ Back ║",
    "╟───┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬────╢",
    "║ Tab │ q │ w │ e │ r │ t │ y │ u │ i │ o │ p │ [ │ ] │    ║",
    "╟─────┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┘<──┘║",
    "║ Caps │ a │ s │ d │ f │ g │ h │ j │ k │ l │ ; │ ' │ Enter ║",
    "╟─────┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴───┬───╢",
    "║Shift│ z │ x │ c │ v │ b │ n │ m │ , │ . │ / │ \\ │Home│End║",
    "╟────┬┴───┴──┬┴───┴┬──┴───┴───┴───┴──┬┴──┬┴──┬┴──┬┴──┬─┴┬──╢",
    "║Ctrl│English│ Alt │                 │Esc│ ? │Ins│Del│<─│─>║",
    "╚════╧═══════╧═════╧═════════════════╧═══╧═══╧═══╧═══╧══╧══╝",
};

struct Picture {
    uint8_t rows[kKeyboardRows][kKeyboardCols] = {};
    bool valid = true;
};

// Each row must give exactly 60 characters of CP 866; anything else leaves
// the picture not valid, which stops the compilation below.
constexpr Picture ToCp866Picture() {
    Picture pic;
    for (int r = 0; r < kKeyboardRows; ++r) {
        std::string_view text(kPictureText[r]);
        size_t pos = 0;
        char32_t cp = 0;
        int col = 0;
        while (pic.valid && DecodeUtf8(text, pos, cp)) {
            uint8_t b = 0;
            if (cp == 0xFFFD || !UnicodeToCp866(cp, b) || col >= kKeyboardCols) {
                pic.valid = false;
            } else {
                pic.rows[r][col++] = b;
            }
        }
        if (col != kKeyboardCols) pic.valid = false;
    }
    return pic;
}

constexpr Picture kPicture = ToCp866Picture();
static_assert(kPicture.valid, "every row of the picture is 60 ASCII or box-drawing characters");

constexpr char kRussianLabel[] = "Russian";
constexpr char kEnglishLabel[] = "English";
static_assert(sizeof kRussianLabel - 1 == kLayoutKeyWidth && sizeof kEnglishLabel - 1 == kLayoutKeyWidth);

}  // namespace

// Row, column, scan code, then the characters: English, English shifted,
// Russian, Russian shifted (CP 866).
const CharacterKey kCharKeys[kCharKeyCount] = {
    {1,  1, 0x29, '`', '~', '`', '~'},
    {1,  5, 0x02, '1', '!', '1', '!'},
    {1,  9, 0x03, '2', '@', '2', '"'},
    {1, 13, 0x04, '3', '#', '3', ':'},
    {1, 17, 0x05, '4', '$', '4', '/'},
    {1, 21, 0x06, '5', '%', '5', '%'},
    {1, 25, 0x07, '6', '^', '6', ','},
    {1, 29, 0x08, '7', '&', '7', '.'},
    {1, 33, 0x09, '8', '*', '8', '?'},
    {1, 37, 0x0A, '9', '(', '9', '('},
    {1, 41, 0x0B, '0', ')', '0', ')'},
    {1, 45, 0x0C, '-', '_', '-', '_'},
    {1, 49, 0x0D, '=', '+', '=', '+'},
    {3,  7, 0x10, 'q', 'Q', 0xA9, 0x89},  // й Й
    {3, 11, 0x11, 'w', 'W', 0xE6, 0x96},  // ц Ц
    {3, 15, 0x12, 'e', 'E', 0xE3, 0x93},  // у У
    {3, 19, 0x13, 'r', 'R', 0xAA, 0x8A},  // к К
    {3, 23, 0x14, 't', 'T', 0xA5, 0x85},  // е Е
    {3, 27, 0x15, 'y', 'Y', 0xAD, 0x8D},  // н Н
    {3, 31, 0x16, 'u', 'U', 0xA3, 0x83},  // г Г
    {3, 35, 0x17, 'i', 'I', 0xE8, 0x98},  // ш Ш
    {3, 39, 0x18, 'o', 'O', 0xE9, 0x99},  // щ Щ
    {3, 43, 0x19, 'p', 'P', 0xA7, 0x87},  // з З
    {3, 47, 0x1A, '[', '{', 0xE5, 0x95},  // х Х
    {3, 51, 0x1B, ']', '}', 0xEA, 0x9A},  // ъ Ъ
    {5,  8, 0x1E, 'a', 'A', 0xE4, 0x94},  // ф Ф
    {5, 12, 0x1F, 's', 'S', 0xEB, 0x9B},  // ы Ы
    {5, 16, 0x20, 'd', 'D', 0xA2, 0x82},  // в В
    {5, 20, 0x21, 'f', 'F', 0xA0, 0x80},  // а А
    {5, 24, 0x22, 'g', 'G', 0xAF, 0x8F},  // п П
    {5, 28, 0x23, 'h', 'H', 0xE0, 0x90},  // р Р
    {5, 32, 0x24, 'j', 'J', 0xAE, 0x8E},  // о О
    {5, 36, 0x25, 'k', 'K', 0xAB, 0x8B},  // л Л
    {5, 40, 0x26, 'l', 'L', 0xA4, 0x84},  // д Д
    {5, 44, 0x27, ';', ':', 0xA6, 0x86},  // ж Ж
    {5, 48, 0x28, '\'', '"', 0xED, 0x9D},  // э Э
    {7,  7, 0x2C, 'z', 'Z', 0xEF, 0x9F},  // я Я
    {7, 11, 0x2D, 'x', 'X', 0xE7, 0x97},  // ч Ч
    {7, 15, 0x2E, 'c', 'C', 0xE1, 0x91},  // с С
    {7, 19, 0x2F, 'v', 'V', 0xAC, 0x8C},  // м М
    {7, 23, 0x30, 'b', 'B', 0xA8, 0x88},  // и И
    {7, 27, 0x31, 'n', 'N', 0xE2, 0x92},  // т Т
    {7, 31, 0x32, 'm', 'M', 0xEC, 0x9C},  // ь Ь
    {7, 35, 0x33, ',', '<', 0xA1, 0x81},  // б Б
    {7, 39, 0x34, '.', '>', 0xEE, 0x9E},  // ю Ю
    {7, 43, 0x35, '/', '?', 0xF1, 0xF0},  // ё Ё
    {7, 47, 0x2B, '\\', '|', '\\', '|'},
};

const SpecialKey kSpecialKeys[kSpecialKeyCount] = {
    {1, 53, 6, SpecialAction::Push, keys::Backspace},      // Back
    {3, 1, 5, SpecialAction::Push, keys::Tab},
    {5, 1, 6, SpecialAction::Nothing, 0},                  // Caps
    {3, 55, 4, SpecialAction::Push, keys::Enter},          // its upper part
    {4, 55, 4, SpecialAction::Push, keys::Enter},          // the arrow
    {5, 52, 7, SpecialAction::Push, keys::Enter},
    {7, 1, 5, SpecialAction::Shift, 0},                    // Shift
    {7, 51, 4, SpecialAction::Push, keys::Home},
    {7, 56, 3, SpecialAction::Push, keys::End},
    {9, 1, 4, SpecialAction::Nothing, 0},                  // Ctrl
    {kLayoutKeyRow, kLayoutKeyCol, kLayoutKeyWidth, SpecialAction::Layout, 0},  // English / Russian
    {9, 14, 5, SpecialAction::Nothing, 0},                 // Alt
    {9, 20, 17, SpecialAction::Push, keys::Space},         // the space bar
    {9, 38, 3, SpecialAction::Push, keys::CtrlBackspace},  // Esc, which empties the line
    {9, 42, 3, SpecialAction::Push, 0x353F},               // ?
    {9, 46, 3, SpecialAction::Push, keys::Ins},
    {9, 50, 3, SpecialAction::Push, keys::Del},
    {9, 54, 2, SpecialAction::Push, keys::Left},
    {9, 57, 2, SpecialAction::Push, keys::Right},
};

uint8_t KeyCharacter(const CharacterKey& k, bool english, bool shift) {
    if (english) return shift ? k.englishShift : k.english;
    return shift ? k.russianShift : k.russian;
}

KeyWord CharKeyWord(const CharacterKey& k, bool english, bool shift) {
    uint8_t ch = KeyCharacter(k, english, shift);
    return english ? static_cast<KeyWord>((k.scan << 8) | ch) : ch;
}

namespace {

// The keys 14 to 46, from q to /: those that carry a Russian letter.
constexpr int kFirstLetterKey = 13, kLastLetterKey = 45;

// The character the key that types `ch` in a layout types in the other one,
// in the same shift state; false when no letter key types it.
bool OnTheOtherLayout(uint8_t ch, bool english, uint8_t& other) {
    for (int i = kFirstLetterKey; i <= kLastLetterKey; ++i) {
        for (bool shift : {false, true}) {
            if (KeyCharacter(kCharKeys[i], english, shift) != ch) continue;
            other = KeyCharacter(kCharKeys[i], !english, shift);
            return true;
        }
    }
    return false;
}

bool IsLatinLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The text as typed in the layout given, turned into the other one.
bool TypedIn(bool english, const uint8_t* text, int length, bool mask, uint8_t* out) {
    bool letter = false;
    for (int i = 0; i < length; ++i) {
        const uint8_t c = text[i];
        if (c == ' ' || (mask && c == '?')) {
            out[i] = c;
        } else if (OnTheOtherLayout(c, english, out[i])) {
            letter = letter || !english || IsLatinLetter(c);
        } else {
            return false;
        }
    }
    return letter;
}

}  // namespace

TypedLayout SameKeysInTheOtherLayout(const uint8_t* text, int length, bool mask, uint8_t* out) {
    if (TypedIn(true, text, length, mask, out)) return TypedLayout::English;
    if (TypedIn(false, text, length, mask, out)) return TypedLayout::Russian;
    return TypedLayout::Neither;
}

KeyboardHit HitKeyboardCell(int col, int row) {
    for (int i = 0; i < kSpecialKeyCount; ++i) {
        const SpecialKey& s = kSpecialKeys[i];
        if (row == s.row && col >= s.col && col < s.col + s.width) return {KeyboardHit::Special, static_cast<uint8_t>(i)};
    }
    for (int i = 0; i < kCharKeyCount; ++i) {
        const CharacterKey& k = kCharKeys[i];
        if (row == k.row && col >= k.col && col < k.col + 3) return {KeyboardHit::Char, static_cast<uint8_t>(i)};
    }
    return {};
}

void FillKeyboardPicture(KeyboardPicture& picture, bool english, bool shift) {
    for (int r = 0; r < kKeyboardRows; ++r) {
        for (int c = 0; c < kKeyboardCols; ++c) picture[r][c] = kPicture.rows[r][c];
    }
    for (const CharacterKey& k : kCharKeys) picture[k.row][k.col + 1] = KeyCharacter(k, english, shift);
    const char* label = english ? kRussianLabel : kEnglishLabel;
    for (int i = 0; i < kLayoutKeyWidth; ++i) picture[kLayoutKeyRow][kLayoutKeyCol + i] = static_cast<uint8_t>(label[i]);
}

}  // namespace morlanta
