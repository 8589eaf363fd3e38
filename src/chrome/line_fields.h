// The fields of a line laid out for the width of the screen: a narrow line
// keeps its fields in their order of importance, each whole or left out,
// and places those it keeps in their own order from the left, the last one
// flush with the right end of the line.
#pragma once

#include <cstdint>

namespace morlanta {

constexpr int kMaxLineFields = 16;

struct LineField {
    uint8_t id = 0;          // the caller's name for the field
    uint8_t importance = 0;  // 0 is kept first
    int cells = 0;           // its width; 0 leaves it out (not shown now)
};

struct PlacedField {
    uint8_t id = 0;
    int col = 0;
    int cells = 0;
};

struct LineLayout {
    PlacedField placed[kMaxLineFields];
    int count = 0;
};

// Lays out fields (in the order they stand on the line) in `width` cells
// with `gap` cells between two fields: the fields are taken in their order
// of importance while they fit, up to the first that does not; those taken
// stand in the line's order from column 0, the gap after each one, and the
// last field of the line, when taken, ends in the last cell of the width
// with its gap just before it. Fields that fill the width exactly stand one
// after the other with nothing left over.
LineLayout LayOutFields(const LineField* fields, int count, int width, int gap);

// The field placed over column col, or nullptr (a gap or past the line).
const PlacedField* FieldAt(const LineLayout& layout, int col);
// The place of the field with the given id, or nullptr when it was left out.
const PlacedField* PlaceOf(const LineLayout& layout, uint8_t id);
// The places point into the layout: never into a temporary one.
const PlacedField* FieldAt(const LineLayout&& layout, int col) = delete;
const PlacedField* PlaceOf(const LineLayout&& layout, uint8_t id) = delete;

}  // namespace morlanta
