#include "chrome/line_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morlanta::test {
namespace {

// Fields named by letters; the result is drawn as the letters over their
// cells, '|' in each one-cell gap that stands between two fields.
std::string Drawn(const std::vector<LineField>& fields, int width) {
    const LineLayout layout = LayOutFields(fields.data(), static_cast<int>(fields.size()), width, 1);
    std::string row(static_cast<size_t>(width), '.');
    for (int i = 0; i < layout.count; ++i) {
        const PlacedField& p = layout.placed[i];
        for (int c = 0; c < p.cells; ++c) row[static_cast<size_t>(p.col + c)] = static_cast<char>(p.id);
    }
    return row;
}

TEST(LineFields, NarrowLinesKeepWholeFieldsByImportance) {
    // a(3) b(4) c(2) d(5), importance c, d, a, b; d ends the line.
    const std::vector<LineField> fields = {{'a', 2, 3}, {'b', 3, 4}, {'c', 0, 2}, {'d', 1, 5}};
    const struct {
        int width;
        const char* want;
    } cases[] = {
        {17, "aaa.bbbb.cc.ddddd"},   // everything, one gap between two
        {20, "aaa.bbbb.cc....ddddd"}, // what is left over stands before the last field
        {16, "aaa.cc.....ddddd"},    // b (least important) left out, never cut
        {11, "cc....ddddd"},         // a left out too
        {8, "cc.ddddd"},
        {7, "cc....."},              // d does not fit: c alone
        {1, "."},
    };
    for (auto k : cases) {
        EXPECT_EQ(Drawn(fields, k.width), k.want) << k.width;
    }
}

TEST(LineFields, AFieldNotShownTakesNoRoomAndStopsNothing) {
    const std::vector<LineField> fields = {{'a', 0, 3}, {'b', 1, 0}, {'c', 2, 2}, {'d', 3, 2}};
    EXPECT_EQ(Drawn(fields, 9), "aaa.cc.dd");
    const LineLayout layout = LayOutFields(fields.data(), 4, 9, 1);
    EXPECT_EQ(PlaceOf(layout, 'b'), nullptr);
    ASSERT_NE(FieldAt(layout, 4), nullptr);
    EXPECT_EQ(FieldAt(layout, 4)->id, 'c');
    EXPECT_EQ(FieldAt(layout, 3), nullptr);  // the gap
}

}  // namespace
}  // namespace morlanta::test
