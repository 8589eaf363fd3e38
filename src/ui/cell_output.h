// Writes of cells into screen memory at a given place, recolourings of cells
// already there, the shadow rule, hexadecimal output, and the Out family that
// writes characters into a buffer.
#pragma once

#include <cstdint>

namespace morlanta {

struct Viewer;

// A destination in memory for the Out family: characters past its capacity
// are dropped, so a caller can never write beyond it.
struct OutBuffer {
    char* dest = nullptr;
    int capacity = 0;
    int written = 0;    // characters written so far
};

struct CellOutput {
    uint8_t currentAttr = 0x07;
    OutBuffer buffer;
};

void PutCell(Viewer& v, int col, int row, uint8_t ch);
void PutRun(Viewer& v, int col, int row, uint8_t ch, int n);
void PutChars(Viewer& v, int col, int row, const char* text, int n);
void PutText(Viewer& v, int col, int row, const char* text);
void SetBackground(Viewer& v, int col, int row, int n, uint8_t colour);
void SetForeground(Viewer& v, int col, int row, int n, uint8_t colour);
void SetAttribute(Viewer& v, int col, int row, int n, uint8_t attr);
void ShadowCells(Viewer& v, int col, int row, int n);
void PutHex8(Viewer& v, int col, int row, uint8_t value);
void PutHex16(Viewer& v, int col, int row, uint16_t value);
// The hexadecimal digits of value, at least minDigits (with leading zeros)
// and as many more as it needs (at most 16); PutHexWide returns the cells used.
int HexDigitsOf(uint64_t value, int minDigits);
int PutHexWide(Viewer& v, int col, int row, uint64_t value, int minDigits);
uint8_t ShadowOf(uint8_t attr);

// The Out family, into the OutBuffer: each write adds to its count.
void SetOutBuffer(Viewer& v, char* dest, int capacity);
void OutChar(Viewer& v, char c);
// 0..255 in decimal: 1 to 3 digits, no leading zeros.
void OutDecimal8(Viewer& v, uint8_t value);

// Text helpers.
int TextLength(const char* text);
void UpperCp866(char* text);
uint8_t UpperCp866Char(uint8_t c);
bool ParseDecimal(const char* text, uint32_t& value);
bool ParseHex(const char* text, uint32_t& value);
// File offsets: 1 to 19 decimal digits up to 2^63 - 1, or 1 to 16 hexadecimal
// digits; anything else (empty, longer, another character, overflow) fails.
bool ParseDecimalOffset(const char* text, uint64_t& value);
bool ParseHexOffset(const char* text, uint64_t& value);
// Decimal with a comma before each group of three digits (4,294,967,295);
// writes at most 26 characters and a NUL, returns the length.
constexpr int kGroupedChars = 27;
int FormatGrouped(uint64_t value, char (&out)[kGroupedChars]);
// A file size or offset for a field of `cells` cells: grouped where that
// fits, else without separators, else in whole TiB with the unit
// (8,388,607 TiB). Returns the length.
int FormatGroupedToFit(uint64_t value, int cells, char (&out)[kGroupedChars]);

}  // namespace morlanta
