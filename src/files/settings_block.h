// The settings file Morlanta.INI is a memory image: a 243-byte text header,
// the 1,006-byte SettingsBlock and the 4,432-byte FavoritesBlock, 5,681 bytes
// in all. The SettingsBlock below is also the live store of every option it
// holds: there is one copy of each option, and the file is this struct's bytes.
//
//  file offset  size  content
//  0            243   header, compared byte for byte
//  243          1006  SettingsBlock (offsets below are from its start)
//  1249         4432  FavoritesBlock
//
// Flags are one byte, 1 on, FFh off. Numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

constexpr size_t kSettingsHeaderSize = 243;
constexpr size_t kHistoryHeaderSize = 223;  // the history file shares the first 223 bytes
constexpr size_t kSettingsBlockSize = 1006;
constexpr size_t kFavoritesBlockSize = 4432;
constexpr size_t kSettingsFileSize = kSettingsHeaderSize + kSettingsBlockSize + kFavoritesBlockSize;

constexpr int kPaletteSlots = 18;
constexpr int kOpenInPrograms = 5;
constexpr int kOpenInPathSize = 82;
constexpr int kOpenInTitleSize = 56;
constexpr int kSearchTextSize = 57;

struct SettingsBlock {
    Flag wrap;                 // 0
    Flag wordWrap;             // 1
    Flag textFilter;           // 2
    Flag tabulation;           // 3
    Flag helpLanguage;         // 4: on English, off Russian
    Flag optDetectCharset;     // 5
    Flag sortBookmarks;        // 6
    Flag remoteFullScreen;     // 7
    Flag idleHalt;             // 8
    Flag highlight;            // 9
    Flag hlNumbers;            // 10
    Flag hlStrings;            // 11
    Flag hlSymbols;            // 12
    Flag hlPseudoGraphic;      // 13
    Flag hlBoxLine;            // 14
    Flag hlControl;            // 15
    Flag visibleSpaces;        // 16
    Flag optBeepOnWrap;        // 17
    Flag optSavePosition;      // 18
    Flag optSaveSettings;      // 19
    Flag optStartTextFilter;   // 20
    uint8_t reserved1[50];     // 21
    Flag hlComment;            // 71
    Flag hlHex;                // 72
    Flag optStartHtmlForHtm;   // 73
    Flag htmlFilter;           // 74
    Flag keyboardShift;        // 75
    Flag showKeyboard;         // 76
    Flag keyboardEnglish;      // 77
    Flag optMatchCase;         // 78
    Flag optWholeWords;        // 79
    Flag optMask;              // 80
    Flag optMouseRestore;      // 81
    uint8_t reserved2[50];     // 82
    uint8_t tabSize;           // 132
    uint8_t charset;           // 133: CharsetId
    uint8_t favoriteIndex;     // 134
    Le16 helpPage;             // 135
    Le16 leftMargin;           // 137
    uint8_t openInDefault;     // 139
    // 140: 1: the HTML filter hides tags only. 0 (the value of a file written
    // before this option, and of a first start) and FFh: it hides comments,
    // scripts, styles and the head too.
    Flag optHtmlTagsOnly;
    // 141: 1: the information line shows the number of the top line where
    // the screen is wide enough. 0 (a file written before this option, and a
    // first start) and FFh: it does not.
    Flag optTopLineNumber;
    Flag optRegex;             // 142: the search pattern is a regular expression
    // 143: 1: the search dialog searches towards the start of the file. 0 (a
    // file written before this option, and a first start) and FFh: towards
    // its end.
    Flag optBackward;
    // 144: 1: every file starts with the overstrike and colour filter off
    // (the user switched it off last). 0 (a file written before this option,
    // and a first start) and FFh: it starts on for a stream and for a file
    // whose first block read holds struck characters or SGR sequences.
    Flag optStyleFilterOff;
    // 145: 1: the search looks for the string in each of the six character
    // sets at once and shows the file in the set it was found in. 0 (a file
    // written before this option, and a first start) and FFh: in the file's
    // set only.
    Flag optAllCharsets;
    // 146: 1: each line that is valid UTF-8 with a multi-byte character is
    // shown and searched as UTF-8, the other lines in the file's 8-bit set
    // (a log two programs wrote). 0 (a file written before this option, and a
    // first start) and FFh: the file's set alone.
    Flag optMixedLines;
    // 147: 1: a text the first page holds whole is written to the terminal
    // and the run ends at once. 0 (a file written before this option, and a
    // first start) and FFh: it is viewed as any other.
    Flag optQuitIfOneScreen;
    uint8_t reserved4[42];     // 148
    uint8_t colorLabel[10];    // 190: " " CR LF "Color" CR LF
    uint8_t palette[kPaletteSlots];  // 200
    uint8_t searchLabel[11];   // 218: " " CR LF "Search" CR LF
    Le16 searchLength;         // 229
    uint8_t searchText[kSearchTextSize];  // 231
    uint8_t openInLabel[12];   // 288: " " CR LF "Open In" CR LF
    uint8_t openInPath[kOpenInPrograms][kOpenInPathSize];    // 300
    uint8_t crlfLabel[2];      // 710
    uint8_t openInTitle[kOpenInPrograms][kOpenInTitleSize];  // 712
    uint8_t favoritesLabel[14];  // 992: " " CR LF "Favorites" CR LF
};

