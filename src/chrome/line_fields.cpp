/*
 * Chooses and places the fields of one line in two passes. The first goes by importance and marks
 * which fields fit; the second goes by line order and gives the marked ones their columns. The two
 * lookups then search the finished layout by column or by id.
 */
#include "chrome/line_fields.h"

namespace morlanta {

namespace {

// The fields taken, by importance: true for each index kept.
void TakeByImportance(const LineField* fields, int count, int width, int gap, bool (&kept)[kMaxLineFields]) {
    for (bool& k : kept) k = false;
    int used = 0;
    int taken = 0;
    for (int rank = 0; rank <= 0xFF && taken < count; ++rank) {
        for (int i = 0; i < count; ++i) {
            if (fields[i].importance != rank) continue;
            ++taken;
            // A hidden field counts as taken, so the rank loop can end early, but uses neither
            // cells nor a gap.
            if (fields[i].cells <= 0) continue;
            const int need = fields[i].cells + (used == 0 ? 0 : gap);
            // Stopping here, not skipping, keeps a narrower field of less importance from
            // replacing this one.
            if (used + need > width) return;
            used += need;
            kept[i] = true;
        }
    }
}

}  // namespace

LineLayout LayOutFields(const LineField* fields, int count, int width, int gap) {
    LineLayout layout;
    if (count > kMaxLineFields) count = kMaxLineFields;
    bool kept[kMaxLineFields];
    TakeByImportance(fields, count, width, gap, kept);
    int col = 0;
    for (int i = 0; i < count; ++i) {
        if (!kept[i]) continue;
        PlacedField p{fields[i].id, col, fields[i].cells};
        // With widths 4, 14 and 5, gap 1 and width 30, the columns are 0, 5 and 25, not 20.
        if (i == count - 1) p.col = width - fields[i].cells;
        layout.placed[layout.count++] = p;
        col += fields[i].cells + gap;
    }
    return layout;
}

const PlacedField* FieldAt(const LineLayout& layout, int col) {
    for (int i = 0; i < layout.count; ++i) {
        const PlacedField& p = layout.placed[i];
        if (col >= p.col && col < p.col + p.cells) return &p;
    }
    return nullptr;
}

const PlacedField* PlaceOf(const LineLayout& layout, uint8_t id) {
    for (int i = 0; i < layout.count; ++i)
        if (layout.placed[i].id == id) return &layout.placed[i];
    return nullptr;
}

}  // namespace morlanta