static_assert(sizeof(SettingsBlock) == kSettingsBlockSize);
static_assert(offsetof(SettingsBlock, optStartTextFilter) == 20);
static_assert(offsetof(SettingsBlock, reserved1) == 21);
static_assert(offsetof(SettingsBlock, hlComment) == 71);
static_assert(offsetof(SettingsBlock, htmlFilter) == 74);
static_assert(offsetof(SettingsBlock, optMatchCase) == 78);
static_assert(offsetof(SettingsBlock, reserved2) == 82);
static_assert(offsetof(SettingsBlock, charset) == 133);
static_assert(offsetof(SettingsBlock, favoriteIndex) == 134);
static_assert(offsetof(SettingsBlock, optHtmlTagsOnly) == 140);
static_assert(offsetof(SettingsBlock, optTopLineNumber) == 141);
static_assert(offsetof(SettingsBlock, optRegex) == 142);
static_assert(offsetof(SettingsBlock, optBackward) == 143);
static_assert(offsetof(SettingsBlock, optStyleFilterOff) == 144);
static_assert(offsetof(SettingsBlock, optAllCharsets) == 145);
static_assert(offsetof(SettingsBlock, optMixedLines) == 146);
static_assert(offsetof(SettingsBlock, optQuitIfOneScreen) == 147);
static_assert(offsetof(SettingsBlock, reserved4) == 148);
static_assert(offsetof(SettingsBlock, searchLabel) == 218);
static_assert(offsetof(SettingsBlock, openInLabel) == 288);
static_assert(offsetof(SettingsBlock, crlfLabel) == 710);
static_assert(offsetof(SettingsBlock, optMouseRestore) == 81);
static_assert(offsetof(SettingsBlock, tabSize) == 132);
static_assert(offsetof(SettingsBlock, helpPage) == 135);
static_assert(offsetof(SettingsBlock, leftMargin) == 137);
static_assert(offsetof(SettingsBlock, openInDefault) == 139);
static_assert(offsetof(SettingsBlock, colorLabel) == 190);
static_assert(offsetof(SettingsBlock, palette) == 200);
static_assert(offsetof(SettingsBlock, searchLength) == 229);
static_assert(offsetof(SettingsBlock, searchText) == 231);
static_assert(offsetof(SettingsBlock, openInPath) == 300);
static_assert(offsetof(SettingsBlock, openInTitle) == 712);
static_assert(offsetof(SettingsBlock, favoritesLabel) == 992);

constexpr int kFavoriteSlots = 21;
constexpr int kBookmarkSlots = 10;

struct FavoriteEntry {
    uint8_t fullPath[81];      // 0
    uint8_t keyName[12];       // 81: FileKeyName, zero-padded
    Le32 bookmarks[kBookmarkSlots];  // 93
    Le32 topPos;               // 133
    uint8_t charset;           // 137
    Flag wrap;                 // 138
    Flag textFilter;           // 139
    Flag htmlFilter;           // 140
    Flag tabulation;           // 141: written when added, never read
    uint8_t tabSize;           // 142
    Flag sortBookmarks;        // 143
    Flag remote;               // 144
    Le16 leftMargin;           // 145
    Le16 columnOffset;         // 147
    uint8_t description[61];   // 149
};
static_assert(sizeof(FavoriteEntry) == 210);
static_assert(offsetof(FavoriteEntry, keyName) == 81);
static_assert(offsetof(FavoriteEntry, bookmarks) == 93);
static_assert(offsetof(FavoriteEntry, topPos) == 133);
static_assert(offsetof(FavoriteEntry, charset) == 137);
static_assert(offsetof(FavoriteEntry, tabSize) == 142);
static_assert(offsetof(FavoriteEntry, remote) == 144);
static_assert(offsetof(FavoriteEntry, leftMargin) == 145);
static_assert(offsetof(FavoriteEntry, description) == 149);
static_assert(offsetof(FavoriteEntry, columnOffset) == 147);

struct FavoritesBlock {
    uint8_t anyFavorite;                 // 0
    uint8_t entryUsed[kFavoriteSlots];   // 1
    FavoriteEntry entries[kFavoriteSlots];  // 22
};
static_assert(sizeof(FavoritesBlock) == kFavoritesBlockSize);
static_assert(offsetof(FavoritesBlock, entries) == 22);

// The values a first start begins with, before the defaults routine runs.
void InitialSettings(SettingsBlock& s);
// The colours of a first start, one per palette slot.
void InitialPalette(uint8_t (&palette)[kPaletteSlots]);

// The fixed text header of the settings file, compared byte for byte when it
// is read; the history file begins with its first 223 bytes.
const uint8_t (&SettingsFileHeader())[kSettingsHeaderSize];

// What the run knows about the settings file beyond the two blocks.
struct SettingsFileState {
    // Set by the favourites list when it changed: the file is then written
    // even when the settings block is as it was read.
    bool favoritesChanged = false;
    // A write that should have happened failed (a read-only directory, a
    // full disk): the live blocks are newer than the file and are kept when
    // the next file is opened, instead of being replaced by the old file.
    bool writeFailed = false;
    uint16_t writeError = 0;  // the DOS code of the reason, shown at the end of the run
};

}  // namespace morlanta
